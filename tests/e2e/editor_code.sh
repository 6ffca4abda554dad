# The editor in the real window, in developer mode, with real pointer and keyboard events: a right click on
# the signpost and "Aktionscode bearbeiten" open the code panel with the signpost's script; a new script
# typed into the code box and stored (OK) lands in the script file, and the signpost then says the new text;
# the direct-input panel opens, is dragged by the pointer and closes; "Image hinzufügen" on the place adds the example object, which
# shows on the place at once; the bug-report panel shows and copies the game's address to the clipboard.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
command -v xclip >/dev/null || e2e_fail "xclip is missing (bash scripts/install-deps)"
e2e_copy_game
e2e_start_display 1366x768x24
e2e_start_program developer
e2e_wait_window "$(e2e_skin_caption)" >/dev/null

SCRIPT="$(e2e_game_file data/skript.txt)"
read -r BILD_X BILD_Y BILD_W BILD_H <<<"$(e2e_place_area)"
read -r FACTOR SHIFT _ <<<"$(e2e_skin_layout)"
# The demo's design is 768 high, as the screen: the toolbar, the status line and the panels keep their
# design sizes and only move by the shift.
[ "$FACTOR" = 1 ] || e2e_fail "this test expects the factor 1 on a 1366x768 screen, not $FACTOR"
STATUS_X=$((SHIFT + 32)) STATUS_Y=536 STATUS_W=640 STATUS_H=40
STATUS_TEXT_COLOUR=FAEAC8

# A panel is centred over the place area and keeps its design top; its controls lie inside its 2-pixel
# border. Code panel Picture5: 601 wide at top 136; bug panel Picture6: 481 wide at top 352.
centred() { awk -v w="$BILD_W" -v x="$BILD_X" -v p="$1" 'BEGIN { v = w / 2 - p / 2 + x; r = int(v); if (v - r == 0.5 && r % 2 == 0) print r; else printf "%d\n", v + 0.5 }'; }
CODE_X=$(($(centred 601) + 2)) CODE_Y=$((136 + 2))
BUG_X=$(($(centred 481) + 2)) BUG_Y=$((352 + 2))
# Toolbar buttons (design left, width): codebutton 616, 153; bugbutton 912, 137; all at top 2, 17 high.
toolbar_click() { e2e_click $(($1 + SHIFT + $2 / 2)) 10; }

status_text_pixels() {
    convert "$1" -crop "${STATUS_W}x${STATUS_H}+${STATUS_X}+${STATUS_Y}" +repage -fuzz 20% \
        -fill white -opaque "#$STATUS_TEXT_COLOUR" -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Takes settled shots until the region differs from the previous shot, up to 30 s; prints the changed shot.
shot_after_change() {
    local previous="$1" name="$2" x="$3" y="$4" w="$5" h="$6" now
    changed() { now="$(e2e_screenshot "$name")" && e2e_region_differs "$previous" "$now" "$x" "$y" "$w" "$h"; }
    e2e_until 30 changed || e2e_fail "nothing changed on screen for $name"
    echo "$now"
}

# Waits for the question of the store button, checks what it asks and answers OK.
answer_question_ok() {
    local box
    box="$(e2e_wait_message_box)" || exit 1
    case "$(e2e_message_boxes | tail -n 1)" in
        "Code eintragen"$'\t'"Sind sie sich, das sie diesen Code eintragen möchten?") ;;
        *) e2e_fail "the store button asked something else: $(e2e_message_boxes)" ;;
    esac
    e2e_key Return "$box"
    e2e_wait_gone "$box"
}

# A popup-menu entry by its place in the menu, with the keyboard, as an author may choose it, once the
# menu shows.
choose_entry() {
    local n="$1"
    e2e_wait_menu >/dev/null || exit 1
    for _ in $(seq "$n"); do xdotool key Down; done
    xdotool key Return
}

