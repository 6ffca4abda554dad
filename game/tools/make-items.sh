#!/usr/bin/env bash
# Draws the demo game's items, achievements and the save chooser's waste bin with ImageMagick (convert), and
# writes the two text files that go with them:
#   data/objekte/Pilz.jpg, Schlüssel.jpg, Karte.jpg   the items, 64 x 64 like the slots of the wald skin
#   data/objekte/quotes.ini                            what the player is told on a right and a wrong use
#   data/aktionen/schluessel.png                       the key lying in the grass by the lake (an object)
#   data/achievements/schatz.png, raetsel.png, meister.png and verweise.dat   the achievements
#   ui/muelleimer.png                                  the picture on the chooser's delete buttons
# Run from anywhere: bash game/tools/make-items.sh. The output is the same on every run.
# Item names are the picture names without ".jpg" and are what data/skript.txt names in inv+, item and
# [Items]; an achievement id is a key of verweise.dat and what "achi" names.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v convert >/dev/null || { echo "ImageMagick (convert) is missing" >&2; exit 1; }
command -v iconv >/dev/null || { echo "iconv is missing" >&2; exit 1; }

mkdir -p data/objekte data/aktionen data/achievements ui
# PNGs without the time stamps ImageMagick writes, so that a run that changes nothing changes no file.
png="-strip -define png:exclude-chunks=date,time"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---------------------------------------------------------------------------------------------------------
# Items. A slot stretches its item over the whole slot, so every item is a full square picture: the item on
# a small piece of parchment in the slot's own colour, with a dark rim that stays visible at any slot size.
convert -size 64x64 -seed 7 plasma:fractal -colorspace gray -blur 0x3 -normalize \
  \( -size 1x256 gradient:'#b59a68-#d9c596' \) -clut "$work/parchment.png"

item() {
  local name=$1; shift
  convert "$work/parchment.png" "$@" \
    -fill none -stroke '#5a3a18' -strokewidth 2 -draw "rectangle 1,1 62,62" \
    -quality 92 -strip "data/objekte/$name.jpg"
}

item Pilz \
  -fill '#00000030' -stroke none -draw "ellipse 33,56 18,4 0,360" \
  -fill '#f4ecdc' -stroke '#9c8c6e' -strokewidth 1 -draw "roundrectangle 25,30 39,56 5,5" \
  -fill '#c62828' -stroke '#6f1515' -strokewidth 1.5 -draw "ellipse 32,32 25,21 180,360" \
  -fill '#7f1a1a' -stroke none -draw "rectangle 8,31 56,33" \
  -fill '#ffffff' -draw "circle 20,22 23,22" -draw "circle 33,16 36,16" -draw "circle 44,24 47,24" \
  -draw "circle 28,27 30,27" -draw "circle 40,14 41,14"

item Schlüssel \
  -fill none -stroke '#3d2410' -strokewidth 7 -draw "circle 19,19 19,8" \
  -stroke '#a0622a' -strokewidth 4 -draw "circle 19,19 19,8" \
  -stroke '#3d2410' -strokewidth 8 -draw "line 27,27 55,55" \
  -stroke '#a0622a' -strokewidth 5 -draw "line 27,27 55,55" \
  -stroke '#3d2410' -strokewidth 1 -fill '#a0622a' \
  -draw "polygon 44,46 50,40 56,46 50,52" -draw "polygon 50,52 55,47 60,52 55,57" \
  -stroke none -fill '#d9a066' -draw "circle 15,13 16,13" -draw "line 30,28 50,48"

item Karte \
  -fill '#efe0b4' -stroke '#6b4420' -strokewidth 1.5 -draw "polygon 8,12 24,8 40,12 56,8 56,52 40,56 24,52 8,56" \
  -stroke '#c9b27a' -strokewidth 1 -draw "line 24,8 24,52" -draw "line 40,12 40,56" \
  -fill '#8fc2d8' -stroke none -draw "ellipse 30,32 9,7 0,360" \
  -fill none -stroke '#7a4a22' -strokewidth 1.5 -draw "path 'M 13,48 Q 18,38 24,40 T 34,30'" \
  -stroke '#b71c1c' -strokewidth 2.5 -draw "line 43,17 51,25" -draw "line 51,17 43,25" \
  -stroke none -fill '#4f7a2c' -draw "polygon 12,22 16,14 20,22" -draw "polygon 17,26 21,18 25,26"

# The key as it lies in the grass at the lake, before it is picked up: small, with a glint.
convert -size 48x30 xc:none \
  -fill none -stroke '#3d2410' -strokewidth 4 -draw "circle 10,15 10,8" \
  -stroke '#b0702e' -strokewidth 2 -draw "circle 10,15 10,8" \
  -stroke '#3d2410' -strokewidth 5 -draw "line 17,15 42,15" \
  -stroke '#b0702e' -strokewidth 3 -draw "line 17,15 42,15" \
  -stroke '#3d2410' -strokewidth 1 -fill '#b0702e' -draw "rectangle 33,16 36,23" -draw "rectangle 39,16 42,21" \
  -stroke none -fill '#fff6c0' -draw "polygon 24,4 25,11 28,12 25,13 24,20 23,13 20,12 23,11" \
  $png data/aktionen/schluessel.png

