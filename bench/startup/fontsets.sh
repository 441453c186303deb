#!/usr/bin/env bash
# Start-up with large font collections: for sets of 1,000, 3,000 and 10,000 generated
# families beside the system's fonts, the program's start against its floor (a window
# with one label in an existing family, merging off), under Xvfb; then clicks in the
# catalogue of the largest set. Prints the medians of RUNS starts (default 11).
# Usage: bench/startup/fontsets.sh BUILD_DIR [SETS_DIR] [SIZES...]
# The sets are made once in SETS_DIR (default: $TMPDIR/typarium-fontsets) with
# make_fontset.py (python3-fonttools); each has its own fontconfig file and cache.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../fontset_args.sh" "$@"
runs=${RUNS:-11}
here=$(dirname "$(realpath "$0")")

for n in "${sizes[@]}"; do
  [ -f "$sets/set$n/fonts.conf" ] || "$here/make_fontset.py" "$sets/set$n" "$n"
done

# Runs the floor and the program by turns, RUNS times each, so that both meet the same
# load of the machine. Prints, for floor and program, the medians of the wall-clock time
# and of the processor time, and the fastest wall-clock time (ms).
measure_pair() {
  local fw=() fc=() pw=() pc=() line
  for _ in $(seq "$runs"); do
    line=$("$build/bench/startup/bench_floor" 2>/dev/null | head -1)
    fw+=("$(echo "$line" | cut -d' ' -f1)"); fc+=("$(echo "$line" | sed 's/.*(\([0-9.]*\) ms processor.*/\1/')")
    line=$("$build/bench/startup/bench_startup" 2>/dev/null | head -1)
    pw+=("$(echo "$line" | cut -d' ' -f1)"); pc+=("$(echo "$line" | sed 's/.*(\([0-9.]*\) ms processor.*/\1/')")
  done
  med() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {printf "%s", a[int((NR+1)/2)]}'; }
  low() { printf '%s\n' "$@" | sort -n | head -1; }
  echo "$(med "${fw[@]}") $(med "${pw[@]}") $(med "${fc[@]}") $(med "${pc[@]}") $(low "${fw[@]}") $(low "${pw[@]}")"
}

inner() {
  local runtime; runtime=$(mktemp -d); chmod 700 "$runtime"
  export XDG_RUNTIME_DIR=$runtime
  printf '%-9s | %-25s | %-25s | %-25s\n' "" "wall clock, median" "processor time, median" "wall clock, fastest"
  printf '%-9s | %7s %8s %7s | %7s %8s %7s | %7s %8s %7s\n' families floor program ratio floor program ratio \
    floor program ratio
  for n in "${sizes[@]}"; do
    export FONTCONFIG_FILE=$sets/set$n/fonts.conf
    local families fw pw fc pc fl pl
    families=$(fc-list : family | sort -u | wc -l)
    "$build/bench/startup/bench_floor" >/dev/null 2>&1; "$build/bench/startup/bench_startup" >/dev/null 2>&1
    read -r fw pw fc pc fl pl < <(measure_pair)
    awk -v n="$families" -v fw="$fw" -v pw="$pw" -v fc="$fc" -v pc="$pc" -v fl="$fl" -v pl="$pl" 'BEGIN {
      printf "%-9s | %7s %8s %7.2f | %7s %8s %7.2f | %7s %8s %7.2f\n", n, fw, pw, pw / fw, fc, pc, pc / fc, fl, pl, pl / fl }'
  done
  local last=${sizes[${#sizes[@]}-1]}
  export FONTCONFIG_FILE=$sets/set$last/fonts.conf
  echo "clicks in the catalogue of set$last:"
  "$build/bench/startup/bench_startup" --clicks 2>/dev/null
  rm -rf "$runtime"
}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$sets" "${sizes[@]}"
fi
inner
