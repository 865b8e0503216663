"""What a command writes to a pseudo-terminal: the end-to-end tests that check a program's
screen as a terminal receives it (colours, NO_COLOR, TERM=dumb) share this reader."""

import os
import pty
import select
import subprocess


def run_on_terminal(command, env, cwd=None, timeout=30):
    """Runs command with stdout and stderr on a new pseudo-terminal (stdin from /dev/null) and
    reads all it writes. Returns (exit code, the bytes, whether a read waited timeout seconds
    in vain, in which case the command is killed)."""
    master, slave = pty.openpty()
    process = subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=slave, stderr=slave)
    os.close(slave)
    out = b""
    timed_out = False
    while True:
        ready, _, _ = select.select([master], [], [], timeout)
        if not ready:
            timed_out = True
            process.kill()
            break
        try:
            chunk = os.read(master, 65536)
        except OSError:  # the other side has closed
            break
        if not chunk:
            break
        out += chunk
    os.close(master)
    return process.wait(timeout=timeout), out, timed_out
