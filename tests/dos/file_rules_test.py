#!/usr/bin/env python3
"""The DOS rules for names and devices, on both targets: RULES.EXE in DOSBox and the host's
rules program run the same list of file operations through the facade (tests/dos/programs/
rules.cpp) in the same folder, and each answer is checked against what DOSBox 0.74 does, which
is the table below; then the files left in the folder.

FileRulesHost: the host PC (needs only the host program, HOST_RULES).
FileRulesDos: DOSBox (skips without dosbox or DOS_RULES).

Where the host answers otherwise on purpose, the row says so with its own answer:
- COM3, COM4, LPT2 and LPT3 are devices on DOS; DOSBox without those ports makes them files.
- The host renames onto an existing file in one step, so that a reader never misses the file;
  DOS refuses (5), and the programs then move the old file aside first.
- A directory's attributes: DOSBox adds the archive bit (30h), the host reports 10h as DOS does.
- A unique name (AH=5Ah): DOS makes eight letters and digits; the host's name is "~", seven
  digits of the process id, ".$" and two more digits, so that a killed run's temporary file is
  known for one and removed by the next run, and a sysop's file never is.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import dostest
from dosbox import DosBatch

OK_WRITE = "0 write=0 count=6 info=0002 close=0"
DEVICE = "0 info=80A0 close=0"

# command, DOSBox's answer, the host's answer where it differs on purpose
RULES = [
    # the DOS devices, in any existing directory and with any extension
    ("open NUL w", "0 info=8084 close=0"),
    ("open NUL.TXT w", "0 info=8084 close=0"),
    ("open CON w", "0 info=80D3 close=0"),
    ("open PRN w", DEVICE),
    ("open LPT1 w", DEVICE),
    ("open AUX w", DEVICE),
    ("open COM1 w", DEVICE),
    ("open COM2 w", DEVICE),
    ("open SUB\\PRN.BBS w", DEVICE),
    ("open COM3 w", "2", DEVICE),
    ("open LPT2 w", "2", DEVICE),
    ("open NOSUCH\\NUL w", "3"),
    ("write NUL", "0 write=0 count=6 info=8084 close=0"),
    ("write PRN", "0 write=0 count=6 info=80A0 close=0"),
    ("write LPT1.BBS", "0 write=0 count=6 info=80A0 close=0"),
    # a serial port without a line: a write fault on the host; DOSBox's code is none of DOS's
    ("write AUX", "0 write=3 count=0 info=80A0 close=0", "0 write=29 count=0 info=80A0 close=0"),
    ("write COM1", "0 write=3 count=0 info=80A0 close=0", "0 write=29 count=0 info=80A0 close=0"),
    ("write SUB\\LPT3.TXT", OK_WRITE, "0 write=0 count=6 info=80A0 close=0"),
    ("attributes NUL", "2"),
    ("delete NUL", "2"),
    ("rename EXIST.TXT NUL", "2"),
    # files and directories
    ("attributes EXIST.TXT", "0 attributes=20"),
    ("attributes SUB", "0 attributes=30", "0 attributes=10"),
    ("attributes NOSUCH.TXT", "2"),
    ("open EXIST.TXT w", "0 info=0002 close=0"),
    ("open SUB w", "5"),
    ("open EXIST.TXT. w", "2"),
    ("delete SUB", "2"),
    ("delete NOSUCH.TXT", "2"),
    # names cut to 8.3 as DOS cuts them
    ("write VERYLONGNAME.EXTENSION", OK_WRITE),
    ("write ABCDEFGHIJ", OK_WRITE),
    ("write SHORT.TOOLONG", OK_WRITE),
    ("write DOT.", OK_WRITE),
    ("write A+B.TXT", OK_WRITE),
    ("write A~B.TXT", OK_WRITE),
    ("write A.B.C", "2"),
    ("rename OTHER.TXT LONGERNAME12.TEXT", "0"),
    # characters DOS refuses: "path not found", for every call
] + [("write A%sB.TXT" % c, "3") for c in ',;=[]|<>":\t'] + [
    ("open A,B.TXT r", "3"),
    ("attributes A|B.TXT", "3"),
    ("delete A[B.TXT", "3"),
    ("rename EXIST.TXT A=B.TXT", "3"),
    ("open A|B\\X.TXT r", "3"),
    # a name that starts with a blank is no name: "file not found" for every call, the
    # directory of a unique name and find included; blanks after a drive or a backslash are
    # dropped
    ("open '   EXIST.TXT' r", "2"),
    ("open ' SUB\\IN.TXT' r", "2"),
    ("open ' C:EXIST.TXT' r", "2"),
    ("write '   NEW.TXT'", "2"),
    ("attributes '   EXIST.TXT'", "2"),
    ("delete '   EXIST.TXT'", "2"),
    ("find '   *.TXT'", "2"),
    ("rename OTHER.TXT '   REN.TXT'", "2"),
    ("rename '   OTHER.TXT' REN.TXT", "2"),
    ("unique '   \\'", "2"),
    ("chdir '   SUB'", "2"),
    ("open '   ' r", "2"),
    ("open 'SUB\\  IN.TXT' r", "0 info=0002 close=0"),
    ("open 'C: EXIST.TXT' r", "0 info=0002 close=0"),
    ("chdir '\\  SUB'", "0"),
    # unique names
    ("unique SUB\\", "0 name=8", "0 name=12 odd"),
    ("unique .\\", "0 name=8", "0 name=12 odd"),
    ("unique C:.\\", "0 name=8", "0 name=12 odd"),
    ("unique NOSUCH\\", "3"),
    # renaming
    ("rename NOSUCH.TXT X.TXT", "2"),
    ("rename LONGERNA.TEX SUB\\MOVED.TXT", "0"),
    ("rename EXIST.TXT SUB\\IN.TXT", "5", "0"),
]

# What the folder holds afterwards (upper-case relative paths), on each target.
LEFT_COMMON = {"SUB", "SUB\\MOVED.TXT", "VERYLONG.EXT", "ABCDEFGH", "SHORT.TOO", "DOT", "A+B.TXT", "A~B.TXT"}
LEFT_ON_DOS = LEFT_COMMON | {"EXIST.TXT", "SUB\\IN.TXT", "SUB\\LPT3.TXT"}
LEFT_ON_HOST = LEFT_COMMON | {"SUB\\IN.TXT"}
PROGRAM_FILES = {"RULES.TXT", "RESULT.TXT", "T", "T\\RULES.EXE", "_"}


def prepare(folder):
    folder.mkdir(parents=True)
    (folder / "EXIST.TXT").write_bytes(b"old\r\n")
    (folder / "OTHER.TXT").write_bytes(b"other\r\n")
    (folder / "SUB").mkdir()
    (folder / "SUB" / "IN.TXT").write_bytes(b"in\r\n")
    (folder / "RULES.TXT").write_bytes(("\r\n".join(rule[0] for rule in RULES) + "\r\n").encode("cp437"))


def results(folder):
    lines = (folder / "RESULT.TXT").read_bytes().decode("cp437").splitlines()
    return [line.split(" = ", 1) for line in lines]


def left_in(folder):
    names = {str(p.relative_to(folder)).replace("/", "\\").upper() for p in folder.rglob("*")}
    return {n for n in names if not n.startswith("_\\")} - PROGRAM_FILES


class Rules:
    answer_column = 1
    left = set()

    def test_every_answer(self):
        got = results(self.folder)
        self.assertEqual([g[0] for g in got], [rule[0] for rule in RULES])
        for rule, (_, answer) in zip(RULES, got):
            expected = rule[2] if self.answer_column == 2 and len(rule) > 2 else rule[1]
            with self.subTest(command=rule[0]):
                self.assertEqual(answer, expected)

    def test_files_left(self):
        self.assertEqual(left_in(self.folder), self.left)


class FileRulesHost(Rules, unittest.TestCase):
    answer_column = 2
    left = LEFT_ON_HOST

    @classmethod
    def setUpClass(cls):
        program = dostest.setting("HOST_RULES")
        if not program or not Path(program).is_file():
            print("skipped: HOST_RULES (%s) not built" % program)
            sys.exit(dostest.SKIP)
        cls.temp = tempfile.TemporaryDirectory(prefix="rules-host-")
        cls.folder = Path(cls.temp.name) / "C"
        prepare(cls.folder)
        env = dict(os.environ, PC_DRIVES="C=%s" % cls.folder)
        env.pop("PC_FAULTS", None)
        subprocess.run([program], cwd=cls.folder, env=env, stdin=subprocess.DEVNULL, check=True, timeout=60,
                       stdout=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()


class FileRulesDos(Rules, unittest.TestCase):
    left = LEFT_ON_DOS

    @classmethod
    def setUpClass(cls):
        dostest.skip_unless_present("DOS_RULES")
        cls.temp = tempfile.TemporaryDirectory(prefix="rules-dos-")
        cls.folder = Path(cls.temp.name) / "C"
        prepare(cls.folder)
        (cls.folder / "T").mkdir()
        shutil.copyfile(dostest.setting("DOS_RULES"), cls.folder / "T" / "RULES.EXE")
        machine = DosBatch(cls.folder)
        machine.run(dostest.TOOLS + "RULES.EXE", "rules")
        codes = machine.execute()
        assert codes["rules"] == 0, codes

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()


if __name__ == "__main__":
    dostest.run_group({"FileRulesHost": FileRulesHost, "FileRulesDos": FileRulesDos})
