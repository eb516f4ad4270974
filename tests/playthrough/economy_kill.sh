# Killed right after a claim or a purchase is logged (kill -9, 20 runs: ten daily claims, ten
# fuel-can purchases): the next start has every balance and owned count.
source "$(dirname "$0")/common.sh"
run_until() {  # run_until LINE ARGS...: start the game, kill -9 as soon as LINE is in the log
  local line="$1"; shift
  : > "$LOG"
  "$GAME" --headless --data-dir "$DATA" --seed 1 --seconds 604800 --log "$LOG" "$@" > /dev/null 2>&1 &
  local pid=$! waited=0  # a week of play (the longest run): still running when the line appears
  until grep -qF -- "$line" "$LOG"; do
    sleep 0.01
    waited=$((waited + 1))
    if [ $waited -gt 3000 ]; then kill -9 $pid; echo "FAIL: no \"$line\""; tail -20 "$LOG"; exit 1; fi
  done
  kill -9 $pid
  wait $pid 2> /dev/null || true
}
echo "0.3 click Canvas/DailyRewardDialogue/Window/Claim" > "$DATA/claim.input"
echo "0.3 click Canvas/Shop/Cells/Product1/BuyWithCoins" > "$DATA/buy.input"
cycle=(100 0 0 250 0 0 500)  # coins of each day; days 2 and 5 pay diamonds, 3 and 6 products
coins=0
for i in $(seq 0 9); do
  day=$(printf "2027-01-%02d 10:%02d:00" $((i + 1)) $i)  # a day and a minute after the claim before
  run_until "Congratulations You Have Recieved" --scene DailyRewardDemo --clock "$day" --input "$DATA/claim.input"
  coins=$((coins + ${cycle[$((i % 7))]}))
  expect "claims after run $((i + 1))" "$(get NextDailyRewardToShowIndex)" $(((i + 1) % 7))
  expect "coins after claim $((i + 1))" "$(get TotalCoins)" $coins
done
cans=$(get Product1)
pref TotalCoins 1500
for i in $(seq 1 10); do
  run_until "Updating Product Product1" --scene ProductPurchase --input "$DATA/buy.input"
  expect "coins after purchase $i" "$(get TotalCoins)" $((1500 - 150 * i))
  expect "fuel cans after purchase $i" "$(get Product1)" $((cans + 5 * i))
done
