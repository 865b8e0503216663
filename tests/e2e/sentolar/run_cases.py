#!/usr/bin/env python3
"""Runs sentolar end to end on the cases of cases.py and checks what each run leaves behind.

    run_cases.py --list                       the case names
    run_cases.py SENTOLAR --case NAME [...]   run cases (all when none is named)
    run_cases.py SENTOLAR --update [...]      write the golden files from the runs

Each run happens in a new temporary folder that is the current directory, with the date and time
frozen by faketime (so the clock ticks, and with them the chosen quote, are fixed) and the text
memory dumped at exit (PC_TEXT_DUMP). Golden files live in golden/: a screen as the readable dump
of tests/lib/screendump.py (compared cell by cell, characters and attributes), a bulletin as its
bytes escaped (\\r and \\n shown and followed by a real line break, other bytes outside printable
ASCII and "{" as \\xNN, or \\xNN{count} for a run of four or more, a backslash as \\\\), compared
byte for byte.
"""

import difflib
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
sys.path.insert(0, HERE)

import screendump  # noqa: E402
from cases import CASES, quote_index  # noqa: E402

# faketime without its wrapper process (tests/lib/faketime-exec): signals reach the program
# and a killed run leaves no semaphore behind.
FAKETIME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib", "faketime-exec")

GOLDEN = os.path.join(HERE, "golden")
SKIP = 77

# Colour attributes of the screens.
CYAN, YELLOW, BRIGHT_WHITE, BLINKING_LIGHT_RED = 0x03, 0x0E, 0x0F, 0x8C


class Failure(Exception):
    pass


# ---- bulletin bytes, escaped ----

def escape(data):
    out = []
    i = 0
    while i < len(data):
        b = data[i]
        run = 1
        while i + run < len(data) and data[i + run] == b:
            run += 1
        if not (0x20 <= b < 0x7F or b in (10, 13)) and run >= 4:
            out.append("\\x%02X{%d}" % (b, run))
            i += run
            continue
        if b == 13:
            out.append("\\r")
        elif b == 10:
            out.append("\\n\n")
        elif b == 0x5C:
            out.append("\\\\")
        elif 0x20 <= b < 0x7F and b != 0x7B:  # "{" only ever opens a run count
            out.append(chr(b))
        else:
            out.append("\\x%02X" % b)
        i += 1
    return "".join(out)


def unescape(text):
    text = text.replace("\n", "")
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            out.append(ord(c))
            i += 1
        elif text[i + 1] == "x":
            byte = int(text[i + 2:i + 4], 16)
            i += 4
            count = 1
            if text.startswith("{", i):
                close = text.index("}", i)
                count = int(text[i + 1:close])
                i = close + 1
            out += bytes([byte]) * count
        else:
            out.append({"r": 13, "n": 10, "\\": 0x5C}[text[i + 1]])
            i += 2
    return bytes(out)


# ---- screens ----

_UNICODE_TO_CP437 = {screendump.cp437_char(b): b for b in range(256)}  # a blank reads as 32, not 0


def parse_rendered(text):
    """The 4,002 dump bytes back from the readable form (a blank cell reads as byte 32)."""
    lines = text.splitlines()
    data = bytearray(4002)
    rows = lines[1:26]
    grid = lines[27:52]
    legend = {}
    for line in lines[52:]:
        if line.startswith("  ") and " = " in line:
            symbol, rest = line.strip().split(" = ", 1)
            legend[symbol] = int(rest.split()[0], 16)
    for r in range(25):
        chars = rows[r][3:-1]
        cells = grid[r][3:]
        for c in range(80):
            data[(r * 80 + c) * 2] = _UNICODE_TO_CP437[chars[c]]
            if legend:
                data[(r * 80 + c) * 2 + 1] = legend[cells[c]]
            else:
                data[(r * 80 + c) * 2 + 1] = int(cells[2 * c:2 * c + 2], 16)
    cursor = lines[-1].split()
    data[4001] = int(cursor[2]) - 1
    data[4000] = int(cursor[4]) - 1
    return bytes(data)


def put_row(data, row, column, text, attribute):
    """The cells a WriteText of text at row, column makes (no wrapping needed by the callers)."""
    data = bytearray(data)
    for i, b in enumerate(text):
        at = ((row - 1) * 80 + column - 1 + i) * 2
        data[at] = b
        data[at + 1] = attribute
    return bytes(data)


def blank_row(data, row, attribute):
    return put_row(data, row, 1, b" " * 80, attribute)


def golden_screen(name):
    with open(os.path.join(GOLDEN, name + ".screen"), encoding="utf-8") as f:
        return parse_rendered(f.read())


def compare_screens(expected, actual, what):
    if expected == actual:
        return
    a = screendump.render(screendump.parse(expected)).splitlines()
    b = screendump.render(screendump.parse(actual)).splitlines()
    diff = "\n".join(difflib.unified_diff(a, b, "expected " + what, "actual", lineterm=""))
    raise Failure("screen differs from %s:\n%s" % (what, diff))


