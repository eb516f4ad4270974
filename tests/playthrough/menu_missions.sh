# The parking missions through the menus, from the splash on an empty data folder: the mode
# chooser stores mode 2 (the daily reward dialog closed unclaimed on the way), mission 1 is
# played to the end and its card gift collected, Next plays mission 2, Home, and the
# missions' level selection has mission 2 open.
source "$(dirname "$0")/common.sh"
: > "$LOG"
"$GAME" --headless --data-dir "$DATA" --seed 1 --seconds 28 --input "$HERE/menu_missions.input" --log "$LOG" \
  > /dev/null 2>&1 || { echo "run failed"; tail -30 "$LOG"; exit 1; }
order=$(grep -oE '^Scene "[A-Za-z]+" opens' "$LOG" | sed 's/Scene "\(.*\)" opens/\1/' | tr '\n' ',')
expect "scenes" "$order" "StartLoading,MainMenu,ZELKInGameLoadingAnimated,GamePlay,ZELKInGameLoadingAnimated,Gameplay,ZELKInGameLoadingAnimated,MainMenu,ZELKInGameLoadingAnimated,GamePlay,"
expect SelectedMode "$(get SelectedMode)" 2
expect DriverName "$(get DriverName)" "Sam"
expect_log "Showing Daily Reward" 1
expect "daily reward unclaimed" "$(get LastSavedTime 2>/dev/null || true)" ""
expect_log "Trying To Show AdGameComplete" 1
# 300 cash reward plus a bonus of 300 (little damage), 200 or 100.
expect_log "Gift Did Given Non Static" 1
expect_one_of "TotalCoins less the card gift" "$(( $(get TotalCoins) - $(gift_coins) ))" 600 500 400
expect UnlockedLevelsCount "$(get UnlockedLevelsCount)" 2
expect SelectedLevel "$(get SelectedLevel)" 1
