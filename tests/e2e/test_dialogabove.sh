#!/usr/bin/env bash
# Window managers: openbox xfwm4
# The program's dialogs are never covered by its stay-on-top popups: with two
# popups pinned, File > Save Setup Sheet opens its dialog above both in the window
# manager's stacking order; after Cancel the popups are above the main window
# again, and kept on top.
source "$(dirname "$0")/lib.sh"

start_app
win=$(wait_window "Setup") || fail "no window titled Setup"
dismiss_help
sleep 1
trap '[ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true' EXIT

# Place of window $1 in the stacking order, bottom first (as the window manager
# lists it in _NET_CLIENT_LIST_STACKING); empty when it is not listed.
stack_place() {
  local hex
  hex=$(printf '0x%x' "$1")
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ' ' | tr ',' '\n' |
    awk -v id="$hex" '$1 == id { print NR; exit }'
}
# True when window $1 lies above every window after it.
above() {
  local top=$1 p q
  p=$(stack_place "$top")
  [ -n "$p" ] || return 1
  shift
  for w in "$@"; do
    q=$(stack_place "$w")
    [ -n "$q" ] && [ "$p" -gt "$q" ] || return 1
  done
}
kept_on_top() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }

base=$(open_from_menu b "Base Address")
irq=$(open_from_menu i "IRQ Level")
sleep 0.5
above "$base" "$win" && above "$irq" "$win" || fail "the pinned popups are not above the main window"
kept_on_top "$base" && kept_on_top "$irq" || fail "the pinned popups are not kept on top"

menu "$win" f s
dialog=$(wait_window "Save Setup Sheet") || fail "File > Save Setup Sheet opened no dialog"
wait_until above "$dialog" "$base" "$irq" ||
  fail "the dialog is not above both popups: $(xprop -root _NET_CLIENT_LIST_STACKING)"
sleep 0.5
above "$dialog" "$base" "$irq" || fail "the popups came above the dialog again"
shot "dialog-above-popups-$GRD_WM"
echo "the Save Setup Sheet dialog is above both popups"

# Cancel: the dialog goes, the popups are on top of the main window again.
focus_window "$dialog"
xdotool key Escape
wait_window_gone "Save Setup Sheet" || fail "Escape did not cancel the dialog"
# The window manager may take a moment to show them as mapped again after their
# stacking changed back.
wait_until eval 'visible "Base Address" && visible "IRQ Level"' ||
  fail "a pinned popup went with the dialog"
wait_until eval 'kept_on_top "$base" && kept_on_top "$irq"' || fail "the popups are not kept on top again"
wait_until eval 'above "$base" "$win" && above "$irq" "$win"' ||
  fail "the popups are not above the main window after Cancel: $(xprop -root _NET_CLIENT_LIST_STACKING)"
# Clicking the main window leaves them on top.
read -r wx wy ww wh < <(client_geometry "$win")
click_at $((wx + 20)) $((wy + wh - 20))
sleep 0.8
above "$base" "$win" && above "$irq" "$win" || fail "a click on the main window covered the popups"
shot "dialog-cancelled-popups-on-top-$GRD_WM"
echo "after Cancel the popups are above the main window"
echo "PASS"
