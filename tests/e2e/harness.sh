# End-to-end harness: runs the real program on a virtual X display of its own and lets a test click, type,
# take screenshots and read what the window shows. Every test starts its own Xvfb and program and removes
# them when it ends, however it ends, so tests run in parallel under `ctest -j`.
#
# A test is a bash script that CTest runs as
#     bash tests/e2e/<test>.sh <program> <game folder>
# (see tests/e2e/CMakeLists.txt: add_test with $<TARGET_FILE:fabelkraft> and the demo's source folder game/,
# label "e2e", a timeout). The script sources this file and uses the functions below:
#
#     source "$(dirname "$0")/harness.sh"
#     e2e_init "$@"                       # program and game folder from the arguments; a temp dir; cleanup trap
#     e2e_copy_game                       # copies the game folder to $E2E_GAME (the tests never write into the
#                                         # source or the build's demo copy); e2e_ini_set edits files in it
#     e2e_start_display 1366x768x24       # an Xvfb on a free display; sets DISPLAY, E2E_SCREEN_W/H
#     e2e_stop_display                    # ends the program and that Xvfb (to go on at another size)
#     e2e_start_window_manager            # a window manager (openbox) on that display: window decorations,
#                                         # the close button, Alt+F4, wmctrl -c
#     e2e_start_program developer         # the program with FABELKRAFT_GAME=$E2E_GAME; sets E2E_PID
#     wid=$(e2e_wait_window "Mein Spiel") # the visible window of the program with that exact title
#     read -r x y w h <<<"$(e2e_place_area)"  # the place area on the screen, the skin scaled to it
#     read -r x y <<<"$(e2e_object_point 01 1 40 20)"  # object 1 of place 01, 40 and 20 design pixels in
#     read -r x y <<<"$(e2e_chooser_point 0)"  # the middle of Spielstand(k) of the open chooser (8: abbrechen)
#     e2e_click 400 300 [button]          # pointer to x,y on the screen and a click (1 left, 3 right)
#     e2e_double_click 400 300            # pointer to x,y and a double click of the left button
#     e2e_key Return [window]             # a key (xdotool names: Return, Escape, Left, a, ...)
#     shot=$(e2e_screenshot start)        # the whole screen as PNG once it stopped changing, path printed
#     shot=$(e2e_snap now)                # the whole screen as PNG at once, path printed
#     e2e_pixel "$shot" 10 20             # the colour there as RRGGBB (hex, capitals)
#     e2e_expect_pixel "$shot" 10 20 1E90FF 12 "what it is"  # fails unless every channel is within 12
#     e2e_region_differs a.png b.png x y w h    # true when the two shots differ in that region
#     e2e_region_matches "$shot" x y w h picture.jpg 20   # true when the region shows the picture stretched
#                                         # to w x h, at least 80% of its pixels within 20% colour distance
#     e2e_geometry "$wid"                 # "x y width height" of a window
#     e2e_visible_windows                 # ids of the program's visible top-level windows, one a line
#     e2e_window_title "$wid"; e2e_is_borderless "$wid"
#     box=$(e2e_wait_message_box)         # the next message box (a dialog window of the program) not handed
#                                         # out before, waits up to 30 s; e2e_message_boxes prints every box
#                                         # shown so far as "title<TAB>text" lines (the program writes them to
#                                         # FABELKRAFT_MESSAGE_LOG, which the harness sets)
#     e2e_wait_gone "$box"                # waits until that window is no longer shown
#     e2e_wait_menu                       # waits until a popup menu of the program shows
#     e2e_wait_exit 60                    # waits for the program to end; E2E_STATUS is its exit status (>128:
#                                         # a signal, 124: still running); not in $(...): the program is a
#                                         # child of the test's shell only
#     e2e_start_sound_server              # a sound server of the test's own with one null sink; sets PULSE_SERVER
#     e2e_start_accessibility             # a session bus of the test's own with the accessibility bus behind it,
#                                         # for the program started afterwards; tests/e2e/accessible.py reads it
#     e2e_start_recording                 # records what the program plays (8000 Hz mono, 16-bit) into
#     e2e_stop_recording                  #   $E2E_TMP/recording.raw until stopped
#     e2e_fail "message"                  # ends the test as failed, with the program's output
#     e2e_pass                            # ends the test as passed
#
# Waiting: a busy machine answers late, so a test never asserts on a screen, a file or a window right after
# an input or a fixed sleep; it waits until what it expects shows, up to a generous deadline, and fails with
# what it saw only then:
#     e2e_until 20 test -f "$file"        # retries a command every 0.15 s until it succeeds, up to 20 s
#     e2e_expect 20 check a b             # retries "check a b" silently until it passes, up to 20 s; then
#                                         # runs it once more, so that at the deadline it fails with its own
#                                         # message
#     e2e_expect_screen 20 name check a b # takes a fresh shot until "check <shot> a b" passes, up to 20 s; then
#                                         # runs the check once more on that shot, so that at the deadline it
#                                         # fails with its own message; E2E_SHOT is the shot's path
#     e2e_chooser_shown "$shot"           # true when the shot shows the open save/load chooser
# Where a test shows that something does NOT happen, it first waits for a sign that the program has handled
# the input (a later input's effect, or the screen settled), then checks.
#
# Screen coordinates are pixels of the virtual screen; the program's window covers it from the top left.
# The program's pictures folder (where F12 puts screenshots) is $E2E_TMP/pictures, never the user's own; its
# data folder (the user's folder for a game, where the saves of a read-only game and the player's settings
# go) is $E2E_TMP/data.
# Needs Xvfb, xdotool, xprop, ImageMagick, openbox and wmctrl, for the sound tests pulseaudio and its
# utilities, and for the screen reader's tests dbus, at-spi2-core and python3-pyatspi (scripts/install-deps
# installs them).