def plain_text(dump):
    """What the host prints when stdout is no terminal: rows without trailing blanks, empty
    bottom rows left out."""
    rows = []
    for row in range(1, 26):
        rows.append("".join(screendump.cp437_char(b) for b in dump.row_bytes(row)).rstrip(" "))
    while rows and rows[-1] == "":
        rows.pop()
    return "".join(r + "\n" for r in rows)


# ---- the quote the clock chooses ----

def centring_pad(length):
    """round((78 - n) / 2), ties to even."""
    return round((78 - length) / 2)


# ---- one run ----

def run_case(program, c, update):
    for path in c.get("needs", []):
        if not os.path.exists(path):
            print("SKIP: %s needs %s" % (c["name"], path))
            return SKIP
    folder = tempfile.mkdtemp(prefix="sentolar_")
    try:
        return check_run(program, c, folder, update)
    finally:
        for root, dirs, files in os.walk(folder):
            for name in files:
                os.chmod(os.path.join(root, name), 0o644)
        shutil.rmtree(folder, ignore_errors=True)


def write(folder, relative, data, mode=0o644):
    path = os.path.join(folder, relative)
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)


def check_run(program, c, folder, update):
    if "example" in c:
        shutil.copytree(os.path.join(HERE, "..", "..", "..", c["example"]), folder, dirs_exist_ok=True)
    os.makedirs(os.path.join(folder, "OUT"), exist_ok=True)
    for d in c.get("dirs", []):
        os.mkdir(os.path.join(folder, d))
    if c["config"] is not None:
        write(folder, "SENTOLAR.CFG", c["config"])
    if c["quotes"] is not None:
        write(folder, "QUOTES.TXT", c["quotes"])
    before = {}
    for relative, content in c.get("files", {}).items():
        data, mode = content if isinstance(content, tuple) else (content, 0o644)
        write(folder, relative, data, mode)
        before[relative] = data

    env = dict(os.environ)
    env["PC_TEXT_DUMP"] = os.path.join(folder, "screen.dump")
    env.pop("PC_DRIVES", None)
    env.pop("PC_FAULTS", None)
    env.update(c.get("env", {}))
    if c.get("drives"):
        env["PC_DRIVES"] = ";".join("%s=%s" % (d, os.path.join(folder, p)) for d, p in c["drives"].items())
    result = subprocess.run([FAKETIME, "-f", c["date"], program] + c.get("args", []), cwd=folder, env=env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    with open(env["PC_TEXT_DUMP"], "rb") as f:
        raw = f.read()
    dump = screendump.parse(raw)

    problems = []

    def check(condition, message):
        if not condition:
            problems.append(message)

    check(result.returncode == c["exit"], "exit code %d, expected %d" % (result.returncode, c["exit"]))
    # Not on a terminal: the status screen on stdout; a failure screen on stderr, followed by the
    # line that explains the failure; then the hints about the files.
    account = "".join("sentolar: %s\n" % line for line in
                      ([c["says"].format(folder=os.path.realpath(folder))] if "says" in c else []) + c.get("hints", []))
    check(c["exit"] == 0 or "says" in c, "a failure case must say what its run explains")
    expected_stdout, expected_stderr = plain_text(dump), account
    if c["exit"] != 0:
        expected_stdout, expected_stderr = "", plain_text(dump) + account
    check(result.stdout.decode("utf-8") == expected_stdout, "stdout is not %s:\n%s" % (
        "the screen as plain text" if c["exit"] == 0 else "empty", result.stdout.decode("utf-8", "replace")))
    check(result.stderr.decode("utf-8", "replace") == expected_stderr, "stderr is not as expected:\n%s" % "\n".join(
        difflib.unified_diff(expected_stderr.splitlines(), result.stderr.decode("utf-8", "replace").splitlines(),
                             "expected", "actual", lineterm="")))
    check(0 not in dump.row_bytes(1) + b"".join(dump.row_bytes(r) for r in range(2, 26)),
          "a cell holds byte 0, which the readable dump cannot tell from a blank")

    # The screen: a golden of its own, or the failure screen with the row of this failure.
    screen = c.get("screen")
    if update and screen:
        with open(os.path.join(GOLDEN, screen + ".screen"), "w", encoding="utf-8") as f:
            f.write(screendump.render(dump))
    try:
        if screen:
            compare_screens(golden_screen(screen), raw, screen + ".screen")
        elif "error" in c:
            compare_screens(error_screen(c["error"]), raw, "error_62.screen with the row of error %d" % c["error"])
        elif "missing" in c:
            compare_screens(missing_screen(c["missing"]), raw, "config_missing.screen for " + c["missing"].decode())
    except Failure as e:
        problems.append(str(e))
    if c["exit"] != 0:
        check(dump.attribute(1, 1) == CYAN, "the title block is not cyan")
        check(all(dump.attribute(8, col) == BLINKING_LIGHT_RED for col in range(18, 65)),
              "the banner's first row is not blinking light red")

    # The status screen's counts and quote, the chosen quote in the bulletin.
    if "count" in c:
        english = c.get("english", False)
        index = c.get("index", quote_index(c["date"], c["count"]))
        row3 = (b" Using Quote %d of %d " if english else b" Zitat %d von %d ") % (index, c["count"])
        check(dump.row_bytes(3).rstrip(b" ") == row3.rstrip(b" "), "row 3 is %r" % dump.row_bytes(3))
        check(dump.row_bytes(4).rstrip(b" ") == (b" " + c["quote"]).rstrip(b" "), "row 4 is %r" % dump.row_bytes(4))

    bulletin_relative = c.get("bulletin_path", "OUT/QUOTE.BBS")
    bulletin_path = bulletin_relative and os.path.join(folder, bulletin_relative)
    if c["exit"] == 0 and bulletin_path:
        with open(bulletin_path, "rb") as f:
            bulletin = f.read()
        parts = bulletin.split(b"\r\n")
        check(len(parts) == 21, "the bulletin has %d line ends, not 20" % (len(parts) - 1))
        if "quote" in c and len(parts) == 21:
            expected = b"\xff" * c.get("pad", centring_pad(len(c["quote"]))) + c["quote"]
            check(parts[9] == expected, "bulletin line 10 is %r" % parts[9])
        golden = c.get("bulletin")
        if golden:
            path = os.path.join(GOLDEN, golden + ".bulletin")
            if update and not os.path.exists(path):
                with open(path, "w", encoding="ascii") as f:
                    f.write(escape(bulletin))
            with open(path, encoding="ascii") as f:
                expected = unescape(f.read())
            if bulletin != expected:
                diff = "\n".join(difflib.unified_diff(escape(expected).splitlines(), escape(bulletin).splitlines(),
                                                      golden + ".bulletin", "actual", lineterm=""))
                problems.append("bulletin differs:\n" + diff)
    if c.get("all_quotes_fit"):
        with open(os.path.join(folder, "QUOTES.TXT"), "rb") as f:
            too_long = [q for q in f.read().split(b"\r\n") if len(q) > 79]
        check(not too_long, "quotes longer than 79 bytes would end a run with error 5: %r" % too_long)
    for relative in c.get("unchanged", []):
        with open(os.path.join(folder, relative), "rb") as f:
            check(f.read() == before[relative], relative + " was changed")
    for relative in c.get("absent", []):
        check(not os.path.exists(os.path.join(folder, relative)), relative + " was written")
    # Nothing else is left behind: no temporary file, no file of a name DOS would not make.
    expected = {"SENTOLAR.CFG", "QUOTES.TXT", "screen.dump"} | set(c.get("files", {}))
    if c["exit"] == 0 and bulletin_relative:
        expected.add(bulletin_relative)
    if "example" in c:
        expected |= {os.path.relpath(os.path.join(r, n), os.path.join(HERE, "..", "..", "..", c["example"]))
                     for r, _, names in os.walk(os.path.join(HERE, "..", "..", "..", c["example"])) for n in names}
    left = {os.path.relpath(os.path.join(r, n), folder) for r, _, names in os.walk(folder) for n in names}
    check(left <= expected, "files left behind: %s" % sorted(left - expected))

    if problems:
        print("FAIL: %s\n  %s" % (c["name"], "\n  ".join(problems)))
        print(screendump.render(dump))
        return 1
    print("ok: %s" % c["name"])
    return 0


def error_screen(number):
    """The error screen: the one of error 62 with its last row written for this number."""
    data = blank_row(golden_screen("error_62"), 20, BRIGHT_WHITE)
    return put_row(data, 20, 1, b" " * 24 + b"Es ist Fehler %d aufgetreten ! " % number, YELLOW)


def missing_screen(name):
    data = blank_row(golden_screen("config_missing"), 20, BRIGHT_WHITE)
    return put_row(data, 20, 22, b"Configurations file " + name + b" not found!", YELLOW)


def main(argv):
    if "--list" in argv[1:]:
        print("\n".join(c["name"] for c in CASES))
        return 0
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    program, options = os.path.abspath(argv[1]), argv[2:]
    update = "--update" in options
    names = [o for o in options if not o.startswith("--")]
    unknown = set(names) - {c["name"] for c in CASES}
    if unknown:
        sys.stderr.write("no such case: %s\n" % ", ".join(sorted(unknown)))
        return 2
    chosen = [c for c in CASES if not names or c["name"] in names]
    if update:  # the cases that write screen goldens first: others are checked against them
        chosen.sort(key=lambda c: "screen" not in c)
    results = [run_case(program, c, update) for c in chosen]
    if any(r == 1 for r in results):
        return 1
    return SKIP if results and all(r == SKIP for r in results) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
