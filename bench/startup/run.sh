#!/usr/bin/env bash
# Runs the start-up benchmark ten times under Xvfb (or on the current display) and the
# catalogue benchmark offscreen. Usage: bench/startup/run.sh BUILD_DIR
set -euo pipefail
build=${1:-build/test}
startup="$build/bench/startup/bench_startup"
loop='for i in 1 2 3 4 5 6 7 8 9 10; do "$0"; done'
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a bash -c "$loop" "$startup"
else
  bash -c "$loop" "$startup"
fi
QT_QPA_PLATFORM=offscreen "$build/bench/startup/bench_catalogue"
