#!/usr/bin/env bash
# What the user chose stays chosen: opening a popup's drop-down list and closing it
# with Esc leaves the choice, the list's text and the jumper picture as they were
# (IRQ5, and "Always Energized" for JP3). Popup sizes are outer sizes. Restoring the
# maximised main window by double-clicking its title bar gives it 831 x 645 outside,
# centred on the screen.
source "$(dirname "$0")/lib.sh"

start_app
win=$(wait_window "Setup") || fail "no window titled Setup"
dismiss_help
sleep 1
trap '[ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true' EXIT

# Chooses by keyboard, opens the list with the mouse, closes it with Esc and checks
# that nothing changed.
# The jumper picture is compared, not the list, whose text cursor blinks.
glance_at_list() { # popup id, Down presses, expected text, list's right edge x, middle y, picture x y w h (client)
  local pop=$1 downs=$2 want=$3 ax=$4 ay=$5 qx qy qw qh before after text
  shift 5
  sleep 0.5
  for _ in $(seq 1 "$downs"); do xdotool key Down; done
  sleep 0.5
  text=$(focused_text)
  [ "$text" = "$want" ] || fail "the list says \"$text\" after choosing, not \"$want\""
  before=$(window_pixels "$pop" "$@")
  read -r qx qy qw qh < <(client_geometry "$pop")
  pointer_to $((qx + ax - 8)) $((qy + ay)) || fail "pointer did not reach the list"
  sleep 0.2
  xdotool click 1
  sleep 0.8
  shot "choices-list-open-${want// /-}"
  xdotool key Escape
  sleep 0.8
  text=$(focused_text)
  [ "$text" = "$want" ] || fail "after opening and closing the list it says \"$text\", not \"$want\""
  after=$(window_pixels "$pop" "$@")
  shot "choices-after-esc-${want// /-}"
  [ "$before" = "$after" ] || fail "the \"$want\" popup changed after glancing at its list"
  echo "\"$want\" kept after glancing at the list"
}

irq=$(open_from_menu i "IRQ Level")
# The interrupt list stands at 88, 21 in the panel, 129 x 21: IRQ5 is 4 down from None.
# Its jumpers stand below it.
glance_at_list "$irq" 4 "IRQ5" $((88 + 129)) $((21 + 10)) 0 45 300 60

relay=$(open_from_menu e "Relay Enabling")
# The relay list stands at 15, 18, 130 x 21: "Always Energized" is 1 down.
# JP3 stands beside it at 194, 19.
glance_at_list "$relay" 1 "Always Energized" $((15 + 130)) $((18 + 10)) 190 15 51 26

# The base-address panel is 161 wide: its popup is the smallest outer width, 194.
base=$(open_from_menu b "Base Address")
sleep 0.5
read -r _ _ fw fh < <(frame_geometry "$base")
read -r _ _ cw ch < <(client_geometry "$base")
echo "Base Address popup: outer ${fw}x${fh}, client ${cw}x${ch}"
[ "$fw" -eq 194 ] || fail "the Base Address popup is $fw wide outside, not 194"
[ "$ch" -eq 225 ] || fail "the Base Address popup's client area is $ch high, not 225"

# Restore the maximised main window from its title bar.
read -r sw sh < <(xdotool getdisplaygeometry)
read -r fx fy fw fh < <(frame_geometry "$win")
[ "$fw" -eq "$sw" ] || fail "the main window is $fw wide outside, not maximised"
focus_window "$win"
double_click_at $((fx + fw / 2)) $((fy + 8))
want="$(((sw - 831) / 2)) $(((sh - 645) / 2)) 831 645"
restored() { GOT=$(frame_geometry "$win"); [ "$GOT" = "$want" ]; }
wait_until restored || fail "restored window is \"$GOT\" (x y w h outside), not \"$want\""
sleep 1.5
restored || fail "restored window moved on to \"$GOT\""
shot choices-restored
echo "restored to $want"
echo "PASS"
