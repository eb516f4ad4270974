# The in-level vehicle picker of the parking missions, opened from the pause panel: the sports
# coupe bought with exactly its price (balance 0, stored under the picker's and the showroom's
# keys) restarts mission 1 with it; then the sedan (free, recorded as owned when the picker
# first showed) is picked and Play restarts the mission with the sedan.
source "$(dirname "$0")/common.sh"
pref CompanyName Zelk; pref DriverName Sam; pref TotalCoins 500; pref SelectedMode 2
claimed_today
: > "$LOG"
"$GAME" --headless --data-dir "$DATA" --seed 1 --seconds 13 --input "$HERE/menu_picker.input" --log "$LOG" \
  > /dev/null 2>&1 || { echo "run failed"; tail -30 "$LOG"; exit 1; }
order=$(grep -oE '^Scene "[A-Za-z]+" opens' "$LOG" | sed 's/Scene "\(.*\)" opens/\1/' | tr '\n' ',')
expect "scenes" "$order" "StartLoading,MainMenu,ZELKInGameLoadingAnimated,GamePlay,ZELKInGameLoadingAnimated,GamePlay,ZELKInGameLoadingAnimated,Gameplay,"
expect TotalCoins "$(get TotalCoins)" 0
expect Vehicle1 "$(get Vehicle1)" 1
expect SportsCoupe "$(get SportsCoupe)" 1
expect Vehicle0 "$(get Vehicle0)" 1
expect SelectedVehicleNum "$(get SelectedVehicleNum)" 0
expect_log "Vehicle is Purchased Nowwwwww" 1
speeds=$(grep -oE "^max speed is :[0-9]+" "$LOG" | tr '\n' ',')
expect "vehicles driven" "$speeds" "max speed is :170,max speed is :240,max speed is :170,"
