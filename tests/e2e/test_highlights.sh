#!/usr/bin/env bash
# The highlight circles in a real window: hovering a ring lights it and opens its
# popup, moving into the popup keeps it, moving out closes it; a click pins it; the
# "&Settings" menu opens and closes popups; Next walks the tour; File > Exit ends
# the program with exit code 0.
source "$(dirname "$0")/lib.sh"

# The card picture the board shows, for comparing screen pixels with its own.
CARD="$(dirname "$0")/../../resources/card.jpg"
[ -r "$CARD" ] || { echo "FAIL: no card picture at $CARD" >&2; exit 1; }

start_app
win=$(wait_window "Setup") || fail "no window titled Setup"
dismiss_help
sleep 1
trap '[ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true' EXIT
read -r bx by bw bh < <(board_origin "$win")
echo "board at $bx $by ${bw}x${bh}"
read -r _ _ ew eh <<<"$LAYOUT_BOARD"
[ "$bw" -eq "$ew" ] && [ "$bh" -eq "$eh" ] || fail "board measures ${bw}x${bh}, not ${ew}x${eh}"

centre_of() { ring_centre "$bx" "$by" "$1"; }
# The ring's strongest line on its horizontal axis (0.875 of the half width out).
peak_of() { ring_line "$bx" "$by" "$1"; }
# A place on the card far from every ring and popup.
away() { echo "$((bx + 580)) $((by + 400))"; }

# The card picture's own colour at screen point x y.
card_at() { image_pixel "$CARD" $(($1 - bx)) $(($2 - by)); }

# True when colour $1 equals colour $2 up to 2 in every channel: the program and
# ImageMagick decode the picture alike up to rounding, while even the ring's faint
# inner disc moves the card's channels by 8 or more.
same_colour() {
  local r1 g1 b1 r2 g2 b2 d
  read -r r1 g1 b1 < <(rgb_of "$1")
  read -r r2 g2 b2 < <(rgb_of "$2")
  for d in $((r1 - r2)) $((g1 - g2)) $((b1 - b2)); do
    [ "${d#-}" -le 2 ] || return 1
  done
}

# True when colour $2 is colour $1 moved toward yellow or white: red and green
# each cover at least $3 percent of their way from $1 up to 255.
lighter_red_green() {
  local r1 g1 b1 r2 g2 b2
  read -r r1 g1 b1 < <(rgb_of "$1")
  read -r r2 g2 b2 < <(rgb_of "$2")
  [ $((100 * (r2 - r1))) -ge $(($3 * (255 - r1))) ] &&
    [ $((100 * (g2 - g1))) -ge $(($3 * (255 - g1))) ]
}

# True when colour $2 is colour $1 moved toward yellow: red and green rise as
# lighter_red_green checks, and blue does not rise (by more than rounding).
yellower() {
  local b1 b2
  lighter_red_green "$@" || return 1
  read -r _ _ b1 < <(rgb_of "$1")
  read -r _ _ b2 < <(rgb_of "$2")
  [ $((b2 - b1)) -le 2 ]
}

# The sample points must fall where the card is neither yellow nor white, or a
# yellow line there could not be told from the picture.
for r in "${LAYOUT_RINGS[@]}"; do
  set -- $r
  read -r px py < <(peak_of "$1")
  read -r cr cg cb < <(rgb_of "$(card_at "$px" "$py")")
  [ "$cr" -lt 160 ] && [ "$cg" -lt 192 ] ||
    fail "$1: the card is already light ($cr,$cg,$cb) at the sample point $px,$py"
done

shot highlights-dark
# Dark rings: the card with a half-strength yellow line over it (red and green at
# least 30% of their way up to 255 from the card's own pixel, blue not up), and the
# four corners of each ring's square untouched: the card's own pixels.
for r in "${LAYOUT_RINGS[@]}"; do
  set -- $r
  read -r px py < <(peak_of "$1")
  p=$(pixel_at "$px" "$py")
  c=$(card_at "$px" "$py")
  yellower "$c" "$p" 30 || fail "$1: ring line at $px,$py is $p, no yellow line over the card's $c"
  for corner in "$2 $3" "$(($2 + $4 - 1)) $3" "$2 $(($3 + $5 - 1))" "$(($2 + $4 - 1)) $(($3 + $5 - 1))"; do
    read -r kx ky <<<"$corner"
    p=$(pixel_at $((bx + kx)) $((by + ky)))
    c=$(card_at $((bx + kx)) $((by + ky)))
    same_colour "$p" "$c" || fail "$1: corner $kx,$ky is $p, not the card's $c"
  done
done

