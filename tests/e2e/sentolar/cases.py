"""The end-to-end cases of sentolar: one row per run, as a table.

Each case builds a fresh folder (the configuration file, the quotes file, an OUT folder and
whatever else it names), runs sentolar there on a fixed date and time, and states what must come
out: the exit code, the screen (a golden file, or the failure screen with its error row), the
chosen quote and the counts, the bulletin (a golden file, or its quote line), and files that must
stay as they were or must not appear.
"""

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
    case("more_than_32767_quotes", quotes=BIG_QUOTES, count=40000,
         quote=b"Quote number 29622 of the big file"),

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
    case("output_file_read_only",
         says="error 75: bulletin C:OUT\\QUOTE.BBS cannot be written: it is read-only, or access is denied" + OUT_ITEMS,
         files={"OUT/QUOTE.BBS": (b"read-only bulletin", 0o444)},
         unchanged=["OUT/QUOTE.BBS"], exit=2, error=75),
    case("output_disk_full",
         says="error 61: the disk is full: bulletin C:\\DEV\\FULL could not be written whole",
         config=config(OutputDirectory=b"C:\\DEV", OutputFileName=b"FULL"),
         needs=["/dev/full"], exit=2, error=61),
]
