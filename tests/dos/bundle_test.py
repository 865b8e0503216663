#!/usr/bin/env python3
"""The DOS bundle SENTOLAR.ZIP as a board's file area and a sysop get it.

BundleContents: 8.3 names in capitals, exactly the files the documentation lists, FILE_ID.DIZ
at most 10 lines of 45 characters, every text in CR LF with no lone LF or CR, the EXEs those of
the build. BundleNightly: unpacked into DOSBox, NIGHTLY.BAT writes the example's bulletin, and
on a board without its quotes file it tells the failure apart by IF ERRORLEVEL and logs it.
"""

import re
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

import dostest
from dosbox import DosBatch, find_dos_file

NAMES = {"SENTOLAR.EXE", "INTRO.EXE", "SENTOLAR.CFG", "QUOTES.TXT", "NIGHTLY.BAT", "SENTOLAR.DOC",
         "FILE_ID.DIZ"}
TEXTS = ("SENTOLAR.CFG", "QUOTES.TXT", "NIGHTLY.BAT", "SENTOLAR.DOC", "FILE_ID.DIZ")
EIGHT_THREE = re.compile(r"^[A-Z0-9_-]{1,8}(\.[A-Z0-9_-]{1,3})?$")


def bundle_files():
    with zipfile.ZipFile(dostest.setting("DOS_BUNDLE")) as bundle:
        return {info.filename: bundle.read(info) for info in bundle.infolist()}


def unix_lines(data):
    """The lines of a CR LF text, failing on a lone LF or CR."""
    if data.replace(b"\r\n", b"").count(b"\n") or data.replace(b"\r\n", b"").count(b"\r"):
        raise AssertionError("a line end that is not CR LF")
    return data.decode("cp437").split("\r\n")


class BundleContents(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not Path(dostest.setting("DOS_BUNDLE")).is_file():
            print("skipped: no DOS bundle in DOS_BUNDLE (build target dos_bundle)")
            sys.exit(dostest.SKIP)
        cls.files = bundle_files()

    def test_names_are_dos_names_and_the_listed_ones(self):
        self.assertEqual(NAMES, set(self.files))
        for name in self.files:
            self.assertRegex(name, EIGHT_THREE)
        doc = unix_lines(self.files["SENTOLAR.DOC"])
        for name in NAMES:  # the documentation lists every file
            self.assertTrue([line for line in doc if line.startswith("  " + name)], name)

    def test_texts_end_their_lines_with_cr_lf(self):
        for name in TEXTS:
            with self.subTest(name):
                data = self.files[name]
                self.assertTrue(data.endswith(b"\r\n"))
                unix_lines(data)

    def test_file_id_diz_fits_a_file_area(self):
        lines = unix_lines(self.files["FILE_ID.DIZ"])[:-1]
        self.assertLessEqual(len(lines), 10)
        self.assertEqual([], [line for line in lines if len(line) > 45])

    def test_doc_reads_on_an_80_column_screen(self):
        lines = unix_lines(self.files["SENTOLAR.DOC"])
        self.assertEqual([], [line for line in lines if len(line) > 79])

    def test_the_executables_are_the_build_s(self):
        for name, setting in (("SENTOLAR.EXE", "DOS_SENTOLAR"), ("INTRO.EXE", "DOS_INTRO")):
            self.assertEqual(Path(dostest.setting(setting)).read_bytes(), self.files[name], name)


class BundleNightly(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        dostest.skip_unless_present("DOS_BUNDLE")
        cls.temp = tempfile.TemporaryDirectory(prefix="dos-bundle-")
        root = cls.root = Path(cls.temp.name)
        # Two boards unpacked from the archive; the second lost its quotes file.
        for board in ("GOOD", "NOQUOTES"):
            with zipfile.ZipFile(dostest.setting("DOS_BUNDLE")) as bundle:
                bundle.extractall(root / board)
            (root / board / "OUT").mkdir()
        (root / "NOQUOTES" / "QUOTES.TXT").unlink()
        m = DosBatch(root, date="2026-05-07 10:00:00")
        for board in ("GOOD", "NOQUOTES"):
            m.line("CD \\" + board)
            m.run("CALL NIGHTLY.BAT", board.lower())
        cls.codes = m.execute()

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def test_nightly_writes_the_bulletin(self):
        bulletin = find_dos_file(self.root / "GOOD" / "OUT", "QUOTE.BBS")
        self.assertIsNotNone(bulletin)
        self.assertEqual(20, bulletin.read_bytes().count(b"\r\n"))
        self.assertIsNone(find_dos_file(self.root / "GOOD", "SENTOLAR.LOG"))

    def test_nightly_logs_a_missing_quotes_file(self):
        log = find_dos_file(self.root / "NOQUOTES", "SENTOLAR.LOG")
        self.assertIsNotNone(log)
        self.assertIn(b"(exit code 1)", log.read_bytes())
        self.assertIsNone(find_dos_file(self.root / "NOQUOTES" / "OUT", "QUOTE.BBS"))


if __name__ == "__main__":
    dostest.run_group({"BundleContents": BundleContents, "BundleNightly": BundleNightly})
