# Mission level 8: water lies beside the bay on the outside of the bend. Overshooting into it
# fails the level at once, with chances still left: the failed panel comes up once, no coins.
source "$(dirname "$0")/common.sh"
pref SelectedMode 2; pref SelectedLevel 8; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 9; pref TotalCoins 0
play GamePlay mission_water.input 20
expect_log "Trigger Called" 1
expect_log "Trying To Show AdGameFail" 1
expect_log "Trying To Show AdGameComplete" 0
expect TotalCoins "$(get TotalCoins)" 0
expect UnlockedLevelsCount "$(get UnlockedLevelsCount)" 9
