#!/usr/bin/env bash
# Smoke test of the DOS backend in DOSBox: PROBE.EXE reports what the facade's services return,
# twice in one session, and then ends once by a divide error (exit code 255). VECTORS.COM,
# assembled here, shows before and after each run that int 0, int 1Bh and int 23h are as they
# were: after a DosExit with int 1Bh still hooked, and after the divide error. A fourth run, through
# the tests' LIMIT.COM with too little free memory for the 60 KiB file block, gets the 4 KiB one.
# Usage: backend_smoke.sh DOS_PROGRAMS_DIR
set -euo pipefail
programs=$1
if ! command -v dosbox >/dev/null; then
  echo "skipped: missing dosbox"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c" "$work/home"
cp "$programs/PROBE.EXE" "$work/c/"
as --32 "$(dirname "$0")/vectors.s" -o "$work/vectors.o"
ld -m elf_i386 --oformat binary -Ttext 0x100 -e _start "$work/vectors.o" -o "$work/c/VECTORS.COM"
helpers="$(dirname "$0")/../../../tests/dos/helpers"
as --32 -I "$helpers" "$helpers/limit.s" -o "$work/limit.o"
ld -m elf_i386 --oformat binary -Ttext 0x100 -e _start "$work/limit.o" -o "$work/c/LIMIT.COM"

# Exit codes come back through ERRORLEVEL tests, one file per run.
cat > "$work/c/RUN.BAT" <<'BAT'
@echo off
VECTORS.COM V0.TXT
PROBE.EXE RUN1.TXT
set RC=other
IF ERRORLEVEL 42 IF NOT ERRORLEVEL 43 SET RC=42
echo %RC%> RC1.TXT
VECTORS.COM V1.TXT
PROBE.EXE RUN2.TXT
set RC=other
IF ERRORLEVEL 42 IF NOT ERRORLEVEL 43 SET RC=42
echo %RC%> RC2.TXT
VECTORS.COM V2.TXT
PROBE.EXE RUN3.TXT /D
set RC=other
IF ERRORLEVEL 255 SET RC=255
echo %RC%> RC3.TXT
VECTORS.COM V3.TXT
LIMIT.COM 2000 PROBE.EXE RUN4.TXT
BAT
cat > "$work/dosbox.conf" <<CONF
[sdl]
output=surface
[cpu]
cycles=max
[mixer]
nosound=true
[autoexec]
mount c "$work/c"
c:
call RUN.BAT
exit
CONF
if ! HOME="$work/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout 60 dosbox -conf "$work/dosbox.conf" -noconsole >"$work/dosbox.log" 2>&1; then
  echo "DOSBox did not finish in 60 s (a program that hangs?)"
fi

fail=0
check() {  # check FILE PATTERN: the file has a line matching the pattern exactly
  if ! tr -d '\r' < "$work/c/$1" 2>/dev/null | grep -qx -- "$2"; then
    echo "FAIL: $1 has no line '$2'"
    fail=1
  fi
}
for run in 1 2; do
  check RC$run.TXT '42 *'
  check RUN$run.TXT 'bss zero'
  check RUN$run.TXT 'constructor 1234'
  check RUN$run.TXT 'drive C'
  check RUN$run.TXT 'directory \\'
  check RUN$run.TXT 'open-missing-file 2'
  check RUN$run.TXT 'open-missing-directory 3'
  check RUN$run.TXT "find PROBE.EXE $(stat -c %s "$work/c/PROBE.EXE")"
  check RUN$run.TXT 'allocate-321 0 blockA5 free 0'
  check RUN$run.TXT 'heap-bytes 0'
  check RUN$run.TXT 'file-block-bytes 61440'
  check RUN$run.TXT 'video-mode 03 columns 80'
  check RUN$run.TXT 'display-combination 1A'
  check RUN$run.TXT 'font rom'
  check RUN$run.TXT 'break-vector-hooked 1'
done
check RC3.TXT '255 *'
check RUN4.TXT 'file-block-bytes 4096'
before=$(cat "$work/c/V0.TXT" 2>/dev/null || true)
for run in 1 2 3; do
  after=$(cat "$work/c/V$run.TXT" 2>/dev/null || true)
  if [ -z "$before" ] || [ "$before" != "$after" ]; then
    echo "FAIL: vectors after run $run: '$after', before: '$before'"
    fail=1
  fi
done
if [ $fail -ne 0 ]; then
  for f in "$work"/c/RUN*.TXT "$work"/c/RC*.TXT "$work"/c/V*.TXT; do [ -f "$f" ] && { echo "== $f"; cat "$f"; }; done
  cat "$work/dosbox.log"
fi
exit $fail
