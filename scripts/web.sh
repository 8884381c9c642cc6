#!/usr/bin/env bash
# Builds the game for the browser into build-web/site and serves it there.
#   scripts/web.sh                   build, then serve on http://127.0.0.1:8069/
#                                    (PORT and HOST choose another port or address)
#   scripts/web.sh --scores          the same with the high-score server beside the
#                                    page on HOST:SCORES_PORT (default 8390), its table
#                                    in the game's data folder, the page's origin allowed
#   scripts/web.sh --scores-url URL  the page talks to the high-score server at URL
#                                    (written to build-web/site/config.json)
#   scripts/web.sh --build-only      stop after the build
#   scripts/web.sh --test            build, then play the page in headless Chromium
# The libraries are built once from Debian's sources into
# $QUORVEX_WEB_CACHE (default ~/.cache/quorvex-web) and reused.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=serve scores=false scores_url=
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) mode=build ;;
    --test) mode=test ;;
    --scores) scores=true ;;
    --scores-url)
      [ $# -ge 2 ] || { echo "web.sh: --scores-url needs a URL" >&2; exit 2; }
      scores_url=$2
      shift ;;
    *) echo "web.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
  shift
done
host=${HOST:-127.0.0.1} port=${PORT:-8069} scores_port=${SCORES_PORT:-8390}
if $scores; then
  [ -z "$scores_url" ] || { echo "web.sh: --scores or --scores-url, not both" >&2; exit 2; }
  # The page's origin and the server's address are what the browser opens.
  [ "$host" != 0.0.0.0 ] || { echo "web.sh: --scores needs HOST set to the address a browser opens" >&2; exit 2; }
  scores_url=http://$host:$scores_port
fi

bash scripts/setup.sh emscripten chromium python3 tcl
export NODE_PATH=/usr/share/nodejs
cache=${QUORVEX_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvex-web}
bash web/libraries.sh "$cache"

# The art, sounds and levels come from the desktop build's own tools, and
# the score server is the desktop one.
jobs=$(nproc)
targets=(assets app_icons)
{ $scores || [ $mode = test ]; } && targets+=(quorvex-scores)
cmake -S . -B build >/dev/null
cmake --build build --target "${targets[@]}" -j "$jobs"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DQUORVEX_WEB_PREFIX="$cache/prefix" \
  -DQUORVEX_WEB_ASSETS="$PWD/build/assets" -DQUORVEX_WEB_ICONS="$PWD/build/icons/hicolor" \
  -DQUORVEX_WEB_SCORES_URL="$scores_url" >/dev/null
cmake --build build-web -j "$jobs"
[ $mode = build ] && exit 0
if [ $mode = test ]; then
  cd web/e2e
  [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --loglevel=error
  # A page that never gets going fails its test instead of holding CI.
  exec node --test --test-timeout=300000
fi

if $scores; then
  build/quorvex-scores --listen "$host:$scores_port" --allow-origin "http://$host:$port" &
  scores_pid=$!
  trap 'kill "$scores_pid" 2>/dev/null' EXIT
fi
echo "Serving the game on http://$host:$port/ (Ctrl+C stops)"
python3 -m http.server "$port" --bind "$host" --directory build-web/site
