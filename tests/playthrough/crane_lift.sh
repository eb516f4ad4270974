# Stunt level 4, the crane yard: the car stopping on the crane's pad starts the crane, whose hook
# comes down onto the crate, hooks it and lifts it. The crate passing the height check (a
# trigger that only a hooked crate, tagged "Untagged", can reach) puts a bonus coin on the pad,
# which the waiting car picks up: 10 coins.
source "$(dirname "$0")/common.sh"
pref SelectedMode 0; pref SelectedLevel 4; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 5; pref TotalCoins 100
play GamePlay crane_lift.input 16
expect_log "now coins are 110" 1
expect TotalCoins "$(get TotalCoins)" 110
