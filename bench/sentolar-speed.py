#!/usr/bin/env python3
"""Benchmark of sentolar on large quotes files: prints figures; it is not a test.

    bench/sentolar-speed.py [--build DIR] [--work DIR] [--sections host,dos]
                            [--lines 3-7] [--runs 5] [--dos-lines 3-5] [--dos-runs 3]

Quotes files of 10^a to 10^b lines are made once in the work folder (default
/tmp/sentolar-bench), deterministically: 75-byte lines, 73 bytes of text and CR LF.

Sections (each prints one table; later ones are added to SECTIONS):
  host  the host sentolar against the tools a Linux user would reach for on the same quotes:
        wc -l (one read of the file, the floor), shuf -n 1 and Debian's fortune with its
        strfile index (the quotes in fortune's form, one "%" line after each). Median wall
        time over --runs runs (hyperfine, one warm-up run, the files in the page cache) and
        peak memory (maximum resident set size from /usr/bin/time -v), each also as a ratio
        to wc -l.
  dos   SENTOLAR.EXE in DOSBox at cycles=fixed 3000 (a 386 class machine), in emulated seconds:
        TICKCLK.COM (bench/tick_clock.s) reads the BIOS tick count before and after each run,
        so the figures do not depend on how busy the host is. One tick is 55 ms.

  mixes four line mixes (75-byte lines; short, 14-26 bytes; fortune-like, 10-79 bytes, from
        Debian's fortunes-min; long, about 300 bytes) at 10^--mix-lines lines: sentolar against
        wc -l and the plain reader (bench/plain_reader.c, built here), as ratios; peak memory.
  small the shipped example with the bulletin on tmpfs against shuf -n 1 and fortune, in rounds
        of hyperfine runs whose order turns around each round; the page faults of a run
        (/usr/bin/time -v) and its system calls (strace -c, when installed).
  --bulletin-on-tmpfs  mixes write the bulletin to a folder on /dev/shm: the reading alone,
        without the disk's cost of the bulletin's durable replacement (fsync and rename).
  --other PATH adds an older sentolar to mixes and small, --other-dos PATH an older
        SENTOLAR.EXE to dos, for before-and-after figures. dos also runs FLOOR.COM
        (bench/dos_floor.s), the least a DOS line counter does, and gives ratios to it.

Needs: hyperfine, time (/usr/bin/time), fortune-mod (fortune, strfile), dosbox, binutils.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # nothing compiled is left in bench/
from dos_machine import CONFIG, assemble_com  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
LINE_BYTES = 75
TICK_SECONDS = 65536 / 1193180

WORDS = (b"wisdom patience courage the a of and is to in time knowledge power money fortune "
         b"begins never always every small great heart mind world truth light day night").split()


# ---- the quotes files ----

def quote_line(i, state):
    """Line i (from 1): its number and words from a small linear congruential generator, cut
    or padded to 73 bytes, then CR LF."""
    words = [b"%08d" % i]
    length = 8
    while length < 73:
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        word = WORDS[(state >> 16) % len(WORDS)]
        words.append(word)
        length += 1 + len(word)
    return (b" ".join(words)[:73]).ljust(73, b".") + b"\r\n", state


def make_quotes(path, lines):
    if path.exists() and path.stat().st_size == lines * LINE_BYTES:
        return
    state = 1
    partial = path.with_suffix(".part")
    with open(partial, "wb") as f:
        chunk = []
        for i in range(1, lines + 1):
            line, state = quote_line(i, state)
            chunk.append(line)
            if len(chunk) == 100000:
                f.write(b"".join(chunk))
                chunk = []
        f.write(b"".join(chunk))
    partial.rename(path)


def make_fortunes(quotes, path):
    """The same quotes as a fortune file (LF line ends, "%" after each) and its strfile index."""
    index = Path(str(path) + ".dat")
    if index.exists() and index.stat().st_mtime >= quotes.stat().st_mtime:
        return
    with open(quotes, "rb") as source, open(path, "wb") as out:
        for block in iter(lambda: source.read(LINE_BYTES * 100000), b""):
            out.write(block.replace(b"\r\n", b"\n%\n"))
    subprocess.run(["strfile", "-s", str(path), str(index)], check=True)


def configuration(quotes_name, folder=b"C:OUT"):
    """sentolar's 13 items: the bulletin goes to OUT in the work folder (or folder)."""
    items = [b"Bench BBS", b"", folder, b"QUOTE.BBS", b"A", b"Quote of the day", quotes_name,
             b"@X0FToday", b"@X0B  Bye", b"@X07", b"@X09", b"@X0E", b"@X0B"]
    return b"".join(item + b"\r\n" for item in items)


