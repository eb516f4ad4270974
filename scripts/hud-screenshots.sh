#!/usr/bin/env bash
# Renders the driving HUD headless into docs/hud/: a driving frame with the on-screen controls,
# the completion and the failure panels at 4:3, 16:9, 20:9 and 21:9, and every camera mode at
# the same moment of stunt level 1 (1280x720). Each docs/hud/NAME.input is played from a fresh
# player's store. Usage: [ONLY="name ..."] scripts/hud-screenshots.sh [build/src/game]
set -euo pipefail
cd "$(dirname "$0")/.."
GAME="${1:-build/src/game}"
shot() {  # name level seconds size input
  local name="$1" level="$2" seconds="$3" size="$4" input="$5" data key value
  data="$(mktemp -d)"
  while read -r key value; do
    "$GAME" prefs set "$key" "$value" --data-dir "$data" > /dev/null
  done <<PREFS
SelectedMode 0
SelectedLevel $level
SelectedVehicleNum 0
TotalLevels 20
UnlockedLevelsCount 6
TotalCoins 1250
firstTime 2
PREFS
  "$GAME" --offscreen --scene GamePlay --data-dir "$data" --seed 1 --seconds "$seconds" \
    --input "$input" --screenshot "docs/hud/$name.png" --size "$size" > "$data/run.log" 2>&1 ||
    { cat "$data/run.log"; rm -rf "$data"; exit 1; }
  rm -rf "$data"
}
want() { [ -z "${ONLY:-}" ] || [[ " $ONLY " == *" $1 "* ]]; }
for size in 1024x768 1280x720 2400x1080 2560x1080; do
  for case in "drive 1 3.0" "complete 1 15.2" "failed 5 9.0"; do
    set -- $case
    want "$1" || continue
    shot "${1}_$size" "$2" "$3" "$size" "docs/hud/$1.input"
  done
done
# A window taller than wide keeps the 4:3 layout of the HUD.
want upright && shot drive_upright_720x1280 1 3.0 720x1280 docs/hud/drive.input
# Camera modes: drive 2 s, coast, then press the camera button `mode` times.
modes=(chase driver wheel fixed cinematic top)
for mode in 0 1 2 3 4 5; do
  want camera || continue
  input="$(mktemp)"
  printf '0.5 tap Canvas/ObjectiveScreen/Window/Ok\n0.6 axis Vertical 1\n2.6 axis Vertical 0\n' > "$input"
  for ((k = 0; k < mode; k++)); do printf '%s button Camera\n' "$(echo "2.7 + $k * 0.1" | bc)" >> "$input"; done
  shot "camera_${mode}_${modes[$mode]}" 1 3.6 1280x720 "$input"
  rm -f "$input"
done
echo "screenshots written to docs/hud/"
