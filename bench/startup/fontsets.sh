#!/usr/bin/env bash
# Start-up with large font collections: for sets of 1,000, 3,000 and 10,000 generated
# families beside the system's fonts, the program's start against its floor (a window
# with one label in an existing family, merging off), under Xvfb; then clicks in the
# catalogue of the largest set. Prints the medians of RUNS starts (default 11).
# Usage: bench/startup/fontsets.sh BUILD_DIR [SETS_DIR] [SIZES...]
# The sets are made once in SETS_DIR (default: $TMPDIR/typarium-fontsets) with
# make_fontset.py (python3-fonttools); each has its own fontconfig file and cache.
set -euo pipefail
build=$(realpath "${1:-build/test}")
sets=${2:-${TMPDIR:-/tmp}/typarium-fontsets}
shift $(( $# > 2 ? 2 : $# ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 3000 10000)
runs=${RUNS:-11}
here=$(dirname "$(realpath "$0")")

for n in "${sizes[@]}"; do
  [ -f "$sets/set$n/fonts.conf" ] || "$here/make_fontset.py" "$sets/set$n" "$n"
done

# Runs the floor and the program by turns, RUNS times each, so that both meet the same
# load of the machine; prints the medians and the fastest runs (ms).
measure_pair() {
  local floors=() programs=()
  for _ in $(seq "$runs"); do
    floors+=("$("$build/bench/startup/bench_floor" 2>/dev/null | head -1 | cut -d' ' -f1)")
    programs+=("$("$build/bench/startup/bench_startup" 2>/dev/null | head -1 | cut -d' ' -f1)")
  done
  local stats='{a[NR]=$1} END {printf "%s %s", a[int((NR+1)/2)], a[1]}'
  echo "$(printf '%s\n' "${floors[@]}" | sort -n | awk "$stats") $(printf '%s\n' "${programs[@]}" | sort -n | awk "$stats")"
}

inner() {
  local runtime; runtime=$(mktemp -d); chmod 700 "$runtime"
  export XDG_RUNTIME_DIR=$runtime
  printf '%-9s %9s %9s %6s   %9s %9s %6s\n' families "floor" "program" ratio "floor" "program" ratio
  printf '%-9s %26s   %26s\n' "" "median of $runs (ms)" "fastest (ms)"
  for n in "${sizes[@]}"; do
    export FONTCONFIG_FILE=$sets/set$n/fonts.conf
    local families
    families=$(fc-list : family | sort -u | wc -l)
    "$build/bench/startup/bench_floor" >/dev/null 2>&1; "$build/bench/startup/bench_startup" >/dev/null 2>&1
    read -r fmed fmin pmed pmin < <(measure_pair)
    printf '%-9s %9s %9s %6.2f   %9s %9s %6.2f\n' "$families" "$fmed" "$pmed" "$(echo "$pmed / $fmed" | bc -l)" \
      "$fmin" "$pmin" "$(echo "$pmin / $fmin" | bc -l)"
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
