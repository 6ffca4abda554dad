#!/usr/bin/env bash
# Measures the speed table of the real program in one run, each figure beside a minimal Qt Widgets program
# that shows the same pictures at the same size (minimal_picture, minimal_places), the two interleaved, on
# Xvfb displays of their own; times are medians of all runs:
#   1. start to first picture at 1366 x 768 (the demo's place 01);
#   2. place change of 100 objects at 1366 x 768 and 3. at 3840 x 2160 (the benchmark game, benchgame.h):
#      from a click to the other place's picture on the screen;
#   4. resident memory 3 s after the start of the demo (place 01 plays music), beside minimal_picture's;
#   5. resident memory playing 8 places of 4000 x 3000 pictures with 10 objects of 1000 x 1000 each
#      (700 MB decoded), two rounds through all places: the peak and at the end;
#   6. a change between those places, beside minimal_places decoding the place picture alone;
#   7. start to first picture with a script file of 20 MB (5,000 places) beside minimal_picture;
#   8. the editor on script files of 1, 10 and 20 MB: a deletion, a store and an undo beside cp of the file
#      (build/bench/editor_bench, without a display);
#   9. the 36 objects of 5000 x 5000 pixels: the resident memory after the place is shown.
# Usage: bash bench/screen/table.sh [BUILD_FOLDER] [RUNS]   (a Release build; RUNS 9 by default)
# PROGRAM=/path/to/fabelkraft times another build of the program with this build's tools; FIGURES="start
# change768 memory large start20 huge change4k editor" measures only those.
set -euo pipefail
build="$(realpath "${1:-build-release}")"
runs="${2:-9}"
program="${PROGRAM:-$build/fabelkraft/fabelkraft}"
bench="$build/bench"
for tool in "$program" "$bench/screen_watch" "$bench/minimal_picture" "$bench/minimal_places" \
    "$bench/write_bench_game" "$bench/editor_bench"; do
    [ -x "$tool" ] || { echo "missing $tool (build the benchmarks in $build)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing" >&2; exit 1; }
watch="$bench/screen_watch"