set -uo pipefail

E2E_TMP=""
E2E_XVFB_PID=""
E2E_PID=""
E2E_SOUND_PID=""
E2E_RECORD_PID=""
E2E_BUS_PID=""
E2E_SCREEN_W=0
E2E_SCREEN_H=0
E2E_STATUS=""
E2E_SHOT=""
E2E_POLL=0.15

e2e_log() { printf 'e2e: %s\n' "$*" >&2; }

# ---- waiting

# Milliseconds of the wall clock: deadlines count real time, however slowly each try runs on a busy machine.
e2e_clock_ms() { local t="${EPOCHREALTIME/[.,]/}"; echo $((t / 1000)); }

# True once the program that e2e_start_program started has ended: the screen and its files stay as they are.
e2e_program_ended() { [ -n "$E2E_PID" ] && ! kill -0 "$E2E_PID" 2>/dev/null; }

# Retries a command until it succeeds, every E2E_POLL seconds, for at most the given seconds; 0 at the first
# success, 1 at the deadline. The command runs in the test's own shell and may leave what it saw in variables
# for the failure message. Once the program has ended nothing changes any more: one last try decides.
e2e_until() {
    local seconds="$1" deadline
    shift
    deadline=$(($(e2e_clock_ms) + seconds * 1000))
    while :; do
        "$@" && return 0
        if [ "$(e2e_clock_ms)" -ge "$deadline" ]; then return 1; fi
        if e2e_program_ended; then "$@"; return; fi
        sleep "$E2E_POLL"
    done
}

# Retries a check (a command that returns false or ends the test with e2e_fail) silently in a subshell until
# it passes, for at most the given seconds; then runs it once more in the test's shell, so that after the
# deadline it fails with its own message (or returns its status to the caller).
e2e_expect() {
    local seconds="$1" deadline
    shift
    deadline=$(($(e2e_clock_ms) + seconds * 1000))
    while :; do
        ("$@") >/dev/null 2>&1 && break
        if [ "$(e2e_clock_ms)" -ge "$deadline" ] || e2e_program_ended; then break; fi
        sleep "$E2E_POLL"
    done
    "$@"
}

# Takes a fresh screenshot until "check <shot> args..." passes on it, for at most the given seconds; the
# check either returns false or ends the test with e2e_fail, and is tried in a subshell, silently. Then the
# check runs once more on the last shot in the test's shell: after the deadline it fails there with its own
# message (or returns its status to the caller). E2E_SHOT is the last shot's path, $E2E_TMP/<name>.png.
e2e_expect_screen() {
    local seconds="$1" name="$2" check="$3" deadline
    shift 3
    deadline=$(($(e2e_clock_ms) + seconds * 1000))
    while :; do
        E2E_SHOT="$(e2e_snap "$name")"
        ("$check" "$E2E_SHOT" "$@") >/dev/null 2>&1 && break
        if [ "$(e2e_clock_ms)" -ge "$deadline" ] || e2e_program_ended; then break; fi
        sleep "$E2E_POLL"
    done
    "$check" "$E2E_SHOT" "$@"
}

