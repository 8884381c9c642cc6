#!/usr/bin/env bash
# Builds the game for the browser into build-web/site and serves it there.
#   scripts/web.sh               build, then serve on http://127.0.0.1:8069/
#                                (PORT and HOST choose another port or address)
#   scripts/web.sh --build-only  stop after the build
#   scripts/web.sh --test        build, then play the page in headless Chromium
# The libraries are built once from Debian's sources into
# $QUORVEX_WEB_CACHE (default ~/.cache/quorvex-web) and reused.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh emscripten chromium python3 tcl
export NODE_PATH=/usr/share/nodejs
cache=${QUORVEX_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvex-web}
bash web/libraries.sh "$cache"

# The art, sounds and levels come from the desktop build's own tools.
jobs=$(nproc)
cmake -S . -B build >/dev/null
cmake --build build --target assets app_icons -j "$jobs"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DQUORVEX_WEB_PREFIX="$cache/prefix" \
  -DQUORVEX_WEB_ASSETS="$PWD/build/assets" -DQUORVEX_WEB_ICONS="$PWD/build/icons/hicolor" >/dev/null
cmake --build build-web -j "$jobs"
[ "${1:-}" = --build-only ] && exit 0
if [ "${1:-}" = --test ]; then
  cd web/e2e
  [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --loglevel=error
  exec node --test
fi

port=${PORT:-8069}
echo "Serving the game on http://${HOST:-127.0.0.1}:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind "${HOST:-127.0.0.1}" --directory build-web/site
