#!/usr/bin/env bash
# Smoke test of the DOS backend in DOSBox: PROBE.EXE reports what the facade's services return,
# twice in one session; the second run also shows that the first one's DosExit put int 1Bh back.
# Usage: backend_smoke.sh DOS_PROGRAMS_DIR
set -euo pipefail
programs=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c" "$work/home"
cp "$programs/PROBE.EXE" "$work/c/"

# Exit codes come back through ERRORLEVEL tests, one file per run.
cat > "$work/c/RUN.BAT" <<'BAT'
@echo off
PROBE.EXE RUN1.TXT
set RC=other
IF ERRORLEVEL 42 IF NOT ERRORLEVEL 43 SET RC=42
echo %RC%> RC1.TXT
PROBE.EXE RUN2.TXT
set RC=other
IF ERRORLEVEL 42 IF NOT ERRORLEVEL 43 SET RC=42
echo %RC%> RC2.TXT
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
HOME="$work/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout 60 dosbox -conf "$work/dosbox.conf" -noconsole >"$work/dosbox.log" 2>&1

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
  check RUN$run.TXT 'fpu double'
  check RUN$run.TXT 'drive C'
  check RUN$run.TXT 'directory \\'
  check RUN$run.TXT 'open-missing-file 2'
  check RUN$run.TXT 'open-missing-directory 3'
  check RUN$run.TXT "find PROBE.EXE $(stat -c %s "$work/c/PROBE.EXE")"
  check RUN$run.TXT 'allocate-321 0 blockA5 free 0'
  check RUN$run.TXT 'heap-bytes 0'
  check RUN$run.TXT 'video-mode 03 columns 80'
  check RUN$run.TXT 'display-combination 1A'
  check RUN$run.TXT 'font rom'
  check RUN$run.TXT 'break-vector-hooked 1'
done
first=$(tr -d '\r' < "$work/c/RUN1.TXT" | grep '^break-vector-at-start' || true)
second=$(tr -d '\r' < "$work/c/RUN2.TXT" | grep '^break-vector-at-start' || true)
if [ -z "$first" ] || [ "$first" != "$second" ]; then
  echo "FAIL: int 1Bh not restored by DosExit: '$first' then '$second'"
  fail=1
fi
if [ $fail -ne 0 ]; then
  for f in "$work"/c/RUN*.TXT "$work"/c/RC*.TXT; do [ -f "$f" ] && { echo "== $f"; cat "$f"; }; done
  cat "$work/dosbox.log"
fi
exit $fail
