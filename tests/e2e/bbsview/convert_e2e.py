#!/usr/bin/env python3
"""bbsview --to, --board, --sauce and --check end to end, on real files.

    convert_e2e.py --list
    convert_e2e.py BBSVIEW --case NAME

Every format is checked by reading what bbsview wrote back into cells (--from FORMAT --dump):
the cells must be those of the "@X" original. Outside readers check the bytes too: the ansilove
program draws the ansi file (it must give bbsview's picture of the original), headless
Chromium parses the html page (its DOM must hold the same cells). SAUCE records are taken
apart field by field by the layout of the SAUCE standard.
"""

import datetime
import os
import shutil
import stat
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SENTOLAR_GOLDEN = os.path.join(HERE, "..", "sentolar", "golden")
sys.path.insert(0, os.path.join(HERE, "..", "sentolar"))
from run_cases import unescape  # noqa: E402  the golden bulletins' escaped form
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from case_runner import SKIP, Failure, Skip, run_case  # noqa: E402
from bbsview_dump import parse_dump  # noqa: E402

FORMATS = ["pcboard", "ansi", "utf8", "synchronet", "pipe", "wildcat", "avatar", "html"]


def bulletin(name):
    with open(os.path.join(SENTOLAR_GOLDEN, name + ".bulletin"), encoding="ascii") as f:
        return unescape(f.read())


# The originals every format must carry cell for cell: both date styles with the credit line,
# a long title, blinking and iCE cells, a colour save and restore, lines over 80 columns and
# exactly 80, byte 26, and text that reads as a code in one format or another, also where a
# full row runs on into the next one.
ORIGINALS = {
    "english_may": lambda: bulletin("english_may"),
    "german_may": lambda: bulletin("german_may"),
    "german_january": lambda: bulletin("german_january"),
    "english_long_title": lambda: bulletin("english_long_title"),
    "blink": lambda: b"@X8FBlink on black@X07 @XC0light red background@X07\r\n@XF1all bits\r\n",
    "save_restore": lambda: b"@X1Eyellow on blue@X00 saved@X4C red@XFF back\r\nstill back@X07 grey@XFF back\r\n",
    "long_line": lambda: b"@X1E" + b"".join(b"%d" % (i % 10) for i in range(85)) + b"\r\n" + b"8" * 80
                         + b"\r\n\r\n" + b"9" * 80 + b"\r\nnext",
    "end_of_file": lambda: b"@X1EBefore the end\x1a@X4C after it\r\nnever shown\r\n",
    "look_alike_text": lambda: b"@X1E\x01 smile @X4F|12 @1E@ @@X07X1E \xff\xdb<&>\"\r\n"
                               b"@X07" + b"a" * 79 + b"@X1E@" + b"X1E after a wrap\r\n"
                               b"@X07" + b"b" * 79 + b"|" + b"12\r\n" + b"c" * 79 + b"@" + b"1E@\r\n"
                               b"Mystic's handle code |UH and |Ab stay text\r\n"
                               b"@X1Ea board code's start @E1@X4F before a colour code @E2\r\n",
}


def run(args, data=None, env=None):
    return subprocess.run(args, input=data, capture_output=True, env=env, timeout=120)


def ok(result, what):
    if result.returncode != 0:
        raise Failure("%s: exit code %d: %s" % (what, result.returncode, result.stderr.decode(errors="replace")))
    return result


def write(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


def dump(bbsview, path, options=()):
    return ok(run([bbsview, "--dump", *options, path]), "bbsview --dump").stdout.decode()


def cells_only(shown):
    """A dump without the line of a SAUCE record at its end."""
    return shown[:shown.rindex("\nsauce: ") + 1] if "\nsauce: " in shown else shown


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a.splitlines(), b.splitlines())):
        if x != y:
            return "line %d:\n  want %s\n  got  %s" % (i + 1, x, y)
    return "%d lines, not %d" % (len(b.splitlines()), len(a.splitlines()))


def round_trip_case(bbsview, name):
    """The original through every format, with and without --ice, read back into cells."""
    with tempfile.TemporaryDirectory() as folder:
        original = write(folder, "original.bbs", ORIGINALS[name]())
        for ice in ([], ["--ice"]):
            want = dump(bbsview, original, ice)
            for fmt in FORMATS:
                converted = os.path.join(folder, "converted." + fmt)
                sauce = ["--sauce"] if ice and fmt == "ansi" else []  # where an ANSI file says iCE colours
                result = ok(run([bbsview, *ice, *sauce, "--to", fmt, "-o", converted, original]), "--to " + fmt)
                if result.stderr:
                    raise Failure("--to %s %s: unexpected notes:\n%s" % (fmt, " ".join(ice), result.stderr.decode()))
                got = cells_only(dump(bbsview, converted, ["--from", fmt, *ice]))
                if got != want:
                    raise Failure("%s %s: the cells read back differ at %s" % (fmt, " ".join(ice),
                                                                               first_difference(want, got)))


