#!/usr/bin/env python3
"""What the tools and the capture leave at an output name, for every kind of thing found there.

    output_targets_e2e.py --list
    output_targets_e2e.py QUOTEFILE BBSVIEW INTRO INTROTEXT --case NAME

One table of targets (a regular file of another owner and mode, nothing, a link, a dangling
link, a character device made with mknod, a FIFO with a reader and one without, standard
output) run against quotefile import, bbsview --png and the intro's capture (frame-0001.png,
run.gif). Afterwards: the kind of node at the name, its owner, group and mode, the bytes that
arrived, what happened to a link's target, and that no temporary file was left. Run as root,
as a sysop's cron job would; skipped otherwise. capture_signal ends a capture with SIGTERM and
SIGHUP while its GIF is written, capture_full_disk fills a small tmpfs with it: either way no
temporary file stays and the earlier run.gif is kept. size_limit runs each writer under a file
size limit (prlimit --fsize) smaller than what it writes: a clear error and a failing exit code,
the old file kept, no temporary file left.
"""

import os
import stat
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from case_runner import SKIP, Failure, Skip, run_case  # noqa: E402

OTHER_UID, OTHER_GID = 4321, 8765


def machine_environment():
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "PC_CAPTURE", "PC_TEXT_DUMP", "PC_DRIVES", "SDL_VIDEODRIVER")}
    return env


class Tool:
    """Runs one writer with its output at a given name inside a folder."""

    def __init__(self, kind, program, folder):
        self.kind, self.program, self.folder = kind, program, folder
        self.inputs = os.path.join(folder, "inputs")
        os.mkdir(self.inputs)
        if kind == "quotefile":
            with open(os.path.join(self.inputs, "quotes"), "wb") as f:
                f.write(b"One quote.\n%\nAnother one.\n%\n")
        elif kind == "bbsview":
            with open(os.path.join(self.inputs, "bulletin.bbs"), "wb") as f:
                f.write(b"@X1FHello@X07 board\r\n")

    # The name the writer is told, for an output named name in folder out.
    def run(self, out, name):
        if self.kind == "quotefile":
            return subprocess.run([self.program, "import", "--quiet", os.path.join(self.inputs, "quotes"),
                                   "-o", name if name == "-" else os.path.join(out, name)],
                                  capture_output=True, timeout=60, stdin=subprocess.DEVNULL)
        if self.kind == "bbsview":
            return subprocess.run([self.program, "--png", name if name == "-" else os.path.join(out, name),
                                   os.path.join(self.inputs, "bulletin.bbs")],
                                  capture_output=True, timeout=60, stdin=subprocess.DEVNULL)
        env = machine_environment()
        env["PC_CAPTURE"] = "frames=2;png=1;gif=run.gif;dir=" + out
        env["PC_TEXT_DUMP"] = os.path.join(self.folder, "screen.dump")
        return subprocess.run([self.program], cwd=self.folder, env=env, capture_output=True, timeout=120,
                              stdin=subprocess.DEVNULL)

    def names(self):
        return ["frame-0001.png", "run.gif"] if self.kind == "capture" else ["out"]


def node(path):
    try:
        return os.lstat(path)
    except FileNotFoundError:
        return None


