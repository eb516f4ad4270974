# The level container file for level designers: export the stunt scene's start positions, read
# the file back; a missing or malformed file fails with its reason and creates nothing.
source "$(dirname "$0")/common.sh"
out=$("$GAME" levels export "$DATA/stunt.xml" StuntLevels)
echo "$out" | grep -q "20 level(s)" || { echo "FAIL: export said: $out"; exit 1; }
check=$("$GAME" levels check "$DATA/stunt.xml")
expect "levels read back" "$(echo "$check" | tail -1)" "20 level(s)"
echo "$check" | grep -q "^level 19: .*difficulty 20$" || { echo "FAIL: $check"; exit 1; }
"$GAME" levels export "$DATA/stunt.xml" StuntLevels > /dev/null
expect "export over an existing file" "$("$GAME" levels check "$DATA/stunt.xml" | tail -1)" "20 level(s)"
if "$GAME" levels check "$DATA/missing.xml" 2> "$DATA/err"; then echo "FAIL: a missing file read"; exit 1; fi
grep -q "no level file" "$DATA/err" || { echo "FAIL: $(cat "$DATA/err")"; exit 1; }
[ ! -e "$DATA/missing.xml" ] || { echo "FAIL: the missing file was created"; exit 1; }
head -c 300 "$DATA/stunt.xml" > "$DATA/cut.xml"
if "$GAME" levels check "$DATA/cut.xml" 2> "$DATA/err"; then echo "FAIL: a truncated file read"; exit 1; fi
grep -q "not an XML document" "$DATA/err" || { echo "FAIL: $(cat "$DATA/err")"; exit 1; }
echo "ok: missing and truncated files refused"