e2e_cleanup() {
    e2e_stop_recording
    if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
        kill "$E2E_PID" 2>/dev/null
        for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$E2E_PID" 2>/dev/null || break; sleep 0.2; done
        kill -9 "$E2E_PID" 2>/dev/null
    fi
    if [ -n "$E2E_XVFB_PID" ] && kill -0 "$E2E_XVFB_PID" 2>/dev/null; then
        kill "$E2E_XVFB_PID" 2>/dev/null
        wait "$E2E_XVFB_PID" 2>/dev/null
    fi
    if [ -n "$E2E_SOUND_PID" ] && kill -0 "$E2E_SOUND_PID" 2>/dev/null; then
        kill "$E2E_SOUND_PID" 2>/dev/null
        wait "$E2E_SOUND_PID" 2>/dev/null
    fi
    e2e_stop_accessibility
    if [ -n "$E2E_TMP" ] && [ -z "${E2E_KEEP:-}" ]; then
        rm -rf "$E2E_TMP"
    elif [ -n "$E2E_TMP" ]; then
        e2e_log "kept $E2E_TMP"
    fi
}

e2e_init() {
    E2E_PROGRAM="${1:?program path}"
    E2E_SOURCE_GAME="${2:?game folder}"
    [ -x "$E2E_PROGRAM" ] || { echo "e2e: no program at $E2E_PROGRAM" >&2; exit 1; }
    E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/fabelkraft-e2e.XXXXXX")"
    E2E_GAME="$E2E_TMP/game"
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    for tool in Xvfb xdotool xprop xwininfo import convert compare openbox wmctrl; do
        command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (bash scripts/install-deps)" >&2; exit 1; }
    done
}

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$E2E_TMP" ] && [ -f "$E2E_TMP/program.log" ]; then
        echo "--- program output" >&2
        tail -n 40 "$E2E_TMP/program.log" >&2
    fi
    if [ -n "$E2E_TMP" ] && [ -s "$E2E_TMP/messages.log" ]; then
        echo "--- message boxes" >&2
        cat "$E2E_TMP/messages.log" >&2
    fi
    exit 1
}

e2e_pass() {
    echo "PASS"
    exit 0
}

# ---- the game folder

e2e_copy_game() {
    rm -rf "$E2E_GAME"
    mkdir -p "$E2E_GAME"
    cp -R "$E2E_SOURCE_GAME"/. "$E2E_GAME"/
}

# The real file of a game path below the copied game, matched without regard to case ("skins/Demo.fim").
e2e_game_file() {
    local rel="$1" dir="$E2E_GAME" part found
    IFS='/' read -r -a parts <<<"$rel"
    for part in "${parts[@]}"; do
        found="$(find "$dir" -mindepth 1 -maxdepth 1 -iname "$part" -print -quit 2>/dev/null)"
        [ -n "$found" ] || { echo "$dir/$part"; return 1; }
        dir="$found"
    done
    echo "$dir"
}

