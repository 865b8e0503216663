"""What the DOS test scripts share: the executables from the environment, the DOS folder tree,
skipping, and readable comparisons of text dumps and frames.

Environment (set by tests/dos/CMakeLists.txt): DOS_HELPERS (folder of our .COM helpers),
DOS_SENTOLAR, DOS_INTRO (the DOS executables), HOST_SENTOLAR, HOST_INTRO (the host programs).
"""

import difflib
import os
import shutil
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "lib"))

import screendump  # noqa: E402
from dosbox import SKIP, missing_tools  # noqa: E402

HELPERS = ("KEYS", "TEXTDUMP", "STATE", "GRAB", "LIMIT", "BRKAT", "TICKS", "DEMO", "FPU")
FRAME_BYTES = 64000 + 768
TOOLS = "C:\\T\\"  # where the helpers and the DOS executables lie inside DOSBox


def setting(name):
    return os.environ.get(name, "")


def skip_unless_present(*names):
    """Ends the test with CTest's skip code when a tool or one of the named files is missing."""
    missing = missing_tools()
    for name in names:
        path = setting(name)
        if not path or not Path(path).is_file():
            missing.append("%s (%s)" % (name, path or "not set"))
    if not setting("DOS_HELPERS") or not all(
            (Path(setting("DOS_HELPERS")) / (h + ".COM")).is_file() for h in HELPERS):
        missing.append("the DOS helpers in DOS_HELPERS (build target dos_helpers)")
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(SKIP)


def install_tools(root, *executables):
    """Copies the helpers and the given executables (environment names) into C:\\T."""
    folder = Path(root) / "T"
    folder.mkdir(parents=True, exist_ok=True)
    for helper in HELPERS:
        shutil.copyfile(Path(setting("DOS_HELPERS")) / (helper + ".COM"), folder / (helper + ".COM"))
    for name in executables:
        source = Path(setting(name))
        shutil.copyfile(source, folder / source.name.upper())


def run_group(group_classes):
    """Runs the TestCase class named by the first argument; the exit code tells CTest."""
    if len(sys.argv) != 2 or sys.argv[1] not in group_classes:
        sys.stderr.write("usage: %s {%s}\n" % (sys.argv[0], ",".join(group_classes)))
        sys.exit(2)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(group_classes[sys.argv[1]])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)


def read_state(path):
    """STATE.COM's lines as {tag: {"M": "03", "V1B": "F000:1060", "F": ..., "K": ...}}."""
    states = {}
    for line in Path(path).read_text("ascii").splitlines():
        words = line.split()
        if words:
            states[words[0]] = dict(w.split("=", 1) for w in words[1:])
    return states


def text_dump_difference(expected, actual, expected_name="host", actual_name="DOS", mask_rows=()):
    """None when two 4,002-byte text dumps are equal (rows in mask_rows, 1-based, left out);
    otherwise a readable diff of their rendered forms."""
    if len(expected) != screendump.DUMP_BYTES or len(actual) != screendump.DUMP_BYTES:
        return "text dump sizes: %s %d, %s %d" % (expected_name, len(expected), actual_name, len(actual))

    def masked(data):
        data = bytearray(data)
        for row in mask_rows:
            start = (row - 1) * 160
            data[start:start + 160] = b"\0" * 160
        return bytes(data)

    a, b = masked(expected), masked(actual)
    if a == b:
        return None
    lines_a = screendump.render(screendump.parse(a), hex_grid=True).splitlines()
    lines_b = screendump.render(screendump.parse(b), hex_grid=True).splitlines()
    return "\n".join(difflib.unified_diff(lines_a, lines_b, expected_name, actual_name, lineterm=""))


def frame_difference(expected, actual, expected_name="host", actual_name="DOS", mask_dac=()):
    """None when two raw frames (64,000 pixels, 768 DAC bytes) are equal, the DAC entries in
    mask_dac left out; otherwise where they differ: the number of pixels and the first of them,
    the DAC entries."""
    if len(expected) != FRAME_BYTES or len(actual) != FRAME_BYTES:
        return "frame sizes: %s %d, %s %d" % (expected_name, len(expected), actual_name, len(actual))
    expected, actual = bytearray(expected), bytearray(actual)
    for e in mask_dac:
        expected[64000 + 3 * e:64003 + 3 * e] = actual[64000 + 3 * e:64003 + 3 * e] = b"\0\0\0"
    notes = []
    pixels = [i for i in range(64000) if expected[i] != actual[i]]
    if pixels:
        rows = sorted({i // 320 for i in pixels})
        first = pixels[0]
        notes.append("%d pixels differ, in rows %s; first at x %d y %d: %s %d, %s %d" % (
            len(pixels), _ranges(rows), first % 320, first // 320,
            expected_name, expected[first], actual_name, actual[first]))
    entries = [e for e in range(256)
               if expected[64000 + 3 * e:64003 + 3 * e] != actual[64000 + 3 * e:64003 + 3 * e]]
    for e in entries[:8]:
        notes.append("DAC %d: %s %s, %s %s" % (e, expected_name, tuple(expected[64000 + 3 * e:64003 + 3 * e]),
                                              actual_name, tuple(actual[64000 + 3 * e:64003 + 3 * e])))
    if len(entries) > 8:
        notes.append("... %d DAC entries differ" % len(entries))
    return "\n".join(notes) or None


def _ranges(numbers):
    parts = []
    for n in numbers:
        if parts and parts[-1][1] == n - 1:
            parts[-1][1] = n
        else:
            parts.append([n, n])
    return ", ".join(str(a) if a == b else "%d-%d" % (a, b) for a, b in parts)
