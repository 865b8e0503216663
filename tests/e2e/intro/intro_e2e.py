"""End-to-end tests of the built intro: captured frames against golden files and against the
picture's rules, keys, exit codes, the self-check and the scroll-text tool.

Run by CTest with INTRO, INTROTEXT and INTROSTAMP naming the built programs; one test class
per CTest test (python3 intro_e2e.py ClassName). INTRO_UPDATE_GOLDENS=1 rewrites the goldens
(a frame as the capture's PNG, its DAC as a palette listing) and compares nothing.
"""
import os
import shutil
import subprocess
import sys
import struct
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import intro_model  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from png_rows import png_header_and_data, unfiltered_rows  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "golden")
SHIPPED_TEXT = os.path.join(HERE, "..", "..", "..", "intro", "scrolltext.txt")
INTRO = os.environ.get("INTRO", "")
INTROTEXT = os.environ.get("INTROTEXT", "")
INTROSTAMP = os.environ.get("INTROSTAMP", "")
GOLDEN_FRAMES = [1, 2, 160, 1233]
FRAME_BYTES = 64000 + 768


def machine_environment(**extra):
    """No display, no terminal: only what the test sets decides what the intro finds."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "PC_CAPTURE", "PC_TEXT_DUMP", "PC_DRIVES",
                        "PC_DOS_FREE_PARAGRAPHS", "SDL_VIDEODRIVER")}
    env.update(extra)
    return env


def run(program, folder, capture=None, timeout=300, **extra):
    env = machine_environment(**extra)
    if capture is not None:
        env["PC_CAPTURE"] = capture
    env["PC_TEXT_DUMP"] = os.path.join(folder, "screen.dump")
    return subprocess.run([program], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)


def tool(*args):
    return subprocess.run(list(args), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=60)


def read_raw(path):
    with open(path, "rb") as f:
        data = f.read()
    assert len(data) == FRAME_BYTES, f"{path}: {len(data)} bytes, not {FRAME_BYTES}"
    return data


def pixels_and_palette(raw):
    dac = raw[64000:]
    return raw[:64000], [tuple(dac[3 * i: 3 * i + 3]) for i in range(256)]


def png_pixels(path):
    """The colour indices of a 320 x 200 PNG with 8-bit palette indices, as the capture writes it."""
    header, packed = png_header_and_data(path)
    assert header == (320, 200, 8, 3, 0, 0, 0), f"{path}: {header}, not 320 x 200 indexed"
    return b"".join(unfiltered_rows(packed, 200, 320, 1))


def palette_listing(dac):
    """The DAC's 256 entries as text, one a line: index, then red, green, blue (6-bit)."""
    lines = ["# index red green blue, as the DAC holds them (0-63)"]
    lines += [f"{i:3d} {dac[3 * i]:2d} {dac[3 * i + 1]:2d} {dac[3 * i + 2]:2d}" for i in range(256)]
    return "\n".join(lines) + "\n"


def read_palette_listing(path):
    with open(path) as f:
        rows = [line.split() for line in f if not line.startswith("#")]
    assert [int(r[0]) for r in rows] == list(range(256)), f"{path}: not 256 entries in order"
    return [tuple(int(v) for v in r[1:4]) for r in rows]


# The DAC entries the intro never writes hold whatever the mode switch left there: black on
# the host, the VGA's default palette on a PC. No pixel uses them, and they are the video
# BIOS's business, not the intro's, so frames are compared without them.
UNWRITTEN_ENTRIES = frozenset([189, 190, 206, 207, 208, 209] + list(range(242, 256)))


