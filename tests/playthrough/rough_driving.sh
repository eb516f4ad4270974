# Stunt level 4 driven roughly: the car smashes through the plank gate (its hinges and fixed
# joints snap), loses parts of its own on the hard landings, and still reaches the finish. Every
# snapped joint that is watched for damage adds 5.5 (hinge) or 3.5 (fixed) to the damage score,
# so the damage is summed from the "Joint broke: ..." lines and the stars stored for the level
# must be the ones that damage earns (up to 50 %: 1 star, up to 70 %: 2, above: 3).
source "$(dirname "$0")/common.sh"
pref SelectedMode 0; pref SelectedLevel 4; pref SelectedVehicleNum 0
pref TotalLevels 20; pref UnlockedLevelsCount 5; pref TotalCoins 100
play GamePlay rough_driving.input 24
expect_log "Joint broke: HingeJoint on \"Levels/Level4/Track/PlankGate/"
expect_log "Vehicle part broke off: Vehicles/Sedan/"
expect_log "Trying To Show AdGameComplete" 1
hinges=$(grep -c '^Joint broke: HingeJoint on "\(Levels/Level4/Track\|Vehicles/Sedan\)/' "$LOG" || true)
fixed=$(grep -c '^Joint broke: FixedJoint on "\(Levels/Level4/Track\|Vehicles/Sedan\)/' "$LOG" || true)
damage=$(( hinges * 55 + fixed * 35 ))  # tenths of a percent
[ "$damage" -gt 1000 ] && damage=1000
if [ "$damage" -le 500 ]; then stars=1; elif [ "$damage" -le 700 ]; then stars=2; else stars=3; fi
echo "ok: $hinges hinges and $fixed fixed joints snapped: damage $((damage / 10)).$((damage % 10)) %"
expect Star4 "$(get Star4)" "$stars"
expect UnlockedLevelsCount "$(get UnlockedLevelsCount)" 6
