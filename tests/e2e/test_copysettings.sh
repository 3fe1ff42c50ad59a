#!/usr/bin/env bash
# Edit > Copy Settings puts the one-line summary on the clipboard, where another
# program (xclip) reads it: first with every group unopened, then after a relay
# mode has been chosen in its popup.
source "$(dirname "$0")/lib.sh"

# Opens the Edit menu of the main window, copies, and prints the clipboard.
copy_settings() {
  focus_window "$win"
  xdotool key alt+e
  sleep 0.8
  shot copysettings-edit-menu >&2
  xdotool key c
  sleep 0.5
  xclip -o -selection clipboard
}

start_app
win=$(wait_window "Setup") || fail "no window titled Setup"
dismiss_help
sleep 0.5

got=$(copy_settings) || fail "nothing on the clipboard after Edit > Copy Settings"
expected="GRD-KTX: base address not set, IRQ not set, relay not set"
[ "$got" = "$expected" ] || fail "clipboard holds '$got', expected '$expected'"

# Settings > Relay Enabling opens the popup pinned with the focus in its list;
# typing an item's name chooses it.
focus_window "$win"
xdotool key alt+s
sleep 0.8
xdotool key e
relay=$(wait_window "Relay Enabling") || fail "Settings > Relay Enabling opened no popup"
focus_window "$relay"
xdotool key ctrl+a
xdotool type --delay 20 "Always Energized"
sleep 0.3
shot copysettings-relay-popup

got=$(copy_settings) || fail "nothing on the clipboard after the second copy"
expected="GRD-KTX: base address not set, IRQ not set, relay Always Energized (JP3 cap on pins 2-3)"
[ "$got" = "$expected" ] || fail "clipboard holds '$got', expected '$expected'"

focus_window "$win"
xdotool key alt+f
sleep 0.5
xdotool key e
wait_app_exit || fail "program did not end after File > Exit"
echo "PASS"
