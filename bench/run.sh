#!/usr/bin/env bash
# Runs the benchmarks of a release build. Where a floor exists (a plain Qt program doing
# the least that the measured step needs) the program and its floor run in turn,
# A B A B ..., and the ratio is taken pair by pair: each row prints both medians, the
# median ratio with its minimum and maximum, the goal and whether it is met (MISSED when
# not). Where nothing can serve as a floor the row compares the median with a goal.
#   bench/run.sh [build-dir]      (make bench builds build-release and runs this)
#   RUNS=n   pairs of processes per start-up and popup row (default 21)
# Needs an X server: without DISPLAY the script runs itself under Xvfb with openbox.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-release}" && pwd)
runs=${RUNS:-21}
bin=$build/bench

if [ -z "${DISPLAY:-}" ]; then
  exec "$here/../tests/e2e/with-x11.sh" "$0" "$build"
fi

missed=0
# row LABEL UNIT PROGRAM FLOOR FLOOR-NAME RATIO MIN MAX GOAL
row() {
  local verdict
  if [ "$9" = - ]; then
    verdict="(no goal: the program's own share)"
  else
    verdict=$(awk -v r="$6" -v g="$9" 'BEGIN { print (r <= g ? "met" : "MISSED") }')
    [ "$verdict" = met ] || missed=$((missed + 1))
  fi
  printf '%-40s %10s %-3s  floor %10s %-3s %-28s ratio %6s (%s..%s)  goal <= %-5s %s\n' \
    "$1" "$3" "$2" "$4" "$2" "($5)" "$6" "$7" "$8" "$9" "$verdict"
}

# Start-up: whole processes, wall time, CPU time (user and system, all threads) and
# peak resident memory, from the same pairs of runs.
while read -r what app floor ratio min max; do
  case $what in
    wall) row "start-up to the card's first paint, wall" ms "$app" "$floor" "empty QMainWindow" "$ratio" "$min" "$max" 1.10 ;;
    cpu) row "start-up to the card's first paint, CPU" ms "$app" "$floor" "empty QMainWindow" "$ratio" "$min" "$max" 1.10 ;;
    rss) row "peak resident memory" kB "${app%.*}" "${floor%.*}" "empty QMainWindow" "$ratio" "$min" "$max" 1.10 ;;
  esac
done < <("$here/pairs.py" process "$runs" -- "$bin/bench_startup_app" ::: "$bin/bench_startup_floor")

# Popups: from the request until the window has handled its first expose with its
# contents painted; the first opening creates the native window, later ones map the
# hidden window again. The floor is a plain Qt tool window of the popup's size.
popups() {
  local label=$1 goal=$2
  shift 2
  while read -r what app floor ratio min max; do
    row "popup, $what opening$([ "$what" = later ] && echo s) ($label)" ms "$app" "$floor" \
      "Qt tool window" "$ratio" "$min" "$max" "$goal"
  done < <("$here/pairs.py" report "$runs" -- "$@" "$bin/bench_hover" 10 ::: "$@" "$bin/bench_popup_floor" 10)
}
popups "Xvfb + openbox" 1.2 env
# Without a window system: what the program itself adds (building the popup, its
# layout and painting), for finding where the time goes.
popups "offscreen" - env QT_QPA_PLATFORM=offscreen

# In-process figures: decoding against plain libjpeg in the same process, and the ring
# images against a fixed goal.
read -r _ _ app _ _ _ _ floor _ _ ratio < <("$bin/bench_decode")
row "decoding card.jpg" us "$app" "$floor" "plain libjpeg" "$ratio" "$ratio" "$ratio" 1.10
read -r _ _ _ _ app _ _ goal _ _ ratio < <("$bin/bench_highlights" 2>/dev/null)
row "ring images of the four highlights" us "$app" "$goal" "goal" "$ratio" "$ratio" "$ratio" 1.00

echo "pairs per row: $runs; goals missed: $missed"
