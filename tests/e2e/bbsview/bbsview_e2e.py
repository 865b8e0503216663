#!/usr/bin/env python3
"""bbsview end to end: display files shown as dumps, as PNG images and on a pseudo-terminal.

    bbsview_e2e.py --list
    bbsview_e2e.py BBSVIEW PCBOARD_PNG --case NAME [--update]

Dump cases compare `bbsview --dump` with golden/NAME.dump (the text rows, then one letter per
attribute with a legend) and check a few cells by hand, so that --update cannot bless a wrong
rule. PNG cases compare pixels (not file bytes) with ImageMagick's help. PCBOARD_PNG is a
small program that draws a file with libansilove's own PCBoard reader: the "libansilove" case
records where that reader follows the rules of @X codes and where it does not.
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "golden")
SENTOLAR_GOLDEN = os.path.join(HERE, "..", "sentolar", "golden")
sys.path.insert(0, os.path.join(HERE, "..", "sentolar"))

from run_cases import unescape  # noqa: E402  the golden bulletins' escaped form
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from terminal_output import run_on_terminal  # noqa: E402
from case_runner import Failure, run_case  # noqa: E402
from bbsview_dump import parse_dump  # noqa: E402


# Attributes by name, as the dump legend spells them.
LIGHT_GREY, YELLOW_ON_BLUE, LIGHT_RED_ON_RED, MARKED = 0x07, 0x1E, 0x4C, 0x70


def bulletin(name):
    with open(os.path.join(SENTOLAR_GOLDEN, name + ".bulletin"), encoding="ascii") as f:
        return unescape(f.read())


# ---- the cases ----
# input: the display file's bytes; options: bbsview's; cells: (row, column, character, attribute)
# checked in the dump, 1-based; stderr: text that must appear on standard error.

DUMP_CASES = [
    dict(name="english_may", input=lambda: bulletin("english_may"),
         cells=[(4, 2, "S", 0x0E), (4, 79, " ", 0x0E), (10, 33, "T", 0x0B), (3, 1, "\u2550", 0x09)]),
    dict(name="german_may", input=lambda: bulletin("german_may"),
         cells=[(4, 66, "0", 0x0E), (4, 73, "\u00a0", 0x0E)]),
    dict(name="save_restore",
         input=b"@X1Eyellow on blue@X00 saved@X4C red@XFF back\r\nstill back@X07 grey@XFF back again\r\n"
               b"@X00@X00 saving twice keeps the last\r\n",
         cells=[(1, 1, "y", YELLOW_ON_BLUE), (1, 16, "s", YELLOW_ON_BLUE), (1, 22, "r", LIGHT_RED_ON_RED),
                (1, 26, "b", YELLOW_ON_BLUE), (2, 1, "s", YELLOW_ON_BLUE), (2, 12, "g", LIGHT_GREY),
                (2, 17, "b", YELLOW_ON_BLUE), (3, 2, "s", YELLOW_ON_BLUE)]),
    dict(name="restore_before_save", input=b"@X1Eblue @XFFgrey\r\n",
         cells=[(1, 6, "g", LIGHT_GREY)]),
    dict(name="blink", input=b"@X8FBlink on black@X07 @XC0light red background@X07\r\n",
         cells=[(1, 1, "B", 0x8F), (1, 16, "l", 0xC0)]),
    dict(name="blink_ice", options=["--ice"], input=b"@X8FBlink on black@X07 @XC0light red background@X07\r\n",
         cells=[(1, 1, "B", 0x8F)]),
    dict(name="invalid_codes",
         input=b"@X0f @Xa1 @x1E @X1G @XG1 @X1: @X1 @X\r\n@X1E@@X1E @X\r\n@X0",
         cells=[(1, 1, "@", LIGHT_GREY), (1, 4, "f", LIGHT_GREY), (1, 36, "X", LIGHT_GREY),
                (2, 1, "@", YELLOW_ON_BLUE), (2, 2, " ", YELLOW_ON_BLUE), (2, 3, "@", YELLOW_ON_BLUE),
                (3, 3, "0", YELLOW_ON_BLUE)]),
    dict(name="end_of_file", input=b"@X1EBefore the end\x1a@X4C after it\r\nnever shown\r\n",
         cells=[(1, 14, "d", YELLOW_ON_BLUE), (1, 15, " ", LIGHT_GREY)], rows=1),
    dict(name="long_line",
         input=b"@X1E" + b"".join(b"%d" % (i % 10) for i in range(85)) + b"\r\n" + b"8" * 80 + b"\r\nnext\r\n",
         cells=[(1, 80, "9", YELLOW_ON_BLUE), (2, 1, "0", YELLOW_ON_BLUE), (2, 5, "4", YELLOW_ON_BLUE),
                (3, 80, "8", YELLOW_ON_BLUE), (4, 1, " ", LIGHT_GREY), (5, 1, "n", YELLOW_ON_BLUE)], rows=5),
    dict(name="line_ends", input=b"lone LF\nhere\r\nlone CR\rCR\r\ntab\tat 9\t17\r\n",
         cells=[(1, 7, "F", LIGHT_GREY), (2, 8, "h", LIGHT_GREY), (3, 1, "C", LIGHT_GREY),
                (3, 3, "n", LIGHT_GREY), (4, 9, "a", LIGHT_GREY),
                (4, 17, "1", LIGHT_GREY)]),
    dict(name="board_codes", input=b"@CLS@@X1EHello @USER@, mail@home @POS:40@x@PAUSE@\r\n@cls@ @A B@\r\n",
         cells=[(1, 1, "@", LIGHT_GREY), (1, 13, "U", YELLOW_ON_BLUE), (1, 24, "@", YELLOW_ON_BLUE)]),
    dict(name="board_codes_marked", options=["--codes"],
         input=b"@CLS@@X1EHello @USER@, mail@home @POS:40@x@PAUSE@\r\n@cls@ @A B@\r\n",
         cells=[(1, 1, "@", MARKED), (1, 5, "@", MARKED), (1, 13, "U", MARKED), (1, 18, ",", YELLOW_ON_BLUE),
                (1, 24, "@", YELLOW_ON_BLUE), (1, 38, "x", YELLOW_ON_BLUE), (2, 1, "@", YELLOW_ON_BLUE)],
         stderr=["FILE:1: @CLS@ (a board code", "FILE:1: @USER@", "FILE:1: @POS:40@", "FILE:1: @PAUSE@"]),
]


def run(args, data=None, env=None):
    return subprocess.run(args, input=data, capture_output=True, env=env, timeout=60)


def dump_case(bbsview, case, update):
    data = case["input"]() if callable(case["input"]) else case["input"]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "FILE")
        with open(path, "wb") as f:
            f.write(data)
        result = run([bbsview, "--dump"] + case.get("options", []) + [path])
    if result.returncode != 0:
        raise Failure("exit code %d: %s" % (result.returncode, result.stderr.decode()))
    dump = result.stdout.decode("utf-8")
    stderr = result.stderr.decode("utf-8").replace(path, "FILE")
    for text in case.get("stderr", []):
        if text not in stderr:
            raise Failure("standard error lacks %r:\n%s" % (text, stderr))
    if "stderr" not in case and stderr:
        raise Failure("unexpected standard error:\n" + stderr)
    cells, rows = parse_dump(dump)
    if "rows" in case and rows != case["rows"]:
        raise Failure("%d rows, not %d" % (rows, case["rows"]))
    for row, column, character, attribute in case.get("cells", []):
        got = cells[(row, column)]
        if got != (character, attribute):
            raise Failure("row %d column %d is %r %02X, not %r %02X" % (row, column, got[0], got[1], character, attribute))
    compare_golden(case["name"] + ".dump", dump, update)


def compare_golden(name, text, update):
    path = os.path.join(GOLDEN, name)
    if update:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return
    with open(path, encoding="utf-8") as f:
        expected = f.read()
    if text != expected:
        import difflib
        diff = "\n".join(difflib.unified_diff(expected.splitlines(), text.splitlines(), name, "actual", lineterm=""))
        raise Failure("differs from the golden dump:\n" + diff)


# ---- images ----

def pixels(path):
    """(width, height, RGB bytes) of an image."""
    size = run(["identify", "-format", "%w %h", path])
    if size.returncode != 0:
        raise Failure("identify: " + size.stderr.decode())
    width, height = map(int, size.stdout.split())
    rgb = run(["convert", path, "-depth", "8", "rgb:-"])
    if rgb.returncode != 0:
        raise Failure("convert: " + rgb.stderr.decode())
    return width, height, rgb.stdout


def png_of(bbsview, folder, data, options=()):
    source, image = os.path.join(folder, "in.bbs"), os.path.join(folder, "out.png")
    with open(source, "wb") as f:
        f.write(data)
    result = run([bbsview, *options, "--png", image, source])
    if result.returncode != 0:
        raise Failure("bbsview --png: exit code %d: %s" % (result.returncode, result.stderr.decode()))
    return image


def png_golden_case(bbsview, case, update):
    golden = os.path.join(GOLDEN, "english_may.png")
    with tempfile.TemporaryDirectory() as folder:
        image = png_of(bbsview, folder, bulletin("english_may"))
        if update:
            with open(image, "rb") as f, open(golden, "wb") as g:
                g.write(f.read())
            return
        got, expected = pixels(image), pixels(golden)
    if got[:2] != (640, 21 * 16):
        raise Failure("the picture is %d x %d, not 640 x 336" % got[:2])
    if got != expected:
        raise Failure("the pixels differ from golden/english_may.png")


VGA = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
       (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
       (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
       (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]


def palette_file():
    """Row 1: full blocks in the 16 foregrounds; row 2: blanks on the 16 backgrounds."""
    row1 = b"".join(b"@X%s%X\xdb" % (b"1" if c == 0 else b"0", c) for c in range(16))
    row2 = b"".join(b"@X%X%s " % (c, b"1" if c == 15 else b"0") for c in range(16))
    return row1 + b"\r\n" + row2


def palette_case(bbsview, case, update):
    for options, bright in (([], False), (["--ice"], True)):
        with tempfile.TemporaryDirectory() as folder:
            width, height, rgb = pixels(png_of(bbsview, folder, palette_file(), options))
        if (width, height) != (640, 32):
            raise Failure("the palette picture is %d x %d, not 640 x 32" % (width, height))
        for c in range(16):
            for row, expected in ((0, VGA[c]), (1, VGA[c if bright or c < 8 else c - 8])):
                # Every pixel of the cell: a full block is all foreground, a blank all background.
                for y in range(16):
                    for x in range(8):
                        at = ((row * 16 + y) * width + c * 8 + x) * 3
                        if tuple(rgb[at:at + 3]) != expected:
                            raise Failure("%s: colour %d of row %d is %s at (%d, %d), not %s" % (
                                " ".join(options) or "no --ice", c, row + 1, tuple(rgb[at:at + 3]), x, y,
                                expected))


# Where libansilove's PCBoard reader and the rules of @X codes part: for each file, "same"
# (the same pixels as bbsview's), "rows" (the same picture but fewer rows: it draws no empty
# rows at the end), "differs" or "refused" (the library gives up with a format error).
LIBANSILOVE_FINDINGS = [
    ("same", "upper-case colour codes, CR LF lines", b"@X1Eyellow on blue\r\n@X4Fwhite on red\r\n@X07grey", []),
    ("same", "byte 26 ends the file", b"@X1Eshown\x1a@X4Fnot shown", []),
    ("same", "wrap at 80 columns", b"@X1E" + b"7" * 85 + b"\r\n" + b"8" * 80 + b"\r\nnext", []),
    ("same", "backgrounds 8-F with --ice", b"@X8Fbright black@XC0light red", ["--ice"]),
    ("same", "the 16 colours, brown AA5500h, with --ice", "palette", ["--ice"]),
    ("rows", "the example bulletin (its last two rows are empty)", None, []),
    ("differs", "backgrounds 8-F blink (bright in libansilove)", b"@X8Fblinks@XC0blinks", []),
    ("differs", "@X00 saves, @XFF restores", b"@X1Eblue@X00saved@X4Cred@XFFback", []),
    ("refused", "lower-case hex digits are text", b"@X1eno code", []),
    ("refused", "letters after F are text", b"@X1Gno code", []),
    ("differs", "other characters are text", b"@X1:no code", []),
    ("differs", "an @ in ordinary text", b"mail me@home", []),
    ("differs", "@CLS@ shown as it stands", b"before@CLS@after", []),
    ("differs", "a lone CR returns to column 1", b"abc\rX", []),
    ("differs", "a lone LF goes down one row, same column", b"abc\nX", []),
    ("differs", "TAB to the next multiple of 8", b"abc\tX", []),
]


def libansilove_case(bbsview, pcboard_png, update):
    problems = []
    for expected, what, data, options in LIBANSILOVE_FINDINGS:
        data = bulletin("english_may") if data is None else palette_file() if data == "palette" else data
        with tempfile.TemporaryDirectory() as folder:
            ours = pixels(png_of(bbsview, folder, data, options))
            theirs_path = os.path.join(folder, "theirs.png")
            drawn = run([pcboard_png, os.path.join(folder, "in.bbs"), theirs_path])
            if drawn.returncode != 0:
                found = "refused"
            else:
                theirs = pixels(theirs_path)
                if theirs == ours:
                    found = "same"
                elif theirs[0] == ours[0] and theirs[1] < ours[1] and ours[2].startswith(theirs[2]) \
                        and set(ours[2][len(theirs[2]):]) == {0}:
                    found = "rows"
                else:
                    found = "differs"
        print("  %-8s %s" % (found, what))
        if found != expected:
            problems.append("%s: libansilove now gives %r, not %r" % (what, found, expected))
    if problems:
        raise Failure("\n".join(problems))


# ---- the terminal ----

def on_terminal(command, env):
    """What a command writes to a pseudo-terminal, its line ends as LF."""
    code, out, timed_out = run_on_terminal(command, env)
    if timed_out:
        raise Failure("no output from bbsview on the terminal")
    if code != 0:
        raise Failure("bbsview on a terminal: exit code %d" % code)
    return out.replace(b"\r\n", b"\n")


def terminal_case(bbsview, case, update):
    base = {k: v for k, v in os.environ.items() if k not in ("COLORTERM", "NO_COLOR")}
    # brown on black, yellow on blue, blinking white on black, a blank on red; then grey text
    data = b"@X06brown@X1Eyellow@X8Fblink@X40 \r\n@X07\xcd\x84"
    plain = "brownyellowblink\n\u2550\u00e4\n".encode()
    checks = [
        ("16 colours", {}, [], [b"\x1b[0;33;40mbrown", b"\x1b[0;93;44myellow", b"\x1b[0;97;40;5mblink",
                                b"\x1b[0;30;41m \x1b[0m\n", "\x1b[0;37;40m\u2550\u00e4\x1b[0m\n".encode()]),
        ("16 colours, --ice", {}, ["--ice"], [b"\x1b[0;97;100mblink"]),
        ("24-bit", {"COLORTERM": "truecolor"}, [],
         [b"\x1b[0;38;2;170;85;0;48;2;0;0;0mbrown", b"\x1b[0;38;2;255;255;85;48;2;0;0;170myellow",
          b"\x1b[0;38;2;255;255;255;48;2;0;0;0;5mblink"]),
        ("24-bit", {"COLORTERM": "24bit"}, [], [b"\x1b[0;38;2;170;85;0;48;2;0;0;0mbrown"]),
        ("another COLORTERM", {"COLORTERM": "yes"}, [], [b"\x1b[0;33;40mbrown"]),
        ("NO_COLOR", {"NO_COLOR": "1"}, [], [plain]),
        ("empty NO_COLOR", {"NO_COLOR": ""}, [], [b"\x1b[0;33;40mbrown"]),
    ]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "in.bbs")
        with open(path, "wb") as f:
            f.write(data)
        for what, extra, options, wanted in checks:
            out = on_terminal([bbsview, *options, path], dict(base, **extra))
            for piece in wanted:
                if piece not in out:
                    raise Failure("%s: the terminal output lacks %r:\n%r" % (what, piece, out))
            if what == "NO_COLOR" and out != plain:
                raise Failure("NO_COLOR: not plain text: %r" % out)
        piped = run([bbsview, path], env=dict(base, COLORTERM="truecolor")).stdout
    if piped != plain:
        raise Failure("into a pipe: %r, not plain text" % piped)


SPECIAL_CASES = {"png_english_may": png_golden_case, "png_palette": palette_case, "terminal": terminal_case,
                 "libansilove": None}


def names():
    return [c["name"] for c in DUMP_CASES] + list(SPECIAL_CASES)


def main(argv):
    if "--list" in argv:
        print("\n".join(names()))
        return 0
    if len(argv) < 5 or argv[3] != "--case":
        sys.stderr.write(__doc__)
        return 2
    bbsview, pcboard_png, name = os.path.abspath(argv[1]), os.path.abspath(argv[2]), argv[4]
    update = "--update" in argv
    if name == "libansilove":
        return run_case(name, lambda: libansilove_case(bbsview, pcboard_png, update))
    if name in SPECIAL_CASES:
        return run_case(name, lambda: SPECIAL_CASES[name](bbsview, None, update))
    dump_cases = [c for c in DUMP_CASES if c["name"] == name]
    if not dump_cases:
        sys.stderr.write("no such case: %s\n" % name)
        return 2
    return run_case(name, lambda: dump_case(bbsview, dump_cases[0], update))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
