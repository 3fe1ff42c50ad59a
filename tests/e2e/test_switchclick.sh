#!/usr/bin/env bash
# The address switch set by clicking, and the hints in the popups' status bars, in
# a real window: a click on the A9 lever moves that lever and changes the edit box;
# typing 3F8 puts a line into the status bar. Keeps pictures of the Base Address
# popup at 3F8 and at 2A0 and of the IRQ Level popup at IRQ7.
source "$(dirname "$0")/lib.sh"
trap '[ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true' EXIT

# Inside the base-address popup's client area: the panel fills its top-left corner.
SWITCH_X=88 SWITCH_Y=8       # BaseBA, 61 x 102, A3 at the top, the "ON" side on the right
A9_ON_X=42 A9_OFF_X=30 A9_Y=92 # inside the switch: where A9's lever lies ON and OFF
EDIT_X=44 EDIT_Y=50          # the middle of BaseEdit
IRQ_BOX_X=128 IRQ_BOX_Y=31   # the text part of IRQBox in the IRQ popup
LEVER="#FFFFFF" SLOT="#808080"

start_app
win=$(wait_window "Setup") || fail "no window titled Setup"
dismiss_help
sleep 1

# Opens the popup of the "&Settings" entry with accelerator $1, pinned; prints its id.
open_from_menu() {
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  xdotool key --window "$win" alt+s
  sleep 0.5
  xdotool key "$1"
  wait_window "$2"
}

# The pixels of the rectangle x y width height of the screen, as a checksum.
region_sum() {
  import -window root -crop "$3x$4+$1+$2" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# The text of the focused edit box, through the clipboard.
edit_text() {
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null || true
}

# How many pixels of the status bar ($1 = popup) are dark enough to be text.
status_text_pixels() {
  local file x y w h
  read -r x y w h < <(client_geometry "$1")
  file=$(mktemp --suffix=.png)
  import -window root -crop "$((w - 20))x17+$((x + 2))+$((y + h - 18))" +repage "$file"
  convert "$file" -colorspace gray -threshold 50% -negate -format "%[fx:int(mean*w*h)]" info:
  rm -f "$file"
}

# A screenshot of the whole screen and a picture of the popup $1 named $2.
keep_popup() {
  local x y w h
  shot "$2"
  read -r x y w h < <(frame_geometry "$1")
  convert "$GRD_SCREENSHOTS/$2.png" -crop "${w}x${h}+${x}+${y}" +repage "$GRD_SCREENSHOTS/$2-popup.png"
}

pop=$(open_from_menu b "Base Address") || fail "the menu entry opened no Base Address popup"
sleep 0.5
read -r qx qy qw qh < <(client_geometry "$pop")
sx=$((qx + SWITCH_X)) sy=$((qy + SWITCH_Y))

# At 200 the A9 switch is OFF: its lever lies at the labels' end of the slot.
[ "$(pixel_at $((sx + A9_OFF_X)) $((sy + A9_Y)))" = "$LEVER" ] || fail "A9 lever is not OFF at 200"
[ "$(pixel_at $((sx + A9_ON_X)) $((sy + A9_Y)))" = "$SLOT" ] || fail "A9 slot is not empty at the ON end"
switch_before=$(region_sum "$sx" "$sy" 61 102)
edit_before=$(region_sum $((qx + 24)) $((qy + 40)) 41 21)
shot switchclick-before

pointer_to $((sx + A9_ON_X)) $((sy + A9_Y)) || fail "pointer did not reach the A9 lever"
xdotool click 1
sleep 0.5
shot switchclick-after-a9
[ "$(pixel_at $((sx + A9_ON_X)) $((sy + A9_Y)))" = "$LEVER" ] || fail "A9 lever did not move to ON"
[ "$(pixel_at $((sx + A9_OFF_X)) $((sy + A9_Y)))" = "$SLOT" ] || fail "A9 lever is still OFF"
[ "$(region_sum "$sx" "$sy" 61 102)" != "$switch_before" ] || fail "the switch picture did not change"
[ "$(region_sum $((qx + 24)) $((qy + 40)) 41 21)" != "$edit_before" ] || fail "the edit box did not change"

pointer_to $((qx + EDIT_X)) $((qy + EDIT_Y))
xdotool click 1
sleep 0.3
text=$(edit_text)
echo "edit box after the A9 click: '$text'"
[ "$text" = "0" ] || fail "edit box shows '$text', not 0, after the A9 click"

# Typing 3F8 puts its hint into the status bar.
xdotool key ctrl+a
xdotool type --delay 80 "3F8"
sleep 0.5
text=$(edit_text)
[ "$text" = "3F8" ] || fail "edit box shows '$text', not 3F8"
dark=$(status_text_pixels "$pop")
echo "status bar text pixels at 3F8: $dark"
[ "$dark" -ge 40 ] || fail "no text in the status bar at 3F8 ($dark dark pixels)"
at3f8=$(region_sum $((qx + 2)) $((qy + qh - 18)) $((qw - 20)) 17)
keep_popup "$pop" switchclick-base-3F8

xdotool key ctrl+a
xdotool type --delay 80 "2A0"
sleep 0.5
[ "$(region_sum $((qx + 2)) $((qy + qh - 18)) $((qw - 20)) 17)" != "$at3f8" ] ||
  fail "the status bar did not follow the typed address"
keep_popup "$pop" switchclick-base-2A0

pop=$(open_from_menu i "IRQ Level") || fail "the menu entry opened no IRQ Level popup"
sleep 0.5
read -r qx qy qw qh < <(client_geometry "$pop")
pointer_to $((qx + IRQ_BOX_X)) $((qy + IRQ_BOX_Y))
xdotool click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 80 "IRQ7"
sleep 0.5
dark=$(status_text_pixels "$pop")
echo "status bar text pixels at IRQ7: $dark"
[ "$dark" -ge 40 ] || fail "no text in the status bar at IRQ7 ($dark dark pixels)"
keep_popup "$pop" switchclick-irq7

echo "PASS"
