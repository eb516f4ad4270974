#!/usr/bin/env bash
# Serves the example advertising settings on this machine only; run the game with
#   ZELK_AD_SERVER=http://127.0.0.1:8765/advertisement_settings/ build/src/game
cd "$(dirname "$0")" && exec python3 -m http.server 8765 --bind 127.0.0.1
