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

# The game folder: the program with its resource packages beside it (empty
# packages until the sample world's own are built).
game="$build/game-folder"
home="$build/run-home"
mkdir -p "$game" "$home"
cp "$build/game/app/program/ZORA26" "$game/ZORA26"
for p in RES/res_eff.bin RES/res_else.bin RES/res_shader.bin RES/res_grp.bin RES/res_face.bin \
         RES/res_still.bin RES/res_stage.bin RES/res_event.bin RES/res_nature.bin RES_JP/res_lang.bin \
         RES/res_exp.bin RES_JP/res_lang_exp.bin; do
  mkdir -p "$game/$(dirname "$p")"
  [ -f "$game/$p" ] || printf 'LINK\000\000\000\000\000\010\000\000\000\000\000\000' > "$game/$p"
done

status=0
ZORA26_HOME="$home" ZORA26_QUIET_PENDING=1 "$game/ZORA26" --frames "$frames" || status=$?
echo "ZORA26 ended with exit code $status after at most $frames frames"
echo "log: $home/Quorvane/ZORA26/ZORA26.txt"
exit "$status"
