#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target rowguard
exec build/release/rowguard "$@"
