#!/usr/bin/env bash
# Installs what is missing, checks every source is laid out as .clang-format says
# (tools/format.sh --check), builds everything with the sanitizers on, holds every source to the
# lint of .clang-tidy (tools/tidy.sh, on all cores) and runs every test: once through CTest (one
# process per test, in parallel) and three times as one shuffled process (a new order each time),
# so that a test that leans on state left by another fails here too. The leak checker is on in
# both: a leak in the game's code fails the run (the test binary keeps the libraries SDL opens
# loaded to the end, tests/support/KeepLibrariesLoaded.cpp). Then builds the fuzz targets (clang)
# and runs each once over its seeds, so a target that stops building or a fixed finding that
# comes back fails the run too. Then the browser build: the page is built
# (tools/run-web.sh --build-only) and headless Chromium plays it (tests/web/). Ends with the
# package check (tools/package-check.sh): the release build's Debian package as a distribution
# would take it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/format.sh --check
cmake --preset asan >/dev/null
cmake --build --preset asan
bash tools/tidy.sh
ctest --preset asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 build/asan/rowguard_tests --gtest_shuffle --gtest_repeat=3 --gtest_brief=1
bash tools/fuzz.sh --replay

bash tools/run-web.sh --build-only
if [ ! -d tests/web/node_modules/puppeteer-core ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
ROWGUARD_DESKTOP_BINARY="$PWD/build/asan/rowguard" node --test tests/web/
bash tools/package-check.sh
