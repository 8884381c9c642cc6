#!/usr/bin/env bash
# Peak resident memory of a short headless run on screens up to 4K, drawing a
# frame of the opening fade, against the 640x960 reference screen. Budget:
# under 100 MB above the reference on every screen up to 4K. A screenshot
# itself holds three screen-sized buffers (the off-screen surface, the pixels
# read back, the PNG encoder's rows): about 95 MB at 4K.
#   bench/screen_memory.sh [path/to/quorvex]
set -euo pipefail
game=${1:-build/quorvex}
budget_kb=$((100 * 1024))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

peak_kb() {
  /usr/bin/time -v "$game" --headless --window "$1" --frames 10 --seed 1 \
    --screenshot "$work/shot.png@2" --data-dir "$work/data" 2>&1 >/dev/null |
    awk '/Maximum resident set size/ {print $NF}'
}

reference=$(peak_kb 640x960)
echo "640x960: peak $((reference / 1024)) MB"
status=0
report() {
  local screen=$1 budgeted=$2 peak extra verdict
  peak=$(peak_kb "$screen")
  extra=$((peak - reference))
  verdict="no budget: more pixels than 4K"
  if [ "$budgeted" = yes ]; then
    verdict=ok
    if [ "$extra" -ge "$budget_kb" ]; then verdict="OVER BUDGET"; status=1; fi
  fi
  echo "$screen: peak $((peak / 1024)) MB, $((extra / 1024)) MB above 640x960 ($verdict)"
}
for screen in 1080x1920 1440x3200 1920x1080 2160x3840 3840x2160; do report "$screen" yes; done
report 3072x3072 no
exit $status