# The value of a key in an INI file (first match, section and key without regard to case), CR removed.
e2e_ini_get() {
    local file="$1" section="$2" key="$3"
    awk -v s="$section" -v k="$key" '
        { sub(/\r$/, "") }
        /^\[/ { name = $0; sub(/^\[/, "", name); sub(/\].*$/, "", name); insec = (tolower(name) == tolower(s)); next }
        insec { eq = index($0, "="); if (eq > 0 && tolower(substr($0, 1, eq - 1)) == tolower(k)) { print substr($0, eq + 1); exit } }
    ' "$file"
}

# Replaces the value of a key in an INI file (the key must exist), keeping the file's line ends.
e2e_ini_set() {
    local file="$1" section="$2" key="$3" value="$4"
    awk -v s="$section" -v k="$key" -v v="$value" '
        { cr = ""; line = $0; if (sub(/\r$/, "", line)) cr = "\r" }
        line ~ /^\[/ { name = line; sub(/^\[/, "", name); sub(/\].*$/, "", name); insec = (tolower(name) == tolower(s)); print; next }
        insec { eq = index(line, "="); if (eq > 0 && tolower(substr(line, 1, eq - 1)) == tolower(k)) { print substr(line, 1, eq) v cr; next } }
        { print }
    ' "$file" >"$file.new" && mv "$file.new" "$file"
}

# Field n (from 1) of a ";" list.
e2e_field() { awk -v n="$2" 'BEGIN { split(ARGV[1], f, ";"); print f[n]; exit }' "$1"; }

# ---- display and program

e2e_start_display() {
    local size="${1:-1366x768x24}" fdfile="$E2E_TMP/display"
    : >"$fdfile"
    Xvfb -displayfd 9 -screen 0 "$size" -nolisten tcp -noreset 9>"$fdfile" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    _e2e_xvfb_ready() {
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || { cat "$E2E_TMP/xvfb.log" >&2; e2e_fail "Xvfb did not start"; }
        grep -q '[0-9]' "$fdfile" 2>/dev/null
    }
    e2e_until 60 _e2e_xvfb_ready
    local number
    number="$(tr -dc '0-9' <"$fdfile")"
    [ -n "$number" ] || e2e_fail "Xvfb gave no display number"
    export DISPLAY=":$number"
    E2E_SCREEN_W="${size%%x*}"
    local rest="${size#*x}"
    E2E_SCREEN_H="${rest%%x*}"
    e2e_log "display $DISPLAY at ${E2E_SCREEN_W}x${E2E_SCREEN_H}"
}

# Ends the display that e2e_start_display started (the program on it first), so that a test can go on
# at another screen size.
e2e_stop_display() {
    if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
        kill "$E2E_PID" 2>/dev/null
        e2e_wait_exit 60
    fi
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null
        wait "$E2E_XVFB_PID" 2>/dev/null
        E2E_XVFB_PID=""
    fi
}

# A window manager on the display that e2e_start_display started; waits until it manages the screen.
e2e_start_window_manager() {
    mkdir -p "$E2E_TMP/config"
    XDG_CONFIG_HOME="$E2E_TMP/config" openbox --sm-disable >"$E2E_TMP/wm.log" 2>&1 &
    _e2e_wm_ready() { wmctrl -m >/dev/null 2>&1; }
    e2e_until 60 _e2e_wm_ready || e2e_fail "the window manager did not start"
    e2e_log "window manager openbox on $DISPLAY"
}

e2e_start_program() {
    local runtime="$E2E_TMP/runtime"
    mkdir -p "$runtime" "$E2E_TMP/config" "$E2E_TMP/pictures" && chmod 700 "$runtime"
    printf 'XDG_PICTURES_DIR="%s"\n' "$E2E_TMP/pictures" >"$E2E_TMP/config/user-dirs.dirs"
    : >"$E2E_TMP/messages.log"
    : >"$E2E_TMP/boxes-handed-out"
    (
        cd "$E2E_TMP" || exit 1
        unset QT_MEDIA_BACKEND
        export FABELKRAFT_GAME="$E2E_GAME" FABELKRAFT_MESSAGE_LOG="$E2E_TMP/messages.log"
        export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$E2E_TMP/config"
        export XDG_DATA_HOME="$E2E_TMP/data" # the user's folder for a game: $E2E_TMP/data/fabelkraft/<game>
        exec "$E2E_PROGRAM" "$@"
    ) >"$E2E_TMP/program.log" 2>&1 &
    E2E_PID=$!
    e2e_log "program $E2E_PID started: $E2E_PROGRAM $*"
}

# Waits for the program to end; E2E_STATUS is its exit status (124 when it is still running after the
# timeout). Runs in the test's own shell, never in $(...): only that shell can reap the program.
e2e_wait_exit() {
    local timeout="${1:-60}"
    [ "$BASH_SUBSHELL" = 0 ] || e2e_fail "e2e_wait_exit runs in a subshell, which cannot reap the program"
    # A process that has exited but was not yet reaped still answers kill -0; wait reaps it below.
    _e2e_exited() {
        ! kill -0 "$E2E_PID" 2>/dev/null || [ "$(ps -o stat= -p "$E2E_PID" 2>/dev/null | cut -c1)" = "Z" ]
    }
    if ! e2e_until "$timeout" _e2e_exited; then
        E2E_STATUS=124
        return 0
    fi
    wait "$E2E_PID" 2>/dev/null
    E2E_STATUS=$?
    E2E_PID=""
}

e2e_program_running() { [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; }

# ---- windows

# The program's visible top-level windows (those that carry its process id), one id a line.
e2e_visible_windows() {
    xdotool search --all --onlyvisible --pid "$E2E_PID" --name '' 2>/dev/null
}

e2e_window_title() { xdotool getwindowname "$1" 2>/dev/null; }

# Waits up to 60 s for a visible window of the program with exactly this title; prints its id.
e2e_wait_window() {
    local title="$1" timeout="${2:-60}" wid
    _e2e_window_shown() {
        e2e_program_running || e2e_fail "the program ended before its window \"$title\" showed"
        for wid in $(e2e_visible_windows); do
            if [ "$(e2e_window_title "$wid")" = "$title" ]; then
                echo "$wid"
                return 0
            fi
        done
        return 1
    }
    e2e_until "$timeout" _e2e_window_shown && return 0
    local seen=""
    for wid in $(e2e_visible_windows); do seen="$seen \"$(e2e_window_title "$wid")\""; done
    e2e_fail "no window \"$title\" after ${timeout}s (visible:${seen:- none})"
}

# "x y width height" of a window on the screen.
e2e_geometry() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# True when the window asks the window manager for no decorations (no border, no title bar).
e2e_is_borderless() {
    local hints
    hints="$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null)"
    # flags, functions, decorations, ...: the decorations flag (2) is set and the decorations are none.
    echo "$hints" | grep -q '=' || return 1
    local values flags decorations
    values="$(echo "$hints" | sed 's/.*= *//; s/,/ /g')"
    read -r flags _ decorations _ <<<"$values"
    [ $((flags & 2)) -ne 0 ] && [ $((decorations)) -eq 0 ]
}

e2e_is_dialog() {
    xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DIALOG'
}

# Waits for a visible dialog window of the program (a message box) that no earlier call handed out: a box
# answered a moment ago may still show while the program is busy; prints its id.
e2e_wait_message_box() {
    local timeout="${1:-30}" wid
    _e2e_new_box_shown() {
        for wid in $(e2e_visible_windows); do
            grep -qx "$wid" "$E2E_TMP/boxes-handed-out" 2>/dev/null && continue
            if e2e_is_dialog "$wid"; then
                echo "$wid" >>"$E2E_TMP/boxes-handed-out"
                echo "$wid"
                return 0
            fi
        done
        e2e_program_running || e2e_fail "the program ended without showing a message box"
        return 1
    }
    e2e_until "$timeout" _e2e_new_box_shown || e2e_fail "no message box after ${timeout}s"
}

# Waits until a window (a message box that was answered, say) no longer shows.
e2e_wait_gone() {
    local wid="$1" timeout="${2:-30}"
    _e2e_window_gone() { ! e2e_visible_windows | grep -qx "$wid"; }
    e2e_until "$timeout" _e2e_window_gone || e2e_fail "the window $wid still shows after ${timeout}s"
}

# Waits until a popup menu of the program shows (keys then go to it); prints its id. The menu is the
# program's one window that the window manager does not manage (override-redirect); its window type says
# nothing, Qt gives it the normal one.
e2e_wait_menu() {
    local timeout="${1:-30}" wid
    _e2e_menu_shown() {
        for wid in $(e2e_visible_windows); do
            if xwininfo -id "$wid" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
                echo "$wid"
                return 0
            fi
        done
        return 1
    }
    e2e_until "$timeout" _e2e_menu_shown || e2e_fail "no popup menu after ${timeout}s"
}

# Every message box shown so far: "title<TAB>text" a line, line breaks of the text written as "\n".
e2e_message_boxes() { cat "$E2E_TMP/messages.log" 2>/dev/null; }

# ---- where the skin puts things

# The skin's scaling on this screen, as "factor shift top left height width" of the place area in design
# pixels: the skin that config.ini names is scaled to the screen's height and centred across it, or, where
# it would then be wider than the screen, scaled to the screen's width and centred from top to bottom (its
# vertical shift: e2e_skin_shift_y).
e2e_skin_layout() {
    local fim form bild
    fim="$(e2e_game_file "skins/$(e2e_ini_get "$(e2e_game_file config.ini)" Skin Skin).fim")"
    form="$(e2e_ini_get "$fim" Form Form)"
    bild="$(e2e_ini_get "$fim" Form Bild)"
    awk -v sw="$E2E_SCREEN_W" -v sh="$E2E_SCREEN_H" -v form="$form" -v bild="$bild" 'BEGIN {
        split(form, f, ";"); split(bild, b, ";")
        factor = sh / f[2]
        if (f[3] * factor > sw + 1) factor = sw / f[3]
        printf "%s %d %s %s %s %s\n", factor, int((sw - f[3] * factor) / 2), b[1], b[2], b[3], b[4] }'
}

# The pixels the design lies below the screen's top edge: 0 unless the design is relatively wider than the
# screen.
e2e_skin_shift_y() {
    local fim form
    fim="$(e2e_game_file "skins/$(e2e_ini_get "$(e2e_game_file config.ini)" Skin Skin).fim")"
    form="$(e2e_ini_get "$fim" Form Form)"
    awk -v sw="$E2E_SCREEN_W" -v sh="$E2E_SCREEN_H" -v form="$form" 'BEGIN {
        split(form, f, ";")
        factor = sh / f[2]
        if (f[3] * factor > sw + 1) factor = sw / f[3]
        printf "%d\n", int((sh - f[2] * factor) / 2 + 0.5) }'
}

# Design pixels on this screen, for the skin's controls: e2e_skin_metrics, once the display runs and the game
# is in place, keeps the skin's factor and shifts; then e2e_scaled gives a length, e2e_skin_x and e2e_skin_y
# a point across and down.
e2e_skin_metrics() {
    read -r E2E_FACTOR E2E_SHIFT_X _ <<<"$(e2e_skin_layout)"
    E2E_SHIFT_Y="$(e2e_skin_shift_y)"
}
e2e_scaled() { awk -v v="$1" -v f="${E2E_FACTOR:?e2e_skin_metrics first}" 'BEGIN { printf "%d", v * f }'; }
e2e_skin_x() { echo $(($(e2e_scaled "$1") + E2E_SHIFT_X)); }
e2e_skin_y() { echo $(($(e2e_scaled "$1") + E2E_SHIFT_Y)); }

# The window's caption as the skin gives it (the Form entry's first field), in UTF-8.
e2e_skin_caption() {
    local fim
    fim="$(e2e_game_file "skins/$(e2e_ini_get "$(e2e_game_file config.ini)" Skin Skin).fim")"
    e2e_ini_get "$fim" Form Form | iconv -f CP1252 -t UTF-8 | cut -d';' -f1
}

# The place area on the screen, as "x y width height".
e2e_place_area() {
    local factor shift top left height width shift_y
    read -r factor shift top left height width <<<"$(e2e_skin_layout)"
    shift_y="$(e2e_skin_shift_y)"
    awk -v f="$factor" -v s="$shift" -v sy="$shift_y" -v t="$top" -v l="$left" -v h="$height" -v w="$width" \
        'BEGIN { printf "%d %d %d %d\n", int(l * f) + s, int(t * f) + sy, int(w * f), int(h * f) }'
}

# A point of object n of a place on the screen, as "x y": its Image entry's corner moved by dx, dy design
# pixels.
e2e_object_point() {
    local place="$1" n="$2" dx="$3" dy="$4" image factor shift top left height width shift_y
    image="$(e2e_ini_get "$(e2e_game_file data/skript.txt)" "$place" "Image$n")"
    read -r factor shift top left height width <<<"$(e2e_skin_layout)"
    shift_y="$(e2e_skin_shift_y)"
    awk -v f="$factor" -v s="$shift" -v sy="$shift_y" -v t="$top" -v l="$left" -v image="$image" -v dx="$dx" \
        -v dy="$dy" 'BEGIN {
        split(image, i, ";")
        printf "%d %d\n", int(l * f) + s + int((i[5] + dx) * f), int(t * f) + sy + int((i[4] + dy) * f) }'
}

