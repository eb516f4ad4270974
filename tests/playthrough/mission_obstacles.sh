# Mission level 3: mud lines the lane. Swerving into it puts the car back at the start (one
# reset, no chance used for it); driving the lane properly afterwards still parks in the bay and
# completes the level.
source "$(dirname "$0")/common.sh"
pref SelectedMode 2; pref SelectedLevel 3; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 4; pref TotalCoins 0
play GamePlay mission_obstacles.input 30
expect_log "Trigger Called" 1
expect_log "Car back at the level's start: Levels/Level3/Start" 1
expect_log "Trying To Show AdGameComplete" 1
expect_log "Trying To Show AdGameFail" 0
# 420 cash reward plus a bonus of 300 (little damage), 200 or 100.
expect_log "Gift Did Given Non Static" 1
expect_one_of "TotalCoins less the card gift" "$(( $(get TotalCoins) - $(gift_coins) ))" 720 620 520
expect UnlockedLevelsCount "$(get UnlockedLevelsCount)" 5
