#!/bin/sh
# Starts the program on the current X display, waits for its main window, opens its Edit menu
# (so the picture shows the menus and their keys) and saves a picture of the window with the
# open menu; with "gradient", brings the "Gradient" page to the front instead.
# Usage: screenshot.sh PROGRAM OUTPUT.png [gradient]
set -eu
settings=$(mktemp -d)
XDG_CONFIG_HOME=$settings "$1" &  # the first start, with nothing remembered
pid=$!
trap 'kill $pid 2>/dev/null; rm -rf "$settings"' EXIT
for _ in $(seq 50); do
  id=$(xwininfo -root -tree | awk '/ - CSS3 Gradients"/ { print $1; exit }')
  [ -n "$id" ] && break
  sleep 0.2
done
[ -n "$id" ] || { echo "The main window did not appear" >&2; exit 1; }
sleep 1  # let the first paint finish
if [ "${3:-}" = gradient ]; then
  xdotool mousemove --window "$id" 110 32 click 1  # the "Gradient" tab, second of the pages
else
  xdotool mousemove --window "$id" 52 10 click 1  # "Edit", second in the menu bar
fi
sleep 0.5
# The menu is a window of its own: take the screen where the main window lies.
geometry=$(xwininfo -id "$id" | awk '
  /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
  /Width:/ { w = $NF } /Height:/ { h = $NF }
  END { printf "%dx%d+%d+%d", w, h, x, y }')
import -window root -crop "$geometry" +repage "$2"
echo "Saved $2"
