# Mission level 6: the sliding barrier half-way down the lane, then a barrier arm before the bay
# that lifts while the car rolls up to it. Timed past the slider and slow at the arm, the car
# parks in the bay and completes the level.
source "$(dirname "$0")/common.sh"
pref SelectedMode 2; pref SelectedLevel 6; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 7; pref TotalCoins 0
play GamePlay mission_gate.input 25
expect_log "Trying To Show AdGameComplete" 1
expect_log "Trying To Show AdGameFail" 0
# 540 cash reward plus a bonus of 300 (little damage), 200 or 100.
expect_log "Gift Did Given Non Static" 1
expect_one_of "TotalCoins less the card gift" "$(( $(get TotalCoins) - $(gift_coins) ))" 840 740 640
expect UnlockedLevelsCount "$(get UnlockedLevelsCount)" 8
