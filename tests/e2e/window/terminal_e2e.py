"""The intro drawn on a terminal (a pseudo-terminal here, no display): the picture in half
blocks, the keyboard read raw, and the terminal given back on every way out.

    python3 terminal_e2e.py INTRO Picture|CtrlC|Sigint|Sigterm

Picture: the cells show the title, the band and the scroller; a key ends it with exit code 0.
CtrlC: the byte 03h is an ordinary key (exit code 0). Sigint: SIGINT is Ctrl+Break (exit code
255). Sigterm: the process dies of the signal. Each time the terminal must come back: the
normal screen, the cursor shown, canonical input and echo on, output processing on.
"""
import fcntl
import os
import pty
import re
import select
import signal
import struct
import sys
import termios
import time

COLUMNS, ROWS = 100, 30  # the picture fits as 80 x 30 cells from column 11
STEP_TIMEOUT = 20
LEAVE = b"\x1b[0m\x1b[?25h\x1b[?1049l"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def read_for(fd, seconds, until=None):
    out = b""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # the other side has closed
            break
        if not chunk:
            break
        out += chunk
        if until is not None and until in out:
            break
    return out


def cells(output):
    """The half-block picture the output leaves: {(line, column): (r, g, b)} of half cells."""
    text = output.decode("utf-8", "replace")
    shown = {}
    row = column = 0
    foreground = background = (0, 0, 0)
    for m in re.finditer(r"\x1b\[(\?)?([0-9;]*)([A-Za-z])|(.)", text, re.S):
        if m.group(4) is not None:
            if m.group(4) == "\u2580":
                shown[(2 * row, column)] = foreground
                shown[(2 * row + 1, column)] = background
                column += 1
            continue
        if m.group(1):
            continue
        numbers = [int(p) for p in m.group(2).split(";") if p]
        if m.group(3) == "H":
            row, column = (numbers[0] - 1, numbers[1] - 1) if numbers else (0, 0)
        elif m.group(3) == "m" and numbers[:2] == [38, 2]:
            foreground = tuple(numbers[2:5])
        elif m.group(3) == "m" and numbers[:2] == [48, 2]:
            background = tuple(numbers[2:5])
    return shown


def check_picture(output):
    if not output.startswith(b"\x1b[?1049h\x1b[?25l"):
        fail("the picture does not start on the alternate screen with the cursor hidden")
    shown = cells(output)

    def at(x, y):  # picture pixel -> half cell: 80 columns from column 10, 60 lines
        return shown.get((y * 60 // 200, 10 + x * 80 // 320))

    # Half cells average 4 x 3.3 pixels: places inside areas of one colour.
    checks = [
        ("title I, upper stem: red", 170, 30, lambda c: c[0] > 200 and c[1] < 90 and c[2] < 40),
        ("title I, lower stem: yellow", 170, 45, lambda c: c[0] > 200 and c[1] > 130 and c[2] < 40),
        ("scroller paper, left: white", 30, 170, lambda c: min(c) > 230),
        ("band below the scroller: red", 160, 186, lambda c: c[0] > 200 and c[1] < 40),
        ("bottom rows: black", 160, 196, lambda c: max(c) < 20),
    ]
    wrong = [f"{what}: {at(x, y)}" for what, x, y, good in checks if at(x, y) is None or not good(at(x, y))]
    if wrong:
        fail("the cells do not show the picture: " + "; ".join(wrong))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    intro, case = sys.argv[1], sys.argv[2]
    pid, fd = pty.fork()
    if pid == 0:
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "PC_CAPTURE", "SDL_VIDEODRIVER")}
        env["TERM"] = "xterm-256color"
        os.chdir("/tmp")
        os.execve(intro, [intro], env)
    try:
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        output = read_for(fd, 1.0)
        if case == "Picture":
            check_picture(output)
            os.write(fd, b"q")
            expected = ("exit", 0)
        elif case == "CtrlC":
            os.write(fd, b"\x03")
            expected = ("exit", 0)
        elif case == "Sigint":
            os.kill(pid, signal.SIGINT)
            expected = ("exit", 255)
        elif case == "Sigterm":
            os.kill(pid, signal.SIGTERM)
            expected = ("signal", signal.SIGTERM)
        else:
            fail("unknown case " + case)
        output += read_for(fd, STEP_TIMEOUT, until=LEAVE)
        deadline = time.monotonic() + STEP_TIMEOUT
        while True:
            done, status = os.waitpid(pid, os.WNOHANG)
            if done:
                break
            if time.monotonic() > deadline:
                fail("the intro did not end")
            time.sleep(0.05)
        pid = 0
        got = (("signal", os.WTERMSIG(status)) if os.WIFSIGNALED(status)
               else ("exit", os.WEXITSTATUS(status)))
        if got != expected:
            fail(f"ended with {got}, not {expected}")
        if LEAVE not in output:
            fail("the terminal was not given back (normal screen, cursor)")
        if b"\xe2\x96\x80" not in output:
            fail("no picture was drawn")
        settings = termios.tcgetattr(fd)
        if not settings[3] & termios.ICANON or not settings[3] & termios.ECHO:
            fail("canonical input and echo are still off")
        if not settings[1] & termios.OPOST:
            fail("output processing is still off")
        print(f"PASS: {case}: ended with {got}, terminal given back")
        return 0
    finally:
        if pid:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
        os.close(fd)


if __name__ == "__main__":
    sys.exit(main())
