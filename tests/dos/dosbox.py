"""Runs a batch of DOS commands in one headless DOSBox start and reads back what they leave.

A host folder is mounted as C:; the batch runs from C:\\_\\RUN.BAT and every program's exact exit
code is appended to C:\\_\\RC.TXT by a ladder of IF ERRORLEVEL lines (RC.BAT), so one start of
DOSBox (about 0.7 s) serves many cases. Batches that run at the same time on one folder each
need a control folder of their own (control="_2" for C:\\_2\\). Dates are fixed by starting
DOSBox under faketime; its clock then runs on from there.

    machine = DosBatch(folder, date="2024-03-05 12:00:00")
    machine.run(r"C:\\T\\SENTOLAR.EXE", "case1")   # the program, then its exit code as case1
    machine.line(r"C:\\T\\TEXTDUMP.COM C:\\CASE1.TXT")
    codes = machine.execute()                      # {"case1": 0}

DosBatch(..., emulator=NO_FPU_386) runs the same batch in DOSBox-X instead, as a 386 without
a maths coprocessor (dosbox_x.js, over the npm package "emulators"): the folder is copied into
its memory file system and back, and the date is set by its DATE command.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
from pathlib import Path

# faketime without its wrapper process (tests/lib/faketime-exec): signals reach the program
# and a killed run leaves no semaphore behind.
FAKETIME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib", "faketime-exec")

SKIP = 77  # CTest's SKIP_RETURN_CODE for every DOS test

CONFIG = """[sdl]
output=surface
[dosbox]
machine=svga_s3
memsize=16
[cpu]
core=auto
cycles={cycles}
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "{root}"
c:
call C:\\{control}\\RUN.BAT
exit
"""

# The batch file that turns the error level of the last program into a number: DOS batch files
# can only test "at least n", so each code is pinned between n and n + 1. The value always has
# three digits: the environment that every program gets a copy of keeps its size, and so the
# free memory that STATE.COM reports stays comparable from one program to the next.
_LADDER = (["@echo off", "SET RC=???"]
           + ["IF ERRORLEVEL %d IF NOT ERRORLEVEL %d SET RC=%03d" % (n, n + 1, n) for n in range(255)]
           + ["IF ERRORLEVEL 255 SET RC=255", "echo %1 %RC%>>C:\\{control}\\RC.TXT"])


# DOSBox-X as a 386 without a coprocessor; the batch is the same as for DOSBox.
NO_FPU_386 = "dosbox-x-386-nofpu"
CONFIG_NO_FPU_386 = """[cpu]
cputype=386
fpu=false
core=normal
cycles=max
[autoexec]
mount c .
c:
{date}
call C:\\{control}\\RUN.BAT
"""
DOSBOX_X_RUNNER = Path(__file__).resolve().parent / "dosbox_x.js"
# What Node prints when the emulator's WebAssembly traps, and how often a batch is started in all.
EMULATOR_TRAP = "RuntimeError: null function or function signature mismatch"
EMULATOR_ATTEMPTS = 3


def emulators_dir():
    """Where the npm package "emulators" is installed (scripts/install-deps.sh puts it beside
    this file), or None."""
    folder = Path(os.environ.get("EMULATORS_DIR", Path(__file__).resolve().parent))
    return folder if (folder / "node_modules" / "emulators" / "package.json").is_file() else None


class DosBoxFailed(Exception):
    pass


def missing_tools():
    """What is missing on this machine for running DOSBox tests (empty when nothing)."""
    return [tool for tool in ("dosbox", "faketime") if shutil.which(tool) is None]


def write_dos_text(path, lines):
    """A DOS text file: the lines joined by CR LF, code page 437."""
    Path(path).write_bytes(("\r\n".join(lines) + "\r\n").encode("cp437"))


class DosBatch:
    def __init__(self, root, date=None, cycles="max", timeout=180, control="_", emulator="dosbox"):
        self.root = Path(root)
        self.emulator = emulator
        self.control = control
        self.date = date
        self.cycles = cycles
        self.timeout = timeout
        self.lines = ["@echo off", "SET RC=???"]
        self.tags = []
        self.log = ""

    def line(self, text):
        """One batch line as it is."""
        self.lines.append(text)

    def run(self, command, tag):
        """A program, then its exit code recorded under tag (letters and digits only)."""
        if not tag.isalnum():
            raise ValueError("exit code tags are letters and digits: %r" % tag)
        self.lines.append(command)
        self.lines.append("CALL C:\\%s\\RC.BAT %s" % (self.control, tag))
        self.tags.append(tag)

    def execute(self):
        """Runs the batch; returns {tag: exit code}. Raises DosBoxFailed when DOSBox does not
        get to the end of the batch in time."""
        control = self.root / self.control
        control.mkdir(parents=True, exist_ok=True)
        for name in ("RC.TXT", "DONE.TXT"):
            (control / name).unlink(missing_ok=True)
        write_dos_text(control / "RC.BAT", [line.replace("{control}", self.control) for line in _LADDER])
        lines = self.lines
        if self.emulator == NO_FPU_386:
            # only files are copied into DOSBox-X's file system: empty folders are made first
            empty = sorted(p for p in self.root.rglob("*") if p.is_dir() and not any(p.iterdir()))
            lines = lines[:1] + ["MD C:\\" + str(p.relative_to(self.root)).replace("/", "\\") for p in empty] + lines[1:]
        write_dos_text(control / "RUN.BAT", lines + ["echo done>C:\\%s\\DONE.TXT" % self.control])
        if self.emulator == NO_FPU_386:
            self._execute_dosbox_x()
        else:
            self._execute_dosbox()
        if not (control / "DONE.TXT").exists():
            raise DosBoxFailed("DOSBox did not finish the batch\n" + self.log[-3000:])
        codes = {}
        rc_file = control / "RC.TXT"
        for text in (rc_file.read_text("cp437").splitlines() if rc_file.exists() else []):
            tag, _, value = text.strip().partition(" ")
            codes[tag] = int(value) if value.isdigit() else None
        missing = [t for t in self.tags if t not in codes]
        if missing:
            raise DosBoxFailed("no exit code recorded for %s\n%s" % (missing, self.log[-3000:]))
        return codes

    def _execute_dosbox_x(self):
        with tempfile.TemporaryDirectory(prefix="dosbox-x-") as home:
            conf = Path(home) / "dosbox.conf"
            date = ""
            if self.date:
                year, month, day = self.date.split()[0].split("-")
                date = "DATE %s/%s/%s" % (month, day, year)
            conf.write_text(CONFIG_NO_FPU_386.format(date=date, control=self.control))
            env = dict(os.environ, EMULATORS_DIR=str(emulators_dir()))
            command = ["node", str(DOSBOX_X_RUNNER), str(self.root.resolve()), str(conf), self.control,
                       str(self.timeout)]
            # The WebAssembly build of DOSBox-X now and then traps in its own code under heavy
            # load, seconds after it starts, whatever it runs. Nothing has been written back below
            # the root then, so the same batch is simply started again.
            for attempt in range(1, EMULATOR_ATTEMPTS + 1):
                self.log, _ = _run_with_timeout(command, env, self.timeout + 30, cwd=home)
                finished = (self.root / self.control / "DONE.TXT").exists()
                if finished or EMULATOR_TRAP not in self.log or attempt == EMULATOR_ATTEMPTS:
                    break
                sys.stderr.write("DOSBox-X trapped in its own code (attempt %d); starting it again\n" % attempt)

    def _execute_dosbox(self):
        with tempfile.TemporaryDirectory(prefix="dosbox-") as home:
            conf = Path(home) / "dosbox.conf"
            conf.write_text(CONFIG.format(cycles=self.cycles, root=self.root.resolve(), control=self.control))
            env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=home)
            command = ["dosbox", "-conf", str(conf), "-noconsole"]
            if self.date:
                command = [FAKETIME, self.date] + command
            self.log, _ = _run_with_timeout(command, env, self.timeout, cwd=home)


def _run_with_timeout(command, env, timeout, cwd):
    process = subprocess.Popen(command, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               start_new_session=True)
    try:
        output, _ = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        output, _ = process.communicate()
        raise DosBoxFailed("DOSBox ran longer than %d s\n%s" % (timeout, output.decode(errors="replace")[-3000:]))
    return output.decode(errors="replace"), process.returncode


def find_dos_file(folder, name):
    """A file that DOS created, found the way DOSBox mounts resolve names: case-insensitively."""
    folder = Path(folder)
    if not folder.is_dir():
        return None
    for entry in folder.iterdir():
        if entry.name.upper() == name.upper():
            return entry
    return None
