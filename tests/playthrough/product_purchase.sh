# The product screen through the game binary: a non-consumable bought with exactly enough coins
# leaves 0 and cannot be bought twice, a consumable of 5 bought twice counts 10 (coins given
# between the two), a diamond purchase without diamonds changes nothing, back returns to the
# stored scene.
source "$(dirname "$0")/common.sh"
pref TotalCoins 2000
pref ProductBackScene CardGiftDemo
play ProductPurchase product_purchase.input 4
expect_log "Trying To Purchase Double Coins Price  2000 Total Coins 2000" 1
expect_log "Updating Product Product01" 1
expect Product0 "$(get Product0)" 1
expect_log "Out 2" 3  # two fuel cans with no coins left, and the diamonds
expect TotalCoins "$(get TotalCoins)" 0
expect TotalDiamonds "$(get TotalDiamonds 2>/dev/null || echo 0)" 0
pref TotalCoins 300
play ProductPurchase product_purchase.input 4
expect_log "Updating Product Product15" 1
expect_log "Updating Product Product110" 1
expect Product1 "$(get Product1)" 10
expect TotalCoins "$(get TotalCoins)" 0
expect Product2 "$(get Product2 2>/dev/null || echo 0)" 0
expect ZELKSceneToLoadName "$(get ZELKSceneToLoadName)" CardGiftDemo
