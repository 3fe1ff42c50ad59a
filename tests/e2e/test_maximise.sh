#!/usr/bin/env bash
# Window managers: openbox xfwm4
# A maximise right after the first restore is kept: the maximised main window is
# restored by a double-click on its title bar and maximised again at once the same
# way, and it stays maximised; restored again, it is 831 x 645 outside, centred.
# Activated by the mouse alone, the window shows no focus frame on any ring.
source "$(dirname "$0")/lib.sh"

start_app
win=$(wait_window "Setup") || fail "no window titled Setup"
dismiss_help
sleep 1
trap '[ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true' EXIT

read -r sw sh < <(xdotool getdisplaygeometry)
maximised() { xprop -id "$win" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_HORZ.*_NET_WM_STATE_MAXIMIZED_VERT\|_NET_WM_STATE_MAXIMIZED_VERT.*_NET_WM_STATE_MAXIMIZED_HORZ'; }
restored() { ! xprop -id "$win" _NET_WM_STATE | grep -q MAXIMIZED; }
maximised || fail "the main window does not start maximised"
read -r fx fy fw fh < <(frame_geometry "$win")
focus_window "$win"

# Restore, and as soon as the window manager has restored the window, double-click
# the title bar of the restored window.
double_click_at $((fx + fw / 2)) $((fy + 8))
WAIT_SECONDS=10 wait_until restored || fail "a double-click on the title bar did not restore the window"
start=$(date +%s%N)
read -r rx ry rw _ < <(frame_geometry "$win")
xdotool mousemove $((rx + rw / 2)) $((ry + 8)) click --repeat 2 --delay 60 1
echo "maximised again $((($(date +%s%N) - start) / 1000000)) ms after the restore showed (title bar at $rx,$ry)"
wait_until maximised || fail "the second double-click did not maximise the window"
# Kept for two seconds: no late refit brings it back.
for _ in $(seq 1 10); do
  sleep 0.2
  maximised || fail "the window was restored again without the user: $(frame_geometry "$win")"
done
read -r _ _ mw mh < <(frame_geometry "$win")
[ "$mw" -eq "$sw" ] || fail "the maximised window is $mw wide outside on a $sw wide screen"
shot "maximise-kept-$GRD_WM"
echo "stays maximised"

# Restored again: the normal size and place.
read -r fx fy fw fh < <(frame_geometry "$win")
double_click_at $((fx + fw / 2)) $((fy + 8))
want="$(((sw - 831) / 2)) $(((sh - 645) / 2)) 831 645"
at_normal() { GOT=$(frame_geometry "$win"); [ "$GOT" = "$want" ]; }
wait_until at_normal || fail "restored window is \"$GOT\" (x y w h outside), not \"$want\""
sleep 1.5
at_normal || fail "restored window moved on to \"$GOT\""
shot "maximise-restored-$GRD_WM"
echo "restored to $want under $GRD_WM"

# No key has been pressed: no ring shows a focus frame (its edge would be black and
# white dots only, where the photograph shows through otherwise).
read -r bx by _ _ < <(board_origin "$win")
snap=$(mktemp --suffix=.png)
import -window root "$snap"
while read -r ring; do
  read -r l t w _ < <(ring_rect "$ring")
  colours=$(convert "$snap" -crop "${w}x1+$((bx + l))+$((by + t))" +repage -depth 8 txt:- |
    grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' ')
  [ "$colours" != "#000000 #FFFFFF " ] || fail "the $ring ring shows a focus frame, though no key was pressed"
done < <(ring_names)
rm -f "$snap"
echo "no focus frame after the mouse alone"
echo "PASS"
