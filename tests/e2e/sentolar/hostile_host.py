#!/usr/bin/env python3
"""sentolar where a hostile user or an unlucky sysop meets it: a bulletin that belongs to the
board's user, signals and kills while the bulletin is written, a working folder that was deleted
or is 4,400 bytes deep, the output folder moved away during the run, a file system without a
free inode, a file mounted on the bulletin, special files that would wait for ever.

    hostile_host.py SENTOLAR CLASS      one group (a CTest test each)

A run is held at a chosen DOS service with the facade's test switch (PC_FAULTS "pause": the call
waits for a signal, SIGUSR1 goes on with it).
"""

import fcntl
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cases  # noqa: E402
import real_faults  # noqa: E402
from real_faults import OLD, Folder, read, write  # noqa: E402

# faketime without its wrapper process (tests/lib/faketime-exec): signals reach the program
# and a killed run leaves no semaphore behind.
FAKETIME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib", "faketime-exec")

NOBODY = 65534
IS_ROOT = os.geteuid() == 0


def temporary_names(folder):
    """The host's temporary names: "~", seven base-32 digits, ".$", two more."""
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUV"
    return sorted(n for n in os.listdir(folder)
                  if len(n) == 12 and n[0] == "~" and n[8:10] == ".$" and
                  all(c in digits for c in n[1:8] + n[10:]))


def as_nobody():
    if not IS_ROOT or shutil.which("setpriv") is None:
        raise unittest.SkipTest("needs root and setpriv (util-linux) to run as another user")
    return ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"]


