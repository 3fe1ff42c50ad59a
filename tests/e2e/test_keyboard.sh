#!/usr/bin/env bash
# Window managers: openbox xfwm4
# The whole job done with the keyboard alone: no ring shows a focus frame at
# start; Tab puts the focus on the Base Address ring (its dotted frame shows); Space opens its popup with the focus in
# the edit box, 300 is typed and the switch shows A8 and A9 OFF; Tab, Down, Space
# flip A4 on the switch and the edit box shows 310, Space again gives 300; Shift+Tab reaches
# Done and Enter presses it, which hands the focus back to the ring; Tab moves to
# the IRQ ring, Space opens its popup, IRQ10 is typed and only jumper "10" shows
# its cap; Tab twice reaches the Relay Enabling ring, Down chooses "Always
# Energized" and JP3's cap moves to the middle and right pins; Alt+F, E exits
# with code 0. Checked by window titles and screen pixels.
source "$(dirname "$0")/lib.sh"

BASE="Base Address"
IRQ="IRQ Level"
RELAY="Relay Enabling"
SNAP=$(mktemp --suffix=.png)
trap 'rm -f "$SNAP"; [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true' EXIT

key() {
  xdotool key --delay 120 "$@"
  sleep 0.4
}
visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
snap() { import -window root "$SNAP"; }
# Colour of pixel x y of the last snapshot.
at() { image_pixel "$SNAP" "$1" "$2"; }

start_app
WIN=$(wait_window "Setup") || fail "no window titled Setup"
dismiss_help
focus_window "$WIN"
read -r bx by bw bh < <(board_origin "$WIN")
[ "$bw" -eq 600 ] && [ "$bh" -eq 422 ] || fail "board measures ${bw}x${bh}, not 600x422"

# A focused ring shows a dotted frame on its edge: its top row is black and white
# dots only, where the photograph shows through otherwise.
ring_focused() { # left top width (on the card)
  snap
  local colours
  colours=$(convert "$SNAP" -crop "$3x1+$((bx + $1))+$((by + $2))" +repage -depth 8 txt:- |
    grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' ')
  [ "$colours" = "#000000 #FFFFFF " ]
}
expect_ring_focus() { # name left top width
  wait_until ring_focused "$2" "$3" "$4" || fail "the $1 ring shows no focus frame"
  echo "focus on the $1 ring"
}
open_by_space() { # title -> popup id
  key space
  local id
  id=$(wait_window "$1") || fail "Space on the ring did not open \"$1\""
  sleep 0.5
  echo "$id"
}
done_by_keys() { # title
  key shift+Tab
  key Return
  wait_window_gone "$1" || fail "Shift+Tab, Enter did not press Done in \"$1\""
  sleep 0.5
}

# --- Base address 300 -------------------------------------------------------------
ring_focused 228 173 56 && fail "a focus frame shows on the Base Address ring before any key"
shot keyboard-start
key Tab
expect_ring_focus "$BASE" 228 173 56
pop=$(open_by_space "$BASE")
sleep 1
visible "$BASE" || fail "the Base Address popup was not pinned"
read -r qx qy qw qh < <(client_geometry "$pop")
# The switch stands at (88, 8) in the panel, turned clockwise: switch i (A3 first)
# has its lever's middle at y 9 + 14 i; an ON lever lies at x 43, an OFF one at 30.
switches() {
  local i out=
  snap
  for i in 0 1 2 3 4 5 6; do
    local y=$((qy + 8 + 9 + 14 * i))
    if [ "$(at $((qx + 88 + 43)) "$y")" = "#FFFFFF" ] && [ "$(at $((qx + 88 + 30)) "$y")" = "#808080" ]; then
      out="${out}1"
    elif [ "$(at $((qx + 88 + 30)) "$y")" = "#FFFFFF" ] && [ "$(at $((qx + 88 + 43)) "$y")" = "#808080" ]; then
      out="${out}0"
    else
      out="${out}?"
    fi
  done
  echo "$out"
}
[ "$(switches)" = "1111110" ] || fail "the switch shows $(switches) for 200, not 1111110"
key ctrl+a
xdotool type --delay 100 "300"
WANT=1111100
wait_until eval '[ "$(switches)" = "$WANT" ]' || fail "the switch shows $(switches) for 300, not $WANT"
echo "switch for 300: A3 to A7 ON, A8 and A9 OFF"
shot keyboard-base-300
# Tab moves on to the switch, where the mark starts on the top lever (A3); Down
# moves it to A4 and Space flips A4, which the edit box follows (310). Back on
# the switch, Space flips A4 again (300). Moving inside the panel resets nothing.
key Tab
key Down
key space
WANT=1011100
wait_until eval '[ "$(switches)" = "$WANT" ]' || fail "the switch shows $(switches) after Down, Space, not $WANT"
shot keyboard-base-switch-a4
key shift+Tab
text=$(focused_text)
[ "$text" = "310" ] || fail "the edit box shows '$text' after flipping A4, not 310"
echo "Down, Space on the switch: A4 OFF, edit box 310"
key Tab
key space
WANT=1111100
wait_until eval '[ "$(switches)" = "$WANT" ]' || fail "the switch shows $(switches) after Space again, not $WANT"
key shift+Tab
text=$(focused_text)
[ "$text" = "300" ] || fail "the edit box shows '$text' after flipping A4 back, not 300"
echo "Space again: A4 ON, edit box 300"
done_by_keys "$BASE"
focus_window "$WIN"
expect_ring_focus "$BASE" 228 173 56