# Wait for place 01 and its greeting.
greeted() {
    e2e_region_matches "$1" "$BILD_X" "$BILD_Y" "$BILD_W" "$BILD_H" "$E2E_GAME/data/bilder/01.jpg" 20 &&
        [ "$(status_text_pixels "$1")" -ge 100 ]
}
e2e_expect_screen 30 start greeted || e2e_fail "place 01 and its greeting did not show"
shot="$E2E_SHOT"

# ---- the signpost's action script, edited and stored

read -r SIGN_X SIGN_Y <<<"$(e2e_object_point 01 1 60 30)"
e2e_click "$SIGN_X" "$SIGN_Y"
# The signpost's text: a text on the status line other than the greeting (which may leave the line before
# the click is answered).
says_something_new() {
    [ "$(status_text_pixels "$1")" -ge 100 ] && e2e_region_differs "$shot" "$1" "$STATUS_X" "$STATUS_Y" "$STATUS_W" "$STATUS_H"
}
e2e_expect_screen 30 old-sign says_something_new || e2e_fail "the signpost said nothing"
old_pixels=$(status_text_pixels "$E2E_SHOT")

before="$(e2e_screenshot before-panel)"
e2e_click "$SIGN_X" "$SIGN_Y" 3
choose_entry 4 # "Aktionscode bearbeiten"
panel=$(shot_after_change "$before" code-panel "$CODE_X" "$CODE_Y" 597 157)
e2e_region_differs "$before" "$panel" "$CODE_X" "$CODE_Y" 597 157 || e2e_fail "the code panel did not show"

NEW_SCRIPT="mesgFrisch gestrichen!"
e2e_click $((CODE_X + 8 + 280)) $((CODE_Y + 72 + 40)) # into the code box
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$NEW_SCRIPT"
typing_shows() { e2e_region_differs "$panel" "$1" "$CODE_X" $((CODE_Y + 72)) 577 81; }
e2e_expect_screen 20 typed typing_shows || e2e_fail "the code box shows no typing"
# The whole text is typed before the store button is clicked: its last letters are in the code box once the
# box stops changing.
typed="$(e2e_screenshot typed)"
e2e_click $((CODE_X + 520 + 32)) $((CODE_Y + 8 + 12)) # "eintragen"
answer_question_ok

stored() { [ "$(e2e_ini_get "$SCRIPT" 01 Aktion1)" = "$NEW_SCRIPT" ]; }
e2e_until 30 stored || e2e_fail "the script file holds Aktion1=$(e2e_ini_get "$SCRIPT" 01 Aktion1)"
panel_gone() { e2e_region_differs "$panel" "$1" "$CODE_X" "$CODE_Y" 597 157; }
e2e_expect_screen 20 after-store panel_gone || e2e_fail "the panel stayed after storing"
after_store="$(e2e_screenshot after-store)"

# The direct-input panel opens over the place, follows the pointer that drags it by its surface (between
# its caption and the code box), and closes with "schließen".
toolbar_click 616 153
direct=$(shot_after_change "$after_store" direct "$CODE_X" "$CODE_Y" 597 157)
DX=40 DY=30
xdotool mousemove --sync $((CODE_X + 300)) $((CODE_Y + 55)) mousedown 1
for step in 1 2 3 4; do
    xdotool mousemove --sync $((CODE_X + 300 + DX * step / 4)) $((CODE_Y + 55 + DY * step / 4))
    sleep 0.1
