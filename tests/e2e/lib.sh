# Shared helpers for the real-window tests. Source it from a test_*.sh script run
# by with-x11.sh; GRD_APP names the program, GRD_SCREENSHOTS the folder for
# screenshots and GRD_LAYOUT the card's layout that the build writes beside the
# program (layout.sh: LAYOUT_BOARD, LAYOUT_RINGS, LAYOUT_IRQ_JUMPERS ...).
#
# Every helper takes what it works on as arguments. The state lib.sh keeps for the
# script is the program's process (APP_PID, set by start_app) and its exit code
# (APP_RC, set by wait_app_exit).

set -euo pipefail
: "${GRD_APP:?GRD_APP must name the program}"
GRD_SCREENSHOTS=${GRD_SCREENSHOTS:-$PWD/screenshots}
GRD_WM=${GRD_WM:-openbox} # the window manager with-x11.sh started
mkdir -p "$GRD_SCREENSHOTS"
GRD_LAYOUT=${GRD_LAYOUT:-$(dirname "$GRD_APP")/layout.sh}
[ -r "$GRD_LAYOUT" ] || { echo "FAIL: no card layout at $GRD_LAYOUT: build the project first" >&2; exit 1; }
# shellcheck source=/dev/null
source "$GRD_LAYOUT"
TEST_NAME=$(basename "$0" .sh)
APP_PID=
APP_RC=

fail() {
  echo "FAIL: $*" >&2
  shot "${TEST_NAME}-failure" || true
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  exit 1
}

# Screenshot of the whole screen. ImageMagick's import shows stay-on-top tool
# windows correctly, which xwd under openbox does not.
shot() {
  import -window root "$GRD_SCREENSHOTS/$1.png"
  echo "screenshot: $GRD_SCREENSHOTS/$1.png"
}

start_app() {
  "$GRD_APP" &
  APP_PID=$!
}

# Waits for a visible window whose title is exactly $1; prints its id.
wait_window() {
  local title=$1 tries=${2:-100} id
  for _ in $(seq 1 "$tries"); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits until no visible window has the title $1.
wait_window_gone() {
  local title=$1
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Window geometry as "x y width height" (client area, root coordinates), as
# xdotool reports it.
window_geometry() {
  xdotool getwindowgeometry --shell "$1" |
    awk -F= '$1 == "X" {x=$2} $1 == "Y" {y=$2} $1 == "WIDTH" {w=$2} $1 == "HEIGHT" {h=$2}
      END {print x, y, w, h}'
}

# The pointer's position as "x y".
pointer_position() {
  xdotool getmouselocation --shell | awk -F= '$1 == "X" {x=$2} $1 == "Y" {y=$2} END {print x, y}'
}

# Moves the pointer and waits until it is there; `mousemove --sync` would wait
# forever when the pointer is already at the target.
pointer_to() {
  local x=$1 y=$2
  xdotool mousemove "$x" "$y"
  for _ in $(seq 1 50); do
    [ "$(pointer_position)" = "$x $y" ] && return 0
    sleep 0.05
  done
  return 1
}

# Moves the pointer to x y and clicks the left button there.
click_at() {
  pointer_to "$1" "$2" || fail "pointer did not reach $1,$2"
  sleep 0.2
  xdotool click 1
}

# True while a window titled exactly $1 is visible.
visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# Colour of the screen pixel at x y as "#RRGGBB".
pixel_at() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}

# Colour of the pixel at x y of the picture file $1 as "#RRGGBB", decoded by
# ImageMagick (for comparing the screen with a picture the program shows).
image_pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}

# "#RRGGBB" as the decimal channels "red green blue".
rgb_of() {
  local hex=${1#\#}
  echo "$((16#${hex:0:2})) $((16#${hex:2:2})) $((16#${hex:4:2}))"
}

# Waits up to ten seconds for the program to end and sets APP_RC to its exit
# code. Call it in the test's own shell, not in $(...): `wait` only knows the
# children of the shell that started them.
wait_app_exit() {
  APP_RC=
  for _ in $(seq 1 100); do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
      APP_RC=0
      wait "$APP_PID" || APP_RC=$?
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# The help window opens by itself shortly after start; close it through the window
# manager (Alt+F4 under openbox and xfwm4) so that it covers nothing, without starting the
# tour. Does nothing when it does not appear within five seconds.
dismiss_help() {
  local help
  help=$(wait_window "Instructions for Settings utility" 50) || return 0
  # Visible to a search before the window manager has taken it in: give it a moment.
  for _ in 1 2 3 4 5; do
    sleep 0.4
    xdotool windowactivate --sync "$help" 2>/dev/null || continue
    xdotool key alt+F4 2>/dev/null || continue
    wait_window_gone "Instructions for Settings utility" && return 0
  done
  fail "help window stays open"
}

# Client geometry "x y width height" in root coordinates. xdotool's
# getwindowgeometry counts the frame's offset twice for framed windows; xwininfo's
# absolute corner is exact.
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

# Outer geometry "x y width height" of a framed window (client plus the frame the
# window manager announces in _NET_FRAME_EXTENTS).
frame_geometry() {
  local x y w h l r t b
  read -r x y w h < <(client_geometry "$1")
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null |
    sed -n 's/.*= *//p' | tr -d ',' || true)
  echo "$((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))"
}

# Gives the keyboard to a window and waits until it has it.
focus_window() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" || true
  sleep 0.3
}

