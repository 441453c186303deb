#!/usr/bin/env bash
# The Unicode Chart against fntsample (its default: every block), interleaved rounds:
#   - typarium, one job of all the fonts (--print --sheets unicode FACE...);
#   - typarium, one process per font;
#   - fntsample -f FILE -n INDEX -o OUT.pdf, one process per font;
# on DejaVu Sans, Liberation Serif, Droid Sans Fallback, Standard Symbols PS and 100
# generated fonts, then the peak memory of a 10-font and a 100-font job.
#
#   bench/sheets/unicode.sh [TYPARIUM] [ROUNDS] [SETS_DIR]
#
# TYPARIUM defaults to build/test/typarium, ROUNDS to 3, SETS_DIR (the generated font
# sets of bench/startup/fontsets.sh) to /work/fontsets. Prints medians: seconds and PDF
# bytes per font, and peak RSS in MiB.
set -euo pipefail
typarium=$(realpath "${1:-build/test/typarium}")
rounds=${2:-3}
sets=${3:-/work/fontsets}
export FONTCONFIG_FILE=$sets/set1000/fonts.conf
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

named=("DejaVu Sans" "Liberation Serif" "Droid Sans Fallback" "Standard Symbols PS")
generated=()
for f in $(ls "$sets/set1000/fonts" | sort | head -100); do
  generated+=("$(fc-scan --format '%{family[0]}' "$sets/set1000/fonts/$f")")
done
faces=("${named[@]}" "${generated[@]}")
files=()
for face in "${faces[@]}"; do files+=("$(fc-match -f '%{file}|%{index}' "$face:style=Regular")"); done
n=${#faces[@]}
echo "$n fonts; $rounds rounds; typarium at 600 pixels per inch (its default)"

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
now() { date +%s.%N; }
bytes() { du -cb "$@" | tail -1 | cut -f1; }

declare -a job_t job_b procs_t procs_b fnt_t fnt_b
for ((r = 0; r < rounds; r++)); do
  rm -f "$out"/*.pdf
  t0=$(now)
  "$typarium" --print --sheets unicode --output "$out/job.pdf" "${faces[@]}" >/dev/null
  t1=$(now)
  job_t+=("$(echo "($t1 - $t0) / $n" | bc -l)")
  job_b+=("$(echo "$(bytes "$out/job.pdf") / $n" | bc -l)")

  t0=$(now)
  for i in "${!files[@]}"; do
    fntsample -f "${files[$i]%|*}" -n "${files[$i]#*|}" -o "$out/fnt-$i.pdf" >/dev/null 2>&1 || true
  done
  t1=$(now)
  fnt_t+=("$(echo "($t1 - $t0) / $n" | bc -l)")
  fnt_b+=("$(echo "$(bytes "$out"/fnt-*.pdf) / $n" | bc -l)")

  t0=$(now)
  for i in "${!faces[@]}"; do
    "$typarium" --print --sheets unicode --output "$out/one-$i.pdf" "${faces[$i]}" >/dev/null
  done
  t1=$(now)
  procs_t+=("$(echo "($t1 - $t0) / $n" | bc -l)")
  procs_b+=("$(echo "$(bytes "$out"/one-*.pdf) / $n" | bc -l)")
done

row() { printf '%-38s %8.1f ms/font %10.0f bytes/font\n' "$1" "$(printf '%s\n' "${@:2:$rounds}" | median | awk '{print $1 * 1000}')" "$(printf '%s\n' "${@:$((rounds + 2))}" | median)"; }
row "typarium, one job of all fonts" "${job_t[@]}" "${job_b[@]}"
row "typarium, a process a font" "${procs_t[@]}" "${procs_b[@]}"
row "fntsample, a process a font" "${fnt_t[@]}" "${fnt_b[@]}"

# Memory: the peak RSS of one job of 10 and of 100 generated fonts.
declare -a m10 m100
for ((r = 0; r < rounds; r++)); do
  m10+=("$(/usr/bin/time -f %M "$typarium" --print --sheets unicode --output "$out/m10.pdf" "${generated[@]:0:10}" 2>&1 >/dev/null | tail -1)")
  m100+=("$(/usr/bin/time -f %M "$typarium" --print --sheets unicode --output "$out/m100.pdf" "${generated[@]}" 2>&1 >/dev/null | tail -1)")
done
a=$(printf '%s\n' "${m10[@]}" | median)
b=$(printf '%s\n' "${m100[@]}" | median)
printf 'peak RSS: 10 fonts %.1f MiB, 100 fonts %.1f MiB (x%.2f)\n' "$(echo "$a / 1024" | bc -l)" "$(echo "$b / 1024" | bc -l)" "$(echo "$b / $a" | bc -l)"
