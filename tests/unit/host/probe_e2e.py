#!/usr/bin/env python3
"""End to end: the probe program on the host PC, as a sysop's batch job and on a terminal.

Checks the command tail, the program's own path, the current directory in DOS form, the exit
status, the screen printed as plain text when stdout is no terminal, the ANSI screen on a
terminal, the text dump of $PC_TEXT_DUMP, the memory limit of $PC_DOS_FREE_PARAGRAPHS and the
date and ticks under faketime.
usage: probe_e2e.py PROBE TESTS_LIB_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

# faketime without its wrapper process (tests/lib/faketime-exec): signals reach the program
# and a killed run leaves no semaphore behind.
FAKETIME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib", "faketime-exec")

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what)


def run(probe, args, cwd, **env_extra):
    env = dict(os.environ)
    env.pop("PC_TEXT_DUMP", None)
    env.pop("PC_DOS_FREE_PARAGRAPHS", None)
    env.update(env_extra)
    return subprocess.run([probe] + args, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)


def main():
    probe, lib = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    sys.path.insert(0, lib)
    import screendump

    work = tempfile.mkdtemp(prefix="Probe_")
    try:
        dos_cwd = work.strip("/").replace("/", "\\").upper()
        dump_path = os.path.join(work, "screen.dump")

        # As a batch job: the final screen as plain text, exit status as returned; a status
        # other than 0 is a failure, whose screen goes to stderr.
        r = run(probe, ["7", "  two", "three"], work, PC_TEXT_DUMP=dump_path)
        check(r.returncode == 7, "exit status 7, got %d" % r.returncode)
        check(r.stdout == b"", "stdout after a failure: %r" % r.stdout)
        lines = r.stderr.decode("utf-8").split("\n")
        check(lines[0] == "tail=[ 7   two three]", "command tail: %r" % lines[0])
        check(lines[1] == "own=opened", "own path opens again: %r" % lines[1])
        check(lines[2] == "cwd=" + dos_cwd, "current directory: %r" % lines[2])
        check(lines[3] == "alloc=0", "memory request: %r" % lines[3])
        check(lines[5] == "\u263a\u2554\u2550\u2557 \u00df", "code page 437 row: %r" % lines[5])
        check(lines[6:] == [""], "nothing after the last row: %r" % lines[6:])

        dump = screendump.load(dump_path)
        check(dump.row_text(1).rstrip() == "tail=[ 7   two three]", "dump row 1")
        check(dump.char(6, 1) == 1 and dump.attribute(6, 1) == 0x9E, "dump cell 6,1")
        check(dump.attribute(6, 2) == 0x07, "dump cell 6,2")
        check((dump.cursor_row, dump.cursor_column) == (6, 7),
              "dump cursor %d,%d" % (dump.cursor_row, dump.cursor_column))
        text = screendump.render(dump)
        check("  b = 9E yellow on blue, blinking" in text, "screendump legend")
        check(text.endswith("cursor row 6 column 7\n"), "screendump cursor line")

        r = run(probe, [], work, PC_DOS_FREE_PARAGRAPHS="100")
        lines = r.stdout.decode("utf-8").split("\n")
        check(r.returncode == 0, "exit status 0")
        check(lines[0] == "tail=[]", "empty tail: %r" % lines[0])
        check(lines[3] == "alloc=8 largest=100", "memory limit: %r" % lines[3])

        if shutil.which("faketime"):
            env = {"TZ": "UTC"}
            r = subprocess.run([FAKETIME, "2024-03-05 12:00:00", probe], cwd=work,
                               env=dict(os.environ, **env), stdout=subprocess.PIPE,
                               stdin=subprocess.DEVNULL, timeout=60)
            line = r.stdout.decode("utf-8").split("\n")[4]
            check(line.startswith("date=2024-03-05 2 ticks="), "faked date: %r" % line)
            ticks = int(line.split("ticks=")[1])
            check(786520 <= ticks < 786520 + 18 * 600, "ticks at noon: %d" % ticks)

        # On a terminal: ANSI colours, the glyphs in UTF-8, the screen left standing.
        try:
            import pty
            pid, fd = pty.fork()
        except OSError as e:
            print("no terminal available (%s): terminal check skipped" % e)
            pid = None
        if pid == 0:
            os.chdir(work)
            # A terminal that understands colours, whatever the caller's TERM and NO_COLOR say
            # (TERM=dumb would rightly get plain text).
            env = dict(os.environ, TERM="xterm")
            env.pop("NO_COLOR", None)
            os.execve(probe, [probe, "5"], env)
        if pid:
            out = b""
            while True:
                try:
                    chunk = os.read(fd, 4096)
                except OSError:
                    break
                if not chunk:
                    break
                out += chunk
            _, status = os.waitpid(pid, 0)
            check(os.WEXITSTATUS(status) == 5, "exit status on a terminal")
            screen = out.decode("utf-8", "replace")
            check("\x1b[0;37;40mtail=[ 5]" in screen, "ANSI row 1: %r" % screen[:60])
            check("\x1b[0;93;44;5m\u263a\x1b[0;37;40m\u2554\u2550\u2557 \u00df" in screen,
                  "ANSI colours and glyphs")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all probe checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
