#!/usr/bin/env bash
# The package check: builds the release (the package build, no tests), makes the Debian package
# and checks it as a distribution would: lintian prints no error and no warning, the AppStream
# description and the desktop entry validate, the package depends on neither SDL2_mixer nor
# SDL2_image, its binary is stripped, and in a throwaway root the manual page opens and the game
# prints its version. Each check that needs a tool runs when the tool is installed (tools/setup.sh
# installs them all).
#
#     tools/package-check.sh [BUILD_DIR]      (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
fail() { echo "package-check: $*" >&2; exit 1; }

cmake --preset release -DROWGUARD_WERROR=ON -B "$build" >/dev/null
cmake --build "$build" -j4
rm -f "$build"/rowguard_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/rowguard_*.deb)
echo "package-check: $deb"

depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in
  *mixer*|*image*) fail "the package depends on $depends" ;;
esac

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
[ -x "$root/usr/games/rowguard" ] || fail "no /usr/games/rowguard in the package"
if command -v file >/dev/null && file "$root/usr/games/rowguard" | grep -q "not stripped"; then
  fail "the binary is not stripped"
fi
"$root/usr/games/rowguard" --version | grep -q "^rowguard " || fail "the packaged game prints no version"
if command -v man >/dev/null; then
  MANPATH="$root/usr/share/man" man -w rowguard >/dev/null || fail "man rowguard finds no page in the package"
  MANPATH="$root/usr/share/man" MANPAGER=cat man rowguard 2>/dev/null | grep -q -- "--record-audio" ||
    fail "the manual page lacks the options"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "the AppStream description does not validate"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "the desktop entry does not validate"
fi
if command -v lintian >/dev/null; then
  report=$(lintian --fail-on none "$deb" 2>&1 || true)
  if echo "$report" | grep -E '^(E|W):' >&2; then fail "lintian reports errors or warnings"; fi
  echo "package-check: lintian: no error, no warning"
else
  echo "package-check: lintian not installed; skipped (tools/setup.sh installs it)"
fi
echo "package-check: ok"
