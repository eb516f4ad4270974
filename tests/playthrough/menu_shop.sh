# The Shop button of the shipped main menu: it stores the menu as the scene to come back to, the
# product screen sells a fuel can for coins, and its Back button returns to the main menu.
source "$(dirname "$0")/common.sh"
pref CompanyName Zelk; pref DriverName Sam; pref TotalCoins 300
claimed_today
: > "$LOG"
"$GAME" --headless --data-dir "$DATA" --seed 1 --seconds 7.5 --input "$HERE/menu_shop.input" --log "$LOG" \
  > /dev/null 2>&1 || { echo "run failed"; tail -30 "$LOG"; exit 1; }
order=$(grep -oE '^Scene "[A-Za-z]+" opens' "$LOG" | sed 's/Scene "\(.*\)" opens/\1/' | tr '\n' ',')
expect "scenes" "$order" "StartLoading,MainMenu,ZELKInGameLoadingAnimated,ProductPurchase,ZELKInGameLoadingAnimated,MainMenu,"
expect ProductBackScene "$(get ProductBackScene)" MainMenu
expect Product1 "$(get Product1)" 5
expect TotalCoins "$(get TotalCoins)" 150
