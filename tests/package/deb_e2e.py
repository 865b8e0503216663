#!/usr/bin/env python3
"""The Debian packages, built from the build tree, unpacked and run where they landed.

    deb_e2e.py CPACK_CONFIG

Builds the .debs with cpack into a scratch folder (sentolar, bbs-intro, bbsview), unpacks each
with dpkg-deb -x, checks what each installs and what it depends on, runs the unpacked sentolar
on the shipped example and the unpacked bbs-intro headless (its self-check must accept the file
as packaged), and runs lintian on them when lintian is there.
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


PACKAGES = ("sentolar", "bbs-intro", "bbsview")


def field(deb, name):
    """The package names of a Depends or Recommends field, without versions."""
    value = run("dpkg-deb", "-f", deb, name).stdout.decode()
    return sorted(part.split("(")[0].strip() for part in value.split(",") if part.strip())


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="sentolar_deb_")
        r = run("cpack", "--config", CPACK_CONFIG, "-G", "DEB", "-B", cls.scratch)
        if r.returncode != 0:
            raise AssertionError("cpack failed:\n" + r.stdout.decode() + r.stderr.decode())
        cls.debs = {}
        for package in PACKAGES:
            debs = glob.glob(os.path.join(cls.scratch, package + "_*.deb"))
            assert len(debs) == 1, (package, debs)
            cls.debs[package] = debs[0]
        # All three unpacked into one tree, as on a machine that has them all, and each
        # package's own files listed.
        cls.root = os.path.join(cls.scratch, "root")
        cls.files = {}
        for package, deb in cls.debs.items():
            r = run("dpkg-deb", "-x", deb, cls.root)
            assert r.returncode == 0, r.stderr
            listing = run("dpkg-deb", "-c", deb).stdout.decode().splitlines()
            cls.files[package] = {os.path.normpath(line.split()[-1]) for line in listing
                                  if not line.startswith("d")}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_each_package_installs_its_own_files_under_usr(self):
        expected = {
            "sentolar": ("usr/bin/sentolar", "usr/bin/quotefile", "usr/share/man/man1/sentolar.1.gz",
                         "usr/share/man/man1/quotefile.1.gz", "usr/share/doc/sentolar/copyright", "usr/share/doc/sentolar/guide.md",
                         "usr/share/doc/sentolar/examples/sentolar/SENTOLAR.CFG",
                         "usr/share/doc/sentolar/examples/sentolar/QUOTES.TXT",
                         "usr/share/doc/sentolar/examples/cron/sentolar.crontab",
                         "usr/share/doc/sentolar/examples/systemd/sentolar@.service",
                         "usr/lib/systemd/system/sentolar@.service",
                         "usr/lib/systemd/system/sentolar@.timer",
                         "usr/share/doc/sentolar/examples/systemd/sentolar@.timer",
                         "usr/share/sentolar/dos/SENTOLAR.EXE", "usr/share/sentolar/dos/INTRO.EXE",
                         "usr/share/sentolar/dos/SENTOLAR.ZIP"),
            "bbs-intro": ("usr/bin/bbs-intro", "usr/bin/introtext", "usr/share/man/man1/bbs-intro.1.gz",
                          "usr/share/man/man1/introtext.1.gz", "usr/share/doc/bbs-intro/copyright",
                          "usr/share/bbs-intro/fonts/iso01a-8x8.psf",
                          "usr/share/bbs-intro/fonts/Uni2-VGA8.psf"),
            "bbsview": ("usr/bin/bbsview", "usr/share/man/man1/bbsview.1.gz",
                        "usr/share/doc/bbsview/copyright"),
        }
        for package, paths in expected.items():
            for path in paths:
                self.assertIn(path, self.files[package], package)
            self.assertFalse([f for f in self.files[package] if not f.startswith("usr/")], package)
        everything = set().union(*self.files.values())
        # Debian's manual has intro(1) and intro(6); /usr/bin/intro would be too plain a name.
        self.assertFalse([f for f in everything
                          if f.startswith("usr/share/man/") and os.path.basename(f).startswith("intro.")])
        self.assertNotIn("usr/bin/intro", everything)
        self.assertEqual(sum(len(f) for f in self.files.values()), len(everything),
                         "a file in two packages")

    def test_each_package_depends_on_what_its_programs_need_only(self):
        # sentolar and quotefile carry their C++ runtime: the C library is all they need.
        self.assertEqual(["libc6"], field(self.debs["sentolar"], "Depends"))
        # The LF hint names unix2dos.
        self.assertEqual(["dos2unix"], field(self.debs["sentolar"], "Recommends"))
        intro = field(self.debs["bbs-intro"], "Depends")
        for package in ("libpng16-16", "libgif7", "zlib1g"):
            self.assertIn(package, intro)
        # Its fonts come with it: no console package and none of their install questions.
        self.assertFalse([p for p in intro if p.startswith("console") or "keyboard" in p], intro)
        # SDL2 is opened when a window is tried; the terminal and the capture work without it.
        self.assertFalse([p for p in intro if "sdl" in p], intro)
        self.assertEqual(["libsdl2-2.0-0"], field(self.debs["bbs-intro"], "Recommends"))
        self.assertIn("libansilove1", field(self.debs["bbsview"], "Depends"))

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

    def test_unpacked_intro_reads_the_fonts_it_ships(self):
        # A damaged shipped font is the one named: the intro looked beside itself first.
        fonts = os.path.join(self.scratch, "damaged")
        shutil.copytree(self.root, fonts, symlinks=True)
        low = os.path.join(fonts, "usr/share/bbs-intro/fonts/iso01a-8x8.psf")
        with open(low, "wb") as f:
            f.write(b"not a font")
        r = run(os.path.join(fonts, "usr/bin/bbs-intro"),
                env=dict(os.environ, PC_CAPTURE="frames=1;raw=1;dir=" + self.scratch))
        self.assertNotEqual(0, r.returncode)
        self.assertIn(low.encode(), r.stderr)

    def test_lintian_finds_nothing(self):
        if not shutil.which("lintian"):
            self.skipTest("no lintian")
        r = run("lintian", "--fail-on", "error,warning", "--tag-display-limit", "0",
                *self.debs.values())
        tags = [line for line in r.stdout.decode().splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual((0, []), (r.returncode, tags), r.stderr.decode())


if __name__ == "__main__":
    CPACK_CONFIG = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0], "-v"])