# The middle of Spielstand(k) of the open chooser on the screen, as "x y": k 0 to 3 the left column, 4 to 7
# the right one, 8 "abbrechen". The panel (design 680 by 423 at top 136) is centred over the place area; its
# buttons are scaled inside it and moved by the shift once more, in twips (a fifteenth of a pixel each).
e2e_chooser_point() {
    local k="$1" factor shift top left height width shift_y
    read -r factor shift top left height width <<<"$(e2e_skin_layout)"
    shift_y="$(e2e_skin_shift_y)"
    awk -v k="$k" -v f="$factor" -v s="$shift" -v sy="$shift_y" -v l="$left" -v w="$width" 'BEGIN {
        bl = l * f + s; bw = w * f
        pl = int(int(bw + 0.5) / 2 - 680 * f / 2 + bl + 0.5)
        if (k == 8) { bx = 56; by = 376; bwid = 537; bh = 25 }
        else { bx = (k < 4) ? 56 : 328; by = 88 + (k % 4) * 72; bwid = 208; bh = 57 }
        printf "%d %d\n", pl + int(bx * f) + s / 15 + bwid * f / 2, int(136 * f) + sy + int(by * f) + bh * f / 2 }'
}

# ---- input

e2e_click() {
    local x="$1" y="$2" button="${3:-1}"
    xdotool mousemove --sync "$x" "$y" && xdotool click "$button"
}

