#!/usr/bin/env bash
# Writes the seed corpus of the fuzz targets (fuzz/corpus/<target>/) from the demo game: its profile files,
# skins, scripts, field lists and save slots as the demo plays them. Run again after the demo changes.
set -euo pipefail
cd "$(dirname "$0")/.."
out=fuzz/corpus
rm -rf "$out"
mkdir -p "$out"/{profile,fields,skin,script,save}

# Profile files as they are, and the script file with writes after it.
for f in game/config.ini game/data/skript.txt game/data/objekte/quotes.ini game/skins/*.fim; do
    cp "$f" "$out/profile/$(basename "$f")"
done
{ cat game/data/skript.txt; printf '\n#ops\n01\tImage9\t0;0;True;1;1;1;1;False;aktionen\\x.jpg;True;z.cur\n'
  printf '01\tAktion1\t\x7f\nNeu\tx\t"  y  "\n01\tONLOAD\tmesgNeu\n'; } >"$out/profile/skript-writes.txt"
printf '\xef\xbb\xbf[H\xc3\xbctte]\r\nSchl\xc3\xbcssel=1\r\n#ops\nh\xc3\xbctte\tb\t\xce\xa9mega\n' >"$out/profile/utf8-bom.ini"
printf '[Start]\rStart=mesgA\r[01]\nImage1=x\n#ops\nStart\tStart\tmesgB\n' >"$out/profile/line-ends.ini"

# Field lists of the script file: a separator byte (0 ";", 1 "%", 2 "|", 3 "#"), a 16-bit field number, the list.
n=0
while IFS= read -r line; do
    value="${line#*=}"
    value="${value%$'\r'}"
    case "$value" in *';'*) sep='\x00' ;; *'%'*) sep='\x01' ;; *'|'*) sep='\x02' ;; *) continue ;; esac
    for field in '\x01\x00' '\x09\x00' '\x0c\x00' '\xff\xff'; do
        printf "$sep$field%s" "$value" >"$out/fields/$n"
        n=$((n + 1))
    done
done < <(grep -a '=' game/data/skript.txt | grep -av '^;' | head -40)

cp game/skins/*.fim "$out/skin/"

# Every script of the script file, one a file.
n=0
while IFS= read -r line; do
    printf '%s' "${line#*=}" | tr -d '\r' >"$out/script/$n"
    n=$((n + 1))
done < <(grep -aE '^(Aktion[0-9]+|Onload|Start|Itemsuche)=' game/data/skript.txt)
printf 'extrZwei\nZwei=Mult2;cflg%%5%%+;extrDrei\nDrei=mesgDrei\n' >"$out/script/special-actions"

# Save slots: the full example and a UTF-8 one.
printf '[BFLAG]\r\n5=1\r\n700=1\r\n[IFLAG]\r\nInv1=Schl\xfcssel.jpg\r\nInv2=Pilz.jpg\r\n[UFLAG]\r\n801=1\r\n[CFLAG]\r\n3=-2\r\n[Bild]\r\nAktuell=02\r\nSkin=haupt\r\n' >"$out/save/example.ini"
printf '\xef\xbb\xbf[IFLAG]\r\nInv1=\xce\xa9mega.jpg\r\nInv2="\x27Brief\x27"\r\n[Bild]\r\nAktuell=01\r\nSkin=haupt\r\n' >"$out/save/utf8.ini"
printf '[cflag]\r\n1=32768\r\n2=abc\r\n3=1,5\r\n[Bild]\r\nAktuell=03\r\n' >"$out/save/hand-made.ini"
