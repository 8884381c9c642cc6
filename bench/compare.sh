#!/usr/bin/env bash
# The game side by side with a bare SDL2 window (the floor) and two packaged
# platformers, each run several times in one Xvfb server with Mesa's software
# GL: start to first present, peak resident memory after a run, CPU per wall
# second and frames per second in play and on the menu, and the installed
# package size. Prints the table (minimum / median / maximum of the runs, and
# the game against the floor) and writes it, with the in-process benchmarks'
# figures, to docs/performance.md.
#   bench/compare.sh BUILD_DIR [IN_PROCESS_FIGURES_FILE]
# BENCH_RUNS (3), BENCH_SECONDS (10) and BENCH_DISPLAY (:93) change the runs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
in_process=${2:-}
runs=${BENCH_RUNS:-3}
seconds=${BENCH_SECONDS:-10}
display=${BENCH_DISPLAY:-:93}
settle=2  # seconds of start-up left out of the CPU and frame rate figures
window=614x921
probe=$build/bench/present_probe.so
work=$(mktemp -d)
packaged=(gnujump supertux)

for p in "${packaged[@]}" xvfb xdotool; do
  dpkg -s "$p" >/dev/null 2>&1 && continue
  echo "installing $p"
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$p" >/dev/null
done

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
presents() { od -A n -t d8 -j 8 -N 8 "$1" 2>/dev/null | tr -d ' ' || echo 0; }

# One run of a program: "first-present-seconds peak-MiB cores-busy fps";
# fails when the program is gone before the run's end.
# `keys` are typed into its window a second after its first present.
measure() {
  local keys=$1
  shift
  local rec=$work/present home=$work/home
  rm -rf "$rec" "$home"
  mkdir -p "$home"
  local start
  start=$(date +%s%N)
  HOME=$home SDL_AUDIODRIVER=dummy PRESENT_PROBE_FILE=$rec LD_PRELOAD=$probe "$@" \
    >/dev/null 2>&1 &
  local pid=$!
  if [ -n "$keys" ]; then
    sleep 1
    local win
    # A program that quits before its window shows would hold a waiting search for good.
    win=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
    for key in $keys; do
      xdotool key --window "$win" "$key" 2>/dev/null || true
      sleep 0.3
    done
  fi
  sleep "$settle"
  local t0 c0 f0 t1 c1 f1 peak first
  kill -0 "$pid" 2>/dev/null || return 1
  t0=$(date +%s%N) c0=$(cpu_ticks "$pid") f0=$(presents "$rec")
  sleep "$((seconds - settle))"
  kill -0 "$pid" 2>/dev/null || return 1
  t1=$(date +%s%N) c1=$(cpu_ticks "$pid") f1=$(presents "$rec")
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  # Some programs take their time over a polite request to stop.
  kill "$pid"
  for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  first=$(od -A n -t d8 -N 8 "$rec" | tr -d ' ')
  awk -v s="$start" -v f="$first" -v p="$peak" -v c="$((c1 - c0))" -v hz="$ticks_per_second" \
    -v w="$((t1 - t0))" -v n="$((f1 - f0))" \
    'BEGIN { printf "%.3f %.1f %.3f %.1f\n", (f - s) / 1e9, p / 1024, c / hz / (w / 1e9), n / (w / 1e9) }'
}

