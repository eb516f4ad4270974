# Every screen of a stunt run without a pointer, from the start scene: the main menu's play, mode,
# garage and level selection, then the objective panel, the pause menu, the exit dialog and the
# complete screen, with the keyboard and then with the gamepad's buttons. Each
# menu step that went wrong shows: a missed Resume or No leaves the game frozen (no finish), a
# focus left on Restart or Yes reloads or leaves the level, a missed Next stays on level 1.
source "$(dirname "$0")/common.sh"
# INPUT and how often the exit dialog is closed by the back key (the keyboard run takes No).
for run in "keyboard_only.input 0" "keyboard_only.pad.input 1"; do
  read -r input closedByBack <<< "$run"
  echo "== $input"
  rm -f "$LOG"
  pref SelectedMode 0; pref SelectedLevel 0; pref SelectedVehicleNum 0
  pref TotalLevels 20; pref UnlockedLevelsCount 2; pref firstTime 2; pref DriverName Sam
claimed_today
  play StartLoading "$input" 40
  expect_log 'Scene "GamePlay" opens' 1
  expect_log "Trying To Show AdGamePause" 1
  expect_log "Instantiating Exit Dialogue" 1
  expect_log "Destroy Exit Dialogue" "$closedByBack"
  expect_log "Gift Did Given Non Static" 1
  expect_log "Trying To Show AdGameComplete" 1
  expect UnlockedLevelsCount "$(get UnlockedLevelsCount)" 3
  # Level 2 picked in the menu (index 1), then Next, through the loading scene, into level 3.
  expect SelectedLevel "$(get SelectedLevel)" 2
  expect_log 'Scene "Gameplay" opens' 1
done
