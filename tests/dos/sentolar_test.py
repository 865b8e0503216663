#!/usr/bin/env python3
"""SENTOLAR.EXE in DOSBox against the host sentolar.

SentolarCross: the same cases on both targets, the same dates (faketime on both sides), the same
paths (the case tree is C: on both: mounted in DOSBox, PC_DRIVES on the host); compared are the
exit code, the final text memory with the cursor, and every file of the case folder afterwards.
SentolarPcOnly: what only a PC shows: the interrupt vectors, the video mode, free memory and the
keyboard buffer before and after every way out (Ctrl+Break included), and the current directory
that the run leaves to the batch file.
"""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

import dostest
from dosbox import DosBatch
from dostest import TOOLS

DATE_MARCH = "2024-03-05 12:00:00"
DATE_MAY = "2024-05-07 12:00:00"
ONE_QUOTE = b"Wer nicht fragt, bleibt dumm.\r\n"
FIVE_QUOTES = [b"Carpe diem.", b"", b"The early bird catches the worm, but the second mouse gets the cheese.",
               b"Lange Rede, kurzer Sinn.  ", b"x" * 79]


def config(case, **items):
    """The thirteen configuration lines of a case; items by name replace the defaults."""
    values = {
        "title": "Tavori BBS", "unused": "", "directory": "C:\\%s\\OUT" % case, "file": "QUOTE.BBS",
        "style": "D", "text": "Spruch des Tages", "quotes": "QUOTES.TXT", "first": "@X0FWillkommen",
        "footer": "@X0B  Einen schoenen Tag noch!", "last": "@X07", "rule": "@X09", "header": "@X0E",
        "colour": "@X0F",
    }
    values.update(items)
    order = ["title", "unused", "directory", "file", "style", "text", "quotes", "first", "footer",
             "last", "rule", "header", "colour"]
    return ("\r\n".join(values[k] for k in order) + "\r\n").encode("cp437")


class Case:
    def __init__(self, name, exit_code, files, args="", date=DATE_MARCH, read_only=(), dirs=("OUT",),
                 writes=False):
        self.name = name            # also the folder C:\NAME and the exit code tag
        self.exit_code = exit_code  # what both targets must give
        self.writes = writes        # whether the run writes OUT\QUOTE.BBS
        self.files = files          # {relative path: bytes} put into the folder before the run
        self.args = args
        self.date = date
        self.read_only = read_only
        self.dirs = dirs


