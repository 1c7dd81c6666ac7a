#!/bin/sh
# Checks the Debian packages `make deb` built (it already checked that two packings give the
# same bytes): lintian at --pedantic finds nothing, not even an info tag; each package carries
# its own files; hueloom-render depends on no Qt, only on zlib, libjpeg, Highway and the C and
# C++ run-time libraries; versions, change log and file times come from the change log.
# Usage: package_test.sh PACKAGE_DIR CHANGELOG
set -eu
dir=$1
changelog=$2
fail() { echo "package_test: $*" >&2; exit 1; }

for tool in lintian dpkg-deb dpkg-parsechangelog; do
  command -v $tool >/dev/null || fail "$tool is missing; make test installs it (packages.txt)"
done
version=$(dpkg-parsechangelog -l "$changelog" -SVersion)
timestamp=$(dpkg-parsechangelog -l "$changelog" -STimestamp)
arch=$(dpkg --print-architecture)
window=$dir/hueloom_${version#*:}_$arch.deb  # file names leave out the epoch
render=$dir/hueloom-render_${version#*:}_$arch.deb
[ -f "$window" ] && [ -f "$render" ] || fail "no hueloom and hueloom-render $version in $dir"
# A third package would hold files installed under a component of their own.
[ "$(ls "$dir"/*.deb | wc -l)" = 2 ] || fail "more packages than two: $(ls "$dir"/*.deb)"

# Every tag lintian shows, of any severity, fails; a new one must be fixed or answered.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
status=0
tags=$(lintian --pedantic --display-info --display-experimental --tag-display-limit 0 \
         "$window" "$render" 2>"$errors") || status=$?
[ $status -le 1 ] || fail "lintian did not run: $(cat "$errors")"
[ -z "$tags" ] || fail "lintian reports:
$tags"

field() { dpkg-deb --field "$1" "$2"; }
for package in "$window" "$render"; do
  [ "$(field "$package" Version)" = "$version" ] ||
    fail "${package##*/} is not version $version"
  data=$(ar t "$package" | grep '^data')
  [ "$data" = data.tar.xz ] || fail "${package##*/} has $data, not data.tar.xz"
  # The change log each package carries is the repository's.
  name=$(field "$package" Package)
  dpkg-deb --fsys-tarfile "$package" | tar -xOf - "./usr/share/doc/$name/changelog.gz" |
    gzip -dc | cmp -s - "$changelog" || fail "$name carries another change log"
  # File times are the change log's newest entry's, not the build's.
  times=$(dpkg-deb --fsys-tarfile "$package" | tar -tvf - --full-time --utc |
            awk '{ print $4 " " $5 }' | sort -u)
  expected=$(date -u -d "@$timestamp" '+%Y-%m-%d %H:%M:%S')
  [ "$times" = "$expected" ] || fail "$name's files carry the times $times, not $expected"
done

# hueloom-render installs where Qt is not: its dependencies are zlib, libjpeg, Highway (the CSS
# gradients' vectors, chosen for the processor at run time) and the run-time libraries of C and
# C++, nothing else.
depends=$(field "$render" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for library in $depends; do
  case $library in
    libc6 | libgcc-s1 | libstdc++6 | zlib1g | libjpeg62-turbo | libhwy1) ;;
    *) fail "hueloom-render depends on $library" ;;
  esac
done
for library in zlib1g libjpeg62-turbo libhwy1; do
  echo "$depends" | grep -qx "$library" || fail "hueloom-render does not depend on $library"
done
field "$window" Depends | grep -q libqt6widgets6 || fail "hueloom does not depend on Qt Widgets"
[ "$(field "$window" Recommends)" = "hueloom-render (= $version)" ] ||
  fail "hueloom does not recommend hueloom-render $version"

# Each program, with its manual page, in its own package; hueloom-render's package holds
# nothing of the window's.
contents() { dpkg-deb --fsys-tarfile "$1" | tar -tf - | grep -v '/$'; }
contents "$render" | grep -qx ./usr/bin/hueloom-render || fail "hueloom-render lacks its program"
contents "$window" | grep -qx ./usr/bin/hueloom || fail "hueloom lacks its program"
unexpected=$(contents "$render" | grep -v -e '^./usr/bin/hueloom-render$' \
               -e '^./usr/share/man/man1/hueloom-render\.1\.gz$' \
               -e '^./usr/share/doc/hueloom-render/' \
               -e '^./usr/share/bash-completion/completions/hueloom-render$') || true
[ -z "$unexpected" ] || fail "hueloom-render holds $unexpected"
misplaced=$(contents "$window" | grep hueloom-render) || true
[ -z "$misplaced" ] || fail "hueloom holds $misplaced"
echo "package_test: all checks passed"
