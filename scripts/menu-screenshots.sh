#!/usr/bin/env bash
# Renders the menu panels headless into docs/menus/ at 1280x720 and at a 20:9 phone shape
# (2400x1080): each docs/menus/NAME.input opens one panel from the main menu of a player who has
# named a company, raced a little and earned stars on the first levels (first_start: a fresh
# player; daily_reward: a reward due, daily_reward_countdown: claimed a moment ago, the others
# claimed a moment ago too; in_level_*: in stunt level 2 instead of the main menu, in_level_card_gift*:
# the driving-school level 0 driven to its finish). Usage:
# [ONLY="name ..."] scripts/menu-screenshots.sh [build/src/game]
set -euo pipefail
cd "$(dirname "$0")/.."
GAME="${1:-build/src/game}"
for name in ${ONLY:-$(cd docs/menus && ls *.input | sed "s/\.input$//")}; do
  DATA="$(mktemp -d)"
  if [ "$name" != first_start ]; then
    for kv in "CompanyName Zelk Haulage" "DriverName Sam" "SelectedAvatar 2" "SelectedLogo 4" \
              "TotalCoins 1250" "UnlockedLevelsCount 3" "Star0 3" "Star1 2" "TotalLevels 20"; do
      set -- $kv
      key="$1"; shift
      "$GAME" prefs set "$key" "$*" --data-dir "$DATA" > /dev/null
    done
  fi
  # Today's daily reward claimed a moment ago, so no dialog covers the panel shown.
  case "$name" in first_start|daily_reward) ;;
    *) "$GAME" prefs set LastSavedTime "$(date '+%Y-%m-%d %H:%M:%S %:z')" --data-dir "$DATA" > /dev/null
       "$GAME" prefs set NextDailyRewardToShowIndex 3 --data-dir "$DATA" > /dev/null ;; esac
  if [ "$name" = daily_reward ]; then
    "$GAME" prefs set LastSavedTime "$(date -d '-25 hours' '+%Y-%m-%d %H:%M:%S %:z')" --data-dir "$DATA" > /dev/null
    "$GAME" prefs set NextDailyRewardToShowIndex 3 --data-dir "$DATA" > /dev/null
  fi
  scene=MainMenu
  seconds=1.6
  case "$name" in
    in_level_card_gift*) scene=GamePlay; seconds=12.2; [ "$name" = in_level_card_gift_prize ] && seconds=12.6
      "$GAME" prefs set SelectedLevel 0 --data-dir "$DATA" > /dev/null
      "$GAME" prefs set firstTime 2 --data-dir "$DATA" > /dev/null ;;  # the air-control help seen before
    in_level_*) scene=GamePlay; "$GAME" prefs set SelectedLevel 1 --data-dir "$DATA" > /dev/null ;;
  esac
  for size in 1280x720 2400x1080; do
    "$GAME" --offscreen --scene "$scene" --data-dir "$DATA" --seed 1 --seconds "$seconds" \
      --input "docs/menus/$name.input" --screenshot "docs/menus/${name}_$size.png" --size "$size" > /dev/null
  done
  rm -rf "$DATA"
done
echo "screenshots written to docs/menus/"
