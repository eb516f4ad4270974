# Mission level 4: a weight swings across the lane under a gantry. Timed to pass while it is
# out at one end of its swing, the car gets by and parks in the bay: the level completes.
source "$(dirname "$0")/common.sh"
pref SelectedMode 2; pref SelectedLevel 4; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 5; pref TotalCoins 0
play GamePlay mission_pendulum.input 20
expect_log "Trying To Show AdGameComplete" 1
expect_log "Trying To Show AdGameFail" 0
# 460 cash reward plus a bonus of 300 (little damage), 200 or 100.
expect_log "Gift Did Given Non Static" 1
expect_one_of "TotalCoins less the card gift" "$(( $(get TotalCoins) - $(gift_coins) ))" 760 660 560
expect UnlockedLevelsCount "$(get UnlockedLevelsCount)" 6