# Hover the base-address ring: it lights and its popup opens.
read -r cx cy < <(centre_of BaseHighlight)
read -r px py < <(peak_of BaseHighlight)
dark=$(pixel_at "$px" "$py")
pointer_to "$cx" "$cy" || fail "pointer did not reach the base ring"
pop=$(wait_window "Base Address") || fail "hovering the base ring opened no popup"
sleep 0.5
lit=$(pixel_at "$px" "$py")
echo "base ring line: card $(card_at "$px" "$py"), dark $dark, lit $lit"
# Lit: red and green at least 20% further up toward 255 than the dark line.
lighter_red_green "$dark" "$lit" 20 || fail "the base ring did not light ($dark, then $lit)"
read -r qx qy qw qh < <(client_geometry "$pop")
echo "base popup $qx $qy ${qw}x${qh}"
# 194 wide outside (the frame included), the panel's 225 high inside.
read -r _ _ ow _ < <(frame_geometry "$pop")
[ "$ow" -eq 194 ] && [ "$qh" -eq 225 ] ||
  fail "base popup is $ow wide outside and $qh high inside, not 194 and 225"
shot highlights-base-popup

# Into the popup: it stays; out of it: it closes.
pointer_to $((qx + qw / 2)) $((qy + 40)) || fail "pointer did not reach the popup"
sleep 0.5
visible "Base Address" || fail "popup closed when entered"
pointer_to $((qx + 10)) $((qy + qh - 35)) # over Previous: still inside
sleep 0.3
visible "Base Address" || fail "popup closed over its button"
read -r ax ay < <(away)
pointer_to "$ax" "$ay"
wait_window_gone "Base Address" || fail "popup stayed after the pointer left it"
sleep 0.3
again=$(pixel_at "$px" "$py")
[ "$again" = "$dark" ] || fail "base ring still lit ($again) after its popup closed"

# Either IRQ ring lights both and opens one popup.
read -r cx cy < <(centre_of IRQHighlight1)
read -r p0x p0y < <(peak_of IRQHighlight0)
irq0_dark=$(pixel_at "$p0x" "$p0y")
pointer_to "$cx" "$cy"
pop=$(wait_window "IRQ Level") || fail "hovering an IRQ ring opened no popup"
sleep 0.5
[ "$(xdotool search --onlyvisible --name '^IRQ Level$' | wc -l)" -eq 1 ] || fail "more than one IRQ popup"
irq0_lit=$(pixel_at "$p0x" "$p0y")
echo "linked IRQ ring line: card $(card_at "$p0x" "$p0y"), dark $irq0_dark, lit $irq0_lit"
lighter_red_green "$irq0_dark" "$irq0_lit" 20 || fail "the linked IRQ ring did not light ($irq0_dark, then $irq0_lit)"
shot highlights-irq-popup
pointer_to "$ax" "$ay"
wait_window_gone "IRQ Level" || fail "IRQ popup stayed after leaving the ring"
# The other IRQ ring finds the same popup again.
read -r cx cy < <(centre_of IRQHighlight0)
pointer_to "$cx" "$cy"
wait_window "IRQ Level" >/dev/null || fail "hovering the other IRQ ring opened no popup"
sleep 0.3
[ "$(xdotool search --name '^IRQ Level$' | wc -l)" -eq 1 ] || fail "a second IRQ popup was made"
pointer_to "$ax" "$ay"
wait_window_gone "IRQ Level" || fail "IRQ popup stayed after leaving the other ring"

# A click pins the relay popup: leaving the ring keeps it.
read -r cx cy < <(centre_of EnableHighlight)
pointer_to "$cx" "$cy"
pop=$(wait_window "Relay Enabling") || fail "hovering the relay ring opened no popup"
xdotool click 1
sleep 0.3
pointer_to "$ax" "$ay"
sleep 0.5
visible "Relay Enabling" || fail "clicked popup closed on leave"
shot highlights-relay-pinned
popup_button "$pop" Done
wait_window_gone "Relay Enabling" || fail "Done did not close the relay popup"
pointer_to "$ax" "$ay"

# The Settings menu opens the base-address popup pinned ...
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool key --window "$win" alt+s
sleep 0.5
shot highlights-settings-menu
xdotool key b
pop=$(wait_window "Base Address") || fail "the menu entry opened no popup"
sleep 0.5
shot highlights-base-from-menu
# ... and Next walks on to the IRQ popup.
popup_button "$pop" Next
wait_window_gone "Base Address" || fail "Next left the base popup open"
pop=$(wait_window "IRQ Level") || fail "Next opened no IRQ popup"
pointer_to "$ax" "$ay"
sleep 0.5
visible "IRQ Level" || fail "the tour's popup is not pinned"
# Picking the checked entry closes it.
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool key --window "$win" alt+s
sleep 0.5
xdotool key i
wait_window_gone "IRQ Level" || fail "the checked menu entry did not close its popup"

xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool key --window "$win" alt+f
sleep 0.5
xdotool key e
# In this shell, not through $(...): a subshell cannot wait for the program, which
# is not its child. wait_app_exit leaves the exit code in APP_RC.
wait_app_exit || fail "program did not end after File > Exit"
APP_PID=
[ -n "$APP_RC" ] && [ "$APP_RC" -eq 0 ] || fail "exit code ${APP_RC:-unknown}"
echo "PASS"
