# Playing the demo from place to place with real pointer clicks: the arrows and the door lead 01 -> 02 -> 01
# -> 04 -> 01; after each click the place area shows the next place's picture and the status line a new text
# (each place greets the player from its Onload script, the signpost speaks when clicked). No message box
# may come up on the way.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game
e2e_start_display 1366x768x24
e2e_start_program
e2e_wait_window "Fabelkraft – Der verzauberte Wald" >/dev/null

# The demo skin is 1024 by 768 design pixels: on a 1366 by 768 screen the factor is 1 and the design is
# centred, 171 pixels from the left edge. The place area lies at design 32,40 (640 by 480), the status line
# below it at design 32,536 (640 by 40), light text on a dark ground.
SHIFT=171
BILD_X=$((SHIFT + 32)) BILD_Y=40 BILD_W=640 BILD_H=480
STATUS_X=$((SHIFT + 32)) STATUS_Y=536 STATUS_W=640 STATUS_H=40
STATUS_TEXT_COLOUR=FAEAC8

# The number of text-coloured pixels on the status line of a shot.
status_text_pixels() {
    convert "$1" -crop "${STATUS_W}x${STATUS_H}+${STATUS_X}+${STATUS_Y}" +repage -fuzz 20% \
        -fill white -opaque "#$STATUS_TEXT_COLOUR" -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Fails unless the place area of the shot shows the place's picture and no other place's.
expect_place() {
    local shot="$1" id="$2" other
    e2e_region_matches "$shot" "$BILD_X" "$BILD_Y" "$BILD_W" "$BILD_H" "$E2E_GAME/data/bilder/$id.jpg" 20 ||
        e2e_fail "the place area does not show place $id (shot $shot)"
    for other in 01 02 03 04; do
        [ "$other" = "$id" ] && continue
        if e2e_region_matches "$shot" "$BILD_X" "$BILD_Y" "$BILD_W" "$BILD_H" "$E2E_GAME/data/bilder/$other.jpg" 20; then
            e2e_fail "the place area still (or already) shows place $other instead of $id"
        fi
    done
}

# Fails unless the status line of the shot shows a text, and one that differs from the previous shot's.
expect_new_status() {
    local shot="$1" previous="$2" what="$3" pixels
    pixels="$(status_text_pixels "$shot")"
    [ "$pixels" -ge 100 ] || e2e_fail "no text on the status line after $what ($pixels text pixels)"
    if [ -n "$previous" ] && ! e2e_region_differs "$previous" "$shot" "$STATUS_X" "$STATUS_Y" "$STATUS_W" "$STATUS_H"; then
        e2e_fail "the status line did not change after $what"
    fi
}

# The centre of an object: its Image entry's top and left (design pixels of the place area) and its size.
click_object() {
    local top="$1" left="$2" width="$3" height="$4"
    e2e_click $((BILD_X + left + width / 2)) $((BILD_Y + top + height / 2))
}

# What a step shows: the place, and on the status line a text that the previous shot did not show. A busy
# machine may answer a click late, and a greeting may leave the status line before it: the test waits until
# both show.
step_shows() { expect_place "$1" "$2"; expect_new_status "$1" "$previous" "$3"; }
step() { # name place what
    e2e_expect_screen 30 "$1" step_shows "$2" "$3"
    previous="$E2E_SHOT"
}

# The window shows before its first place is built: wait for place 01 and its greeting.
previous=""
step start 01 "the start"

# 01, Image2: the arrow to the hut (top 330, left 8, 64 by 48).
click_object 330 8 64 48
step hut 02 "entering the hut"

# 02, Image1: the door back out (top 130, left 40, 110 by 200).
click_object 130 40 110 200
step clearing 01 "coming back to the clearing"

# 01, Image1: the signpost says where the ways lead (top 250, left 70, its middle part).
click_object 250 70 120 60
step signpost 01 "clicking the signpost"

# 01, Image4: the arrow to the lake (top 330, left 568).
click_object 330 568 64 48
step lake 04 "reaching the lake"

# 04, Image1: the arrow back to the clearing (top 420, left 10).
click_object 420 10 64 48
step back 01 "going back from the lake"

e2e_program_running || e2e_fail "the program ended during play"
[ -z "$(e2e_message_boxes)" ] || e2e_fail "message boxes came up: $(e2e_message_boxes)"

# A broken line, written into the script file while the game runs (every click reads its script anew): the
# signpost's action becomes a command the game does not know. Its click brings up the invalid-command box
# with its own title; once it is closed, the game goes on.
LC_ALL=C e2e_ini_set "$(e2e_game_file data/skript.txt)" 01 Aktion1 "xyzwDas gibt es nicht"
click_object 250 70 120 60
box="$(e2e_wait_message_box)" || exit 1
case "$(e2e_message_boxes)" in
    "Ungültige Anweisung im Ablaufskript"$'\t'"Fehler in Befehl:"*"'xyzwDas gibt es nicht'"*) ;;
    *) e2e_fail "the invalid command brought up another box: $(e2e_message_boxes)" ;;
esac
e2e_key Return "$box"
e2e_wait_gone "$box"
click_object 330 8 64 48
e2e_expect_screen 30 hut-again expect_place 02
e2e_program_running || e2e_fail "the program ended after the invalid command"
e2e_pass
