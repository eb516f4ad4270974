# Daily rewards through the game binary with its calendar clock: the first start offers day 1;
# after the claim, coming back to the menu in the same run opens nothing; the next day at 09:59
# nothing is due and the countdown shows less than a minute, at 10:00:01 day 2 is due; the
# seventh claim wraps the cycle to day 1. Day 6 gives Double Coins though it is already owned.
source "$(dirname "$0")/common.sh"
menu() { play_at "$1" daily_reward_$2.input 8; }
play_at() {  # play_at CLOCK INPUT SECONDS
  : > "$LOG"
  "$GAME" --headless --scene DailyRewardDemo --data-dir "$DATA" --seed 1 --seconds "$3" --input "$HERE/$2" \
    --clock "$1" --log "$LOG" > /dev/null 2>&1 || { echo "run failed"; tail -30 "$LOG"; exit 1; }
}
pref Product0 1
menu "2026-12-24 10:00:00" first
expect_log "Showing Daily Reward" 1
expect_log "Show Daily Reward On Day0" 1
expect_log "Congratulations You Have Recieved 100 Coins" 1
expect_log 'Scene "DailyRewardDemo" opens' 2
expect TotalCoins "$(get TotalCoins)" 100
expect NextDailyRewardToShowIndex "$(get NextDailyRewardToShowIndex)" 1
expect LastSavedTime "$(get LastSavedTime | cut -c1-19)" "2026-12-24 10:00:00"

menu "2026-12-25 09:59:00" early
expect_log "Showing Daily Reward" 0
expect_log "Next daily reward in 00:00:59" 1
expect_log "Show Daily Reward On Day1" 1
expect NextDailyRewardToShowIndex "$(get NextDailyRewardToShowIndex)" 1

menu "2026-12-25 10:00:01" claim
expect_log "Showing Daily Reward" 1
expect_log "Show Daily Reward On Day1" 1
expect TotalDiamonds "$(get TotalDiamonds)" 2

day=26
for n in 3 4 5 6 7; do
  menu "2026-12-$day 10:0$n:00" claim  # a day and a minute after the claim before
  expect_log "Show Daily Reward On Day$((n - 1))" 1
  day=$((day + 1))
done
expect NextDailyRewardToShowIndex "$(get NextDailyRewardToShowIndex)" 0
expect TotalCoins "$(get TotalCoins)" 850
expect TotalDiamonds "$(get TotalDiamonds)" 7
expect "Product1 (fuel cans)" "$(get Product1)" 5
expect "Product0 (owned Double Coins given again)" "$(get Product0)" 2

menu "2026-12-31 10:08:00" claim
expect_log "Show Daily Reward On Day0" 1
expect_log "All Rewards Before Day Are Claimed0" 1
