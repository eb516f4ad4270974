# The showroom (stunt level 10): walk to the muscle car's display with exactly its price in
# coins, buy it (the balance drops to 0 and "MuscleCar" is stored as 1), select it: the clock
# starts again at 18000 (05:00) and the car drives off from the start line, picking up the coin
# before the first jump.
source "$(dirname "$0")/common.sh"
pref SelectedMode 0; pref SelectedLevel 10; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 11; pref TotalCoins 1000
play GamePlay showroom.input 10
expect_log "current vehicle index 2"
expect_log "Showroom: driving MuscleCar, level clock from 18000" 1
expect MuscleCar "$(get MuscleCar)" 1
# Nothing was left after the purchase: the first coin on the road makes 10.
expect_log "now coins are 10" 1
expect TotalCoins "$(get TotalCoins)" 10
