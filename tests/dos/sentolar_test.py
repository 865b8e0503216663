#!/usr/bin/env python3
"""SENTOLAR.EXE in DOSBox against the host sentolar.

SentolarCross: the end-to-end cases of the host program (tests/e2e/sentolar/cases.py) and a few
more, run on both targets with the same date and time of day, and compared: the exit code, the
final text memory with the cursor, and every file of the case folder afterwards. The case tree
is C: on both (mounted in DOSBox, PC_DRIVES on the host), so every path means the same.
SentolarPcOnly: what only a PC shows: the interrupt vectors, the video mode, free memory and the
keyboard buffer before and after every way out (Ctrl+Break included), and the current directory
that the run leaves to the batch file.
"""

import concurrent.futures
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import dostest
from dosbox import DosBatch
from dostest import TOOLS

REPOSITORY = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPOSITORY / "tests" / "e2e" / "sentolar"))
import cases as e2e  # noqa: E402

# faketime without its wrapper process (tests/lib/faketime-exec): signals reach the program
# and a killed run leaves no semaphore behind.
FAKETIME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib", "faketime-exec")

# Cases of the host's own table that DOSBox cannot stage, and why.
NOT_ON_DOS = {
    "output_disk_full": "the full disk is the host's /dev/full",
    "output_to_host_null_device": "the device is the host's /dev/null",
    "output_to_aux": "DOSBox fails a write to a serial port without a line with no DOS error code",
    "output_to_com1": "DOSBox fails a write to a serial port without a line with no DOS error code",
    "config_hidden": "a host file is hidden by a leading dot, which no DOS name can have",
}
if os.geteuid() == 0:
    # DOSBox run as root writes host files that have no write permission bit
    NOT_ON_DOS["output_file_read_only"] = "DOSBox run as root has no read-only files"

EXTRA_CASES = [
    # the last items that fit the text memory in a folder C:\Cnn, and a byte more each: error 14
    e2e.case("text_memory_exactly_enough", count=3, quote=b"Time is money.",
             config=e2e.config(HeaderTitle=b"t" * 18148, HeaderText=b"x" * 18148)),
    e2e.case("text_memory_a_byte_more_each", exit=2, error=14,
             config=e2e.config(HeaderTitle=b"t" * 18149, HeaderText=b"x" * 18149)),
    e2e.case("config_named_after_two_blanks", config=None, files={"MY.CFG": e2e.config()}, args=["", "", "my.cfg"]),
]

# Failures injected at the host's services (PC_FAULTS) have no DOS counterpart.
CROSS_CASES = [c for c in e2e.CASES + EXTRA_CASES if c["name"] not in NOT_ON_DOS and "env" not in c]


def header_paragraphs(exe):
    """Paragraphs DOS gives the program at load (PSP and load module) by its MZ header, and its
    e_minalloc and e_maxalloc."""
    magic, cblp, cp, _, hdr, minalloc, maxalloc = struct.unpack("<2s6H", exe[:14])
    assert magic == b"MZ"
    image = cp * 512 - (512 - cblp if cblp else 0) - hdr * 16
    return 16 + math.ceil(image / 16), minalloc, maxalloc


def folder_name(index):
    return "C%02d" % index


def ticks_of(date):
    """The BIOS tick count at a time of day, cut to whole ticks as both targets count them."""
    hh, mm, ss = (int(x) for x in date.split()[1].split(":"))
    return (hh * 3600 + mm * 60 + ss) * 1193180 // 65536


def prepare_case(root, index, c):
    folder = root / folder_name(index)
    (folder / "OUT").mkdir(parents=True)
    if "example" in c:
        shutil.copytree(REPOSITORY / c["example"], folder, dirs_exist_ok=True)
    for d in c.get("dirs", []):
        (folder / d).mkdir(parents=True, exist_ok=True)
    files = dict(c.get("files", {}))
    if c["config"] is not None:
        files["SENTOLAR.CFG"] = c["config"]
    if c["quotes"] is not None:
        files["QUOTES.TXT"] = c["quotes"]
    for relative, content in files.items():
        data, mode = content if isinstance(content, tuple) else (content, 0o644)
        (folder / relative).write_bytes(data)
        os.chmod(folder / relative, mode)


