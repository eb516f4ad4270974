# Mission level 0: stand still until the countdown runs out; "TimesUp" fails the level.
source "$(dirname "$0")/common.sh"
pref SelectedMode 2; pref SelectedLevel 0; pref SelectedVehicleNum 0; pref TotalCoins 0
play GamePlay mission_time_up.input 110
expect_log "Trying To Show AdGameFail" 1
expect TotalCoins "$(get TotalCoins)" 0
