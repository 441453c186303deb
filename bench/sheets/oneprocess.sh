#!/usr/bin/env bash
# One Unicode Chart, one process, as scripts and Makefiles run it: typarium --print --sheets
# unicode FACE against fntsample -f FILE -o OUT.pdf, by turns, for DejaVu Sans and Droid
# Sans Fallback (or the faces given), RUNS times (default 11): medians of the wall-clock and
# of the processor time (user + system) in ms, and their ratios to fntsample's.
#   bench/sheets/oneprocess.sh [TYPARIUM [OTHER_TYPARIUM]] [-- FACE...]
# OTHER_TYPARIUM (another build, say an earlier one) is measured in the same turns.
set -euo pipefail
bins=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do bins+=("$(realpath "$1")"); shift; done
[ $# -gt 0 ] && shift
[ ${#bins[@]} -gt 0 ] || bins=("$(realpath build/test/typarium)")
faces=("$@")
[ ${#faces[@]} -gt 0 ] || faces=("DejaVu Sans" "Droid Sans Fallback")
runs=${RUNS:-11}
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
# "wall cpu" of a command, in ms.
measure() { /usr/bin/time -f '%e %U %S' -o "$out/t" "$@" >/dev/null 2>&1 || true; awk '{print $1 * 1000, ($2 + $3) * 1000}' "$out/t"; }
for face in "${faces[@]}"; do
  file=$(fc-match -f '%{file}' "$face")
  index=$(fc-match -f '%{index}' "$face")
  declare -A wall=() cpu=()
  for ((r = 0; r < runs; r++)); do
    read -r w c < <(measure fntsample -f "$file" -n "$index" -o "$out/fnt.pdf")
    wall[fnt]+="$w "; cpu[fnt]+="$c "
    for i in "${!bins[@]}"; do
      read -r w c < <(measure "${bins[$i]}" --print --sheets unicode --output "$out/t$i.pdf" "$face")
      wall[$i]+="$w "; cpu[$i]+="$c "
    done
  done
  fw=$(printf '%s\n' ${wall[fnt]} | median); fc=$(printf '%s\n' ${cpu[fnt]} | median)
  printf '%s (%s)\n  %-28s %7.0f ms wall %7.0f ms processor\n' "$face" "$file" fntsample "$fw" "$fc"
  for i in "${!bins[@]}"; do
    w=$(printf '%s\n' ${wall[$i]} | median); c=$(printf '%s\n' ${cpu[$i]} | median)
    printf '  %-28s %7.0f ms wall %7.0f ms processor  (x%.2f, x%.2f)\n' "${bins[$i]#$PWD/}" "$w" "$c" \
      "$(echo "$w / $fw" | bc -l)" "$(echo "$c / $fc" | bc -l)"
  done
  unset wall cpu
done
