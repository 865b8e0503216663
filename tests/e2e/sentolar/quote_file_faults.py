#!/usr/bin/env python3
"""sentolar's two passes over a quotes file that misbehaves: a file renamed over the quotes
between the count and the fetch (PC_FAULTS open:N=replace renames QUOTES.TXT.new over it just
before that open), an endless device, and sparse files whose first line is gigabytes long.

    quote_file_faults.py SENTOLAR CLASS      one group (a CTest test each)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cases  # noqa: E402

# faketime without its wrapper process (tests/lib/faketime-exec): signals reach the program
# and a killed run leaves no semaphore behind.
FAKETIME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib", "faketime-exec")

SENTOLAR = ""
ERROR_ROW = 20
FETCH_OPEN = 3  # the configuration, the count, then the fetch


class Folder(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="sentolar_quotes_")
        os.makedirs(os.path.join(self.folder, "OUT"))

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def put(self, name, data):
        with open(os.path.join(self.folder, name), "wb") as f:
            f.write(data)

    def run_sentolar(self, date, config=None, env=None):
        self.put("SENTOLAR.CFG", config or cases.config())
        environment = {k: v for k, v in os.environ.items() if k not in ("PC_DRIVES", "PC_FAULTS", "PC_TEXT_DUMP")}
        environment.update(env or {})
        return subprocess.run([FAKETIME, "-f", date, SENTOLAR], cwd=self.folder, env=environment,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)

    def bulletin(self):
        with open(os.path.join(self.folder, "OUT", "QUOTE.BBS"), "rb") as f:
            return f.read()

    def assertQuote(self, result, quote):
        """Exit 0 and the bulletin's quote line (line 10) is quote after its centring pad of 255s;
        None: no line has the chosen number, so the line is empty, pad and all."""
        self.assertEqual(result.returncode, 0, result.stderr.decode("utf-8", "replace"))
        line = self.bulletin().split(b"\r\n")[9]
        pad = 0 if quote is None else round((78 - len(quote)) / 2)  # half to even, as the run rounds
        self.assertEqual(line, b"\xff" * pad + (quote or b""))

    def assertFailedWith(self, result, number, says):
        screen = result.stderr.decode("utf-8", "replace")
        self.assertEqual(result.returncode, 2, screen)
        self.assertIn("Es ist Fehler %d aufgetreten !" % number, screen.split("\n")[ERROR_ROW - 1])
        self.assertIn(says, screen)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "OUT", "QUOTE.BBS")))


def numbered(count, text, width):
    return b"".join(b"%-*s\r\n" % (width, b"%s %d" % (text, n)) for n in range(1, count + 1))


class Replaced(Folder):
    """The count remembers where lines start in the file it read; the fetch opens whatever has
    the name then. Another file there is read from its start, as the pass always could."""

    COUNT = 3000
    DATE = cases.time_choosing(2900, COUNT)

    def replace_before_the_fetch(self, new_quotes):
        self.put("QUOTES.TXT", numbered(self.COUNT, b"old quote", 60))
        self.put("QUOTES.TXT.new", new_quotes)
        return self.run_sentolar(self.DATE, env={"PC_FAULTS": "open:%d=replace" % FETCH_OPEN})

    def test_unreplaced_the_remembered_line_is_chosen(self):
        self.put("QUOTES.TXT", numbered(self.COUNT, b"old quote", 60))
        self.assertQuote(self.run_sentolar(self.DATE), b"%-60s" % b"old quote 2900")

    def test_lines_of_other_lengths_give_a_whole_line_of_the_new_file(self):
        # the old line starts would fall inside the new file's lines
        result = self.replace_before_the_fetch(numbered(self.COUNT, b"new", 37))
        self.assertQuote(result, b"%-37s" % b"new 2900")
        self.assertFalse(os.path.exists(os.path.join(self.folder, "QUOTES.TXT.new")))

    def test_a_shorter_new_file_gives_the_empty_quote(self):
        self.assertQuote(self.replace_before_the_fetch(numbered(100, b"new", 60)), None)

    def test_a_longer_new_file_of_the_same_size_gives_its_line(self):
        # same size, other line breaks: only the stamp tells the files apart
        new = numbered(self.COUNT * 2, b"n", 29)
        self.assertEqual(len(new), self.COUNT * 62)
        self.assertQuote(self.replace_before_the_fetch(new), b"%-29s" % b"n 2900")


LONG_LINE = "error 15: quotes file %s has a line longer than 32,750 characters"


class Endless(Folder):
    """A line past the text limit ends the run with 15 as soon as it is past, without reading on:
    an endless device and gigabytes of a sparse file end alike, at once."""

    def test_an_endless_device(self):
        if not os.path.exists("/dev/zero"):
            self.skipTest("no /dev/zero")
        result = self.run_sentolar(cases.MAY, config=cases.config(QuoteFileName=b"C:\\DEV\\ZERO"))
        self.assertFailedWith(result, 15, LONG_LINE % "C:\\DEV\\ZERO")

    def sparse(self, size, tail=b""):
        path = os.path.join(self.folder, "QUOTES.TXT")
        with open(path, "wb") as f:
            f.truncate(size)
            f.seek(size)
            f.write(tail)
        if os.stat(path).st_blocks * 512 > 1 << 20:
            self.skipTest("the file system here keeps no sparse files")

    def test_a_sparse_file_of_20_gb(self):
        self.sparse(20 * 10 ** 9)
        self.assertFailedWith(self.run_sentolar(cases.MAY), 15, LONG_LINE % "QUOTES.TXT")

    def test_a_first_line_of_4_gib_and_5_bytes_with_quote_2_chosen(self):
        # the length would wrap past the check in 32 bits
        self.sparse(2 ** 32 + 5, b"\r\nsecond\r\n")
        result = self.run_sentolar(cases.time_choosing(2, 2))
        self.assertFailedWith(result, 15, LONG_LINE % "QUOTES.TXT")


if __name__ == "__main__":
    SENTOLAR = os.path.abspath(sys.argv.pop(1))
    unittest.main(argv=[sys.argv[0]] + sys.argv[1:], verbosity=2)