# Both clicks in one xdotool run, 100 ms apart: well inside the double-click time even on a busy machine,
# since the server stamps each click as it takes it.
e2e_double_click() {
    local x="$1" y="$2"
    xdotool mousemove --sync "$x" "$y" && xdotool click --repeat 2 --delay 100 1
}

# A key, to a window when given (which gets the keyboard focus first), else to the focused one. Waiting
# for the focus is bounded: a window that has just gone never gets it.
e2e_key() {
    local key="$1" wid="${2:-}"
    if [ -n "$wid" ]; then
        timeout 20 xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid" 2>/dev/null
        sleep 0.2
    fi
    xdotool key "$key"
}

# ---- pictures

# The whole screen as it is now; prints the shot's path.
e2e_snap() {
    local path="$E2E_TMP/${1:-snap}.png"
    rm -f "$path"
    import -display "$DISPLAY" -window root "$path" 2>/dev/null
    echo "$path"
}

# Waits until the screen stops changing (two shots a moment apart are equal), then prints the shot's path.
# A screen that stopped changing need not show the program's answer to the last input yet: tests wait for
# what they expect with e2e_expect_screen and use this for the shots they compare later ones with.
e2e_screenshot() {
    local name="${1:-shot}" path="$E2E_TMP/$1.png" previous="$E2E_TMP/$1.prev.png"
    import -display "$DISPLAY" -window root "$previous" 2>/dev/null
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        sleep 0.3
        import -display "$DISPLAY" -window root "$path" 2>/dev/null
        if [ "$(compare -metric AE "$previous" "$path" null: 2>&1)" = "0" ]; then break; fi
        mv "$path" "$previous"
    done
    [ -f "$path" ] || mv "$previous" "$path"
    rm -f "$previous"
    echo "$path"
}

