#!/usr/bin/env bash
# Instructions per face of each sheet's print job to PDF (600 dpi), counted by callgrind over
# the job alone (TfrmMain::PrintJob and all it calls, the PDF's end included), on the
# generated sets: a figure that other work on the machine does not move, beside the times
# of bench_print.
#   bench/print/instructions.sh BUILD_DIR [SETS_DIR] [SIZES...]
# e.g. bench/print/instructions.sh build/test /work/fontsets 1000 10000
# FACES (default 40) distinct faces spread over the list; SHEETS (default "chart full
# paragraphs", "sample" too). About half a minute a sheet.
set -euo pipefail
source "$(dirname "$0")/../fontset_args.sh"
faces=${FACES:-40}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for size in "${sizes[@]}"; do
  for sheet in ${SHEETS:-chart full paragraphs}; do
    FONTCONFIG_FILE=$sets/set$size/fonts.conf SHEETS=$sheet QT_QPA_PLATFORM=offscreen \
      valgrind --tool=callgrind --toggle-collect='TfrmMain::PrintJob(*' --callgrind-out-file="$out/cg" \
      "$build/bench/print/bench_print" "$faces" "$out/job.pdf" >"$out/log" 2>&1
    n=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/log")
    echo "set$size $sheet: $((n / faces)) instructions per face ($faces faces)"
  done
done