def snapshot(folder):
    """Every file below a folder: {upper-case relative path: bytes}."""
    return {str(p.relative_to(folder)).upper(): p.read_bytes()
            for p in sorted(Path(folder).rglob("*")) if p.is_file()}


def run_host_case(host_root, index, c):
    """The host sentolar on case c in its folder below host_root; returns the exit code. The
    text dump goes to host_root/_/Cnn.DMP."""
    folder = host_root / folder_name(index)
    drives = ["C=%s" % host_root] + ["%s=%s" % (d, folder / p) for d, p in c.get("drives", {}).items()]
    env = dict(os.environ, PC_DRIVES=";".join(drives),
               PC_TEXT_DUMP=str(host_root / "_" / (folder_name(index) + ".DMP")))
    # -f: the clock stands still, so the ticks since midnight are those of the case's time
    command = [FAKETIME, "-f", c["date"], dostest.setting("HOST_SENTOLAR")] + c.get("args", [])
    return subprocess.run(command, cwd=folder, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=120).returncode


def add_dos_case(machine, dos_root, index, c, launcher=""):
    """The batch lines that run SENTOLAR.EXE (through launcher, a command line that runs
    another, when given) on case c in its folder, its exit code tagged with the folder's name
    and the text dump in C:\\_\\Cnn.DMP."""
    name = folder_name(index)
    machine.line("C:")
    machine.line("cd \\" + name)
    for drive, path in c.get("drives", {}).items():
        machine.line("mount %s \"%s\"" % (drive, dos_root / name / path))
    # held for up to a minute: long enough to count a big quotes file before the choice
    machine.line(TOOLS + "TICKS.COM %X 1092" % ticks_of(c["date"]))
    machine.run(launcher + TOOLS + "SENTOLAR.EXE " + " ".join(c.get("args", [])), name)
    machine.line(TOOLS + "TEXTDUMP.COM C:\\_\\%s.DMP" % name)
    machine.line(TOOLS + "TICKS.COM /U")
    for drive in c.get("drives", {}):
        machine.line("mount -u " + drive)
    machine.line("C:")
    machine.line("cd \\")


class SentolarCross(unittest.TestCase):
    cases = CROSS_CASES
    launcher = ""  # what SENTOLAR.EXE is run through

    @classmethod
    def setUpClass(cls):
        dostest.skip_unless_present("DOS_SENTOLAR", "HOST_SENTOLAR")
        cls.temp = tempfile.TemporaryDirectory(prefix="dos-sentolar-")
        base = Path(cls.temp.name)
        cls.host_root, cls.dos_root = base / "host", base / "dos"
        (cls.host_root / "_").mkdir(parents=True)
        (cls.dos_root / "_").mkdir(parents=True)
        dostest.install_tools(cls.dos_root, "DOS_SENTOLAR")
        cls.host_codes, cls.dos_codes = {}, {}
        cls.prepare_launcher()
        for index, c in enumerate(cls.cases):
            prepare_case(cls.host_root, index, c)
            prepare_case(cls.dos_root, index, c)
        # one DOSBox per day, beside the host runs: the failure screens' beeps take real time
        days = sorted({c["date"].split()[0] for c in cls.cases})
        with concurrent.futures.ThreadPoolExecutor(len(days)) as pool:
            runs = [pool.submit(cls.run_dos, day, [i for i, c in enumerate(cls.cases) if c["date"].startswith(day)])
                    for day in days]
            for index, c in enumerate(cls.cases):
                cls.host_codes[index] = cls.run_host(index, c)
            for run in runs:
                cls.dos_codes.update(run.result())

    @classmethod
    def tearDownClass(cls):
        for path in cls.host_root.rglob("*"):
            if path.is_file():
                os.chmod(path, 0o644)
        cls.temp.cleanup()

    @classmethod
    def prepare_launcher(cls):
        pass

    @classmethod
    def run_host(cls, index, c):
        return run_host_case(cls.host_root, index, c)

    @classmethod
    def run_dos(cls, day, indexes):
        """The cases of one day in one DOSBox start: DOSBox starts at that day's first time; the
        tick count, from which the quote is chosen, is held at each case's own time of day."""
        first = min(cls.cases[i]["date"] for i in indexes)
        machine = DosBatch(cls.dos_root, date=first, timeout=300, control="_" + day[5:].replace("-", ""))
        for index in indexes:
            add_dos_case(machine, cls.dos_root, index, cls.cases[index], cls.launcher)
        codes = machine.execute()
        return {index: codes[folder_name(index)] for index in indexes}

    def for_each_case(self, check):
        for index, c in enumerate(self.cases):
            with self.subTest(case=c["name"], folder=folder_name(index)):
                check(index, c)

    def test_exit_codes(self):
        def check(index, c):
            self.assertEqual((self.host_codes[index], self.dos_codes[index]), (c["exit"], c["exit"]),
                             "host, DOS")
        self.for_each_case(check)

    def test_text_memory_and_cursor(self):
        def check(index, c):
            name = folder_name(index) + ".DMP"
            difference = dostest.text_dump_difference((self.host_root / "_" / name).read_bytes(),
                                                      (self.dos_root / "_" / name).read_bytes())
            self.assertIsNone(difference, "\n" + str(difference))
        self.for_each_case(check)

    def test_files_left_in_the_case_folder(self):
        def check(index, c):
            host = snapshot(self.host_root / folder_name(index))
            dos = snapshot(self.dos_root / folder_name(index))
            self.assertEqual(sorted(host), sorted(dos))
            for name in host:
                self.assertEqual(host[name], dos[name], name)
        self.for_each_case(check)

    def test_the_cases_wrote_bulletins(self):
        # the comparisons mean little if neither side wrote anything
        def check(index, c):
            relative = c.get("bulletin_path", "OUT/QUOTE.BBS")
            bulletin = self.dos_root / folder_name(index) / (relative or "")
            if c["exit"] == 0 and relative:
                self.assertTrue(bulletin.is_file())
                self.assertEqual(bulletin.read_bytes().count(b"\r\n"), 20)
        self.for_each_case(check)