# ---- where a format cannot say something ----
# (how: bbsview's options, original, the cell (row, column) that differs, its attribute and
# character read back, text of the note)
NOTES = [
    (["--to", "ansi"], b"@X1Ea\x1bb", (1, 2), 0x1E, " ", "row 1, column 2: the escape character"),
    (["--to", "avatar"], b"@X1Ea\x16b", (1, 2), 0x1E, " ", "row 1, column 2: a character that is an AVATAR command"),
]
# Mystic's pipe codes stop at |23: blinking cells are written steady.
BOARD_NOTES = [("mystic", "qotd.ans", "pipe"), ("wwiv", "welcome.0", "pipe")]


def notes_case(bbsview, name):
    with tempfile.TemporaryDirectory() as folder:
        for options, data, (row, column), attribute, character, note in NOTES:
            original = write(folder, "in.bbs", data)
            out = os.path.join(folder, "out")
            result = ok(run([bbsview, *options, "-o", out, original]), " ".join(options))
            if note not in result.stderr.decode():
                raise Failure("%s: standard error lacks %r:\n%s" % (" ".join(options), note, result.stderr.decode()))
            got = parse_dump(dump(bbsview, out, ["--from", options[1]]))[0]
            want = parse_dump(dump(bbsview, original))[0]
            if got[(row, column)] != (character, attribute):
                raise Failure("%s: the cell is %r, not %r" % (" ".join(options), got[(row, column)], (character, attribute)))
            got[(row, column)] = want[(row, column)]
            if got != want:
                raise Failure("%s: other cells differ too" % " ".join(options))
        # Black on black has no @X code (@X00 saves): from an ANSI file it becomes blinking black
        # on black, which shows the same without iCE colours.
        ansi = write(folder, "black.ans", b"\x1b[0;30;40mX\x1b[0m")
        out = os.path.join(folder, "black.bbs")
        result = ok(run([bbsview, "--from", "ansi", "--to", "pcboard", "-o", out, ansi]), "--to pcboard")
        if b"row 1, column 1: black on black has no code of its own" not in result.stderr:
            raise Failure("--to pcboard: no note on black on black:\n" + result.stderr.decode())
        with open(out, "rb") as f:
            if f.read() != b"@X80X@X07\r\n":
                raise Failure("--to pcboard: black on black not written as @X80")
        # Blinking cells on a board whose pipe codes stop at |23: steady, and said so.
        original = write(folder, "blink.bbs", b"@X8FBlink@X07 grey\r\n")
        for board, file_name, fmt in BOARD_NOTES:
            result = ok(run([bbsview, "--board", board, "-o", folder + "/", original]), "--board " + board)
            if b"row 1, columns 1-5: blinking or bright background: the board's pipe codes stop at |23" \
                    not in result.stderr:
                raise Failure("--board %s: no note on the blinking cells:\n%s" % (board, result.stderr.decode()))
            cells = parse_dump(dump(bbsview, os.path.join(folder, file_name), ["--from", fmt]))[0]
            if cells[(1, 1)] != ("B", 0x0F) or cells[(1, 7)] != ("g", 0x07):
                raise Failure("--board %s: %r %r" % (board, cells[(1, 1)], cells[(1, 7)]))
            with open(os.path.join(folder, file_name), "rb") as f:
                if any(b"|%d" % n in f.read() for n in range(24, 32)):
                    raise Failure("--board %s: a code above |23" % board)


# ---- SAUCE ----
SAUCE_TYPES = {"pcboard": 4, "ansi": 1, "utf8": 1, "synchronet": 0, "pipe": 0, "wildcat": 0, "avatar": 5}


def sauce_fields(data):
    """The record at the end of data, by the SAUCE00 layout."""
    record = data[-128:]
    names = ["id", "version", "title", "author", "group", "date", "file_size", "data_type", "file_type",
             "tinfo1", "tinfo2", "tinfo3", "tinfo4", "comments", "tflags", "tinfos"]
    return dict(zip(names, struct.unpack("<5s2s35s20s20s8sIBBHHHHBB22s", record)))


