#!/usr/bin/env python3
"""The Debian package, built from the build tree, unpacked and run where it landed.

    deb_e2e.py CPACK_CONFIG

Builds the .deb with cpack into a scratch folder, unpacks it with dpkg-deb -x, checks what it
installs and what it depends on, runs the unpacked sentolar on the shipped example and the
unpacked bbs-intro headless (its self-check must accept the file as packaged), and runs lintian
on it when lintian is there.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CPACK_CONFIG = None


def run(*args, **kwargs):
    kwargs.setdefault("stdin", subprocess.DEVNULL)
    return subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300, **kwargs)


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="sentolar_deb_")
        r = run("cpack", "--config", CPACK_CONFIG, "-G", "DEB", "-B", cls.scratch)
        if r.returncode != 0:
            raise AssertionError("cpack failed:\n" + r.stdout.decode() + r.stderr.decode())
        debs = glob.glob(os.path.join(cls.scratch, "sentolar_*.deb"))
        assert len(debs) == 1, debs
        cls.deb = debs[0]
        cls.root = os.path.join(cls.scratch, "root")
        r = run("dpkg-deb", "-x", cls.deb, cls.root)
        assert r.returncode == 0, r.stderr

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_installs_under_usr_with_names_of_its_own(self):
        files = set()
        for top, _, names in os.walk(self.root):
            files |= {os.path.relpath(os.path.join(top, n), self.root) for n in names}
        for expected in ("usr/bin/sentolar", "usr/bin/bbs-intro", "usr/bin/introtext",
                         "usr/share/man/man1/sentolar.1.gz", "usr/share/man/man1/bbs-intro.1.gz",
                         "usr/share/man/man1/introtext.1.gz", "usr/share/doc/sentolar/copyright",
                         "usr/share/doc/sentolar/examples/sentolar/SENTOLAR.CFG",
                         "usr/share/doc/sentolar/examples/sentolar/QUOTES.TXT",
                         "usr/share/doc/sentolar/examples/cron/sentolar.crontab",
                         "usr/share/doc/sentolar/examples/systemd/sentolar.service",
                         "usr/share/doc/sentolar/examples/systemd/sentolar.timer",
                         "usr/share/sentolar/dos/SENTOLAR.EXE", "usr/share/sentolar/dos/INTRO.EXE"):
            self.assertIn(expected, files)
        # Debian's manual has intro(1) and intro(6); /usr/bin/intro would be too plain a name.
        self.assertFalse([f for f in files if os.path.basename(f).startswith("intro.")], files)
        self.assertNotIn("usr/bin/intro", files)
        self.assertFalse([f for f in files if not f.startswith("usr/")], files)

    def test_depends_on_the_libraries_and_fonts(self):
        depends = run("dpkg-deb", "-f", self.deb, "Depends").stdout.decode()
        for package in ("libsdl2-2.0-0", "libpng16-16", "libgif7", "zlib1g", "console-data", "console-setup-linux"):
            self.assertIn(package, depends)

    def test_unpacked_sentolar_runs_the_shipped_example(self):
        board = os.path.join(self.scratch, "board")
        shutil.copytree(os.path.join(self.root, "usr/share/doc/sentolar/examples/sentolar"), board)
        os.mkdir(os.path.join(board, "OUT"))
        sentolar = os.path.join(self.root, "usr/bin/sentolar")
        r = run(sentolar, cwd=board)
        self.assertEqual((0, b""), (r.returncode, r.stderr), r.stdout.decode())
        self.assertIn(" Using Quote", r.stdout.decode())
        with open(os.path.join(board, "OUT", "QUOTE.BBS"), "rb") as f:
            self.assertEqual(20, f.read().count(b"\r\n"))
        r = run(sentolar, "--check", cwd=board)
        self.assertEqual(0, r.returncode, r.stdout.decode() + r.stderr.decode())
        self.assertTrue(run(sentolar, "--version").stdout.startswith(b"sentolar 1."))

    def test_unpacked_intro_passes_its_self_check(self):
        intro = os.path.join(self.root, "usr/bin/bbs-intro")
        r = run(intro, env=dict(os.environ, PC_CAPTURE="frames=2;raw=2;dir=" + self.scratch))
        self.assertEqual(0, r.returncode, r.stderr.decode())
        self.assertTrue(os.path.exists(os.path.join(self.scratch, "frame-0002.raw")))
        self.assertTrue(run(intro, "--version").stdout.startswith(b"bbs-intro 1."))

    def test_lintian_finds_nothing(self):
        if not shutil.which("lintian"):
            self.skipTest("no lintian")
        r = run("lintian", "--fail-on", "error,warning", "--tag-display-limit", "0", self.deb)
        tags = [line for line in r.stdout.decode().splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual((0, []), (r.returncode, tags), r.stderr.decode())


if __name__ == "__main__":
    CPACK_CONFIG = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0], "-v"])
