# What owned products change in a stunt level: a fuel can tops the tank up at the start (one can
# used), coins on the road pay double with Double Coins, and a nitro press with Nitro Tuning
# pushes the car to 1.8 times its top speed (170 km/h: 306) instead of 1.5 (255).
source "$(dirname "$0")/common.sh"
pref SelectedMode 0; pref SelectedLevel 0; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 1; pref TotalCoins 0; pref firstTime 2
pref Product0 1; pref Product1 5; pref Product2 1
play GamePlay stunt_nitro.input 10
expect_log "Fuel can used: +50 fuel, 4 can(s) left" 1
expect Product1 "$(get Product1)" 4
expect "boosted speed" "$(grep -F 'SPEED ' "$LOG" | tail -1)" "SPEED 306"
pref TotalCoins 0; pref SelectedLevel 1; pref UnlockedLevelsCount 2
play GamePlay stunt_level1.input 40
coins=$(get TotalCoins)
# 250 reward plus 20 per coin picked up on the way, at least one.
[ "$coins" -ge 270 ] && [ $(( (coins - 250) % 20 )) -eq 0 ] || { echo "FAIL: TotalCoins $coins"; exit 1; }
expect_log "now coins are 20" 1
echo "ok: TotalCoins = $coins"
expect Product1 "$(get Product1)" 3
