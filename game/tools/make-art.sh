#!/bin/bash
# Draws the demo game's look and writes its skin: the background picture and the pointer in skins/, the skin
# file skins/wald.fim, config.ini, the achievement box background in data/achievements/, the example object
# of the editor's new-Image template (data/aktionen/BEISPIEL.jpg, data/z.cur), and a placeholder place
# picture data/bilder/01.jpg when the game has none yet. Needs ImageMagick's convert and iconv.
# Run from anywhere: game/tools/make-art.sh. The output is the same on every run (fixed noise seeds).
set -euo pipefail

game="$(cd "$(dirname "$0")/.." && pwd)"
skins="$game/skins"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$skins" "$game/data/achievements" "$game/data/bilder"

# --- Layout in design pixels (768 high, 1024 wide); the skin file below uses the same numbers. ---------
bild_top=40 bild_left=32 bild_h=480 bild_w=640
status_top=536 status_h=40
slot=64 slot_gap=8 slots_left=708 slots_top=84
button_left=708 button_w=280 button_h=44 button_tops=(322 378 434)

# Colours as the skin writes them: red + 256 * green + 65536 * blue.
colour() { echo $(( $1 + 256 * $2 + 65536 * $3 )); }

serif=DejaVu-Serif-Bold
serif_italic=DejaVu-Serif-Italic

# --- Textures ----------------------------------------------------------------------------------------
# Wood: noise drawn out into horizontal grain, coloured through a brown ramp.
# Drawn wider than needed, because the blur smears the edge it starts from; planks are 96 pixels high.
convert -size 1280x768 -seed 11 xc: +noise Random -colorspace gray -motion-blur 0x24+0 \
    -crop 1024x768+128+0 +repage -normalize -sigmoidal-contrast 4x50% -wave 3x420 -crop 1024x768+0+3 +repage \
    \( -size 1x256 gradient:'#2b170a-#94603a' \) -clut \
    -fill '#1e1007' -draw "line 0,95 1024,95 line 0,191 1024,191 line 0,287 1024,287 line 0,383 1024,383" \
    -draw "line 0,479 1024,479 line 0,575 1024,575 line 0,671 1024,671" "$work/wood.png"
# Parchment: soft blotches in cream and light tan.
convert -size 1024x768 -seed 5 plasma:fractal -colorspace gray -blur 0x6 -normalize \
    \( -size 1x256 gradient:'#cdb07a-#f3e4bd' \) -clut "$work/parchment.png"

# --- Background --------------------------------------------------------------------------------------
# Parchment shows through the panels of the mask; the rest is wood.
convert -size 1024x768 xc:black -fill white \
    -draw "roundrectangle 696,32 1000,528 12,12" \
    -draw "roundrectangle 24,598 1000,744 14,14" "$work/mask.png"
convert "$work/wood.png" "$work/parchment.png" "$work/mask.png" -composite "$work/panels.png"

draw=()
# The place area and the status line sit in dark recesses with a gold rim.
draw+=(-fill '#140b04' -stroke '#c9a25a' -strokewidth 3
       -draw "roundrectangle $((bild_left - 8)),$((bild_top - 8)) $((bild_left + bild_w + 7)),$((bild_top + bild_h + 7)) 6,6"
       -draw "roundrectangle $((bild_left - 8)),$((status_top - 6)) $((bild_left + bild_w + 7)),$((status_top + status_h + 5)) 6,6")
# Panel rims.
draw+=(-fill none -stroke '#6b4420' -strokewidth 3
       -draw "roundrectangle 696,32 1000,528 12,12"
       -draw "roundrectangle 24,598 1000,744 14,14"
       -stroke '#c9a25a' -strokewidth 1
       -draw "roundrectangle 702,38 994,522 9,9"
       -draw "roundrectangle 30,604 994,738 11,11")
# Inventory slots: shallow recesses behind the twelve picture boxes.
for row in 0 1 2; do
    for col in 0 1 2 3; do
        x=$((slots_left + col * (slot + slot_gap))) y=$((slots_top + row * (slot + slot_gap)))
        draw+=(-fill '#8a6a3c' -stroke '#5a3a18' -strokewidth 2
               -draw "roundrectangle $((x - 3)),$((y - 3)) $((x + slot + 2)),$((y + slot + 2)) 4,4")
    done
done
# Separator between the slots and the menu buttons, and a plinth behind the buttons.
draw+=(-stroke '#8a6a3c' -strokewidth 2 -draw "line 716,308 980,308"
       -fill '#d9c08b' -stroke '#8a6a3c' -strokewidth 1
       -draw "roundrectangle $((button_left - 6)),$((button_tops[0] - 6)) $((button_left + button_w + 5)),$((button_tops[2] + button_h + 5)) 6,6")
# A few leaves in the corners of the title banner.
for leaf in "70,640 18,8 30" "92,628 14,6 -20" "954,700 18,8 -30" "932,712 14,6 20" "80,708 12,5 10" "944,634 12,5 -10"; do
    read -r centre radii angle <<<"$leaf"
    draw+=(-fill '#4f7a2c' -stroke '#2f4a18' -strokewidth 1
           -draw "translate ${centre} rotate ${angle} ellipse 0,0 ${radii} 0,360")
done

convert "$work/panels.png" "${draw[@]}" \
    -stroke none -fill '#4a2c12' -font "$serif" -pointsize 24 -gravity NorthWest \
    -annotate +792+44 'Inventar' \
    -font "$serif_italic" -pointsize 16 -fill '#6b4420' -annotate +794+492 '~ Fabelkraft ~' \
    -font "$serif" -pointsize 44 -fill '#3a220c' -gravity North -annotate +0+620 'Der verzauberte Wald' \
    -font "$serif_italic" -pointsize 20 -fill '#6b4420' -annotate +0+686 'Ein kleines Abenteuer im Reich der Fabeln' \
    -gravity NorthWest -quality 82 -sampling-factor 4:2:0 -strip "$skins/hintergrund.jpg"

