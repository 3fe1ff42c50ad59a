#!/usr/bin/env bash
# A walk through the whole program as a person would take it, with the pointer and
# the keyboard only, checked by window titles, window geometry and screen pixels:
# the help window opens by itself; its Start button, Enter and Esc each start the
# tour, which Next, Previous and Done walk; each ring opens its popup when hovered,
# a click on the ring or its Settings entry pins it, the checked entry closes it;
# the pointer moving from a ring into its popup and out again closes it; both IRQ
# rings share one popup; IRQ5 chosen from the list closes only jumper "5", a click
# on jumper "12" moves the cap there; typed base addresses show in the feedback
# label and the edit box's colour; JP3 steps right, open, left; the support window
# opens from the Help menu and Esc hides it; File > Exit ends with exit code 0.
#
# With GRD_DEMO=1 it keeps a screenshot of every step and cropped pictures of the
# windows under $GRD_SCREENSHOTS/demo/.
source "$(dirname "$0")/lib.sh"

HELP="Instructions for Settings utility"
TECH="Technical Support"
BASE="Base Address"
IRQ="IRQ Level"
RELAY="Relay Enabling"
DEMO=${GRD_DEMO:-0}
DEMO_DIR="$GRD_SCREENSHOTS/demo"
[ "$DEMO" = 1 ] && mkdir -p "$DEMO_DIR"
STEP=0
SNAP=$(mktemp --suffix=.png)
trap 'rm -f "$SNAP"; [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true' EXIT

# What the walk learns on its way and every part of it uses: the main window
# (WIN), a free corner of it far from the card and every popup (AWAY_X AWAY_Y),
# the card's top left corner on the screen (BX BY) and the dark rings' colours
# (DARK, by ring name). The help window that opened by itself is HELP_ID.
WIN=
HELP_ID=
AWAY_X=
AWAY_Y=
BX=
BY=
declare -A DARK

# --- Screenshots for the demo -----------------------------------------------------

# A screenshot of a step, kept only for the demo.
step_shot() {
  STEP=$((STEP + 1))
  [ "$DEMO" = 1 ] && shot "$(printf 'walk-%02d-%s' "$STEP" "$1")" || true
}

# A picture of the screen rectangle x y width height ($2..$5) for the demo, named $1.
demo_crop() {
  [ "$DEMO" = 1 ] || return 0
  import -window root -crop "$4x$5+$2+$3" +repage "$DEMO_DIR/$1.png"
  echo "picture: $DEMO_DIR/$1.png"
}

# A demo picture of a window with its frame.
demo_window() {
  local x y w h
  read -r x y w h < <(frame_geometry "$2")
  demo_crop "$1" "$x" "$y" "$w" "$h"
}

snap() { import -window root "$SNAP"; }

# --- Popups and rings -------------------------------------------------------------

# Titles of the visible option popups, in a fixed order, separated by commas.
open_popups() {
  local t out=
  for t in "$BASE" "$IRQ" "$RELAY"; do
    visible "$t" && out="$out$t,"
  done
  echo "$out"
}

# Waits for the popup titled $1 to be the only visible option popup; prints its id.
expect_only_popup() {
  local id
  id=$(wait_window "$1") || fail "no popup titled \"$1\" (open: $(open_popups))"
  wait_until output_is "$1," open_popups || fail "expected only \"$1\" open, found: $(open_popups)"
  echo "$id"
}

expect_no_popup() { # what closed them
  wait_until output_is "" open_popups || fail "popups left open $1: $(open_popups)"
}

# Still open after the pointer has been away for a while: pinned.
expect_pinned() {
  sleep 0.8
  visible "$1" || fail "the \"$1\" popup closed although it was pinned"
}

pointer_away() { pointer_to "$AWAY_X" "$AWAY_Y" || fail "pointer did not reach the free corner"; }

