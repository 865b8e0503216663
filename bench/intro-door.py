#!/usr/bin/env python3
"""Bytes sent per second and frames shown per second by bbs-intro --door, for each way of
drawing, on a local link and on links limited to 1 Mbit/s and 100 kbit/s.

The door runs on a pseudo-terminal; this script is the caller's end: it answers the door's
queries as the terminal of that way would, and reads what comes at most at the link's rate
(a token bucket over 10 ms ticks), so that a slow link pushes back on the door as a modem or a
congested connection does. A frame counts when it has arrived whole.

Usage: bench/intro-door.py [INTRO] [--seconds N]   (INTRO default build/intro/intro)
"""
import argparse
import os
import pty
import select
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ESC = b"\x1b"
DA = ESC + b"[c"
CPR = ESC + b"[6n"
JXL_QUERY = ESC + b"_SyncTERM:Q;JXL" + ESC + b"\\"
CACHE_QUERY = ESC + b"_SyncTERM:C;L;bbs-intro*" + ESC + b"\\"

WAYS = {
    # name: (door options, replies, what ends a frame)
    "jxl": ([], {DA: ESC + b"[=67;84;101;114;109;1;332c", CPR: ESC + b"[25;80R",
                 JXL_QUERY: ESC + b"[=1;1-n", CACHE_QUERY: ESC + b"_SyncTERM:C;L\n" + ESC + b"\\"},
            b"rows0.jxl" + ESC + b"\\"),  # a frame's first picture of changed rows
    "sixel": ([], {DA: ESC + b"[?62;4;22c", CPR: ESC + b"[25;80R"}, ESC + b"\\"),
    "blocks (256)": ([], {DA: ESC + b"[?62;22c", CPR: ESC + b"[25;80R"}, ESC + b"[?2026l"),
    "blocks (16)": (["--graphics", "blocks16"], {DA: ESC + b"[?62;22c", CPR: ESC + b"[25;80R"},
                    ESC + b"[?2026l"),
}
LINKS = {"local": None, "1 Mbit/s": 1_000_000, "100 kbit/s": 100_000}


def run(intro, options, replies, marker, bits_per_second, seconds):
    pid, fd = pty.fork()
    if pid == 0:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "PC_CAPTURE")}
        os.execve(intro, [intro, "--door", "--seconds", str(seconds)] + options, env)
    out = bytearray()
    answered_to = 0
    budget = 0.0
    tick = 0.01
    start = time.monotonic()
    last = start
    queries_done_at = None
    while True:
        now = time.monotonic()
        if bits_per_second is not None:
            budget = min(budget + (now - last) * bits_per_second / 8, bits_per_second / 8 * tick * 4)
        last = now
        want = 1 << 20 if bits_per_second is None else int(budget)
        if want <= 0:
            time.sleep(tick)
            continue
        ready, _, _ = select.select([fd], [], [], tick)
        if not ready:
            continue
        try:
            data = os.read(fd, want)
        except OSError:
            break
        if not data:
            break
        budget -= len(data)
        out += data
        # The queries come first: answered as the terminal would, in their order.
        while queries_done_at is None:
            found = [(out.find(q, answered_to), q) for q in replies]
            found = [(at, q) for at, q in found if at >= 0]
            if not found:
                break
            at, query = min(found)
            answered_to = at + len(query)
            os.write(fd, replies[query])
        if queries_done_at is None and ESC + b"[?25l" in out:
            queries_done_at = (time.monotonic(), out.index(ESC + b"[?25l"))
    os.waitpid(pid, 0)
    os.close(fd)
    began, offset = queries_done_at
    elapsed = time.monotonic() - began
    frames = bytes(out[offset:]).count(marker)
    return (len(out) - offset) / elapsed, frames / elapsed, began - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("intro", nargs="?", default=str(ROOT / "build" / "intro" / "intro"))
    parser.add_argument("--seconds", type=int, default=5)
    args = parser.parse_args()
    print(f"bbs-intro --door, {args.seconds} s of intro per run; bytes/s and frames/s at the caller")
    print(f"{'way':14} {'link':11} {'bytes/s':>12} {'frames/s':>9}")
    for name, (options, replies, marker) in WAYS.items():
        for link, rate in LINKS.items():
            rate_bytes, frames, _ = run(args.intro, options, replies, marker, rate, args.seconds)
            print(f"{name:14} {link:11} {rate_bytes:12.0f} {frames:9.1f}", flush=True)
    # From the start of the program until drawing begins: the questions and their answers.
    for name, replies in (("SyncTERM", WAYS["jxl"][1]), ("a Sixel terminal", WAYS["sixel"][1]),
                          ("a terminal that answers nothing", {})):
        waits = sorted(run(args.intro, [], replies, ESC + b"[?2026l", None, 1)[2] for _ in range(5))
        print(f"program start until drawing begins, {name}: {1000 * waits[2]:.0f} ms (median of 5)")


if __name__ == "__main__":
    main()
