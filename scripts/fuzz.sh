#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz/ and runs
# each for SECONDS (default 60) from seed corpora made of the real files.
#   scripts/fuzz.sh [SECONDS [TARGET...]]
# A crash stops the run and leaves its input in build-fuzz/findings/.
#   scripts/fuzz.sh --workers N SECONDS [TARGET...]
# A long campaign: each target (all by default) fuzzes for SECONDS in N
# processes at once; a crash is kept and the run goes on. The corpus in
# build-fuzz/corpus/ grows from run to run, so campaigns add up.
set -euo pipefail
cd "$(dirname "$0")/.."
workers=0
if [ "${1:-}" = --workers ]; then
  workers=$2
  shift 2
fi
seconds=${1:-60}
[ $# -gt 0 ] && shift
wanted=("$@")
bash scripts/setup.sh
dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -DQUORVEX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j "$(nproc)" --target FuzzLevel FuzzInputScript FuzzSettings \
  FuzzScoreReply FuzzScoreCipher FuzzScoreServer assets

corpus=$dir/corpus
mkdir -p "$corpus/level" "$corpus/input" "$corpus/settings" "$dir/findings"
cp "$dir"/assets/levels/*.xml "$corpus/level/"
cp fuzz/seeds/input/*.txt "$corpus/input/"
# Score replies, texts for the cipher and posts as the game sends them.
for seeds in score-reply score-cipher score-server; do
  mkdir -p "$corpus/$seeds"
  cp fuzz/seeds/$seeds/* "$corpus/$seeds/"
done
# A real store, as the game leaves it after a short run.
store=$(mktemp -d)
python3 - "$store/settings.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID")
db.executemany("INSERT INTO settings VALUES (?, ?)",
               [("total coins", 120), ("best score", 17), ("unlocked1", 1), ("music on", 0),
                ("LT_rb_1_dressed_e", 1), ("maker web address", "https://zandovo.example")])
db.commit()
PY
cp "$store/settings.sqlite" "$corpus/settings/store"
rm -rf "$store"

# The store's saves sync every commit: a memory-backed folder keeps the
# fuzzers fast.
scratch=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
# A campaign also looks for leaks; a leak ends one process, not the run.
export ASAN_OPTIONS=detect_leaks=$((workers > 0)):abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QUORVEX_ASSETS=$dir/assets
# target:corpus:longest input. The cipher's key stream leaves the float range
# after some 1,300 characters; longer texts reach nothing more.
status=0
for entry in FuzzLevel:level:65536 FuzzInputScript:input:65536 FuzzSettings:settings:65536 \
  FuzzScoreReply:score-reply:65536 FuzzScoreCipher:score-cipher:2048 \
  FuzzScoreServer:score-server:65536; do
  IFS=: read -r target seeds max_len <<<"$entry"
  if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" $target "* ]]; then continue; fi
  log=$dir/findings/$target.log
  options=(-max_total_time="$seconds" -max_len="$max_len" -artifact_prefix="$dir/findings/$target-")
  if [ "$workers" -gt 0 ]; then
    options+=(-fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  else
    options+=(-print_final_stats=1)
  fi
  echo "== $target, $seconds s"
  if ! "$dir/fuzz/$target" "${options[@]}" "$corpus/$seeds" >"$log" 2>&1; then
    tail -40 "$log" >&2
    echo "$target failed; its input is in $dir/findings/" >&2
    status=1
  fi
  if [ "$workers" -gt 0 ]; then
    # The last status line counts the executions of every process.
    grep -E '^#[0-9]+:' "$log" | tail -1 || true
  else
    grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$log" || true
  fi
  ls "$dir/findings" | grep -E "^$target-(crash|leak|timeout|oom)" || true
done
exit $status
