#!/usr/bin/env python3
"""quotefile end to end: Debian's real fortune collections imported and used by sentolar, the
command line's exit codes, and a full disk.

    quotefile_e2e.py --list
    quotefile_e2e.py QUOTEFILE SENTOLAR --case NAME

fortunes_min and fortunes_de import the collections of Debian's fortunes-min and fortunes-de
(installed by scripts/install-deps.sh), check the quotes file that comes out, and run sentolar
on it with the shipped example's configuration: it must write its bulletin and end with 0.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLE = os.path.join(HERE, "..", "..", "..", "examples", "sentolar", "SENTOLAR.CFG")
FORTUNES = "/usr/share/games/fortunes"
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from case_runner import SKIP, Failure, Skip, run_case  # noqa: E402


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, timeout=120, **kwargs)


def check_quotes_file(data, what):
    """The form sentolar wants: CR LF after every quote, nothing longer than 79, no byte 26."""
    if not data.endswith(b"\r\n"):
        raise Failure("%s does not end with CR LF" % what)
    lines = data[:-2].split(b"\r\n")
    for number, line in enumerate(lines, start=1):
        if len(line) > 79 or len(line) == 0:
            raise Failure("%s line %d has %d characters" % (what, number, len(line)))
        if any(b < 0x20 or b == 0x7F for b in line):
            raise Failure("%s line %d holds a control byte: %r" % (what, number, line))
        if line != line.strip(b" ") or b"  " in line:
            raise Failure("%s line %d has blanks that were not collapsed: %r" % (what, number, line))
    if len(set(lines)) != len(lines):
        raise Failure("%s holds duplicates" % what)
    return lines


def summary_counts(text):
    """{"read": n, ...} from the summary line."""
    line = [l for l in text.splitlines() if l.startswith("read ")][-1]
    counts = {}
    for part in line.split(", "):
        name, number = part.rsplit(" ", 1)
        counts[name] = int(number)
    return counts


def import_and_run(quotefile, sentolar, inputs, expect_umlauts):
    missing = [i for i in inputs if not os.path.exists(i)]
    if missing:
        raise Failure("%s missing: scripts/install-deps.sh installs fortunes-min and fortunes-de" % missing[0])
    with tempfile.TemporaryDirectory() as folder:
        quotes = os.path.join(folder, "QUOTES.TXT")
        imported = run([quotefile, "import", *inputs, "-o", quotes])
        if imported.returncode != 0:
            raise Failure("import: exit code %d: %s" % (imported.returncode, imported.stderr.decode()[-2000:]))
        counts = summary_counts(imported.stdout.decode())
        if counts["read"] != sum(v for k, v in counts.items() if k != "read"):
            raise Failure("the counts do not add up: %s" % counts)
        with open(quotes, "rb") as f:
            data = f.read()
        lines = check_quotes_file(data, "the imported file")
        if len(lines) != counts["written"] or len(lines) < 100:
            raise Failure("%d quotes written, the summary says %d" % (len(lines), counts["written"]))
        for finding in imported.stderr.decode().splitlines():
            if not (finding.endswith("; left out") or finding.endswith("a fortune index, skipped") or
                    finding.endswith(", read once") or "read as UTF-8, a guess" in finding or
                    finding.startswith("characters without a code page 437 form: ")):
                raise Failure("unexpected report: " + finding)
            if len(finding) > 300:
                raise Failure("a report of %d characters: %s..." % (len(finding), finding[:100]))
        if expect_umlauts and not any(b in data for b in (b"\x84", b"\x94", b"\x81", b"\xe1")):
            raise Failure("no umlaut or sharp s came through in code page 437")
        checked = run([quotefile, "check", quotes])
        if checked.returncode != 0:
            raise Failure("check of the imported file: %s" % checked.stdout.decode()[-2000:])

        shutil.copy(EXAMPLE, os.path.join(folder, "SENTOLAR.CFG"))
        os.mkdir(os.path.join(folder, "OUT"))
        ran = run([sentolar], cwd=folder, stdin=subprocess.DEVNULL)
        if ran.returncode != 0:
            raise Failure("sentolar: exit code %d:\n%s" % (ran.returncode, ran.stdout.decode()))
        with open(os.path.join(folder, "OUT", "QUOTE.BBS"), "rb") as f:
            bulletin = f.read()
        quote_line = bulletin.split(b"\r\n")[9].lstrip(b"\xff")
        if quote_line not in lines:
            raise Failure("the bulletin's quote %r is none of the imported ones" % quote_line)
        print("  %s; sentolar chose %r" % (imported.stdout.decode().splitlines()[-1], quote_line))


def fortunes_min(quotefile, sentolar):
    import_and_run(quotefile, sentolar, [os.path.join(FORTUNES, n) for n in ("fortunes", "literature", "riddles")],
                   False)


def fortunes_de(quotefile, sentolar):
    # The whole folder as a shell pattern gives it, indexes and .u8 links included.
    folder = os.path.join(FORTUNES, "de")
    import_and_run(quotefile, sentolar, sorted(glob.glob(os.path.join(folder, "*"))) or [folder], True)


def command_line(quotefile, sentolar):
    with tempfile.TemporaryDirectory() as folder:
        def path(name, data=None):
            p = os.path.join(folder, name)
            if data is not None:
                with open(p, "wb") as f:
                    f.write(data)
            return p

        good = path("good", b"One quote.\n%\nAnother one.\n%\n")
        long_only = path("long", b"x" * 80 + b"\n")
        old = path("old.txt", b"old contents\r\n")
        read_only = path("read-only.txt", b"old contents\r\n")
        os.chmod(read_only, 0o444)
        cases = [
            ("no command", [], 2),
            ("unknown command", ["frobnicate"], 2),
            ("import without -o", ["import", good], 2),
            ("a width over 79", ["import", "--width", "80", good, "-o", old], 2),
            ("an input that cannot be read", ["import", path("absent"), "-o", old], 2),
            ("nothing left to write", ["import", long_only, "-o", old], 3),
            ("a read-only output file", ["import", good, "-o", read_only], 2),
            ("check of a clean file", ["check", path("clean", b"One.\r\nTwo.\r\n")], 0),
            ("check of a file with LF ends", ["check", path("lf", b"One.\nTwo.\n")], 1),
            ("check of a missing file", ["check", path("absent")], 2),
            ("help", ["--help"], 0),
            ("version", ["--version"], 0),
            ("an encoding it does not know", ["import", "--encoding", "koi8-r", good, "-o", old], 2),
            ("no line is too many", ["import", "--max-lines", "0", good, "-o", old], 2),
            ("export without a format", ["export", good, "-o", old], 2),
            ("export to a board it does not know", ["export", "--to", "wildcat", good, "-o", old], 2),
            ("export with an option of import", ["export", "--to", "lines", "--width", "70", good, "-o", old], 2),
            ("export of two files", ["export", "--to", "lines", good, good, "-o", old], 2),
            ("export of a file without a quote", ["export", "--to", "lines", path("empty", b"\r\n\r\n"), "-o", old], 3),
            ("export of a fortune collection to standard output", ["export", "--to", "fortune", good, "-o", "-"], 2),
        ]
        for what, args, expected in cases:
            result = run([quotefile, *args], stdin=subprocess.DEVNULL)
            if result.returncode != expected:
                raise Failure("%s: exit code %d, not %d\n%s" % (what, result.returncode, expected,
                                                                  result.stderr.decode()))
        for kept in (old, read_only):
            with open(kept, "rb") as f:
                if f.read() != b"old contents\r\n":
                    raise Failure("a failed import changed its output file " + kept)
        to_stdout = run([quotefile, "import", good, "-o", "-"])
        if to_stdout.stdout != b"One quote.\r\nAnother one.\r\n" or b"written 2" not in to_stdout.stderr:
            raise Failure("-o -: %r, summary %r" % (to_stdout.stdout, to_stdout.stderr))
        lf = run([quotefile, "check", os.path.join(folder, "lf")]).stdout.decode()
        if "lf:1: ends in LF without CR" not in lf:
            raise Failure("check does not name the LF line end:\n" + lf)


def full_disk(quotefile, sentolar):
    """The output folder is a 16 KiB tmpfs, nearly full: the import fails, the old file stays."""
    if shutil.which("unshare") is None:
        raise Skip("no unshare")
    # A mount namespace of its own is refused without the right (a container) and in a chroot,
    # whose root is no mount point whose propagation unshare could change.
    refused = run(["unshare", "-m", "true"])
    if refused.returncode != 0:
        raise Skip("unshare -m is refused here: " + refused.stderr.decode(errors="replace").strip())
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "source")
        with open(source, "wb") as f:
            f.write(b"".join(b"Quote number %d of a file too big for the disk.\n" % i for i in range(2000)))
        disk = os.path.join(folder, "disk")
        os.mkdir(disk)
        script = ('mount -t tmpfs -o size=16k tmpfs "$1" || exit 77; '
                  'printf "old quote\\r\\n" > "$1/QUOTES.TXT"; '
                  'head -c 8192 /dev/zero > "$1/filler"; '
                  '"$2" import "$3" -o "$1/QUOTES.TXT"; status=$?; '
                  'cat "$1/QUOTES.TXT"; ls -A "$1"; exit $status')
        result = run(["unshare", "-m", "sh", "-c", script, "sh", disk, quotefile, source])
        if result.returncode == SKIP or b"Operation not permitted" in result.stderr:
            raise Skip("no tmpfs can be mounted here")
        out = result.stdout.decode()
        if result.returncode != 2:
            raise Failure("import onto a full disk: exit code %d, not 2\n%s" % (result.returncode, out))
        if not out.endswith("old quote\r\nQUOTES.TXT\nfiller\n"):
            raise Failure("the old file was not kept whole, or a temporary file was left:\n%r" % out[-300:])
        if b"No space left on device" not in result.stderr:
            raise Failure("the failure is not explained: %r" % result.stderr)


def quotes_in(path):
    with open(path, "rb") as f:
        return f.read()[:-2].split(b"\r\n")


def collections(quotefile, sentolar):
    """Debian's German set with and without its .u8 links reads the same; the Spanish set's
    offensive folder is skipped with a note, not fatal."""
    de = os.path.join(FORTUNES, "de")
    es = os.path.join(FORTUNES, "es")
    for folder in (de, es):
        if not os.path.isdir(folder):
            raise Failure(folder + " missing: scripts/install-deps.sh installs fortunes-de and fortunes-es")
    with tempfile.TemporaryDirectory() as scratch:
        everything = sorted(glob.glob(os.path.join(de, "*")))
        plain = [p for p in everything if not p.endswith((".u8", ".dat"))]
        runs = {}
        for what, inputs in (("with links", everything), ("without", plain)):
            out = os.path.join(scratch, what.replace(" ", "-"))
            done = run([quotefile, "import", *inputs, "-o", out])
            if done.returncode != 0:
                raise Failure("de %s: exit code %d" % (what, done.returncode))
            runs[what] = (summary_counts(done.stdout.decode()), quotes_in(out))
        if runs["with links"] != runs["without"]:
            raise Failure("the .u8 links change what is read: %s against %s" %
                          (runs["with links"][0], runs["without"][0]))
        if runs["without"][0]["duplicates"] > 100:
            raise Failure("duplicates %d: files read twice?" % runs["without"][0]["duplicates"])
        out = os.path.join(scratch, "es")
        done = run([quotefile, "import", *sorted(glob.glob(os.path.join(es, "*"))), "-o", out])
        if done.returncode != 0 or (os.path.join(es, "off") + ": a folder, skipped").encode() not in done.stderr:
            raise Failure("es: exit code %d: %s" % (done.returncode, done.stderr.decode()[-500:]))
        check_quotes_file(open(out, "rb").read(), "the Spanish import")
        quiet = run([quotefile, "import", "--quiet", *everything, "-o", out])
        if quiet.returncode != 0 or quiet.stdout or quiet.stderr:
            raise Failure("--quiet: exit code %d, %d bytes said" % (quiet.returncode, len(quiet.stdout + quiet.stderr)))
        print("  de: %s" % runs["without"][0])


def limits(quotefile, sentolar):
    """Inputs too large for quotefile and bbsview, under a 1 GiB address space: a clear error
    below 128, nothing written, no waiting on FIFOs."""
    bbsview = os.path.join(os.path.dirname(quotefile), "bbsview")
    if shutil.which("prlimit") is None:
        raise Skip("no prlimit")
    limit = ["prlimit", "--as=%d" % (1 << 30), "--"]
    with tempfile.TemporaryDirectory() as folder:
        def path(name):
            return os.path.join(folder, name)
        with open(path("sparse"), "wb") as f:
            f.truncate(20 << 30)
        with open(path("line100m"), "wb") as f:
            f.write(b"x" * (100 << 20) + b"\n")
        with open(path("line1m"), "wb") as f:
            f.write(b"Short one.\n" + b"y" * (1 << 20) + b"\n")
        with open(path("lf4m"), "wb") as f:
            f.write(b"\n" * 4000000)  # within bbsview's size, a picture far taller than any
        with open(path("good"), "wb") as f:
            f.write(b"One.\n%\nTwo.\n%\n")
        os.mkfifo(path("fifo"))
        os.mkfifo(path("good.dat"))  # an index that is a FIFO is no index: never opened
        with open(path("old"), "wb") as f:
            f.write(b"old\r\n")
        cases = [
            ("import of a 100 MB line", [quotefile, "import", path("line100m"), "-o", path("old")], 2),
            ("import of a 1 MB line", [quotefile, "import", path("line1m"), "-o", path("old")], 2),
            ("import of a 20 GB sparse file", [quotefile, "import", path("sparse"), "-o", path("old")], 2),
            ("check of a 20 GB sparse file", [quotefile, "check", path("sparse")], 2),
            ("bbsview --dump of a 20 GB sparse file", [bbsview, "--dump", path("sparse")], 2),
            ("import of a FIFO", [quotefile, "import", path("fifo"), "-o", path("old")], 2),
            ("check of a FIFO", [quotefile, "check", path("fifo")], 2),
            ("bbsview of a FIFO", [bbsview, "--dump", path("fifo")], 2),
            ("bbsview --dump of 4 MB of line ends", [bbsview, "--dump", path("lf4m")], 2),
            ("bbsview --png of 4 MB of line ends", [bbsview, "--png", path("old"), path("lf4m")], 2),
            ("import of 500 MB on standard input",
             ["sh", "-c", 'head -c 500000000 /dev/zero | tr "\\0" x | "$0" import - -o "$1"', quotefile,
              path("old")], 2),
        ]
        for what, args, expected in cases:
            done = run(limit + args, stdin=subprocess.DEVNULL)
            if done.returncode != expected:
                raise Failure("%s: exit code %d, not %d: %s" % (what, done.returncode, expected, done.stderr[-300:]))
            if b"quotefile: " not in done.stderr and b"bbsview: " not in done.stderr:
                raise Failure("%s: no message: %r" % (what, done.stderr[-300:]))
            if open(path("old"), "rb").read() != b"old\r\n":
                raise Failure("%s: the output file was written" % what)
        beside = run(limit + [quotefile, "import", path("good"), "-o", path("new")])
        if beside.returncode != 0:
            raise Failure("a FIFO named NAME.dat beside the input: exit code %d" % beside.returncode)
        if sorted(os.listdir(folder)) != ["fifo", "good", "good.dat", "lf4m", "line100m", "line1m", "new", "old",
                                          "sparse"]:
            raise Failure("files left behind: %s" % os.listdir(folder))


def exports(quotefile, sentolar):
    """Each export read back: by fortune and strfile where Debian has them, field by field for
    the boards' formats."""
    fortune = shutil.which("fortune") or "/usr/games/fortune"
    if not os.path.exists(fortune) or shutil.which("strfile") is None:
        raise Failure("fortune or strfile missing: scripts/install-deps.sh installs fortune-mod")
    with tempfile.TemporaryDirectory() as folder:
        quotes = os.path.join(folder, "QUOTES.TXT")
        with open(quotes, "wb") as f:
            f.write(b"One quote.\r\nGr\x81\xe1e aus M\x81nchen\r\n*starred\r\nA | pipe\r\nLast one.\r\n")
        lines = quotes_in(quotes)
        unicode_lines = [l.decode("cp437") for l in lines]

        def export(to):
            out = os.path.join(folder, to)
            done = run([quotefile, "export", "--to", to, quotes, "-o", out])
            if done.returncode != 0:
                raise Failure("export --to %s: exit code %d: %s" % (to, done.returncode, done.stderr.decode()))
            return out, open(out, "rb").read(), done

        out, data, _ = export("fortune")
        if data.decode("utf-8") != "".join(l + "\n%\n" for l in unicode_lines):
            raise Failure("the fortune collection: %r" % data)
        theirs = os.path.join(folder, "theirs.dat")
        run(["strfile", out, theirs])
        if open(out + ".dat", "rb").read() != open(theirs, "rb").read():
            raise Failure("the index differs from the one strfile makes of the same text")
        seen = set()
        for _ in range(40):
            told = run([fortune, out])
            if told.returncode != 0:
                raise Failure("fortune: exit code %d: %s" % (told.returncode, told.stderr.decode()))
            seen.add(told.stdout.decode("utf-8").rstrip("\n"))
        if not seen <= set(unicode_lines) or len(seen) < 2:
            raise Failure("fortune told %s" % seen)

        _, data, done = export("mystic")
        records = data.split(b"\r\n")
        if records[-1] != b"" or records[0:-1:2] != [b"*"] * ((len(records) - 1) // 2):
            raise Failure("quotes.dat: not a * line before each quote: %r" % data)
        if records[1:-1:2] != [l for l in lines if not l.startswith(b"*") and b"|" not in l]:
            raise Failure("quotes.dat: the quotes are not those of the file: %r" % data)
        if done.stderr.decode().count("; left out") != 2:
            raise Failure("quotes a board would misread are not reported: %r" % done.stderr)

        _, data, _ = export("maximus")
        if data != b"\r\n\r\n".join(lines) + b"\r\n":
            raise Failure("the Maximus quote file: %r" % data)

        _, data, _ = export("lines")
        if data.decode("utf-8") != "".join(l + "\n" for l in unicode_lines):
            raise Failure("the UTF-8 lines: %r" % data)


CASES = {"fortunes_min": fortunes_min, "fortunes_de": fortunes_de, "command_line": command_line,
         "full_disk": full_disk, "collections": collections, "limits": limits, "exports": exports}


def main(argv):
    if "--list" in argv:
        print("\n".join(CASES))
        return 0
    if len(argv) != 5 or argv[3] != "--case" or argv[4] not in CASES:
        sys.stderr.write(__doc__)
        return 2
    quotefile, sentolar, name = os.path.abspath(argv[1]), os.path.abspath(argv[2]), argv[4]
    return run_case(name, lambda: CASES[name](quotefile, sentolar))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