def kind_of(st):
    if st is None:
        return "nothing"
    for test, name in ((stat.S_ISLNK, "link"), (stat.S_ISREG, "file"), (stat.S_ISCHR, "character device"),
                       (stat.S_ISFIFO, "FIFO"), (stat.S_ISDIR, "folder")):
        if test(st.st_mode):
            return name
    return "other"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check_targets(kind, program):
    if os.geteuid() != 0:
        raise Skip("needs root: files of another owner, device nodes")
    with tempfile.TemporaryDirectory() as folder:
        os.chmod(folder, 0o755)
        tool = Tool(kind, program, folder)
        # The bytes each name gets when nothing is in the way.
        reference = os.path.join(folder, "reference")
        os.mkdir(reference)
        done = tool.run(reference, "out")
        if done.returncode != 0:
            raise Failure("a plain run: exit code %d: %s" % (done.returncode, done.stderr.decode()))
        expected = {name: read(os.path.join(reference, name)) for name in tool.names()}
        rows = 0
        for row in ("another owner", "missing", "link", "dangling link", "character device", "FIFO with a reader",
                    "FIFO without a reader", "standard output"):
            if row == "standard output" and kind == "capture":
                continue  # the capture names files in its folder only
            out = os.path.join(folder, row.replace(" ", "-"))
            os.mkdir(out)
            readers, received = [], {}
            for name in tool.names():
                path = os.path.join(out, name)
                if row == "another owner":
                    with open(path, "wb") as f:
                        f.write(b"old")
                    os.chown(path, OTHER_UID, OTHER_GID)
                    os.chmod(path, 0o640)
                elif row == "link":
                    with open(path + ".target", "wb") as f:
                        f.write(b"old")
                    os.symlink(name + ".target", path)
                elif row == "dangling link":
                    os.symlink(name + ".nowhere", path)
                elif row == "character device":
                    try:
                        os.mknod(path, 0o666 | stat.S_IFCHR, os.makedev(1, 3))  # as /dev/null
                    except PermissionError:
                        raise Skip("mknod is not permitted here")
                elif row.startswith("FIFO"):
                    os.mkfifo(path)
                    if row == "FIFO with a reader":
                        def reader(p=path, n=name):
                            with open(p, "rb") as f:
                                received[n] = f.read()
                        readers.append(threading.Thread(target=reader, daemon=True))
                        readers[-1].start()
            old = os.umask(0o022)
            try:
                done = tool.run(out, "-" if row == "standard output" else "out")
            finally:
                os.umask(old)
            if row == "FIFO without a reader":
                if done.returncode == 0 or done.returncode >= 128 or b"nobody reads" not in done.stderr:
                    raise Failure("%s: %s: exit code %d, %r" % (kind, row, done.returncode, done.stderr))
            elif done.returncode != 0:
                raise Failure("%s: %s: exit code %d: %s" % (kind, row, done.returncode, done.stderr.decode()))
            for thread in readers:
                thread.join(30)
            for name in tool.names():
                path = os.path.join(out, name)
                st = node(path)
                what = "%s: %s, %s" % (kind, row, name)
                if row == "standard output":
                    if done.stdout != expected[name] or st is not None:
                        raise Failure("%s: standard output differs, or a file named - was made" % what)
                    continue
                want = {"character device": "character device", "FIFO with a reader": "FIFO",
                        "FIFO without a reader": "FIFO"}.get(row, "file")
                if kind_of(st) != want:
                    raise Failure("%s: a %s at the name, not a %s" % (what, kind_of(st), want))
                if row == "another owner" and (st.st_uid, st.st_gid, st.st_mode & 0o7777) != (OTHER_UID, OTHER_GID, 0o640):
                    raise Failure("%s: owner %d:%d mode %o, not %d:%d 640" %
                                  (what, st.st_uid, st.st_gid, st.st_mode & 0o7777, OTHER_UID, OTHER_GID))
                if row in ("missing", "link", "dangling link") and (st.st_uid, st.st_mode & 0o7777) != (0, 0o644):
                    raise Failure("%s: owner %d mode %o, not root's 644" % (what, st.st_uid, st.st_mode & 0o7777))
                if want == "file" and read(path) != expected[name]:
                    raise Failure("%s: the new file's bytes differ from a plain run's" % what)
                if row == "character device" and st.st_rdev != os.makedev(1, 3):
                    raise Failure("%s: the device node was changed" % what)
                if row == "FIFO with a reader" and received.get(name) != expected[name]:
                    raise Failure("%s: the reader got %d bytes, not the %d of a plain run" %
                                  (what, len(received.get(name, b"")), len(expected[name])))
                if row == "link" and read(path + ".target") != b"old":
                    raise Failure("%s: the link's target was written" % what)
                if row == "dangling link" and node(path + ".nowhere") is not None:
                    raise Failure("%s: the dangling link's target was made" % what)
            leftovers = [n for n in os.listdir(out) if n.startswith(".")]
            if leftovers:
                raise Failure("%s: %s: temporary files left: %s" % (kind, row, leftovers))
            rows += 1
        print("  %s: %d targets as they should be" % (kind, rows))


def capture_ended_by_signal(intro):
    """SIGTERM or SIGHUP in the middle of a capture: the GIF's temporary file goes with the
    process, and the run.gif of an earlier run stays as it was."""
    import signal
    import time
    with tempfile.TemporaryDirectory() as folder:
        for signal_number in (signal.SIGTERM, signal.SIGHUP):
            with open(os.path.join(folder, "run.gif"), "wb") as f:
                f.write(b"earlier run")
            env = machine_environment()
            env["PC_CAPTURE"] = "frames=1000000;gif=run.gif;dir=" + folder
            env["PC_TEXT_DUMP"] = os.devnull
            process = subprocess.Popen([intro], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.PIPE)
            deadline = time.monotonic() + 30
            while not [n for n in os.listdir(folder) if n.startswith(".run.gif.")]:
                if time.monotonic() > deadline or process.poll() is not None:
                    process.kill()
                    raise Failure("no temporary GIF appeared while the capture ran")
                time.sleep(0.01)
            process.send_signal(signal_number)
            process.wait(60)
            if process.returncode != -signal_number:
                raise Failure("signal %d: exit status %d" % (signal_number, process.returncode))
            if sorted(os.listdir(folder)) != ["run.gif"] or read(os.path.join(folder, "run.gif")) != b"earlier run":
                raise Failure("signal %d: left %s" % (signal_number, sorted(os.listdir(folder))))