def sauce_case(bbsview, name):
    today = datetime.date.today().strftime("%Y%m%d").encode()
    with tempfile.TemporaryDirectory() as folder:
        for source, title_options, title in (("english_may", [], b"Sentolar BBS"),
                                             ("german_may", [], b"Sentolar BBS"),
                                             ("english_long_title", [], None),
                                             ("english_may", ["--title", "Zitat des Tages \u00e4"], b"Zitat des Tages \x84")):
            original = write(folder, "in.bbs", bulletin(source))
            rows = dump(bbsview, original).split("attributes:")[0].count("\n") - 1
            for fmt, file_type in SAUCE_TYPES.items():
                for ice in ([], ["--ice"]):
                    out = os.path.join(folder, "out." + fmt)
                    ok(run([bbsview, *ice, "--to", fmt, "--sauce", *title_options, "-o", out, original]), "--sauce")
                    with open(out, "rb") as f:
                        data = f.read()
                    without = os.path.join(folder, "plain." + fmt)
                    ok(run([bbsview, *ice, "--to", fmt, "-o", without, original]), "--to")
                    with open(without, "rb") as f:
                        plain = f.read()
                    if data[:len(plain)] != plain or data[len(plain):len(plain) + 1] != b"\x1a" \
                            or len(data) != len(plain) + 1 + 128:
                        raise Failure("%s: not the file, byte 26 and 128 bytes" % fmt)
                    s = sauce_fields(data)
                    if title is None:  # the header field's first 29 characters, its trailing blanks cut
                        title = dump(bbsview, original).splitlines()[4][4:33].rstrip().encode()
                    want = dict(id=b"SAUCE", version=b"00", title=title.ljust(35), author=b" " * 20,
                                group=b" " * 20, date=today, file_size=len(plain), data_type=1,
                                file_type=file_type, tinfo1=80, tinfo2=rows, tinfo3=0, tinfo4=0, comments=0,
                                tflags=1 if ice else 0, tinfos=b"IBM VGA".ljust(22, b"\0"))
                    for field, value in want.items():
                        if s[field] != value:
                            raise Failure("%s %s %s: SAUCE %s is %r, not %r" % (source, fmt, " ".join(ice), field,
                                                                             s[field], value))
                    # Viewing reads the record: its iCE flag makes bit 7 a bright background, and
                    # the dump ends with the record's fields.
                    shown = dump(bbsview, out, ["--from", fmt])
                    cells, _, described = shown.rpartition("sauce: ")
                    if cells != dump(bbsview, original, ice):
                        raise Failure("%s %s: the file with SAUCE does not show as the original" % (fmt, ice))
                    kind = {0: "ASCII", 1: "ANSi", 4: "PCBoard", 5: "Avatar"}[file_type]
                    want_line = '"%s" by "" of "", %s, character/%s, 80 x %d, %s, IBM VGA\n' % (
                        title.decode("cp437"), today.decode(), kind, rows, "iCE colours" if ice else "blink")
                    if described != want_line:
                        raise Failure("%s: the dump describes the record as %r, not %r" % (fmt, described, want_line))
        blink = write(folder, "blink.bbs", b"@XC0light red background")
        out = os.path.join(folder, "blink.ans")
        ok(run([bbsview, "--ice", "--to", "ansi", "--sauce", "-o", out, blink]), "--sauce --ice")
        if "blinking" in dump(bbsview, out, ["--from", "ansi"]):
            raise Failure("the SAUCE iCE flag is not read")
        # A record without byte 26 before it is not shown either.
        with open(out, "rb") as f:
            data = f.read()
        bare = write(folder, "bare.ans", data.replace(b"\x1a", b""))
        if dump(bbsview, bare, ["--from", "ansi"]) != dump(bbsview, out, ["--from", "ansi"]):
            raise Failure("a SAUCE record without byte 26 is shown")
        result = ok(run([bbsview, "--ice", "--to", "ansi", blink]), "--ice --to ansi")
        if b"an ANSI file says iCE colours only in its SAUCE record" not in result.stderr:
            raise Failure("--ice --to ansi without --sauce: no note")
        result = run([bbsview, "--to", "html", "--sauce", blink])
        if result.returncode != 1:
            raise Failure("--to html --sauce: exit code %d, not 1" % result.returncode)


# ---- outside readers ----

def pixels(path):
    size = ok(run(["identify", "-format", "%w %h", path]), "identify")
    width, height = map(int, size.stdout.split())
    return width, height, ok(run(["convert", path, "-depth", "8", "rgb:-"]), "convert").stdout


