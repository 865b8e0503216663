"""The intro in its SDL2 window on a virtual X server: a screenshot shows the picture, and a key
sent with xdotool ends it (exit code 0), Ctrl+Pause takes the break path (exit code 255).

    python3 window_e2e.py INTRO Picture|Break|Resized|Renderer

The virtual X server has no graphics card: OpenGL there is Mesa's software rasteriser, so the
window draws the picture itself, without the rasteriser's threads (Picture). Resized: the
picture follows the window, letterboxed. Renderer: the sysop's SDL_RENDER_DRIVER=opengl is
honoured, the rasteriser's threads are there, the picture the same.

Needs Xvfb (Debian xvfb), xdotool and ImageMagick's import and convert; without them the test
is skipped (exit code 77). Every step has a timeout.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
STEP_TIMEOUT = 20


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def start_xvfb():
    """A private X server on a free display; returns (process, display name)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + STEP_TIMEOUT
    while not number.endswith(b"\n"):
        if time.monotonic() > deadline:
            server.kill()
            fail("Xvfb did not start")
        chunk = os.read(read_end, 16)
        if not chunk:
            fail("Xvfb ended at start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def tool(env, *args):
    return subprocess.run(list(args), env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=STEP_TIMEOUT)


def find_window(env, intro):
    """The window's id and geometry (x, y, width, height), once it is mapped."""
    deadline = time.monotonic() + STEP_TIMEOUT
    while time.monotonic() < deadline:
        if intro.poll() is not None:
            fail(f"the intro ended (exit code {intro.returncode}) before showing a window: "
                 + intro.stderr.read().decode(errors="replace"))
        found = tool(env, "xdotool", "search", "--onlyvisible", "--name", "^intro$")
        ids = found.stdout.split()
        if ids:
            window = ids[0].decode()
            shell = tool(env, "xdotool", "getwindowgeometry", "--shell", window).stdout.decode()
            values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
            return window, tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        time.sleep(0.1)
    fail("no window named intro appeared")


def screenshot(env, folder):
    """The whole screen as (width, height, rgb bytes)."""
    png = os.path.join(folder, "screen.png")
    tool(env, "import", "-window", "root", png)
    ppm = tool(env, "convert", png, "-depth", "8", "ppm:-").stdout
    # P6 header: magic, width, height, maximum, each followed by one blank
    fields, at = [], 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        start = at
        while not ppm[at:at + 1].isspace():
            at += 1
        fields.append(ppm[start:at])
    if fields[0] != b"P6":
        fail("the screenshot could not be read")
    width, height = int(fields[1]), int(fields[2])
    return width, height, ppm[at + 1:]


def colour_at(shot, geometry, x, y):
    """The screen colour of picture pixel (x, y): 320 x 200 shown at 4:3, letterboxed."""
    width, _, rgb = shot
    wx, wy, ww, wh = geometry
    scale = min(ww / 320, wh / 240)
    left = wx + (ww - 320 * scale) / 2
    top = wy + (wh - 240 * scale) / 2
    sx = int(left + (x + 0.5) * scale)
    sy = int(top + (y + 0.5) * 1.2 * scale)
    at = 3 * (sy * width + sx)
    return tuple(rgb[at:at + 3])


def rasteriser_threads(pid):
    """The threads of Mesa's software rasteriser in the process."""
    names = []
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                names.append(comm.read().strip())
        except OSError:
            pass
    return [name for name in names if name.startswith("llvmpipe")]


def check_picture(shot, geometry, fills_window=True):
    def near(expected, actual):
        return all(abs(e - a) <= 24 for e, a in zip(expected, actual))

    checks = [
        # (what, x, y, expected colour)
        ("title T, top row: red", 2, 26, (255, 8, 12)),
        ("title T, stem near its foot: yellow", 6, 50, (255, 194, 12)),
        ("band stripe above the scroller: red", 100, 157, (255, 0, 0)),
        ("band stripe above the scroller: white", 160, 162, (255, 255, 255)),
        ("band stripe below the scroller: white", 160, 181, (255, 255, 255)),
        ("scroll band, left half: white paper", 40, 166, (255, 255, 255)),
        ("bottom rows: black", 160, 195, (0, 0, 0)),
    ]
    wrong = [f"{what} at ({x},{y}): {colour_at(shot, geometry, x, y)}, not {colour}"
             for what, x, y, colour in checks if not near(colour, colour_at(shot, geometry, x, y))]
    if wrong:
        fail("the window does not show the picture:\n  " + "\n  ".join(wrong))
    wx, wy, ww, wh = geometry
    if fills_window and abs(ww / wh - 4 / 3) > 0.01:
        fail(f"the window is {ww} x {wh}, not 4:3")


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in ("Picture", "Break", "Resized", "Renderer"):
        print(__doc__)
        return 2
    intro_path, case = sys.argv[1], sys.argv[2]
    missing = [p for p in ("Xvfb", "xdotool", "import", "convert") if shutil.which(p) is None]
    if missing:
        print("SKIP: not installed: " + ", ".join(missing)
              + " (Debian packages xvfb, xdotool, imagemagick)")
        return SKIP

    folder = tempfile.mkdtemp(prefix="window-e2e-")
    server, display = start_xvfb()
    env = {k: v for k, v in os.environ.items()
           if k not in ("WAYLAND_DISPLAY", "PC_CAPTURE", "SDL_VIDEODRIVER", "TERM")}
    env["DISPLAY"] = display
    for hint in ("SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"):
        env.pop(hint, None)
    if case == "Renderer":
        env["SDL_RENDER_DRIVER"] = "opengl"
        env["LP_NUM_THREADS"] = "2"  # Mesa's rasteriser: two threads are enough to be seen
    intro = subprocess.Popen([intro_path], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        window, geometry = find_window(env, intro)
        time.sleep(0.5)  # some frames
        keys, expected_code = ["Return"], 0
        if case == "Picture":
            check_picture(screenshot(env, folder), geometry)
            threads = rasteriser_threads(intro.pid)
            if threads:
                fail("the window went through OpenGL's software rasteriser: " + ", ".join(threads))
        elif case == "Resized":
            tool(env, "xdotool", "windowsize", "--sync", window, "1000", "600")
            window, geometry = find_window(env, intro)
            time.sleep(0.5)
            if geometry[2:] != (1000, 600):
                fail(f"the window is {geometry[2]} x {geometry[3]} after resizing to 1000 x 600")
            shot = screenshot(env, folder)
            check_picture(shot, geometry, fills_window=False)
            wx, wy, _, _ = geometry
            for x in (wx + 50, wx + 950):  # the bars left and right of the 800 x 600 picture
                at = 3 * ((wy + 300) * shot[0] + x)
                if tuple(shot[2][at:at + 3]) != (0, 0, 0):
                    fail(f"the bar at window x {x - wx} is {tuple(shot[2][at:at + 3])}, not black")
        elif case == "Renderer":
            check_picture(screenshot(env, folder), geometry)
            if not rasteriser_threads(intro.pid):
                fail("SDL_RENDER_DRIVER=opengl was not honoured: no OpenGL rasteriser threads")
        else:
            keys, expected_code = ["ctrl+Pause"], 255
        tool(env, "xdotool", "windowfocus", "--sync", window)
        tool(env, "xdotool", "key", *keys)
        try:
            intro.wait(timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            fail(f"the intro did not end after the key {keys[0]}")
        if intro.returncode != expected_code:
            fail(f"exit code {intro.returncode} after {keys[0]}, not {expected_code}: "
                 + intro.stderr.read().decode(errors="replace"))
        print(f"PASS: {case}: picture shown, {keys[0]} ended the intro with exit code {expected_code}")
        return 0
    finally:
        if intro.poll() is None:
            intro.kill()
            intro.wait()
        server.terminate()
        try:
            server.wait(timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            server.kill()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
