#!/usr/bin/env python3
"""What sentolar does for a sysop on Linux, run end to end on the built program.

    linux_e2e.py SENTOLAR CLASS     Options, Check or Terminal

Options: --help, --version, an unknown option, and a file whose name looks like an option.
Check: --check on the shipped example and on each kind of bad configuration, quotes file and
bulletin folder: what it prints, its exit code, and that it writes nothing. Terminal: the final
screen on a pseudo-terminal in colour, with NO_COLOR, and with TERM=dumb.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from cases import CRLF, QUOTES, config, lines  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from terminal_output import run_on_terminal  # noqa: E402

EXAMPLE = os.path.join(HERE, "..", "..", "..", "examples", "sentolar")
SENTOLAR = None


def snapshot(folder):
    """Every file and folder below folder with its bytes, mode and modification time; a folder's
    time only where no file may come and go (--check makes and removes a temporary file in the
    bulletin's folder, as the run would)."""
    found = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            data = open(path, "rb").read() if os.path.isfile(path) else None
            time = None if os.path.isdir(path) and not os.path.islink(path) else info.st_mtime_ns
            found[os.path.relpath(path, folder)] = (data, info.st_mode, time)
    return found


class Folder(unittest.TestCase):
    """A fresh folder with an ordinary configuration, quotes file and OUT folder."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="sentolar_linux_")
        os.mkdir(os.path.join(self.folder, "OUT"))
        self.write("SENTOLAR.CFG", config())
        self.write("QUOTES.TXT", QUOTES)

    def tearDown(self):
        for root, dirs, files in os.walk(self.folder):
            for name in files:
                os.chmod(os.path.join(root, name), 0o644)
        shutil.rmtree(self.folder, ignore_errors=True)

    def write(self, relative, data, mode=0o644):
        path = os.path.join(self.folder, relative)
        with open(path, "wb") as f:
            f.write(data)
        os.chmod(path, mode)

    def run_sentolar(self, *args, **env):
        return subprocess.run([SENTOLAR] + list(args), cwd=self.folder, env=dict(os.environ, **env),
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=60)


class Options(Folder):
    def test_help_lists_the_items_exit_codes_and_environment(self):
        r = self.run_sentolar("--help")
        self.assertEqual((0, b""), (r.returncode, r.stderr))
        text = r.stdout.decode()
        self.assertTrue(text.startswith("Usage: sentolar [CONFIGURATION-FILE]\n"), text)
        for item, name in enumerate(["HeaderTitle", "(not used)", "OutputDirectory", "OutputFileName", "DateStyle",
                                     "HeaderText", "QuoteFileName", "FirstLine", "FooterLine", "LastLine",
                                     "RuleColour", "HeaderColour", "QuoteColour"], 1):
            self.assertIn("  %2d %-16s " % (item, name), text)
        for word in ("Exit codes: 0", "PC_DRIVES", "PC_TEXT_DUMP", "NO_COLOR", "TERM=dumb", "--check [FILE]"):
            self.assertIn(word, text)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "OUT", "QUOTE.BBS")))

    def test_version_names_program_version_and_licence(self):
        r = self.run_sentolar("--version")
        self.assertEqual((0, b""), (r.returncode, r.stderr))
        first, second = r.stdout.decode().splitlines()
        self.assertRegex(first, r"^sentolar \d+\.\d+\.\d+ \(SENTOLAR v1\.1, ")
        self.assertEqual("SENTOLAR is freeware: copy and share it.", second)

    def test_other_words_are_a_usage_error(self):
        for args, complaint in ((["--frobnicate"], "unknown option --frobnicate (and no file of that name)"),
                                (["--help", "me"], "--help takes no argument"),
                                (["--version", "2"], "--version takes no argument")):
            with self.subTest(args=args):
                r = self.run_sentolar(*args)
                self.assertEqual((2, b""), (r.returncode, r.stdout))
                first, rest = r.stderr.decode().split("\n", 1)
                self.assertEqual("sentolar: " + complaint, first)
                self.assertTrue(rest.startswith("Usage: sentolar"), rest)
                self.assertFalse(os.path.exists(os.path.join(self.folder, "OUT", "QUOTE.BBS")))

    def test_a_file_of_that_name_is_the_configuration(self):
        # The command tail names the configuration file; "--help" is upper-cased and found as
        # the file --help, as a run finds any name.
        self.write("--help", config(DateStyle=b"A"))
        r = self.run_sentolar("--help")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertIn(" Using Quote", r.stdout.decode())
        self.assertTrue(os.path.exists(os.path.join(self.folder, "OUT", "QUOTE.BBS")))


class Check(Folder):
    def check(self, *args):
        before = snapshot(self.folder)
        r = self.run_sentolar("--check", *args)
        self.assertEqual(before, snapshot(self.folder), "--check changed the folder")
        return r

    def test_shipped_example_passes(self):
        shutil.rmtree(self.folder)
        shutil.copytree(EXAMPLE, self.folder)
        r = self.check()
        self.assertEqual((0, b""), (r.returncode, r.stderr), r.stdout.decode())
        out = r.stdout.decode().splitlines()
        self.assertEqual("Configuration file SENTOLAR.CFG (%s/SENTOLAR.CFG):" % os.path.realpath(self.folder), out[0])
        self.assertEqual(["%3d" % n for n in range(1, 14)], [line[:4].strip().rjust(3) for line in out[1:14]])
        self.assertTrue(out[1].endswith('"Sentolar Demo BBS"'), out[1])
        self.assertTrue(out[5].endswith('"A" (English)'), out[5])
        self.assertRegex(out[14], r"^Quotes file QUOTES\.TXT \(.*\): 24 quotes, the longest \d+ characters$")
        self.assertRegex(out[15], r"^Bulletin C:OUT\\QUOTE\.BBS \(.*/OUT/QUOTE\.BBS\): its folder can be written")
        self.assertEqual("sentolar --check: a run would write the bulletin (exit code 0)", out[16])
        self.assertEqual(17, len(out))

    def test_bytes_made_visible(self):
        self.write("MY.CFG", b"Sentolar BBS, second\r\n" + b"".join(l + CRLF for l in lines(
            OutputDirectory=b"\tC:OUT", DateStyle=b"A ", HeaderText=b'"Quote, of the day"')[2:]))
        r = self.check("my.cfg")
        self.assertEqual(0, r.returncode, r.stdout.decode() + r.stderr.decode())
        out = r.stdout.decode()
        for expected in ('   1 HeaderTitle ', '"Sentolar BBS"\n       ended by a comma, so the next item comes from '
                         'the same line\n', '   2 (not used) ', '"second"\n       from line 1\n',
                         '"C:OUT"\n       from line 2; 1 tab dropped\n', '"A " (German)\n       from line 4; 1 '
                         'trailing blank kept\n', '"Quote, of the day"\n       from line 5; quoted\n'):
            self.assertIn(expected, out)

    # What a check finds wrong, as a run would fail: the exit code, the line on stderr (after
    # "sentolar: ") and a line of the report.
    BAD = [
        ("no configuration", dict(config=None), 1,
         "configuration file SENTOLAR.CFG not found in {folder}; sentolar --help shows how to call it", None),
        ("twelve items", dict(config=b"".join(l + CRLF for l in lines()[:12])), 2,
         "error 62: SENTOLAR.CFG ends after item 12 (HeaderColour); sentolar needs 13 items, one per line",
         "  13 QuoteColour      missing: the file ends before it"),
        ("linux line ends", dict(config=b"\n".join(lines()) + b"\n"), 2,
         "error 62: SENTOLAR.CFG ends after item 1 (HeaderTitle); sentolar needs 13 items, one per line",
         "  hint: SENTOLAR.CFG has Linux line ends (LF without CR), so its lines run together into one item; "
         "convert it with unix2dos SENTOLAR.CFG"),
        ("no quotes file", dict(config=config(QuoteFileName=b"MISSING.TXT")), 1,
         "error 53: quotes file MISSING.TXT (QuoteFileName, item 7 of SENTOLAR.CFG) not found", None),
        ("quote too long", dict(quotes=QUOTES + b"q" * 93 + CRLF + b"short\r\n" + b"r" * 80 + CRLF), 2,
         "error 5: quote 4 of QUOTES.TXT is 93 characters long; at most 79 fit the bulletin",
         "  too long to be chosen (more than 79 characters), a run that picks one fails with error 5: lines 4, 6"),
        ("no output folder", dict(config=config(OutputDirectory=b"C:NOWHERE")), 2,
         "error 76: bulletin C:NOWHERE\\QUOTE.BBS: path not found (OutputDirectory and OutputFileName, items 3 "
         "and 4 of SENTOLAR.CFG)", None),
        ("bulletin read-only", dict(files={"OUT/QUOTE.BBS": (b"old", 0o444)}), 2,
         "error 75: bulletin C:OUT\\QUOTE.BBS cannot be written: it is read-only, or access is denied "
         "(OutputDirectory and OutputFileName, items 3 and 4 of SENTOLAR.CFG)", None),
        ("output name empty", dict(config=config(OutputFileName=b"")), 2,
         "error 64: OutputFileName, item 4 of SENTOLAR.CFG, is empty: it must name the bulletin file", None),
        ("quotes name after blanks", dict(config=config(QuoteFileName=b"\t  QUOTES.TXT")), 1,
         "error 53: quotes file   QUOTES.TXT (QuoteFileName, item 7 of SENTOLAR.CFG) not found: the name starts "
         "with a blank, which no DOS name does", None),
        ("output name after blanks", dict(config=config(OutputFileName=b"\t   QUOTE.BBS")), 1,
         "error 53: bulletin C:OUT\\   QUOTE.BBS cannot be made: the file name starts with a blank, which no DOS "
         "name does (OutputDirectory and OutputFileName, items 3 and 4 of SENTOLAR.CFG)", None),
    ]

    def test_bad_configurations(self):
        for name, setup, code, says, report in self.BAD:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                if "config" in setup:
                    os.remove(os.path.join(self.folder, "SENTOLAR.CFG"))
                    if setup["config"] is not None:
                        self.write("SENTOLAR.CFG", setup["config"])
                if "quotes" in setup:
                    self.write("QUOTES.TXT", setup["quotes"])
                for relative, (data, mode) in setup.get("files", {}).items():
                    self.write(relative, data, mode)
                r = self.check()
                out = r.stdout.decode()
                self.assertEqual(code, r.returncode, out)
                self.assertEqual("sentolar: " + says.format(folder=os.path.realpath(self.folder)) + "\n",
                                 r.stderr.decode())
                self.assertTrue(out.endswith("sentolar --check: a run would fail (exit code %d)\n" % code), out)
                if report:
                    self.assertIn(report + "\n", out)

    def test_control_bytes_of_the_files_shown_as_escapes(self):
        # a UTF-8 quote and item that hold line ends, an escape sequence and DEL
        self.write("QUOTES.TXT", "caf\u00e9\n\x1b[31mred\x7f\r\n".encode())
        self.write("SENTOLAR.CFG", config(DateStyle='"\u00e4\r\n\x1b]0;title\x07"'.encode()))
        r = self.check()
        self.assertEqual((0, b""), (r.returncode, r.stderr), r.stdout.decode())
        self.assertEqual([], [b for b in r.stdout if (b < 32 and b != 10) or b == 127])
        self.assertIn('  hint: quote 1 of QUOTES.TXT is UTF-8 text: "caf\u00e9\\n\\x1B[31mred\\x7F" shows on the '
                      'board as "caf\u251c\u2310\u25d9\u2190[31mred\u2302"; ', r.stdout.decode())
        self.assertIn('"\u251c\u00f1\\r\\n\\x1B]0;title\\x07" (German)', r.stdout.decode())

    def test_names_show_as_the_board_shows_them(self):
        # The command line's UTF-8 and the items' code page 437 name the same host files.
        os.mkdir(os.path.join(self.folder, "OUT", "Wöchentlich"))
        self.write("Bär.cfg", config(QuoteFileName="zitäte.txt".encode("cp437"),
                                     OutputDirectory="C:OUT\wöchentlich".encode("cp437"),
                                     OutputFileName="täglich.bbs".encode("cp437")))
        self.write("Zitäte.TXT", QUOTES)
        r = self.check("bär.cfg")
        self.assertEqual((0, b""), (r.returncode, r.stderr), r.stdout.decode())
        out = r.stdout.decode().splitlines()
        folder = os.path.realpath(self.folder)
        self.assertEqual("Configuration file BÄR.CFG (%s/Bär.cfg):" % folder, out[0])
        self.assertEqual("Quotes file zitäte.txt (%s/Zitäte.TXT): 3 quotes, the longest 24 characters" % folder,
                         out[14])
        self.assertEqual("Bulletin C:OUT\\wöchentlich\\täglich.bbs (%s/OUT/Wöchentlich/TÄGLICH.BBS): its folder can "
                         "be written; the file would be new" % folder, out[15])

    def test_names_the_file_given(self):
        self.write("OTHER.CFG", b"".join(l + CRLF for l in lines()[:3]))
        r = self.check("other.cfg")
        self.assertEqual(2, r.returncode)
        self.assertEqual("sentolar: error 62: OTHER.CFG ends after item 3 (OutputDirectory); sentolar needs 13 "
                         "items, one per line\n", r.stderr.decode())


class Terminal(Folder):
    """The final screen on a pseudo-terminal: 80 columns, the example's status screen."""

    def on_pty(self, *args, **env):
        code, out, _ = run_on_terminal([SENTOLAR] + list(args), dict(os.environ, **env), cwd=self.folder)
        return code, out.decode("utf-8")

    def test_colours_no_colour_and_dumb(self):
        code, coloured = self.on_pty(TERM="xterm", NO_COLOR="")
        self.assertEqual(0, code)
        self.assertIn("\x1b[0;93;40m\u2550", coloured, "yellow rule")
        code, plain_colours = self.on_pty(TERM="xterm", NO_COLOR="1")
        self.assertEqual(0, code)
        self.assertNotIn("\x1b[0;", plain_colours)
        self.assertNotIn("\x1b[0m", plain_colours)
        self.assertRegex(plain_colours, r"\n Zitat \d von 3 ")
        code, dumb = self.on_pty(TERM="dumb")
        self.assertEqual(0, code)
        self.assertNotIn("\x1b", dumb)
        rows = dumb.replace("\r\n", "\n").split("\n")
        self.assertEqual("\u2550" * 79, rows[0])
        self.assertRegex(rows[2], r"^ Zitat \d von 3$")

    def test_failure_on_a_terminal_explains_itself(self):
        os.remove(os.path.join(self.folder, "QUOTES.TXT"))
        code, out = self.on_pty(TERM="xterm")
        self.assertEqual(1, code)
        self.assertIn("\x1b[0;93;40mData file QUOTES.TXT not found! ", out)
        self.assertTrue(out.endswith("sentolar: error 53: quotes file QUOTES.TXT (QuoteFileName, item 7 of "
                                     "SENTOLAR.CFG) not found\r\n"), repr(out[-200:]))


if __name__ == "__main__":
    SENTOLAR = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0], "-v", sys.argv[2]])