def ansilove_case(bbsview, name):
    if shutil.which("ansilove") is None:
        raise Skip("the ansilove program is not installed (Debian: ansilove)")
    with tempfile.TemporaryDirectory() as folder:
        for source in ("english_may", "german_january", "blink", "long_line", "look_alike_text"):
            original = write(folder, "in.bbs", ORIGINALS[source]())
            for ice, ansilove_ice in (([], []), (["--ice"], ["-i"])):
                ours = os.path.join(folder, "ours.png")
                ok(run([bbsview, *ice, "--png", ours, original]), "--png")
                ansi = os.path.join(folder, "in.ans")
                ok(run([bbsview, *ice, "--to", "ansi", "-o", ansi, original]), "--to ansi")
                theirs = os.path.join(folder, "theirs.png")
                ok(run(["ansilove", "-q", *ansilove_ice, "-o", theirs, ansi]), "ansilove")
                a, b = pixels(ours), pixels(theirs)
                # ansilove draws no empty rows after the last character: those must be black here.
                same = a[0] == b[0] and b[1] <= a[1] and a[2].startswith(b[2]) and not any(a[2][len(b[2]):])
                if not same:
                    raise Failure("%s %s: ansilove's picture of the ansi file differs from bbsview's" % (
                        source, " ".join(ice)))