# Opens an entry of the main window $1's menu by its accelerator letters: the
# menu's letter $2 (Alt+$2), a pause for the drop-down, then the entry's letter $3.
menu() {
  focus_window "$1"
  xdotool key "alt+$2"
  sleep 0.8
  xdotool key "$3"
  sleep 0.3
}

# Opens the popup of the "&Settings" entry with accelerator $1 from the main window
# $win, pinned; prints the popup's window id once a window titled $2 shows.
open_from_menu() { # letter, caption
  focus_window "$win"
  xdotool key alt+s
  sleep 0.4
  xdotool key "$1"
  wait_window "$2" || fail "the menu did not open \"$2\""
}

# Clicks a button of the option popup $1: Previous, Next or Done. The buttons are
# 58 x 25 on a row 44 pixels above the client's bottom edge: Previous at the left,
# Next centred, Done at the right.
popup_button() {
  local x y w h bx
  read -r x y w h < <(client_geometry "$1")
  case $2 in
    Previous) bx=6 ;;
    Next) bx=$(((w - 58) / 2)) ;;
    Done) bx=$((w - 64)) ;;
    *) fail "no popup button $2" ;;
  esac
  click_at $((x + bx + 29)) $((y + h - 44 + 12))
}

# The ring named $1 on the card as "left top width height" in board coordinates,
# from the card's layout.
ring_rect() {
  local r name left top width height
  for r in "${LAYOUT_RINGS[@]}"; do
    read -r name left top width height <<<"$r"
    if [ "$name" = "$1" ]; then
      echo "$left $top $width $height"
      return 0
    fi
  done
  fail "no ring named $1"
}

# Names of the rings on the card, one per line.
ring_names() {
  local r
  for r in "${LAYOUT_RINGS[@]}"; do echo "${r%% *}"; done
}

# Screen point "x y" of the centre of ring $3 on a card whose top left corner is
# at screen point $1 $2.
ring_centre() {
  local l t w h
  read -r l t w h < <(ring_rect "$3")
  echo "$(($1 + l + w / 2)) $(($2 + t + h / 2))"
}

# Screen point "x y" of ring $3's strongest line on its horizontal axis (0.875 of
# the half width out), where lit and dark differ most, on a card at $1 $2.
ring_line() {
  local l t w h
  read -r l t w h < <(ring_rect "$3")
  echo "$(($1 + l + ((w - 1) * 30 + 16) / 32)) $(($2 + t + (h - 1) / 2))"
}

# Screen position "x y" of the card: below the header line it is the only thing on
# the white main window, so trimming the white away leaves its bounding box. $1 is
# the main window; $2 how far below the client's top the search starts.
board_origin() {
  local win=$1 skip=${2:-80} wx wy ww wh file ox oy bw bh
  read -r wx wy ww wh < <(client_geometry "$win")
  file=$(mktemp --suffix=.png)
  import -window root -crop "${ww}x$((wh - skip))+${wx}+$((wy + skip))" +repage "$file"
  read -r ox oy bw bh < <(convert "$file" -fuzz 1% -trim -format "%X %Y %w %h\n" info: | tr -d '+')
  rm -f "$file"
  echo "$((wx + ox)) $((wy + skip + oy)) $bw $bh"
}

# Number of pixels of exactly the colour $6 ("#RRGGBB") in the rectangle
# x y width height ($2..$5) of the picture file $1.
count_colour() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- | grep -ci " $6 " || true
}

# The colour that covers most of the rectangle x y width height ($2..$5) of the
# picture file $1, as "#RRGGBB".
main_colour() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 -format %c histogram:info:- |
    sort -rn | head -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}

# True when the output of the command "$2"... is exactly $1.
output_is() {
  local want=$1
  shift
  [ "$("$@")" = "$want" ]
}

# True when the output of the command "$2"... is a number greater than $1.
output_over() {
  local floor=$1 got
  shift
  got=$("$@")
  [ "$got" -gt "$floor" ]
}

# Retries the command "$@" every 0.2 s until it succeeds (true) or WAIT_SECONDS
# (default 10) have passed (false); it runs at least twice.
wait_until() {
  local end=$((SECONDS + ${WAIT_SECONDS:-10})) tries=0
  while :; do
    "$@" && return 0
    tries=$((tries + 1))
    [ "$SECONDS" -ge "$end" ] && [ "$tries" -ge 2 ] && return 1
    sleep 0.2
  done
}

# Text of the edit box or editable list that has the keyboard focus, read through
# the clipboard (select all, copy).
focused_text() {
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null || true
}

# Checksum of what the rectangle x y width height ($2..$5, client coordinates) of
# window $1 shows now: equal checksums mean the same pixels.
window_pixels() {
  local x y w h
  read -r x y w h < <(client_geometry "$1")
  import -window root -crop "${4}x${5}+$((x + $2))+$((y + $3))" +repage -depth 8 rgb:- |
    md5sum | cut -d' ' -f1
}

# Double click at x y with the left button.
double_click_at() {
  pointer_to "$1" "$2" || fail "pointer did not reach $1,$2"
  sleep 0.2
  xdotool click --repeat 2 --delay 80 1
}