CASES = [
    # the status screen in both languages; May has the four-character "Mai\xFF"
    Case("GERMAN", 0, {"SENTOLAR.CFG": config("GERMAN"), "QUOTES.TXT": ONE_QUOTE}, writes=True),
    Case("ENGLISH", 0, {"SENTOLAR.CFG": config("ENGLISH", style="A"), "QUOTES.TXT": ONE_QUOTE}, writes=True),
    Case("ENGLOW", 0, {"SENTOLAR.CFG": config("ENGLOW", style="a"), "QUOTES.TXT": ONE_QUOTE}, date=DATE_MAY,
         writes=True),
    Case("MAY", 0, {"SENTOLAR.CFG": config("MAY", style="A "), "QUOTES.TXT": ONE_QUOTE}, date=DATE_MAY,
         writes=True),
    # a named configuration, lower case on the command line
    Case("NAMED", 0, {"MY.CFG": config("NAMED", style="A"), "QUOTES.TXT": ONE_QUOTE}, args="  my.cfg", writes=True),
    # an empty quotes file: quote 1 of 0, an empty quote line of 39 pad bytes
    Case("EMPTYQ", 0, {"SENTOLAR.CFG": config("EMPTYQ"), "QUOTES.TXT": b""}, writes=True),
    # an old, longer bulletin is replaced completely; the output directory in lower case
    Case("REPLACE", 0, {"SENTOLAR.CFG": config("REPLACE", directory="c:\\replace\\out"),
                        "QUOTES.TXT": ONE_QUOTE, "OUT/QUOTE.BBS": b"old\r\n" * 2000}, writes=True),
    # the quote chosen by the clock: see test_chosen_quote_by_the_clock
    Case("FIVE", 0, {"SENTOLAR.CFG": config("FIVE"), "QUOTES.TXT": b"\r\n".join(FIVE_QUOTES) + b"\r\n"},
         writes=True),
    # the configuration-missing screen
    Case("NOCFG", 1, {"QUOTES.TXT": ONE_QUOTE}),
    Case("NONAMED", 1, {"SENTOLAR.CFG": config("NONAMED")}, args="other.cfg"),
    # 53: the quotes file is missing; no bulletin is written
    Case("NOQUOTES", 1, {"SENTOLAR.CFG": config("NOQUOTES", quotes="NOSUCH.TXT")}),
    # 62: twelve items; and a 26 at the start of line 13
    Case("SHORT", 2, {"SENTOLAR.CFG": b"\r\n".join(config("SHORT").split(b"\r\n")[:12]) + b"\r\n",
                      "QUOTES.TXT": ONE_QUOTE}),
    Case("EOFMARK", 2, {"SENTOLAR.CFG": config("EOFMARK", colour="\x1a@X0F"), "QUOTES.TXT": ONE_QUOTE}),
    # 64: a wildcard in the configuration name, in QuoteFileName; an empty OutputFileName
    Case("WILDCFG", 2, {"SENTOLAR.CFG": config("WILDCFG"), "QUOTES.TXT": ONE_QUOTE}, args="*.CFG"),
    Case("WILDQ", 2, {"SENTOLAR.CFG": config("WILDQ", quotes="QUOTE?.TXT"), "QUOTES.TXT": ONE_QUOTE}),
    Case("NOFILE", 2, {"SENTOLAR.CFG": config("NOFILE", file=""), "QUOTES.TXT": ONE_QUOTE}),
    # 76: the quotes file's directory, the output directory, an output directory without drive
    Case("QPATH", 2, {"SENTOLAR.CFG": config("QPATH", quotes="C:\\QPATH\\NODIR\\Q.TXT")}),
    Case("OUTDIR", 2, {"SENTOLAR.CFG": config("OUTDIR", directory="C:\\OUTDIR\\NODIR"),
                       "QUOTES.TXT": ONE_QUOTE}),
    Case("NODRIVE", 2, {"SENTOLAR.CFG": config("NODRIVE", directory="\\NODRIVE\\OUT"),
                        "QUOTES.TXT": ONE_QUOTE}),
    # 5: the chosen quote is 80 characters long
    Case("LONGQ", 2, {"SENTOLAR.CFG": config("LONGQ"), "QUOTES.TXT": b"y" * 80 + b"\r\n"}),
]


def prepare(root, case):
    folder = root / case.name
    for d in case.dirs:
        (folder / d).mkdir(parents=True, exist_ok=True)
    for path, data in case.files.items():
        (folder / path).parent.mkdir(parents=True, exist_ok=True)
        (folder / path).write_bytes(data)
    for path in case.read_only:
        os.chmod(folder / path, 0o444)


def snapshot(folder):
    """Every file below a folder: {upper-case relative path: bytes}."""
    return {str(p.relative_to(folder)).upper(): p.read_bytes()
            for p in sorted(Path(folder).rglob("*")) if p.is_file()}