lit() { # ring name -> true while its line differs from the dark line
  local px py
  read -r px py < <(ring_line "$BX" "$BY" "$1")
  [ "$(pixel_at "$px" "$py")" != "${DARK[$1]}" ]
}
dark() { ! lit "$1"; }
hover() { # ring name
  local cx cy
  read -r cx cy < <(ring_centre "$BX" "$BY" "$1")
  pointer_to "$cx" "$cy" || fail "pointer did not reach $1"
}

# --- The IRQ popup's jumpers --------------------------------------------------------

# Jumper labels by tag: label k-1 for tags 1..6 (right group), labels 15 14 12 11
# 10 for tags 11..7 (left group).
LABELS=(- 2 3 4 5 6 7 10 11 12 14 15)
tag_of() { local t; for t in $(seq 1 11); do [ "${LABELS[$t]}" = "$1" ] && echo "$t"; done; }

# Screen point "x y" of the top left corner of jumper $3 of the IRQ panel, which
# sits at the popup's client origin $1 $2.
jumper_box() {
  local x y
  read -r x y _ _ <<<"${LAYOUT_IRQ_JUMPERS[$3]}"
  echo "$(($1 + x)) $(($2 + y))"
}

# Space-separated labels of the closed jumpers in the IRQ popup whose client
# origin is $1 $2: a closed jumper's dark red cap (#800000) fills its box, an
# open one shows the grey housing (#808080); a box showing neither is reported as
# such.
closed_jumpers() {
  local qx=$1 qy=$2 t x y w h boxes=
  read -r _ _ w h <<<"${LAYOUT_IRQ_JUMPERS[1]}"
  snap
  for t in $(seq 1 11); do
    read -r x y < <(jumper_box "$qx" "$qy" "$t")
    boxes="$boxes${LABELS[$t]}:$((x - qx)):$((y - qy)) "
  done
  # One pass over the panel's pixels: the dark red ones counted per jumper box.
  convert "$SNAP" -crop "300x100+$qx+$qy" +repage -depth 8 txt:- |
    awk -v boxes="$boxes" -v w="$w" -v h="$h" '
      BEGIN { n = split(boxes, b, " ")
              for (i = 1; i <= n; i++) { split(b[i], f, ":"); lab[i] = f[1]; bx[i] = f[2]; by[i] = f[3] } }
      / #800000 | #808080 / { split($1, p, "[,:]"); x = p[1] + 0; y = p[2] + 0
        red = index($0, " #800000 ") > 0
        for (i = 1; i <= n; i++)
          if (x >= bx[i] && x < bx[i] + w && y >= by[i] && y < by[i] + h) { if (red) c[i]++; else g[i]++ } }
      END { out = ""
            for (i = 1; i <= n; i++) {
              if (c[i] > w * h / 2) word = lab[i]
              else if (g[i] > w * h / 4) continue
              else word = "neither-open-nor-closed:" lab[i]
              out = out (out == "" ? "" : " ") word }
            print out }'
}
expect_closed() { # popup client x, y, expected labels, what happened
  wait_until output_is "$3" closed_jumpers "$1" "$2" ||
    fail "after $4 the closed jumpers are \"$(closed_jumpers "$1" "$2")\", not \"$3\""
  echo "closed jumpers after $4: \"$3\""
}

# Clicks into the IRQ list of the popup at client origin $1 $2.
click_irq_box() {
  local x y
  read -r x y _ _ <<<"$LAYOUT_IRQ_BOX"
  click_at $(($1 + x + 40)) $(($2 + y + 10))
}

# --- The base-address popup's controls ----------------------------------------------

# The edit box, the feedback label and the switch picture, all in the panel at
# the popup's client origin $1 $2.
edit_colour() {
  local x y w h
  read -r x y w h <<<"$LAYOUT_BASE_EDIT"
  snap
  main_colour "$SNAP" $(($1 + x)) $(($2 + y)) "$w" "$h"
}
label_ink() { # dark pixels of the feedback label's text
  local x y w h
  read -r x y w h <<<"$LAYOUT_BASE_FEEDBACK"
  snap
  convert "$SNAP" -crop "${w}x${h}+$(($1 + x))+$(($2 + y))" +repage -colorspace Gray \
    -threshold 40% -format '%[fx:int(w*h*(1-mean))]' info:
}
switch_crc() {
  local x y w h
  read -r x y w h <<<"$LAYOUT_BASE_SWITCH"
  snap
  convert "$SNAP" -crop "${w}x${h}+$(($1 + x))+$(($2 + y))" +repage -format '%#' info:
}
type_address() { # popup client x, y, address
  local x y
  read -r x y _ _ <<<"$LAYOUT_BASE_EDIT"
  click_at $(($1 + x + 20)) $(($2 + y + 10))
  xdotool key ctrl+a
  xdotool type --delay 80 "$3"
  sleep 0.3
}

