# A crash into a crash barrier (GameFail) on stunt level 5: the failed panel shows 3 s of game
# time later in stunt mode, never in free mode. The same input drives both modes; the car hits
# the wall between 4.4 s and 5.0 s (free mode logs each hit), so the failure must land between
# 7.4 s and 8.0 s.
source "$(dirname "$0")/common.sh"
# Each run starts a fresh log (the game appends to it), so the counts below are per run.
run() { : > "$LOG"; play "$@"; }
pref SelectedLevel 5; pref SelectedVehicleNum 0; pref TotalLevels 20; pref UnlockedLevelsCount 6

pref SelectedMode 1
run GamePlay game_fail_wall.input 4.4
expect "free-mode lines before the crash" "$(grep -cF "Its a Free Mode" "$LOG")" 1
run GamePlay game_fail_wall.input 5.0
expect "free-mode lines by 5 s (start and crash)" "$(grep -cF "Its a Free Mode" "$LOG" | awk "{print (\$1 >= 2)}")" 1
run GamePlay game_fail_wall.input 12
expect_log "Trying To Show AdGameFail" 0
expect_log "pointer target \"Canvas/GameFailScreen/Window/Restart\" is not a laid-out UI element" 2

pref SelectedMode 0
run GamePlay game_fail_wall.input 7.4
expect_log "Trying To Show AdGameFail" 0
run GamePlay game_fail_wall.input 8.0
expect_log "Trying To Show AdGameFail" 1
# The failed panel is up: its restart button reloads the level.
run GamePlay game_fail_wall.input 12
expect_log "Trying To Show AdGameFail" 1
expect_log "Scene \"ZELKInGameLoadingAnimated\" opens" 1
