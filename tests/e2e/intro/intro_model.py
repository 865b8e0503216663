"""What frame n of the intro must show, worked out from the picture's rules alone.

A frame is 64,000 pixel bytes (row after row) and 256 DAC entries of (red, green, blue), 6 bits
each. The font for codes 0 to 127 is the PC BIOS table, read from console-data's iso01a-8x8.
"""
import gzip
import math

LOW_FONT = "/usr/share/consolefonts/iso01a-8x8.psf.gz"

TITLE = b"TAVORI BBS"
SLOGAN = b"      For worldwide communication      "
BAND = [(63, 0, 0), (53, 0, 0)] + [(63, 63, 63)] * 11 + [(53, 0, 0), (63, 0, 0)]
BARS = [  # red, yellow, blue, green; 15 entries each
    [(26, 0, 6), (32, 0, 2), (37, 0, 7), (43, 0, 3), (48, 0, 8), (55, 0, 5), (61, 0, 1), (63, 0, 3)],
    [(26, 26, 0), (32, 32, 0), (37, 37, 0), (43, 43, 0), (48, 48, 0), (55, 55, 0), (61, 61, 0),
     (63, 63, 0)],
    [(7, 7, 26), (5, 5, 32), (3, 3, 37), (1, 1, 43), (9, 9, 48), (7, 7, 53), (5, 5, 58), (3, 3, 63)],
    [(6, 26, 6), (2, 32, 2), (7, 37, 7), (3, 43, 3), (8, 48, 8), (5, 55, 5), (1, 61, 1), (3, 63, 3)],
]
BARS = [half + half[-2::-1] for half in BARS]
INK, PAPER = 181, 194


def low_font():
    """The 8 x 8 shapes of codes 0 to 127 from the PSF1 file."""
    data = gzip.open(LOW_FONT).read()
    assert data[0:2] == b"\x36\x04" and data[3] == 8, "not an 8 x 8 PSF1 font"
    return [data[4 + 8 * code: 12 + 8 * code] for code in range(128)]


def sine_table():
    return [None] + [round(80 * math.sin(i * math.pi / 100)) + 81 for i in range(1, 201)]


def palette_after(frames):
    pal = [(0, 0, 0)] * 256
    for i in range(15):
        pal[191 + i] = BAND[i]
        pal[210 + i] = (63, 2 * i, 3)
    for i in range(17):
        pal[225 + i] = (63, 28 + 2 * i, 3)
    s = sine_table()
    pos = [43, 7, 20, 30]
    for _ in range(frames):
        for k in range(4):
            p = pos[k]
            q = 200 if p == 1 else p - 1
            for e in range(15):
                pal[s[q] + e] = (0, 0, 0)
            for e in range(15):
                pal[s[p] + e] = BARS[k][e]
            pos[k] = 1 if p == 200 else p + 1
    return pal


def static_picture(font, title=TITLE, slogan=SLOGAN):
    """Before the first frame; title and slogan are centred on the 320 pixels."""
    px = bytearray(64000)
    for y in range(180):
        px[320 * y: 320 * y + 320] = bytes([y + 1]) * 320
    for y in range(157, 187):
        px[320 * y: 320 * y + 320] = bytes([191 + (y - 157) // 2]) * 320
    left = (320 - 8 * len(slogan)) // 2
    for i, code in enumerate(slogan):
        for r in range(8):
            for c in range(8):
                if font[code][r] & (0x80 >> c):
                    px[320 * (100 + r) + left + 8 * i + c] = 195
    left = (320 - 32 * len(title)) // 2
    for i, code in enumerate(title):
        for p in range(32):
            for q in range(32):
                if font[code][p // 4] & (0x80 >> (q // 4)):
                    px[320 * (25 + p) + left + 32 * i + q] = (210 + p) % 256
    return px


def frame(n, text, font, picture=None):
    """Frame n (from 1): the pixels and the palette shown after the n-th retrace."""
    px = bytearray(picture if picture is not None else static_picture(font))
    for x in range(320):
        column = n - 2 - (319 - x)  # the text column that has reached x by frame n
        for row in range(16):
            colour = PAPER
            if column >= 0 and text:
                glyph = font[text[(column // 8) % len(text)]]
                if glyph[row // 2] & (0x80 >> (column % 8)):
                    colour = INK
            px[320 * (165 + row) + x] = colour
    return bytes(px), palette_after(n)
