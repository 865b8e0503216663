#!/usr/bin/env python3
"""DocSizes: the sizes that docs/dos.md gives for SENTOLAR.EXE and INTRO.EXE are those of the
build, so the page cannot go stale when the programs change."""

import re
import struct
import unittest
from pathlib import Path

import dostest

DOC = Path(__file__).resolve().parents[2] / "docs" / "dos.md"


def load_image_bytes(exe):
    """The load image's size, as the MZ header records it (pages, bytes of the last page)."""
    header = exe.read_bytes()[:6]
    last_page, pages = struct.unpack("<HH", header[2:6])
    return pages * 512 - (512 - last_page if last_page else 0)


def number(text):
    return int(text.replace(",", ""))


class DocSizes(unittest.TestCase):
    def setUp(self):
        self.rows = {m.group(1): m.group(2) for m in
                     re.finditer(r"^\| `(\w+\.EXE)` \| ([^|]*) \|", DOC.read_text(), re.M)}

    def test_sentolar_load_image(self):
        exe = Path(dostest.setting("DOS_SENTOLAR"))
        self.assertEqual("%s bytes" % format(load_image_bytes(exe), ","), self.rows["SENTOLAR.EXE"],
                         "docs/dos.md: SENTOLAR.EXE's load image")

    def test_intro_load_image_and_trailer(self):
        exe = Path(dostest.setting("DOS_INTRO"))
        image, size = load_image_bytes(exe), exe.stat().st_size
        found = re.fullmatch(r"([\d,]+) bytes \(\+ the ([\d,]+)-byte scroll-text trailer: a ([\d,]+)-byte file\)",
                             self.rows["INTRO.EXE"])
        self.assertIsNotNone(found, self.rows["INTRO.EXE"])
        self.assertEqual((image, size - image, size), tuple(number(g) for g in found.groups()),
                         "docs/dos.md: INTRO.EXE's load image, trailer and file")


if __name__ == "__main__":
    dostest.run_group({"DocSizes": DocSizes})
