#!/usr/bin/env python3
"""Benchmark of the DOS build: the load-image sizes of SENTOLAR.EXE and INTRO.EXE, and the
lowest DOSBox speed (cycles=fixed N) at which INTRO.EXE still draws one frame per vertical
retrace, with no retrace missed over 1,000 frames. Prints figures; it is not a test.

    bench/intro-cycles.py [--build DIR] [--frames 1000] [--low 100] [--high 3000] [--jobs 4]

How a missed retrace is seen: RMETER.COM (bench/retrace_meter.s, assembled here) stays resident
on int 16h and times the intro's one keystroke poll per frame with timer channel 2, then ends
the intro with Enter. With fixed cycles DOSBox's timer and retraces run in emulated time, so
the figures do not depend on how busy the host is. A frame that took longer than one refresh
makes the next retrace wait miss one: the gap between two polls is then two refresh periods
instead of one. The refresh period is measured by the first run, at the high end of the range.
The BIOS tick count over the whole run backs that up for gaps too long for the 16-bit timer.

The search runs several DOSBox instances at once and narrows the range to one of the gaps
between the speeds tried (bisection when --jobs is 1), assuming that a faster machine never
misses more retraces than a slower one. Each run takes the frames' emulated time (about
14.3 s for 1,000 frames) plus the intro's start-up.
"""

import argparse
import concurrent.futures
import os
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # nothing compiled is left in bench/
from dos_machine import CONFIG, assemble_com  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
TIMER_HZ = 1193182
TICK_SECONDS = 65536 / TIMER_HZ
ORIGINAL_INTRO_IMAGE = 10528



def load_image_bytes(exe):
    """The load image's size in the file, as the MZ header records it (pages, last page)."""
    header = exe.read_bytes()[:6]
    if header[:2] != b"MZ":
        raise SystemExit("%s is no MZ executable" % exe)
    last_page, pages = struct.unpack("<HH", header[2:6])
    return pages * 512 - (512 - last_page if last_page else 0)


def assemble_meter(folder):
    return assemble_com(ROOT / "bench" / "retrace_meter.s", folder, "RMETER.COM")


def run_intro(intro, meter, cycles, frames, timeout_s):
    """One DOSBox run at cycles=fixed N: (gaps in timer counts, BIOS ticks from the first to the
    last poll), or None when the run produced no result."""
    with tempfile.TemporaryDirectory(prefix="intro-cycles-") as tmp:
        tmp = Path(tmp)
        drive = tmp / "c"
        home = tmp / "home"
        drive.mkdir()
        home.mkdir()
        shutil.copy(intro, drive / "INTRO.EXE")
        shutil.copy(meter, drive / "RMETER.COM")
        # One poll more than frames: each gap lies between two polls.
        (drive / "RUN.BAT").write_bytes(
            b"@echo off\r\nRMETER.COM %d\r\nINTRO.EXE\r\nRMETER.COM /R GAPS.BIN\r\n" % (frames + 1))
        conf = tmp / "dosbox.conf"
        conf.write_text(CONFIG.format(cycles=cycles, drive=drive))
        env = dict(os.environ, HOME=str(home), SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        try:
            subprocess.run(["dosbox", "-conf", str(conf), "-noconsole"], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=timeout_s, check=False)
        except subprocess.TimeoutExpired:
            return None
        result = drive / "GAPS.BIN"
        if not result.exists():
            return None
        data = result.read_bytes()
        calls, limit, first_tick, last_tick = struct.unpack_from("<HHII", data, 0)
        if calls != limit or len(data) != 12 + 2 * (limit - 1):
            return None
        gaps = struct.unpack_from("<%dH" % (limit - 1), data, 12)
        return gaps, (last_tick - first_tick) & 0xFFFFFFFF


def misses(result, period_counts):
    """How many retraces the frames of one run missed."""
    gaps, ticks = result
    by_gaps = sum(1 for gap in gaps if gap > 1.5 * period_counts)
    # A frame of four periods or more wraps the 16-bit counter round; the tick count does not.
    expected_ticks = len(gaps) * period_counts / 65536
    by_ticks = max(0, round((ticks - expected_ticks - 1) * 65536 / period_counts))
    return max(by_gaps, by_ticks)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=str(ROOT / "build"),
                        help="host build folder whose dos/ holds the executables")
    parser.add_argument("--frames", type=int, default=1000)
    parser.add_argument("--low", type=int, default=100, help="lowest cycles to consider")
    parser.add_argument("--high", type=int, default=3000, help="highest cycles, must pass")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    parser.add_argument("--precision", type=int, default=5, help="cycles; stop below this")
    args = parser.parse_args()
    if not 1 <= args.frames <= 3999:
        raise SystemExit("--frames must be 1 to 3999")

    dos = Path(args.build) / "dos"
    intro, sentolar = dos / "INTRO.EXE", dos / "SENTOLAR.EXE"
    for exe in (intro, sentolar):
        if not exe.exists():
            raise SystemExit("%s is missing: build the target dos_programs first" % exe)
    for tool in ("dosbox", "as", "ld"):
        if shutil.which(tool) is None:
            raise SystemExit("%s is not installed" % tool)

    intro_bytes, sentolar_bytes = load_image_bytes(intro), load_image_bytes(sentolar)
    print("SENTOLAR.EXE load image: %6d bytes" % sentolar_bytes)
    print("INTRO.EXE    load image: %6d bytes (the original intro's: %d), file %d bytes"
          % (intro_bytes, ORIGINAL_INTRO_IMAGE, intro.stat().st_size))
    sys.stdout.flush()

    timeout_s = 120 + args.frames * 0.1
    with tempfile.TemporaryDirectory(prefix="intro-cycles-meter-") as tmp:
        meter = assemble_meter(Path(tmp))

        reference = run_intro(intro, meter, args.high, args.frames, timeout_s)
        if reference is None:
            raise SystemExit("no result from the run at cycles=fixed %d" % args.high)
        period_counts = sorted(reference[0])[len(reference[0]) // 2]
        print("refresh: %.2f Hz (%d timer counts between retraces)"
              % (TIMER_HZ / period_counts, period_counts))
        missed = misses(reference, period_counts)
        print("cycles=fixed %5d: %d retraces missed over %d frames" % (args.high, missed,
                                                                      args.frames))
        if missed:
            raise SystemExit("the intro misses retraces even at %d cycles: raise --high"
                             % args.high)

        # Invariant: high passes; low is taken to fail (or is the lowest speed considered).
        low, high = args.low - 1, args.high
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            while high - low > args.precision:
                step = (high - low) / (args.jobs + 1)
                tries = sorted({low + round(step * (i + 1)) for i in range(args.jobs)}
                               - {low, high})
                results = list(pool.map(
                    lambda n: (n, run_intro(intro, meter, n, args.frames, timeout_s)), tries))
                for n, result in results:
                    missed = None if result is None else misses(result, period_counts)
                    print("cycles=fixed %5d: %s" % (n, "no result" if missed is None else
                          "%d retraces missed over %d frames" % (missed, args.frames)))
                    sys.stdout.flush()
                passing = [n for n, r in results if r is not None and misses(r, period_counts) == 0]
                failing = [n for n, r in results if n not in passing]
                high = min(passing + [high])
                low = max([n for n in failing if n < high] + [low])

    if low < args.low:
        print("INTRO.EXE draws every frame even at the lowest speed tried, cycles=fixed %d" % high)
    else:
        print("lowest cycles=fixed N with no retrace missed over %d frames: %d (within %d)"
              % (args.frames, high, high - low))


if __name__ == "__main__":
    main()
