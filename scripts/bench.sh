#!/usr/bin/env bash
# Builds optimised and runs every benchmark program, the screen memory check
# and the side-by-side comparison (bench/compare.sh), which prints the table
# and writes docs/performance.md.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j "$(nproc)"
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
for b in build-bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.5 2>/dev/null
done | tee "$figures"
echo "== score server load"
build-bench/bench/load_scores | tee -a "$figures"
echo "== screen memory"
bash bench/screen_memory.sh build-bench/quorvex
echo "== side by side"
bash bench/compare.sh build-bench "$figures"
