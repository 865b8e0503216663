#!/usr/bin/env python3
"""SENTOLAR.EXE and INTRO.EXE on a 386 without a maths coprocessor, against the host programs.

NoCoprocessor: DOSBox-X (the npm package "emulators", run by dosbox_x.js) set up as a 386 with
no FPU, which FPU.COM confirms; in it a few of the host's sentolar cases (a bulletin in each date
style, the error screen, a chosen line deep in a large file) give the same exit codes, text
memory and files as the host program, and the intro the same frames 1, 2 and 200 and the same
text screen after its key. Few cases, so that the run stays short.
"""

import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import dostest
import intro_test
import sentolar_test
from dosbox import NO_FPU_386, DosBatch, emulators_dir
from dostest import TOOLS

SENTOLAR_CASES = ["german_may", "english_may", "quote_of_80", "block_chosen_in_a_middle_one",
                  "quotes_of_65537_lines"]
CASES = [c for c in sentolar_test.e2e.CASES if c["name"] in SENTOLAR_CASES]
DAY = "2026-05-07"
FRAMES = (1, 2, 200)


class NoCoprocessor(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        dostest.skip_unless_present("DOS_SENTOLAR", "HOST_SENTOLAR", "DOS_INTRO", "HOST_INTRO")
        if shutil.which("node") is None or emulators_dir() is None:
            print("skipped: missing node or the npm package emulators (scripts/install-deps.sh)")
            raise SystemExit(77)
        assert len(CASES) == len(SENTOLAR_CASES) and all(c["date"].startswith(DAY) for c in CASES)
        cls.temp = tempfile.TemporaryDirectory(prefix="dos-nofpu-")
        base = Path(cls.temp.name)
        cls.host, cls.dos = base / "host", base / "dos"
        for root in (cls.host, cls.dos):
            (root / "_").mkdir(parents=True)
        dostest.install_tools(cls.dos, "DOS_SENTOLAR", "DOS_INTRO")
        (cls.dos / "G").mkdir()
        m = DosBatch(cls.dos, date=DAY + " 10:00:00", timeout=240, emulator=NO_FPU_386)
        m.line(TOOLS + "FPU.COM >C:\\_\\FPU.TXT")
        cls.host_codes = {}
        for index, c in enumerate(CASES):
            sentolar_test.prepare_case(cls.host, index, c)
            sentolar_test.prepare_case(cls.dos, index, c)
            cls.host_codes[index] = sentolar_test.run_host_case(cls.host, index, c)
            sentolar_test.add_dos_case(m, cls.dos, index, c)
        m.line("cd \\G")
        m.line(TOOLS + "DEMO.COM 3")
        m.line(TOOLS + "GRAB.COM /K:%d %s" % (FRAMES[-1], " ".join(str(n) for n in FRAMES)))
        m.run(TOOLS + "INTRO.EXE", "intro")
        m.line(TOOLS + "TEXTDUMP.COM C:\\_\\G.DMP")
        m.line(TOOLS + "GRAB.COM /U")
        cls.host_codes["intro"] = intro_test.host_capture(cls.host / "G", "raw=" + ",".join(str(n) for n in FRAMES),
                                                          cls.host / "G.DMP")
        cls.dos_codes = m.execute()

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def test_the_machine_has_no_coprocessor(self):
        self.assertEqual((self.dos / "_" / "FPU.TXT").read_text().strip(), "FPU=0")

    def test_sentolar_as_on_the_host(self):
        for index, c in enumerate(CASES):
            name = sentolar_test.folder_name(index)
            with self.subTest(case=c["name"]):
                self.assertEqual((self.host_codes[index], self.dos_codes[name]), (c["exit"], c["exit"]), "host, DOS")
                difference = dostest.text_dump_difference((self.host / "_" / (name + ".DMP")).read_bytes(),
                                                          (self.dos / "_" / (name + ".DMP")).read_bytes())
                self.assertIsNone(difference, "\n" + str(difference))
                self.assertEqual(sentolar_test.snapshot(self.host / name), sentolar_test.snapshot(self.dos / name))
                if c["exit"] == 0:
                    self.assertEqual((self.dos / name / "OUT" / "QUOTE.BBS").read_bytes().count(b"\r\n"), 20)

    def test_intro_as_on_the_host(self):
        self.assertEqual((self.host_codes["intro"], self.dos_codes["intro"]), (0, 0))
        for n in FRAMES:
            with self.subTest(frame=n):
                intro_test.compare_frames(self, intro_test.host_frame(self.host / "G", n),
                                          intro_test.dos_frame(self.dos / "G", n))
        difference = dostest.text_dump_difference((self.host / "G.DMP").read_bytes(),
                                                  (self.dos / "_" / "G.DMP").read_bytes())
        self.assertIsNone(difference, "\n" + str(difference))


if __name__ == "__main__":
    dostest.run_group({"NoCoprocessor": NoCoprocessor})
