#!/usr/bin/env bash
# Builds Typarium and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTYPARIUM_TESTS=OFF -DTYPARIUM_BENCH=OFF >/dev/null
cmake --build build/release --target typarium
exec build/release/typarium
