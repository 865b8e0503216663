"""End-to-end tests of the intro as a door: the built intro run with --door on a pseudo-terminal
whose other end answers as a given terminal would (SyncTERM, a Sixel terminal, one that answers
nothing), the frames it sends decoded by outside decoders (djxl, sixel2png) or read back from a
terminal's screen (tmux, and xterm as a VT340 under Xvfb), and every way the door ends.

Run by CTest with INTRO naming the built intro and DOOR_JXL saying whether it draws JPEG XL;
one test class per CTest test (python3 door_e2e.py ClassName). A test whose outside tool is
missing, or whose way of drawing was not built, is skipped with its reason.
"""
import os
import pty
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import intro_model  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from png_rows import png_header_and_data, unfiltered_rows  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SHIPPED_TEXT = os.path.join(HERE, "..", "..", "..", "intro", "scrolltext.txt")
INTRO = os.environ.get("INTRO", "")
DOOR_JXL = os.environ.get("DOOR_JXL", "ON") == "ON"

ESC = b"\x1b"
DA = ESC + b"[c"
CPR = ESC + b"[6n"
JXL_QUERY = ESC + b"_SyncTERM:Q;JXL" + ESC + b"\\"
CACHE_QUERY = ESC + b"_SyncTERM:C;L;bbs-intro*" + ESC + b"\\"
GIVE_BACK = b"\x18" + ESC + b"\\" + ESC + b"[0m" + ESC + b"[2J" + ESC + b"[H" + ESC + b"[?25h"

SYNCTERM = {DA: ESC + b"[=67;84;101;114;109;1;332c", CPR: ESC + b"[25;80R",
            JXL_QUERY: ESC + b"[=1;1-n", CACHE_QUERY: ESC + b"_SyncTERM:C;L\n" + ESC + b"\\"}
SIXEL_TERMINAL = {DA: ESC + b"[?62;4;22c", CPR: ESC + b"[24;80R"}
SILENT = {}


def environment():
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "PC_CAPTURE", "SDL_VIDEODRIVER")}
    env["TERM"] = "xterm-256color"
    return env


class Call:
    """The door on a pseudo-terminal, with the far end answering its queries from replies."""

    def __init__(self, args, replies, env=None):
        self.started = time.monotonic()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execve(INTRO, [INTRO, "--door"] + list(args), env or environment())
        self.replies = replies
        self.out = b""
        self.answered_to = 0
        self.status = None

    def pump(self, seconds):
        """Reads and answers for up to seconds, or until the door ends."""
        deadline = time.monotonic() + seconds
        while self.fd is not None and self.status is None and time.monotonic() < deadline:
            ready, _, _ = select.select([self.fd], [], [], 0.02)
            if ready:
                try:
                    data = os.read(self.fd, 1 << 20)
                except OSError:
                    data = b""
                if not data:
                    self.wait(10)
                    break
                self.out += data
                self.answer()
            self.reap()
        return self

    def reap(self):
        """Takes the door's exit status once it has ended."""
        pid, status = os.waitpid(self.pid, os.WNOHANG)
        if pid:
            self.status = os.waitstatus_to_exitcode(status)

    def answer(self):
        while True:
            found = [(self.out.find(q, self.answered_to), q) for q in self.replies]
            found = [(at, q) for at, q in found if at >= 0]
            if not found:
                return
            at, query = min(found)
            self.answered_to = at + len(query)
            os.write(self.fd, self.replies[query])

    def until(self, predicate, seconds=20):
        deadline = time.monotonic() + seconds
        while not predicate(self.out) and self.status is None and time.monotonic() < deadline:
            self.pump(0.05)
        return predicate(self.out)

    def send(self, data):
        os.write(self.fd, data)

    def drain(self, pause=0.1):
        """What the door wrote and is still in the terminal's buffer, until pause seconds pass
        with nothing more."""
        try:
            while select.select([self.fd], [], [], pause)[0]:
                data = os.read(self.fd, 1 << 20)
                if not data:
                    break
                self.out += data
        except OSError:
            pass

    def wait(self, seconds=10):
        if self.fd is None:
            return self.status
        deadline = time.monotonic() + seconds
        while self.status is None and time.monotonic() < deadline:
            self.drain(0.02)
            self.reap()
        if self.status is None:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
            raise AssertionError("the door did not end")
        self.drain()
        os.close(self.fd)
        self.fd = None
        return self.status


