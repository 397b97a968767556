#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# `install-deps.sh clang` checks instead what the sanitizer and fuzzing builds
# need on top: clang 14, its sanitizer and libFuzzer runtimes, and the
# symbolizer that turns their reports into file and line.
# As root it installs what is missing through apt-get; otherwise it prints the
# one command to run and fails, so that nothing half-configured is built.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libimgui-dev librecast-dev nlohmann-json3-dev libglm-dev
  libstb-dev libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl-dev libgles-dev libegl-dev libgl1-mesa-dri libegl1 libegl-mesa0 libgles2
  fonts-noto-core fonts-dejavu-core
)
if [ "${1:-}" = clang ]; then
  packages=(clang-14 libclang-rt-14-dev llvm-14)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "These packages are missing. Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