# --- IRQ 10 -----------------------------------------------------------------------
key Tab
expect_ring_focus "$IRQ" 298 275 70
pop=$(open_by_space "$IRQ")
read -r qx qy qw qh < <(client_geometry "$pop")
# The panel (315 x 118) with the memo and the rows below it, where the panel was laid
# out: not resized or moved to the screen's corner by a frame that was not there yet.
[ "$qw" -eq 315 ] && [ "$qh" -eq 227 ] || fail "the IRQ popup measures ${qw}x${qh}, not 315x227"
[ "$qx" -gt 1 ] && [ "$qy" -gt 1 ] || fail "the IRQ popup stands in the screen's corner ($qx, $qy)"
LABELS=(- 2 3 4 5 6 7 10 11 12 14 15)
# The middle of a jumper, between its pins, is the cap's dark red when closed and
# the housing's grey when open.
closed_jumpers() {
  local t x y out=
  snap
  for t in $(seq 1 11); do
    if [ "$t" -le 6 ]; then x=$((163 + 17 * t)); y=48; else x=$((210 - 17 * t)); y=61; fi
    case $(at $((qx + x + 9)) $((qy + y + 17))) in
      "#800000") out="$out${LABELS[$t]} " ;;
      "#808080") ;;
      *) out="${out}?${LABELS[$t]} " ;;
    esac
  done
  echo "${out% }"
}
[ -z "$(closed_jumpers)" ] || fail "jumpers \"$(closed_jumpers)\" closed on opening"
key ctrl+a
xdotool type --delay 100 "IRQ10"
wait_until eval '[ "$(closed_jumpers)" = "10" ]' || fail "closed jumpers \"$(closed_jumpers)\" after IRQ10"
echo "IRQ10: only jumper 10 closed"
shot keyboard-irq-10
done_by_keys "$IRQ"
focus_window "$WIN"
expect_ring_focus "$IRQ" 298 275 70

# --- Relay always energized ---------------------------------------------------------
key Tab
expect_ring_focus "$IRQ (second ring)" 72 283 64
key Tab
expect_ring_focus "$RELAY" 492 28 50
pop=$(open_by_space "$RELAY")
read -r qx qy qw qh < <(client_geometry "$pop")
# JP3 at (194, 19), 43 x 18: left of its left pin (x 4) and right of its right
# pin (x 38), on the pins' row.
jp3() {
  snap
  echo "$(at $((qx + 194 + 4)) $((qy + 19 + 9))) $(at $((qx + 194 + 38)) $((qy + 19 + 9)))"
}
[ "$(jp3)" = "#800000 #808080" ] || fail "JP3 shows $(jp3) on opening, not the cap on the left"
key Down
wait_until eval '[ "$(jp3)" = "#808080 #800000" ]' || fail "JP3 shows $(jp3) after Always Energized"
echo "Always Energized: JP3 cap on the middle and right pins"
shot keyboard-relay-energized
done_by_keys "$RELAY"

# --- Exit -------------------------------------------------------------------------------
focus_window "$WIN"
key alt+f
sleep 0.5
key e
wait_app_exit || fail "File > Exit by keys did not end the program"
[ "$APP_RC" -eq 0 ] || fail "the program ended with code $APP_RC"
APP_PID=
echo "PASS"