# ---------------------------------------------------------------------------------------------------------
# Achievement icons: round medallions, shown stretched to the box's icon field (56 x 56 in the wald skin).
medal() {
  local name=$1 rim=$2 face=$3; shift 3
  convert -size 64x64 xc:none \
    -fill "$rim" -stroke '#3a220c' -strokewidth 2 -draw "circle 32,32 32,2" \
    -fill "$face" -stroke '#fff2c0' -strokewidth 1 -draw "circle 32,32 32,9" \
    "$@" $png "data/achievements/$name.png"
}

medal schatz '#c9a25a' '#7a4a22' \
  -fill '#8c5a2b' -stroke '#3b2412' -strokewidth 1.5 -draw "rectangle 16,30 48,48" \
  -fill '#a0692f' -draw "roundrectangle 16,20 48,32 6,6" \
  -fill '#ffd54f' -stroke '#a07a14' -strokewidth 1 -draw "circle 24,22 27,22" -draw "circle 32,19 35,19" \
  -draw "circle 40,22 43,22" -fill '#d4a93a' -draw "rectangle 29,30 35,37"

medal raetsel '#6fe3ff' '#2a2e3c' \
  -fill '#5d6478' -stroke '#9aa3bd' -strokewidth 1.5 -draw "roundrectangle 18,16 46,48 5,5" \
  -fill none -stroke '#9ff3ff' -strokewidth 2 -draw "line 24,24 30,24" -draw "line 27,21 27,29" \
  -draw "polyline 34,29 37,21 40,29" -draw "line 24,38 40,38" -draw "circle 32,43 33,43"

medal meister '#c9a25a' '#2a5d85' \
  -fill none -stroke '#cfe6f5' -strokewidth 2 -draw "ellipse 20,40 7,2 0,360" -draw "ellipse 33,36 6,2 0,360" \
  -draw "ellipse 44,32 5,2 0,360" \
  -fill '#8d8f96' -stroke '#3a3c42' -strokewidth 1 -draw "ellipse 48,24 6,4 0,360" \
  -stroke '#fff2c0' -strokewidth 1 -fill none -draw "path 'M 14,30 Q 24,14 34,26 Q 40,18 46,22'"

# ---------------------------------------------------------------------------------------------------------
# The waste bin on the chooser's delete buttons (57 x 57 design pixels; the picture is drawn at its own size).
convert -size 40x40 xc:none \
  -fill '#8d9096' -stroke '#34363b' -strokewidth 1.5 -draw "roundrectangle 16,3 24,8 2,2" \
  -fill '#a7aab0' -draw "roundrectangle 6,7 34,12 2,2" \
  -fill '#b9bcc2' -draw "polygon 9,14 31,14 28,37 12,37" \
  -stroke '#5b5e64' -strokewidth 2 -draw "line 15,18 16,33" -draw "line 20,18 20,33" -draw "line 25,18 24,33" \
  $png ui/muelleimer.png

# ---------------------------------------------------------------------------------------------------------
# Text files of the game: Windows-1252 with CR LF.
cp1252() { sed 's/$/\r/' | iconv -f UTF-8 -t WINDOWS-1252; }

cp1252 >data/objekte/quotes.ini <<'EOF'
; Was der Spieler liest, wenn er ein Item benutzt: erst der Satz für die richtige Stelle, dann nach "|"
; der Satz für eine falsche. "Leer" erscheint beim Doppelklick auf einen leeren Platz.
[Sätze]
Leer=In diesem Fach deiner Tasche ist noch nichts.
Schlüssel=Knirschend dreht sich der Schlüssel im Schloss. In der Truhe liegt eine alte Karte!|Der Schlüssel passt hier nirgends hinein.
Karte=Du breitest die Karte aus. Sie zeigt dir den Weg über den See.|Auf der Karte ist davon nichts eingezeichnet.
EOF

cp1252 >data/achievements/verweise.dat <<'EOF'
; Die Achievements des Demospiels: Bild;Überschrift;Text;Nummer des Achievement-Merkers (aflag)
[Achievements]
Schatzsucher=schatz.png;Schatzsucher;Du hast die alte Truhe geöffnet.;1
Rätsellöser=raetsel.png;Rätsel gelöst;Du hast die Inschrift der Höhle entziffert.;2
Meisterwerfer=meister.png;Meisterwerfer;Vor deinen Steinen sind alle Fische geflohen.;3
EOF

echo "Items, achievements and the waste bin written."
