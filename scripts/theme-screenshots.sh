#!/usr/bin/env bash
# Headless screenshots of the themed, animated screens into docs/themes/:
#  - the main menu and a level's completion panel under every theme (THEME_main_menu.png,
#    THEME_level_complete.png): each theme is selected and applied in turn, then the theme that
#    was selected before is applied again, so resources/ ends as it started;
#  - every menu panel and dialog of docs/menus/NAME.input while it fades in (anim/NAME_showing.png,
#    a few hundredths of a second after the input's last click) and at rest (anim/NAME_rest.png);
#  - the panels that Escape closes, mid-way through their fade-out (anim/NAME_hiding.png), with
#    the panel shown next already under it.
# Usage: [ONLY="name ..."] scripts/theme-screenshots.sh [build/src/game]
set -euo pipefail
cd "$(dirname "$0")/.."
GAME="${1:-build/src/game}"
OUT=docs/themes
mkdir -p "$OUT/anim"

# A player who has named a company, raced a little and claimed today's reward a moment ago
# (PLAYER=fresh: a first start; PLAYER=due: the reward claimed 25 hours ago).
player() {
  local data="$1" kv key
  [ "${PLAYER:-}" = fresh ] && return
  for kv in "CompanyName Zelk Haulage" "DriverName Sam" "SelectedAvatar 2" "SelectedLogo 4" \
            "TotalCoins 1250" "UnlockedLevelsCount 3" "Star0 3" "Star1 2" "TotalLevels 20" \
            "NextDailyRewardToShowIndex 3" "firstTime 2"; do
    set -- $kv
    key="$1"; shift
    "$GAME" prefs set "$key" "$*" --data-dir "$data" > /dev/null
  done
  local when="now"
  [ "${PLAYER:-}" = due ] && when="-25 hours"
  "$GAME" prefs set LastSavedTime "$(date -d "$when" '+%Y-%m-%d %H:%M:%S %:z')" --data-dir "$data" > /dev/null
}

# shot SCENE SECONDS INPUT FILE [LEVEL]
shot() {
  local data
  data="$(mktemp -d)"
  player "$data"
  [ -n "${5:-}" ] && "$GAME" prefs set SelectedLevel "$5" --data-dir "$data" > /dev/null
  "$GAME" --offscreen --scene "$1" --data-dir "$data" --seed 1 --seconds "$2" --input "$3" \
    --screenshot "$4" --size 1280x720 < /dev/null > /dev/null 2>&1
  rm -rf "$data"
}

if [ -z "${ONLY:-}" ]; then
  selected="$("$GAME" style list | sed -n 's/^\* \([0-9][0-9]*\) .*/\1/p')"
  # However the run ends, the theme selected before is the one applied afterwards.
  trap '"$GAME" style select "$selected" > /dev/null; "$GAME" style apply > /dev/null' EXIT
  while read -r index name; do
    "$GAME" style select "$index" < /dev/null > /dev/null
    "$GAME" style apply < /dev/null > /dev/null
    theme="$(echo "$name" | tr 'A-Z ' 'a-z_')"
    shot MainMenu 1.6 docs/menus/main_menu.input "$OUT/${theme}_main_menu.png"
    shot GamePlay 14.0 "$OUT/level_complete.input" "$OUT/${theme}_level_complete.png" 0
  done < <("$GAME" style list | sed -n 's/^[* ] \([0-9][0-9]*\) \(.*\)$/\1 \2/p')
fi

for name in ${ONLY:-$(cd docs/menus && ls *.input | sed "s/\.input$//")}; do
  input="docs/menus/$name.input"
  last="$(grep -v '^\s*#' "$input" | awk 'NF {t = $1} END {print t + 0}')"
  scene=MainMenu level="" PLAYER=""
  case "$name" in
    first_start) PLAYER=fresh ;;
    daily_reward) PLAYER=due ;;
    in_level_card_gift*) scene=GamePlay level=0 ;;
    in_level_*) scene=GamePlay level=1 ;;
  esac
  shot "$scene" "$(awk -v t="$last" 'BEGIN {print t + 0.06}')" "$input" "$OUT/anim/${name}_showing.png" $level
  shot "$scene" "$(awk -v t="$last" 'BEGIN {print t + 0.6}')" "$input" "$OUT/anim/${name}_rest.png" $level
done
# Closed by Escape at rest, caught half-way through the 0.15 s fade-out.
for name in ${ONLY:-settings controls mode_selection garage level_selection profile}; do
  case "$name" in settings|controls|mode_selection|garage|level_selection|profile) ;; *) continue ;; esac
  input="docs/menus/$name.input"
  last="$(grep -v '^\s*#' "$input" | awk 'NF {t = $1} END {print t + 0}')"
  hiding="$(mktemp)"
  { cat "$input"; awk -v t="$last" 'BEGIN {print t + 0.6 " key Escape"}'; } > "$hiding"
  PLAYER=""
  shot MainMenu "$(awk -v t="$last" 'BEGIN {print t + 0.68}')" "$hiding" "$OUT/anim/${name}_hiding.png"
  rm -f "$hiding"
done
echo "screenshots written to $OUT/"
