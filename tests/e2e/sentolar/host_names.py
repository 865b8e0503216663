#!/usr/bin/env python3
"""Names between code page 437 and UTF-8, run end to end on the Linux sentolar.

    host_names.py SENTOLAR ROUTE

Each row of NAMES is a name as a sysop writes it, the host names in the folder, which of them it
finds, and the host name that a new file of that name gets. Each ROUTE takes every row:

CommandLine     the name on the command line (a shell passes UTF-8): which configuration is read
QuoteFileName   the name as item 7 (code page 437): which quotes file is read
OutputDirectory the name as item 3, after C: and after D: mapped by PC_DRIVES: where the bulletin goes
OutputFileName  the name as item 4: which file the bulletin replaces, or which new file it makes
WorkingFolder   the run started in a folder of that host name: it writes its bulletin and comes back
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))

import screendump  # noqa: E402
from cases import CRLF, config  # noqa: E402

SENTOLAR = None

# A name as written: text (the command line gets its UTF-8, an item its code page 437, or UTF-8
# where code page 437 has no form for it, as a Linux editor saves it) or bytes (both get these).
# Found: the index of the host name it finds, or None; a pair when the command line and the
# items differ. New: the host name of a file made by that name, in UTF-8.
NAMES = [
    # written     host names in the folder     found      new
    ("zitate",    ["Zitate"],                  0,         "ZITATE"),
    # umlauts in either case, on either side
    ("bär",       ["bär"],                     0,         "BÄR"),
    ("bär",       ["Bär"],                     0,         "BÄR"),
    ("BÄR",       ["bär"],                     0,         "BÄR"),
    ("Bär",       ["BÄR"],                     0,         "BÄR"),
    # of two that spell it: the one of the upper-cased name, else the first in name order
    ("bär",       ["bär", "BÄR"],              1,         "BÄR"),
    # ä and å are two letters, though their UTF-8 bytes upper-cased as code page 437 were one
    ("bär",       ["bår"],                     None,      "BÄR"),
    ("bår",       ["bär"],                     None,      "BÅR"),
    # UTF-8 bytes 81h, 82h, 84h, 86h, 87h, 94h and A4h: the code page 437 letters ü é ä å ç ö ñ
    ("ⁿ│äæçä",    ["ⁿ│ÄÆÇä"],                  0,         "ⁿ│ÄÆÇÄ"),
    # a character without a code page 437 form: never found from the command line; an item
    # written in UTF-8 finds the name by its bytes, and a new name is those bytes as code page 437
    ("preis€",    ["preis€"],                  (None, 0), "PREISΓÉ¼"),
    # UTF-8 written where code page 437 belongs: the command line converts it, an item finds its
    # file by the bytes
    ("bär".encode(), ["bär"],                  0,         "B├ÑR"),
    # host names that are no UTF-8, found by their bytes: Latin-1, and one copied from a DOS disk
    (b"b\xe4r",   [b"b\xe4r"],                 0,         "BΣR"),
    ("BÄR",       [b"b\x84r"],                 0,         "BÄR"),
]


def for_command_line(written):
    return written if isinstance(written, bytes) else written.encode()


def for_item(written):
    if isinstance(written, bytes):
        return written
    try:
        return written.encode("cp437")
    except UnicodeEncodeError:
        return written.encode()


def host_name(name):
    return name if isinstance(name, bytes) else name.encode()


def shown(dos_bytes):
    """Code page 437 bytes as the screen and the line on standard error show them."""
    return "".join(screendump.cp437_char(b) for b in dos_bytes)


def upper_case(dos_bytes):
    """The program's own upper-casing of the command line: a-z and seven accented letters."""
    raise_ = {0x84: 0x8E, 0x94: 0x99, 0x81: 0x9A, 0x82: 0x90, 0xA4: 0xA5, 0x86: 0x8F, 0x87: 0x80}
    return bytes(b - 32 if 0x61 <= b <= 0x7A else raise_.get(b, b) for b in dos_bytes)


def found_by(row, route):
    found = row[2]
    if isinstance(found, tuple):
        return found[0] if route == "command line" else found[1]
    return found


QUOTE = b"The only quote"


