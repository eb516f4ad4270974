# Settings survive a restart: sound off, the tilt scheme and a remapped key are stored from the
# main menu and are still there after the game starts again; Escape twice in the main menu opens
# and closes the exit dialog (the time scale it set is undone; tests/app checks the scale).
source "$(dirname "$0")/common.sh"
pref CompanyName Zelk; pref DriverName Sam
claimed_today
: > "$LOG"
"$GAME" --headless --data-dir "$DATA" --seed 1 --seconds 4 --input "$HERE/menu_settings.input" --log "$LOG" \
  > /dev/null 2>&1 || { echo "run failed"; tail -30 "$LOG"; exit 1; }
expect SoundOFF "$(get SoundOFF)" 1
expect Controls "$(get Controls)" 2
expect "handbrake key" "$(get Binding.Keyboard.Handbrake)" LeftShift
expect_log "Instantiating Exit Dialogue" 1
expect_log "Destroy Exit Dialogue" 1
expect_log "Quting Application" 0
# A second start, menus only: nothing is reset.
: > "$LOG"
"$GAME" --headless --data-dir "$DATA" --seed 1 --seconds 3 --log "$LOG" > /dev/null 2>&1 || { echo "run failed"; exit 1; }
expect_log 'Scene "MainMenu" opens' 1
expect SoundOFF "$(get SoundOFF)" 1
expect Controls "$(get Controls)" 2
expect "handbrake key" "$(get Binding.Keyboard.Handbrake)" LeftShift