def run_host(root, case, dump_path):
    env = dict(os.environ, PC_DRIVES="C=%s" % root, PC_TEXT_DUMP=str(dump_path))
    command = ["faketime", case.date, dostest.setting("HOST_SENTOLAR")] + case.args.split()
    result = subprocess.run(command, cwd=root / case.name, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
    return result.returncode


def run_dos(root, cases):
    """All cases of one date in one DOSBox start; returns the exit codes."""
    machine = DosBatch(root, date=cases[0].date)
    for case in cases:
        machine.line("C:")
        machine.line("cd \\" + case.name)
        machine.run(TOOLS + "SENTOLAR.EXE " + case.args, case.name)
        machine.line(TOOLS + "TEXTDUMP.COM C:\\_\\%s.DMP" % case.name)
        machine.line("C:")
        machine.line("cd \\")
    return machine.execute()


def pad_for(quote):
    """The centring pad of a quote: round((78 - n) / 2), ties to even."""
    return b"\xff" * round((78 - len(quote)) / 2)


class SentolarCross(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        dostest.skip_unless_present("DOS_SENTOLAR", "HOST_SENTOLAR")
        cls.temp = tempfile.TemporaryDirectory(prefix="dos-sentolar-")
        base = Path(cls.temp.name)
        cls.host_root, cls.dos_root = base / "host", base / "dos"
        (cls.host_root / "_").mkdir(parents=True)
        dostest.install_tools(cls.dos_root, "DOS_SENTOLAR")
        cls.host_codes, cls.dos_codes = {}, {}
        for case in CASES:
            prepare(cls.host_root, case)
            prepare(cls.dos_root, case)
            cls.host_codes[case.name] = run_host(cls.host_root, case, cls.host_dump(case))
        for date in sorted({c.date for c in CASES}):
            cls.dos_codes.update(run_dos(cls.dos_root, [c for c in CASES if c.date == date]))

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    @classmethod
    def host_dump(cls, case):
        return cls.host_root / "_" / (case.name + ".DMP")

    def dos_dump(self, case):
        return self.dos_root / "_" / (case.name + ".DMP")

    def test_exit_codes(self):
        for case in CASES:
            with self.subTest(case=case.name):
                self.assertEqual(self.host_codes[case.name], case.exit_code, "host")
                self.assertEqual(self.dos_codes[case.name], case.exit_code, "DOS")

    def test_text_memory_and_cursor(self):
        for case in CASES:
            if case.name == "FIVE":
                continue  # compared with its clock-dependent rows masked, below
            with self.subTest(case=case.name):
                difference = dostest.text_dump_difference(self.host_dump(case).read_bytes(),
                                                          self.dos_dump(case).read_bytes())
                self.assertIsNone(difference, "\n" + str(difference))

    def test_files_left_in_the_case_folder(self):
        for case in CASES:
            if case.name == "FIVE":
                continue
            with self.subTest(case=case.name):
                host = snapshot(self.host_root / case.name)
                dos = snapshot(self.dos_root / case.name)
                self.assertEqual(sorted(host), sorted(dos))
                for name in host:
                    self.assertEqual(host[name], dos[name], name)

    def test_bulletins_were_written(self):
        # the comparisons above mean little if neither side wrote anything
        for case in CASES:
            with self.subTest(case=case.name):
                bulletin = self.dos_root / case.name / "OUT" / "QUOTE.BBS"
                self.assertEqual(bulletin.exists() and bulletin.read_bytes().count(b"\r\n"),
                                 case.writes and 20)

    def test_chosen_quote_by_the_clock(self):
        # The quote is chosen from the clock ticks since midnight: faketime fixes the host's
        # clock, but DOSBox's clock runs on from its start and the tick of the choice differs.
        # Status rows 3 and 4 and bulletin line 10 are therefore masked in the comparison, and
        # each target is checked to agree with itself: the index shown, the quote shown and the
        # quote written with its pad.
        case = next(c for c in CASES if c.name == "FIVE")
        for root, dump in ((self.host_root, self.host_dump(case)), (self.dos_root, self.dos_dump(case))):
            screen = dostest.screendump.load(dump)
            words = screen.row_text(3).split()
            self.assertEqual((len(words), words[0], words[2], words[3]), (4, "Zitat", "von", "5"))
            index = int(words[1])
            quote = FIVE_QUOTES[index - 1]
            self.assertEqual(screen.row_bytes(4), (b" " + quote).ljust(80, b" ")[:80])
            lines = (root / "FIVE" / "OUT" / "QUOTE.BBS").read_bytes().split(b"\r\n")
            self.assertEqual(lines[9], pad_for(quote) + quote)
        difference = dostest.text_dump_difference(self.host_dump(case).read_bytes(),
                                                  self.dos_dump(case).read_bytes(), mask_rows=(3, 4))
        self.assertIsNone(difference, "\n" + str(difference))
        host = (self.host_root / "FIVE" / "OUT" / "QUOTE.BBS").read_bytes().split(b"\r\n")
        dos = (self.dos_root / "FIVE" / "OUT" / "QUOTE.BBS").read_bytes().split(b"\r\n")
        del host[9], dos[9]
        self.assertEqual(host, dos)


# Ways out of a run, each with the BRKAT.COM arguments that put a Ctrl+Break on the n-th call of
# an int 21h function (3Dh: open; the first opens the configuration, the second the quotes).
PC_CASES = [
    (Case("OK", 0, {"SENTOLAR.CFG": config("OK"), "QUOTES.TXT": ONE_QUOTE}), None),
    (Case("NOCFG", 1, {}), None),
    (Case("NOQ", 1, {"SENTOLAR.CFG": config("NOQ", quotes="NOSUCH.TXT")}), None),
    (Case("SHORT", 2, {"SENTOLAR.CFG": b"only one line\r\n"}), None),
    (Case("NOFILE", 2, {"SENTOLAR.CFG": config("NOFILE", file=""), "QUOTES.TXT": ONE_QUOTE}), None),
    (Case("OUTDIR", 2, {"SENTOLAR.CFG": config("OUTDIR", directory="C:\\OUTDIR\\NODIR"),
                        "QUOTES.TXT": ONE_QUOTE}), None),
    # the break is noted at the configuration's open and ends the run at the status screen's
    # first text, after the bulletin
    (Case("BRKOK", 0, {"SENTOLAR.CFG": config("BRKOK"), "QUOTES.TXT": ONE_QUOTE}), "3D 1"),
    # noted at the quotes file's open (error 53), it ends the error screen while its beep plays
    (Case("BRKERR", 1, {"SENTOLAR.CFG": config("BRKERR", quotes="NOSUCH.TXT")}), "3D 2"),
]


class SentolarPcOnly(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        dostest.skip_unless_present("DOS_SENTOLAR")
        cls.temp = tempfile.TemporaryDirectory(prefix="dos-sentolar-pc-")
        root = cls.root = Path(cls.temp.name)
        dostest.install_tools(root, "DOS_SENTOLAR")
        m = DosBatch(root, date=DATE_MARCH)
        for case, breaking in PC_CASES:
            prepare(root, case)
            m.line("C:")
            m.line("cd \\" + case.name)
            # STATE.COM opens files too: it runs before BRKAT.COM starts counting, after it ends
            m.line(TOOLS + "STATE.COM C:\\_\\S.TXT %sA" % case.name)
            if breaking:
                m.line(TOOLS + "BRKAT.COM " + breaking)
            m.run(TOOLS + "SENTOLAR.EXE", case.name)
            m.line(TOOLS + "TEXTDUMP.COM C:\\_\\%s.DMP" % case.name)
            if breaking:
                m.line(TOOLS + "BRKAT.COM /U >C:\\_\\%s.BRK" % case.name)
            m.line(TOOLS + "STATE.COM C:\\_\\S.TXT %sB" % case.name)
            m.line("cd >C:\\_\\%s.CWD" % case.name)
            m.line(TOOLS + "KEYS.COM /F")
            m.line("C:")
            m.line("cd \\")
        cls.codes = m.execute()
        cls.states = dostest.read_state(root / "_" / "S.TXT")

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def cwd(self, name):
        return (self.root / "_" / (name + ".CWD")).read_text("cp437").strip()

    def test_exit_codes(self):
        for case, _ in PC_CASES:
            self.assertEqual(self.codes[case.name], case.exit_code, case.name)

    def test_machine_restored_after_every_way_out(self):
        # int 08h, 09h, 1Bh, 1Ch (clock, keyboard, break, beep queue), the video mode (3 before
        # and after), free memory; a break leaves the BIOS's empty key 0000h, which the program
        # never reads
        for case, breaking in PC_CASES:
            with self.subTest(case=case.name):
                before, after = self.states[case.name + "A"], self.states[case.name + "B"]
                self.assertEqual(before["M"], "03")
                self.assertEqual(after.pop("K"), "01" if breaking else "00")
                before.pop("K")
                self.assertEqual(before, after)

    def test_break_ends_the_run_at_the_next_screen_text(self):
        for name in ("BRKOK", "BRKERR"):
            with self.subTest(case=name):
                self.assertTrue((self.root / "_" / (name + ".BRK")).read_text().startswith("CALLS="))
                screen = dostest.screendump.load(self.root / "_" / (name + ".DMP"))
                self.assertEqual([screen.row_bytes(r) for r in range(1, 26)], [b" " * 80] * 25)
                self.assertEqual((screen.cursor_row, screen.cursor_column), (1, 1))
        bulletin = self.root / "BRKOK" / "OUT" / "QUOTE.BBS"
        self.assertEqual(bulletin.read_bytes().count(b"\r\n"), 20)

    def test_current_directory_left_to_the_batch_file(self):
        # DOS keeps one current directory per drive for everyone: the run gives back the one it
        # found, except after a failure inside the output directory
        self.assertEqual(self.cwd("OK"), "C:\\OK")
        self.assertEqual(self.cwd("BRKOK"), "C:\\BRKOK")
        self.assertEqual(self.cwd("NOFILE"), "C:\\NOFILE\\OUT")
        self.assertEqual(self.cwd("OUTDIR"), "C:\\OUTDIR")


if __name__ == "__main__":
    dostest.run_group({"SentolarCross": SentolarCross, "SentolarPcOnly": SentolarPcOnly})
