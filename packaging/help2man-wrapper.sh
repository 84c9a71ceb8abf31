#!/bin/sh
# Runs the game for help2man with the usage paragraph of --help joined into one line, the form
# help2man reads as the synopsis (the terminal's --help keeps it wrapped).
#     help2man-wrapper.sh GAME_BINARY --help|--version
game=$1
shift
"$game" "$@" | awk '
  /^Usage: / { usage = $0; joining = 1; next }
  joining && /^ +\[/ { sub(/^ +/, " "); usage = usage $0; next }
  joining { print usage; joining = 0 }
  { print }
  END { if (joining) print usage }'
