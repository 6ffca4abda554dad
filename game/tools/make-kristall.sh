#!/usr/bin/env bash
# Draws the demo game's second skin, "kristall", which the game switches to once the crystal in the cave has
# been woken: the background skins/kristall.jpg and the skin file skins/kristall.fim. The layout differs from
# the wald skin (inventory and menu on the left, the place on the right, three columns of four slots of
# 80 x 80); the design rules are the same: buttons 1 to 3 quit, save and load, label 1 is the status line,
# twelve picture boxes are the inventory. The pointer is the wald skin's skins/zeiger.cur.
# Needs ImageMagick's convert and iconv. Run from anywhere: bash game/tools/make-kristall.sh.
set -euo pipefail

game="$(cd "$(dirname "$0")/.." && pwd)"
skins="$game/skins"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$skins"

# --- Layout in design pixels (768 high, 1024 wide, as the wald skin) ----------------------------------
bild_top=40 bild_left=352 bild_h=480 bild_w=640
status_top=536 status_h=40
slot=80 slot_gap=12 slots_left=44 slots_top=96 slot_cols=3 slot_rows=4
button_left=44 button_w=264 button_h=44 button_tops=(488 544 600)   # Speichern, Laden, Beenden
panel="24,32 328,744" banner="352,596 992,744"

colour() { echo $(( $1 + 256 * $2 + 65536 * $3 )); }
serif=DejaVu-Serif-Bold
serif_italic=DejaVu-Serif-Italic

# --- Background --------------------------------------------------------------------------------------
# Night sky from deep blue to violet, with a fixed field of stars.
stars=()
RANDOM=17
for _ in $(seq 140); do
  x=$((RANDOM % 1024)) y=$((RANDOM % 768)) r=$((RANDOM % 3 == 0 ? 2 : 1))
  stars+=(-draw "circle $x,$y $((x + r)),$y")
done
convert -size 1024x768 gradient:'#0a0f2e-#2b1650' \
  -fill '#dfe8ff' "${stars[@]}" "$work/sky.png"

# Crystal shards rising from the lower corners, softly glowing; they stay low so that the panels keep clear.
shard() { echo "polygon $1"; }
convert -size 1024x768 xc:none -fill '#6fe3ff' \
  -draw "$(shard '0,768 14,690 34,768')" -draw "$(shard '8,768 22,720 40,768')" \
  -draw "$(shard '996,768 1012,680 1024,768')" -draw "$(shard '990,768 1004,720 1018,768')" \
  -channel A -evaluate multiply 0.55 +channel -blur 0x14 "$work/glow.png"
convert "$work/sky.png" "$work/glow.png" -composite \
  -fill '#9ff3ff' -stroke '#1a7c93' -strokewidth 2 \
  -draw "$(shard '0,768 14,690 34,768')" -draw "$(shard '8,768 22,720 40,768')" \
  -draw "$(shard '996,768 1012,680 1024,768')" -draw "$(shard '990,768 1004,720 1018,768')" \
  "$work/base.png"

# Frosted panels: a light veil inside the panel shapes, with cyan rims.
convert -size 1024x768 xc:none -fill '#c8e8ff' \
  -draw "roundrectangle $panel 16,16" -draw "roundrectangle $banner 16,16" \
  -channel A -evaluate multiply 0.16 +channel "$work/veil.png"

draw=(-fill none -stroke '#6fe3ff' -strokewidth 3
      -draw "roundrectangle $panel 16,16" -draw "roundrectangle $banner 16,16"
      -stroke '#d8fbff' -strokewidth 1
      -draw "roundrectangle 30,38 322,738 12,12" -draw "roundrectangle 358,602 986,738 12,12")
# The place area and the status line in dark recesses with a cyan rim.
draw+=(-fill '#050716' -stroke '#6fe3ff' -strokewidth 3
       -draw "roundrectangle $((bild_left - 8)),$((bild_top - 8)) $((bild_left + bild_w + 7)),$((bild_top + bild_h + 7)) 8,8"
       -draw "roundrectangle $((bild_left - 8)),$((status_top - 6)) $((bild_left + bild_w + 7)),$((status_top + status_h + 5)) 8,8")
# Recesses behind the twelve slots.
for row in $(seq 0 $((slot_rows - 1))); do
  for col in $(seq 0 $((slot_cols - 1))); do
    x=$((slots_left + col * (slot + slot_gap))) y=$((slots_top + row * (slot + slot_gap)))
    draw+=(-fill '#1b2350' -stroke '#6fe3ff' -strokewidth 1
           -draw "roundrectangle $((x - 4)),$((y - 4)) $((x + slot + 3)),$((y + slot + 3)) 6,6")
  done
done
# A line between the slots and the menu.
draw+=(-stroke '#6fe3ff' -strokewidth 1 -draw "line 48,470 304,470")

convert "$work/base.png" "$work/veil.png" -composite "${draw[@]}" \
  -stroke none -fill '#d8fbff' -font "$serif" -pointsize 24 -gravity NorthWest -annotate +114+46 'Inventar' \
  -font "$serif_italic" -pointsize 16 -fill '#9ff3ff' -annotate +108+690 '~ Fabelkraft ~' \
  -gravity North -font "$serif" -pointsize 40 -fill '#e6fbff' -annotate +160+618 'Im Licht des Kristalls' \
  -font "$serif_italic" -pointsize 19 -fill '#9ff3ff' -annotate +160+680 'Der verzauberte Wald erwacht zu neuem Glanz' \
  -quality 85 -sampling-factor 4:2:0 -strip "$skins/kristall.jpg"

# --- Skin file (Windows-1252, CR LF) ------------------------------------------------------------------
window=$(colour 10 15 46)
status_back=$(colour 12 16 44) status_text=$(colour 200 244 255)
slot_back=$(colour 38 46 96)
heading=$(colour 70 40 15) body=$(colour 60 45 30)

ini() { sed 's/$/\r/' | iconv -f UTF-8 -t WINDOWS-1252; }

{
  echo "; Die zweite Skin des Demospiels, \"kristall\": Design 768 hoch und 1024 breit, gezeichnet von"
  echo "; tools/make-kristall.sh. Das Spiel wechselt zu ihr, wenn der Kristall in der Höhle erwacht ist."
  echo "[Form]"
  echo "Form=Fabelkraft – Im Licht des Kristalls;768;1024;$window;Tahoma;9;False;kristall.jpg;zeiger.cur"
  echo "Bild=$bild_top;$bild_left;$bild_h;$bild_w;1;0;0"
  echo "[Objekte]"
  echo "; Button1 beendet, Button2 speichert, Button3 lädt."
  echo "Button1=Beenden;${button_tops[2]};$button_left;$button_h;$button_w;Tahoma;12;True;True;0"
  echo "Button2=Speichern;${button_tops[0]};$button_left;$button_h;$button_w;Tahoma;12;True;True;0"
  echo "Button3=Laden;${button_tops[1]};$button_left;$button_h;$button_w;Tahoma;12;True;True;0"
  echo "; Label1 ist die Statuszeile."
  echo "Label1=;$status_top;$bild_left;$status_h;$bild_w;Tahoma;12;True;$status_back;$status_text;True;0;0"
  echo "; Die zwölf Inventarplätze, drei nebeneinander in vier Reihen."
  n=1
  for row in $(seq 0 $((slot_rows - 1))); do
    for col in $(seq 0 $((slot_cols - 1))); do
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
} | ini >"$skins/kristall.fim"

echo "Skin kristall written."