def prepare(work, exponents):
    """For each size: Q<a>.TXT, S<a>.CFG naming it, F<a> and F<a>.dat."""
    (work / "OUT").mkdir(parents=True, exist_ok=True)
    for a in exponents:
        quotes = work / ("Q%d.TXT" % a)
        print("quotes file of 10^%d lines ..." % a, file=sys.stderr, flush=True)
        make_quotes(quotes, 10 ** a)
        (work / ("S%d.CFG" % a)).write_bytes(configuration(quotes.name.encode()))
        make_fortunes(quotes, work / ("F%d" % a))


# ---- measuring host commands ----

def median_seconds(commands, cwd, runs):
    """hyperfine's median wall time of each command, in seconds."""
    with tempfile.TemporaryDirectory(prefix="sentolar-bench-") as tmp:
        report = Path(tmp) / "times.json"
        subprocess.run(["hyperfine", "--shell=none", "--warmup", "1", "--runs", str(runs), "--style", "none",
                        "--export-json", str(report)] + commands,
                       cwd=cwd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        results = json.loads(report.read_text())["results"]
    return [statistics.median(r["times"]) for r in results]


def interleaved_median_seconds(commands, cwd, runs, per_round=5):
    """The median wall time of each command over runs runs in all, taken in short rounds of
    hyperfine runs with the commands' order turned around each round, so that a change in the
    machine's load (other work on a shared machine) falls on all of them alike."""
    pooled = [[] for _ in commands]
    rounds = max(2, runs // per_round)
    with tempfile.TemporaryDirectory(prefix="sentolar-bench-") as tmp:
        report = Path(tmp) / "times.json"
        for r in range(rounds):
            order = list(range(len(commands)))
            if r % 2:
                order.reverse()
            subprocess.run(["hyperfine", "--shell=none", "--warmup", "1", "--runs", str(per_round), "--style", "none",
                            "--export-json", str(report)] + [commands[i] for i in order],
                           cwd=cwd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for i, result in zip(order, json.loads(report.read_text())["results"]):
                pooled[i].extend(result["times"])
    return [statistics.median(times) for times in pooled]


def time_v_figure(command, cwd, label, runs=3):
    """The median of one figure that /usr/bin/time -v reports for the command."""
    figures = []
    for _ in range(runs):
        done = subprocess.run(["/usr/bin/time", "-v"] + command, cwd=cwd, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True)
        for line in done.stderr.splitlines():
            if label in line:
                figures.append(int(line.rsplit(":", 1)[1]))
    return statistics.median(figures)


def peak_kib(command, cwd, runs=3):
    """The median of the maximum resident set sizes that /usr/bin/time -v reports, in KiB."""
    return time_v_figure(command, cwd, "Maximum resident set size", runs)


def system_calls(command, cwd):
    """How many times the command calls each system call (strace -c -f), by name; {} without
    strace."""
    if shutil.which("strace") is None:
        return {}
    with tempfile.TemporaryDirectory(prefix="sentolar-bench-") as tmp:
        report = Path(tmp) / "calls.txt"
        subprocess.run(["strace", "-c", "-f", "-o", str(report)] + command, cwd=cwd,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        counts = {}
        for line in report.read_text().splitlines():
            fields = line.split()
            # % time, seconds, usecs/call, calls, [errors,] syscall
            if len(fields) >= 5 and fields[3].isdigit() and fields[-1] != "total":
                counts[fields[-1]] = int(fields[3])
    return counts


def host_section(args, work):
    sentolar = str((args.build / "generator" / "sentolar").resolve())
    programs = [
        ("sentolar", lambda a: [sentolar, "S%d.CFG" % a]),
        ("wc -l", lambda a: ["wc", "-l", "Q%d.TXT" % a]),
        ("shuf -n 1", lambda a: ["shuf", "-n", "1", "Q%d.TXT" % a]),
        ("fortune", lambda a: [shutil.which("fortune") or "/usr/games/fortune", str(work / ("F%d" % a))]),
    ]
    names = [name for name, _ in programs]
    print("\nHost: median wall time in seconds and peak memory in KiB (x = ratio to wc -l), "
          "%d runs" % args.runs)
    header = "%-8s" % "lines" + "".join("  %-24s" % name for name in names)
    print(header)
    print("-" * len(header))
    for a in args.lines:
        commands = [make(a) for _, make in programs]
        times = median_seconds([" ".join(c) for c in commands], work, args.runs)
        peaks = [peak_kib(c, work) for c in commands]
        floor_time, floor_peak = times[1], peaks[1]
        cells = ["%8.4f %5.1fx %7d %4.1fx" % (t, t / floor_time, p, p / floor_peak) for t, p in zip(times, peaks)]
        print("%-8s" % ("10^%d" % a) + "".join("  %-24s" % c for c in cells), flush=True)


# ---- SENTOLAR.EXE in DOSBox ----



def dos_section(args, work):
    """SENTOLAR.EXE (and --other-dos, an older one) against FLOOR.COM (bench/dos_floor.s: 4 KiB
    reads, CR found with repne scasb) on the same files, in one DOSBox start."""
    exe = args.build / "dos" / "SENTOLAR.EXE"
    if not exe.is_file() or shutil.which("dosbox") is None:
        print("\nDOS: skipped (needs dosbox and %s)" % exe)
        return
    print("\nDOS: DOSBox, cycles=fixed 3000, emulated seconds (median of %d runs; one BIOS tick is "
          "0.055 s), and each as a ratio to FLOOR.COM" % args.dos_runs)
    programs = [("SENTOLAR", "SENTOLAR S%d.CFG > NUL")]
    if args.other_dos:
        programs.append(("OTHER", "OTHER S%d.CFG > NUL"))
    programs.append(("FLOOR", "FLOOR Q%d.TXT"))
    print("%-8s" % "lines" + "".join("  %-18s" % name for name, _ in programs))
    with tempfile.TemporaryDirectory(prefix="sentolar-bench-dos-") as tmp:
        drive = Path(tmp)
        assemble_com(ROOT / "bench" / "tick_clock.s", drive, "TICKCLK.COM")
        assemble_com(ROOT / "bench" / "dos_floor.s", drive, "FLOOR.COM")
        shutil.copyfile(exe, drive / "SENTOLAR.EXE")
        if args.other_dos:
            shutil.copyfile(args.other_dos, drive / "OTHER.EXE")
        (drive / "OUT").mkdir()
        lines = ["@echo off"]
        for a in args.dos_lines:
            shutil.copyfile(work / ("Q%d.TXT" % a), drive / ("Q%d.TXT" % a))
            (drive / ("S%d.CFG" % a)).write_bytes(configuration(b"Q%d.TXT" % a))
            for run in range(args.dos_runs):
                for name, command in programs:
                    times = "T%s%d.TXT" % (name[0], a)
                    lines += ["TICKCLK >> " + times, command % a, "TICKCLK >> " + times]
        lines.append("echo done> DONE.TXT")
        (drive / "RUN.BAT").write_bytes(("\r\n".join(lines) + "\r\n").encode())
        conf = drive / "dosbox.conf"
        conf.write_text(CONFIG.format(cycles=3000, drive=drive))
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=tmp)
        budget = 120 + sum(args.dos_runs * len(programs) * 4 * 10 ** a // 1000 for a in args.dos_lines)
        subprocess.run(["dosbox", "-conf", str(conf), "-noconsole"], env=env, cwd=tmp, timeout=budget,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not (drive / "DONE.TXT").exists():
            print("DOSBox did not finish the batch")
            return
        for a in args.dos_lines:
            medians = []
            for name, _ in programs:
                ticks = [int(line.split("=")[1], 16) for line in (drive / ("T%s%d.TXT" % (name[0], a))).read_text().split()]
                medians.append(statistics.median((end - start) * TICK_SECONDS
                                                 for start, end in zip(ticks[0::2], ticks[1::2])))
            # a floor under one tick gives no ratio
            print("%-8s" % ("10^%d" % a) + "".join("  %7.2f s %6s   " % (m, "%.2fx" % (m / medians[-1]) if medians[-1] else "-")
                                                   for m in medians), flush=True)


# ---- line mixes: sentolar against wc -l and a plain reader ----

MIXES = ("75", "short", "fortune", "long")
MIX_TITLES = {"75": "75-byte lines", "short": "short lines, 14-26 bytes",
              "fortune": "fortune-like, 10-79 bytes", "long": "long lines, about 300 bytes"}
CHUNK_LINES = 100000


def fortune_texts():
    """The lines of 8 to 77 bytes of Debian's fortunes-min (10 to 79 with CR LF), else none."""
    texts = []
    for name in ("fortunes", "literature", "riddles"):
        path = Path("/usr/share/games/fortunes") / name
        if path.is_file():
            texts += [t for t in path.read_bytes().split(b"\n") if 8 <= len(t) <= 77 and t != b"%"]
    return texts


def mix_chunk(mix):
    """CHUNK_LINES lines of the mix, CR LF after each; files repeat it."""
    state = 7
    letters = b"abcdefghijklmnopqrstuvwxyz ,.ETAOIN"
    if mix == "fortune":
        texts = fortune_texts()
        if texts:
            return b"".join(texts[i % len(texts)] + b"\r\n" for i in range(CHUNK_LINES))
    lines = []
    for i in range(CHUNK_LINES):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        r = state >> 8
        length = {"75": 73, "short": 12 + r % 13, "fortune": 8 + r % 70, "long": 290 + r % 21}[mix]
        line = (b"%07d " % i + letters * 10)[:length]
        lines.append(line + b"\r\n")
    return b"".join(lines)


def quote_index(seconds_of_day, count):
    """The line sentolar chooses at a time of day: 1 + floor(r x count), r from its generator
    seeded with the time in whole clock ticks."""
    import struct
    ticks = seconds_of_day * 1193180 // 65536
    seed = struct.unpack("<I", struct.pack("<f", ticks * 0.05492549321979919))[0]
    state = (seed * 134775813 + 1) % 2 ** 32
    return 1 + (state >> 1) * count // 2 ** 31


# Every long line is too long for the bulletin, so a run would end on the error screen and its
# beep; the long mix runs at a fixed time of day (faketime, for every program alike) and the
# line chosen then is a short one.
LONG_MIX_TIME = 10 * 3600


def make_mix(work, mix, a):
    path = work / ("M%s%d.TXT" % (mix, a))
    chunk = mix_chunk(mix)
    lines = 10 ** a
    rest = b"".join(line + b"\r\n" for line in chunk.split(b"\r\n")[:lines % CHUNK_LINES])
    chosen = quote_index(LONG_MIX_TIME, lines) if mix == "long" else 0
    size = (lines // CHUNK_LINES) * len(chunk) + len(rest)
    if path.exists() and path.stat().st_size == size:
        return path
    partial = path.with_suffix(".part")
    with open(partial, "wb") as f:
        for _ in range(lines // CHUNK_LINES):
            f.write(chunk)
        f.write(rest)
        if chosen:
            # the chosen line, padded with blanks to its length, then cut to 70 bytes and CR LF
            f.seek(line_offset(chunk, chosen))
            line = chunk.split(b"\r\n")[(chosen - 1) % CHUNK_LINES]
            f.write(b"%-70s\r\n" % line[:70] + b"~" * (len(line) - 70))
    partial.rename(path)
    return path


def line_offset(chunk, number):
    """The offset of line number (from 1) in a file of repeated chunks."""
    lines = chunk.split(b"\r\n")[:-1]
    whole, inside = divmod(number - 1, len(lines))
    return whole * len(chunk) + sum(len(l) + 2 for l in lines[:inside])


def build_plain_reader(work):
    out = work / "plain_reader"
    source = ROOT / "bench" / "plain_reader.c"
    if not out.exists() or out.stat().st_mtime < source.stat().st_mtime:
        subprocess.run(["cc", "-O2", "-mpopcnt" if os.uname().machine == "x86_64" else "-O2",
                        "-o", str(out), str(source)], check=True)
    return out


def mixes_section(args, work):
    """Each mix at each size: sentolar (and --other, an older sentolar), wc -l and the plain
    reader; wall times as ratios to wc -l and to the plain reader, peak memory in KiB."""
    sentolar = str((args.build / "generator" / "sentolar").resolve())
    reader = str(build_plain_reader(work))
    programs = [("sentolar", sentolar)] + ([("other", str(args.other.resolve()))] if args.other else [])
    folder = b"C:OUT"
    if args.bulletin_on_tmpfs:
        # The bulletin's durable replacement (fsync, rename) costs what the disk asks, about a
        # millisecond on an ext4 /tmp: on tmpfs the figures are the reading's.
        shm = Path(tempfile.mkdtemp(prefix="sentolar-bench-out-", dir="/dev/shm"))
        link = work / "SHMOUT"
        if link.is_symlink():
            link.unlink()
        link.symlink_to(shm)
        folder = b"C:SHMOUT"
    print("\nLine mixes: median wall time (%d runs, in rounds of alternating order) of each sentolar as a ratio to wc -l and to the "
          "plain reader (64 KiB reads, CR counted 32 bytes at a time); peak memory in KiB%s" % (
              args.runs, "; the bulletin on tmpfs" if args.bulletin_on_tmpfs else ""))
    header = "%-28s %-6s %9s %9s" % ("mix", "lines", "wc -l s", "plain s")
    for name, _ in programs:
        header += "  %-8s %6s %6s %7s" % (name + " s", "/wc", "/plain", "KiB")
    print(header)
    print("-" * len(header))
    for mix in MIXES:
        for a in args.mix_lines:
            path = make_mix(work, mix, a)
            cfg = "MX%s%d.CFG" % (mix, a)
            (work / cfg).write_bytes(configuration(path.name.encode(), folder))
            commands = [["wc", "-l", path.name], [reader, path.name]] + [[p, cfg] for _, p in programs]
            if mix == "long":
                at = "2026-05-07 %02d:%02d:%02d" % (LONG_MIX_TIME // 3600, LONG_MIX_TIME // 60 % 60, LONG_MIX_TIME % 60)
                commands = [[str(ROOT / "tests" / "lib" / "faketime-exec"), "-f", "'%s'" % at] + c for c in commands]
            times = interleaved_median_seconds([" ".join(c) for c in commands], work, args.runs, per_round=3)
            row = "%-28s %-6s %9.4f %9.4f" % (MIX_TITLES[mix], "10^%d" % a, times[0], times[1])
            for (name, _), t, c in zip(programs, times[2:], commands[2:]):
                c = [part.strip("'") for part in c]
                row += "  %8.4f %6.2f %6.2f %7d" % (t, t / times[0], t / times[1], peak_kib(c, work))
            print(row, flush=True)
    if args.bulletin_on_tmpfs:
        (work / "SHMOUT").unlink()
        shutil.rmtree(shm)


# ---- a small file: the shipped example against shuf -n 1 and fortune ----

def small_section(args, work):
    """The shipped example (24 quotes), the bulletin on a tmpfs (/dev/shm), against shuf -n 1 on
    the same quotes and fortune on the same quotes in its form, in one hyperfine run."""
    sentolar = str((args.build / "generator" / "sentolar").resolve())
    shm = Path("/dev/shm")
    if not shm.is_dir():
        print("\nSmall file: skipped (no /dev/shm)")
        return
    with tempfile.TemporaryDirectory(prefix="sentolar-small-", dir=shm) as tmp:
        folder = Path(tmp)
        example = ROOT / "examples" / "sentolar"
        shutil.copyfile(example / "SENTOLAR.CFG", folder / "SENTOLAR.CFG")
        shutil.copyfile(example / "QUOTES.TXT", folder / "QUOTES.TXT")
        (folder / "OUT").mkdir()
        fortunes = folder / "QUOTES"
        fortunes.write_bytes(b"".join(line + b"\n%\n" for line in
                                      (folder / "QUOTES.TXT").read_bytes().split(b"\r\n") if line))
        subprocess.run(["strfile", "-s", str(fortunes)], check=True)
        programs = [("sentolar", [sentolar])] + ([("other", [str(args.other.resolve())])] if args.other else [])
        programs += [("shuf -n 1", ["shuf", "-n", "1", "QUOTES.TXT"]),
                     ("fortune", [shutil.which("fortune") or "/usr/games/fortune", str(fortunes)])]
        times = interleaved_median_seconds([" ".join(c) for _, c in programs], folder, max(args.runs, 200))
        print("\nSmall file (the example's 24 quotes, bulletin on tmpfs): median wall time, %d runs"
              " in rounds of alternating order" % max(args.runs, 200))
        shuf = times[[n for n, _ in programs].index("shuf -n 1")]
        for (name, command), t in zip(programs, times):
            faults = time_v_figure(command, folder, "Minor (reclaiming a frame) page faults")
            print("  %-10s %8.3f ms  %5.2fx shuf -n 1  %4d page faults" % (name, t * 1000, t / shuf, faults))
        # what a run asks of the host: the bulletin's writes, stat calls, folder listings
        for name, command in programs:
            if name not in ("sentolar", "other"):
                continue
            calls = system_calls(command, folder)
            if calls:
                print("  %-10s system calls: %d in all, write %d, stat %d, getdents64 %d" % (
                    name, sum(calls.values()), calls.get("write", 0),
                    sum(n for c, n in calls.items() if "stat" in c and "statfs" not in c),
                    calls.get("getdents64", 0)))


SECTIONS = {"host": host_section, "dos": dos_section, "mixes": mixes_section, "small": small_section}


def exponent_range(text):
    low, _, high = text.partition("-")
    return list(range(int(low), int(high or low) + 1))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, default=ROOT / "build")
    parser.add_argument("--work", type=Path, default=Path(tempfile.gettempdir()) / "sentolar-bench")
    parser.add_argument("--sections", default="host,dos")
    parser.add_argument("--lines", type=exponent_range, default=exponent_range("3-7"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--dos-lines", type=exponent_range, default=exponent_range("3-5"))
    parser.add_argument("--dos-runs", type=int, default=3)
    parser.add_argument("--mix-lines", type=exponent_range, default=exponent_range("6-7"))
    parser.add_argument("--bulletin-on-tmpfs", action="store_true",
                        help="mixes: the bulletin written to a folder on /dev/shm, not to OUT in the work folder")
    parser.add_argument("--other", type=Path, help="another sentolar binary to compare (mixes, small)")
    parser.add_argument("--other-dos", type=Path, help="another SENTOLAR.EXE to compare (dos)")
    args = parser.parse_args()
    sections = args.sections.split(",")
    unknown = [s for s in sections if s not in SECTIONS]
    if unknown:
        parser.error("no such section: %s" % ", ".join(unknown))
    missing = [tool for tool in ("hyperfine", "/usr/bin/time", "strfile") if shutil.which(tool) is None]
    if "host" in sections and missing:
        raise SystemExit("missing: %s (apt-get install hyperfine time fortune-mod)" % ", ".join(missing))
    exponents = sorted(set(args.lines if "host" in sections else []) |
                       set(args.dos_lines if "dos" in sections else []))
    args.work.mkdir(parents=True, exist_ok=True)
    prepare(args.work, exponents)
    for name in sections:
        SECTIONS[name](args, args.work)


if __name__ == "__main__":
    main()
