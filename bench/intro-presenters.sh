#!/usr/bin/env bash
# Benchmark of the host intro's start-up and of its terminal picture. Prints figures; it is not
# a test.
#
#   bench/intro-presenters.sh [INTRO] [--seconds N] [--size COLUMNSxROWS]
#
# Start-up: hyperfine times whole runs of a capture with the key waiting at start
# (PC_CAPTURE=key=start, no display, no terminal): the machine set up, the self-check, the
# trailer, mode 13h, the static picture, one frame, the key, mode 3 and the exit, in virtual
# time, so nothing waits for a retrace. Then the same up to the first frame only (frames=1), and
# the run that finds no display at all and says
# "No VGACard detected ...". A process that does nothing (/bin/true) shows what starting any
# process costs on the machine at the time. The figures that the machine's load does not move
# follow: the shared objects, folder listings and system calls of a start (strace), and its
# instructions to the first frame (callgrind).
#
# Terminal picture: the intro draws on a pseudo-terminal of 160 x 50 cells for N seconds (10 by
# default), the script reading what it writes as a terminal would; then a key ends it. The figure is
# the intro's own processor time (user and system, from wait4) over the wall time: its share
# of one core. The terminal that would show the cells is not counted.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
INTRO="$ROOT/build/intro/intro"
SECONDS_SHOWN=10
SIZE=160x50
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) SECONDS_SHOWN=$2; shift 2 ;;
        --size) SIZE=$2; shift 2 ;;
        *) INTRO=$(realpath "$1"); shift ;;
    esac
done
[ -x "$INTRO" ] || { echo "no intro at $INTRO (build first, or name it)" >&2; exit 2; }
for tool in hyperfine taskset python3; do
    command -v "$tool" >/dev/null || { echo "needs $tool (Debian packages hyperfine, util-linux, python3)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Only what is set here decides what the intro finds.
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER PC_CAPTURE PC_TEXT_DUMP PC_DRIVES

median_ms() {
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; print("%.2f ms (mean %.2f, min %.2f, %d runs)" % (1000*r["median"], 1000*r["mean"], 1000*r["min"], len(r["times"])))' "$1"
}

# One processor for every run (the last one), so that a process does not move between
# processors while it starts; hyperfine's notes about outliers go to standard error.
CPU=$(( $(nproc) - 1 ))
time_runs() {
    taskset -c "$CPU" hyperfine -N --warmup 10 --runs 200 --style none --export-json "$@" \
        >/dev/null 2>&1
}
PC_CAPTURE=key=start time_runs "$work/capture.json" "$INTRO"
PC_CAPTURE=frames=1 time_runs "$work/first.json" "$INTRO"
TERM=dumb time_runs "$work/novga.json" -i "$INTRO"
time_runs "$work/true.json" /bin/true
echo "intro start-up, capture with the key at start: median $(median_ms "$work/capture.json")"
echo "intro start-up to the first frame (frames=1):  median $(median_ms "$work/first.json")"
echo "intro start-up to \"No VGACard detected\":      median $(median_ms "$work/novga.json")"
echo "for comparison, /bin/true:                    median $(median_ms "$work/true.json")"

# What a start costs besides the intro's own work: the shared objects the loader maps, and the
# folders listed on the way (strace, when it is there) to the first frame.
echo "shared objects loaded at start: $(ldd "$INTRO" | grep -c '=>') ($(ldd "$INTRO" | awk '/=>/ {printf "%s ", $1}'))"
if command -v strace >/dev/null; then
    PC_CAPTURE=frames=1 strace -f -e trace=openat -o "$work/strace.txt" "$INTRO" >/dev/null 2>&1 || true
    echo "folders listed to the first frame: $(grep -c O_DIRECTORY "$work/strace.txt")," \
         "of them different: $(grep O_DIRECTORY "$work/strace.txt" | sed 's/.*openat([^,]*, "\([^"]*\)".*/\1/' | sort -u | wc -l)"
    PC_CAPTURE=frames=1 strace -c -o "$work/calls.txt" "$INTRO" >/dev/null 2>&1 || true
    echo "system calls to the first frame: $(awk '$NF == "total" {print $4}' "$work/calls.txt")"
fi
# Instructions to the first frame, the figure that the machine's load does not move (Debian
# package valgrind).
if command -v valgrind >/dev/null; then
    PC_CAPTURE=frames=1 valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
        "$INTRO" >/dev/null 2>"$work/callgrind.txt" || true
    echo "instructions to the first frame (callgrind): $(sed -n 's/.*refs: *//p' "$work/callgrind.txt")"
fi

python3 - "$INTRO" "$SECONDS_SHOWN" "$SIZE" <<'EOF'
import fcntl, os, pty, select, struct, sys, termios, time

intro, seconds, size = sys.argv[1], float(sys.argv[2]), sys.argv[3]
columns, rows = (int(n) for n in size.split("x"))
pid, fd = pty.fork()
if pid == 0:
    fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
    os.environ["TERM"] = "xterm-256color"
    os.execv(intro, [intro])
start = time.monotonic()
shown = 0
while time.monotonic() - start < seconds:
    ready, _, _ = select.select([fd], [], [], 0.05)
    if ready:
        shown += len(os.read(fd, 1 << 16))
os.write(fd, b"q")
while True:  # what is left, until the intro has closed the terminal
    try:
        if not os.read(fd, 1 << 16):
            break
    except OSError:
        break
_, status, usage = os.wait4(pid, 0)
wall = time.monotonic() - start
cpu = usage.ru_utime + usage.ru_stime
print("terminal picture %dx%d: %.1f %% of a core (%.2f s user, %.2f s system in %.1f s), "
      "%.0f KiB/s of output, exit code %d"
      % (columns, rows, 100 * cpu / wall, usage.ru_utime, usage.ru_stime, wall,
         shown / 1024 / wall, os.waitstatus_to_exitcode(status)))
EOF
