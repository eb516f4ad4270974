# Daily rewards in the shipped main menu, from the splash, on the calendar clock: a first start
# opens the dialog only once the profile is set up, day 1 claimable; the claim at 10:00 pays; back
# to the menu from a level in the same run opens nothing. The next day at 09:59 nothing is due
# and the menu's button shows under a minute to go; at 10:00:01 day 2 is due and opens by itself.
source "$(dirname "$0")/common.sh"
run() {  # run CLOCK INPUT SECONDS
  : > "$LOG"
  "$GAME" --headless --data-dir "$DATA" --seed 1 --seconds "$3" --input "$HERE/$2" --clock "$1" --log "$LOG" \
    > /dev/null 2>&1 || { echo "run failed"; tail -30 "$LOG"; exit 1; }
}
run "2026-12-24 09:59:57" menu_daily_reward_first.input 11
order=$(grep -oE '^Scene "[A-Za-z]+" opens' "$LOG" | sed 's/Scene "\(.*\)" opens/\1/' | tr '\n' ',')
expect "scenes" "$order" "StartLoading,MainMenu,ZELKInGameLoadingAnimated,GamePlay,ZELKInGameLoadingAnimated,MainMenu,"
expect DriverName "$(get DriverName)" "Sam"
# While the profile editor was up there was no dialog to click (one click: press and release).
expect_log 'pointer target "Canvas/DailyRewardDialogue/Window/Claim" is not' 2
expect_log "Showing Daily Reward" 1
expect_log "Show Daily Reward On Day0" 1
expect_log "All Rewards Before Day Are Claimed0" 1
expect_log "Congratulations You Have Recieved 100 Coins" 1
expect TotalCoins "$(get TotalCoins)" 100
expect NextDailyRewardToShowIndex "$(get NextDailyRewardToShowIndex)" 1
expect LastSavedTime "$(get LastSavedTime | cut -c1-19)" "2026-12-24 10:00:00"

# The next day a minute early: straight into the menu, nothing opens; the button counts down.
run "2026-12-25 09:59:00" menu_daily_reward_button.input 3.5
expect_log "Showing Daily Reward" 0
countdown=$(grep -oE "Next daily reward in [0-9:]+" "$LOG" | head -1)
case "$countdown" in "Next daily reward in 00:00:"[0-5][0-9]) echo "ok: $countdown" ;;
  *) echo "FAIL: countdown \"$countdown\""; tail -20 "$LOG"; exit 1 ;; esac
expect_log 'Back key closes "Canvas/DailyRewardDialogue"' 1
# A day after the first start the rating prompt opened (day based) and Escape closed it.
expect_log 'Back key closes "Canvas/RatingDialogueInstance"' 1
expect_log "Instantiating Exit Dialogue" 0
expect NextDailyRewardToShowIndex "$(get NextDailyRewardToShowIndex)" 1
expect TotalDiamonds "$(get TotalDiamonds 2>/dev/null || echo 0)" 0

# A second after the day is up: day 2 (2 diamonds) opens by itself and is claimed with Return.
run "2026-12-25 10:00:01" menu_daily_reward_claim.input 3
expect_log "Showing Daily Reward" 1
expect_log "Show Daily Reward On Day1" 1
expect TotalDiamonds "$(get TotalDiamonds)" 2
expect NextDailyRewardToShowIndex "$(get NextDailyRewardToShowIndex)" 2
