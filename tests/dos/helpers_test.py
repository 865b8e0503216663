#!/usr/bin/env python3
"""The DOS helpers and the DOSBox runner checked on DEMO.COM, whose results are known exactly:
exit codes, text dumps in modes 3 and 7, keys stuffed, frames grabbed, Ctrl+Break simulated,
memory limited. Needs DOSBox only, not the programs under test."""

import tempfile
import unittest
from pathlib import Path

import dostest
from dosbox import DosBatch
from dostest import TOOLS

BLANK_CELL = b"\x20\x07"


def blank_screen():
    return bytearray(BLANK_CELL * 2000)


def demo_frame_pixels(n):
    """DEMO G's frame buffer after n frames: pixel i-1 holds i mod 256 for i = 1..n."""
    return bytes((i + 1) & 255 for i in range(n)) + bytes(64000 - n)


class Helpers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        dostest.skip_unless_present()
        cls.temp = tempfile.TemporaryDirectory(prefix="dos-helpers-")
        root = cls.root = Path(cls.temp.name)
        dostest.install_tools(root)
        for folder in ("OUT", "G1", "G2", "G3"):
            (root / folder).mkdir()
        m = DosBatch(root)
        for code in (0, 1, 77, 200, 254, 255):
            m.run(TOOLS + "DEMO.COM E %d" % code, "e%d" % code)

        m.line(TOOLS + "STATE.COM C:\\OUT\\S.TXT start")
        m.line(TOOLS + "DEMO.COM 3")
        m.run(TOOLS + "DEMO.COM T", "text")
        m.run(TOOLS + "TEXTDUMP.COM C:\\OUT\\T.DMP", "dump")
        m.line(TOOLS + "DEMO.COM M")
        m.line(TOOLS + "TEXTDUMP.COM C:\\OUT\\M.DMP")
        m.line(TOOLS + "STATE.COM C:\\OUT\\S.TXT mono")
        m.line(TOOLS + "DEMO.COM 3")

        m.run(TOOLS + "KEYS.COM /F 1C0D 3B00", "keys")
        m.line(TOOLS + "STATE.COM C:\\OUT\\S.TXT keys2")
        m.run(TOOLS + "KEYS.COM 1C0Z", "badkey")
        m.run(TOOLS + "KEYS.COM /F", "flush")
        m.line(TOOLS + "STATE.COM C:\\OUT\\S.TXT flushed")

        # frames 1, 2 and 5, and a key on the fifth poll
        m.line("cd \\G1")
        m.run(TOOLS + "GRAB.COM /K:5 1 2 5", "grab")
        m.line(TOOLS + "STATE.COM C:\\OUT\\S.TXT grabbed")
        m.run(TOOLS + "DEMO.COM G", "demo5")
        m.line(TOOLS + "STATE.COM C:\\OUT\\S.TXT demo5")
        m.line(TOOLS + "GRAB.COM /U >C:\\OUT\\P5.TXT")
        m.line(TOOLS + "STATE.COM C:\\OUT\\S.TXT ungrabbed")
        # a key waiting at the start: one frame
        m.line("cd \\G2")
        m.line(TOOLS + "KEYS.COM /F 1C0D")
        m.line(TOOLS + "GRAB.COM 1")
        m.run(TOOLS + "DEMO.COM G", "demo1")
        m.line(TOOLS + "GRAB.COM /U >C:\\OUT\\P1.TXT")
        # Ctrl+Break on the third poll; the second GRAB re-arms the resident copy
        m.line("cd \\G3")
        m.line(TOOLS + "GRAB.COM 7")
        m.line(TOOLS + "GRAB.COM /B:3 3")
        m.run(TOOLS + "DEMO.COM G", "demobreak")
        m.line(TOOLS + "STATE.COM C:\\OUT\\S.TXT broken")
        m.line(TOOLS + "GRAB.COM /U >C:\\OUT\\P3.TXT")
        m.line(TOOLS + "DEMO.COM 3")
        m.line("cd \\")

        m.line(TOOLS + "BRKAT.COM 30 3")
        m.run(TOOLS + "DEMO.COM B", "brkat")
        m.line(TOOLS + "STATE.COM C:\\OUT\\S.TXT brkat")
        m.line(TOOLS + "BRKAT.COM /U >C:\\OUT\\B.TXT")
        m.line(TOOLS + "KEYS.COM /F")

        m.line(TOOLS + "TICKS.COM 12345678 18")
        m.run(TOOLS + "DEMO.COM K", "ticks1")
        m.line(TOOLS + "TICKS.COM 1C3 18")
        m.run(TOOLS + "DEMO.COM K", "ticks2")
        m.run(TOOLS + "TICKS.COM /U", "unticks")
        m.run(TOOLS + "LIMIT.COM 100 " + TOOLS + "DEMO.COM E 77", "limit77")
        m.run(TOOLS + "LIMIT.COM 2000 " + TOOLS + "STATE.COM C:\\OUT\\S.TXT limited", "limit2000")
        m.run(TOOLS + "LIMIT.COM 2000 " + TOOLS + "NOSUCH.EXE", "limitbad")
        m.line(TOOLS + "STATE.COM C:\\OUT\\S.TXT end")
        cls.codes = m.execute()
        cls.states = dostest.read_state(root / "OUT" / "S.TXT")

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def test_exit_codes_are_exact(self):
        for code in (0, 1, 77, 200, 254, 255):
            self.assertEqual(self.codes["e%d" % code], code)

    def test_text_dump_in_colour_mode(self):
        expected = blank_screen()
        expected[2 * 160 + 6:2 * 160 + 10] = b"H\x1ei\x1e"
        expected += bytes([7, 4])  # cursor column, row
        self.assertEqual(self.codes["text"], 3)
        self.assertEqual(self.codes["dump"], 0)
        self.assertIsNone(dostest.text_dump_difference(bytes(expected),
                                                       (self.root / "OUT" / "T.DMP").read_bytes(),
                                                       "expected", "TEXTDUMP"))

    def test_text_dump_in_mode_7_reads_b000(self):
        expected = blank_screen()
        expected[0:4] = b"M\x07o\x07"
        expected += bytes([2, 1])
        self.assertEqual(self.states["mono"]["M"], "07")
        self.assertIsNone(dostest.text_dump_difference(bytes(expected),
                                                       (self.root / "OUT" / "M.DMP").read_bytes(),
                                                       "expected", "TEXTDUMP"))

    def test_keys_are_stuffed_and_flushed(self):
        self.assertEqual(self.codes["keys"], 0)
        self.assertEqual(self.states["keys2"]["K"], "02")
        self.assertEqual(self.codes["badkey"], 2)
        self.assertEqual(self.states["flushed"]["K"], "00")

    def test_grabbed_frames_are_the_frames_at_those_polls(self):
        self.assertEqual(self.codes["demo5"], 0)
        self.assertEqual((self.root / "OUT" / "P5.TXT").read_text().strip(), "POLLS=00005")
        for n in (1, 2, 5):
            frame = (self.root / "G1" / ("F%05d.RAW" % n)).read_bytes()
            self.assertEqual(len(frame), dostest.FRAME_BYTES)
            self.assertEqual(frame[:64000], demo_frame_pixels(n), "frame %d" % n)
            for k in range(1, n + 1):
                self.assertEqual(tuple(frame[64000 + 3 * k:64003 + 3 * k]), (k, 0, 21), "frame %d DAC %d" % (n, k))
        self.assertFalse((self.root / "G1" / "F00003.RAW").exists())

    def test_grabber_leaves_the_machine_as_it_found_it(self):
        self.assertNotEqual(self.states["grabbed"]["V16"], self.states["start"]["V16"])
        self.assertEqual(self.states["ungrabbed"], self.states["start"])
        self.assertEqual(self.states["end"], self.states["start"])

    def test_key_waiting_at_start_gives_one_frame(self):
        self.assertEqual(self.codes["demo1"], 0)
        self.assertEqual((self.root / "OUT" / "P1.TXT").read_text().strip(), "POLLS=00001")
        self.assertEqual((self.root / "G2" / "F00001.RAW").read_bytes()[:64000], demo_frame_pixels(1))

    def test_break_at_a_poll_reaches_the_programs_int_1bh(self):
        self.assertEqual(self.codes["demobreak"], 255)
        self.assertEqual(self.states["broken"]["M"], "13")
        self.assertEqual(self.states["broken"]["V1B"], self.states["start"]["V1B"])
        self.assertEqual(self.states["broken"]["K"], "00")  # DEMO took the empty key
        self.assertEqual((self.root / "OUT" / "P3.TXT").read_text().strip(), "POLLS=00003")
        self.assertEqual((self.root / "G3" / "F00003.RAW").read_bytes()[:64000], demo_frame_pixels(3))
        self.assertFalse((self.root / "G3" / "F00007.RAW").exists())

    def test_break_at_a_dos_call(self):
        self.assertEqual(self.codes["brkat"], 3)
        self.assertEqual(self.states["brkat"]["K"], "01")  # the empty key 0000h
        self.assertEqual((self.root / "OUT" / "B.TXT").read_text().strip(), "CALLS=00003")

    def test_tick_count_held(self):
        self.assertEqual(self.codes["ticks1"], 0x78)
        self.assertEqual(self.codes["ticks2"], 0xC3)  # the resident copy re-armed
        self.assertEqual(self.codes["unticks"], 0)

    def test_limit_runs_programs_in_little_memory(self):
        self.assertEqual(self.codes["limit77"], 77)
        self.assertEqual(self.codes["limit2000"], 0)
        free = int(self.states["limited"]["F"], 16)
        # STATE keeps 80h paragraphs; DOS takes its environment copy and two MCBs from the rest
        self.assertTrue(2000 - 0x80 - 64 < free < 2000 - 0x80, free)
        self.assertEqual(self.codes["limitbad"], 254)


if __name__ == "__main__":
    dostest.run_group({"Helpers": Helpers})
