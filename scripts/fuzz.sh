#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz/ and runs
# each for SECONDS (default 60) from seed corpora made of the real files.
#   scripts/fuzz.sh [SECONDS]
# A crash stops the run and leaves its input in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
seconds=${1:-60}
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
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QUORVEX_ASSETS=$dir/assets
status=0
for pair in FuzzLevel:level FuzzInputScript:input FuzzSettings:settings FuzzScoreReply:score-reply \
  FuzzScoreCipher:score-cipher FuzzScoreServer:score-server; do
  target=${pair%%:*}
  seeds=${pair##*:}
  log=$dir/findings/$target.log
  echo "== $target, $seconds s"
  if ! "$dir/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$dir/findings/$target-" "$corpus/$seeds" >"$log" 2>&1; then
    tail -40 "$log" >&2
    echo "$target failed; its input is in $dir/findings/" >&2
    status=1
  fi
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$log" || true
done
exit $status
