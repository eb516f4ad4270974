# Gates with prices: on stunt level 3 the side lane's gate costs 500. Bought with 2600 coins it
# charges 500 once, its bars go and the lane leads to its own finish; in the next run it is open
# from the start and costs nothing (its unlock button is gone). On level 15 (2000) a balance of
# 1999 brings up the not-enough-coins dialog and keeps every coin.
source "$(dirname "$0")/common.sh"
pref SelectedMode 0; pref SelectedVehicleNum 0; pref TotalLevels 20; pref UnlockedLevelsCount 16
UNLOCK_IGNORED='pointer target "Canvas/GatePanel/Window/Locked/Unlock" is not a laid-out UI element'
DIALOG_IGNORED='pointer target "Canvas/LackCoinsDialog/Window/Ok" is not a laid-out UI element'
coin_lines() { grep -cF "now coins are" "$LOG" || true; }

pref SelectedLevel 3; pref TotalCoins 2600
play GamePlay gate_unlock.input 20
expect_log "$UNLOCK_IGNORED" 0
expect_log "$DIALOG_IGNORED" 2
expect_log "now coins are 2110"
expect_log "Trying To Show AdGameComplete" 1
expect "Gate Level3" "$(get "Gate Level3")" 1
# 2600 - 500 for the gate + 10 per coin + 350 for level 3.
expect TotalCoins "$(get TotalCoins)" $(( 2100 + 10 * $(coin_lines) + 350 + $(gift_coins) ))

before=$(get TotalCoins)
play GamePlay gate_unlock.input 20
expect_log "Unlocking 1" 1
expect_log "$UNLOCK_IGNORED" 2
expect_log "Trying To Show AdGameComplete" 1
expect TotalCoins "$(get TotalCoins)" $(( before + 10 * $(coin_lines) + 350 + $(gift_coins) ))

pref SelectedLevel 15; pref TotalCoins 1999
play GamePlay gate_unlock.input 12
expect_log "$UNLOCK_IGNORED" 0
expect_log "$DIALOG_IGNORED" 0
expect_log "Trying To Show AdGameComplete" 0
expect TotalCoins "$(get TotalCoins)" 1999
expect "Gate Level15" "$(get "Gate Level15" 2>/dev/null || echo unset)" unset
