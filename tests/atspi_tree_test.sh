#!/bin/sh
# Starts hueloom on a virtual X display with the desktop's accessibility bus (AT-SPI, what the
# Orca screen reader reads) in a D-Bus session of its own, and walks the window's accessible
# tree with atspi_tree_test.py beside this script: once for what a reader speaks, then for the
# layout of each page at four font resolutions, under Qt's own look and under GTK's Adwaita
# dark theme.
# Usage: atspi_tree_test.sh HUELOOM
set -eu
program=$1
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "atspi_tree_test: $*" >&2; exit 1; }

launcher=/usr/libexec/at-spi-bus-launcher
for tool in xvfb-run xdotool dbus-run-session dbus-daemon; do
  command -v $tool >/dev/null || fail "$tool is missing; make test installs it (packages.txt)"
done
[ -x $launcher ] || fail "$launcher is missing (at-spi2-core); make test installs it"
# Debian's python3, which has the pyatspi bindings, whatever python3 comes first on the path.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  fail "the python3 module pyatspi is missing (python3-pyatspi); make test installs it"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs inside the D-Bus session, under the virtual display.
session='
  set -eu
  "$4" --launch-immediately & bus=$!
  # Qt publishes its tree only when a reader is known to run, or when told to always.
  env $6 XDG_CONFIG_HOME=$2 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" & pid=$!
  trap "kill $pid $bus 2>/dev/null" EXIT
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "CSS3 Gradients" | head -n 1)
  [ -n "$window" ] || { echo "atspi_tree_test: no window \"CSS3 Gradients\" appeared" >&2; exit 1; }
  # Keys go to the window with the input focus; without a window manager none has it.
  xdotool windowfocus --sync "$window"
  timeout 60 /usr/bin/python3 "$3" $5'
run() {  # SCREEN PYTHON_ARGUMENTS ENVIRONMENT
  rm -rf "$scratch"/*
  xvfb-run -a -s "-screen 0 ${1}x24" \
    dbus-run-session -- sh -c "$session" session "$program" "$scratch" \
    "$here/atspi_tree_test.py" "$launcher" "$2" "$3"
}
run 1024x768 "" "QT_FONT_DPI=96"
# The window on a 1280 x 1024 screen: the layout check's numbers are that screen's box.
for theme in "QT_QPA_PLATFORMTHEME=" "QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark"; do
  for dpi in 96 120 144 192; do
    echo "atspi_tree_test: layout at $dpi dpi, $theme"
    run 1280x1024 "--layout 0 0 1280 1024" "QT_FONT_DPI=$dpi $theme"
  done
done
