#!/usr/bin/env bash
# Installs the Debian packages Rowguard builds and runs with, when any is missing.
# Quiet and quick when everything is present; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fontconfig fonts-wqy-microhei
  clang libclang-rt-dev  # the fuzz targets (the `fuzz` preset), built and replayed by the tests
  clang-tidy  # the lint of .clang-tidy (tools/tidy.sh, run by the tests)
  # the browser build and its tests (tools/run-web.sh, tests/web/)
  emscripten dpkg-dev python3 python3-fonttools chromium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Node and npm drive the browser tests; any install of them will do (Debian's when none).
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  missing+=(nodejs npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
