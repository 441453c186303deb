#!/usr/bin/env bash
# typarium --print --list --select CRITERIA against fc-list with the equivalent pattern on
# the generated font sets (bench/startup/fontsets.sh makes them): the medians of RUNS runs
# of each (default 11), taken by turns so both meet the same load, in ms, and their ratio.
# Usage: bench/select/select.sh BUILD_DIR [SETS_DIR] [SIZES...]
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../fontset_args.sh" "$@"
runs=${RUNS:-11}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

ms() { local t0 t1; t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N); echo $(( (t1 - t0) / 1000000 )); }
med() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# typarium's criteria | fc-list's pattern (family style fontformat, as --list prints)
pairs=(
  "lang=vi,mono|:lang=vi:spacing=mono"
  "weight=bold,italic|:weight=bold:slant=italic"
  "chars=€|:charset=20ac"
  "cff|:fontformat=CFF"
)
printf '%-9s %-22s %9s %9s %6s %8s %8s\n' families criteria fc-list typarium ratio "fc-list" typarium
printf '%-9s %-22s %9s %9s %6s %8s %8s\n' "" "" ms ms "" fonts fonts
for n in "${sizes[@]}"; do
  export FONTCONFIG_FILE=$sets/set$n/fonts.conf
  [ -f "$FONTCONFIG_FILE" ] || { echo "no set $n in $sets" >&2; exit 1; }
  for pair in "${pairs[@]}"; do
    criteria=${pair%%|*} pattern=${pair#*|}
    fc-list "$pattern" family style fontformat >/dev/null; "$build/typarium" --print --list --select "$criteria" >/dev/null
    fc=() tp=()
    for _ in $(seq "$runs"); do
      fc+=("$(ms fc-list "$pattern" family style fontformat)")
      tp+=("$(ms "$build/typarium" --print --list --select "$criteria")")
    done
    fcn=$(fc-list "$pattern" family | cut -d, -f1 | sort -u | wc -l)
    tpn=$("$build/typarium" --print --list --select "$criteria" | wc -l)
    awk -v n="$n" -v c="$criteria" -v f="$(med "${fc[@]}")" -v t="$(med "${tp[@]}")" -v a="$fcn" -v b="$tpn" \
      'BEGIN { printf "%-9s %-22s %9s %9s %6.2f %8s %8s\n", n, c, f, t, (f > 0 ? t / f : 0), a, b }'
  done
done
