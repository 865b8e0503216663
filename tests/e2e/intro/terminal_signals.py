#!/usr/bin/env python3
"""The intro's picture on a terminal (a pty) and the signals that end or stop it: every ending
signal gives the terminal back (alternate screen left, cursor shown, line mode again); Ctrl+Z
gives it back and stops, and `fg` brings raw mode, the picture and the keys back.

    INTRO=... terminal_signals.py CLASS
"""
import os
import pty
import select
import signal
import sys
import termios
import time
import unittest

INTRO = os.environ.get("INTRO", "")
ENTER = b"\x1b[?1049h"
LEAVE = b"\x1b[?25h\x1b[?1049l"
PICTURE_BYTES = 10000  # the presenter has drawn a picture once this much came


def intro_environment():
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "PC_CAPTURE", "PC_TEXT_DUMP", "SDL_VIDEODRIVER")}
    env["TERM"] = "xterm-256color"
    return env


def end_child(pid, fd):
    """Kills the forked child if it still runs, reaps it and closes its pty."""
    try:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
    except (ProcessLookupError, ChildProcessError):
        pass
    os.close(fd)


class Terminal:
    """The test's side of a pty; the program runs on its other side."""

    def __init__(self, fd):
        self.fd = fd
        self.output = bytearray()

    def read_for(self, seconds, until=None):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if until is not None and until():
                return True
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            if ready:
                try:
                    data = os.read(self.fd, 65536)
                except OSError:
                    return until() if until else False
                if not data:
                    return until() if until else False
                self.output += data
        return until() if until else False

    def line_mode(self):
        lflag = termios.tcgetattr(self.fd)[3]
        return bool(lflag & termios.ICANON) and bool(lflag & termios.ECHO)

    def given_back_since(self, start):
        """The terminal's last picture after start was ended by leaving the alternate screen."""
        tail = bytes(self.output[start:])
        return tail.rfind(LEAVE) > tail.rfind(ENTER) and tail.rfind(LEAVE) >= 0


class EndingSignals(unittest.TestCase):
    def test_every_ending_signal_gives_the_terminal_back(self):
        for number in (signal.SIGPIPE, signal.SIGUSR1, signal.SIGTERM, signal.SIGHUP, signal.SIGALRM):
            with self.subTest(signal=number.name):
                pid, fd = pty.fork()
                if pid == 0:
                    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # Python ignores it; a shell does not
                    os.execve(INTRO, [INTRO], intro_environment())
                terminal = Terminal(fd)
                try:
                    started = terminal.read_for(60, lambda: len(terminal.output) > PICTURE_BYTES)
                    self.assertTrue(started, "the picture never started")
                    before = len(terminal.output)
                    os.kill(pid, number)
                    status = None
                    deadline = time.monotonic() + 20
                    while status is None and time.monotonic() < deadline:
                        terminal.read_for(0.1)
                        done, raw = os.waitpid(pid, os.WNOHANG)
                        if done:
                            status = os.waitstatus_to_exitcode(raw)
                    terminal.read_for(0.2)
                    self.assertEqual(status, -number, "the signal ends the process as it always did")
                    self.assertTrue(terminal.given_back_since(before), bytes(terminal.output[-200:]))
                finally:
                    end_child(pid, fd)


# The shell's part: runs the intro as a job in its own process group in the foreground, reports
# when it stops or ends, and on the word "fg" gives it the terminal back and continues it.
def little_shell(report, command):
    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    job = os.fork()
    if job == 0:
        os.setpgid(0, 0)
        os.tcsetpgrp(0, os.getpid())
        signal.signal(signal.SIGTTOU, signal.SIG_DFL)
        signal.signal(signal.SIGPIPE, signal.SIG_DFL)
        os.execve(INTRO, [INTRO], intro_environment())
    try:
        os.setpgid(job, job)
    except OSError:
        pass
    shell_modes = termios.tcgetattr(0)
    while True:
        _, status = os.waitpid(job, os.WUNTRACED)
        if os.WIFSTOPPED(status):
            os.tcsetpgrp(0, os.getpgrp())
            termios.tcsetattr(0, termios.TCSANOW, shell_modes)  # as a shell puts its own back
            os.write(report, b"stopped\n")
            os.read(command, 16)
            os.tcsetpgrp(0, job)
            os.killpg(job, signal.SIGCONT)
            os.write(report, b"continued\n")
        else:
            os.write(report, b"exit %d\n" % os.waitstatus_to_exitcode(status))
            os._exit(0)


class StopAndContinue(unittest.TestCase):
    def test_ctrl_z_stops_cleanly_and_fg_brings_the_picture_and_keys_back(self):
        report_read, report_write = os.pipe()
        command_read, command_write = os.pipe()
        pid, fd = pty.fork()
        if pid == 0:
            os.close(report_read)
            os.close(command_write)
            try:
                little_shell(report_write, command_read)
            finally:
                os._exit(1)
        os.close(report_write)
        os.close(command_read)
        terminal = Terminal(fd)
        reports = bytearray()

        def reported(word):
            ready, _, _ = select.select([report_read], [], [], 0)
            if ready:
                reports.extend(os.read(report_read, 256))
            return word in reports

        try:
            self.assertTrue(terminal.read_for(60, lambda: len(terminal.output) > PICTURE_BYTES),
                            "the picture never started")
            self.assertFalse(terminal.line_mode(), "the picture reads the keyboard raw")
            before = len(terminal.output)
            os.write(fd, b"\x1a")  # Ctrl+Z
            self.assertTrue(terminal.read_for(20, lambda: reported(b"stopped")), "Ctrl+Z did not stop the intro")
            terminal.read_for(0.3)
            self.assertTrue(terminal.given_back_since(before), bytes(terminal.output[-200:]))
            self.assertTrue(terminal.line_mode())

            resumed = len(terminal.output)
            os.write(command_write, b"fg\n")
            self.assertTrue(terminal.read_for(20, lambda: len(terminal.output) - resumed > PICTURE_BYTES),
                            "no picture after fg")
            self.assertIn(ENTER, bytes(terminal.output[resumed:]))
            self.assertFalse(terminal.line_mode(), "raw mode again after fg")

            os.write(fd, b"x")  # any key ends the intro
            self.assertTrue(terminal.read_for(20, lambda: reported(b"exit")), "the key after fg did nothing")
            self.assertIn(b"exit 0\n", reports)
            terminal.read_for(0.3)
            self.assertTrue(terminal.given_back_since(resumed))
        finally:
            try:
                os.killpg(os.getpgid(pid), signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
            end_child(pid, fd)
            os.close(report_read)
            os.close(command_write)


GROUPS = {c.__name__: c for c in (EndingSignals, StopAndContinue)}

if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in GROUPS or not INTRO:
        sys.stderr.write("usage: INTRO=... terminal_signals.py {%s}\n" % ",".join(GROUPS))
        sys.exit(2)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(GROUPS[sys.argv[1]])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
