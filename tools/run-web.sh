#!/usr/bin/env bash
# Builds the game for the browser and serves it on this machine: installs what is missing,
# builds the libraries for WebAssembly once (tools/web-deps.sh), builds the page into
# build/web/site/ and serves that folder on 127.0.0.1 until stopped (Ctrl+C).
#
#   bash tools/run-web.sh [PORT]        # default port 8080; --build-only builds and exits
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
build_only=0
for arg in "$@"; do
  case "$arg" in
    --build-only) build_only=1 ;;
    ''|*[!0-9]*) echo "usage: tools/run-web.sh [PORT] [--build-only]" >&2; exit 2 ;;
    *) port=$arg ;;
  esac
done
bash tools/setup.sh
bash tools/web-deps.sh >/dev/null
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
if [ -n "${CI:-}" ]; then jobs=${ROWGUARD_JOBS:-$(nproc)}; else jobs=${ROWGUARD_JOBS:-4}; fi  # CI has the machine to itself
cmake --build --preset web -j "$jobs"
site=build/web/site
[ "$build_only" -eq 1 ] && { echo "built: $site/"; exit 0; }
echo "Rowguard in the browser: http://127.0.0.1:$port/  (Ctrl+C stops the server)"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
