#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: in a window when a display exists,
# otherwise a short headless demo run. Arguments go to the game (see `game --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/src/game "$@"
else
  echo "No display: running a headless demo (give --seconds S for longer)."
  exec build/src/game --headless --seconds 5 "$@"
fi
