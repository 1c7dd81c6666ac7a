#!/bin/sh
# Starts hueloom on a virtual X display and checks that its main window is matched to the desktop
# entry that launched it, so that docks and task bars show the entry's icon and name for it: on
# X11 the window's WM_CLASS class must be the entry's StartupWMClass. (Under Wayland the match is
# the application id, which setDesktopFileName sets; Qt's X11 windows do not carry it.)
# Usage: desktop_match_test.sh HUELOOM DESKTOP_ENTRY
set -eu
program=$1
entry=$2
fail() { echo "desktop_match_test: $*" >&2; exit 1; }

for tool in xvfb-run xprop; do
  command -v $tool >/dev/null || fail "$tool is missing; make test installs it (packages.txt)"
done
wmclass=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wmclass" ] || fail "the desktop entry has no StartupWMClass"

# Reads the main window's properties once it is shown (a sanitizer build starts slowly).
probe='
  "$1" & pid=$!
  trap "kill $pid 2>/dev/null" EXIT
  for attempt in $(seq 120); do
    if xprop -name "Untitled - CSS3 Gradients" WM_CLASS 2>/dev/null; then exit 0; fi
    kill -0 $pid 2>/dev/null || exit 1
    sleep 0.5
  done
  exit 1'
properties=$(xvfb-run -a -s "-screen 0 1024x768x24" sh -c "$probe" probe "$program") ||
  fail "no window \"Untitled - CSS3 Gradients\" appeared"

class=$(echo "$properties" | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[ "$class" = "$wmclass" ] ||
  fail "the window's class is \"$class\", the entry's StartupWMClass \"$wmclass\""
echo "desktop_match_test: all checks passed"
