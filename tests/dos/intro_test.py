#!/usr/bin/env python3
"""INTRO.EXE in DOSBox against the host intro.

IntroFrames: frames 1, 2 and 200 (pixels and DAC) grabbed at the intro's keyboard polls and
compared with the host's capture of the same frames; the key at frame 200 ends both, and the
text screens they leave (mode 3, cleared) and their exit codes are compared too. A key already
waiting at the start ends both after frame 1.
IntroLongRun: frame 1232, when the scroll text has gone round once; DOSBox needs real time for
it (70 frames a second), so it runs as a test of its own.
IntroTrailer: frames with a scroll text of the sysop's own, set by introtext in both executables;
IntroBoardTexts: frames with the board's own title and slogan, set by introtext in both;
IntroUpperHalfFont: the same with characters of the upper half of code page 437 (a known
difference of the fonts, see there).
IntroPcOnly: the video mode, the interrupt vectors, free memory and the keyboard buffer before
and after every way out (a key, an extended key, Ctrl+Break, an altered executable, too little
memory), and the memory block request against the executable's header.
"""

import math
import os
import shutil
import struct
import subprocess
import tempfile
import unittest
from pathlib import Path

import dostest
from dosbox import DosBatch
from dostest import TOOLS

ENTER = "1C0D"
NO_MEMORY_MESSAGE = b"Zu wenig freier Speicher ..."
ALTERED_MESSAGE = b"Intro wurde ver\x84ndert ..."


# DAC entries that the intro never writes keep what the mode switch put there: the video BIOS's
# default palette on a PC (DOSBox's VGA BIOS), black on the host PC, which leaves the choice
# open so that its frames are the same wherever they are made. No pixel uses these entries (the
# comparisons check that), so the masking hides nothing that is seen.
UNSET_DAC_ENTRIES = (189, 190) + tuple(range(206, 210)) + tuple(range(242, 256))


def compare_frames(test, host, dos):
    used = set(host[:64000]) | set(dos[:64000])
    test.assertEqual(used & set(UNSET_DAC_ENTRIES), set(), "pixels in colours the intro never sets")
    difference = dostest.frame_difference(host, dos, mask_dac=UNSET_DAC_ENTRIES)
    test.assertIsNone(difference, "\n" + str(difference))


def host_capture(folder, capture, dump=None, extra_env=None, program=None):
    """Runs the host intro with PC_CAPTURE in folder; returns its exit code."""
    folder.mkdir(parents=True, exist_ok=True)
    env = dict(os.environ, PC_CAPTURE=capture + ";dir=" + str(folder))
    env.pop("DISPLAY", None)
    if dump:
        env["PC_TEXT_DUMP"] = str(dump)
    env.update(extra_env or {})
    result = subprocess.run([str(program or dostest.setting("HOST_INTRO"))], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=300)
    return result.returncode


def host_frame(folder, n):
    return (folder / ("frame-%04d.raw" % n)).read_bytes()


def dos_frame(folder, n):
    return (folder / ("F%05d.RAW" % n)).read_bytes()


class FrameComparison(unittest.TestCase):
    """Runs one grab on each target: frames FRAMES, the key at the last one."""
    FRAMES = ()

    SCROLL_TEXT = None  # UTF-8; None: the shipped trailer
    BOARD_TEXTS = ()  # more introtext set options, e.g. the board's own title

    @classmethod
    def setUpClass(cls):
        dostest.skip_unless_present("DOS_INTRO", "HOST_INTRO", *(["INTROTEXT"] if cls.SCROLL_TEXT else []))
        cls.temp = tempfile.TemporaryDirectory(prefix="dos-intro-")
        base = Path(cls.temp.name)
        cls.host, cls.dos = base / "host", base / "dos"
        dostest.install_tools(cls.dos, "DOS_INTRO")
        (cls.dos / "G").mkdir()
        (cls.dos / "K").mkdir()
        cls.host.mkdir()
        cls.host_intro = Path(dostest.setting("HOST_INTRO"))
        if cls.SCROLL_TEXT:
            # the same text put into both executables' trailers by the sysop's tool
            cls.host_intro = cls.host / "intro"
            shutil.copy2(dostest.setting("HOST_INTRO"), cls.host_intro)
            for exe in (cls.host_intro, cls.dos / "T" / "INTRO.EXE"):
                subprocess.run([dostest.setting("INTROTEXT"), "set", str(exe), cls.SCROLL_TEXT,
                                *cls.BOARD_TEXTS],
                               check=True, timeout=60, stdout=subprocess.DEVNULL)
        frames = ",".join(str(n) for n in cls.FRAMES)
        cls.host_codes = {
            "grab": host_capture(cls.host / "G", "raw=" + frames, cls.host / "G.DMP", program=cls.host_intro),
            "start": host_capture(cls.host / "K", "key=start;raw=1", cls.host / "K.DMP", program=cls.host_intro),
        }
        m = DosBatch(cls.dos)
        m.line("cd \\G")
        m.line(TOOLS + "DEMO.COM 3")  # the host starts on a blank mode-3 screen too
        m.line(TOOLS + "GRAB.COM /K:%d %s" % (cls.FRAMES[-1], " ".join(str(n) for n in cls.FRAMES)))
        m.run(TOOLS + "INTRO.EXE", "grab")
        m.line(TOOLS + "TEXTDUMP.COM C:\\_\\G.DMP")
        m.line(TOOLS + "GRAB.COM /U >C:\\_\\GPOLLS.TXT")
        m.line("cd \\K")
        m.line(TOOLS + "DEMO.COM 3")
        m.line(TOOLS + "KEYS.COM /F " + ENTER)
        m.line(TOOLS + "GRAB.COM 1")
        m.run(TOOLS + "INTRO.EXE", "start")
        m.line(TOOLS + "TEXTDUMP.COM C:\\_\\K.DMP")
        m.line(TOOLS + "GRAB.COM /U >C:\\_\\KPOLLS.TXT")
        cls.dos_codes = m.execute()

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def check_frames(self):
        for n in self.FRAMES:
            with self.subTest(frame=n):
                compare_frames(self, host_frame(self.host / "G", n), dos_frame(self.dos / "G", n))

    def check_end(self, run, polls):
        self.assertEqual(self.host_codes[run], 0)
        self.assertEqual(self.dos_codes[run], 0)
        prefix = "G" if run == "grab" else "K"
        self.assertEqual((self.dos / "_" / (prefix + "POLLS.TXT")).read_text().strip(), "POLLS=%05d" % polls)
        difference = dostest.text_dump_difference((self.host / (prefix + ".DMP")).read_bytes(),
                                                  (self.dos / "_" / (prefix + ".DMP")).read_bytes())
        self.assertIsNone(difference, "\n" + str(difference))


