# A player's first start, from the splash on an empty data folder, through the menus only: name
# the company and the driver, play stunt mode, browse the garage round to the free sedan (the
# sports coupe is refused for want of coins, nothing stored), level selection with only level 1
# open (the daily reward of day 1 claimed on the way), level 1 played to the end, Next plays level 2, Home, and the main menu's level selection
# has level 2 open with level 1's stars stored.
source "$(dirname "$0")/common.sh"
: > "$LOG"
"$GAME" --headless --data-dir "$DATA" --seed 1 --seconds 34 --input "$HERE/menu_first_start.input" --log "$LOG" \
  > /dev/null 2>&1 || { echo "run failed"; tail -30 "$LOG"; exit 1; }
order=$(grep -oE '^Scene "[A-Za-z]+" opens' "$LOG" | sed 's/Scene "\(.*\)" opens/\1/' | tr '\n' ',')
expect "scenes" "$order" "StartLoading,MainMenu,ZELKInGameLoadingAnimated,GamePlay,ZELKInGameLoadingAnimated,Gameplay,ZELKInGameLoadingAnimated,MainMenu,ZELKInGameLoadingAnimated,GamePlay,"
expect CompanyName "$(get CompanyName)" "Zelk Haulage"
expect DriverName "$(get DriverName)" "Sam"
expect SelectedAvatar "$(get SelectedAvatar)" 2
# The daily reward dialog opened once, after the profile editor, though the menu opened twice.
expect_log "Showing Daily Reward" 1
expect_log "Congratulations You Have Recieved 100 Coins" 1
expect NextDailyRewardToShowIndex "$(get NextDailyRewardToShowIndex)" 1
# The not-enough-coins dialog was open for the first OK (no warning) and closed for the second.
expect_log 'pointer target "Canvas/Garage/NotEnoughCoins/Window/Ok" is not' 2
expect "sports coupe bought" "$(get Vehicle1 2>/dev/null || true)" ""
expect "sports coupe bought in the showroom" "$(get SportsCoupe 2>/dev/null || true)" ""
expect "sedan kept" "$(get SelectedVehicleNum)" 0
# The tutorial level was completed once, with the sedan (its top speed), and paid its reward.
expect_log "Tutorial finished" 1
expect_log "max speed is :170" 3
expect "Star0 in 1..3" "$(get Star0 | grep -cE '^[123]$')" 1
expect UnlockedLevelsCount "$(get UnlockedLevelsCount)" 2
expect TotalLevels "$(get TotalLevels)" 20
expect_log "Gift Did Given Non Static" 1
coins=$(get TotalCoins)
[ "$coins" -ge 200 ] && [ $(( coins % 10 )) -eq 0 ] || { echo "FAIL: TotalCoins $coins"; exit 1; }
echo "ok: TotalCoins = $coins"
# Level 2 was picked on the second visit (level 3 stayed locked) and is the one playing.
expect SelectedLevel "$(get SelectedLevel)" 1
expect_log "Trying To Show AdGameComplete" 1
