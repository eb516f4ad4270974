# Stunt level 0, the tutorial: the tips are completed in order (the welcome tip by its button,
# the others by the road's checkpoints), the air-control help shows at the ramp on the first run
# and its closing is remembered, the landing on the blue ramp is commented, the last checkpoint
# ends the tutorial and the level completes. A second run with the help seen does not show it.
source "$(dirname "$0")/common.sh"
pref SelectedMode 0; pref SelectedLevel 0; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 1
play GamePlay tutorial.input 30
steps=$(grep -oE "^Tutorial (step [0-9] done|finished)" "$LOG" | tr '\n' ',')
expect "tutorial steps" "$steps" "Tutorial step 0 done,Tutorial step 1 done,Tutorial step 2 done,Tutorial step 3 done,Tutorial finished,Tutorial step 4 done,"
expect_log "Air controls help shown" 1
expect firstTime "$(get firstTime)" 2
landing=$(grep -cxE "Commentary: (Perfect landing!|Smooth as butter!|Textbook touchdown!|Nailed it!)" "$LOG" || true)
expect "perfect-landing remarks" "$landing" 1
expect_log "Trying To Show AdGameComplete" 1
expect UnlockedLevelsCount "$(get UnlockedLevelsCount)" 2

play GamePlay tutorial.input 30
expect_log "Air controls help shown" 0
expect firstTime "$(get firstTime)" 2
expect_log "Tutorial finished" 1
expect_log "Trying To Show AdGameComplete" 1
