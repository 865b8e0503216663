#!/usr/bin/env python3
"""Text dumps (4,002 bytes) made readable for golden files and test assertions.

A text dump is what the host build writes to $PC_TEXT_DUMP at exit, and what the DOS helper
writes after a program in DOSBox: the 4,000 bytes of 80 x 25 text memory (character byte, then
attribute byte, row after row) followed by the cursor column and the cursor row, both from 0.

Command line:  screendump.py DUMP [--hex] [--text-only]
The readable form is:
  - "text:" and the 25 rows, each as a two-digit row number, "|", the 80 characters in UTF-8
    (code page 437 glyphs: 1-31 and 127 as pictures, 0 as a blank, 255 as a no-break space)
    and a closing "|", so that trailing blanks stay visible;
  - "attributes:" and a 25 x 80 grid with one symbol per distinct attribute, followed by a
    legend ("a = 1E yellow on blue"); with --hex two hex digits per cell instead;
  - "cursor row R column C", 1-based.

As a module:  dump = screendump.load(path)  (or parse(bytes));  dump.char(row, column),
dump.attribute(row, column) and dump.row_text(row) take 1-based rows and columns;
dump.cursor_row and dump.cursor_column are 1-based too; render(dump) gives the text above.
"""

import sys

ROWS = 25
COLUMNS = 80
DUMP_BYTES = ROWS * COLUMNS * 2 + 2

_GLYPHS = {
    0: 0x20, 1: 0x263A, 2: 0x263B, 3: 0x2665, 4: 0x2666, 5: 0x2663, 6: 0x2660, 7: 0x2022,
    8: 0x25D8, 9: 0x25CB, 10: 0x25D9, 11: 0x2642, 12: 0x2640, 13: 0x266A, 14: 0x266B,
    15: 0x263C, 16: 0x25BA, 17: 0x25C4, 18: 0x2195, 19: 0x203C, 20: 0x00B6, 21: 0x00A7,
    22: 0x25AC, 23: 0x21A8, 24: 0x2191, 25: 0x2193, 26: 0x2192, 27: 0x2190, 28: 0x221F,
    29: 0x2194, 30: 0x25B2, 31: 0x25BC, 127: 0x2302,
}

COLOUR_NAMES = [
    "black", "blue", "green", "cyan", "red", "magenta", "brown", "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta",
    "yellow", "bright white",
]

_SYMBOLS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"


def cp437_char(code):
    """The Unicode character a PC shows for one code page 437 byte."""
    if code in _GLYPHS:
        return chr(_GLYPHS[code])
    return bytes([code]).decode("cp437")


def describe_attribute(attribute):
    """'yellow on blue', with ', blinking' when bit 7 is set."""
    text = "%s on %s" % (COLOUR_NAMES[attribute & 15], COLOUR_NAMES[(attribute >> 4) & 7])
    if attribute & 0x80:
        text += ", blinking"
    return text


class Dump:
    def __init__(self, data):
        if len(data) != DUMP_BYTES:
            raise ValueError("a text dump has %d bytes, this one %d" % (DUMP_BYTES, len(data)))
        self.data = bytes(data)
        self.cursor_column = data[4000] + 1
        self.cursor_row = data[4001] + 1

    def _index(self, row, column):
        if not (1 <= row <= ROWS and 1 <= column <= COLUMNS):
            raise IndexError("row %d column %d is off the screen" % (row, column))
        return ((row - 1) * COLUMNS + column - 1) * 2

    def char(self, row, column):
        """The character byte of a cell (1-based)."""
        return self.data[self._index(row, column)]

    def attribute(self, row, column):
        """The attribute byte of a cell (1-based)."""
        return self.data[self._index(row, column) + 1]

    def row_bytes(self, row):
        """The 80 character bytes of a row (1-based)."""
        start = self._index(row, 1)
        return self.data[start:start + COLUMNS * 2:2]

    def row_text(self, row):
        """A row as Unicode, all 80 characters, trailing blanks kept."""
        return "".join(cp437_char(b) for b in self.row_bytes(row))

    def attributes(self):
        return [self.data[i + 1] for i in range(0, 4000, 2)]


def parse(data):
    return Dump(data)


def load(path):
    with open(path, "rb") as f:
        return Dump(f.read())


def render(dump, hex_grid=False, text_only=False):
    lines = ["text:"]
    for row in range(1, ROWS + 1):
        lines.append("%02d|%s|" % (row, dump.row_text(row)))
    if not text_only:
        lines.append("attributes:")
        cells = dump.attributes()
        distinct = sorted(set(cells))
        if hex_grid or len(distinct) > len(_SYMBOLS):
            for row in range(ROWS):
                lines.append("%02d %s" % (row + 1, "".join("%02X" % a for a in cells[row * 80:row * 80 + 80])))
        else:
            symbol = {a: _SYMBOLS[i] for i, a in enumerate(distinct)}
            for row in range(ROWS):
                lines.append("%02d %s" % (row + 1, "".join(symbol[a] for a in cells[row * 80:row * 80 + 80])))
            for a in distinct:
                lines.append("  %s = %02X %s" % (symbol[a], a, describe_attribute(a)))
    lines.append("cursor row %d column %d" % (dump.cursor_row, dump.cursor_column))
    return "\n".join(lines) + "\n"


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    if len(args) != 1:
        sys.stderr.write("usage: screendump.py DUMP [--hex] [--text-only]\n")
        return 2
    out = render(load(args[0]), hex_grid="--hex" in argv, text_only="--text-only" in argv)
    sys.stdout.buffer.write(out.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