class HostFolder(Folder):
    def setUp(self):
        super().setUp()
        os.chmod(self.folder, 0o755)  # a run as another user must reach it
        self.out = os.path.join(self.folder, "OUT")
        self.bulletin = os.path.join(self.out, "QUOTE.BBS")

    def start_held(self, plan, env=None, prefix=()):
        """A run held at the planned call, once it waits there."""
        environment = {k: v for k, v in os.environ.items() if k not in ("PC_DRIVES", "PC_TEXT_DUMP")}
        environment.update(env or {})
        environment["PC_FAULTS"] = plan
        # Without faketime, whose wrapper would turn the program's signal into its own exit code.
        run = subprocess.Popen(list(prefix) + [SENTOLAR], cwd=self.folder,
                               env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
        program = self.wait_for_pause(run)
        return run, program

    def wait_for_pause(self, run):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            for pid in [run.pid] + children(run.pid):
                try:
                    with open("/proc/%d/wchan" % pid) as f:
                        waiting = "pause" in f.read()
                    with open("/proc/%d/comm" % pid) as f:
                        is_sentolar = f.read().strip() == "sentolar"
                except OSError:
                    continue
                if waiting and is_sentolar:
                    return pid
            if run.poll() is not None:
                self.fail("the run ended before it reached the pause: %r" % (run.communicate(),))
            time.sleep(0.02)
        run.kill()
        self.fail("the run never reached the pause")

    def finish(self, run):
        out, err = run.communicate(timeout=20)
        return subprocess.CompletedProcess(run.args, run.returncode, out, err)

    def last_line(self, result):
        return result.stderr.decode("utf-8", "replace").strip().split("\n")[-1]

    def run_check(self, prefix):
        return subprocess.run(prefix + [FAKETIME, "-f", cases.MAY, SENTOLAR, "--check"], cwd=self.folder,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)


def children(pid):
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            return [int(p) for p in f.read().split()]
    except OSError:
        return []


class Ownership(HostFolder):
    """A replaced bulletin keeps the owner, group and mode of the file it replaces."""

    def assertCheckAndRunRefuse(self, prefix, expected):
        """--check and the run both refuse with expected, and the old bulletin stays."""
        check = self.run_check(prefix)
        self.assertEqual(check.returncode, 2, check.stdout)
        self.assertIn(expected, self.last_line(check))
        result = self.run_sentolar(prefix=prefix)
        self.assertFailedWith(result, 75)
        self.assertIn(expected, self.last_line(result))
        self.assertOnlyOldBulletin()

    def test_root_keeps_the_board_users_file_readable_by_the_board(self):
        if not IS_ROOT:
            self.skipTest("needs root")
        os.chown(self.bulletin, NOBODY, NOBODY)
        os.chmod(self.bulletin, 0o640)
        result = self.run_sentolar()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNewBulletin(self.bulletin)
        info = os.stat(self.bulletin)
        self.assertEqual((info.st_uid, info.st_gid, info.st_mode & 0o7777), (NOBODY, NOBODY, 0o640))
        self.assertEqual(result.stderr, b"")

    def test_an_owner_that_cannot_be_kept_is_said_and_the_run_succeeds(self):
        prefix = as_nobody()
        os.chmod(self.out, 0o777)
        os.chmod(self.bulletin, 0o666)  # root's, and anyone may write it
        check = self.run_check(prefix)
        self.assertEqual(check.returncode, 0, check.stderr)
        self.assertIn(b"could not keep the owner root (uid 0), group root (gid 0)", check.stdout)
        self.assertEqual(read(self.bulletin), OLD)
        result = self.run_sentolar(prefix=prefix)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNewBulletin(self.bulletin)
        self.assertEqual(self.last_line(result), "sentolar: the new %s could not keep the owner root (uid 0), "
                         "group root (gid 0) of the file it replaced" % self.bulletin)
        info = os.stat(self.bulletin)
        self.assertEqual((info.st_uid, info.st_mode & 0o7777), (NOBODY, 0o666))

    def test_another_users_file_fails_the_run_and_the_check_alike(self):
        prefix = as_nobody()
        os.chmod(self.out, 0o777)  # the folder may be written, the file may not
        expected = ("cannot be written: it belongs to another user, root (uid 0) "
                    "(OutputDirectory and OutputFileName, items 3 and 4 of SENTOLAR.CFG)")
        self.assertCheckAndRunRefuse(prefix, expected)

    def test_another_users_file_in_a_sticky_folder_fails_the_run_and_the_check_alike(self):
        prefix = as_nobody()
        os.chmod(self.out, 0o1777)  # as /tmp: anyone may make files, only owners replace them
        os.chmod(self.bulletin, 0o666)
        expected = "cannot be written: its folder is sticky and the file belongs to another user"
        self.assertCheckAndRunRefuse(prefix, expected)


class Signals(HostFolder):
    """A signal while the bulletin goes to the disk: the old one stays, the temporary file goes,
    and the process ends as that signal ends it."""

    def test_ending_signals_at_the_fsync(self):
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
            with self.subTest(signal=number.name):
                run, program = self.start_held("fsync:1=pause")
                self.assertEqual(len(temporary_names(self.out)), 1, "the bulletin is being written")
                os.kill(program, number)
                result = self.finish(run)
                self.assertEqual(result.returncode, -number)
                self.assertOnlyOldBulletin()

    def test_ctrl_break_at_the_fsync_leaves_no_temporary_file(self):
        # SIGINT is the PC's Ctrl+Break while the program runs: it ends where the program looks.
        run, program = self.start_held("fsync:1=pause")
        os.kill(program, signal.SIGINT)
        self.finish(run)
        self.assertEqual(os.listdir(self.out), ["QUOTE.BBS"])
        bulletin = read(self.bulletin)
        if bulletin != OLD:  # a whole new bulletin; its quote follows the real clock here
            self.assertEqual(bulletin.count(b"\r\n"), 20)

    def test_the_bulletin_reaches_its_temporary_file_in_one_piece(self):
        # held at its 20th write, the run has shown another program nothing of the new bulletin
        run, program = self.start_held("write:20=pause")
        [temporary] = temporary_names(self.out)
        self.assertEqual(read(os.path.join(self.out, temporary)), b"")
        os.kill(program, signal.SIGTERM)
        self.assertEqual(self.finish(run).returncode, -signal.SIGTERM)
        self.assertOnlyOldBulletin()
        # before its data goes to the disk, the temporary file holds the whole bulletin
        run, program = self.start_held("fsync:1=pause")
        [temporary] = temporary_names(self.out)
        written = read(os.path.join(self.out, temporary))
        os.kill(program, signal.SIGUSR1)
        self.assertEqual(self.finish(run).returncode, 0)
        self.assertEqual(read(self.bulletin), written)
        self.assertEqual(written.count(b"\r\n"), 20)  # its quote follows the real clock here

    def test_killed_runs_leave_files_that_the_next_run_removes(self):
        left = []
        for _ in range(5):
            run, program = self.start_held("fsync:1=pause")
            os.kill(program, signal.SIGKILL)
            self.finish(run)
            # each run took away what the run before it left
            left.append(len(temporary_names(self.out)))
        self.assertEqual(left, [1] * 5)
        result = self.run_sentolar()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(os.listdir(self.out), ["QUOTE.BBS"])
        self.assertNewBulletin(self.bulletin)


class StaleFiles(HostFolder):
    """Only the host's own temporary files of runs that have ended are removed."""

    def test_only_stale_temporary_files_go(self):
        dead = "~0VVVVVV.$00"  # a process id far beyond any pid_max
        alive = "~%s.$00" % base32(os.getpid())
        lookalikes = ["~0VVVVVV.TXT", "~0VVVVVV.$0", "0VVVVVVV.$00", "~0vvvvvv.$00", "~0VVVVVW.$00",
                      "NOTES.$00", alive]
        for name in [dead] + lookalikes:
            write(os.path.join(self.out, name), b"a sysop's file")
        locked = "~0VVVVVU.$01"  # a run of another process-id namespace holds its lock
        write(os.path.join(self.out, locked), b"being written")
        holder = os.open(os.path.join(self.out, locked), os.O_RDONLY)
        try:
            fcntl.flock(holder, fcntl.LOCK_EX)
            result = self.run_sentolar()
        finally:
            os.close(holder)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(self.out)), sorted(["QUOTE.BBS", locked] + lookalikes))
        for name in lookalikes:
            self.assertEqual(read(os.path.join(self.out, name)), b"a sysop's file")


