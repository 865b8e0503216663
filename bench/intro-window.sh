#!/usr/bin/env bash
# Benchmark of the intro's live pictures: the share of one CPU core that the intro takes while
# it animates in its SDL2 window (960 x 720 on a virtual X server without a graphics card),
# with the OpenGL renderer forced for comparison, and on a 160 x 50 terminal (tmux). Beside
# each, the share of the process that puts the picture on screen (Xvfb, the tmux server) and
# the intro's thread count. Prints figures; it is not a test.
#
#     bench/intro-window.sh [--build DIR] [--seconds 10] [--warm-up 2]
#
# Each run starts the intro, lets it settle for the warm-up, then reads the processes' user
# and system clock ticks from /proc/PID/stat at the start and end of the measured seconds.
# Needs Xvfb (Debian xvfb) and tmux; xdotool, when installed, confirms the window's size.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
seconds=10
warm_up=2
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --warm-up) warm_up=$2; shift 2 ;;
    *) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 2 ;;
  esac
done
intro="$build/intro/intro"
[ -x "$intro" ] || { echo "no intro at $intro: build first (scripts/build.sh)" >&2; exit 1; }
for tool in Xvfb tmux; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (Debian packages xvfb, tmux)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
intro_pid=
tmux_socket="intro-bench-$$"
cleanup() {
  [ -n "$intro_pid" ] && kill "$intro_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  tmux -L "$tmux_socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

ticks_per_second=$(getconf CLK_TCK)

# User plus system clock ticks of a process so far.
ticks() {
  local stat
  stat=$(cat "/proc/$1/stat")
  stat=${stat##*) }  # past the command name, which may hold blanks
  set -- $stat
  echo $(( ${12} + ${13} ))
}

now_ns() { date +%s%N; }

# Measures the intro and its display process: sets result to "intro% server% threads".
result=
measure() {
  local intro=$1 server=$2 intro_0 server_0 start intro_1 server_1 end
  sleep "$warm_up"
  intro_0=$(ticks "$intro"); server_0=$(ticks "$server"); start=$(now_ns)
  sleep "$seconds"
  intro_1=$(ticks "$intro"); server_1=$(ticks "$server"); end=$(now_ns)
  local threads
  threads=$(ls "/proc/$intro/task" | wc -l)
  result=$(awk -v i=$((intro_1 - intro_0)) -v s=$((server_1 - server_0)) -v hz="$ticks_per_second" \
      -v ns=$((end - start)) -v t="$threads" \
      'BEGIN { secs = ns / 1e9; printf "%6.1f %%  %6.1f %%  %7d", 100 * i / hz / secs, 100 * s / hz / secs, t }')
}

start_xvfb() {
  local display_file="$work/display"
  : > "$display_file"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  [ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
  display=":$(head -n 1 "$display_file")"
}

# The intro in its window, with extra environment settings.
window_run() {
  (cd "$work" && exec env -u WAYLAND_DISPLAY -u TERM -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER \
      -u SDL_FRAMEBUFFER_ACCELERATION -u PC_CAPTURE DISPLAY="$display" "$@" "$intro" \
      </dev/null >/dev/null 2>&1) &
  intro_pid=$!
  sleep 0.5
  if command -v xdotool >/dev/null; then
    local size
    size=$(DISPLAY="$display" timeout 10 xdotool search --sync --onlyvisible --name '^intro$' \
           getwindowgeometry 2>/dev/null | awk '/Geometry/ { print $2 }' | head -n 1)
    [ "$size" = "960x720" ] || echo "warning: the window is ${size:-not found}, not 960x720" >&2
  fi
  measure "$intro_pid" "$xvfb_pid"
  kill "$intro_pid"; wait "$intro_pid" 2>/dev/null || true; intro_pid=
}

terminal_run() {
  tmux -L "$tmux_socket" -f /dev/null new-session -d -x 160 -y 50 -c "$work" \
    "exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u PC_CAPTURE '$intro'"
  local pane server
  pane=$(tmux -L "$tmux_socket" display-message -p '#{pane_pid}')
  server=$(tmux -L "$tmux_socket" display-message -p '#{pid}')
  measure "$pane" "$server"
  tmux -L "$tmux_socket" kill-server
}

row() { printf "%-50s %s\n" "$1" "$result"; }

start_xvfb
printf "intro's CPU share over %s s (after %s s to start), in per cent of one core\n" "$seconds" "$warm_up"
printf "%-50s %8s  %8s  %7s\n" "picture" "intro" "server" "threads"
window_run; row "window 960 x 720, Xvfb (no graphics card)"
window_run SDL_RENDER_DRIVER=opengl; row "window 960 x 720, Xvfb, SDL_RENDER_DRIVER=opengl"
terminal_run; row "terminal 160 x 50, tmux (detached)"
