#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into a scratch prefix, then the installed tree through the
# desktop's own validators and tools: the desktop entry, the AppStream
# metainfo, the MIME types (registered in a scratch XDG_DATA_HOME and asked
# for each of the five picture kinds), the icons, the man pages.
#   install_test.sh BUILD_DIR FIXTURES WORKDIR
set -euo pipefail
build=$1 fixtures=$2 work=$3

for tool in desktop-file-validate appstreamcli xmllint update-mime-database xdg-mime mimetype gio \
            identify man; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh)"; exit 1; }
done
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log"
share=$prefix/share
app_id=de.zilpunktla.zil_punktla
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

desktop=$share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net --pedantic "$share/metainfo/$app_id.metainfo.xml" \
  || fail "appstreamcli validate"
mime_xml=$share/mime/packages/zil_punktla.xml
xmllint --noout "$mime_xml" || fail "xmllint $mime_xml"

# Every MIME type of our own that the desktop entry and the thumbnailer entry
# name is one the MIME XML defines, and the other way round. The desktop
# entry also opens the image types the system defines (image/...), which the
# thumbnailer leaves to the desktop.
defined=$(xmllint --xpath '//*[local-name()="mime-type"]/@type' "$mime_xml" \
          | sed 's/ *type="\([^"]*\)"/\1\n/g' | grep . | sort)
images="image/bmp image/gif image/jpeg image/png image/x-portable-anymap image/x-portable-bitmap image/x-portable-graymap image/x-portable-pixmap"
opened=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | grep '^image/' | sort | tr '\n' ' ')
[ "$opened" = "$images " ] || fail "$desktop opens the images '$opened', not '$images'"
for entry in "$desktop" "$share/thumbnailers/zil_punktla.thumbnailer"; do
  named=$(sed -n 's/^MimeType=//p' "$entry" | tr ';' '\n' | grep . | grep -v '^image/' | sort)
  [ "$named" = "$defined" ] || fail "$entry names the types '$named', the XML defines '$defined'"
done

# The types as a desktop sees them once the package's XML is registered.
export XDG_DATA_HOME=$work/xdg XDG_DATA_DIRS=/usr/share
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
mkdir -p "$XDG_DATA_HOME/mime/packages"
cp "$mime_xml" "$XDG_DATA_HOME/mime/packages/"
update-mime-database "$XDG_DATA_HOME/mime" 2> "$work/update-mime.log" || fail "update-mime-database"
[ ! -s "$work/update-mime.log" ] || { cat "$work/update-mime.log"; fail "update-mime-database complained"; }
while read -r file type; do
  got=$(xdg-mime query filetype "$fixtures/$file")
  [ "$got" = "$type" ] || fail "xdg-mime query filetype $file: '$got', expected '$type'"
done << 'TABLE'
Haus.zil application/x-zil-picture
alt.mok application/x-zil-mok-picture
alt.vup application/x-zil-vup-picture
quer.tib application/x-zil-tib-picture
vier.qel application/x-zil-qel-picture
rahmen.bmp image/bmp
TABLE
# Extensions in any case, like the programs' own rule: HAUS.ZIL and alt.MOK
# are pictures too. (Asked of GIO, which file managers and the thumbnail
# cache use.)
cp "$fixtures/Haus.zil" "$work/Haus.zil"
cp "$fixtures/Haus.zil" "$work/HAUS.ZIL"
cp "$fixtures/alt.mok" "$work/alt.MOK"
while read -r name type; do
  got=$(gio info -a standard::content-type "$work/$name" | sed -n 's/^ *standard::content-type: //p')
  [ "$got" = "$type" ] || fail "gio: $name is '$got', not $type"
done << 'TABLE'
Haus.zil application/x-zil-picture
HAUS.ZIL application/x-zil-picture
alt.MOK application/x-zil-mok-picture
TABLE

# Icons: the PNG of each size is that size and shows the drawing; the SVG is
# well-formed.
for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x$size/apps/$app_id.png
  # The drawing: lines in black (not only grey) on white.
  got=$(identify -format '%wx%h %[fx:minima.intensity < 0.1] %[fx:maxima.intensity]' "$png" \
        2> /dev/null || echo missing)
  [ "$got" = "${size}x$size 1 1" ] || fail "$png is '$got', not a $size icon in black on white"
done
xmllint --noout "$share/icons/hicolor/scalable/apps/$app_id.svg" || fail "SVG icon"

# Each installed program has its man page, and man renders it cleanly.
for program in "$prefix"/bin/*; do
  name=$(basename "$program")
  page=$share/man/man1/$name.1.gz
  [ -f "$page" ] || { fail "no man page for $name"; continue; }
  out=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)
  [ -z "$out" ] || fail "man $name: $out"
done

"$(dirname "$0")/thumbnail_check.sh" "$prefix/bin/zil_thumbnailer" "$work/thumbnails" \
  || fail "the installed thumbnailer"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "installed tree is valid"
