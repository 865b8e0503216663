#!/usr/bin/env python3
"""sentolar against real faults of a Linux host, without any test switch: a small file system
that fills, a file-size limit, links, pipes and a socket where files are expected, a deep
working folder, and callers reading the bulletin while runs replace it.

    real_faults.py SENTOLAR CLASS      one group (a CTest test each)

After every failure the old bulletin is there byte for byte and no other file lies beside it.
"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cases  # noqa: E402

# faketime without its wrapper process (tests/lib/faketime-exec): signals reach the program
# and a killed run leaves no semaphore behind.
FAKETIME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib", "faketime-exec")

SENTOLAR = ""
DATE = cases.MAY
OLD = b"yesterday's bulletin, which callers may be reading\r\n" * 30
ERROR_ROW = 20


class Folder(unittest.TestCase):
    """A case folder: SENTOLAR.CFG, QUOTES.TXT, OUT/ with yesterday's bulletin."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="sentolar_faults_")
        self.make(config=cases.config())

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def make(self, config, quotes=cases.QUOTES, old=OLD, folder=None):
        folder = folder or self.folder
        os.makedirs(os.path.join(folder, "OUT"), exist_ok=True)
        write(os.path.join(folder, "SENTOLAR.CFG"), config)
        if quotes is not None:
            write(os.path.join(folder, "QUOTES.TXT"), quotes)
        if old is not None:
            write(os.path.join(folder, "OUT", "QUOTE.BBS"), old)

    def run_sentolar(self, cwd=None, prefix=(), timeout=20, env=None):
        environment = dict(os.environ)
        for name in ("PC_DRIVES", "PC_FAULTS", "PC_TEXT_DUMP"):
            environment.pop(name, None)
        environment.update(env or {})
        return subprocess.run(list(prefix) + [FAKETIME, "-f", DATE, SENTOLAR], cwd=cwd or self.folder,
                              env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=timeout)

    def assertFailedWith(self, result, number):
        # Off a terminal the error screen goes to standard error, followed by the line that
        # explains the failure.
        screen = result.stderr.decode("utf-8", "replace").split("\n")
        self.assertEqual(result.returncode, 2, result.stderr.decode("utf-8", "replace"))
        self.assertIn("Es ist Fehler %d aufgetreten !" % number, screen[ERROR_ROW - 1])

    def assertOnlyOldBulletin(self, out=None):
        out = out or os.path.join(self.folder, "OUT")
        self.assertEqual(sorted(os.listdir(out)), ["QUOTE.BBS"])
        self.assertEqual(read(os.path.join(out, "QUOTE.BBS")), OLD)

    def assertNewBulletin(self, path):
        data = read(path)
        self.assertEqual(data.count(b"\r\n"), 20)
        self.assertIn(b"Time is money.", data)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class FullDisk(Folder):
    """A 64 KiB tmpfs filled to the last page before the run, and one with room for a few lines."""

    def setUp(self):
        super().setUp()
        self.mount = os.path.join(self.folder, "DISK")
        os.mkdir(self.mount)
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", self.mount],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if mounted.returncode != 0:
            self.skipTest("cannot mount a tmpfs (needs root): " + mounted.stdout.decode(errors="replace").strip())
        os.mkdir(os.path.join(self.mount, "OUT"))
        write(os.path.join(self.mount, "OUT", "QUOTE.BBS"), OLD)
        write(os.path.join(self.folder, "SENTOLAR.CFG"), cases.config(OutputDirectory=b"C:DISK\\OUT"))

    def tearDown(self):
        subprocess.run(["umount", "-l", self.mount], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        super().tearDown()

    def fill(self, leave_bytes):
        # tmpfs hands out whole pages: fill it, then free what the bulletin may use
        filler = os.path.join(self.mount, "FILLER")
        fd = os.open(filler, os.O_WRONLY | os.O_CREAT)
        try:
            while os.write(fd, b"\0" * 4096) > 0:
                pass
        except OSError:
            pass
        finally:
            os.close(fd)
        if leave_bytes:
            os.truncate(filler, max(0, os.path.getsize(filler) - leave_bytes))

    def test_a_full_disk_keeps_yesterdays_bulletin(self):
        self.fill(0)
        result = self.run_sentolar()
        self.assertFailedWith(result, 61)
        self.assertOnlyOldBulletin(os.path.join(self.mount, "OUT"))
        self.assertEqual(sorted(os.listdir(self.mount)), ["FILLER", "OUT"])

    def test_room_for_the_new_bulletin_replaces_it(self):
        self.fill(8192)
        result = self.run_sentolar()
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(sorted(os.listdir(os.path.join(self.mount, "OUT"))), ["QUOTE.BBS"])
        self.assertNewBulletin(os.path.join(self.mount, "OUT", "QUOTE.BBS"))


class FileSizeLimit(Folder):
    def test_the_limit_is_a_full_disk_not_a_signal(self):
        if shutil.which("prlimit") is None:
            self.skipTest("prlimit (util-linux) is not installed")
        result = self.run_sentolar(prefix=["prlimit", "--fsize=300"])
        self.assertFailedWith(result, 61)
        self.assertOnlyOldBulletin()

    def test_the_limit_meets_the_bulletin_wherever_it_lies(self):
        if shutil.which("prlimit") is None:
            self.skipTest("prlimit (util-linux) is not installed")
        self.assertEqual(self.run_sentolar().returncode, 0)
        size = os.path.getsize(os.path.join(self.folder, "OUT", "QUOTE.BBS"))
        new = read(os.path.join(self.folder, "OUT", "QUOTE.BBS"))
        for limit in (size // 2, size - 1, size):  # faketime itself needs a few hundred bytes
            with self.subTest(limit=limit):
                write(os.path.join(self.folder, "OUT", "QUOTE.BBS"), OLD)
                result = self.run_sentolar(prefix=["prlimit", "--fsize=%d" % limit])
                if limit < size:
                    self.assertFailedWith(result, 61)
                    self.assertOnlyOldBulletin()
                else:  # a bulletin of just the size the limit allows
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(read(os.path.join(self.folder, "OUT", "QUOTE.BBS")), new)


class Links(Folder):
    def test_a_link_at_the_bulletins_name_is_replaced(self):
        outside = os.path.join(self.folder, "ELSEWHERE.TXT")
        write(outside, b"a file outside the output folder")
        bulletin = os.path.join(self.folder, "OUT", "QUOTE.BBS")
        os.remove(bulletin)
        os.symlink(outside, bulletin)
        self.assertEqual(self.run_sentolar().returncode, 0)
        self.assertFalse(os.path.islink(bulletin))
        self.assertNewBulletin(bulletin)
        self.assertEqual(read(outside), b"a file outside the output folder")

    def test_a_dangling_link_creates_nothing_outside(self):
        bulletin = os.path.join(self.folder, "OUT", "QUOTE.BBS")
        os.remove(bulletin)
        target = os.path.join(self.folder, "NOT_THERE.TXT")
        os.symlink(target, bulletin)
        self.assertEqual(self.run_sentolar().returncode, 0)
        self.assertFalse(os.path.lexists(target))
        self.assertNewBulletin(bulletin)

    def test_a_hard_link_keeps_the_old_bytes(self):
        other = os.path.join(self.folder, "OTHER.BBS")
        os.link(os.path.join(self.folder, "OUT", "QUOTE.BBS"), other)
        self.assertEqual(self.run_sentolar().returncode, 0)
        self.assertEqual(read(other), OLD)
        self.assertNewBulletin(os.path.join(self.folder, "OUT", "QUOTE.BBS"))

    def test_links_to_the_folder_and_the_input_files_are_followed(self):
        # the sysop's layout: the output folder, the configuration and the quotes behind links
        real = os.path.join(self.folder, "REAL")
        os.makedirs(os.path.join(real, "OUT"))
        os.rename(os.path.join(self.folder, "QUOTES.TXT"), os.path.join(real, "Q.TXT"))
        os.symlink(os.path.join(real, "Q.TXT"), os.path.join(self.folder, "QUOTES.TXT"))
        os.rename(os.path.join(self.folder, "SENTOLAR.CFG"), os.path.join(real, "S.CFG"))
        os.symlink(os.path.join(real, "S.CFG"), os.path.join(self.folder, "SENTOLAR.CFG"))
        write(os.path.join(real, "S.CFG"), cases.config(OutputDirectory=b"C:LINKED"))
        os.symlink(os.path.join(real, "OUT"), os.path.join(self.folder, "LINKED"))
        self.assertEqual(self.run_sentolar().returncode, 0)
        self.assertNewBulletin(os.path.join(real, "OUT", "QUOTE.BBS"))
        self.assertTrue(os.path.islink(os.path.join(self.folder, "QUOTES.TXT")))


class NoFile(Folder):
    """Pipes and a socket are no files to DOS: they are refused at once (75), nothing waits."""

    def test_a_pipe_as_quotes_file(self):
        os.remove(os.path.join(self.folder, "QUOTES.TXT"))
        os.mkfifo(os.path.join(self.folder, "QUOTES.TXT"))
        result = self.run_sentolar(timeout=10)
        self.assertFailedWith(result, 75)
        self.assertOnlyOldBulletin()

    def test_a_pipe_as_configuration_file_is_no_file(self):
        os.remove(os.path.join(self.folder, "SENTOLAR.CFG"))
        os.mkfifo(os.path.join(self.folder, "SENTOLAR.CFG"))
        result = self.run_sentolar(timeout=10)
        self.assertEqual(result.returncode, 1)  # the configuration-missing screen
        self.assertOnlyOldBulletin()

    def test_a_pipe_as_bulletin(self):
        bulletin = os.path.join(self.folder, "OUT", "QUOTE.BBS")
        os.remove(bulletin)
        os.mkfifo(bulletin)
        result = self.run_sentolar(timeout=10)
        self.assertFailedWith(result, 75)
        self.assertEqual(os.listdir(os.path.join(self.folder, "OUT")), ["QUOTE.BBS"])

    def test_a_socket_as_bulletin(self):
        bulletin = os.path.join(self.folder, "OUT", "QUOTE.BBS")
        os.remove(bulletin)
        listener = socket.socket(socket.AF_UNIX)
        try:
            listener.bind(bulletin)
            result = self.run_sentolar(timeout=10)
        finally:
            listener.close()
        self.assertFailedWith(result, 75)


class DeepFolder(Folder):
    def test_a_working_folder_200_bytes_deep(self):
        self.run_deep(200)

    def test_a_working_folder_whose_dos_form_passes_255_bytes(self):
        self.run_deep(300)

    def run_deep(self, depth_bytes):
        deep = self.folder
        while len(deep) - len(self.folder) < depth_bytes:
            deep = os.path.join(deep, "a_folder_with_a_long_name")
        os.makedirs(deep)
        self.make(cases.config(), folder=deep)
        result = self.run_sentolar(cwd=deep)
        self.assertEqual(result.returncode, 0, result.stdout.decode("utf-8", "replace"))
        self.assertNewBulletin(os.path.join(deep, "OUT", "QUOTE.BBS"))
        # an absolute output folder elsewhere, then back to the deep folder
        write(os.path.join(deep, "SENTOLAR.CFG"), cases.config(
            OutputDirectory=("C:" + self.folder.replace("/", "\\") + "\\OUT").encode()))
        result = self.run_sentolar(cwd=deep)
        self.assertEqual(result.returncode, 0, result.stdout.decode("utf-8", "replace"))
        self.assertNewBulletin(os.path.join(self.folder, "OUT", "QUOTE.BBS"))


class Readers(Folder):
    """A caller polls the bulletin while two runs at a time replace it: every read is a whole
    bulletin, yesterday's or today's."""

    RUNS_EACH = 150

    def test_no_empty_or_partial_read(self):
        self.assertEqual(self.run_sentolar().returncode, 0)
        today = read(os.path.join(self.folder, "OUT", "QUOTE.BBS"))
        write(os.path.join(self.folder, "OUT", "QUOTE.BBS"), OLD)
        bulletin = os.path.join(self.folder, "OUT", "QUOTE.BBS")
        stop = threading.Event()
        seen = {"reads": 0, "bad": []}

        def reader():
            while not stop.is_set():
                try:
                    data = read(bulletin)
                except FileNotFoundError:
                    seen["bad"].append(b"(no file)")
                    continue
                seen["reads"] += 1
                if data not in (OLD, today):
                    seen["bad"].append(data[:60] + b"... %d bytes" % len(data))

        def writer(codes):
            for _ in range(self.RUNS_EACH):
                codes.append(self.run_sentolar().returncode)

        codes = []
        threads = [threading.Thread(target=reader)] + [threading.Thread(target=writer, args=(codes,))
                                                        for _ in range(2)]
        for t in threads:
            t.start()
        for t in threads[1:]:
            t.join()
        stop.set()
        threads[0].join()
        self.assertEqual(codes, [0] * (2 * self.RUNS_EACH))
        self.assertGreater(seen["reads"], 100)
        self.assertEqual(seen["bad"][:5], [])
        self.assertEqual(sorted(os.listdir(os.path.join(self.folder, "OUT"))), ["QUOTE.BBS"])


GROUPS = {c.__name__: c for c in (FullDisk, FileSizeLimit, Links, NoFile, DeepFolder, Readers)}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in GROUPS:
        sys.stderr.write("usage: real_faults.py SENTOLAR {%s}\n" % ",".join(GROUPS))
        sys.exit(2)
    SENTOLAR = os.path.abspath(sys.argv[1])
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(GROUPS[sys.argv[2]])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
