#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers on and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
