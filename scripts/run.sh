#!/usr/bin/env bash
# Installs what is missing, builds and runs the game's main job.
# The game program does not exist yet: until it does, this runs the tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exec "$top/scripts/test.sh"
