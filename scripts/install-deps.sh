#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with, only those missing.
set -euo pipefail

packages=(
  cmake
  ninja-build
  g++
  pkg-config
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  nlohmann-json3-dev
  libbullet-dev
  libsqlite3-dev
  # command-line parsing of both executables
  libcli11-dev
  # desktop front end: window, OpenGL loader, font and PNG code, the font
  libsdl2-dev
  libasound2-dev
  libepoxy-dev
  libstb-dev
  # desktop front end: the models' glTF reader
  libtinygltf-dev
  fonts-dejavu-core
  # desktop front end: web links (the rating prompt's store page) open through the system's opener
  xdg-utils
  # install and package (cmake/Install.cmake, scripts/package.sh): man pages from --help, and the
  # checks of the desktop entry, the metainfo and the .deb
  help2man
  desktop-file-utils
  appstream
  lintian
  # headless render test: a virtual X server with Mesa's software OpenGL
  xvfb
  xauth
  libgl1-mesa-dri
  # shader check: the reference GLSL compiler, for the shaders' OpenGL ES form
  glslang-tools
  # format check (scripts/format.sh): the layout .clang-format describes
  clang-format
  # fuzz build (scripts/fuzz.sh): clang and its libFuzzer and sanitizer runtimes
  clang
  libclang-rt-dev
  # browser build (scripts/web-deps.sh): the WebAssembly compiler, and apt-get source for the
  # libraries it builds from Debian's sources; node runs its tests; the fonts it ships are cut down
  # to the characters the game draws
  emscripten
  dpkg-dev
  fonttools
  # browser tests (tests/web): the web version played in headless Chromium
  chromium
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages already installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
