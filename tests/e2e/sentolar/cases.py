"""The end-to-end cases of sentolar: one row per run, as a table.

Each case builds a fresh folder (the configuration file, the quotes file, an OUT folder and
whatever else it names), runs sentolar there on a fixed date and time, and states what must come
out: the exit code, the screen (a golden file, or the failure screen with its error row), the
chosen quote and the counts, the bulletin (a golden file, or its quote line), and files that must
stay as they were or must not appear.
"""

import struct

CRLF = b"\r\n"

# The items of an ordinary configuration, in file order; item 2 is read and never used.
ITEMS = [
    ("HeaderTitle", b"Sentolar BBS"),
    ("Unused", b""),
    ("OutputDirectory", b"C:OUT"),
    ("OutputFileName", b"QUOTE.BBS"),
    ("DateStyle", b"B"),
    ("HeaderText", b"Quote of the day"),
    ("QuoteFileName", b"QUOTES.TXT"),
    ("FirstLine", b"@X0FToday on Sentolar BBS"),
    ("FooterLine", b"@X0B   Have a nice day!"),
    ("LastLine", b"@X07"),
    ("RuleColour", b"@X09"),
    ("HeaderColour", b"@X0E"),
    ("QuoteColour", b"@X0B"),
]


def lines(**changes):
    """The 13 configuration lines, with items replaced by name."""
    unknown = set(changes) - {name for name, _ in ITEMS}
    assert not unknown, unknown
    return [changes.get(name, value) for name, value in ITEMS]


def config(**changes):
    """An ordinary configuration file: 13 lines, each ending in CR LF."""
    return b"".join(line + CRLF for line in lines(**changes))


QUOTES = b"Well begun is half done.\r\nKnowledge is power.\r\nTime is money.\r\n"
MAY = "2026-05-07 10:00:00"        # r = 0.7405: line 3 of 3, 3 of 4, 2 of 2
MAY_LAST_OF_FOUR = "2026-05-07 10:00:04"  # r = 0.9677: line 4 of 4
JANUARY = "2026-01-05 10:00:08"    # r = 0.1636: line 1 of 3
BIG_QUOTES = b"".join(b"Quote number %05d of the big file\r\n" % i for i in range(1, 40001))


def quote_index(date, count):
    """1 + floor(r x count), r from the generator seeded with the time of day in ticks."""
    hh, mm, ss = (int(x) for x in date.split()[1].split(":"))
    ticks = (hh * 3600 + mm * 60 + ss) * 1193180 // 65536
    seed = struct.unpack("<I", struct.pack("<f", ticks * 0.05492549321979919))[0]
    state = (seed * 134775813 + 1) % 2 ** 32
    return 1 + (state >> 1) * count // 2 ** 31


