# Shared by the playthrough scripts: $GAME is the game binary, $HERE this folder.
set -euo pipefail
GAME="$1"
HERE="$2"
DATA="$(mktemp -d)"
LOG="$DATA/run.log"
trap 'rm -rf "$DATA"' EXIT

pref() { "$GAME" prefs set "$1" "$2" --data-dir "$DATA" > /dev/null; }
get() { "$GAME" prefs get "$1" --data-dir "$DATA"; }
# A returning player who has claimed today's daily reward a moment ago: the main menu opens
# without the dialog.
claimed_today() { pref LastSavedTime "$(date '+%Y-%m-%d %H:%M:%S %:z')"; pref NextDailyRewardToShowIndex 1; }
# play SCENE INPUT SECONDS: a headless run of SCENE driven by the input script INPUT. Each run
# starts a fresh log ("--log" appends), so log counts are per run.
play() {
  : > "$LOG"
  "$GAME" --headless --scene "$1" --data-dir "$DATA" --seed 1 --seconds "$3" --input "$HERE/$2" --log "$LOG" \
    > /dev/null 2>&1 || { echo "run failed"; tail -30 "$LOG"; exit 1; }
}
# Coins the level's card gift paid in this run's log (0 when it gave diamonds or a product).
gift_coins() {
  awk '/^Tier /{t=1} t && /^Congratulations You Have Recieved [0-9]+ Coins$/{n=$5; exit} END{print n+0}' "$LOG"
}
# The card gift of this run's log was paid (for a player who had no diamonds or products before):
# its diamonds are the balance, its product is owned, its coins are in TotalCoins (the caller
# checks them with gift_coins).
expect_gift_paid() {
  local m
  m=$(awk '/^Tier /{t=1} t && /^Congratulations You Have Recieved /{print; exit}' "$LOG")
  case "$m" in
    *" Diamonds") expect "TotalDiamonds (card gift)" "$(get TotalDiamonds)" "$(echo "$m" | awk '{print $5}')" ;;
    *" Coins") echo "ok: card gift \"$m\"" ;;
    "") echo "FAIL: no card gift in the log"; exit 1 ;;
    *) # a product (the list of resources/settings/GameplaySettings.json): now owned
      local id
      case "$m" in *"Double Coins") id=0 ;; *"Fuel Can") id=1 ;; *"Nitro Tuning") id=2 ;;
        *) echo "FAIL: card gift \"$m\" names no known product"; exit 1 ;; esac
      [ "$(get Product$id 2>/dev/null || echo 0)" -gt 0 ] || { echo "FAIL: \"$m\" but Product$id is not owned"; exit 1; }
      echo "ok: card gift \"$m\", Product$id = $(get Product$id)" ;;
  esac
}
expect() {  # expect WHAT ACTUAL WANTED
  if [ "$2" != "$3" ]; then echo "FAIL: $1 is \"$2\", expected \"$3\""; tail -40 "$LOG"; exit 1; fi
  echo "ok: $1 = $2"
}
expect_log() {  # expect_log TEXT [COUNT]
  local n
  n=$(grep -cF -- "$1" "$LOG" || true)
  if [ -n "${2:-}" ]; then expect "log lines \"$1\"" "$n" "$2"
  elif [ "$n" -lt 1 ]; then echo "FAIL: no log line \"$1\""; tail -40 "$LOG"; exit 1
  else echo "ok: log has \"$1\""; fi
}
expect_one_of() {  # expect_one_of WHAT ACTUAL ALLOWED...
  local what="$1" actual="$2" v
  shift 2
  for v in "$@"; do [ "$actual" = "$v" ] && { echo "ok: $what = $actual"; return; }; done
  echo "FAIL: $what is \"$actual\", expected one of: $*"; tail -40 "$LOG"; exit 1
}
