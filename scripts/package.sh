#!/usr/bin/env bash
# Installs what is missing, builds a release and makes the Debian package,
# build-package/quorvex_<version>_<arch>.deb. A player installs it with
#   sudo apt install ./build-package/quorvex_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=build-package
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j "$(nproc)"
(cd "$dir" && cpack -G DEB)
ls -l "$dir"/quorvex_*.deb