# --- JP3 in the relay popup -----------------------------------------------------------

# JP3 in the popup at client origin $1 $2. Its left cap covers x 0..26, the right
# one 15..42, so dark red at 0..14 only means left, at 27..42 only means right,
# none means open.
jp3_state() {
  local x y w h l r
  read -r x y w h <<<"$LAYOUT_RELAY_JUMPER"
  x=$(($1 + x))
  y=$(($2 + y))
  snap
  l=$(count_colour "$SNAP" "$x" "$y" 15 "$h" "#800000")
  r=$(count_colour "$SNAP" $((x + 27)) "$y" 16 "$h" "#800000")
  if [ "$l" -gt 0 ] && [ "$r" -eq 0 ]; then echo left
  elif [ "$r" -gt 0 ] && [ "$l" -eq 0 ]; then echo right
  elif [ "$((l + r))" -eq 0 ] && [ "$(count_colour "$SNAP" "$x" "$y" "$w" "$h" "#800000")" -eq 0 ]; then echo open
  else echo "unclear($l,$r)"; fi
}
expect_jp3() { # popup client x, y, expected state, what happened
  wait_until output_is "$3" jp3_state "$1" "$2" || fail "after $4 JP3 is $(jp3_state "$1" "$2"), not $3"
  echo "JP3 after $4: $3"
}
click_jp3() {
  local x y w h
  read -r x y w h <<<"$LAYOUT_RELAY_JUMPER"
  click_at $(($1 + x + w / 2)) $(($2 + y + h / 2))
}

# --- The parts of the walk --------------------------------------------------------------

# The main window, then the help window by itself.
walk_start() {
  local wx wy ww wh hx hy hw hh
  start_app
  WIN=$(wait_window "Setup") || fail "no window titled Setup"
  HELP_ID=$(wait_window "$HELP" 100) || fail "the help window did not open by itself"
  sleep 1
  read -r wx wy ww wh < <(client_geometry "$WIN")
  echo "main window client $wx $wy ${ww}x${wh}"
  [ "$ww" -ge 1000 ] && [ "$wh" -ge 700 ] || fail "main window is only ${ww}x${wh}: not maximised"
  AWAY_X=$((wx + 30))
  AWAY_Y=$((wy + wh - 30))
  read -r hx hy hw hh < <(client_geometry "$HELP_ID")
  echo "help window $hx $hy ${hw}x${hh}"
  step_shot help-window
  demo_window help-window "$HELP_ID"
}

# The tour: Start, Enter and Esc in the help window each begin it; Next walks the
# Settings entries and wraps, Previous goes back, Done ends it.
walk_tour() {
  local hx hy hw hh pop help
  # Start with the mouse: the button sits centred at the help window's bottom.
  read -r hx hy hw hh < <(client_geometry "$HELP_ID")
  click_at $((hx + hw / 2)) $((hy + hh - 21))
  wait_window_gone "$HELP" || fail "Start did not hide the help window"
  pop=$(expect_only_popup "$BASE")
  pointer_away
  expect_pinned "$BASE"
  step_shot tour-base

  popup_button "$pop" Next
  pop=$(expect_only_popup "$IRQ")
  step_shot tour-irq
  popup_button "$pop" Next
  pop=$(expect_only_popup "$RELAY")
  step_shot tour-relay
  popup_button "$pop" Next
  pop=$(expect_only_popup "$BASE")
  popup_button "$pop" Previous
  pop=$(expect_only_popup "$RELAY")
  pointer_away
  expect_pinned "$RELAY"
  popup_button "$pop" Done
  wait_window_gone "$RELAY" || fail "Done did not close the tour's popup"
  expect_no_popup "after Done"
  pointer_away

  # Help > How to use this program, then Enter starts the tour again.
  menu "$WIN" h o
  help=$(wait_window "$HELP") || fail "the Help menu did not show the help window"
  focus_window "$help"
  xdotool key Return
  wait_window_gone "$HELP" || fail "Enter did not hide the help window"
  pop=$(expect_only_popup "$BASE")
  popup_button "$pop" Next
  pop=$(expect_only_popup "$IRQ")
  popup_button "$pop" Done
  wait_window_gone "$IRQ" || fail "Done did not close the IRQ popup"
  pointer_away

  # ... and Esc as well.
  menu "$WIN" h o
  help=$(wait_window "$HELP") || fail "the Help menu did not show the help window again"
  focus_window "$help"
  xdotool key Escape
  wait_window_gone "$HELP" || fail "Esc did not hide the help window"
  pop=$(expect_only_popup "$BASE")
  popup_button "$pop" Previous
  pop=$(expect_only_popup "$RELAY")
  popup_button "$pop" Done
  wait_window_gone "$RELAY" || fail "Done did not close the relay popup"
  expect_no_popup "after Done"
  pointer_away
  sleep 0.5
}

# The card and its rings, all dark.
walk_card() {
  local bw bh ew eh name px py
  read -r BX BY bw bh < <(board_origin "$WIN")
  echo "board at $BX $BY ${bw}x${bh}"
  read -r _ _ ew eh <<<"$LAYOUT_BOARD"
  [ "$bw" -eq "$ew" ] && [ "$bh" -eq "$eh" ] || fail "board measures ${bw}x${bh}, not ${ew}x${eh}"
  for name in $(ring_names); do
    read -r px py < <(ring_line "$BX" "$BY" "$name")
    DARK[$name]=$(pixel_at "$px" "$py")
  done
  step_shot rings-dark
}

# The road of one typical event: the IRQ popup, its list and its jumpers, shared
# by both IRQ rings.
walk_irq() {
  local irq qx qy qw qh ox oy ow oh x y fx fy fw fh mx my mr mb bw bh
  hover IRQHighlight0
  irq=$(expect_only_popup "$IRQ")
  wait_until lit IRQHighlight0 || fail "IRQHighlight0 did not light"
  wait_until lit IRQHighlight1 || fail "the linked IRQHighlight1 did not light"
  dark BaseHighlight || fail "BaseHighlight lit with the IRQ rings"
  dark EnableHighlight || fail "EnableHighlight lit with the IRQ rings"
  read -r qx qy qw qh < <(client_geometry "$irq")
  echo "IRQ popup $qx $qy ${qw}x${qh}"
  [ "$qw" -ge 315 ] && [ "$qh" -ge 118 ] || fail "IRQ popup is ${qw}x${qh}, smaller than its panel"
  step_shot irq-hovered

  # Into the popup: it stays while the pointer is inside.
  pointer_to $((qx + qw - 20)) $((qy + 10)) || fail "pointer did not reach the IRQ popup"
  sleep 0.8
  visible "$IRQ" || fail "the IRQ popup closed when the pointer entered it"
  expect_closed "$qx" "$qy" "" "opening the popup"

  # Choose IRQ5 with the keyboard: the list holds "None", then IRQ2, 3, 4, 5.
  click_irq_box "$qx" "$qy"
  sleep 0.3
  expect_closed "$qx" "$qy" "" "focusing the list"
  xdotool key Down Down Down Down
  expect_closed "$qx" "$qy" "5" "choosing IRQ5"
  step_shot irq5
  demo_window popup-irq "$irq"
  # The main window with its lit rings, cut to the card and the popup beside it.
  read -r _ _ bw bh <<<"$LAYOUT_BOARD"
  read -r fx fy fw fh < <(frame_geometry "$irq")
  mx=$(( (BX < fx ? BX : fx) - 10 )); my=$(( (BY < fy ? BY : fy) - 10 ))
  mr=$(( (BX + bw > fx + fw ? BX + bw : fx + fw) + 10 ))
  mb=$(( (BY + bh > fy + fh ? BY + bh : fy + fh) + 10 ))
  demo_crop main-window "$mx" "$my" $((mr - mx)) $((mb - my))

  # Click jumper "12": its cap closes, "5" opens.
  read -r x y < <(jumper_box "$qx" "$qy" "$(tag_of 12)")
  click_at $((x + 9)) $((y + 17))
  expect_closed "$qx" "$qy" "12" "clicking jumper 12"
  step_shot irq12
  shot walk-irq12 # the list shows IRQ12: look at it
  # Clicked again, it opens: no jumper is closed.
  click_at $((x + 9)) $((y + 17))
  expect_closed "$qx" "$qy" "" "clicking jumper 12 again"
  # Typing the item's name chooses it as well.
  click_irq_box "$qx" "$qy"
  xdotool key ctrl+a
  xdotool type --delay 80 "IRQ5"
  expect_closed "$qx" "$qy" "5" "typing IRQ5"

  # Done hides it and both rings go dark.
  popup_button "$irq" Done
  wait_window_gone "$IRQ" || fail "Done did not close the IRQ popup"
  pointer_away
  wait_until dark IRQHighlight0 || fail "IRQHighlight0 stays lit after Done"
  wait_until dark IRQHighlight1 || fail "IRQHighlight1 stays lit after Done"

  # The other IRQ ring opens the very same popup: still one window of that title
  # (Qt gives a closed window a new X window when it is shown again), in the same
  # place and size, still showing IRQ5; out of it again closes it.
  read -r ox oy ow oh <<<"$qx $qy $qw $qh"
  hover IRQHighlight1
  irq=$(expect_only_popup "$IRQ")
  [ "$(xdotool search --name "^$IRQ\$" | wc -l)" -eq 1 ] || fail "IRQHighlight1 made a second IRQ popup"
  wait_until lit IRQHighlight0 || fail "the linked IRQHighlight0 did not light"
  read -r qx qy qw qh < <(client_geometry "$irq")
  [ "$qx $qy $qw $qh" = "$ox $oy $ow $oh" ] || fail "the IRQ popup came back at $qx $qy ${qw}x${qh}, not $ox $oy ${ow}x${oh}"
  expect_closed "$qx" "$qy" "5" "showing the popup again from the other ring"
  pointer_to $((qx + qw - 20)) $((qy + 10)) || fail "pointer did not reach the IRQ popup"
  sleep 0.8
  visible "$IRQ" || fail "the IRQ popup closed when the pointer entered it"
  pointer_away
  wait_window_gone "$IRQ" || fail "the IRQ popup stayed after the pointer left it"
  wait_until dark IRQHighlight1 || fail "IRQHighlight1 stays lit after its popup closed"
  # Leaving the ring elsewhere closes the unpinned popup too.
  hover IRQHighlight0
  expect_only_popup "$IRQ" >/dev/null
  pointer_away
  wait_window_gone "$IRQ" || fail "leaving the ring kept an unpinned popup"
}

# Base address: hover, pin by a click on the ring, type addresses.
walk_base() {
  local base qx qy qw qh panel white switch_200 switch_3f8 switch_2f0 switch_bad ink_2f3
  hover BaseHighlight
  base=$(expect_only_popup "$BASE")
  wait_until lit BaseHighlight || fail "BaseHighlight did not light"
  xdotool click 1
  pointer_away
  expect_pinned "$BASE"
  read -r qx qy qw qh < <(client_geometry "$base")
  echo "base popup $qx $qy ${qw}x${qh}"
  panel=$(pixel_at $((qx + 4)) $((qy + 4)))
  white=$(edit_colour "$qx" "$qy")
  echo "panel colour $panel, edit box $white"
  [ "$white" != "$panel" ] || fail "the edit box starts in the panel's colour $panel"
  switch_200=$(switch_crc "$qx" "$qy")

  type_address "$qx" "$qy" 3F8
  wait_until output_is 0 label_ink "$qx" "$qy" || fail "the feedback label shows text for 3F8"
  [ "$(edit_colour "$qx" "$qy")" = "$white" ] || fail "the edit box is $(edit_colour "$qx" "$qy") for 3F8"
  switch_3f8=$(switch_crc "$qx" "$qy")
  [ "$switch_3f8" != "$switch_200" ] || fail "the switch picture did not change for 3F8"
  type_address "$qx" "$qy" 2F3
  wait_until output_over 20 label_ink "$qx" "$qy" || fail "the feedback label shows nothing for 2F3"
  step_shot base-2f3
  shot walk-base-2f3 # the label shows 2F0: look at it
  demo_window popup-base "$base"
  switch_2f0=$(switch_crc "$qx" "$qy")
  [ "$switch_2f0" != "$switch_3f8" ] || fail "the switch picture did not change for 2F3"
  ink_2f3=$(label_ink "$qx" "$qy")
  type_address "$qx" "$qy" 123456789
  wait_until output_is "$panel" edit_colour "$qx" "$qy" ||
    fail "the edit box is $(edit_colour "$qx" "$qy"), not the panel's $panel, for 123456789"
  step_shot base-unusable
  switch_bad=$(switch_crc "$qx" "$qy")
  type_address "$qx" "$qy" 2F0
  wait_until output_is "$white" edit_colour "$qx" "$qy" ||
    fail "the edit box stays $(edit_colour "$qx" "$qy") after a usable address"
  wait_until output_is 0 label_ink "$qx" "$qy" || fail "the feedback label shows text for 2F0"
  [ "$(switch_crc "$qx" "$qy")" = "$switch_2f0" ] || fail "the switch picture for 2F0 differs from the one for 2F3"
  [ "$switch_bad" != "$switch_2f0" ] || fail "the switch did not follow the digits before the unusable one"
  [ "$ink_2f3" -gt 0 ] || fail "no label text"
  pointer_away
  # The checked menu entry closes the pinned popup.
  menu "$WIN" s b
  wait_window_gone "$BASE" || fail "the checked Base Address entry did not close its popup"
  wait_until dark BaseHighlight || fail "BaseHighlight stays lit after its popup closed"
}

# Relay enabling: the menu entry opens it pinned; JP3 steps through its cycle.
walk_relay() {
  local relay qx qy qw qh want
  menu "$WIN" s e
  relay=$(expect_only_popup "$RELAY")
  pointer_away
  expect_pinned "$RELAY"
  wait_until lit EnableHighlight || fail "EnableHighlight did not light"
  read -r qx qy qw qh < <(client_geometry "$relay")
  echo "relay popup $qx $qy ${qw}x${qh}"
  expect_jp3 "$qx" "$qy" left "opening the popup"
  demo_window popup-relay "$relay"
  for want in right open left; do
    click_jp3 "$qx" "$qy"
    expect_jp3 "$qx" "$qy" "$want" "a click"
    step_shot "jp3-$want"
  done
  pointer_away
  menu "$WIN" s e
  wait_window_gone "$RELAY" || fail "the checked Relay Enabling entry did not close its popup"
}

# Technical support: the Help menu shows it, Esc hides it.
walk_support() {
  local tech
  menu "$WIN" h t
  tech=$(wait_window "$TECH") || fail "Help > Technical Support did not show the support window"
  sleep 0.5
  step_shot support
  demo_window support-window "$tech"
  focus_window "$tech"
  xdotool key Escape
  wait_window_gone "$TECH" || fail "Esc did not hide the support window"
}

# File > Exit ends the program with exit code 0.
walk_exit() {
  menu "$WIN" f e
  wait_app_exit || fail "program did not end after File > Exit"
  APP_PID=
  [ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC"
}

walk_start
walk_tour
walk_card
walk_irq
walk_base
walk_relay
walk_support
walk_exit
echo "PASS"