done
xdotool mouseup 1
# The code box is white: at its new place, and the old place of its top left corner shows something else.
dragged_there() {
    e2e_expect_pixel "$1" $((CODE_X + DX + 20)) $((CODE_Y + DY + 72 + 40)) FFFFFF 8 "the dragged code box"
    e2e_colour_near "$(e2e_pixel "$1" $((CODE_X + 10)) $((CODE_Y + 75)))" FFFFFF 8 &&
        e2e_fail "the code panel did not move with the pointer"
    return 0
}
e2e_expect_screen 30 dragged dragged_there
dragged="$(e2e_screenshot dragged)"
e2e_click $((CODE_X + DX + 520 + 32)) $((CODE_Y + DY + 40 + 12)) # "schließen"
closed=$(shot_after_change "$dragged" closed $((CODE_X + DX)) $((CODE_Y + DY)) 597 157)
# The next opening centres the panel across the place again; its top stays where the drag left it.
CODE_Y=$((CODE_Y + DY))

# The signpost now says the new text: a much shorter one than before (the old one may still show, or have
# left the line, when the click is answered).
e2e_click "$SIGN_X" "$SIGN_Y"
says_new_text() {
    local pixels
    pixels=$(status_text_pixels "$1")
    [ "$pixels" -ge 30 ] || e2e_fail "no text on the status line after the click ($pixels text pixels)"
    [ $((pixels * 2)) -lt "$old_pixels" ] ||
        e2e_fail "the status line does not show the short new text ($pixels text pixels, before $old_pixels)"
}
e2e_expect_screen 30 new-sign says_new_text

# ---- a new Image through "Image hinzufügen"

n=1
while [ -n "$(e2e_ini_get "$SCRIPT" 01 "Image$n")" ]; do n=$((n + 1)); done
before="$(e2e_screenshot before-add)"
e2e_click $((BILD_X + BILD_W / 2)) $((BILD_Y + 60)) 3 # the sky: no object there
choose_entry 1 # "Image hinzufügen"
shot_after_change "$before" add-panel "$CODE_X" "$CODE_Y" 597 157 >/dev/null
e2e_click $((CODE_X + 520 + 32)) $((CODE_Y + 8 + 12)) # "hinzufügen"
answer_question_ok
template="0;0;True;1;1;1;1;False;aktionen\\BEISPIEL.jpg;True;z.cur"
added_to_file() { [ "$(e2e_ini_get "$SCRIPT" 01 "Image$n")" = "$template" ]; }
e2e_until 30 added_to_file || e2e_fail "Image$n is not the new-Image template"
object_shows() { e2e_region_matches "$1" $((BILD_X + 1)) $((BILD_Y + 1)) 96 48 "$E2E_GAME/data/aktionen/BEISPIEL.jpg" 20; }
e2e_expect_screen 30 added object_shows || e2e_fail "the new object does not show at the top left of the place"
added="$(e2e_screenshot added)"

# ---- the bug-report panel and its address on the clipboard

ADDRESS="$(e2e_ini_get "$(e2e_game_file config.ini)" Optionen BugReportEmail)"
[ -n "$ADDRESS" ] || e2e_fail "the demo's config.ini names no bug-report address"
toolbar_click 912 137
bug=$(shot_after_change "$added" bug-panel "$BUG_X" "$BUG_Y" 477 205)
e2e_click $((BUG_X + 16 + 108)) $((BUG_Y + 184 + 8)) # "Emailadresse kopieren"
copied=""
address_copied() { copied="$(timeout 5 xclip -selection clipboard -o 2>/dev/null)"; [ "$copied" = "$ADDRESS" ]; }
e2e_until 30 address_copied || e2e_fail "the clipboard holds '$copied', not '$ADDRESS'"
shot_after_change "$bug" copied "$STATUS_X" "$STATUS_Y" "$STATUS_W" "$STATUS_H" >/dev/null
e2e_click $((BUG_X + 248 + 108)) $((BUG_Y + 184 + 8)) # "OK"
shot_after_change "$bug" bug-closed "$BUG_X" "$BUG_Y" 477 205 >/dev/null

e2e_program_running || e2e_fail "the program ended"
unexpected="$(e2e_message_boxes | grep -v "^Code eintragen"$'\t')"
[ -z "$unexpected" ] || e2e_fail "other message boxes came up: $unexpected"
e2e_pass
