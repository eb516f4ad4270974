# A returning player with exactly the sports coupe's price buys it in the main menu's garage: the
# balance drops to 0, the purchase is stored under the garage's key and the showroom's, the coupe
# becomes the chosen vehicle and level 2 starts with it (its top speed, 240 km/h). Leaving the
# level by the exit dialog's Yes returns to the main menu.
source "$(dirname "$0")/common.sh"
pref CompanyName Zelk; pref DriverName Sam; pref TotalCoins 500
claimed_today
pref TotalLevels 20; pref UnlockedLevelsCount 2; pref Star0 2; pref firstTime 2
: > "$LOG"
"$GAME" --headless --data-dir "$DATA" --seed 1 --seconds 7.5 --input "$HERE/menu_purchase.input" --log "$LOG" \
  > /dev/null 2>&1 || { echo "run failed"; tail -30 "$LOG"; exit 1; }
expect TotalCoins "$(get TotalCoins)" 0
expect Vehicle1 "$(get Vehicle1)" 1
expect SportsCoupe "$(get SportsCoupe)" 1
expect SelectedVehicleNum "$(get SelectedVehicleNum)" 1
expect SelectedLevel "$(get SelectedLevel)" 1
order=$(grep -oE '^Scene "[A-Za-z]+" opens' "$LOG" | sed 's/Scene "\(.*\)" opens/\1/' | tr '\n' ',')
expect "scenes" "$order" "StartLoading,MainMenu,ZELKInGameLoadingAnimated,GamePlay,ZELKInGameLoadingAnimated,MainMenu,"
expect_log "max speed is :240" 1