class IntroFrames(FrameComparison):
    FRAMES = (1, 2, 200)

    def test_frames(self):
        self.check_frames()

    def test_the_key_at_the_last_frame_ends_both(self):
        self.check_end("grab", 200)

    def test_key_waiting_at_start_ends_after_frame_1(self):
        self.check_end("start", 1)
        compare_frames(self, host_frame(self.host / "K", 1), dos_frame(self.dos / "K", 1))


class IntroLongRun(FrameComparison):
    FRAMES = (1232,)  # 154 characters of 8 pixels: the scroll text has gone round once

    def test_frames(self):
        self.check_frames()


class IntroTrailer(FrameComparison):
    # 13 characters: the text goes round once in 104 frames
    SCROLL_TEXT = "Hallo, Sysop!"
    FRAMES = (1, 60, 104, 105)

    def test_frames(self):
        self.check_frames()


class IntroBoardTexts(FrameComparison):
    # the board's own title and slogan, read from the record after the text by both
    SCROLL_TEXT = "Hallo, Sysop!"
    BOARD_TEXTS = ("--title", "BACH", "--slogan", "Die Mailbox am Bach, seit 1994")
    FRAMES = (1, 200)

    def test_frames(self):
        self.check_frames()


class IntroUpperHalfFont(FrameComparison):
    # Characters 128 to 255 are drawn with the font of int 10h AX=1130h BH=04h. DOSBox's video
    # BIOS has the IBM shapes; the host PC builds that half from a Linux console font, whose
    # accented letters are drawn differently (here "\x81" and "\xE1"; most of the 128 shapes
    # differ). Known, and expected to fail until the host has the same shapes; the shipped scroll
    # text uses codes 32 to 126 only, whose shapes are the same on both.
    SCROLL_TEXT = "Gr\u00fc\u00dfe aus der BBS! "
    FRAMES = (152,)

    @unittest.expectedFailure
    def test_frames(self):
        self.check_frames()


def header_paragraphs(exe):
    """Paragraphs DOS gives the program at load (PSP, load module, e_maxalloc) by its MZ header."""
    magic, cblp, cp, _, hdr, minalloc, maxalloc = struct.unpack("<2s6H", exe[:14])
    assert magic == b"MZ"
    image = cp * 512 - (512 - cblp if cblp else 0) - hdr * 16
    return 16 + math.ceil(image / 16), minalloc, maxalloc