def base32(number):
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUV"
    return "".join(digits[(number >> (5 * i)) & 31] for i in reversed(range(7)))


class WorkingFolder(HostFolder):
    def test_a_deleted_working_folder_is_no_root_folder(self):
        gone = os.path.join(self.folder, "GONE")
        os.mkdir(gone)
        root_files = [p for p in ("/SENTOLAR.CFG", "/OUT/QUOTE.BBS") if os.path.exists(p)]
        result = subprocess.run(["sh", "-c", 'cd "$1" && rmdir "$1" && exec "$4" -f "$2" "$3"', "sh", gone,
                                 cases.MAY, SENTOLAR, FAKETIME], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=20)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(self.last_line(result),
                         "sentolar: configuration file SENTOLAR.CFG not found in %s, the working folder, which was "
                         "deleted before the run: start sentolar in a folder that exists" % gone)
        self.assertEqual([p for p in ("/SENTOLAR.CFG", "/OUT/QUOTE.BBS") if os.path.exists(p)], root_files)
        self.assertOnlyOldBulletin()

    def test_a_working_folder_4400_bytes_deep(self):
        # Made part by part: no path of that length can be opened as a whole.
        fd = os.open(self.folder, os.O_RDONLY)
        depth = len(self.folder)
        while depth < 4400:
            os.mkdir("a_folder_with_a_long_name", dir_fd=fd)
            inner = os.open("a_folder_with_a_long_name", os.O_RDONLY, dir_fd=fd)
            os.close(fd)
            fd = inner
            depth += len("/a_folder_with_a_long_name")
        try:
            for name, data in (("SENTOLAR.CFG", cases.config()), ("QUOTES.TXT", cases.QUOTES)):
                f = os.open(name, os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd)
                os.write(f, data)
                os.close(f)
            os.mkdir("OUT", dir_fd=fd)
            out = os.open("OUT", os.O_RDONLY, dir_fd=fd)
            f = os.open("QUOTE.BBS", os.O_WRONLY | os.O_CREAT, 0o640, dir_fd=out)
            os.write(f, OLD)
            if IS_ROOT:
                os.fchown(f, NOBODY, NOBODY)  # the board's, kept at that depth too
            os.close(f)
            for args, code in ((["--check"], 0), ([], 0)):
                result = subprocess.run([FAKETIME, "-f", cases.MAY, SENTOLAR] + args, preexec_fn=lambda: os.fchdir(fd),
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        timeout=20)
                self.assertEqual(result.returncode, code, result.stderr[-400:])
            self.assertEqual(os.listdir(out), ["QUOTE.BBS"])
            f = os.open("QUOTE.BBS", os.O_RDONLY, dir_fd=out)
            self.assertIn(b"Time is money.", os.read(f, 4096))
            info = os.fstat(f)
            os.close(f)
            self.assertEqual(info.st_mode & 0o7777, 0o640)
            if IS_ROOT:
                self.assertEqual((info.st_uid, info.st_gid), (NOBODY, NOBODY))
            os.close(out)
        finally:
            os.close(fd)


class MovedFolder(HostFolder):
    """The output folder moved away while the run holds: path not found, nothing left behind."""

    def test_moved_before_the_temporary_file_or_before_the_rename(self):
        for plan in ("create:1=pause", "fsync:1=pause", "rename:1=pause"):
            with self.subTest(plan=plan):
                moved = os.path.join(self.folder, "MOVED")
                run, program = self.start_held(plan)
                os.rename(self.out, moved)
                os.kill(program, signal.SIGUSR1)
                result = self.finish(run)
                self.assertFailedWith(result, 76)
                self.assertOnlyOldBulletin(moved)
                os.rename(moved, self.out)