# Column `col` of the runs in `file`: "min median max".
spread() {
  awk -v c="$2" '{print $c}' "$1" | sort -g |
    awk '{v[NR] = $1} END { printf "%s %s %s\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

supertux_level=$(find /usr/share/games/supertux2/levels/world1 -name '*.stl' | sort | head -n1)
quorvex=("$build/quorvex" --window "$window" --data-dir "$work/quorvex-data")
# name, mode, keys, command
programs=(
  "floor|menu||$build/bench/floor_window $window"
  "floor|play||$build/bench/floor_window $window"
  "quorvex|menu||${quorvex[*]} --scene title"
  "quorvex|play||${quorvex[*]} --scene game"
  "gnujump|menu||/usr/games/gnujump"
  "gnujump|play|Return Return|/usr/games/gnujump"
  "supertux|menu||/usr/games/supertux2 --window --geometry $window"
  "supertux|play||/usr/games/supertux2 --window --geometry $window $supertux_level"
)
for entry in "${programs[@]}"; do
  IFS='|' read -r name mode keys command <<<"$entry"
  echo "measuring $name ($mode), $runs runs of $seconds s" >&2
  for _ in $(seq "$runs"); do
    rm -rf "$work/quorvex-data"
    # shellcheck disable=SC2086  # the command is a word list
    measure "$keys" $command >>"$work/$name-$mode" ||
      echo "  $name stopped by itself before the run's end: run not counted" >&2
  done
done

# Installed size: the game's stripped install; the others' packages with their data.
cmake --install "$build" --prefix "$work/install" --strip >/dev/null
package_mb() {
  if [ "$1" = quorvex ]; then
    du -sb "$work/install" | awk '{printf "%.1f", $1 / 1e6}'
  else
    dpkg-query -W -f='${Installed-Size}\n' "$1" "$1-data" 2>/dev/null |
      awk '{s += $1} END {printf "%.1f", s * 1024 / 1e6}'
  fi
}

cell() { spread "$1" "$2" | awk -v u="$3" '{printf "%s%s (%s-%s)", $2, u, $1, $3}'; }
median() { spread "$1" "$2" | awk '{print $2}'; }
floor_start=$(median "$work/floor-menu" 1)
floor_peak=$(median "$work/floor-play" 2)
table=$work/table.md
{
  echo "| median (min-max) of $runs runs | floor | quorvex | gnujump | supertux |"
  echo "|---|---|---|---|---|"
  printf "| start to first present, s"
  for n in floor quorvex gnujump supertux; do printf " | %s" "$(cell "$work/$n-menu" 1 "")"; done
  printf " |\n| peak RSS in play, MiB"
  for n in floor quorvex gnujump supertux; do printf " | %s" "$(cell "$work/$n-play" 2 "")"; done
  for mode in play menu; do
    printf " |\n| cores busy, %s" "$mode"
    for n in floor quorvex gnujump supertux; do printf " | %s" "$(cell "$work/$n-$mode" 3 "")"; done
    printf " |\n| frames per second, %s" "$mode"
    for n in floor quorvex gnujump supertux; do printf " | %s" "$(cell "$work/$n-$mode" 4 "")"; done
  done
  printf " |\n| package, MB | - | %s | %s | %s |\n" \
    "$(package_mb quorvex)" "$(package_mb gnujump)" "$(package_mb supertux)"
  echo
  awk -v s="$(median "$work/quorvex-menu" 1)" -v fs="$floor_start" \
    -v p="$(median "$work/quorvex-play" 2)" -v fp="$floor_peak" \
    -v c="$(median "$work/quorvex-play" 3)" -v f="$(median "$work/quorvex-play" 4)" \
    'BEGIN {
      printf "Quorvex against the floor: first present %.2fx (goal 1.15x), ", s / fs
      printf "peak RSS floor + %.0f MiB (goal 15), ", p - fp
      printf "%.2f cores in play, %.1f ms of CPU per frame at %.0f fps (goal 3 ms)\n", c, (f > 0 ? c / f * 1000 : 0), f
    }'
} >"$table"
cat "$table"

{
  echo "# Performance"
  echo
  echo "Written by scripts/bench.sh (bench/compare.sh) on $(date -u +%Y-%m-%d), $(nproc) cores,"
  echo "Xvfb with Mesa's software GL, window $window, $runs runs of $seconds s each;"
  echo "CPU and frame rate leave out the first $settle s. The floor is bench/compare/FloorWindow.cpp;"
  echo "first present is the first picture a program puts on the X server"
  echo "(bench/compare/PresentProbe.c). The goals: first present within 1.15x of the"
  echo "floor's, peak RSS within 15 MiB of it, at most 3 ms of CPU a frame in play."
  echo
  cat "$table"
  if [ -n "$in_process" ] && [ -s "$in_process" ]; then
    echo
    echo "## In-process benchmarks"
    echo
    echo '```'
    cat "$in_process"
    echo '```'
  fi
} >docs/performance.md
echo "written docs/performance.md"
