#!/usr/bin/env bash
# Renders the look of the game headless into docs/looks/ at 1280x720: every vehicle on the garage
# turntable, the showroom, a driving frame on each sky theme (green, snow, sand: the stunt scene
# draws its sky from the run's seed), the driver's view, and one driving frame at each quality
# level (chosen in the store, applied by the main menu, then level 1 started from the menus), a
# mission bay while driving up to it and while parked in it, and the on-foot character's line-up
# and walk.
# Usage: scripts/look-screenshots.sh [build/src/game]
set -euo pipefail
cd "$(dirname "$0")/.."
GAME="${1:-build/src/game}"
OUT=docs/looks
INPUTS="$(mktemp -d)"
trap 'rm -rf "$INPUTS"' EXIT
mkdir -p "$OUT"

player() {  # a player who has named a company and raced a little; prints the data folder
  local data
  data="$(mktemp -d)"
  for kv in "CompanyName Zelk Haulage" "DriverName Sam" "SelectedAvatar 2" "SelectedLogo 4" \
            "TotalCoins 1250" "UnlockedLevelsCount 3" "Star0 3" "Star1 2" "TotalLevels 20"; do
    set -- $kv
    key="$1"; shift
    "$GAME" prefs set "$key" "$*" --data-dir "$data" > /dev/null
  done
  "$GAME" prefs set LastSavedTime "$(date '+%Y-%m-%d %H:%M:%S %:z')" --data-dir "$data" > /dev/null
  "$GAME" prefs set NextDailyRewardToShowIndex 3 --data-dir "$data" > /dev/null
  echo "$data"
}

shot() {  # shot NAME SCENE SECONDS SEED INPUT DATA
  "$GAME" --offscreen --scene "$2" --data-dir "$6" --seed "$4" --seconds "$3" --input "$5" \
    --screenshot "$OUT/$1.png" --size 1280x720 > /dev/null
  rm -rf "$6"
}

files=(electricsedan sportscoupe musclecar suv supercar hypercar hybridhypercar truck monster_truck heavy_truck)
for n in "${!files[@]}"; do
  input="$INPUTS/garage_$n.input"
  echo "0.3 click Canvas/MainPanel/Garage" > "$input"
  for ((k = 0; k < n; ++k)); do echo "$(awk "BEGIN{print 0.6 + 0.2 * $k}") click Canvas/Garage/Next" >> "$input"; done
  shot "garage_${n}_${files[$n]}" MainMenu "$(awk "BEGIN{print 1.4 + 0.2 * $n}")" 1 "$input" "$(player)"
done

drive="$INPUTS/drive.input"
printf '0.5 click Canvas/ObjectiveScreen/Window/Ok\n0.6 axis Vertical 1\n' > "$drive"
for theme in "green 2" "snow 8" "sand 10"; do
  set -- $theme
  data="$(player)"
  "$GAME" prefs set SelectedLevel 3 --data-dir "$data" > /dev/null
  shot "drive_$1" GamePlay 3.5 "$2" "$drive" "$data"
done

data="$(player)"
"$GAME" prefs set SelectedLevel 10 --data-dir "$data" > /dev/null
shot showroom GamePlay 2 2 "$drive" "$data"

interior="$INPUTS/interior.input"
printf '0.5 click Canvas/ObjectiveScreen/Window/Ok\n0.6 axis Vertical 1\n1.0 click Canvas/HUD/Camera\n' > "$interior"
data="$(player)"
"$GAME" prefs set SelectedLevel 1 --data-dir "$data" > /dev/null
shot interior GamePlay 2.5 2 "$interior" "$data"

bay="$INPUTS/bay.input"
printf '1.5 click Canvas/ObjectiveScreen/Window/Ok\n1.6 axis Vertical 0.7\n4.85 axis Vertical -1\n6.05 axis Vertical 0\n' > "$bay"
for moment in "approach 4.4" "parked 8.0"; do
  set -- $moment
  data="$(player)"
  "$GAME" prefs set SelectedMode 2 --data-dir "$data" > /dev/null
  "$GAME" prefs set SelectedLevel 0 --data-dir "$data" > /dev/null
  shot "mission_bay_$1" GamePlay "$2" 2 "$bay" "$data"
done

walk="$INPUTS/walk.input"
printf '0.5 click Canvas/ObjectiveScreen/Window/Ok\n1.4 click Canvas/OnFootLineUpScreen/Next\n2.2 click Canvas/OnFootLineUpScreen/Select\n3.0 axis Vertical 1\n' > "$walk"
for moment in "line_up 1.2" "on_foot_walk 5.2"; do
  set -- $moment
  data="$(player)"
  "$GAME" prefs set SelectedLevel 2 --data-dir "$data" > /dev/null
  shot "$1" GamePlay "$2" 2 "$walk" "$data"
done

menus="$INPUTS/quality.input"
printf '%s\n' "0.3 click Canvas/MainPanel/Play" "0.6 click Canvas/ModeSelection/ModeStunt" \
  "0.9 click Canvas/Garage/CarMenu/Continue" "1.2 click Canvas/LevelSelection/Levels/Level2" \
  "1.4 click Canvas/LevelSelection/Play" "6.0 click Canvas/ObjectiveScreen/Window/Ok" "6.1 axis Vertical 1" > "$menus"
for q in 0 1 2 3 4 5; do
  data="$(player)"
  "$GAME" prefs set QualityLevel "$q" --data-dir "$data" > /dev/null
  shot "quality_$q" MainMenu 9.5 2 "$menus" "$data"
done
echo "screenshots written to $OUT/"
