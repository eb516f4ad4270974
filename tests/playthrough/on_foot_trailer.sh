# On-foot stunt level 7: the sedan stands coupled to a trailer; the character walks to it, gets
# in and tows the trailer over both jumps to the finish. The reward is paid and the stars stored.
source "$(dirname "$0")/common.sh"
pref SelectedMode 0; pref SelectedLevel 7; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 8; pref TotalCoins 0
play GamePlay on_foot_trailer.input 40
expect_log "Trailer \"Levels/Level7/OnFootTrailer\" coupled to \"Vehicles/Sedan\"" 1
expect_log "Found a vehicle component"
expect_log "Trying To Show AdGameComplete" 1
expect "Star7 in 1..3" "$(get Star7 | grep -cE '^[123]$')" 1
expect UnlockedLevelsCount "$(get UnlockedLevelsCount)" 9
expect_log "Gift Did Given Non Static" 1
coins=$(( $(get TotalCoins) - $(gift_coins) ))  # less the card gift
# 550 reward plus 10 per coin picked up on the way.
[ "$coins" -ge 550 ] && [ $(( (coins - 550) % 10 )) -eq 0 ] || { echo "FAIL: TotalCoins $coins"; exit 1; }
echo "ok: TotalCoins = $coins"