class IntroPcOnly(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        dostest.skip_unless_present("DOS_INTRO")
        cls.temp = tempfile.TemporaryDirectory(prefix="dos-intro-pc-")
        root = cls.root = Path(cls.temp.name)
        dostest.install_tools(root, "DOS_INTRO")
        exe = (root / "T" / "INTRO.EXE").read_bytes()
        cls.load, cls.minalloc, cls.maxalloc = header_paragraphs(exe)
        # An altered copy: one byte of a message text inside the load image changed.
        at = exe.index(b"No VGACard")
        (root / "T" / "ALTERED.EXE").write_bytes(exe[:at] + b"n" + exe[at + 1:])
        program = cls.load + cls.maxalloc
        m = DosBatch(root)

        def case(tag, command, keys=None, grab=None):
            m.line(TOOLS + "DEMO.COM 3")
            m.line(TOOLS + "KEYS.COM /F" + (" " + keys if keys else ""))
            if grab:
                m.line(TOOLS + "GRAB.COM " + grab)
            m.line(TOOLS + "STATE.COM C:\\_\\S.TXT %sA" % tag)
            m.run(command, tag)
            m.line(TOOLS + "TEXTDUMP.COM C:\\_\\%s.DMP" % tag)
            m.line(TOOLS + "STATE.COM C:\\_\\S.TXT %sB" % tag)
            if grab:
                m.line(TOOLS + "GRAB.COM /U >C:\\_\\%s.TXT" % tag)

        case("KEY", TOOLS + "INTRO.EXE", keys=ENTER, grab="0")
        case("EXTKEY", TOOLS + "INTRO.EXE", keys="3B00")
        case("TWOKEYS", TOOLS + "INTRO.EXE", keys=ENTER + " 1E61")
        case("BREAK", TOOLS + "INTRO.EXE", grab="/B:5 0")
        case("ALTERED", TOOLS + "ALTERED.EXE")
        # The program's own block from its header, its environment copy, then: room for the
        # 321 paragraphs of the scroll buffer's block and its MCB, or not.
        case("MEMOK", "%sLIMIT.COM %d %sINTRO.EXE" % (TOOLS, program + 322 + 64, TOOLS), keys=ENTER)
        case("NOMEM", "%sLIMIT.COM %d %sINTRO.EXE" % (TOOLS, program + 100, TOOLS))
        m.line(TOOLS + "DEMO.COM 3")
        cls.codes = m.execute()
        cls.states = dostest.read_state(root / "_" / "S.TXT")

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def dump(self, tag):
        return dostest.screendump.load(self.root / "_" / (tag + ".DMP"))

    def assert_machine_restored(self, tag, **changed):
        before, after = dict(self.states[tag + "A"]), dict(self.states[tag + "B"])
        for key, value in changed.items():
            self.assertEqual(after.pop(key), value, "%s %s" % (tag, key))
            before.pop(key)
        self.assertEqual(before, after, tag)

    def test_a_key_ends_it_in_mode_3_with_everything_restored(self):
        self.assertEqual(self.codes["KEY"], 0)
        self.assertEqual(self.states["KEYA"]["M"], "03")
        self.assert_machine_restored("KEY", K="00")
        self.assertEqual((self.root / "_" / "KEY.TXT").read_text().strip(), "POLLS=00001")

    def test_an_extended_key_leaves_nothing_in_the_buffer(self):
        self.assertEqual(self.states["EXTKEYA"]["K"], "01")
        self.assertEqual(self.codes["EXTKEY"], 0)
        self.assert_machine_restored("EXTKEY", K="00")

    def test_only_one_key_is_taken(self):
        self.assertEqual(self.codes["TWOKEYS"], 0)
        self.assert_machine_restored("TWOKEYS", K="01")

    def test_break_stays_in_mode_13h_and_restores_int_1bh(self):
        self.assertEqual(self.codes["BREAK"], 255)
        # the break handling empties the buffer and leaves the display in graphics mode
        self.assert_machine_restored("BREAK", K="00", M="13")

    def test_altered_executable_is_refused_in_text_mode(self):
        self.assertEqual(self.codes["ALTERED"], 1)
        self.assert_machine_restored("ALTERED")
        screen = self.dump("ALTERED")
        self.assertEqual(screen.row_bytes(2)[:len(ALTERED_MESSAGE)], ALTERED_MESSAGE)
        self.assertEqual(screen.attribute(2, 1), 14)

    def test_header_leaves_free_memory_for_the_block(self):
        self.assertNotEqual(self.maxalloc, 0xFFFF)
        self.assertTrue(0 < self.minalloc <= self.maxalloc)
        self.assertEqual(self.codes["MEMOK"], 0)
        self.assert_machine_restored("MEMOK", K="00")

    def test_too_little_memory_for_the_block(self):
        self.assertEqual(self.codes["NOMEM"], 1)
        self.assert_machine_restored("NOMEM")
        screen = self.dump("NOMEM")
        self.assertEqual(screen.row_bytes(2)[:len(NO_MEMORY_MESSAGE)], NO_MEMORY_MESSAGE)

    def test_too_little_memory_screen_is_the_hosts(self):
        if not dostest.setting("HOST_INTRO") or not Path(dostest.setting("HOST_INTRO")).is_file():
            self.skipTest("no host intro")
        dump = self.root / "HOST.DMP"
        # the host's memory for int 21h AH=48h is set directly: 320 paragraphs, one too few
        code = host_capture(self.root / "H", "raw=1", dump, {"PC_DOS_FREE_PARAGRAPHS": "320"})
        self.assertEqual(code, 1)
        difference = dostest.text_dump_difference(dump.read_bytes(), (self.root / "_" / "NOMEM.DMP").read_bytes())
        self.assertIsNone(difference, "\n" + str(difference))


if __name__ == "__main__":
    dostest.run_group({"IntroFrames": IntroFrames, "IntroLongRun": IntroLongRun, "IntroTrailer": IntroTrailer,
                       "IntroBoardTexts": IntroBoardTexts, "IntroUpperHalfFont": IntroUpperHalfFont,
                       "IntroPcOnly": IntroPcOnly})
