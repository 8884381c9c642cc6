#!/usr/bin/env bash
# Installs the Debian packages the build, the tools and the tests need, only
# when one is missing. Quiet when everything is already there.
#   scripts/setup.sh [PACKAGE...]   and these too (the browser build's tools)
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libvorbis-dev
  libbox2d-dev libpugixml-dev libsqlite3-dev
  libcurl4-openssl-dev libcpp-httplib-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  help2man desktop-file-utils appstream dpkg-dev file clang-format
  clang libclang-rt-14-dev python3
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# sudo clears the environment, so the front end is named on apt's own line.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Neither root nor sudo is available to install them; as root, run:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  apt=(sudo "${apt[@]}")
fi

# A first install takes minutes: apt shows its progress.
echo "Installing: ${missing[*]}"
"${apt[@]}" update
"${apt[@]}" install -y --no-install-recommends "${missing[@]}"
