# The installation: `cmake --install` into a temporary prefix puts the programs, the demo game, the desktop
# entry, the icons, the AppStream metainfo and the man pages where the Freedesktop standards want them;
# the desktop entry and the metainfo pass their validators. The desktop entry's own command line, as the
# desktop's menu runs it (no folder for %f), starts the installed program on the installed demo, which it
# leaves as it was; given a folder, as a file manager does, it opens that game. The installed checker checks
# the installed demo when it is given no folder.
#
#     bash tests/install/prefix.sh <build folder> <program> <demo game>
source "$(dirname "$0")/../e2e/harness.sh"
build="${1:?build folder}"
shift
e2e_init "$@"
for tool in desktop-file-validate appstreamcli gzip; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is missing (bash scripts/install-deps)"
done

root="$E2E_TMP/root"
prefix="$root/usr"
cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
    { cat "$E2E_TMP/install.log" >&2; e2e_fail "cmake --install failed"; }
id=org.fabelkraft.Fabelkraft
for file in bin/fabelkraft bin/fabelkraft-check share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/man/man1/fabelkraft.1.gz share/man/man1/fabelkraft-check.1.gz \
    share/fabelkraft/demo/config.ini share/fabelkraft/demo/data/skript.txt share/fabelkraft/demo/skins/wald.fim; do
    [ -f "$prefix/$file" ] || e2e_fail "the installation has no $file"
done
for size in 16 22 24 32 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || e2e_fail "no ${size}x${size} icon at $icon"
done
[ -d "$prefix/share/fabelkraft/demo/data/Spielstände" ] || e2e_fail "the demo has no save folder"
[ ! -e "$prefix/share/fabelkraft/demo/tools" ] || e2e_fail "the demo's authoring tools are installed"
[ -z "$(find "$prefix/share/fabelkraft/demo" -name .gitkeep)" ] || e2e_fail "git's placeholders are installed"
writable="$(find "$prefix/share/fabelkraft/demo" -perm /022 | head -3)"
[ -z "$writable" ] || e2e_fail "the demo is writable for others than its owner: $writable"

desktop="$prefix/share/applications/$id.desktop"
desktop-file-validate "$desktop" >"$E2E_TMP/validate.log" 2>&1 || { cat "$E2E_TMP/validate.log" >&2; e2e_fail "desktop-file-validate"; }
appstreamcli validate-tree --no-net --strict "$root" >"$E2E_TMP/appstream.log" 2>&1 ||
    { cat "$E2E_TMP/appstream.log" >&2; e2e_fail "appstreamcli validate-tree"; }
for page in fabelkraft fabelkraft-check; do
    gzip -dc "$prefix/share/man/man1/$page.1.gz" | grep -q "^\.TH ${page^^} 1 " || e2e_fail "the man page of $page has no title line"
done

# The installed checker, without a folder: the installed demo, which has no errors.
"$prefix/bin/fabelkraft-check" --static-only >"$E2E_TMP/check.txt" 2>&1 || e2e_fail "the installed checker found errors: $(cat "$E2E_TMP/check.txt")"
grep -qF "$prefix/share/fabelkraft/demo" "$E2E_TMP/check.txt" || e2e_fail "the installed checker did not check the installed demo: $(head -3 "$E2E_TMP/check.txt")"

# The desktop entry's command line with %f as the desktop gives it: nothing, or one folder.
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
[ "$exec_line" = "fabelkraft %f" ] || e2e_fail "the desktop entry runs \"$exec_line\""
start_entry() {
    local words=() word
    for word in $exec_line; do
        if [ "$word" = %f ]; then
            [ $# -gt 0 ] && words+=("$1")
        else
            words+=("$word")
        fi
    done
    E2E_PROGRAM="$(PATH="$prefix/bin" command -v "${words[0]}")"
    E2E_GAME="" # no FABELKRAFT_GAME: the program finds its game itself
    e2e_start_program "${words[@]:1}"
}

demo="$prefix/share/fabelkraft/demo"
before="$(cd "$demo" && find . -type f -exec md5sum {} + | sort)"
E2E_GAME="$demo"
caption="$(e2e_skin_caption)"
e2e_start_display 1366x768x24
start_entry
e2e_wait_window "$caption" >/dev/null
e2e_stop_display
[ "$(cd "$demo" && find . -type f -exec md5sum {} + | sort)" = "$before" ] || e2e_fail "the installed demo changed"

other="$E2E_TMP/anderes"
cp -R "$demo" "$other"
chmod -R u+w "$other"
LC_ALL=C sed -i 's/Der verzauberte Wald;/Der andere Wald;/' "$other/skins/wald.fim"
e2e_start_display 1366x768x24
start_entry "$other"
e2e_wait_window "${caption/Der verzauberte Wald/Der andere Wald}" >/dev/null
e2e_pass
