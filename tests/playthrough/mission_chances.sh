# Mission level 0: ram the bay's back wall again and again. Every new contact uses a chance; the
# one after the last fails the level, and the failed panel comes up once.
source "$(dirname "$0")/common.sh"
pref SelectedMode 2; pref SelectedLevel 0; pref SelectedVehicleNum 0; pref TotalCoins 0
play GamePlay mission_chances.input 60
expect_log "Trying To Show AdGameFail" 1
expect TotalCoins "$(get TotalCoins)" 0
