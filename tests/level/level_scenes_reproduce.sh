#!/usr/bin/env bash
# The committed level scenes are exactly what their generator writes (with the theme's values
# applied as `game style apply` writes them): a hand edit or a forgotten regeneration fails.
# Arguments: the game binary, the repository root.
set -euo pipefail
GAME="$1"
ROOT="$2"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
ZELK_SCENES_OUT="$OUT" python3 "$ROOT/scripts/make-level-scenes.py" > /dev/null
"$GAME" style apply "$OUT/stunt_levels.json" "$OUT/mission_levels.json" > /dev/null
status=0
for scene in stunt_levels.json mission_levels.json; do
  if ! cmp -s "$OUT/$scene" "$ROOT/resources/scenes/$scene"; then
    echo "FAIL: resources/scenes/$scene differs from scripts/make-level-scenes.py's output;" \
         "run it, then build/src/game style apply"
    diff "$OUT/$scene" "$ROOT/resources/scenes/$scene" | head -20 || true
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "ok: the level scenes match their generator"
exit "$status"
