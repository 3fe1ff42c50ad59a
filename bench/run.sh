#!/usr/bin/env bash
# Runs the benchmarks of a release build. Where a floor exists (a plain Qt program doing
# what a user would otherwise run for the measured step) the program and its floor run
# in turn, A B A B ..., and the ratio is taken pair by pair: each row prints both
# medians, the median ratio with its interquartile range, the goal and whether it is met
# (the median ratio at most the goal; MISSED when not). Where nothing can serve as a
# floor the row compares the median with a goal.
#   bench/run.sh [build-dir]      (make bench builds build-release and runs this)
#   RUNS=n   pairs of processes per start-up and popup row (default 41)
# Needs an X server: without DISPLAY the script runs itself under Xvfb with openbox.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-release}" && pwd)
runs=${RUNS:-41}
bin=$build/bench

if [ -z "${DISPLAY:-}" ]; then
  exec "$here/../tests/e2e/with-x11.sh" "$0" "$build"
fi

missed=0
# row LABEL UNIT PROGRAM FLOOR FLOOR-NAME RATIO Q1 Q3 GOAL
row() {
  local verdict goal="goal <= $9"
  if [ "$9" = - ]; then
    verdict="(for information)" goal="no goal"
  else
    verdict=$(awk -v r="$6" -v g="$9" 'BEGIN { print (r <= g ? "met" : "MISSED") }')
    [ "$verdict" = met ] || missed=$((missed + 1))
  fi
  local spread="(IQR $7..$8)"
  [ "$7" != - ] || spread=""
  printf '%-44s %10s %-3s  floor %10s %-3s %-30s ratio %6s %-19s  %-13s %s\n' \
    "$1" "$3" "$2" "$4" "$2" "($5)" "$6" "$spread" "$goal" "$verdict"
}

# Start-up: whole processes, wall time, CPU time (user and system, all threads) and
# peak resident memory, from the same rounds of runs. The goals are set against the
# photograph floor, which decodes and paints the same photograph; the empty window is
# shown for information.
while read -r n what app floor ratio q1 q3; do
  if [ "$n" = 1 ]; then
    name="photo QMainWindow" goal=1.05
  else
    name="empty QMainWindow" goal=-
  fi
  case $what in
    wall) row "start-up to the card's first paint, wall" ms "$app" "$floor" "$name" "$ratio" "$q1" "$q3" $goal ;;
    cpu) row "start-up to the card's first paint, CPU" ms "$app" "$floor" "$name" "$ratio" "$q1" "$q3" $goal ;;
    rss) row "peak resident memory" kB "${app%.*}" "${floor%.*}" "$name" "$ratio" "$q1" "$q3" $goal ;;
  esac
done < <("$here/pairs.py" process "$runs" -- "$bin/bench_startup_app" \
  ::: "$bin/bench_startup_photo_floor" ::: "$bin/bench_startup_floor")

# Popups: from the request until the window has handled its first expose with its
# contents painted. The floor is a plain Qt tool window of the popup's size whose first
# opening creates its native window; later openings map the hidden window again.
popups() {
  local label=$1 first=$2 later=$3
  shift 3
  while read -r what app floor ratio q1 q3; do
    row "popup, $what opening$([ "$what" = later ] && echo s) ($label)" ms "$app" "$floor" \
      "Qt tool window" "$ratio" "$q1" "$q3" "$([ "$what" = later ] && echo "$later" || echo "$first")"
  done < <("$here/pairs.py" report "$runs" -- "$@" "$bin/bench_hover" 10 ::: "$@" "$bin/bench_popup_floor" 10)
}
popups "Xvfb + openbox" 1.2 1.1 env
# Without a window system: what the program itself adds (its layout and painting),
# for finding where the time goes.
popups "offscreen" - - env QT_QPA_PLATFORM=offscreen

# In-process figures: decoding against plain libjpeg in the same process, and the ring
# images against a fixed goal.
read -r _ app floor ratio q1 q3 < <("$bin/bench_decode")
row "decoding card.jpg (pairs in one process)" us "$app" "$floor" "plain libjpeg" "$ratio" "$q1" "$q3" 1.05
read -r _ _ _ _ app _ _ goal _ _ ratio < <("$bin/bench_highlights" 2>/dev/null)
row "ring images of the four highlights" us "$app" "$goal" "goal" "$ratio" - - 1.00

echo "pairs per row: $runs; goals missed: $missed"