class SentolarCrossLowMemory(SentolarCross):
    """The reading cases again, with too little free memory for the 60 KiB file block in a
    segment of its own: SENTOLAR.EXE reads through its 4 KiB block in the program's segment, and
    every case still ends as on the host."""
    cases = [c for c in CROSS_CASES if c["name"].startswith(("block_", "vector_", "quotes_", "many_"))]

    @classmethod
    def prepare_launcher(cls):
        # the program's own block from its header and its environment copy, and no 60 KiB more
        program, _, maxalloc = header_paragraphs(Path(dostest.setting("DOS_SENTOLAR")).read_bytes())
        cls.launcher = "%sLIMIT.COM %d " % (TOOLS, program + maxalloc + 200)

    def test_the_cases_are_there(self):
        self.assertGreater(len(self.cases), 20)


# ---- cases that only a PC shows ----

DATE = "2024-03-05 12:00:00"
STATUS_CREDIT = b" SENTOLAR v1.1 by the SENTOLAR authors - made for TriBBS boards everywhere."
ONE_QUOTE = b"Wer nicht fragt, bleibt dumm.\r\n"


def config(case, **items):
    """Thirteen configuration lines that write C:\\case\\OUT\\QUOTE.BBS; items by name replace
    the defaults."""
    values = dict(e2e.ITEMS)
    values["OutputDirectory"] = b"C:\\%s\\OUT" % case.encode()
    values.update(items)
    return b"".join(values[name] + b"\r\n" for name, _ in e2e.ITEMS)


class Case:
    def __init__(self, name, exit_code, files):
        self.name = name            # also the folder C:\NAME and the exit code tag
        self.exit_code = exit_code
        self.files = files          # {relative path: bytes} put into the folder before the run


def prepare(root, case):
    folder = root / case.name
    (folder / "OUT").mkdir(parents=True, exist_ok=True)
    for path, data in case.files.items():
        (folder / path).write_bytes(data)


PC_CASES = [
    (Case("OK", 0, {"SENTOLAR.CFG": config("OK"), "QUOTES.TXT": ONE_QUOTE}), None),
    (Case("NOCFG", 1, {}), None),
    (Case("NOQ", 1, {"SENTOLAR.CFG": config("NOQ", QuoteFileName=b"NOSUCH.TXT")}), None),
    (Case("SHORT", 2, {"SENTOLAR.CFG": b"only one line\r\n"}), None),
    (Case("NOFILE", 2, {"SENTOLAR.CFG": config("NOFILE", OutputFileName=b""), "QUOTES.TXT": ONE_QUOTE}), None),
    (Case("OUTDIR", 2, {"SENTOLAR.CFG": config("OUTDIR", OutputDirectory=b"C:\\OUTDIR\\NODIR"),
                        "QUOTES.TXT": ONE_QUOTE}), None),
    # the break is noted at the configuration's open and ends the run at the status screen's
    # first text, after the bulletin
    (Case("BRKOK", 0, {"SENTOLAR.CFG": config("BRKOK"), "QUOTES.TXT": ONE_QUOTE}), "3D 1"),
    # noted at the quotes file's open (error 53), it ends the error screen while its beep plays
    (Case("BRKERR", 1, {"SENTOLAR.CFG": config("BRKERR", QuoteFileName=b"NOSUCH.TXT")}), "3D 2"),
]


