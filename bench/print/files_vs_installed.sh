#!/usr/bin/env bash
# typarium --print of N font files against the same N fonts installed (named by family),
# interleaved, the Sample Text sheet by default. Uses a generated set of bench/startup/fontsets.sh.
#   bench/print/files_vs_installed.sh BUILD_DIR SET_DIR [N] [RUNS]
# e.g. bench/print/files_vs_installed.sh build/test /work/fontsets/set1000 100 5
# SHEETS=sample,chart,full,paragraphs picks other sheets. Prints each run's seconds and the
# medians.
set -euo pipefail
build=$1 set=$2 n=${3:-100} runs=${4:-5}
export FONTCONFIG_FILE=$set/fonts.conf QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
files=() fams=()
while IFS= read -r f; do
  files+=("$set/fonts/$f")
  fams+=("$(fc-scan --format '%{family[0]}' "$set/fonts/$f")")
done < <(ls "$set/fonts" | head -n "$n")
time_of() { local s e; s=$(date +%s.%N); "$@" >/dev/null 2>&1; e=$(date +%s.%N); echo "$e - $s" | bc; }
names=() filed=()
for ((i = 0; i < runs; i++)); do
  names+=("$(time_of "$build/typarium" --print --output "$out/n.pdf" --sheets "${SHEETS:-sample}" "${fams[@]}")")
  filed+=("$(time_of "$build/typarium" --print --output "$out/f.pdf" --sheets "${SHEETS:-sample}" "${files[@]}")")
  echo "run $i: installed ${names[-1]} s, files ${filed[-1]} s"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "median: installed $(median "${names[@]}") s, files $(median "${filed[@]}") s"