class OutputTrial(HostFolder):
    """--check fails wherever the run would, and both say what the host refused."""

    def mount(self, *args):
        mounted = subprocess.run(["mount"] + list(args), stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if mounted.returncode != 0:
            self.skipTest("cannot mount (needs root): " + mounted.stdout.decode(errors="replace").strip())
        self.addCleanup(subprocess.run, ["umount", "-l", args[-1]], stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL)

    def assertRunAndCheckFail(self, reason, config_name="SENTOLAR.CFG", out=None, bulletin=OLD):
        check = self.run_sentolar_with(["--check", config_name])
        self.assertEqual(check.returncode, 2, check.stdout)
        self.assertIn("cannot be written: " + reason, self.last_line(check))
        result = self.run_sentolar_with([config_name])
        self.assertFailedWith(result, 75)
        self.assertIn("cannot be written: " + reason, self.last_line(result))
        out = out or self.out
        self.assertEqual(os.listdir(out), ["QUOTE.BBS"])
        self.assertEqual(read(os.path.join(out, "QUOTE.BBS")), bulletin)

    def run_sentolar_with(self, args):
        return subprocess.run([FAKETIME, "-f", cases.MAY, SENTOLAR] + args, cwd=self.folder,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)

    def test_no_free_inode(self):
        disk = os.path.join(self.folder, "DISK")
        os.mkdir(disk)
        self.mount("-t", "tmpfs", "-o", "size=1m,nr_inodes=3", "tmpfs", disk)
        os.mkdir(os.path.join(disk, "OUT"))
        write(os.path.join(disk, "OUT", "QUOTE.BBS"), OLD)
        write(os.path.join(self.folder, "DISK.CFG"), cases.config(OutputDirectory=b"C:DISK\\OUT"))
        self.assertRunAndCheckFail("no free inode is left on its file system", "DISK.CFG", os.path.join(disk, "OUT"))

    def test_a_file_mounted_on_the_bulletin(self):
        other = os.path.join(self.folder, "OTHER.BBS")
        write(other, b"the file mounted on the name")
        write(self.bulletin, OLD)
        self.mount("--bind", other, self.bulletin)
        self.assertRunAndCheckFail("a file is mounted on the name, so it cannot be replaced",
                                   bulletin=b"the file mounted on the name")
        subprocess.run(["umount", self.bulletin], check=True)
        self.assertOnlyOldBulletin()


class SpecialFiles(HostFolder):
    """Files that would wait for an event are read without waiting, or refused."""

    def test_kernel_message_files_as_configuration(self):
        readable = [name for name in ("/proc/kmsg", "/dev/kmsg") if os.access(name, os.R_OK)]
        if not readable:
            self.skipTest("neither /proc/kmsg nor /dev/kmsg can be read here")
        for name in readable:
            with self.subTest(name=name):
                result = self.run_sentolar_args([name])
                self.assertIn(result.returncode, (1, 2), result.stderr[-300:])
                self.assertOnlyOldBulletin()

    def test_kernel_message_file_as_quotes(self):
        if not os.access("/dev/kmsg", os.R_OK):
            self.skipTest("/dev/kmsg cannot be read here")
        write(os.path.join(self.folder, "SENTOLAR.CFG"), cases.config(QuoteFileName=b"C:\\DEV\\KMSG"))
        result = self.run_sentolar_args([])
        self.assertIn(result.returncode, (0, 2), result.stderr[-300:])

    def run_sentolar_args(self, args):
        # A hang is the fault: the timeout ends the test with it.
        return subprocess.run([FAKETIME, "-f", cases.MAY, SENTOLAR] + args, cwd=self.folder,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)


GROUPS = {c.__name__: c for c in (Ownership, Signals, StaleFiles, WorkingFolder, MovedFolder, OutputTrial,
                                  SpecialFiles)}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in GROUPS:
        sys.stderr.write("usage: hostile_host.py SENTOLAR {%s}\n" % ",".join(GROUPS))
        sys.exit(2)
    SENTOLAR = real_faults.SENTOLAR = os.path.abspath(sys.argv[1])
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(GROUPS[sys.argv[2]])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if result.wasSuccessful() and result.testsRun > 0 and len(result.skipped) == result.testsRun:
        sys.exit(77)  # every case was skipped, each with its reason above
    sys.exit(0 if result.wasSuccessful() else 1)
