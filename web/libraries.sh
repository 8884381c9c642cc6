#!/usr/bin/env bash
# Builds the libraries the game links, for the browser, from Debian's source
# packages, into a cache folder that later builds reuse. Prints nothing for a
# library already built.
#   web/libraries.sh CACHE_DIR
set -euo pipefail
cache=$1
prefix=$cache/prefix
src=$cache/src
mkdir -p "$prefix" "$src"
# The emscripten driver's tools look for their node modules here.
export NODE_PATH=/usr/share/nodejs

# A private apt configuration with source entries, so the system's own
# configuration stays as it is.
fetch_sources() {
  local apt=$cache/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.d"
  sed -E 's/^Types:.*/Types: deb deb-src/' /etc/apt/sources.list.d/*.sources >"$apt/sources.d/debian.sources"
  cat >"$apt/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/sources.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
CONF
  export APT_CONFIG=$apt/apt.conf
  [ -e "$apt/lists/updated" ] || { apt-get update -qq && touch "$apt/lists/updated"; }
  (cd "$src" && apt-get source -qq "$@" 2>&1 | grep -v "^W: Download is performed unsandboxed" || true)
}

# The unpacked source folder of a Debian source package.
source_dir() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -1; }

# emcmake configure, build and install of one CMake project into the prefix.
cmake_library() {
  local name=$1 dir
  shift
  dir=$(source_dir "$name")
  emcmake cmake -S "$dir" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "$@" >"$cache/build/$name.log" 2>&1
  cmake --build "$cache/build/$name" -j "$(nproc)" >>"$cache/build/$name.log" 2>&1
  cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1
}

# SQLite's single-file form is generated from its source tree.
sqlite_library() {
  local dir work=$cache/build/sqlite3
  dir=$(source_dir sqlite3)
  mkdir -p "$work"
  (cd "$work" && "$dir/configure" >/dev/null && make sqlite3.c >/dev/null)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$work/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$prefix/include/"
}

# CMake's type-size checks cannot read the sizes out of a wasm module; these
# are the sizes of wasm32.
ogg_sizes=""
for t in INT16:2 UINT16:2 INT32:4 UINT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
  ogg_sizes+=" -DHAVE_${t%:*}_SIZE=TRUE -D${t%:*}_SIZE=${t#*:}"
done

# name, source package, file that shows it is built, then the build
libraries=(
  "libogg|libogg|lib/libogg.a|cmake_library libogg -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF $ogg_sizes"
  "libvorbis|libvorbis|lib/libvorbisfile.a|cmake_library libvorbis -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF"
  "SDL2|libsdl2|lib/libSDL2.a|cmake_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF"
  "Box2D|box2d|lib/libbox2d.a|cmake_library box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF"
  "SDL2_mixer|libsdl2-mixer|lib/libSDL2_mixer.a|cmake_library libsdl2-mixer -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB"
  "pugixml|pugixml|lib/libpugixml.a|cmake_library pugixml -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF"
  "SQLite|sqlite3|lib/libsqlite3.a|sqlite_library"
)

missing=()
for entry in "${libraries[@]}"; do
  IFS='|' read -r _ package built _ <<<"$entry"
  [ -e "$prefix/$built" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

mkdir -p "$cache/build" "$prefix/lib" "$prefix/include"
todo=()
for p in "${missing[@]}"; do [ -n "$(source_dir "$p")" ] || todo+=("$p"); done
[ ${#todo[@]} -eq 0 ] || fetch_sources "${todo[@]}"
for entry in "${libraries[@]}"; do
  IFS='|' read -r name _ built build <<<"$entry"
  [ -e "$prefix/$built" ] && continue
  # SDL's configure runs its checks one by one: this one takes minutes.
  echo "Building $name for the browser"
  $build
done