# --- Pointer -----------------------------------------------------------------------------------------
# A golden arrow, 32 x 32, pointing with its tip at (1, 1). A cursor file is an icon file whose type word
# is 2 and whose directory entry holds the hot spot where an icon keeps its plane and bit counts.
convert -size 32x32 xc:none -fill '#e8c15a' -stroke '#3a220c' -strokewidth 1.5 \
    -draw "polygon 1,1 1,24 7,18 12,29 16,27 11,17 19,17" \
    -fill none -stroke '#fff2c0' -strokewidth 1 -draw "line 3,5 3,19" \
    -define icon:auto-resize=32 "$work/zeiger.ico"
cp "$work/zeiger.ico" "$skins/zeiger.cur"
word() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8)))"; }
{ word 2; } | dd of="$skins/zeiger.cur" bs=1 seek=2 conv=notrunc status=none
{ word 1; word 1; } | dd of="$skins/zeiger.cur" bs=1 seek=10 conv=notrunc status=none

# --- The example object of the editor's new-Image template ------------------------------------------
# "Image hinzufügen" proposes an object showing aktionen\BEISPIEL.jpg with the pointer z.cur of data/, so
# that the new object shows at once; the author then points it at a picture of the game.
convert -size 96x48 xc:'#f3e4bd' -fill none -stroke '#6b4420' -strokewidth 3 -draw "rectangle 1,1 94,46" \
    -font "$serif" -pointsize 16 -fill '#3a220c' -stroke none -gravity Center -annotate +0+0 'Beispiel' \
    -quality 90 -strip "$game/data/aktionen/BEISPIEL.jpg"
cp "$skins/zeiger.cur" "$game/data/z.cur"

# --- Achievement box ---------------------------------------------------------------------------------
convert "$work/parchment.png" -crop 300x76+300+200 +repage \
    -fill none -stroke '#8a5a2e' -strokewidth 3 -draw "roundrectangle 1,1 298,74 8,8" \
    -stroke '#c9a25a' -strokewidth 1 -draw "roundrectangle 5,5 294,70 6,6" \
    -fill '#e9d6a6' -stroke '#8a6a3c' -strokewidth 1 -draw "rectangle 9,9 66,66" \
    -quality 85 -strip "$game/data/achievements/achibox.jpg"

# --- Placeholder place -------------------------------------------------------------------------------
# Only until the game's own places exist: start-up shows place "01".
if [ ! -e "$game/data/bilder/01.jpg" ]; then
    convert -size ${bild_w}x${bild_h} gradient:'#9cc8e8-#3f6b2a' \
        -fill '#2f4a18' -draw "ellipse 320,520 420,140 0,360" \
        -font "$serif" -pointsize 36 -fill '#f3e4bd' -gravity Center -annotate +0-40 'Ort 01' \
        -quality 80 -strip "$game/data/bilder/01.jpg"
fi

# --- Skin file and config.ini (Windows-1252, CR LF, as games are written) -----------------------------
window=$(colour 42 26 14)
status_back=$(colour 40 24 12) status_text=$(colour 250 236 200)
slot_back=$(colour 200 178 130)
heading=$(colour 70 40 15) body=$(colour 60 45 30)

ini() { sed 's/$/\r/' | iconv -f UTF-8 -t WINDOWS-1252; }

{
    echo "; Die Skin des Demospiels: Design 768 hoch und 1024 breit, gezeichnet von tools/make-art.sh."
    echo "[Form]"
    echo "Form=Fabelkraft – Der verzauberte Wald;768;1024;$window;Tahoma;9;False;hintergrund.jpg;zeiger.cur"
    echo "Bild=$bild_top;$bild_left;$bild_h;$bild_w;1;0;0"
    echo "[Objekte]"
    echo "; Button1 beendet, Button2 speichert, Button3 lädt."
    echo "Button1=Beenden;${button_tops[2]};$button_left;$button_h;$button_w;Tahoma;12;True;True;0"
    echo "Button2=Speichern;${button_tops[0]};$button_left;$button_h;$button_w;Tahoma;12;True;True;0"
    echo "Button3=Laden;${button_tops[1]};$button_left;$button_h;$button_w;Tahoma;12;True;True;0"
    echo "; Label1 ist die Statuszeile."
    echo "Label1=;$status_top;$bild_left;$status_h;$bild_w;Tahoma;12;True;$status_back;$status_text;True;0;0"
    echo "; Die zwölf Inventarplätze."
    n=1
    for row in 0 1 2; do
        for col in 0 1 2 3; do
            x=$((slots_left + col * (slot + slot_gap))) y=$((slots_top + row * (slot + slot_gap)))
            echo "PictureBox$n=1;0;True;$y;$x;$slot;$slot;True;False;$slot_back;0;True;0"
            n=$((n + 1))
        done
    done
    echo "[Achievement]"
    echo "Picturebox=170;8;achibox.jpg;300;76"
    echo "Icon=10;10;56;56"
    echo "Überschrift=76;8;214;26"
    echo "Überschriftstyle=Tahoma;$heading;12"
    echo "Text=76;36;214;32"
    echo "Textstyle=Tahoma;$body;9"
    echo "Anzeigezeit=4"
} | ini >"$skins/wald.fim"

{
    echo "[Skin]"
    echo "Skin=wald"
    echo "[Optionen]"
    echo "MusicFade=True"
    echo "BugReportEmail=fehlerberichte@fabelkraft.example"
} | ini >"$game/config.ini"