def capture_full_disk(intro):
    """A capture whose GIF fills a 64 KiB tmpfs: exit 1 with the reason, the earlier run.gif kept,
    no temporary file left."""
    import shutil
    if shutil.which("unshare") is None:
        raise Skip("no unshare")
    # A mount namespace of its own is refused without the right (a container) and in a chroot,
    # whose root is no mount point whose propagation unshare could change.
    refused = subprocess.run(["unshare", "-m", "true"], stdin=subprocess.DEVNULL, capture_output=True)
    if refused.returncode != 0:
        raise Skip("unshare -m is refused here: " + refused.stderr.decode(errors="replace").strip())
    with tempfile.TemporaryDirectory() as folder:
        script = ('mount -t tmpfs -o size=64k tmpfs "$1" || exit 77; printf "earlier run" > "$1/run.gif"; '
                  'PC_CAPTURE="frames=2000;gif=run.gif;dir=$1" PC_TEXT_DUMP=/dev/null "$2"; status=$?; '
                  'ls -A "$1"; cat "$1/run.gif"; exit $status')
        done = subprocess.run(["unshare", "-m", "sh", "-c", script, "sh", folder, intro], env=machine_environment(),
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        if done.returncode == SKIP or b"Operation not permitted" in done.stderr:
            raise Skip("no tmpfs can be mounted here")
        if done.returncode != 1 or b"disk full" not in done.stderr:
            raise Failure("exit code %d: %r" % (done.returncode, done.stderr[-300:]))
        if done.stdout != b"run.gif\nearlier run":
            raise Failure("the folder afterwards: %r" % done.stdout[-300:])


def writers_past_size_limit(programs):
    """Each writer's output over an older file, under a file size limit smaller than the output:
    the write fails (the signal must not kill the writer half-way), the old file stays, and
    nothing else is left in the folder."""
    import shutil
    if shutil.which("prlimit") is None:
        raise Skip("prlimit is not installed")
    limit = 20
    with tempfile.TemporaryDirectory() as folder:
        inputs = os.path.join(folder, "inputs")
        os.mkdir(inputs)
        with open(os.path.join(inputs, "quotes"), "wb") as f:
            f.write(b"One quote that is longer than the limit.\n%\nAnother one.\n%\n")
        with open(os.path.join(inputs, "bulletin.bbs"), "wb") as f:
            f.write(b"@X1FHello@X07 board\r\n")
        out = os.path.join(folder, "out")
        os.mkdir(out)
        intro_copy = os.path.join(out, "INTRO")
        shutil.copyfile(programs["capture"], intro_copy)
        os.chmod(intro_copy, 0o755)
        intro_bytes = read(intro_copy)
        runs = [
            ("quotefile", [programs["quotefile"], "import", "--quiet", os.path.join(inputs, "quotes"),
                           "-o", os.path.join(out, "QUOTES.TXT")], "QUOTES.TXT", {}),
            ("bbsview", [programs["bbsview"], "--png", os.path.join(out, "bulletin.png"),
                         os.path.join(inputs, "bulletin.bbs")], "bulletin.png", {}),
            ("introtext", [programs["introtext"], "set", intro_copy, "A new scroll text, much longer than the old one. " * 20], "INTRO", {}),
            ("capture", [programs["capture"]], "frame-0001.png",
             {"PC_CAPTURE": "png=1;dir=" + out, "PC_TEXT_DUMP": os.devnull}),
        ]
        for kind, command, name, extra in runs:
            target = os.path.join(out, name)
            old = intro_bytes if name == "INTRO" else b"the old file, kept"
            if name != "INTRO":
                with open(target, "wb") as f:
                    f.write(old)
            # The intro copy is larger than the limit already: only what is written counts.
            size = limit if name != "INTRO" else len(intro_bytes) + limit
            env = dict(machine_environment(), **extra)
            done = subprocess.run(["prlimit", "--fsize=%d" % size] + command, env=env, capture_output=True,
                                  timeout=60, stdin=subprocess.DEVNULL)
            if done.returncode <= 0:
                raise Failure("%s: exit status %d past the size limit" % (kind, done.returncode))
            if b"too large" not in done.stderr.lower():
                raise Failure("%s: the error does not say why: %r" % (kind, done.stderr[-300:]))
            if read(target) != old:
                raise Failure("%s: the old file was not kept" % kind)
            left = sorted(set(os.listdir(out)) - {"INTRO", "QUOTES.TXT", "bulletin.png", "frame-0001.png"})
            if left:
                raise Failure("%s: left in the folder: %s" % (kind, left))
            print("  %s: exit %d, old file kept, nothing left" % (kind, done.returncode))


CASES = ["quotefile", "bbsview", "capture", "capture_signal", "capture_full_disk", "size_limit"]


def main(argv):
    if "--list" in argv:
        print("\n".join(CASES))
        return 0
    if len(argv) != 7 or argv[5] != "--case" or argv[6] not in CASES:
        sys.stderr.write(__doc__)
        return 2
    programs = {"quotefile": argv[1], "bbsview": argv[2], "capture": argv[3], "capture_signal": argv[3],
                "capture_full_disk": argv[3], "introtext": argv[4]}
    programs = {kind: os.path.abspath(path) for kind, path in programs.items()}
    name = argv[6]
    if name == "size_limit":
        return run_case(name, lambda: writers_past_size_limit(programs))
    program = programs[name]
    if name == "capture_signal":
        return run_case(name, lambda: capture_ended_by_signal(program))
    if name == "capture_full_disk":
        return run_case(name, lambda: capture_full_disk(program))
    return run_case(name, lambda: check_targets(name, program))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
