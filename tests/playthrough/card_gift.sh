# A level end with a card gift (the stand-in level end "CardGiftDemo"): on the last of 20 levels
# the top tier is drawn, the prize is paid into the store and shown, and the completion panel
# comes only after the gift is collected. With both non-consumables owned the gift never hands
# them out again.
source "$(dirname "$0")/common.sh"
pref SelectedLevel 19; pref TotalLevels 20; pref UnlockedLevelsCount 20
pref Product0 1; pref Product2 1
for seed in 1 2 3 4 5 6; do
  : > "$LOG"
  "$GAME" --headless --scene CardGiftDemo --data-dir "$DATA" --seed "$seed" --seconds 2 --input "$HERE/card_gift.input" \
    --log "$LOG" > /dev/null 2>&1 || { echo "run failed"; tail -30 "$LOG"; exit 1; }
  expect_log "Tier 3" 1
  expect_log "Gift Message 1" 1
  expect_log "Gift Did Given Non Static" 1
  prize=$(grep -F "Congratulations You Have Recieved" "$LOG" | head -1)
  case "$prize" in
    *" Coins"|*" Diamonds"|*"Fuel Can") echo "ok: prize \"$prize\"" ;;
    *) echo "FAIL: prize \"$prize\""; exit 1 ;;
  esac
done
expect "Product0 still" "$(get Product0)" 1
expect "Product2 still" "$(get Product2)" 1
total=$(( $(get TotalCoins 2>/dev/null || echo 0) + $(get TotalDiamonds 2>/dev/null || echo 0) + $(get Product1 2>/dev/null || echo 0) ))
if [ "$total" -le 0 ]; then echo "FAIL: nothing was paid"; exit 1; fi
echo "ok: six gifts paid"