def dominant_colours(image):
    """{(row, column): the RGB value that covers most of the 8 x 16 cell}."""
    width, height, data = image
    cells = {}
    for r in range(height // 16):
        for c in range(width // 8):
            count = {}
            for y in range(16):
                at = ((r * 16 + y) * width + c * 8) * 3
                for x in range(8):
                    colour = data[at + 3 * x:at + 3 * x + 3]
                    count[colour] = count.get(colour, 0) + 1
            cells[(r, c)] = max(count, key=count.get)
    return cells


def chromium_case(bbsview, name):
    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    if browser is None:
        raise Skip("Chromium is not installed (Debian: chromium)")
    with tempfile.TemporaryDirectory() as folder:
        for source in ("english_may", "blink", "look_alike_text"):
            original = write(folder, "in.bbs", ORIGINALS[source]())
            page = os.path.join(folder, "page.html")
            ok(run([bbsview, "--to", "html", "-o", page, original]), "--to html")
            result = run([browser, "--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + folder + "/profile",
                          "--dump-dom", "file://" + page])
            if result.returncode != 0 or b"<pre>" not in result.stdout:
                raise Skip("headless Chromium gives no DOM here: " + result.stderr.decode(errors="replace")[-300:])
            dom = write(folder, "dom.html", result.stdout)
            if dump(bbsview, dom, ["--from", "html"]) != dump(bbsview, original):
                raise Failure("%s: the cells of Chromium's DOM differ from the original's" % source)
    # The screenshot at bbsview's cell size (8 x 16): in every cell the colour that covers most of
    # it is that of bbsview's picture (the background, or the foreground of a block). The page is
    # taken in its first moment, when blinking characters are shown, as the PNG draws them.
    with tempfile.TemporaryDirectory() as folder:
        for source in ("english_may", "blink", "long_line", "look_alike_text"):
            for ice in ([], ["--ice"]):
                original = write(folder, "in.bbs", ORIGINALS[source]())
                ours = os.path.join(folder, "ours.png")
                ok(run([bbsview, *ice, "--png", ours, original]), "--png")
                page = os.path.join(folder, "page.html")
                ok(run([bbsview, *ice, "--to", "html", "-o", page, original]), "--to html")
                width, height, _ = pixels(ours)
                # A small window is not painted in full: a tall one, cut to the picture's size.
                shot, cut = os.path.join(folder, "shot.png"), os.path.join(folder, "cut.png")
                result = run([browser, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                              "--user-data-dir=" + folder + "/profile", "--window-size=%d,%d" % (width, max(height, 600)),
                              "--screenshot=" + shot, "file://" + page])
                if result.returncode != 0 or not os.path.exists(shot):
                    raise Skip("headless Chromium takes no screenshot here")
                ok(run(["convert", shot, "-crop", "%dx%d+0+0" % (width, height), "+repage", cut]), "convert -crop")
                theirs, mine = dominant_colours(pixels(cut)), dominant_colours(pixels(ours))
                differing = [cell for cell in mine if theirs.get(cell) != mine[cell]]
                if differing:
                    raise Failure("%s %s: Chromium shows other colours in %d cells, first (row, column) %s" % (
                        source, " ".join(ice), len(differing), [(r + 1, c + 1) for r, c in differing[:5]]))
    with tempfile.TemporaryDirectory() as folder:
        # Blinking cells blink by the style sheet alone; with --ice bit 7 is a bright background.
        original = write(folder, "in.bbs", ORIGINALS["blink"]())
        page = ok(run([bbsview, "--to", "html", original]), "--to html").stdout.decode()
        if "<script" in page or ".a8F{color:#FFFFFF;background:#000000;animation:blink" not in page:
            raise Failure("the page does not blink blinking cells by its style sheet")
        # The title, the bulletin's or --title, in UTF-8 as the page is.
        page = ok(run([bbsview, "--to", "html", write(folder, "b.bbs", bulletin("german_may"))]), "--to html").stdout
        if b"<title>Sentolar BBS</title>" not in page:
            raise Failure("the page's title is not the bulletin's")
        page = ok(run([bbsview, "--to", "html", "--title", "Gr\u00fc\u00dfe & <mehr>", original]), "--title").stdout
        if "<title>Gr\u00fc\u00dfe &amp; &lt;mehr&gt;</title>".encode() not in page:
            raise Failure("--title: the page's title is not the text given, in UTF-8")
        page = ok(run([bbsview, "--ice", "--to", "html", original]), "--to html --ice").stdout.decode()
        if ".a8F{color:#FFFFFF;background:#555555}" not in page:
            raise Failure("--ice: background 8 is not dark grey in the page")


# ---- boards, outputs, --check ----
BOARDS = [("synchronet", "random1.c80.msg", "synchronet"), ("enigma", "QOTD1.ANS", "ansi"),
          ("wwiv", "welcome.0", "pipe"), ("mystic", "qotd.ans", "pipe"), ("pcboard", "BLT1", "pcboard"),
          ("wildcat", "BULLET1.BBS", "wildcat"), ("maximus", "qotd.bbs", "avatar")]


def boards_case(bbsview, name):
    with tempfile.TemporaryDirectory() as folder:
        original = write(folder, "QUOTE.BBS", bulletin("english_may"))
        want = dump(bbsview, original)
        board_folder = os.path.join(folder, "board")
        os.mkdir(board_folder)
        for board, file_name, fmt in BOARDS:
            ok(run([bbsview, "--board", board, "-o", board_folder + "/", original]), "--board " + board)
            path = os.path.join(board_folder, file_name)
            if cells_only(dump(bbsview, path, ["--from", fmt])) != want:
                raise Failure("--board %s: %s does not show the bulletin" % (board, file_name))
        with open(os.path.join(board_folder, "QOTD1.ANS"), "rb") as f:
            if sauce_fields(f.read())["id"] != b"SAUCE":
                raise Failure("--board enigma: no SAUCE record")
        # --codes lists the board's codes but keeps their colours in the converted file.
        coded = write(folder, "CODED.BBS", b"@X1EHello @USER@\r\n")
        result = ok(run([bbsview, "--codes", "--to", "ansi", coded]), "--codes --to ansi")
        if b"@USER@ (a board code" not in result.stderr or result.stdout != b"\x1b[0;1;33;44mHello @USER@\x1b[0m\r\n":
            raise Failure("--codes --to ansi: %r, %r" % (result.stdout, result.stderr))
        for bad in (["--board", "enigma", original], ["--board", "enigma", "-o", board_folder, original],
                    ["--board", "renegade", "-o", board_folder + "/", original], ["--to", "rip", original],
                    ["--to", "ansi", "--png", "x.png", original], ["--sauce", original], ["--check", "--from", "ansi", original]):
            if run([bbsview, *bad]).returncode != 1:
                raise Failure("%s: not refused with exit code 1" % " ".join(bad))


def outputs_case(bbsview, name):
    with tempfile.TemporaryDirectory() as folder:
        original = write(folder, "in.bbs", bulletin("english_may"))
        ansi = ok(run([bbsview, "--to", "ansi", original]), "--to ansi").stdout
        if ok(run([bbsview, "--to", "ansi", "-o", "-", original]), "-o -").stdout != ansi:
            raise Failure("-o - is not standard output")
        # Every reader stops at 10,000 rows and refuses the file, as the @X reader does.
        for fmt, data in (("ansi", b"\x1b[0m\r\n" * 10001), ("pipe", b"|07\n" * 10001), ("avatar", b"\n" * 10001),
                          ("html", b"<pre>" + b"\n" * 10001 + b"</pre>")):
            tall = write(folder, "tall." + fmt, data)
            result = run([bbsview, "--from", fmt, "--to", "ansi", tall])
            if result.returncode != 2 or b"more than 10000 rows" not in result.stderr:
                raise Failure("--from %s: a file of 10001 rows: exit code %d" % (fmt, result.returncode))
        # A device is written in place, not replaced.
        ok(run([bbsview, "--to", "ansi", "-o", "/dev/null", original]), "-o /dev/null")
        if not stat.S_ISCHR(os.stat("/dev/null").st_mode):
            raise Failure("/dev/null is no longer a device")
        # A FIFO too, its reader open before bbsview writes.
        fifo = os.path.join(folder, "fifo")
        os.mkfifo(fifo)
        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        try:
            ok(run([bbsview, "--to", "ansi", "-o", fifo, original]), "-o FIFO")
            got = os.read(reader, 1 << 16)
        finally:
            os.close(reader)
        if got != ansi or not stat.S_ISFIFO(os.stat(fifo).st_mode):
            raise Failure("the FIFO did not get the file in place")
        # A file is replaced whole: a link there is replaced, not followed; when the new file
        # cannot be written whole (a file size limit), the old one stays as it was.
        target = write(folder, "target", b"keep me")
        link = os.path.join(folder, "link.ans")
        os.symlink(target, link)
        ok(run([bbsview, "--to", "ansi", "-o", link, original]), "-o LINK")
        with open(target, "rb") as f:
            if f.read() != b"keep me" or os.path.islink(link):
                raise Failure("the link was followed, not replaced")
        old = write(folder, "old.ans", b"the old file")
        if shutil.which("prlimit") is None:
            raise Skip("prlimit is not installed")
        limited = run(["prlimit", "--fsize=100", bbsview, "--to", "ansi", "-o", old, original])
        with open(old, "rb") as f:
            kept = f.read()
        if limited.returncode != 2 or kept != b"the old file":
            raise Failure("over the file size limit: exit code %d, the old file %r" % (limited.returncode, kept[:20]))
        # The replacement's temporary file is ".old.ans.XXXXXX" beside the name.
        left = [n for n in os.listdir(folder) if n.startswith(".")]
        if left:
            raise Failure("a temporary file is left behind: %s" % left)


CHECK_INPUT = (b"@X1Egood @X00saved@XFF @CLS@ mail@home\r\n"
               b"@X8Fblink @x1E @X1e @X9\r\n"
               b"\x1a@X00 after the end")


def check_case(bbsview, name):
    with tempfile.TemporaryDirectory() as folder:
        path = write(folder, "FILE", CHECK_INPUT)
        out = ok(run([bbsview, "--check", path]), "--check").stdout.decode().replace(path, "FILE").splitlines()
        want = ["FILE:1:10: @X00 saves", "FILE:1:19: @XFF restores", "FILE:1:34: a lone @",
                "FILE:2:1: @X8F background 8-F", "FILE:2:11: @x1E is text here", "FILE:2:16: @X1e is text here",
                "FILE:2:21: a lone @"]
        if len(out) != len(want) or any(not line.startswith(w) for line, w in zip(out, want)):
            raise Failure("--check lists:\n%s\nnot:\n%s" % ("\n".join(out), "\n".join(want)))
        clean = write(folder, "bulletin", bulletin("english_may"))
        if ok(run([bbsview, "--check", clean]), "--check").stdout:
            raise Failure("the example bulletin has findings")


CASES = {"round_trip." + name: (lambda b, n=name: round_trip_case(b, n)) for name in ORIGINALS}
CASES.update({"notes": lambda b: notes_case(b, "notes"), "sauce": lambda b: sauce_case(b, "sauce"),
              "ansilove": lambda b: ansilove_case(b, "ansilove"), "chromium": lambda b: chromium_case(b, "chromium"),
              "boards": lambda b: boards_case(b, "boards"), "outputs": lambda b: outputs_case(b, "outputs"),
              "check": lambda b: check_case(b, "check")})


def main(argv):
    if "--list" in argv:
        print("\n".join(CASES))
        return 0
    if len(argv) < 4 or argv[2] != "--case":
        sys.stderr.write(__doc__)
        return 2
    bbsview, name = os.path.abspath(argv[1]), argv[3]
    if name not in CASES:
        sys.stderr.write("no such case: %s\n" % name)
        return 2
    return run_case(name, lambda: CASES[name](bbsview))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