# The video mode a run starts in: 40-column text stays 40 columns wide (mode 0 becomes 1), mode 7
# stays, any other mode is left for mode 3; the mode found is given back at the end (which
# clears the screen) unless nothing was switched.
START_MODES = ["00", "01", "02", "13", "07"]


def mode_case(mode):
    name = "MODE" + mode
    return Case(name, 0, {"SENTOLAR.CFG": config(name), "QUOTES.TXT": ONE_QUOTE})


class SentolarPcOnly(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        dostest.skip_unless_present("DOS_SENTOLAR")
        cls.temp = tempfile.TemporaryDirectory(prefix="dos-sentolar-pc-")
        root = cls.root = Path(cls.temp.name)
        dostest.install_tools(root, "DOS_SENTOLAR")
        m = DosBatch(root, date=DATE)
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
        for mode in START_MODES:
            case = mode_case(mode)
            prepare(root, case)
            m.line("cd \\" + case.name)
            m.line(TOOLS + "DEMO.COM V " + mode)
            m.line(TOOLS + "STATE.COM C:\\_\\S.TXT %sA" % case.name)
            m.run(TOOLS + "SENTOLAR.EXE", case.name)
            m.line(TOOLS + "TEXTDUMP.COM C:\\_\\%s.DMP" % case.name)
            m.line(TOOLS + "STATE.COM C:\\_\\S.TXT %sB" % case.name)
            m.line(TOOLS + "DEMO.COM 3")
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

    def test_display_mode_kept_or_given_back(self):
        for mode in START_MODES:
            with self.subTest(mode=mode):
                name = mode_case(mode).name
                self.assertEqual(self.codes[name], 0)
                before, after = self.states[name + "A"], self.states[name + "B"]
                self.assertEqual(before["M"], mode)
                self.assertEqual(before, after)
        # Mode 1 was kept, so the status screen stands in 40 columns: 25 rows of 40 cells.
        data = (self.root / "_" / "MODE01.DMP").read_bytes()
        rows = [bytes(data[i * 80:i * 80 + 80:2]).rstrip(b" ") for i in range(25)]
        rule = b"\xCD" * 79
        self.assertEqual(rows[:12], [
            rule[:40], rule[40:], b" SENTOLAR Version 1.1", b" Zitat 1 von 1", b" " + ONE_QUOTE.rstrip(),
            b" File C:\\MODE01\\OUT\\QUOTE.BBS erstellt.", STATUS_CREDIT[:40], STATUS_CREDIT[40:],
            rule[:40], rule[40:], b"", b""])
        self.assertEqual((data[4001] + 1, data[4000] + 1), (12, 1))  # cursor row, column
        # Mode 7 was kept too: the status screen at B000h.
        mono = dostest.screendump.load(self.root / "_" / "MODE07.DMP")
        self.assertEqual(mono.row_bytes(3).rstrip(b" "), b" Zitat 1 von 1")

    def test_current_directory_left_to_the_batch_file(self):
        # DOS keeps one current directory per drive for everyone: the run gives back the one it
        # found, except after a failure inside the output directory
        self.assertEqual(self.cwd("OK"), "C:\\OK")
        self.assertEqual(self.cwd("BRKOK"), "C:\\BRKOK")
        self.assertEqual(self.cwd("NOFILE"), "C:\\NOFILE\\OUT")
        self.assertEqual(self.cwd("OUTDIR"), "C:\\OUTDIR")


if __name__ == "__main__":
    dostest.run_group({"SentolarCross": SentolarCross, "SentolarCrossLowMemory": SentolarCrossLowMemory,
                       "SentolarPcOnly": SentolarPcOnly})
