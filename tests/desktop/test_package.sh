#!/usr/bin/env bash
# The Debian package: built with CPack, its dependencies are the library packages
# the program links against, it holds the program, manual page, copyright,
# changelog, desktop entry, metainfo and icons, lintian finds no error and no
# warning in it, and the program installed from it (dpkg -x into a scratch root)
# starts.
# Run inside an X server (with-x11.sh). Usage: test_package.sh BUILD_DIR
set -uo pipefail
build=${1:?usage: test_package.sh BUILD_DIR}
shots=${GRD_SCREENSHOTS:-$build/screenshots}
mkdir -p "$shots"

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli xdotool import lintian; do
  command -v "$tool" >/dev/null ||
    skip "$tool is missing (Debian packages dpkg-dev, desktop-file-utils, appstream, xdotool, imagemagick, lintian)"
done

scratch=$(mktemp -d)
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 20 "$scratch/cpack.log")"
deb=$(ls "$scratch"/out/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb: $(tail -n 20 "$scratch/cpack.log")"
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib"
done
# Nothing the program does not link against, such as the development packages.
grep -q -- "-dev" <<<"$depends" && fail "Depends names a development package"

# Debian's own checks: errors and warnings fail, informational tags are shown.
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.log" 2>&1
lintian_status=$?
echo "lintian:"
grep -v "running with root privileges" "$scratch/lintian.log"
[ $lintian_status -eq 0 ] || fail "lintian found errors or warnings"

root=$scratch/root
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
for file in usr/bin/grd-ktx-setup \
  usr/share/man/man1/grd-ktx-setup.1.gz \
  usr/share/doc/grd-ktx-setup/copyright \
  usr/share/doc/grd-ktx-setup/changelog.gz \
  usr/share/applications/org.grdktx.Setup.desktop \
  usr/share/metainfo/org.grdktx.Setup.metainfo.xml \
  usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/org.grdktx.Setup.png; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
desktop-file-validate "$root/usr/share/applications/org.grdktx.Setup.desktop" ||
  fail "the desktop entry does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.grdktx.Setup.metainfo.xml" ||
  fail "the metainfo does not validate"

# The program, its changelog and the package tell the same version.
version=$(dpkg-deb -f "$deb" Version)
[ "$("$root/usr/bin/grd-ktx-setup" --version)" = "grd-ktx-setup $version" ] ||
  fail "the program's --version is not $version"
zcat "$root/usr/share/doc/grd-ktx-setup/changelog.gz" | head -n 1 | grep -qF "grd-ktx-setup ($version)" ||
  fail "the changelog's latest entry is not $version"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS '"EXIT STATUS"' FILES '"SEE ALSO"'; do
  zcat "$root/usr/share/man/man1/grd-ktx-setup.1.gz" | grep -qxF ".SH $section" ||
    fail "the manual page lacks the section $section"
done
zcat "$root/usr/share/man/man1/grd-ktx-setup.1.gz" | grep -q '/proc/ioports' ||
  fail "the manual page does not name /proc/ioports"

# Start it as the desktop entry does: its Exec line, found on the PATH.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.grdktx.Setup.desktop")
[ "$exec_line" = "grd-ktx-setup" ] || fail "unexpected Exec line: $exec_line"
PATH="$root/usr/bin:$PATH" $exec_line >"$scratch/app.log" 2>&1 &
app_pid=$!
win=
for _ in $(seq 1 150); do
  win=$(xdotool search --onlyvisible --name '^Setup$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the installed program ended: $(cat "$scratch/app.log")"
  sleep 0.1
done
[ -n "$win" ] || fail "the installed program showed no window"
[ "$(readlink -f /proc/$app_pid/exe)" = "$(readlink -f "$root/usr/bin/grd-ktx-setup")" ] ||
  fail "the running program is not the installed one"
sleep 1
import -window root "$shots/package-installed.png"
echo "screenshot: $shots/package-installed.png"
echo "PASS"
