#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack, checks its control data and contents,
# unpacks it into a scratch folder and runs the programs from there.
#   package_test.sh BUILD_DIR FIXTURES WORKDIR
set -euo pipefail
build=$1 fixtures=$2 work=$3

for tool in cpack dpkg-deb dpkg-shlibdeps readelf apt-get lintian; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh)"; exit 1; }
done
rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
debs=("$work"/out/zil-punktla_*_amd64.deb)
[ -f "${debs[0]}" ] && [ ${#debs[@]} -eq 1 ] || { echo "FAIL: no single package in $work/out"; exit 1; }
deb=${debs[0]}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zil-punktla ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
dpkg-deb -I "$deb" > "$work/info.txt" || fail "dpkg-deb -I"
depends=$(field Depends)
depend_names=$(tr ',' '\n' <<< "$depends" | sed 's/^ *//; s/ .*//')
# The libraries the programs link (found by dpkg-shlibdeps), and Qt's
# platform plugins that none links to; nothing from the build or test tools.
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libspng0 libcairo2; do
  grep -Fqx "$needed" <<< "$depend_names" || fail "Depends lacks $needed: $depends"
done
for unwanted in libgtest libbenchmark libqt6test libqt6svg; do
  ! grep -q "$unwanted" <<< "$depends" || fail "Depends names $unwanted: $depends"
done

# apt finds every dependency (here they are all installed: the build needs them),
# whether or not this version of the package is installed already.
apt-get install -s --reinstall "$deb" > "$work/apt.log" 2>&1 \
  && grep -Eq '^(Inst|Reinst) zil-punktla ' "$work/apt.log" \
  || { cat "$work/apt.log"; fail "apt-get install -s $deb"; }

# What a distribution checks: no error or warning of lintian.
if ! lintian --no-cfg --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1; then
  cat "$work/lintian.log"
  fail "lintian"
fi

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' > "$work/contents.txt"
while read -r path; do
  grep -qx "$path" "$work/contents.txt" || fail "the package lacks $path"
done << 'TABLE'
/usr/bin/zil_punktla
/usr/bin/zil_convert
/usr/bin/zil_thumbnailer
/usr/share/man/man1/zil_convert.1.gz
/usr/share/man/man1/zil_thumbnailer.1.gz
/usr/share/man/de/man1/zil_convert.1.gz
/usr/share/man/de/man1/zil_thumbnailer.1.gz
/usr/share/doc/zil-punktla/copyright
/usr/share/doc/zil-punktla/changelog.Debian.gz
/usr/share/applications/de.zilpunktla.zil_punktla.desktop
/usr/share/metainfo/de.zilpunktla.zil_punktla.metainfo.xml
/usr/share/mime/packages/zil_punktla.xml
/usr/share/thumbnailers/zil_punktla.thumbnailer
/usr/share/icons/hicolor/16x16/apps/de.zilpunktla.zil_punktla.png
/usr/share/icons/hicolor/256x256/apps/de.zilpunktla.zil_punktla.png
/usr/share/icons/hicolor/scalable/apps/de.zilpunktla.zil_punktla.svg
/usr/share/icons/hicolor/16x16/mimetypes/application-x-zil-picture.png
/usr/share/icons/hicolor/256x256/mimetypes/application-x-zil-qel-picture.png
/usr/share/icons/hicolor/scalable/mimetypes/application-x-zil-mok-picture.svg
/usr/share/man/man1/zil_punktla.1.gz
TABLE
# Only what the package is for: no test, benchmark or build-step programs.
for stray in zil_driver zil_icons _tests bench_; do
  ! grep -q "$stray" "$work/contents.txt" || fail "the package holds $stray"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
version=$(field Version)
version=${version%-*}  # the program's own version, without the Debian revision
got=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/zil_punktla" --version)
[ "$got" = "zil_punktla $version" ] || fail "zil_punktla --version: '$got'"

got=$("$root/usr/bin/zil_convert" --version)
[ "$got" = "zil_convert $version" ] || fail "zil_convert --version: '$got'"
"$root/usr/bin/zil_convert" --quiet --to png --output "$work/converted" "$fixtures/Haus.zil" \
  && [ -s "$work/converted/Haus.png" ] || fail "the packaged zil_convert did not convert Haus.zil"
got=$("$root/usr/bin/zil_thumbnailer" --version)
[ "$got" = "zil_thumbnailer $version" ] || fail "zil_thumbnailer --version: '$got'"
# The thumbnailer starts once per file shown: it must not load Qt.
! readelf -d "$root/usr/bin/zil_thumbnailer" | grep -i 'NEEDED.*qt' || fail "the thumbnailer links Qt"
"$(dirname "$0")/thumbnail_check.sh" "$root/usr/bin/zil_thumbnailer" "$work/thumbnails" \
  || fail "the packaged thumbnailer"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "package $(basename "$deb") is sound"
