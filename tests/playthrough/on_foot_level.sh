# On-foot stunt level 2: the level opens on the character line-up; one press of "next" and
# "select" pick character 1, the character walks from the yard to the parked car, gets in, out
# and in again, and drives to the finish. The reward is paid and the next level unlocks.
source "$(dirname "$0")/common.sh"
pref SelectedMode 0; pref SelectedLevel 2; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 3; pref TotalCoins 0
play GamePlay on_foot_level.input 45
expect SelectedCharacter "$(get SelectedCharacter)" 1
expect_log "Found a vehicle component"
expect_log "Get out 2" 1
expect_log "Trying To Show AdGameComplete" 1
expect "Star2 in 1..3" "$(get Star2 | grep -cE '^[123]$')" 1
expect UnlockedLevelsCount "$(get UnlockedLevelsCount)" 4
expect_log "Gift Did Given Non Static" 1
coins=$(( $(get TotalCoins) - $(gift_coins) ))  # less the card gift
# 300 reward plus 10 per coin picked up on the way.
[ "$coins" -ge 300 ] && [ $(( (coins - 300) % 10 )) -eq 0 ] || { echo "FAIL: TotalCoins $coins"; exit 1; }
echo "ok: TotalCoins = $coins"
