# Mission level 0: drive down the lane and stand in the bay until the parking bar fills. The cash
# reward and the damage bonus are paid.
source "$(dirname "$0")/common.sh"
pref SelectedMode 2; pref SelectedLevel 0; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 1; pref TotalCoins 0
play GamePlay mission_park.input 40
expect_log "Trying To Show AdGameComplete" 1
# 300 cash reward plus a bonus of 300 (little damage), 200 or 100.
expect_log "Gift Did Given Non Static" 1
expect_gift_paid
expect_one_of "TotalCoins less the card gift" "$(( $(get TotalCoins) - $(gift_coins) ))" 600 500 400
expect UnlockedLevelsCount "$(get UnlockedLevelsCount)" 2
