# The Debian package, built as scripts/package builds it (cpack, here into a folder of the test's own): it
# holds what the installation holds, under /usr, and nothing of the build; it depends on the Qt libraries the
# programs link and on what the program loads at run time (the platform plugins, GStreamer's plugins), and
# Debian can satisfy that. Installed with dpkg into a root of the test's own (its own package database), the
# menu entry's command line starts the packaged program on the packaged demo, and removing the package leaves
# no file behind.
#
#     bash tests/install/package.sh <build folder> <program> <demo game>
source "$(dirname "$0")/../e2e/harness.sh"
build="${1:?build folder}"
shift
e2e_init "$@"
for tool in cpack dpkg dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is missing (bash scripts/install-deps)"
done

started=$(e2e_clock_ms)
(cd "$build" && cpack -G DEB -B "$E2E_TMP/package") >"$E2E_TMP/cpack.log" 2>&1 ||
    { cat "$E2E_TMP/cpack.log" >&2; e2e_fail "cpack failed"; }
e2e_log "the package took $(($(e2e_clock_ms) - started)) ms"
deb="$(ls "$E2E_TMP"/package/fabelkraft_*.deb 2>/dev/null | head -1)"
[ -f "$deb" ] || e2e_fail "cpack made no fabelkraft_*.deb"

# ---- what it holds
dpkg-deb -c "$deb" | awk '{ print $1, $NF }' | sed 's|\./|/|' >"$E2E_TMP/contents"
id=org.fabelkraft.Fabelkraft
for file in /usr/bin/fabelkraft /usr/bin/fabelkraft-check /usr/share/applications/$id.desktop \
    /usr/share/metainfo/$id.metainfo.xml /usr/share/icons/hicolor/scalable/apps/$id.svg \
    /usr/share/icons/hicolor/48x48/apps/$id.png /usr/share/man/man1/fabelkraft.1.gz \
    /usr/share/man/man1/fabelkraft-check.1.gz /usr/share/fabelkraft/demo/config.ini \
    /usr/share/fabelkraft/demo/data/skript.txt /usr/share/fabelkraft/demo/data/bilder/01.jpg; do
    grep -qE "^-[rwx-]+ $file\$" "$E2E_TMP/contents" || e2e_fail "the package does not hold $file"
done
grep -qE '^-rwxr-xr-x /usr/bin/fabelkraft$' "$E2E_TMP/contents" || e2e_fail "the program is not executable for all"
outside="$(grep -vE ' /usr/(bin|share/(applications|metainfo|icons|man|fabelkraft))(/|$)' "$E2E_TMP/contents" |
    grep -vE ' /(usr/(share/)?)?$' | head -5)"
[ -z "$outside" ] || e2e_fail "the package holds files outside the program's places: $outside"
! grep -qE '/demo/tools|\.gitkeep|CMake|\.o$' "$E2E_TMP/contents" || e2e_fail "the package holds files of the build"
! grep -E '^-' "$E2E_TMP/contents" | grep ' /usr/share/' | grep -qvE '^-rw-r--r-- ' ||
    e2e_fail "a data file of the package is writable for others or executable"

# ---- what it needs
depends="$(dpkg-deb -f "$deb" Depends)"
names="$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6multimediawidgets6 libc6 \
    libstdc++6 qt6-qpa-plugins gstreamer1.0-plugins-good gstreamer1.0-libav; do
    grep -qxF "$package" <<<"$names" || e2e_fail "the package does not depend on $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = fabelkraft ] && [ "$(dpkg-deb -f "$deb" Section)" = games ] ||
    e2e_fail "the package's name or section is wrong"
if command -v apt-get >/dev/null; then
    apt-get install -s "$deb" >"$E2E_TMP/apt.log" 2>&1 || { cat "$E2E_TMP/apt.log" >&2; e2e_fail "Debian cannot satisfy the package's dependencies"; }
fi

# ---- installed into a root of the test's own, started from its menu entry, removed again
root="$E2E_TMP/root"
admin="$E2E_TMP/dpkg"
mkdir -p "$root" "$admin/updates" "$admin/info" "$admin/triggers"
: >"$admin/status"
: >"$admin/available"
dpkg_here() { dpkg --root="$root" --admindir="$admin" --force-depends --force-not-root --log=/dev/null "$@"; }
dpkg_here -i "$deb" >"$E2E_TMP/dpkg.log" 2>&1 || { cat "$E2E_TMP/dpkg.log" >&2; e2e_fail "dpkg -i failed"; }
[ "$(dpkg-query --admindir="$admin" -W -f='${Status}' fabelkraft)" = "install ok installed" ] ||
    e2e_fail "the package is not installed"

exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")"
read -r program _ <<<"$exec_line"
E2E_PROGRAM="$root/usr/bin/$program"
E2E_GAME="$root/usr/share/fabelkraft/demo"
caption="$(e2e_skin_caption)"
E2E_GAME=""
e2e_start_display 1366x768x24
e2e_start_program
e2e_wait_window "$caption" >/dev/null
e2e_stop_display

dpkg_here -r fabelkraft >"$E2E_TMP/dpkg-remove.log" 2>&1 || { cat "$E2E_TMP/dpkg-remove.log" >&2; e2e_fail "dpkg -r failed"; }
left="$(find "$root" -mindepth 1 | head -5)"
[ -z "$left" ] || e2e_fail "removing the package left: $left"
e2e_pass
