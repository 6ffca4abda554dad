# What a killed earlier run left of its own writes goes at the next start: a copy ".<name>.fabelkraft-XXXXXX"
# beside a game file and a place-load folder "fabelkraft-place-XXXXXX" in the temporary folder (an hour old);
# a file of another naming beside them stays, and so does a place-load folder of a moment ago.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game

data="$(e2e_game_file data)" || e2e_fail "the demo has no data folder"
saves="$(e2e_game_file data/Spielstände)" || e2e_fail "the demo has no save folder"
printf '[Start]\r\n' >"$data/.skript.txt.fabelkraft-Ab12Cd"
printf '[Bild]\r\n' >"$saves/.Save3.ini.fabelkraft-Q1w2E3"
printf 'a copy of my own\r\n' >"$data/skript.txt.backup"
export TMPDIR="$E2E_TMP/temp"
mkdir -p "$TMPDIR/fabelkraft-place-Old123" "$TMPDIR/fabelkraft-place-New456"
printf '[Objekte]\r\n' >"$TMPDIR/fabelkraft-place-Old123/objekte.txt"
touch -d '1 hour ago' "$TMPDIR/fabelkraft-place-Old123"

e2e_start_display 1366x768x24
e2e_start_program
e2e_wait_window "$(e2e_skin_caption)" >/dev/null

[ -e "$data/.skript.txt.fabelkraft-Ab12Cd" ] && e2e_fail "the copy beside the script file is still there"
[ -e "$saves/.Save3.ini.fabelkraft-Q1w2E3" ] && e2e_fail "the copy beside a save slot is still there"
[ -e "$TMPDIR/fabelkraft-place-Old123" ] && e2e_fail "the old place-load folder is still there"
[ -f "$data/skript.txt.backup" ] || e2e_fail "a file of another naming was removed"
[ -d "$TMPDIR/fabelkraft-place-New456" ] || e2e_fail "a place-load folder of a moment ago was removed"
e2e_pass
