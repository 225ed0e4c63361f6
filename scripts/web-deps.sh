#!/usr/bin/env bash
# Builds the libraries the web version links, with emscripten, from Debian's own sources: SDL2, Bullet
# and GoogleTest. The header-only ones (JSON, CLI11, stb, tinygltf) are linked in from the system's
# headers. Everything lands in one prefix, cached outside the source tree and keyed by the versions
# it was built from, so a second build, or a fresh clone on the same machine, reuses it.
# build/web-deps points at the prefix; the web preset reads it from there.
# Usage: scripts/web-deps.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

export NODE_PATH=/usr/share/nodejs  # emscripten's own node tools look for their modules there

version_of() { dpkg-query -W -f='${Version}' "$1"; }
emscripten_version="$(version_of emscripten)"
sdl_version="$(version_of libsdl2-dev)"
bullet_version="$(version_of libbullet-dev)"
gtest_version="$(version_of googletest)"
# This script's own text is part of the key: a change to how the libraries are built builds them anew.
recipe="$(sha256sum "$0" | cut -c1-8)"
key="emscripten-${emscripten_version}_sdl2-${sdl_version}_bullet-${bullet_version}_gtest-${gtest_version}_${recipe}"
key="${key//[^A-Za-z0-9._-]/_}"
cache="${MICROWAVE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/microwave}/web-deps"
prefix="$cache/$key"
jobs="$(nproc)"

mkdir -p build
ln -sfn "$prefix" build/web-deps
if [ -f "$prefix/.complete" ]; then
  echo "web-deps: cached in $prefix"
  exit 0
fi
work="$cache/$key.work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

# apt-get source needs deb-src entries; derive them from the deb entries apt already has.
ensure_sources() {
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
    return
  fi
  echo "web-deps: adding source entries beside apt's binary ones"
  local list=/etc/apt/sources.list.d/microwave-deb-src
  local tmp
  tmp="$(mktemp)"
  local found=false
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    if grep -q '^Types:.*\bdeb\b' "$file"; then
      sed -e 's/^Types:.*/Types: deb-src/' "$file" >>"$tmp"
      echo >>"$tmp"
      found=true
    fi
  done
  if $found; then
    "${sudo_cmd[@]}" install -m 644 "$tmp" "$list.sources"
  else
    grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed 's/^deb /deb-src /' >"$tmp"
    "${sudo_cmd[@]}" install -m 644 "$tmp" "$list.list"
  fi
  rm -f "$tmp"
  "${sudo_cmd[@]}" apt-get update -qq
}

fetch_source() {  # package -> prints the unpacked folder
  local package="$1"
  (cd "$work" && apt-get source -qq "$package" >/dev/null 2>&1) || {
    echo "web-deps: apt-get source $package failed" >&2
    exit 1
  }
  find "$work" -mindepth 1 -maxdepth 1 -type d -name "${2}*" | head -n 1
}

build_cmake() {  # name source-folder cmake-options...
  local name="$1" source="$2"
  shift 2
  echo "web-deps: building $name"
  emcmake cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$work/$name.log" 2>&1 || {
    cat "$work/$name.log"
    exit 1
  }
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || {
    tail -n 60 "$work/$name.log"
    exit 1
  }
}

ensure_sources
start=$SECONDS
sdl_source="$(fetch_source libsdl2 libsdl2-)"
bullet_source="$(fetch_source bullet bullet-)"

build_cmake sdl2 "$sdl_source" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF &
sdl_pid=$!
# Bullet as the desktop links it: single precision, the same libraries, none of the demos.
build_cmake bullet "$bullet_source" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF
# The tests catch exceptions, so GoogleTest takes WebAssembly's own, as the game's code does.
build_cmake googletest /usr/src/googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON \
  -DCMAKE_CXX_FLAGS=-fwasm-exceptions
wait "$sdl_pid"

# Header-only libraries: the system's own headers, seen through the prefix so nothing else of /usr leaks in.
mkdir -p "$prefix/include" "$prefix/share/cmake" "$prefix/lib/pkgconfig"
# Debian ships stb's code compiled as libstb; the web build compiles the parts the game uses the same way.
echo "web-deps: building stb"
printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n#define STB_RECT_PACK_IMPLEMENTATION\n#include <stb_rect_pack.h>\n#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n' \
  >"$work/stb.c"
emcc -O2 -I/usr/include/stb -c "$work/stb.c" -o "$work/stb.o"
emar rcs "$prefix/lib/libstb.a" "$work/stb.o"
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
ln -sfn /usr/include/CLI "$prefix/include/CLI"
ln -sfn /usr/include/stb "$prefix/include/stb"
ln -sfn /usr/include/tiny_gltf.h "$prefix/include/tiny_gltf.h"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"
printf 'prefix=${pcfiledir}/../..\nincludedir=${prefix}/include/stb\n\nName: stb\nDescription: stb single-file libraries\nVersion: 0\nLibs: -L${prefix}/lib -lstb\nCflags: -I${includedir}\n' \
  >"$prefix/lib/pkgconfig/stb.pc"

touch "$prefix/.complete"
rm -rf "$work"
echo "web-deps: built in $((SECONDS - start)) s into $prefix"