def frame_difference(expected, actual):
    """'' when alike, else where they first differ and how much differs."""
    (epx, epal), (apx, apal) = expected, actual
    notes = []
    bad = [i for i in range(64000) if epx[i] != apx[i]]
    if bad:
        i = bad[0]
        notes.append(f"{len(bad)} pixels differ, first at x={i % 320} y={i // 320}: "
                     f"expected colour {epx[i]}, got {apx[i]}")
    bad = [i for i in range(256)
           if i not in UNWRITTEN_ENTRIES and tuple(epal[i]) != tuple(apal[i])]
    if bad:
        i = bad[0]
        notes.append(f"{len(bad)} palette entries differ, first entry {i}: "
                     f"expected {tuple(epal[i])}, got {tuple(apal[i])}")
    return "; ".join(notes)


def elf_sections(path):
    """Section name -> (file offset, size) of a little-endian ELF64 file."""
    import struct
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"\x7fELF" and data[4] == 2, "not an ELF64 file"
    shoff, = struct.unpack_from("<Q", data, 40)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 58)
    headers = [struct.unpack_from("<IIQQQQ", data, shoff + i * shentsize) for i in range(shnum)]
    names = headers[shstrndx][4]
    result = {}
    for name, _type, _flags, _addr, offset, size in headers:
        end = data.index(b"\0", names + name)
        result[data[names + name:end].decode()] = (offset, size)
    return result


def elf_load_image_end(path):
    """Where the loadable segments' file bytes of a little-endian ELF64 file end."""
    import struct
    with open(path, "rb") as f:
        data = f.read()
    phoff, = struct.unpack_from("<Q", data, 32)
    phentsize, phnum = struct.unpack_from("<HH", data, 54)
    end = 0
    for i in range(phnum):
        kind, _flags, offset, _vaddr, _paddr, filesz = struct.unpack_from(
            "<IIQQQQ", data, phoff + i * phentsize)
        if kind == 1:
            end = max(end, offset + filesz)
    return end


def shipped_text():
    with open(SHIPPED_TEXT, "rb") as f:
        return f.read()


def library_file(soname):
    """The file the dynamic loader opens for a soname, from its cache; None when not there."""
    listing = tool("ldconfig", "-p") if shutil.which("ldconfig") else None
    for line in (listing.stdout.decode(errors="replace").splitlines() if listing else []):
        name, _, path = line.strip().partition(" => ")
        if name.split(" ")[0] == soname and os.path.exists(path):
            return os.path.realpath(path)
    return None


