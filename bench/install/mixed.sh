#!/usr/bin/env bash
# Font files of every kind against TrueType files of the same faces, from a generated set
# of bench/startup/fontsets.sh (10,000 families, made there when missing):
#   1. Preview Fonts over FILES files mixed .ttf/.otf/.ttc/.otc/.TTC (make_mixed_set.py)
#      against a folder of the same faces as .ttf files, in turns: time per face;
#   2. the name reader against fc-scan per face on 2,000 of the mixed files, and on
#      2,000 collections alone (bench_namereader).
# Usage: bench/install/mixed.sh BUILD_DIR [SETS_DIR]
# FILES (default 5000) and ROUNDS (default 11) in the environment. The folders are made in
# a temporary folder (python3-fonttools, /usr/bin/python3) and removed afterwards.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
build=$(realpath "${1:-build/test}")
sets=${2:-${TMPDIR:-/tmp}/typarium-fontsets}
files=${FILES:-5000} rounds=${ROUNDS:-11}
[ -f "$sets/set10000/fonts.conf" ] || "$here/../startup/make_fontset.py" "$sets/set10000" 10000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/make_mixed_set.py" "$sets/set10000/fonts" "$work" "$files"
echo "== Preview Fonts"
"$build/bench/install/bench_preview" --rounds "$rounds" "$work/ttf" "$work/mixed"
echo "== the name reader against fc-scan"
"$build/bench/namereader/bench_namereader" --rounds "$rounds" --counts 2000 "$work/mixed"
