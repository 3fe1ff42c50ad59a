#!/usr/bin/env bash
# The program in a Wayland session: under weston (headless) with XWayland it runs on
# X11 by itself, its windows appear through XWayland and hovering a ring opens its
# popup; without XWayland it says why it cannot run. Usage: test_wayland.sh PROGRAM
set -uo pipefail
app=${1:?usage: test_wayland.sh PROGRAM}
shots=${GRD_SCREENSHOTS:-$PWD/screenshots}
mkdir -p "$shots"

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in weston Xwayland xdotool import convert python3; do
  command -v "$tool" >/dev/null || skip "$tool is missing (Debian packages weston, xwayland, xdotool, imagemagick)"
done
dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q "install ok installed" ||
  skip "qt6-wayland is not installed"
# XWayland listens in /tmp/.X11-unix, which only an X server made so far creates.
if [ ! -d /tmp/.X11-unix ]; then
  mkdir -p /tmp/.X11-unix 2>/dev/null && chmod 1777 /tmp/.X11-unix ||
    skip "/tmp/.X11-unix is missing and cannot be made"
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY

# Starts weston on socket $1 with the further options; waits for its socket.
start_weston() {
  local socket=$1
  shift
  weston --backend=headless-backend.so --socket="$socket" --width=1280 --height=1024 \
    --log="$runtime/$socket.log" "$@" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    [ -S "$runtime/$socket" ] && return 0
    sleep 0.1
  done
  fail "weston did not start: $(tail -n 5 "$runtime/$socket.log")"
}

wait_window() { # title -> window id on $DISPLAY
  local id
  for _ in $(seq 1 150); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

echo "== with XWayland"
start_weston grd-wayland-x --xwayland
display=
for _ in $(seq 1 100); do
  display=$(grep -o 'listening on display :[0-9]*' "$runtime/grd-wayland-x.log" | grep -o ':[0-9]*$')
  [ -n "$display" ] && break
  sleep 0.1
done
[ -n "$display" ] || fail "XWayland did not start: $(tail -n 5 "$runtime/grd-wayland-x.log")"
echo "XWayland display $display"

WAYLAND_DISPLAY=grd-wayland-x DISPLAY=$display "$app" >"$runtime/app.log" 2>&1 &
app_pid=$!
pids+=($app_pid)
export DISPLAY=$display
win=$(wait_window "Setup") || fail "no window titled Setup appeared through XWayland: $(cat "$runtime/app.log")"
kill -0 "$app_pid" || fail "the program ended: $(cat "$runtime/app.log")"
sleep 1
import -window "$win" "$shots/wayland-main.png"
echo "screenshot: $shots/wayland-main.png"

# The card is the only thing on the white window below its header line.
skip_rows=80
read -r ww wh < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
read -r bx by bw bh < <(convert "$shots/wayland-main.png" -crop "${ww}x$((wh - skip_rows))+0+$skip_rows" +repage \
  -fuzz 1% -trim -format "%X %Y %w %h\n" info: | tr -d '+')
by=$((by + skip_rows))
[ "$bw" -eq 600 ] && [ "$bh" -eq 422 ] || fail "the card measures ${bw}x${bh}, not 600x422"

# Onto the centre of the Base Address ring (228, 173, 56 x 86 on the card). The
# headless compositor has no input devices, so the pointer's enter and motion come
# as the X events XWayland would deliver for it.
python3 "$(dirname "$0")/xpointer.py" "$win" $((bx + 228 + 28)) $((by + 173 + 43)) ||
  fail "could not send the pointer events"
popup=$(wait_window "Base Address") || fail "hovering the Base Address ring opened no popup"
sleep 0.5
import -window "$popup" "$shots/wayland-popup-base.png"
echo "screenshot: $shots/wayland-popup-base.png"
kill "$app_pid" 2>/dev/null

echo "== without X"
unset DISPLAY
start_weston grd-wayland-only
WAYLAND_DISPLAY=grd-wayland-only "$app" >"$runtime/refusal.log" 2>&1 &
refused_pid=$!
pids+=($refused_pid)
for _ in $(seq 1 100); do
  grep -q "XWayland" "$runtime/refusal.log" && break
  kill -0 "$refused_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q "cannot run in a Wayland session without XWayland" "$runtime/refusal.log" ||
  fail "no clear message without X: $(cat "$runtime/refusal.log")"
echo "message: $(head -n 1 "$runtime/refusal.log")"
# It shows the message in a window too and then ends with a failure code.
if ! kill -0 "$refused_pid" 2>/dev/null; then
  wait "$refused_pid"
  [ $? -ne 0 ] || fail "the program reported success although it could not run"
fi
echo "PASS"
