#!/usr/bin/env bash
# Builds optimised and runs every benchmark program; figures go to standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j "$(nproc)"
for b in build-bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.5 2>/dev/null
done
echo "== score server load"
build-bench/bench/load_scores
echo "== screen memory"
bash bench/screen_memory.sh build-bench/quorvex