def time_choosing(lines, count, day="2026-05-07"):
    """The first time of day, from 10:00:00 on, at which the clock chooses that line (or one of
    a range of lines)."""
    wanted = range(lines, lines + 1) if isinstance(lines, int) else lines
    for second in range(10 * 3600, 24 * 3600):
        date = "%s %02d:%02d:%02d" % (day, second // 3600, second // 60 % 60, second % 60)
        if quote_index(date, count) in wanted:
            return date
    raise ValueError("no second of the day chooses line %s of %d" % (lines, count))


# ---- files for the readers' block boundaries ----

# Both targets read 60 KiB blocks, and DOS 4 KiB ones when it has too little memory for the large
# block: every 60 KiB boundary is one of those too, so a file laid out around BLOCK puts the same
# bytes at a boundary on both targets and in both of DOS's block sizes.
BLOCK = 60 * 1024


def filler(count, first=1):
    """count lines of 75 bytes (73 and CR LF), numbered from first."""
    return b"".join(b"%-73s\r\n" % (b"Filler line %d" % n) for n in range(first, first + count))


BEFORE_BLOCK = filler((BLOCK - 1) // 75)     # 819 lines, 61,425 bytes
GAP = BLOCK - len(BEFORE_BLOCK)                # 15 bytes from there to the boundary
assert GAP == 15
THREE_BLOCKS = filler(2500)                    # 187,500 bytes: three blocks and part of a fourth
MANY_LINES = b"".join(b"%d\r\n" % n for n in range(1, 2 ** 16 + 2))
BEYOND_16_BITS = time_choosing(range(2 ** 16 - 100, 2 ** 16 + 2), 2 ** 16 + 1)


# The end of the account of a failure to write the bulletin.
OUT_ITEMS = " (OutputDirectory and OutputFileName, items 3 and 4 of SENTOLAR.CFG)"

# The hints a run gives about files from Linux editors (after "sentolar: ").
LF_CONFIG_HINT = ("hint: SENTOLAR.CFG has Linux line ends (LF without CR), so its lines run together into one "
                  "item; convert it with unix2dos SENTOLAR.CFG")
LF_QUOTES_HINT = ("hint: QUOTES.TXT has Linux line ends (LF without CR), so sentolar reads it as one long line; "
                  "convert it with quotefile import QUOTES.TXT -o QUOTES.NEW, or with unix2dos QUOTES.TXT")


def case(name, **fields):
    fields.setdefault("date", MAY)
    fields.setdefault("config", config())
    fields.setdefault("quotes", QUOTES)
    fields.setdefault("exit", 0)
    fields["name"] = name
    return fields


CASES = [
    # ---- bulletins in both date styles, and the status screens ----
    case("german_may", count=3, quote=b"Time is money.", bulletin="german_may", screen="status_german",
         files={"OUT/QUOTE.BBS": b"an older and much longer bulletin\r\n" * 300}),
    case("english_may", config=config(DateStyle=b"A"), english=True, count=3, quote=b"Time is money.",
         bulletin="english_may", screen="status_english"),
    case("english_lower_a_long_title", english=True, count=3, quote=b"Time is money.", bulletin="english_long_title",
         config=config(DateStyle=b"a", OutputDirectory=b"c:out",
                       HeaderTitle=b"A header title of forty characters: cut!")),
    case("german_january", date=JANUARY, count=3, quote=b"Well begun is half done.", bulletin="german_january"),
    case("german_for_a_with_blank", config=config(DateStyle=b"A "), count=3, quote=b"Time is money.",
         bulletin="german_may"),
    case("german_for_empty_style", config=config(DateStyle=b""), count=3, quote=b"Time is money.",
         bulletin="german_may"),
    case("empty_items_and_codes", count=3, quote=b"Time is money.", bulletin="empty_items",
         config=config(FirstLine=b"", LastLine=b"", RuleColour=b"", HeaderText=b"", QuoteColour=b"@Xzz")),
    case("root_of_a_mapped_drive", drives={"D": "DDRIVE"}, dirs=["DDRIVE"],
         config=config(OutputDirectory=b"D:\\"), count=3, quote=b"Time is money.",
         bulletin="german_may", bulletin_path="DDRIVE/QUOTE.BBS", screen="status_root_of_drive"),
    case("directory_of_a_mapped_drive", drives={"D": "DDRIVE"}, dirs=["DDRIVE", "DDRIVE/bbs", "DDRIVE/bbs/text"],
         config=config(OutputDirectory=b"d:\\BBS\\Text", OutputFileName=b"quote.bbs"), count=3,
         quote=b"Time is money.", bulletin="german_may", bulletin_path="DDRIVE/bbs/text/QUOTE.BBS"),

    # The shipped example, run from a copy of its folder: its own configuration and quotes.
    case("shipped_example", example="examples/sentolar", config=None, quotes=None, english=True, count=24,
         quote=b"Hope springs eternal in the human breast. - Alexander Pope", all_quotes_fit=True),

    # ---- reading the configuration ----
    case("config_quoted_items", count=3, quote=b"Time is money.", bulletin="quoted_items",
         config=config(HeaderText=b'"Quote, of the day"', FooterLine=b'   "@X0B  Bye, caller!"  \t')),
    case("config_comma_splits_a_line", count=3, quote=b"Time is money.", bulletin="german_may",
         config=b"Sentolar BBS,\r\n" + b"".join(l + CRLF for l in lines()[2:]) + b"NEVER READ\r\n"),
    case("config_tabs_dropped", count=3, quote=b"Time is money.", bulletin="tabs_dropped",
         config=config(HeaderTitle=b"\tSentolar\tBBS", RuleColour=b"@X\t09")),
    case("config_leading_blanks_dropped", count=3, quote=b"Time is money.", bulletin="german_may",
         config=config(HeaderTitle=b"   Sentolar BBS", OutputFileName=b"  QUOTE.BBS")),
    case("config_lf_only_with_commas", hints=[LF_CONFIG_HINT], count=3, quote=b"Time is money.", bulletin="german_may",
         config=b",\n".join(lines()) + b"\n"),
    case("config_lf_only", hints=[LF_CONFIG_HINT],
         says="error 62: SENTOLAR.CFG ends after item 1 (HeaderTitle); sentolar needs 13 items, one per line",
         config=b"\n".join(lines()) + b"\n", exit=2, error=62, absent=["OUT/QUOTE.BBS"]),
    case("config_13_lines_without_final_line_end", config=config()[:-2], count=3, quote=b"Time is money.",
         bulletin="german_may"),
    case("config_14_lines", config=config() + b"a fourteenth line\r\n", count=3, quote=b"Time is money.",
         bulletin="german_may"),
    case("config_12_lines",
         says="error 62: SENTOLAR.CFG ends after item 12 (HeaderColour); sentolar needs 13 items, one per line",
         config=b"".join(l + CRLF for l in lines()[:12]), exit=2, error=62,
         absent=["OUT/QUOTE.BBS"], screen="error_62"),
    case("config_byte_26_at_line_13",
         says="error 62: SENTOLAR.CFG ends after item 12 (HeaderColour); sentolar needs 13 items, one per line",
         config=b"".join(l + CRLF for l in lines()[:12]) + b"\x1a@X0B\r\n",
         exit=2, error=62, absent=["OUT/QUOTE.BBS"]),

    # ---- the configuration file name ----
    case("config_missing",
         says="configuration file SENTOLAR.CFG not found in {folder}; sentolar --help shows how to call it",
         config=None, exit=1, missing=b"SENTOLAR.CFG", screen="config_missing"),
    case("config_named_in_lower_case", config=None, files={"MY.CFG": config()}, args=["my.cfg"],
         count=3, quote=b"Time is money.", bulletin="german_may"),
    case("config_named_but_missing",
         says="configuration file MY.CFG not found in {folder}; sentolar --help shows how to call it",
         args=["my.cfg"], exit=1, missing=b"MY.CFG"),
    case("config_hidden",
         says="configuration file .HIDDEN.CFG not found in {folder} (a name that starts with a dot is a hidden file, which does not count); sentolar --help shows how to call it",
         config=None, files={".HIDDEN.CFG": config()}, args=[".hidden.cfg"], exit=1,
         missing=b".HIDDEN.CFG"),
    case("config_name_too_long_for_the_row",
         says="configuration file A-RATHER-LONG-CONFIGURATION-NAME.CFG not found in {folder}; sentolar --help shows how to call it",
         config=None, args=["a-rather-long-configuration-name.cfg"],
         exit=1, screen="config_missing_long_name"),
    case("config_name_with_wildcard",
         says="error 64: the configuration file name *.CFG holds a * or ?",
         args=["*.CFG"], exit=2, error=64, absent=["OUT/QUOTE.BBS"]),

    # ---- the quotes file ----
    case("quotes_missing",
         says="error 53: quotes file MISSING.TXT (QuoteFileName, item 7 of SENTOLAR.CFG) not found",
         config=config(QuoteFileName=b"MISSING.TXT"), quotes=None, exit=1,
         files={"OUT/QUOTE.BBS": b"yesterday's bulletin"}, unchanged=["OUT/QUOTE.BBS"], screen="error_53"),
    case("quotes_name_with_wildcard",
         says="error 64: quotes file *.TXT (QuoteFileName, item 7 of SENTOLAR.CFG): the name holds a * or ?",
         config=config(QuoteFileName=b"*.TXT"), exit=2, error=64,
         absent=["OUT/QUOTE.BBS"]),
    case("quotes_name_empty",
         says="error 64: QuoteFileName, item 7 of SENTOLAR.CFG, is empty: it must name the quotes file",
         config=config(QuoteFileName=b""), exit=2, error=64, absent=["OUT/QUOTE.BBS"]),
    case("quotes_path_missing",
         says="error 76: quotes file NOWHERE\\QUOTES.TXT (QuoteFileName, item 7 of SENTOLAR.CFG): a folder on its path is not there",
         config=config(QuoteFileName=b"NOWHERE\\QUOTES.TXT"), exit=2, error=76,
         absent=["OUT/QUOTE.BBS"]),
    # Blanks kept at the start of a name (a TAB before them is dropped, the blanks are not):
    # DOS finds and makes no file by such a name, and the run ends as for a missing file.
    case("quotes_name_after_a_tab_and_blanks",
         says="error 53: quotes file   QUOTES.TXT (QuoteFileName, item 7 of SENTOLAR.CFG) not found: "
              "the name starts with a blank, which no DOS name does",
         config=config(QuoteFileName=b"\t  QUOTES.TXT"), exit=1,
         files={"OUT/QUOTE.BBS": b"yesterday's bulletin"}, unchanged=["OUT/QUOTE.BBS"]),
    case("quotes_empty", quotes=b"", count=0, index=1, quote=b"", pad=0,
         screen="status_empty_quotes"),
    case("quotes_empty_last_line_chosen", date=MAY_LAST_OF_FOUR, quotes=b"one\r\ntwo\r\nthree\r\n\r\n",
         count=4, quote=b"", bulletin="empty_quote"),
    case("quotes_without_final_line_end", quotes=b"one\r\ntwo\r\nthe last line", count=3,
         quote=b"the last line"),
    case("quotes_byte_26_inside_a_line", quotes=b"one\r\ntwo\x1a three\r\nfour\r\n", count=2, quote=b"two"),
    case("quotes_byte_26_after_the_last_line", quotes=QUOTES + b"\x1a", count=3, quote=b"Time is money."),
    case("quotes_lf_only", hints=[LF_QUOTES_HINT], quotes=b"one\ntwo\nthree\n", count=1, quote=b"one\ntwo\nthree\n",
         screen="status_lf_glyphs"),
    # A quote or an item in UTF-8 is taken byte for byte, and the run hints at the conversion;
    # code page 437 bytes (0x81 is "ü" there) are no UTF-8 and get no hint.
    case("quote_in_utf8", quotes="fr\u00fch\r\n".encode(), count=1, quote="fr\u00fch".encode(),
         hints=["hint: quote 1 of QUOTES.TXT is UTF-8 text: \"fr\u00fch\" shows on the board as \"fr\u251c\u255dh\"; "
                "convert the file with quotefile import QUOTES.TXT -o QUOTES.NEW, or with iconv -f UTF-8 -t CP437"]),
    case("quote_in_code_page_437", quotes=b"fr\x81h\r\n", count=1, quote=b"fr\x81h"),
    # Line ends, an escape sequence and DEL inside: the hint shows them as escapes, never as
    # bytes a terminal acts on, and stays one line (a quote line ends at its CR; item 5 is quoted
    # and reaches no bulletin line).
    case("quote_in_utf8_with_control_bytes", quotes="caf\u00e9\n\x1b[31mred\x7f\r\n".encode(), count=1,
         quote="caf\u00e9\n\x1b[31mred\x7f".encode(),
         hints=["hint: quote 1 of QUOTES.TXT is UTF-8 text: \"caf\u00e9\\n\\x1B[31mred\\x7F\" shows on the board as "
                "\"caf\u251c\u2310\u25d9\u2190[31mred\u2302\"; convert the file with quotefile import QUOTES.TXT "
                "-o QUOTES.NEW, or with iconv -f UTF-8 -t CP437"]),
    case("item_in_utf8_with_control_bytes", count=3, quote=b"Time is money.", bulletin="german_may",
         config=config(DateStyle='"\u00e4\r\n\x1b[31m\x7f"'.encode()),
         hints=["hint: item 5 of SENTOLAR.CFG is UTF-8 text: \"\u00e4\\r\\n\\x1B[31m\\x7F\" shows on the board as "
                "\"\u251c\u00f1\u266a\u25d9\u2190[31m\u2302\"; convert the file with iconv -f UTF-8 -t CP437 "
                "SENTOLAR.CFG -o CONFIG.NEW"]),
    case("items_in_utf8", count=3, quote=b"Time is money.",
         config=config(HeaderText="Gr\u00fc\u00dfe".encode(), FooterLine="@X0B Tsch\u00fcss".encode()),
         hints=["hint: items 6 and 9 of SENTOLAR.CFG are UTF-8 text: \"Gr\u00fc\u00dfe\" shows on the board as "
                "\"Gr\u251c\u255d\u251c\u0192e\"; convert the file with iconv -f UTF-8 -t CP437 SENTOLAR.CFG -o CONFIG.NEW"]),
    case("quotes_keep_tabs_and_blanks", quotes=b"\t tabbed  \r\n", count=1, quote=b"\t tabbed  "),
    case("quote_of_77", quotes=b"q" * 77 + CRLF, count=1, quote=b"q" * 77),
    case("quote_of_78", quotes=b"q" * 78 + CRLF, count=1, quote=b"q" * 78),
    case("quote_of_79", quotes=b"q" * 79 + CRLF, count=1, quote=b"q" * 79, screen="status_quote_of_79"),
    case("quote_of_80",
         says="error 5: quote 1 of QUOTES.TXT is 80 characters long; at most 79 fit the bulletin",
         quotes=b"q" * 80 + CRLF, exit=2, error=5, absent=["OUT/QUOTE.BBS"]),
    case("quote_of_81",
         says="error 5: quote 1 of QUOTES.TXT is 81 characters long; at most 79 fit the bulletin",
         quotes=b"q" * 81 + CRLF, exit=2, error=5, absent=["OUT/QUOTE.BBS"]),
    # Longer than a text can be (32,750 bytes): an item, and a line of the quotes file.
    case("config_item_longer_than_a_text", config=config(HeaderTitle=b"t" * 33000), exit=2, error=15,
         says="error 15: HeaderTitle, item 1 of SENTOLAR.CFG, is longer than 32,750 characters"),
    case("quotes_line_longer_than_a_text", quotes=b"x" * 40000 + CRLF, exit=2, error=15,
         says="error 15: quotes file QUOTES.TXT has a line longer than 32,750 characters"),
    case("long_quote_not_chosen", quotes=b"q" * 500 + b"\r\nshort\r\n", count=2, quote=b"short"),
    # every line is read whole while they are counted: one longer than the longest text ends the
    # run, chosen or not
    case("quote_line_at_the_text_limit_not_chosen", quotes=b"q" * 32750 + b"\r\nshort\r\n", count=2,
         quote=b"short"),
    case("quote_line_over_the_text_limit_not_chosen", says="error 15: quotes file QUOTES.TXT has a line longer than 32,750 characters",
         quotes=b"q" * 32751 + b"\r\nshort\r\n", exit=2, error=15,
         files={"OUT/QUOTE.BBS": b"yesterday's bulletin"}, unchanged=["OUT/QUOTE.BBS"]),
    case("more_than_32767_quotes", quotes=BIG_QUOTES, count=40000,
         quote=b"Quote number 29622 of the big file"),

    # ---- reading in blocks: what a reader that scans whole blocks can get wrong ----
    # CR as the last byte of a block and its LF as the first of the next: the line after it
    case("block_crlf_split", quotes=BEFORE_BLOCK + b"x" * (GAP - 1) + CRLF + filler(20, 821),
         date=time_choosing(821, 840), count=840, quote=b"%-73s" % b"Filler line 821"),
    # byte 26 as the last byte of a block, and as the first: it ends the line it stands in
    case("block_ends_with_byte_26", quotes=BEFORE_BLOCK + b"y" * (GAP - 1) + b"\x1a" + filler(5),
         date=time_choosing(820, 820), count=820, quote=b"y" * (GAP - 1)),
    case("block_starts_with_byte_26", quotes=BEFORE_BLOCK + b"z" * GAP + b"\x1a" + filler(5),
         date=time_choosing(820, 820), count=820, quote=b"z" * GAP),
    # the last line has no CR LF and runs over a boundary
    case("block_last_line_without_line_end", quotes=BEFORE_BLOCK + b"The last line runs over the boundary",
         date=time_choosing(820, 820), count=820, quote=b"The last line runs over the boundary"),
    # the chosen line in the first, a middle and the last block
    case("block_chosen_in_the_first", quotes=THREE_BLOCKS, date=time_choosing(5, 2500), count=2500,
         quote=b"%-73s" % b"Filler line 5"),
    case("block_chosen_in_a_middle_one", quotes=THREE_BLOCKS, date=time_choosing(1250, 2500), count=2500,
         quote=b"%-73s" % b"Filler line 1250"),
    case("block_chosen_in_the_last", quotes=THREE_BLOCKS, date=time_choosing(2500, 2500), count=2500,
         quote=b"%-73s" % b"Filler line 2500"),
    # a line of exactly the text limit, over a boundary, is counted; one byte more ends the run
    # with error 15, also when it stands after the chosen line
    case("block_line_at_the_text_limit", quotes=BEFORE_BLOCK + b"L" * 32750 + CRLF + b"after it\r\n",
         date=time_choosing(821, 821), count=821, quote=b"after it"),
    case("block_line_over_the_text_limit_after_the_chosen", says="error 15: quotes file QUOTES.TXT has a line longer than 32,750 characters",
         date=time_choosing(1, 821), exit=2, error=15,
         quotes=b"chosen\r\n" + BEFORE_BLOCK[75:] + b"L" * 32751 + CRLF + b"after it\r\n",
         absent=["OUT/QUOTE.BBS"]),
    # the edges of a search that looks at 16 and 64 bytes at a time: lines of 31, 32 and 33
    # bytes in turn over a boundary, a stretch of nothing but CRs, and byte 26 as the first and
    # the last byte of a 64-byte step (the file's first step starts at its first byte)
    case("vector_lines_of_31_32_33", quotes=b"".join(b"%-*d\r\n" % (29 + n % 3, n) for n in range(1, 3001)),
         date=time_choosing(1999, 3000), count=3000, quote=b"%-*d" % (29 + 1999 % 3, 1999)),
    case("vector_all_crs", quotes=filler(800) + b"\r" * 5000 + filler(3, 801),
         date=time_choosing(5803, 5803), count=5803, quote=b"%-73s" % b"Filler line 803"),
    case("vector_byte_26_first_of_a_step", quotes=b"a" * 62 + CRLF + b"\x1a" + filler(3),
         date=time_choosing(1, 1), count=1, quote=b"a" * 62),
    case("vector_byte_26_last_of_a_step", quotes=b"b" * 61 + CRLF + b"\x1a" + filler(3),
         date=time_choosing(1, 1), count=1, quote=b"b" * 61),
    # files of one line (no line end) and of 2^16 + 1 lines (0 lines: quotes_empty above)
    case("quotes_one_line", quotes=b"The only line", date=time_choosing(1, 1), count=1, quote=b"The only line"),
    case("quotes_of_65537_lines", quotes=MANY_LINES, date=BEYOND_16_BITS, count=65537,
         quote=b"%d" % quote_index(BEYOND_16_BITS, 65537)),

    # ---- writing the bulletin ----
    case("output_directory_empty",
         says="error 5: OutputDirectory, item 3 of SENTOLAR.CFG, is empty: it must name a drive and folder, as C:\\BBS\\TEXT",
         config=config(OutputDirectory=b""), exit=2, error=5),
    case("output_directory_without_drive",
         says="error 76: bulletin \\OUT\\QUOTE.BBS: path not found; OutputDirectory, item 3 of SENTOLAR.CFG, must start with a drive letter, as C:\\BBS\\TEXT",
         config=config(OutputDirectory=b"\\OUT"), exit=2, error=76),
    case("output_drive_not_there",
         says="error 76: bulletin Q:\\OUT\\QUOTE.BBS: path not found" + OUT_ITEMS,
         config=config(OutputDirectory=b"Q:\\OUT"), exit=2, error=76),
    case("output_directory_missing",
         says="error 76: bulletin C:NOWHERE\\QUOTE.BBS: path not found" + OUT_ITEMS,
         config=config(OutputDirectory=b"C:NOWHERE"), exit=2, error=76),
    case("output_directory_with_wildcard",
         says="error 76: bulletin C:OU?\\QUOTE.BBS: path not found" + OUT_ITEMS,
         config=config(OutputDirectory=b"C:OU?"), exit=2, error=76,
         absent=["OUT/QUOTE.BBS"]),
    case("output_name_empty",
         says="error 64: OutputFileName, item 4 of SENTOLAR.CFG, is empty: it must name the bulletin file",
         config=config(OutputFileName=b""), exit=2, error=64),
    case("output_name_with_wildcard",
         says="error 64: bulletin C:OUT\\*.BBS: the file name holds a * or ?" + OUT_ITEMS,
         config=config(OutputFileName=b"*.BBS"), exit=2, error=64),
    case("output_name_path_missing",
         says="error 76: bulletin C:OUT\\NOWHERE\\QUOTE.BBS: path not found" + OUT_ITEMS,
         config=config(OutputFileName=b"NOWHERE\\QUOTE.BBS"), exit=2, error=76),
    # A configuration line that ends in blanks keeps them, and DOS drops blanks from names: the
    # bulletin is QUOTE.BBS in OUT, no name with a blank appears.
    case("names_with_trailing_blanks", count=3, quote=b"Time is money.", bulletin="german_may",
         config=config(QuoteFileName=b"QUOTES.TXT ", OutputDirectory=b"C:OUT ", OutputFileName=b"QUOTE.BBS  "),
         absent=["OUT/QUOTE.BBS  ", "OUT /QUOTE.BBS  "]),
    # The bulletin is written under a free name first: it cannot take a name that starts with a
    # blank, and yesterday's bulletin stays whole with nothing beside it.
    case("output_name_after_a_tab_and_blanks",
         says="error 53: bulletin C:OUT\\   QUOTE.BBS cannot be made: the file name starts with a blank, "
              "which no DOS name does" + OUT_ITEMS,
         config=config(OutputFileName=b"\t   QUOTE.BBS"), exit=1,
         files={"OUT/QUOTE.BBS": b"yesterday's bulletin"}, unchanged=["OUT/QUOTE.BBS"]),
    case("output_file_read_only",
         says="error 75: bulletin C:OUT\\QUOTE.BBS cannot be written: it is read-only, or access is denied" + OUT_ITEMS,
         files={"OUT/QUOTE.BBS": (b"read-only bulletin", 0o444)},
         unchanged=["OUT/QUOTE.BBS"], exit=2, error=75),
    case("output_disk_full",
         says="error 61: the disk is full: bulletin C:\\DEV\\FULL could not be written whole",
         config=config(OutputDirectory=b"C:\\DEV", OutputFileName=b"FULL"),
         needs=["/dev/full"], exit=2, error=61),
    # A device is written in place and never renamed over; NUL and the printers take the bytes,
    # the serial ports without a line fail the first write with a write fault (72).
    case("output_to_nul", config=config(OutputFileName=b"NUL"), count=3, quote=b"Time is money.", bulletin_path=None),
    case("output_to_nul_with_extension", config=config(OutputFileName=b"nul.bbs"), count=3, quote=b"Time is money.",
         bulletin_path=None),
    case("output_to_prn", config=config(OutputFileName=b"PRN"), count=3, quote=b"Time is money.", bulletin_path=None),
    case("output_to_lpt1", config=config(OutputFileName=b"LPT1.BBS"), count=3, quote=b"Time is money.",
         bulletin_path=None),
    case("output_to_aux", says="error 72: disk media error while writing bulletin C:OUT\\AUX",
         config=config(OutputFileName=b"AUX"), exit=2, error=72),
    case("output_to_com1", says="error 72: disk media error while writing bulletin C:OUT\\COM1",
         config=config(OutputFileName=b"COM1"), exit=2, error=72),
    case("output_to_host_null_device", config=config(OutputDirectory=b"C:\\DEV", OutputFileName=b"NULL"),
         needs=["/dev/null"], count=3, quote=b"Time is money.", bulletin_path=None),
    # Names as DOS makes them: cut to 8.3; a character DOS refuses is a path not found and
    # creates nothing; a second dot makes a name DOS cannot give a file ("file not found", which
    # the error screen reports as the quotes file, as DOS's own answer has it).
    case("output_name_cut_to_8_3", config=config(OutputFileName=b"verylongname.extension"), count=3,
         quote=b"Time is money.", bulletin="german_may", bulletin_path="OUT/VERYLONG.EXT"),
    case("output_name_with_a_comma", says="error 76: bulletin C:OUT\\A,B.BBS: path not found" + OUT_ITEMS,
         config=config(OutputFileName=b'"A,B.BBS"'), exit=2, error=76),
    case("output_name_with_a_bar", says="error 76: bulletin C:OUT\\A|B.BBS: path not found" + OUT_ITEMS,
         config=config(OutputFileName=b"A|B.BBS"), exit=2, error=76),
    case("output_name_with_two_dots", says="error 53: file not found while writing bulletin C:OUT\\A.B.C",
         config=config(OutputFileName=b"A.B.C"), exit=1),
    # Text memory is 36 KiB on both targets: two items of about 18,000 bytes fit beside the rest
    # of the run, and one byte more than 18,148 each does not even in the shortest working folder
    # (tests/dos/sentolar_test.py runs the exact pair on both targets).
    case("text_memory_just_enough", count=3, quote=b"Time is money.",
         config=config(HeaderTitle=b"t" * 18100, HeaderText=b"x" * 18100)),
    case("text_memory_runs_out", says="error 14: out of text memory while writing bulletin C:OUT\\QUOTE.BBS",
         config=config(HeaderTitle=b"t" * 18149, HeaderText=b"x" * 18149),
         exit=2, error=14, files={"OUT/QUOTE.BBS": b"yesterday's bulletin"}, unchanged=["OUT/QUOTE.BBS"]),
    # A folder at the bulletin's name cannot be written: 75, and it stays a folder.
    case("output_name_is_a_directory", dirs=["OUT/QUOTE.BBS"], exit=2, error=75,
         says="error 75: bulletin C:OUT\\QUOTE.BBS cannot be written: it is read-only, or access is denied" + OUT_ITEMS),
]

# Failures injected at the host's DOS services (PC_FAULTS): at every write of the bulletin (49
# writes make its 21 lines in this configuration), at its close and at its rename, and at every
# read of the configuration and of both passes over the quotes file. Each leaves yesterday's
# bulletin as it was and no other file beside it.
YESTERDAY = {"OUT/QUOTE.BBS": b"yesterday's bulletin\r\n" * 40}
BULLETIN_WRITES = 49
# The run reads through DOS four times: the configuration in one block; the count, its one block
# and the read that finds the end; the fetch, the block that holds the chosen line.
RUN_READS = 4
CLOSE_OF_THE_BULLETIN = 5  # after the configuration, two passes over the quotes, the old file's test


def fault_case(name, plan, **fields):
    fields.setdefault("exit", 2)
    return case(name, env={"PC_FAULTS": plan}, files=YESTERDAY, unchanged=["OUT/QUOTE.BBS"], **fields)


CASES += [fault_case("fault_short_write_%02d" % n, "write:%d=short" % n, error=61,
                     says="error 61: the disk is full: bulletin C:OUT\\QUOTE.BBS could not be written whole")
          for n in range(1, BULLETIN_WRITES + 1)]
CASES += [
    fault_case("fault_write_error", "write:10=29", error=72,
               says="error 72: disk media error while writing bulletin C:OUT\\QUOTE.BBS"),
    fault_case("fault_at_the_close", "close:%d=31" % CLOSE_OF_THE_BULLETIN, error=57,
               says="error 57: device input/output error while writing bulletin C:OUT\\QUOTE.BBS"),
    fault_case("fault_at_the_rename", "rename:1=19", error=70,
               says="error 70: bulletin C:OUT\\QUOTE.BBS cannot be written: the disk is write-protected or the file is locked"),
    # As DOS refuses to rename onto the old file: it moves aside, and comes back when the new
    # file cannot take the name either.
    fault_case("fault_at_the_rename_onto_the_old_file", "rename:1=5,rename:3=21", error=71,
               says="error 71: disk not ready while writing bulletin C:OUT\\QUOTE.BBS"),
    case("rename_as_on_dos", env={"PC_FAULTS": "rename:1=5"}, files=YESTERDAY, count=3, quote=b"Time is money.",
         bulletin="german_may"),
    fault_case("fault_creating_the_bulletin", "create:1=4", error=67,
               says="error 67: too many open files while writing bulletin C:OUT\\QUOTE.BBS"),
    # one write more than the bulletin needs: nothing fails
    case("fault_after_the_last_write", env={"PC_FAULTS": "write:%d=short" % (BULLETIN_WRITES + 1)}, files=YESTERDAY,
         count=3, quote=b"Time is money.", bulletin="german_may"),
]
CASES += [fault_case("fault_read_%d" % n, "read:%d=30" % n, error=72,
                     says="error 72: disk media error while reading " +
                          ("HeaderTitle, item 1 of SENTOLAR.CFG" if n == 1 else "quotes file QUOTES.TXT"))
          for n in range(1, RUN_READS + 1)]
CASES += [case("fault_after_the_last_read", env={"PC_FAULTS": "read:%d=30" % (RUN_READS + 1)}, files=YESTERDAY,
               count=3, quote=b"Time is money.", bulletin="german_may")]