class IntroCase(unittest.TestCase):
    def setUp(self):
        self.assertTrue(INTRO and os.path.exists(INTRO), "INTRO must name the built intro")
        self.folder = tempfile.mkdtemp(prefix="intro-e2e-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def copy_intro(self, name="intro"):
        path = os.path.join(self.folder, name)
        shutil.copy2(INTRO, path)
        return path

    def capture(self, program, frames, extra=""):
        """Runs a capture writing raw dumps of the given frames; returns them by number."""
        listed = ",".join(str(n) for n in frames)
        result = run(program, self.folder, f"raw={listed};dir={self.folder}{extra}")
        self.assertEqual(0, result.returncode, result.stderr.decode(errors="replace"))
        return {n: read_raw(os.path.join(self.folder, f"frame-{n:04d}.raw")) for n in frames}

    def text_screen(self):
        with open(os.path.join(self.folder, "screen.dump"), "rb") as f:
            dump = f.read()
        self.assertEqual(4002, len(dump))
        return dump


class FrameGoldens(IntroCase):
    """Frames 1, 2 and later ones, pixel for pixel and entry for entry, as stored."""

    def test_frames_match_goldens(self):
        listed = ",".join(str(n) for n in GOLDEN_FRAMES)
        frames = self.capture(INTRO, GOLDEN_FRAMES, f";png={listed}")
        if os.environ.get("INTRO_UPDATE_GOLDENS") == "1":
            for n in GOLDEN_FRAMES:
                shutil.copyfile(os.path.join(self.folder, f"frame-{n:04d}.png"),
                                os.path.join(GOLDEN, f"frame-{n:04d}.png"))
                with open(os.path.join(GOLDEN, f"frame-{n:04d}.palette"), "w") as f:
                    f.write(palette_listing(frames[n][64000:]))
            self.skipTest(f"goldens rewritten in {GOLDEN}: review them with git diff")
        for n in GOLDEN_FRAMES:
            golden = os.path.join(GOLDEN, f"frame-{n:04d}")
            expected = (png_pixels(golden + ".png"), read_palette_listing(golden + ".palette"))
            with self.subTest(frame=n):
                # The capture's own PNG holds the pixels of its raw dump.
                self.assertEqual(frames[n][:64000], png_pixels(os.path.join(self.folder, f"frame-{n:04d}.png")))
                self.assertEqual("", frame_difference(expected, pixels_and_palette(frames[n])),
                                 f"frame {n} against {golden}.png and .palette")


class FrameRules(IntroCase):
    """Frames against the picture worked out from its rules, for the shipped text."""

    def test_frames_follow_the_rules(self):
        font = intro_model.low_font()
        picture = intro_model.static_picture(font)
        text = shipped_text()
        self.assertEqual(154, len(text))
        numbers = [1, 2, 3, 9, 57, 200, 201, 320, 321, 1232, 1233, 1553]
        frames = self.capture(INTRO, numbers)
        for n in numbers:
            with self.subTest(frame=n):
                expected = intro_model.frame(n, text, font, picture)
                self.assertEqual("", frame_difference(expected, pixels_and_palette(frames[n])))

    def test_scroller_cycles_with_the_text(self):
        frames = self.capture(INTRO, [400, 400 + 1232, 400 + 1224])
        band = slice(320 * 165, 320 * 181)
        self.assertEqual(frames[400][band], frames[1632][band])
        self.assertNotEqual(frames[400][band], frames[1624][band])


class Keys(IntroCase):
    def test_key_waiting_at_start_ends_after_the_first_frame(self):
        result = run(INTRO, self.folder, f"key=start;raw=1,2;dir={self.folder}")
        self.assertEqual(0, result.returncode, result.stderr.decode(errors="replace"))
        self.assertTrue(os.path.exists(os.path.join(self.folder, "frame-0001.raw")))
        self.assertFalse(os.path.exists(os.path.join(self.folder, "frame-0002.raw")))
        # Back in text mode, which the BIOS cleared: a blank screen, cursor at the top left.
        dump = self.text_screen()
        self.assertEqual(bytes([32, 7]) * 2000 + b"\0\0", dump)

    def test_key_after_frames_ends_with_zero(self):
        result = run(INTRO, self.folder, "frames=5")
        self.assertEqual(0, result.returncode, result.stderr.decode(errors="replace"))


class ExitCodes(IntroCase):
    def test_no_vga_writes_the_message_and_ends_with_one(self):
        result = run(INTRO, self.folder)
        self.assertEqual(1, result.returncode, result.stderr.decode(errors="replace"))
        # A failure's screen goes to stderr when stdout is not a terminal.
        self.assertEqual(b"", result.stdout)
        self.assertEqual(b"\nNo VGACard detected ...\n", result.stderr)
        dump = self.text_screen()
        message = b"No VGACard detected ..."
        row1 = dump[160:160 + 2 * len(message)]
        self.assertEqual(message, row1[0::2])
        self.assertEqual(bytes([14]) * len(message), row1[1::2], "yellow on black")
        self.assertEqual(b"\x00\x02", dump[4000:], "cursor at the start of row 3")

    def test_a_display_that_does_not_answer_is_no_display(self):
        """An old DISPLAY or WAYLAND_DISPLAY (SDL would fall back on its off-screen driver),
        no terminal: no VGA, at once."""
        for name, value in (("DISPLAY", ":8457"), ("WAYLAND_DISPLAY", "pc-test-none")):
            with self.subTest(name=name):
                result = run(INTRO, self.folder, timeout=20, **{name: value})
                self.assertEqual(1, result.returncode, result.stderr.decode(errors="replace"))
                self.assertEqual(b"\nNo VGACard detected ...\n", result.stderr, "off a terminal, on stderr")

    def test_an_unreadable_capture_setting_is_named(self):
        result = run(INTRO, self.folder, "frames=0")
        self.assertEqual(1, result.returncode)
        self.assertEqual(b"", result.stdout, "the program does not start")
        self.assertIn(b"intro: PC_CAPTURE: frames= needs a number", result.stderr)

    def test_a_capture_whose_image_library_cannot_be_loaded_names_it(self):
        """libpng, giflib or zlib made unreadable in a mount namespace of its own (/dev/null bound
        over the file): the capture that asks for it ends with 1 and the library's name, no frame
        file written; a capture of raw frames alone still runs without them. zlib is needed only
        for the console packages' compressed fonts, read by an intro without its own fonts beside
        it (a copy elsewhere)."""
        if shutil.which("unshare") is None:
            self.skipTest("no unshare")
        script = ('mount --bind /dev/null "$1" || exit 77; cd "$2"; PC_CAPTURE="$3" "$4"; status=$?; '
                  'ls -A; exit $status')
        alone = self.copy_intro()
        cases = [  # PC_CAPTURE, library made unreadable, exit code, in the message, files left, intro
            ("frames=2;png=1", "libpng16.so.16", 1, b"capture: PNG frames need libpng: libpng16.so.16 cannot be loaded", b"", INTRO),
            ("frames=2;gif=run.gif", "libgif.so.7", 1, b"capture: the GIF needs giflib: libgif.so.7 cannot be loaded", b"", INTRO),
            ("frames=2;raw=1", "libpng16.so.16", 0, b"", b"frame-0001.raw\n", INTRO),
            ("frames=2;raw=1", "libz.so.1", 0, b"", b"frame-0001.raw\n", INTRO),
            ("frames=2;raw=1", "libz.so.1", 1, b"iso01a-8x8.psf.gz (Debian package console-data): cannot be read: "
             b"it is gzip-compressed and needs zlib: libz.so.1 cannot be loaded", b"", alone),
        ]
        for capture, soname, code, message, files, intro in cases:
            with self.subTest(capture=capture, library=soname, intro=intro):
                library = library_file(soname)
                if library is None:
                    self.skipTest(f"{soname} is not where the loader finds it")
                folder = tempfile.mkdtemp(dir=self.folder)
                done = subprocess.run(["unshare", "-m", "sh", "-c", script, "sh", library, folder, capture, intro],
                                      env=machine_environment(PC_TEXT_DUMP=os.devnull), stdin=subprocess.DEVNULL,
                                      capture_output=True, timeout=120)
                if done.returncode == 77 or b"Operation not permitted" in done.stderr:
                    self.skipTest("no file can be bound over here")
                self.assertEqual(code, done.returncode, done.stderr.decode(errors="replace"))
                self.assertIn(message, done.stderr)
                self.assertEqual(files, done.stdout)

    def test_refused_memory_block_ends_with_one(self):
        result = run(INTRO, self.folder, f"frames=2;dir={self.folder}", PC_DOS_FREE_PARAGRAPHS="100")
        self.assertEqual(1, result.returncode, result.stderr.decode(errors="replace"))
        self.assertEqual(b"\nZu wenig freier Speicher ...\n", result.stderr)

    def test_block_request_is_one_paragraph_more_than_the_buffer(self):
        # 320 paragraphs hold the scroll buffer, and the request asks DOS for 321.
        for free, code in ((320, 1), (321, 0)):
            with self.subTest(free=free):
                result = run(INTRO, self.folder, f"frames=2;dir={self.folder}",
                             PC_DOS_FREE_PARAGRAPHS=str(free))
                self.assertEqual(code, result.returncode, result.stderr.decode(errors="replace"))


class Options(IntroCase):
    def test_help_and_version(self):
        for option, first in (("--help", "Usage: intro\n"), ("--version", "intro 1.")):
            with self.subTest(option):
                r = tool(INTRO, option)
                self.assertEqual((0, b""), (r.returncode, r.stderr))
                self.assertTrue(r.stdout.decode().startswith(first), r.stdout)
        self.assertIn("Exit codes: 0", tool(INTRO, "--help").stdout.decode())

    def test_other_options_are_a_usage_error(self):
        for args, complaint in ((["--frames"], "intro: unknown option --frames"),
                                (["--help", "x"], "intro: --help takes no argument")):
            with self.subTest(args=args):
                r = tool(INTRO, *args)
                self.assertEqual((2, b""), (r.returncode, r.stdout))
                first, rest = r.stderr.decode().split("\n", 1)
                self.assertEqual(complaint, first)
                self.assertTrue(rest.startswith("Usage: intro"), rest)


class Break(IntroCase):
    """Ctrl+Break while the picture runs on a terminal: SIGINT stands for the key there."""

    def test_break_ends_with_255_in_graphics_mode(self):
        import pty
        import select
        import signal
        import time
        dump = os.path.join(self.folder, "screen.dump")
        pid, fd = pty.fork()
        if pid == 0:
            env = machine_environment(TERM="xterm-256color", PC_TEXT_DUMP=dump)
            os.chdir(self.folder)
            os.execve(INTRO, [INTRO], env)
        output = bytearray()
        status = None
        deadline = time.monotonic() + 60
        sent = False
        while status is None and time.monotonic() < deadline:
            ready, _, _ = select.select([fd], [], [], 0.05)
            if ready:
                try:
                    output += os.read(fd, 65536)
                except OSError:
                    pass
            # The terminal shows frames once the presenter has written a picture.
            if not sent and len(output) > 10000:
                os.kill(pid, signal.SIGINT)
                sent = True
            done, raw_status = os.waitpid(pid, os.WNOHANG)
            if done:
                status = os.waitstatus_to_exitcode(raw_status)
        if status is None:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
        os.close(fd)
        self.assertTrue(sent, "the picture never started")
        self.assertEqual(255, status)
        with open(dump, "rb") as f:
            cursor = f.read()[4000:]
        self.assertEqual(b"\x00\x01", cursor, "the caret, the C and a line end were written")


class SelfCheck(IntroCase):
    def test_built_intro_is_stamped(self):
        result = tool(INTROSTAMP, "--verify", INTRO)
        self.assertEqual(0, result.returncode, result.stderr.decode(errors="replace"))

    def flip(self, path, offset):
        shutil.copy2(INTRO, path)
        with open(path, "r+b") as f:
            f.seek(offset)
            byte = f.read(1)
            f.seek(offset)
            f.write(bytes([byte[0] ^ 0x10]))

    def test_altered_image_is_refused(self):
        path = self.copy_intro()
        sections = elf_sections(path)
        with open(path, "rb") as f:
            image = f.read()
        tag = image.index(b"\xe4IMGSUM~")
        help_text = image.index(b"as a BBS door")
        # Bytes of the load image that the run never uses, so that only the check can notice
        # them: a byte of the --help text in .rodata (not any byte there: the middle of .rodata
        # may be a table the failure message is drawn with), the build id's last byte in the
        # first segment, and the stamp's own tag in the last, writable one.
        self.assertTrue(sections[".rodata"][0] <= help_text < sum(sections[".rodata"]))
        build_id = sections[".note.gnu.build-id"]
        offsets = [help_text, build_id[0] + build_id[1] - 1, tag + 1]
        for offset in offsets:
            with self.subTest(offset=offset):
                self.flip(path, offset)
                result = run(path, self.folder, f"frames=2;dir={self.folder}")
                self.assertEqual(1, result.returncode, result.stderr.decode(errors="replace"))
                self.assertEqual("\nIntro wurde ver\u00e4ndert ...\n".encode(), result.stderr)
                row1 = self.text_screen()[160:160 + 50]
                self.assertEqual(b"Intro wurde ver\x84ndert ...", row1[0::2])

    def test_only_the_load_image_is_checked(self):
        """The debugging information lies beyond what the kernel loads and the check reads."""
        path = self.copy_intro()
        debug_info = elf_sections(path)[".debug_info"]
        self.assertGreater(debug_info[0], elf_load_image_end(path))
        self.flip(path, debug_info[0] + debug_info[1] // 2)
        result = run(path, self.folder, f"frames=2;dir={self.folder}")
        self.assertEqual(0, result.returncode, result.stderr.decode(errors="replace"))

    def test_changed_scroll_text_still_runs(self):
        path = self.copy_intro()
        self.assertEqual(0, tool(INTROTEXT, "set", path, "Neuer Text").returncode)
        result = run(path, self.folder, f"frames=3;dir={self.folder}")
        self.assertEqual(0, result.returncode, result.stderr.decode(errors="replace"))


class TrailerTool(IntroCase):
    def test_shows_the_shipped_text(self):
        text = shipped_text()
        self.assertEqual(154, len(text))
        self.assertTrue(all(32 <= b <= 126 for b in text), "printable ASCII only")
        self.assertTrue(text.startswith(b"..."))
        self.assertTrue(text.endswith(b"Bitte eine Taste druecken..." + b" " * 18))
        self.assertNotEqual(b" ", text[-19:-18])
        result = tool(INTROTEXT, "show", INTRO)
        self.assertEqual(0, result.returncode, result.stderr.decode())
        self.assertEqual(shipped_text() + b"\n", result.stdout)

    def test_round_trip_with_umlauts_then_run(self):
        path = self.copy_intro()
        text = "\u00c4rger? Gr\u00fc\u00dfe aus K\u00f6ln \u263a \u00bd"
        result = tool(INTROTEXT, "set", path, text)
        self.assertEqual(0, result.returncode, result.stderr.decode())
        result = tool(INTROTEXT, "show", path)
        self.assertEqual(0, result.returncode, result.stderr.decode())
        self.assertEqual((text + "\n").encode(), result.stdout)
        with open(path, "rb") as f:
            tail = f.read()[-(2 + len(text)):]
        self.assertEqual(len(text).to_bytes(2, "little"), tail[:2])
        self.assertEqual(text.replace("\u263a", "\x01").encode("cp437"), tail[2:])  # smiley: 01h
        # The first character, 0x8E, scrolls in at x = 319 over frames 2 to 9: its glyph comes
        # from the upper-half font and has ink, unlike a blank.
        frames = self.capture(path, list(range(2, 10)))
        columns = [[frames[n][320 * (165 + r) + 319] for r in range(16)] for n in range(2, 10)]
        self.assertTrue(any(181 in c for c in columns), "no ink in the first character")

    def test_every_upper_code_round_trips(self):
        path = self.copy_intro()
        upper = bytes(range(0x80, 0x100))
        text = upper.decode("cp437")
        self.assertEqual(0, tool(INTROTEXT, "set", path, text).returncode)
        with open(path, "rb") as f:
            self.assertEqual(upper, f.read()[-128:])
        self.assertEqual((text + "\n").encode(), tool(INTROTEXT, "show", path).stdout)

    def test_text_from_a_file_drops_one_line_end(self):
        path = self.copy_intro()
        text_file = os.path.join(self.folder, "text.txt")
        with open(text_file, "wb") as f:
            f.write("Sch\u00f6ne Gr\u00fc\u00dfe   \r\n".encode())
        self.assertEqual(0, tool(INTROTEXT, "set", path, "--file", text_file).returncode)
        self.assertEqual("Sch\u00f6ne Gr\u00fc\u00dfe   \n".encode(), tool(INTROTEXT, "show", path).stdout)

    def test_refusals_name_the_problem(self):
        path = self.copy_intro()
        before = open(path, "rb").read()
        cases = [
            ("Preis: 5 \u20ac", 3, "U+20AC"),
            ("Zeile\nZeile", 3, "U+000A"),
            ("x" * 5001, 3, "5001 bytes"),
        ]
        for text, code, says in cases:
            with self.subTest(says=says):
                result = tool(INTROTEXT, "set", path, text)
                self.assertEqual(code, result.returncode)
                self.assertIn(says, result.stderr.decode())
        self.assertEqual(before, open(path, "rb").read(), "a refused text changes nothing")
        self.assertEqual(0, tool(INTROTEXT, "set", path, "x" * 5000).returncode)
        plain = os.path.join(self.folder, "plain.bin")
        with open(plain, "wb") as f:
            f.write(b"not an executable at all")
        self.assertEqual(2, tool(INTROTEXT, "show", plain).returncode)
        self.assertEqual(1, tool(INTROTEXT, "frobnicate").returncode)

    def test_refuses_what_is_no_stamped_intro(self):
        # nothing but a regular file with a matching stamp is read as an intro, and nothing that
        # is refused changes; a directory, a device or a pipe is refused at once
        pipe = os.path.join(self.folder, "pipe")
        os.mkfifo(pipe)
        folder = os.path.join(self.folder, "folder")
        os.mkdir(folder)
        copies = {}
        for name, program in (("introtext", INTROTEXT), ("introstamp", INTROSTAMP)):
            copies[name] = os.path.join(self.folder, name)
            shutil.copy2(program, copies[name])
        for target in [folder, "/dev/zero", pipe] + list(copies.values()):
            for command in (["show", target], ["set", target, "Neuer Text"]):
                with self.subTest(command=command):
                    result = tool(INTROTEXT, *command)
                    self.assertEqual(2, result.returncode)
                    self.assertIn("introtext: " + target + ": not ", result.stderr.decode())
        for name, program in (("introtext", INTROTEXT), ("introstamp", INTROSTAMP)):
            self.assertEqual(open(program, "rb").read(), open(copies[name], "rb").read(), name + " was changed")

    def test_a_text_file_must_be_read_whole(self):
        path = self.copy_intro()
        before = open(path, "rb").read()
        folder = os.path.join(self.folder, "folder")
        os.mkdir(folder)
        for text_file in (folder, "/dev/zero"):
            with self.subTest(text_file=text_file):
                result = tool(INTROTEXT, "set", path, "--file", text_file)
                self.assertEqual(2, result.returncode)
                self.assertIn(text_file + ": not a regular file", result.stderr.decode())
        self.assertEqual(before, open(path, "rb").read())

    def test_setting_keeps_the_mode_and_replaces_the_file_whole(self):
        path = self.copy_intro()
        os.chmod(path, 0o750)
        self.assertEqual(0, tool(INTROTEXT, "set", path, "Neuer Text").returncode)
        self.assertEqual(0o750, os.stat(path).st_mode & 0o7777)
        self.assertEqual([n for n in os.listdir(self.folder) if n.startswith("intro.")], [], "a temporary file left")
        self.assertEqual(b"Neuer Text\n", tool(INTROTEXT, "show", path).stdout)

    def test_empty_and_overlong_trailers_run_on(self):
        path = self.copy_intro()
        self.assertEqual(0, tool(INTROTEXT, "set", path, "").returncode)
        frames = self.capture(path, [400])
        band = frames[400][320 * 165: 320 * 181]
        self.assertEqual(bytes([194]) * len(band), band, "blank paper without a text")
        # A length field of 6,000 over three bytes of text: only they scroll.
        with open(path, "r+b") as f:
            f.seek(0, 2)
            end = f.tell()
            f.seek(end - 2)
            f.write((6000).to_bytes(2, "little") + b"ABC")
        result = tool(INTROTEXT, "show", path)
        self.assertEqual(4, result.returncode)
        self.assertEqual(b"ABC\n", result.stdout)
        font = intro_model.low_font()
        frames = self.capture(path, [400])
        expected, _ = intro_model.frame(400, b"ABC", font)
        self.assertEqual(expected[320 * 165: 320 * 181], frames[400][320 * 165: 320 * 181])


class BoardTexts(IntroCase):
    """The board's own title and slogan, kept in a record after the scroll text."""

    def set(self, path, *args):
        result = tool(INTROTEXT, "set", path, *args)
        self.assertEqual(0, result.returncode, result.stderr.decode())

    def test_frames_show_them_in_the_built_in_lettering(self):
        path = self.copy_intro()
        self.set(path, "--title", "MUEHLE BBS", "--slogan", "Die Mailbox am Bach")
        font = intro_model.low_font()
        picture = intro_model.static_picture(font, b"MUEHLE BBS", b"Die Mailbox am Bach")
        frames = self.capture(path, [1, 200])
        for n in (1, 200):
            with self.subTest(frame=n):
                expected = intro_model.frame(n, shipped_text(), font, picture)
                self.assertEqual("", frame_difference(expected, pixels_and_palette(frames[n])))

    def test_show_lists_all_three_and_parts_are_kept(self):
        path = self.copy_intro()
        self.set(path, "--title", "BACH BBS")
        self.set(path, "Neuer Text", "--slogan", "")
        self.assertEqual(b"Neuer Text\ntitle: BACH BBS\nslogan: (built-in)\n",
                         tool(INTROTEXT, "show", path).stdout)
        self.set(path, "--slogan", "Gr\u00fc\u00dfe")
        self.assertEqual("Neuer Text\ntitle: BACH BBS\nslogan: Gr\u00fc\u00dfe\n".encode(),
                         tool(INTROTEXT, "show", path).stdout)
        # Both back to built-in: no record is left, the file ends with the text.
        self.set(path, "--title", "", "--slogan", "")
        with open(path, "rb") as f:
            self.assertTrue(f.read().endswith(b"\x0a\x00Neuer Text"))
        self.assertEqual(b"Neuer Text\n", tool(INTROTEXT, "show", path).stdout)

    def test_the_widest_fit_and_one_more_is_refused(self):
        path = self.copy_intro()
        self.set(path, "--title", "W" * 10, "--slogan", "s" * 40)
        with open(path, "rb") as f:
            before = f.read()
        cases = [
            (["--title", "W" * 11], "the title has 11 characters"),
            (["--slogan", "s" * 41], "the slogan has 41 characters"),
            (["--title", "Preis \u20ac"], "U+20AC"),
            (["--slogan", "a\tb"], "U+0009"),
        ]
        for args, says in cases:
            with self.subTest(says=says):
                result = tool(INTROTEXT, "set", path, *args)
                self.assertEqual(3, result.returncode)
                self.assertIn(says, result.stderr.decode())
        with open(path, "rb") as f:
            self.assertEqual(before, f.read(), "a refusal changes nothing")
        self.assertEqual(1, tool(INTROTEXT, "set", path, "Text", "--title").returncode)
        self.assertEqual(1, tool(INTROTEXT, "set", path, "--title", "A", "--title", "B").returncode)
        frames = self.capture(path, [1])
        font = intro_model.low_font()
        picture = intro_model.static_picture(font, b"W" * 10, b"s" * 40)
        expected = intro_model.frame(1, shipped_text(), font, picture)
        self.assertEqual("", frame_difference(expected, pixels_and_palette(frames[1])))

    def test_a_damaged_record_draws_the_built_in_texts(self):
        font = intro_model.low_font()
        plain = intro_model.frame(1, b"Text", font)
        for name, tail in (("cut", b"TiSl\x05AB"), ("too long", b"TiSl\x0bABCDEFGHIJK\x00"),
                           ("other tag", b"TiSX\x01A\x00"), ("zero byte", b"TiSl\x02A\x00\x00")):
            with self.subTest(record=name):
                path = self.copy_intro(name.replace(" ", "_"))
                self.set(path, "Text")
                with open(path, "ab") as f:
                    f.write(tail)
                frames = self.capture(path, [1])
                self.assertEqual("", frame_difference(plain, pixels_and_palette(frames[1])))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[1:], verbosity=2)
