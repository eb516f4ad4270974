# Adverts through the game binary with the example settings server on 127.0.0.1: from the splash,
# the start-up dialogs in the main menu, stunt level 1 with its advert points (the pause and the
# completion show a test advert of a network their settings allow), home; a second start
# watches the main menu's rewarded video, which adds exactly 1000 coins, and opens the
# developers' Ads test screen and comes back. Then the same level
# run with the server down completes without waiting for it, and shows no advert.
source "$(dirname "$0")/common.sh"
SERVER_DIR="$HERE/../../tools/ad_server"
PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SERVER_DIR" > "$DATA/server.log" 2>&1 &
SERVER=$!
trap 'kill "$SERVER" 2>/dev/null || true; [ -n "${KEEP_LOG:-}" ] && cp "$LOG" "$KEEP_LOG"; rm -rf "$DATA"' EXIT
export ZELK_AD_SERVER="http://127.0.0.1:$PORT/advertisement_settings/"
for _ in $(seq 100); do  # up to 10 s for the server to listen
  python3 -c "import urllib.request as u; u.urlopen('${ZELK_AD_SERVER}ApplicationBrands.xml', timeout=1)" \
    2> /dev/null && break
  sleep 0.1
done
# Networks that always fill and never fail a show, so the run repeats.
cat > "$DATA/fill.json" << 'FILL'
{ "networks": {
  "DirectAds": { "fillRate": 1, "showFailRate": 0, "advertSeconds": 3 },
  "Mediation": { "fillRate": 1, "showFailRate": 0, "advertSeconds": 3 },
  "VideoAds": { "fillRate": 1, "showFailRate": 0, "advertSeconds": 3 },
  "PromoNetwork": { "fillRate": 1, "showFailRate": 0, "advertSeconds": 3 } } }
FILL
export ZELK_AD_FILL="$DATA/fill.json"
returning_player() {
  pref CompanyName Zelk; pref DriverName Sam; pref SelectedMode 0; pref SelectedVehicleNum 0
  pref TotalLevels 20; pref UnlockedLevelsCount 1; pref firstTime 2
  claimed_today
}
run() {  # run INPUT SECONDS: from the splash
  : > "$LOG"
  "$GAME" --headless --data-dir "$DATA" --seed 1 --seconds "$2" --input "$1" --log "$LOG" \
    > /dev/null 2>&1 || { echo "run failed"; tail -30 "$LOG"; exit 1; }
}
scenes() { grep -oE '^Scene "[A-Za-z]+" opens' "$LOG" | sed 's/Scene "\(.*\)" opens/\1/' | tr '\n' ','; }
# after POINT: the network chosen at the advert point POINT, then the test advert shown before
# the next point ("-" for none).
after() {
  awk -v point="Trying To Show Ad$1" '
    $0 == point { on = 1; next }
    on && /^Trying To Show Ad(GameStart|PlayButtonPress|SelectionScene|GameplayStart|GamePause|GameComplete|GameFail|GameplayHome)$/ { exit }
    on && !kind && /^Trying To Show Ad/ { kind = substr($0, 18) }
    on && !shown && /^Showing test advert: / { shown = substr($0, 22) }
    END { print (kind ? kind : "-") "|" (shown ? shown : "-") }' "$LOG"
}
LEVEL_RUN="StartLoading,MainMenu,ZELKInGameLoadingAnimated,GamePlay,ZELKInGameLoadingAnimated,MainMenu,"

echo "== server up"
returning_player
run "$HERE/menu_adverts.input" 360
expect "scenes" "$(scenes)" "$LEVEL_RUN"
expect_log "Reading Brand Online 4"
expect_log "Adinitializer Initialized True" 1
# The start-up dialogs: each shown once, closed by its button and by the back key.
expect PrivacyPolicy "$(get PrivacyPolicy)" 1
expect InformationVersion1 "$(get InformationVersion1)" 1
expect_log 'Back key closes "Canvas/InformationDialogueInstance"' 1
for point in PlayButtonPress GameplayStart GamePause GameComplete GameplayHome; do
  expect_log "Trying To Show Ad$point" 1
done
IFS='|' read -r kind shown <<< "$(after GamePause)"
expect_one_of "pause advert network" "$kind" Mediation DirectAds
expect "pause advert shown" "$shown" "$kind Interstitial"
IFS='|' read -r kind shown <<< "$(after GameComplete)"
expect_one_of "completion advert network" "$kind" DirectAds VideoAds
expect "completion advert shown" "$shown" "$kind Interstitial"
expect "home advert (chosen, but within 30 s of the last)" "$(after GameplayHome)" "DirectAds|-"
expect_log "Gift Did Given Non Static" 1
expect UnlockedLevelsCount "$(get UnlockedLevelsCount)" 2

echo "== server up, the rewarded video"
before=$(get TotalCoins)
run "$HERE/menu_adverts_video.input" 310
expect_log "Rewarded video paid 1000 coins" 1
expect "TotalCoins after the video" "$(get TotalCoins)" "$(( before + 1000 ))"
# The Ads test button opens "AdsTestScene", whose Back returns to the main menu.
expect "scenes" "$(scenes)" "StartLoading,MainMenu,ZELKInGameLoadingAnimated,AdsTestScene,ZELKInGameLoadingAnimated,MainMenu,"

echo "== server down"
kill "$SERVER"; wait "$SERVER" 2> /dev/null || true
rm -rf "$DATA"; mkdir -p "$DATA"
cat > "$DATA/fill.json" << 'FILL'
{ "networks": { "DirectAds": { "fillRate": 1, "showFailRate": 0, "advertSeconds": 3 } } }
FILL
returning_player
# No settings, so no start-up dialogs: the lines that close them are left out.
grep -vE 'Dialogue|Escape' "$HERE/menu_adverts.input" > "$DATA/offline.input"
start=$(date +%s)
run "$DATA/offline.input" 360
took=$(( $(date +%s) - start ))
expect "scenes" "$(scenes)" "$LEVEL_RUN"
expect_log "Error Retrieving Server Ads File"
expect_log "Adinitializer Initialized True" 1
expect_log "Showing test advert: " 0
expect_log "Gift Did Given Non Static" 1
[ "$took" -lt 60 ] || { echo "FAIL: the run with the server down took $took s"; exit 1; }
echo "ok: the run with the server down took $took s"
