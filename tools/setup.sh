#!/usr/bin/env bash
# Installs the Debian packages Rowguard builds and runs with, when any is missing.
# Quiet and quick when everything is present; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libpng-dev
  libbox2d-dev nlohmann-json3-dev libfmt-dev libcli11-dev
  fontconfig fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev  # the tests and benchmarks (BUILD_TESTING)
  clang libclang-rt-dev  # the fuzz targets (the `fuzz` preset), built and replayed by the tests
  clang-tidy  # the lint of .clang-tidy (tools/tidy.sh, run by the tests)
  clang-format  # the layout of .clang-format (tools/format.sh --check, run by the tests)
  # the browser build and its tests (tools/run-web.sh, tests/web/)
  emscripten python3-fonttools chromium
  python3                # tools/campaign.sh, tools/balance.sh, tools/soak.sh, tools/kill-trials.sh
  xvfb                   # tools/idle-cpu.sh: a real window without a display
  help2man dpkg-dev      # the manual page and the Debian package (cpack -G DEB)
  lintian appstream desktop-file-utils  # the package check of tools/run-tests.sh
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
