#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it headless for a
# bounded number of frames ($FRAMES, 300 by default), then prints where its
# log went. The run's documents and settings live in build/run-home.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
frames=${FRAMES:-300}
"$top/scripts/deps.sh"
"$top/scripts/build.sh"

# The game folder: the build makes it (the sample world, its texts and
# parameters, the resource packages and the program beside them).
game="$build/game-folder"
home="$build/run-home"
mkdir -p "$home"

status=0
ZORA26_HOME="$home" ZORA26_QUIET_PENDING=1 "$game/ZORA26" --frames "$frames" || status=$?
echo "ZORA26 ended with exit code $status after at most $frames frames"
echo "log: $home/Quorvane/ZORA26/ZORA26.txt"
exit "$status"
