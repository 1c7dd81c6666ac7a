#!/bin/sh
# Installs the build into a scratch DESTDIR and checks what the desktop and the manual read:
# the desktop entry, the preset file type, the AppStream metadata, the manual page, the icons,
# and that the installed hueloom-render runs from there.
# Usage: install_test.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=/usr/local
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null
share=$root$prefix/share
fail() { echo "install_test: $*" >&2; exit 1; }

for tool in desktop-file-validate appstreamcli groff update-mime-database xdg-mime mimetype; do
  command -v $tool >/dev/null || fail "$tool is missing; make test installs it (packages.txt)"
done

for file in bin/hueloom bin/hueloom-render \
    share/applications/org.hueloom.Hueloom.desktop \
    share/mime/packages/org.hueloom.Hueloom.xml \
    share/metainfo/org.hueloom.Hueloom.metainfo.xml \
    share/man/man1/hueloom.1.gz share/man/man1/hueloom-render.1.gz \
    share/doc/hueloom/copyright share/doc/hueloom/changelog.gz \
    share/doc/hueloom-render/copyright share/doc/hueloom-render/changelog.gz \
    share/icons/hicolor/scalable/apps/org.hueloom.Hueloom.svg; do
  [ -f "$root$prefix/$file" ] || fail "$file was not installed"
done

# The launcher icon at every size icon themes look for, each PNG as large as its folder says
# (width and height are the big-endian words at bytes 16 and 20, in the IHDR chunk).
for size in 16 24 32 48 64 128 256 512; do
  icon=$share/icons/hicolor/${size}x$size/apps/org.hueloom.Hueloom.png
  [ -f "$icon" ] || fail "no ${size}x$size icon"
  [ "$(od -An -tx1 -N8 "$icon" | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon is no PNG"
  dimensions=$(od -An -tu1 -j16 -N8 "$icon" | awk '{
    print ((($1 * 256 + $2) * 256 + $3) * 256 + $4) "x" ((($5 * 256 + $6) * 256 + $7) * 256 + $8) }')
  [ "$dimensions" = "${size}x$size" ] || fail "the ${size}x$size icon is $dimensions"
done

desktop-file-validate "$share/applications/org.hueloom.Hueloom.desktop" ||
  fail "desktop-file-validate refused the desktop entry"
grep -qx "Icon=org.hueloom.Hueloom" "$share/applications/org.hueloom.Hueloom.desktop" ||
  fail "the desktop entry names another icon"
# The entry opens presets: the file manager passes one file, of the type installed below.
grep -qx "Exec=hueloom %f" "$share/applications/org.hueloom.Hueloom.desktop" ||
  fail "the desktop entry does not take a file"
grep -qx "MimeType=application/x-hueloom-preset;" "$share/applications/org.hueloom.Hueloom.desktop" ||
  fail "the desktop entry does not name the preset type"

# The preset type, as the desktop's MIME database sees it once built in the staging root: by
# the name's extension, and by the root element for a file with another name.
XDG_DATA_DIRS="$share:/usr/share" update-mime-database "$share/mime" || fail "update-mime-database refused the preset type"
[ -f "$share/mime/application/x-hueloom-preset.xml" ] || fail "the preset type is not in the database"
grep -qx " GradientLineFile application/x-hueloom-preset" "$share/mime/XMLnamespaces" ||
  fail "the preset type has no root element rule"
printf '<?xml version="1.0"?>\n<GradientLineFile><settings/></GradientLineFile>\n' >"$root/bar.glp"
found=$(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION \
  -u GNOME_DESKTOP_SESSION_ID XDG_DATA_HOME="$root/nothing" XDG_DATA_DIRS="$share:/usr/share" \
  xdg-mime query filetype "$root/bar.glp")
[ "$found" = application/x-hueloom-preset ] || fail "xdg-mime takes bar.glp for \"$found\""

appstreamcli validate --no-net "$share/metainfo/org.hueloom.Hueloom.metainfo.xml" ||
  fail "appstreamcli refused the metadata"
# The newest release the metadata lists is this version (the change log's newest entry).
newest=$(grep -o '<release [^>]*>' "$share/metainfo/org.hueloom.Hueloom.metainfo.xml" | head -n 1)
echo "$newest" | grep -q "version=\"$version\"" ||
  fail "the newest release in the metadata is $newest, not $version"

for page in hueloom hueloom-render; do
  warnings=$(gzip -dc "$share/man/man1/$page.1.gz" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "the manual page of $page has warnings: $warnings"
done
# The bash completion loads and completes the command, and knows every option --help lists.
completion=$share/bash-completion/completions/hueloom-render
[ -f "$completion" ] || fail "the bash completion was not installed"
command -v bash >/dev/null || fail "bash is missing"
bash -c ". \"\$1\" && complete -p hueloom-render" sh "$completion" | grep -q -- "-F _hueloom_render hueloom-render" ||
  fail "the bash completion does not complete hueloom-render"
# Every option that --help lists is documented in the manual page too.
manual=$(gzip -dc "$share/man/man1/hueloom-render.1.gz" | sed 's/\\-/-/g')
for option in $("$root$prefix/bin/hueloom-render" --help | grep -o -- '^  -[-a-z]*'); do
  grep -qE -- "(^|[ '])$option( |'|\$)" "$completion" || fail "the bash completion lacks $option"
  echo "$manual" | grep -q -- "$option" || fail "the manual page lacks $option"
done

[ "$("$root$prefix/bin/hueloom" --version)" = "hueloom $version" ] ||
  fail "the installed hueloom does not say its version"
installed=$("$root$prefix/bin/hueloom-render" --version)
[ "$installed" = "hueloom-render $version" ] ||
  fail "the installed hueloom-render says \"$installed\", not \"hueloom-render $version\""
echo "install_test: all checks passed"