tmp="$(mktemp -d "${TMPDIR:-/tmp}/fabelkraft-table.XXXXXX")"
xvfb=""
stop_display() { if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; xvfb=""; fi; }
cleanup() { stop_display; rm -rf "$tmp"; }
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# A display of its own at the size: W H.
start_display() {
    stop_display
    rm -f "$tmp/display"
    Xvfb -displayfd 9 -screen 0 "${1}x${2}x24" -nolisten tcp -noreset 9>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do grep -q '[0-9]' "$tmp/display" 2>/dev/null && break; sleep 0.1; done
    export DISPLAY=":$(tr -dc '0-9' <"$tmp/display")"
    screen_w=$1 screen_h=$2
    # The demo skin's 1024 x 768 design scaled to the height and centred: its place area at design 32,40.
    read -r factor area_x area_y < <(awk -v w="$1" -v h="$2" 'BEGIN {
        f = h / 768; s = (w - 1024 * f) / 2; r = int(s + 0.5); if (r - s == 0.5 && r % 2) r -= 1
        printf "%.6f %d %d\n", f, int(32 * f + r + 0.5), int(40 * f + 0.5) }')
}
at() { awk -v f="$factor" -v o="$1" -v d="$2" 'BEGIN { printf "%d", o + d * f + 0.5 }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.1f", v[int((NR + 1) / 2)]; else printf "-" }'; }
spread() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.1f–%.1f, %d runs", v[1], v[NR], NR }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }
rss_mb() { awk -v k="$2" '$1 == k":" { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# Start to first picture, program and minimal picture interleaved: PREFIX GAME.
first_picture() {
    local prefix=$1 game=$2 picture="$2/data/bilder/01.jpg"
    local px py colour
    px=$(at "$area_x" 10) py=$(at "$area_y" 10)
    colour="$(convert "$picture" -resize "$(at 0 640)x$(at 0 480)!" -format '%[hex:p{10,10}]' info: | cut -c1-6)"
    : >"$tmp/$prefix.program"; : >"$tmp/$prefix.minimal"
    for _ in $(seq "$runs"); do
        FABELKRAFT_GAME="$game" "$watch" first "$px" "$py" "$colour" 20 -- "$program" >>"$tmp/$prefix.program"
        sleep 0.3
        "$watch" first "$px" "$py" "$colour" 20 -- "$bench/minimal_picture" "$picture" "$area_x" "$area_y" \
            "$(at 0 640)" "$(at 0 480)" 0E1A2A >>"$tmp/$prefix.minimal"
        sleep 0.3
    done
}

# Place changes, program and minimal_places interleaved in rounds of five clicks: PREFIX GAME MODE.
place_changes() {
    local prefix=$1 game=$2 mode=$3 rounds=$(( (runs + 4) / 5 * 3 ))
    local cx cy px py pid
    cx=$(at "$area_x" 44) cy=$(at "$area_y" 44) px=$(at "$area_x" 5) py=$(at "$area_y" 5)
    : >"$tmp/$prefix.program"; : >"$tmp/$prefix.minimal"
    for _ in $(seq "$rounds"); do
        FABELKRAFT_GAME="$game" "$program" >"$tmp/program.log" 2>&1 &
        pid=$!
        "$watch" flip "$cx" "$cy" "$px" "$py" 141E78 146E28 14 5 | grep -v median >>"$tmp/$prefix.program" || true
        stop "$pid"
        "$bench/minimal_places" "$game/minimal.txt" "$mode" >/dev/null 2>&1 &
        pid=$!
        "$watch" flip "$cx" "$cy" "$px" "$py" 141E78 146E28 14 5 | grep -v median >>"$tmp/$prefix.minimal" || true
        stop "$pid"
    done
}

want() { [ -z "${FIGURES:-}" ] || [[ " $FIGURES " == *" $1 "* ]]; }

row() { # FIGURE PROGRAM_FILE MINIMAL_FILE
    local p m
    p=$(median <"$tmp/$2") m=$(median <"$tmp/$3")
    printf '| %s | %s × (%s ms [%s] against %s ms [%s]) |\n' "$1" "$(ratio "$p" "$m")" "$p" "$(spread <"$tmp/$2")" \
        "$m" "$(spread <"$tmp/$3")"
}

echo "| figure | measured |"
echo "|---|---|"

start_display 1366 768
if want start; then
first_picture start "$build/fabelkraft"
row "start to first picture, 1366x768" start.program start.minimal
fi

"$bench/write_bench_game" "$tmp/game-100" 100
sleep 2.1 # a game's pictures are older than the two seconds in which a changed picture is not kept
if want change768; then
place_changes change768 "$tmp/game-100" kept
row "place change, 100 objects, 1366x768" change768.program change768.minimal
fi

# Resident memory 3 s after the start of the demo, the program and minimal_picture by turns.
if want memory; then
: >"$tmp/rss.program"; : >"$tmp/rss.minimal"
for _ in $(seq "$(( (runs + 2) / 3 ))"); do
    FABELKRAFT_GAME="$build/fabelkraft" "$program" >"$tmp/program.log" 2>&1 &
    pid=$!; sleep 3; rss_mb "$pid" VmRSS >>"$tmp/rss.program"; echo >>"$tmp/rss.program"; stop "$pid"
    "$bench/minimal_picture" "$build/fabelkraft/data/bilder/01.jpg" "$area_x" "$area_y" 640 480 0E1A2A &
    pid=$!; sleep 3; rss_mb "$pid" VmRSS >>"$tmp/rss.minimal"; echo >>"$tmp/rss.minimal"; stop "$pid"
done
printf '| resident memory 3 s after start, a place with music | %s MB [%s] (minimal_picture %s MB) |\n' \
    "$(median <"$tmp/rss.program")" "$(spread <"$tmp/rss.program")" "$(median <"$tmp/rss.minimal")"
fi

# Eight places of large pictures, two rounds through them; the changes beside decoding the picture alone.
if want large; then
"$bench/write_bench_game" "$tmp/game-large" 10 --places 8 --place-picture 4000x3000 --object-picture 1000x1000
sleep 2.1
: >"$tmp/large.program"; : >"$tmp/large.peak"; : >"$tmp/large.end"
for _ in $(seq "$(( (runs + 2) / 3 ))"); do
    FABELKRAFT_GAME="$tmp/game-large" "$program" >"$tmp/program.log" 2>&1 &
    pid=$!
    "$watch" flip "$(at "$area_x" 44)" "$(at "$area_y" 44)" "$(at "$area_x" 5)" "$(at "$area_y" 5)" 141E78 146E28 14 16 \
        | grep -v median >>"$tmp/large.program" || true
    sleep 1
    { rss_mb "$pid" VmHWM; echo; } >>"$tmp/large.peak"; { rss_mb "$pid" VmRSS; echo; } >>"$tmp/large.end"
    stop "$pid"
done
: >"$tmp/large.minimal"
for _ in $(seq "$(( (runs + 2) / 3 ))"); do
    "$bench/minimal_places" "$tmp/game-large/minimal.txt" decode >/dev/null 2>&1 &
    pid=$!
    "$watch" flip "$(at "$area_x" 44)" "$(at "$area_y" 44)" "$(at "$area_x" 5)" "$(at "$area_y" 5)" 141E78 146E28 14 16 \
        | grep -v median >>"$tmp/large.minimal" || true
    stop "$pid"
done
printf '| resident memory playing 8 places of 4000x3000 and 80 objects of 1000x1000 | peak %s MB, at the end %s MB [%s] |\n' \
    "$(median <"$tmp/large.peak")" "$(median <"$tmp/large.end")" "$(spread <"$tmp/large.peak")"
row "a change between those 8 places (against decoding the place picture alone)" large.program large.minimal
fi

# The demo with its script file padded to 20 MB.
if want start20; then
mkdir -p "$tmp/demo-20mb" && cp -R "$build/fabelkraft/." "$tmp/demo-20mb/"
"$bench/write_bench_game" "$tmp/padding" 0 --places 0 --padded $((20 << 20))
cat "$tmp/padding/data/skript.txt" >>"$tmp/demo-20mb/data/skript.txt" # its [Start] comes second: the demo's counts
first_picture start20 "$tmp/demo-20mb"
row "start with a 20 MB script file (5,000 places)" start20.program start20.minimal
fi

# The 36 objects of 5000 x 5000 pixels: what the program holds once the place is on the screen.
if want huge; then
"$bench/write_bench_game" "$tmp/game-huge" 36 --places 1 --object-picture 5000x5000 --one-bit
sleep 2.1
FABELKRAFT_GAME="$tmp/game-huge" FABELKRAFT_MESSAGE_LOG="$tmp/huge.log" "$program" >"$tmp/program.log" 2>&1 &
pid=$!
sleep 5
printf '| the 36 objects of 5000x5000 pixels | %s MB resident, peak %s MB; the box: %s |\n' \
    "$(rss_mb "$pid" VmRSS)" "$(rss_mb "$pid" VmHWM)" "$(grep -o '[0-9]* Objekte wurden weggelassen' "$tmp/huge.log" 2>/dev/null | head -n 1)"
stop "$pid"
fi

if want change4k; then
start_display 3840 2160
place_changes change4k "$tmp/game-100" kept
row "place change, 100 objects, 3840x2160" change4k.program change4k.minimal
stop_display
fi

if want editor; then
"$bench/editor_bench" --benchmark_format=console 2>/dev/null | grep -E '_median' || true
fi