e2e_pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | cut -c1-6; }

# True when the open save/load chooser shows: its panel (design 680 by 423 at top 136, centred over the place
# area) has its light ground at its four corners and between its two columns, and "abbrechen" shows.
e2e_chooser_shown() {
    local shot="$1" factor shift top left height width shift_y
    read -r factor shift top left height width <<<"$(e2e_skin_layout)"
    shift_y="$(e2e_skin_shift_y)"
    local corners
    corners="$(awk -v f="$factor" -v s="$shift" -v sy="$shift_y" -v l="$left" -v w="$width" 'BEGIN {
        pl = int(int(w * f + 0.5) / 2 - 680 * f / 2 + l * f + s + 0.5); pt = int(136 * f) + sy
        pw = int(680 * f); ph = int(423 * f)
        printf "%d %d %d %d %d %d %d %d %d %d\n", pl + 8, pt + 8, pl + pw - 8, pt + 8, pl + 8, pt + ph - 8,
            pl + pw - 8, pt + ph - 8, pl + int(40 * f), pt + int(200 * f) }')"
    local -a p
    read -r -a p <<<"$corners"
    local i
    for i in 0 2 4 6 8; do
        e2e_colour_near "$(e2e_pixel "$shot" "${p[i]}" "${p[i + 1]}")" F0F0F0 6 || return 1
    done
    local x y
    read -r x y <<<"$(e2e_chooser_point 8)"
    # The caption's dark letters in the middle of "abbrechen".
    [ "$(convert "$shot" -crop "60x12+$((x - 30))+$((y - 6))" +repage -colorspace Gray -threshold 40% -negate \
        -format '%[fx:int(mean*w*h)]' info: 2>/dev/null)" -ge 10 ]
}