def frames_of(out):
    """What the door sent after its queries: from the hidden cursor on."""
    return out[out.index(ESC + b"[?25l"):]


def shipped_text():
    with open(SHIPPED_TEXT, "rb") as f:
        return f.read()


class Model:
    """The intro's own frames, as 8-bit RGB rows, worked out from its rules."""
    font = None

    @classmethod
    def rgb(cls, n):
        if cls.font is None:
            cls.font = intro_model.low_font()
            cls.picture = intro_model.static_picture(cls.font)
        pixels, palette = intro_model.frame(n, shipped_text(), cls.font, cls.picture)
        scale = [c << 2 | c >> 4 for c in range(64)]
        table = [bytes(scale[c] for c in entry) for entry in palette]
        return b"".join(table[p] for p in pixels)


def first_frame_number(image, scale=1, tolerance=0, largest=30):
    """The n (0 to largest) of the intro frame the image shows, scaled; None if none. Retrace
    n shows frame n - 1, so the door's first frame is frame 0: the picture before the bars."""
    for n in range(0, largest + 1):
        expected = Model.rgb(n)
        if images_alike(expected, image, scale, tolerance):
            return n
    return None


def images_alike(expected, image, scale, tolerance):
    width, height, data = image
    if (width, height) != (320 * scale, 200 * scale):
        return False
    for y in range(height):
        row = data[y * width * 3:(y + 1) * width * 3]
        source = expected[(y // scale) * 960:(y // scale + 1) * 960]
        if scale != 1:
            source = b"".join(source[3 * x:3 * x + 3] * scale for x in range(320))
        if tolerance == 0:
            if row != source:
                return False
        elif any(abs(a - b) > tolerance for a, b in zip(row, source)):
            return False
    return True


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    assert fields and fields.group(3) == b"255", "not an 8-bit binary PPM"
    return int(fields.group(1)), int(fields.group(2)), data[fields.end():]


def read_png(path):
    """8-bit RGB or RGBA PNG, not interlaced, as RGB rows."""
    header, packed = png_header_and_data(path)
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, f"PNG form {header}"
    channels = 3 if colour == 2 else 4
    rows = unfiltered_rows(packed, height, width * channels, channels)
    if channels == 4:
        rows = [bytes(b for i, b in enumerate(line) if i % 4 != 3) for line in rows]
    return width, height, b"".join(rows)


class DoorCase(unittest.TestCase):
    def setUp(self):
        self.assertTrue(INTRO and os.path.exists(INTRO), "INTRO must name the built intro")
        self.folder = tempfile.mkdtemp(prefix="door-e2e-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def started(self, call):
        self.assertTrue(call.until(lambda out: out.count("\u2580".encode()) > 100), call.out[-200:])

    def need(self, tool):
        if shutil.which(tool) is None:
            self.skipTest(f"{tool} is not installed")


class DoorChoice(DoorCase):
    """What the terminal answers decides the way of drawing; silence costs under a second."""

    def test_each_terminal_gets_its_way(self):
        cases = [
            ("SyncTERM", SYNCTERM, ESC + b"_SyncTERM:C;DrawJXL;DX=0;DY=0;ZX=2;ZY=2;"),
            ("Sixel", SIXEL_TERMINAL, ESC + b"[?80h" + ESC + b"[H" + ESC + b"P0;1;0q\"1;1;640;400"),
            ("silent", SILENT, "\u2580".encode()),
        ]
        for name, replies, drawn in cases:
            if name == "SyncTERM" and not DOOR_JXL:
                continue
            with self.subTest(terminal=name):
                call = Call(["--seconds", "1"], replies).pump(15)
                self.assertEqual(0, call.wait(), call.out[-300:])
                self.assertIn(drawn, call.out)
                self.assertTrue(call.out.endswith(GIVE_BACK) or
                                call.out.endswith(GIVE_BACK + ESC + b"[?80l"), call.out[-80:])

    def test_an_old_syncterm_without_jpeg_xl_gets_cp437_blocks(self):
        replies = dict(SYNCTERM)
        replies[JXL_QUERY] = ESC + b"[=1;0-n"
        call = Call(["--seconds", "1"], replies).pump(15)
        self.assertEqual(0, call.wait())
        self.assertIn(b"\xdf", call.out)
        self.assertNotIn("\u2580".encode(), call.out)
        self.assertRegex(call.out, rb"\x1b\[0;(1;)?3[0-7];4[0-7]m")

    def test_overrides_and_drop_files(self):
        door32 = os.path.join(self.folder, "DOOR32.SYS")
        with open(door32, "w") as f:
            f.write("2\r\n5\r\n38400\r\nBBS\r\n1\r\nJo\r\nJo\r\n10\r\n60\r\n0\r\n1\r\n")
        door_sys = os.path.join(self.folder, "DOOR.SYS")
        lines = ["x"] * 52
        lines[19], lines[20] = "GR", "40"
        with open(door_sys, "w") as f:
            f.write("\r\n".join(lines) + "\r\n")
        # ASCII only: the door cannot run, and sends that terminal no escape sequence at all.
        call = Call(["--dropfile", door32], SILENT).pump(10)
        self.assertEqual(1, call.wait())
        self.assertIn(b"takes no ANSI", call.out)
        self.assertNotIn(ESC, call.out)
        # 40 lines from DOOR.SYS for a terminal that does not say its size: cells down to row 40.
        call = Call(["--dropfile", door_sys, "--seconds", "1"], SILENT).pump(15)
        self.assertEqual(0, call.wait())
        rows = [int(r) for r in re.findall(rb"\x1b\[(\d+);\d+H", frames_of(call.out))]
        self.assertEqual((6, 35), (min(rows), max(rows)))  # 30 rows of 80 cells, centred
        # --fps caps the frames: at 5 a second, 2 seconds of intro bring the first frame and
        # at most 10 more.
        call = Call(["--fps", "5", "--seconds", "2"], SILENT).pump(15)
        self.assertEqual(0, call.wait())
        self.assertLessEqual(call.out.count(ESC + b"[?2026l"), 11)
        self.assertGreaterEqual(call.out.count(ESC + b"[?2026l"), 2)
        # A Sixel terminal told to draw half blocks.
        call = Call(["--graphics", "blocks16", "--seconds", "1"], SIXEL_TERMINAL).pump(15)
        self.assertEqual(0, call.wait())
        self.assertNotIn(ESC + b"P", call.out)
        for args, says in ((["--graphics", "gif"], b"--graphics takes"), (["--fps", "0"], b"--fps takes"),
                           (["--seconds"], b"--seconds needs a value"), (["--colour", "2"], b"unknown option")):
            with self.subTest(args=args):
                call = Call(args, SILENT).pump(10)
                self.assertEqual(2, call.wait())
                self.assertIn(says, call.out)


    def test_without_libjxl_at_run_time_jpeg_xl_is_refused_with_the_library_named(self):
        """libjxl made unreadable in a mount namespace of its own (/dev/null bound over the file
        the loader opens): asked for JPEG XL, the door names the library and ends with 1."""
        if not DOOR_JXL:
            self.skipTest("built without libjxl")
        if shutil.which("unshare") is None or shutil.which("ldconfig") is None:
            self.skipTest("no unshare or ldconfig")
        listing = subprocess.run(["ldconfig", "-p"], capture_output=True, timeout=60).stdout.decode(errors="replace")
        found = [line.split(" => ")[1] for line in listing.splitlines()
                 if line.strip().startswith("libjxl.so.") and " => " in line]
        if not found:
            self.skipTest("libjxl is not where the loader finds it")
        library = os.path.realpath(found[0])
        script = 'mount --bind /dev/null "$1" || exit 77; shift; "$@" </dev/null'
        done = subprocess.run(["unshare", "-m", "sh", "-c", script, "sh", library, INTRO, "--door",
                               "--graphics", "jxl", "--seconds", "1"],
                              env=environment(), capture_output=True, timeout=60)
        if done.returncode == 77 or b"Operation not permitted" in done.stderr:
            self.skipTest("no file can be bound over here")
        self.assertEqual(1, done.returncode, done.stderr.decode(errors="replace"))
        self.assertIn(b"the door cannot run: this build draws no JPEG XL (libjxl.so.", done.stderr)
        self.assertIn(b"cannot be loaded", done.stderr)


class DoorFrames(DoorCase):
    """Frames as the caller gets them equal the intro's own at that moment."""

    def test_jpeg_xl_decoded_by_djxl(self):
        # The caller's screen put together as SyncTERM would: each picture stored, then drawn
        # at its row at zoom 2. After the first frame, and after 20 frames of changed rows, it
        # holds a frame of the intro.
        if not DOOR_JXL:
            self.skipTest("built without libjxl")
        self.need("djxl")
        import base64
        call = Call(["--seconds", "2"], SYNCTERM).pump(20)
        self.assertEqual(0, call.wait())
        commands = re.findall(rb"\x1b_SyncTERM:C;(S;[^;]+;[A-Za-z0-9+/=]+|DrawJXL;[^\x1b]*)\x1b\\",
                              frames_of(call.out))
        stored, canvas, frames = {}, bytearray(320 * 200 * 3), 0
        for number, command in enumerate(commands):
            if command.startswith(b"S;"):
                _, name, data = command.split(b";")
                stored[name] = base64.b64decode(data)
                continue
            fields = dict(f.split(b"=") for f in command.split(b";")[1:-1])
            name = command.split(b";")[-1]
            self.assertEqual((b"0", b"2", b"2"), (fields[b"DX"], fields[b"ZX"], fields[b"ZY"]))
            if name in (b"bbs-intro-first.jxl", b"bbs-intro-rows0.jxl"):
                if frames in (1, 20):
                    self.assertIsNotNone(first_frame_number((320, 200, bytes(canvas)), largest=200),
                                         f"the screen after {frames} frames is no frame of the intro")
                frames += 1
                if frames > 20:
                    break
            path = os.path.join(self.folder, f"{number}.jxl")
            with open(path, "wb") as f:
                f.write(stored[name])
            result = subprocess.run(["djxl", path, path + ".ppm"], capture_output=True, timeout=60)
            self.assertEqual(0, result.returncode, result.stderr)
            width, height, data = read_ppm(path + ".ppm")
            top = int(fields[b"DY"]) // 2
            self.assertEqual(320, width)
            canvas[top * 960:(top + height) * 960] = data
        self.assertGreater(frames, 20)

    def test_a_cached_first_frame_is_not_sent_again(self):
        if not DOOR_JXL:
            self.skipTest("built without libjxl")
        call = Call(["--seconds", "1"], SYNCTERM).pump(20)
        self.assertEqual(0, call.wait())
        first = re.search(rb"\x1b_SyncTERM:C;S;bbs-intro-first.jxl;([A-Za-z0-9+/=]+)\x1b\\", call.out)
        import base64
        import hashlib
        md5 = hashlib.md5(base64.b64decode(first.group(1))).hexdigest().encode()
        replies = dict(SYNCTERM)
        replies[CACHE_QUERY] = (ESC + b"_SyncTERM:C;L\nbbs-intro-first.jxl\t" + md5 + b"\nother.jxl\t" +
                                b"0" * 32 + b"\n" + ESC + b"\\")
        again = Call(["--seconds", "1"], replies).pump(20)
        self.assertEqual(0, again.wait())
        if b"DX=0;DY=0;ZX=2;ZY=2;bbs-intro-first.jxl" in again.out:
            self.assertNotIn(b"C;S;bbs-intro-first.jxl", again.out)

    def test_sixel_decoded_by_sixel2png(self):
        self.need("sixel2png")
        call = Call(["--seconds", "1"], SIXEL_TERMINAL).pump(20)
        self.assertEqual(0, call.wait())
        start = call.out.index(ESC + b"P")
        end = call.out.index(ESC + b"\\", start)
        path = os.path.join(self.folder, "frame.six")
        with open(path, "wb") as f:
            f.write(call.out[start:end + 2])
        result = subprocess.run(["sixel2png", "-i", path, "-o", path + ".png"], capture_output=True, timeout=60)
        self.assertEqual(0, result.returncode, result.stderr)
        # Sixel colours are in percent: each component comes back within 2 of its 8-bit value.
        self.assertIsNotNone(first_frame_number(read_png(path + ".png"), scale=2, tolerance=2))

    def test_half_blocks_read_back_from_tmux(self):
        self.need("tmux")
        socket = os.path.join(self.folder, "tmux.sock")
        tmux = ["tmux", "-S", socket, "-f", "/dev/null"]
        env = environment()
        env.pop("TMUX", None)
        subprocess.run(tmux + ["new-session", "-d", "-x", "80", "-y", "25",
                               f"{INTRO} --door --seconds 20; sleep 30"], env=env, check=True, timeout=30)
        self.addCleanup(subprocess.run, tmux + ["kill-server"], capture_output=True, timeout=30)
        screen = ""
        for _ in range(100):
            time.sleep(0.1)
            screen = subprocess.run(tmux + ["capture-pane", "-p", "-e"], capture_output=True,
                                    text=True, timeout=30).stdout
            if screen.count("\u2580") > 66 * 24:
                break
        lines = screen.split("\n")
        # 80 x 25 cells: the picture is 66 cells wide from column 8, on all 25 rows.
        self.assertGreaterEqual(len(lines), 25)
        blocks = [line.count("\u2580") for line in lines[:25]]
        self.assertEqual([66] * 25, blocks, screen)
        # The frame band's stripes (rows 157 to 186 of 200, cell rows 19 to 24): its reds and
        # white reach the screen in the 256 colours.
        band = "".join(lines[19:24])
        colours = set(re.findall(r"\x1b\[(?:[0-9;]*;)?38;5;(\d+)", band))
        colours |= set(re.findall(r"48;5;(\d+)", band))
        self.assertTrue(colours & {"52", "88", "124", "160", "196"}, band[:200])  # reds
        self.assertIn("231", colours, band[:200])  # white


class DoorEnds(DoorCase):
    """A key, the time limit, end of input and SIGHUP each end the door, the terminal given back."""

    def test_a_key_and_the_time_limit_end_it_with_zero(self):
        for key in (b"x", ESC + b"[A", ESC):
            with self.subTest(key=key):
                call = Call(["--seconds", "60"], SILENT)
                self.started(call)
                before = len(call.out)
                call.send(key)
                self.assertEqual(0, call.wait(5))
                self.assertTrue(call.out.endswith(GIVE_BACK), call.out[-60:])
                # Within a few frames of the key, counting those already on their way: the
                # intro takes it at the end of the frame it is in.
                self.assertLessEqual(call.out[before:].count(ESC + b"[?2026l"), 10)
        call = Call(["--seconds", "1"], SILENT).pump(15)
        self.assertEqual(0, call.wait())
        self.assertTrue(call.out.endswith(GIVE_BACK))

    def test_sighup_ends_it(self):
        call = Call(["--seconds", "60"], SILENT)
        self.started(call)
        os.kill(call.pid, signal.SIGHUP)
        self.assertEqual(0, call.wait(5))

    def test_a_caller_who_reads_nothing_cannot_hold_it(self):
        # Nothing is read from the link: frames find it full and are dropped, the time limit
        # still ends the door, and giving the terminal back waits a moment at most.
        import socket
        ours, theirs = socket.socketpair()
        theirs.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 4096)
        process = subprocess.Popen([INTRO, "--door", "--seconds", "2"], stdin=theirs, stdout=theirs,
                                   stderr=subprocess.PIPE, env=environment())
        theirs.close()
        self.assertEqual(0, process.wait(15))
        ours.close()

    def test_end_of_input_and_a_broken_pipe_end_it(self):
        # Standard input and output on a socket pair, as a board's stdio door has them.
        import socket
        ours, theirs = socket.socketpair()
        process = subprocess.Popen([INTRO, "--door", "--seconds", "60"], stdin=theirs, stdout=theirs,
                                   stderr=subprocess.PIPE, env=environment())
        theirs.close()
        got = b""
        while got.count(b"\xe2\x96\x80") < 100:
            got += ours.recv(1 << 16)
        ours.shutdown(socket.SHUT_WR)  # end of input
        process.wait(5)
        self.assertEqual(0, process.returncode)
        ours.close()
        # The caller's end gone entirely: the next write breaks the pipe.
        ours, theirs = socket.socketpair()
        process = subprocess.Popen([INTRO, "--door", "--seconds", "60"], stdin=theirs, stdout=theirs,
                                   stderr=subprocess.PIPE, env=environment())
        theirs.close()
        ours.recv(1 << 16)
        ours.close()
        process.wait(5)
        self.assertIn(process.returncode, (0, 1))


class DoorXterm(DoorCase):
    """A real terminal: xterm as a VT340 with Sixel, under Xvfb, runs the door."""

    def test_the_screenshot_shows_the_intro(self):
        for tool in ("Xvfb", "xterm", "import"):
            self.need(tool)
        # The server picks a free display and names it on a pipe.
        reading, writing = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(writing), "-screen", "0", "800x600x24",
                                   "-nolisten", "tcp"], pass_fds=(writing,),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(writing)
        self.addCleanup(server.wait, 10)
        self.addCleanup(server.terminate)
        with os.fdopen(reading) as named:
            display = ":" + named.readline().strip()
        self.assertNotEqual(":", display, "Xvfb did not start")
        env = environment()
        env["DISPLAY"] = display
        done = os.path.join(self.folder, "rc")
        terminal = subprocess.Popen(
            ["xterm", "-ti", "vt340", "-geometry", "120x40+0+0", "-xrm", "XTerm*decTerminalID: vt340",
             "-xrm", "XTerm*numColorRegisters: 256", "-e",
             f"sh -c '{INTRO} --door --seconds 8; echo $? > {done}'"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(terminal.wait, 20)
        shot = os.path.join(self.folder, "shot.ppm")
        width = height = 0
        for _ in range(40):
            time.sleep(0.25)
            subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8", shot], env=env,
                           capture_output=True, timeout=30)
            if os.path.exists(shot):
                width, height, data = read_ppm(shot)
                if self.band_offset(width, data) is not None:
                    break
        self.assertIsNotNone(self.band_offset(width, data), "no frame of the intro on the screen")
        terminal.wait(20)
        with open(done) as f:
            self.assertEqual("0", f.read().strip())

    @staticmethod
    def band_offset(width, data):
        """Where the picture's frame band (rows 157 to 164 and 181 to 186, 2 x 2 a pixel) is
        on the screenshot, the picture's top left a few pixels in; None when it is not."""
        band = [(y, intro_model.BAND[(y - 157) // 2]) for y in list(range(157, 165)) + list(range(181, 187))]
        scale = [c << 2 | c >> 4 for c in range(64)]

        def near(at, colour):
            return all(abs(data[at + i] - scale[colour[i]]) <= 3 for i in range(3))

        for oy in range(0, 12):
            for ox in range(0, 12):
                if all(near(3 * ((oy + 2 * y + k) * width + ox + 2 * x), colour)
                       for y, colour in band for k in (0, 1) for x in (0, 100, 319)):
                    return ox, oy
        return None


class DoorInput(DoorCase):
    """A caller's terminal that floods, never finishes a reply, or claims a huge screen."""

    def test_hostile_replies_cannot_stall_it(self):
        cases = [
            ("huge screen", {DA: ESC + b"[?62c", CPR: ESC + b"[65535;65535R"}),
            ("endless reply", {DA: ESC + b"_" + b"A" * 200000}),
            ("endless CSI", {DA: ESC + b"[" + b"1;" * 100000}),
            ("numbers past any size", {DA: ESC + b"[?" + b"9" * 5000 + b";4c", CPR: ESC + b"[99999999999999;7R"}),
        ]
        for name, replies in cases:
            with self.subTest(reply=name):
                call = Call(["--seconds", "1"], replies).pump(20)
                self.assertEqual(0, call.wait(), call.out[-200:])
                self.assertTrue(call.out.endswith(GIVE_BACK) or call.out.endswith(GIVE_BACK + ESC + b"[?80l"))
        # The huge screen: the picture at one pixel a half cell at most, never more cells.
        call = Call(["--seconds", "1"], cases[0][1]).pump(20)
        call.wait()
        columns = [int(c) for c in re.findall(rb"\x1b\[\d+;(\d+)H", frames_of(call.out))]
        self.assertLessEqual(max(columns) - min(columns), 320)

    def test_a_flood_of_keys_ends_it_at_once(self):
        call = Call(["--seconds", "60"], SILENT)
        self.started(call)
        call.send(b"y" * 100000)
        self.assertEqual(0, call.wait(5))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[1:], verbosity=2)
