# The program's command line as a Linux program's: --help and --version answer without a display, an unknown
# option is refused with status 2; a game folder on the command line (here a relative one) is played instead
# of the one FABELKRAFT_GAME names, --developer opens it in the editor (the place's menu answers a right
# click); a folder that holds no game gets one German message that says what a game folder holds, and the
# program ends with status 1 without touching the folder.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game

# ---- answers without a display
without_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$E2E_PROGRAM" "$@"; }
out="$(without_display --help 2>"$E2E_TMP/err")" || e2e_fail "--help ended with $? ($(cat "$E2E_TMP/err"))"
grep -q '^Aufruf: fabelkraft \[--developer\] \[--trace\] \[SPIELORDNER\]' <<<"$out" || e2e_fail "--help printed: $out"
out="$(without_display --version 2>&1)" || e2e_fail "--version ended with $?"
[[ "$out" =~ ^fabelkraft\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || e2e_fail "--version printed: $out"
without_display --schnell >"$E2E_TMP/out" 2>"$E2E_TMP/err"
status=$?
[ "$status" = 2 ] || e2e_fail "an unknown option ended with $status, not 2"
grep -q 'Unbekannte Angabe „--schnell“' "$E2E_TMP/err" || e2e_fail "an unknown option said: $(cat "$E2E_TMP/err")"
[ ! -s "$E2E_TMP/out" ] || e2e_fail "a refused command line printed to standard output: $(cat "$E2E_TMP/out")"

# ---- another game, named relative to the working folder (the harness starts the program in $E2E_TMP)
other="$E2E_TMP/anderes Spiel"
cp -R "$E2E_GAME" "$other"
LC_ALL=C sed -i 's/Der verzauberte Wald;/Der andere Wald;/' "$other/skins/wald.fim"
caption="$(e2e_skin_caption | sed 's/Der verzauberte Wald/Der andere Wald/')"

e2e_start_display 1366x768x24
e2e_start_program --developer "anderes Spiel"
e2e_wait_window "$caption" >/dev/null
read -r x y w h <<<"$(e2e_place_area)"
e2e_click $((x + w / 2)) $((y + 20)) 3
e2e_wait_menu >/dev/null
e2e_key Escape
e2e_stop_display

# ---- a folder that holds no game
mkdir -p "$E2E_TMP/leer"
e2e_start_display 1366x768x24
e2e_start_program "$E2E_TMP/leer"
box="$(e2e_wait_message_box)"
grep -q $'ist kein Fabelkraft-Spiel.*config.ini.*Ein Spielordner enthält' <(e2e_message_boxes) ||
    e2e_fail "the message for a folder without a game: $(e2e_message_boxes)"
e2e_key Return "$box"
e2e_wait_exit 30
[ "$E2E_STATUS" = 1 ] || e2e_fail "the program ended with $E2E_STATUS after the folder without a game, not 1"
[ -z "$(ls -A "$E2E_TMP/leer")" ] || e2e_fail "the program wrote into the folder without a game: $(ls -A "$E2E_TMP/leer")"
e2e_pass