# True when two colours (RRGGBB) differ by at most the tolerance in every channel.
e2e_colour_near() {
    local a="$1" b="$2" tol="${3:-0}"
    local ar=$((16#${a:0:2})) ag=$((16#${a:2:2})) ab=$((16#${a:4:2}))
    local br=$((16#${b:0:2})) bg=$((16#${b:2:2})) bb=$((16#${b:4:2}))
    local dr=$((ar - br)) dg=$((ag - bg)) db=$((ab - bb))
    [ ${dr#-} -le "$tol" ] && [ ${dg#-} -le "$tol" ] && [ ${db#-} -le "$tol" ]
}

e2e_expect_pixel() {
    local shot="$1" x="$2" y="$3" want="$4" tol="${5:-0}" what="${6:-pixel}" got
    got="$(e2e_pixel "$shot" "$x" "$y")"
    e2e_colour_near "$got" "$want" "$tol" || e2e_fail "$what at $x,$y is $got, expected $want (±$tol)"
}

# The share (0..100) of pixels in a region of a shot that differ from a reference picture scaled to the
# region by more than a colour distance in percent.
e2e_region_difference() {
    local shot="$1" x="$2" y="$3" w="$4" h="$5" reference="$6" fuzz="${7:-20}" differing
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage "$E2E_TMP/region.png"
    convert "$reference" -resize "${w}x${h}!" "$E2E_TMP/reference.png"
    differing="$(compare -metric AE -fuzz "${fuzz}%" "$E2E_TMP/region.png" "$E2E_TMP/reference.png" null: 2>&1)"
    differing="${differing%% *}"
    echo $((${differing%.*} * 100 / (w * h)))
}

e2e_region_matches() {
    local share
    share="$(e2e_region_difference "$@")"
    [ "$share" -le 20 ]
}

e2e_region_differs() {
    local a="$1" b="$2" x="$3" y="$4" w="$5" h="$6" differing
    convert "$a" -crop "${w}x${h}+${x}+${y}" +repage "$E2E_TMP/a.png"
    convert "$b" -crop "${w}x${h}+${x}+${y}" +repage "$E2E_TMP/b.png"
    differing="$(compare -metric AE "$E2E_TMP/a.png" "$E2E_TMP/b.png" null: 2>&1)"
    [ "${differing%% *}" != "0" ]
}

# ---- sound

# A sound server of the test's own, private to it (its socket in the test's folder, nothing shared with a
# desktop session), with one null sink at 8000 Hz mono: what the program plays goes there and can be
# recorded. The program started afterwards plays into it (PULSE_SERVER).
e2e_start_sound_server() {
    local dir="$E2E_TMP/sound"
    for tool in pulseaudio pactl parec; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is missing (bash scripts/install-deps)"
    done
    mkdir -p "$dir/home" "$dir/runtime" && chmod 700 "$dir/runtime"
    HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --disallow-exit --log-target=stderr \
        -L "module-null-sink sink_name=e2e rate=8000 channels=1" \
        -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" >"$dir/server.log" 2>&1 &
    E2E_SOUND_PID=$!
    export PULSE_SERVER="unix:$dir/native"
    _e2e_sound_server_answers() {
        kill -0 "$E2E_SOUND_PID" 2>/dev/null || { cat "$dir/server.log" >&2; e2e_fail "the sound server did not start"; }
        pactl info >/dev/null 2>&1
    }
    e2e_until 60 _e2e_sound_server_answers && { e2e_log "sound server $E2E_SOUND_PID at $PULSE_SERVER"; return 0; }
    cat "$dir/server.log" >&2
    e2e_fail "the sound server does not answer"
}

# ---- the screen reader's side

# A session bus of the test's own, with a home and a runtime folder of its own, so that the accessibility
# bus it starts on demand (at-spi2-core's launcher, with its registry) is the test's alone. The program
# started afterwards tells it what its window holds, as it does for a desktop's screen reader
# (QT_LINUX_ACCESSIBILITY_ALWAYS_ON: Qt asks no desktop setting whether one runs), and accessible.py, run
# with the same DBUS_SESSION_BUS_ADDRESS, reads it.
e2e_start_accessibility() {
    local dir="$E2E_TMP/a11y"
    for tool in dbus-daemon /usr/bin/python3; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is missing (bash scripts/install-deps)"
    done
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || e2e_fail "python3-pyatspi is missing (bash scripts/install-deps)"
    mkdir -p "$dir/home" "$dir/runtime" && chmod 700 "$dir/runtime"
    : >"$dir/address"
    HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" \
        dbus-daemon --session --nofork --print-address=9 9>"$dir/address" >"$dir/bus.log" 2>&1 &
    E2E_BUS_PID=$!
    _e2e_bus_ready() {
        kill -0 "$E2E_BUS_PID" 2>/dev/null || { cat "$dir/bus.log" >&2; e2e_fail "the session bus did not start"; }
        grep -q 'unix:' "$dir/address" 2>/dev/null
    }
    e2e_until 60 _e2e_bus_ready || e2e_fail "the session bus gave no address"
    export DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$dir/address")"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    e2e_log "session bus $E2E_BUS_PID at $DBUS_SESSION_BUS_ADDRESS"
}

# The bus and what it started (the accessibility bus's launcher, its own bus and its registry), by their ids.
e2e_stop_accessibility() {
    [ -n "$E2E_BUS_PID" ] || return 0
    local pids="$E2E_BUS_PID" next="$E2E_BUS_PID" parent children
    while [ -n "$next" ]; do
        children=""
        for parent in $next; do children="$children $(ps -o pid= --ppid "$parent" 2>/dev/null)"; done
        next="$(echo $children)"
        pids="$pids $next"
    done
    kill $pids 2>/dev/null
    wait "$E2E_BUS_PID" 2>/dev/null
    E2E_BUS_PID=""
}

# Runs accessible.py with a mode and its arguments; its output goes to the test's.
e2e_accessible() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessible.py" "$@"
}

# Records the null sink into $E2E_TMP/recording.raw: signed 16-bit little-endian samples, 8000 a second.
e2e_start_recording() {
    : >"$E2E_TMP/recording.raw"
    parec -d e2e.monitor --raw --format=s16le --rate=8000 --channels=1 --latency-msec=20 --process-time-msec=20 \
        >"$E2E_TMP/recording.raw" 2>"$E2E_TMP/parec.log" &
    E2E_RECORD_PID=$!
    # Only once the first samples arrive does the recording follow the sink.
    _e2e_recording_runs() { [ -s "$E2E_TMP/recording.raw" ] || ! kill -0 "$E2E_RECORD_PID" 2>/dev/null; }
    e2e_until 60 _e2e_recording_runs && [ -s "$E2E_TMP/recording.raw" ] && return 0
    cat "$E2E_TMP/parec.log" >&2
    e2e_fail "the recording did not start"
}

e2e_stop_recording() {
    if [ -n "$E2E_RECORD_PID" ] && kill -0 "$E2E_RECORD_PID" 2>/dev/null; then
        kill -INT "$E2E_RECORD_PID" 2>/dev/null # an interrupt lets it write what it holds
        wait "$E2E_RECORD_PID" 2>/dev/null
    fi
    E2E_RECORD_PID=""
}