class Route(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="sentolar_names_")

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def folder(self, index):
        """A fresh folder with QUOTES.TXT and OUT, as bytes."""
        folder = os.path.join(os.fsencode(self.root), b"%d" % index)
        os.makedirs(os.path.join(folder, b"OUT"))
        self.put(folder, b"QUOTES.TXT", QUOTE + CRLF)
        return folder

    @staticmethod
    def put(folder, name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    @staticmethod
    def get(path):
        with open(path, "rb") as f:
            return f.read()

    def run_in(self, folder, *args, **env):
        return subprocess.run([SENTOLAR] + list(args), cwd=folder, env=dict(os.environ, **env),
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=60)

    def assertRan(self, r, code):
        self.assertEqual(code, r.returncode, r.stderr.decode("utf-8", "replace"))

    def each_row(self, check):
        for index, row in enumerate(NAMES):
            with self.subTest(written=row[0], host_names=row[1]):
                check(self.folder(index), row)


class CommandLine(Route):
    def test_the_name_finds_its_configuration(self):
        def check(folder, row):
            written, names, _, _ = row
            for i, name in enumerate(names):
                self.put(folder, host_name(name), config(HeaderTitle=b"Configuration %d" % i))
            r = self.run_in(folder, for_command_line(written))
            found = found_by(row, "command line")
            if found is not None:
                self.assertRan(r, 0)
                self.assertIn(b"Configuration %d" % found, self.get(os.path.join(folder, b"OUT", b"QUOTE.BBS")))
                return
            self.assertRan(r, 1)
            stderr = r.stderr.decode()
            lost = "€" in written if isinstance(written, str) else False
            name = shown(upper_case(b"\x1a".join(for_item(part) for part in written.split("€")) if lost
                                    else for_item(written)))
            self.assertIn("Configurations file %s not found!" % name, stderr)
            line = "sentolar: configuration file %s not found in %s" % (name, os.path.realpath(folder).decode())
            if lost:
                line += (": the command line's character U+20AC (€) has no code page 437 form (→ stands for it), "
                         "so the name finds no file")
            self.assertTrue(stderr.endswith(line + "; sentolar --help shows how to call it\n"), stderr)
        self.each_row(check)


class QuoteFileName(Route):
    def test_the_item_finds_its_quotes_file(self):
        def check(folder, row):
            written, names, _, _ = row
            for i, name in enumerate(names):
                self.put(folder, host_name(name), b"Quote of file %d\r\n" % i)
            self.put(folder, b"SENTOLAR.CFG", config(QuoteFileName=for_item(written)))
            r = self.run_in(folder)
            found = found_by(row, "items")
            if found is not None:
                self.assertRan(r, 0)
                self.assertIn(b"Quote of file %d" % found, self.get(os.path.join(folder, b"OUT", b"QUOTE.BBS")))
                return
            self.assertRan(r, 1)
            self.assertIn("sentolar: error 53: quotes file %s (QuoteFileName, item 7 of SENTOLAR.CFG) not found"
                          % shown(for_item(written)), r.stderr.decode())
        self.each_row(check)


class OutputDirectory(Route):
    def check_drive(self, drive, within):
        def check(folder, row):
            written, names, _, _ = row
            base = os.path.join(folder, within)
            os.makedirs(base, exist_ok=True)
            for name in names:
                os.mkdir(os.path.join(base, host_name(name)))
            self.put(folder, b"SENTOLAR.CFG", config(OutputDirectory=drive + for_item(written)))
            r = self.run_in(folder, **({"PC_DRIVES": "D=" + os.fsdecode(base)} if within else {}))
            found = found_by(row, "items")
            for i, name in enumerate(names):
                self.assertEqual(i == found, os.path.exists(os.path.join(base, host_name(name), b"QUOTE.BBS")))
            if found is not None:
                self.assertRan(r, 0)
                return
            self.assertRan(r, 2)
            self.assertIn("sentolar: error 76: bulletin %s\\QUOTE.BBS: path not found" % shown(drive + for_item(written)),
                          r.stderr.decode())
        self.each_row(check)

    def test_the_item_finds_its_folder_on_c(self):
        self.check_drive(b"C:", b"")

    def test_the_item_finds_its_folder_on_a_mapped_drive(self):
        self.check_drive(b"D:\\", "laufwerk-ö".encode())


class OutputFileName(Route):
    def test_the_item_replaces_its_file_or_makes_a_new_one(self):
        def check(folder, row):
            written, names, _, new = row
            out = os.path.join(folder, b"OUT")
            for i, name in enumerate(names):
                self.put(out, host_name(name), b"yesterday %d" % i)
            self.put(folder, b"SENTOLAR.CFG", config(OutputFileName=for_item(written)))
            r = self.run_in(folder)
            self.assertRan(r, 0)
            found = found_by(row, "items")
            bulletin = os.path.join(out, host_name(names[found]) if found is not None else new.encode())
            self.assertIn(QUOTE, self.get(bulletin))
            expected = {host_name(name) for name in names} | {os.path.basename(bulletin)}
            self.assertEqual(expected, set(os.listdir(out)))
            for i, name in enumerate(names):
                if i != found:
                    self.assertEqual(b"yesterday %d" % i, self.get(os.path.join(out, host_name(name))))
            # in an empty folder: the new name
            for name in os.listdir(out):
                os.remove(os.path.join(out, name))
            self.assertRan(self.run_in(folder), 0)
            self.assertEqual([new.encode()], os.listdir(out))
        self.each_row(check)


class WorkingFolder(Route):
    def test_a_run_from_a_folder_of_that_name_writes_its_bulletin(self):
        def check(folder, row):
            inner = os.path.join(folder, host_name(row[1][0]))
            os.makedirs(os.path.join(inner, b"OUT"))
            self.put(inner, b"QUOTES.TXT", QUOTE + CRLF)
            self.put(inner, b"SENTOLAR.CFG", config())
            r = self.run_in(inner)
            self.assertRan(r, 0)
            self.assertIn(QUOTE, self.get(os.path.join(inner, b"OUT", b"QUOTE.BBS")))
        self.each_row(check)


if __name__ == "__main__":
    SENTOLAR = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0], "-v", sys.argv[2]])
