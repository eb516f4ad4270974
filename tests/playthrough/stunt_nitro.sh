# Stunt level 0: the nitro boost on Q raises the car's speed at once and costs no parts, so no
# damage (and no free stars) comes of it; letting go restores the top speed.
source "$(dirname "$0")/common.sh"
pref SelectedMode 0; pref SelectedLevel 0; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 1; pref TotalCoins 100; pref firstTime 2
play GamePlay stunt_nitro.input 10
expect_log "max speed is :170" 1
expect_log "Key up" 1
# "SPEED " before the write (the car's own speed) and after it (the boosted top speed, 255).
expect "boosted speed" "$(grep -F 'SPEED ' "$LOG" | tail -1)" "SPEED 255"
expect_log "Joint broke" 0
expect_log "Vehicle part broke off" 0
