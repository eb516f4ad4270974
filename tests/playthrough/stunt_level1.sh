# Stunt level 1, which finishes on throttle alone: drive over the jump to the finish. The reward is paid, the stars of the damage
# are stored, the next level unlocks and the completion advert is requested.
source "$(dirname "$0")/common.sh"
pref SelectedMode 0; pref SelectedLevel 1; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 2; pref TotalCoins 100
# The air-control help at the first jump has been seen (tutorial.sh plays it).
pref firstTime 2
play GamePlay stunt_level1.input 40
expect_log "Trying To Show AdGameComplete" 1
expect "Star1 in 1..3" "$(get Star1 | grep -cE '^[123]$')" 1
expect UnlockedLevelsCount "$(get UnlockedLevelsCount)" 3
expect_log "Gift Did Given Non Static" 1
expect_gift_paid
coins=$(( $(get TotalCoins) - $(gift_coins) ))  # less the card gift
# 250 reward plus 10 per coin picked up on the way.
[ "$coins" -ge 350 ] && [ $(( (coins - 350) % 10 )) -eq 0 ] || { echo "FAIL: TotalCoins $coins"; exit 1; }
echo "ok: TotalCoins = $coins"
