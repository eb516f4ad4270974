#!/usr/bin/env bash
# Serves the example advertising settings on this machine only (port 8765 unless given); run the
# game with
#   build/src/game --ad-server http://127.0.0.1:8765/advertisement_settings/
# The example icons are addressed relative to the settings folder, so any port serves them.
cd "$(dirname "$0")" && exec python3 -m http.server "${1:-8765}" --bind 127.0.0.1
