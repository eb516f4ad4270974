# Free mode: the objective panel stays hidden; "next" on the completion panel moves on one level
# and reloads the level scene through the loading scene; "restart" on the pause panel reloads it
# again at the same level.
source "$(dirname "$0")/common.sh"
pref SelectedMode 1; pref SelectedLevel 0; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 1
# The air-control help at the first jump has been seen (tutorial.sh plays it).
pref firstTime 2
play GamePlay free_mode.input 40
expect_log "Its a Free Mode"
expect_log "Trying To Show AdGameComplete" 1
expect SelectedLevel "$(get SelectedLevel)" 1
expect_log "Scene \"ZELKInGameLoadingAnimated\" opens" 2
expect_log "Its a Free Mode" 3
