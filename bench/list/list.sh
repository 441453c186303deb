#!/usr/bin/env bash
# typarium --print --list against fontconfig's own listing (fc-list : family style
# fontformat) on the generated font sets: the medians of RUNS runs of each (default 21),
# taken by turns so both meet the same load, in ms, and their ratio.
# Usage: bench/list/list.sh BUILD_DIR [SETS_DIR] [SIZES...]   (sets: bench/startup/fontsets.sh)
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../fontset_args.sh" "$@"
runs=${RUNS:-21}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

ms() { local t0 t1; t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N); echo $(( (t1 - t0) / 1000000 )); }
med() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

printf '%-9s %9s %9s %6s\n' families fc-list typarium ratio
for n in "${sizes[@]}"; do
  export FONTCONFIG_FILE=$sets/set$n/fonts.conf
  [ -f "$FONTCONFIG_FILE" ] || { echo "no set $n in $sets" >&2; exit 1; }
  fc-list : family style fontformat >/dev/null; "$build/typarium" --print --list >/dev/null
  fc=() tp=()
  for _ in $(seq "$runs"); do
    fc+=("$(ms fc-list : family style fontformat)")
    tp+=("$(ms "$build/typarium" --print --list)")
  done
  families=$(fc-list : family | sort -u | wc -l)
  awk -v n="$families" -v f="$(med "${fc[@]}")" -v t="$(med "${tp[@]}")" \
    'BEGIN { printf "%-9s %9s %9s %6.2f\n", n, f, t, t / f }'
done
