#!/bin/sh
# Starts the program on the current X display, waits for its main window and saves a picture
# of it. Usage: screenshot.sh PROGRAM OUTPUT.png
set -eu
"$1" &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
for _ in $(seq 50); do
  id=$(xwininfo -root -tree | awk '/"CSS3 Gradients"/ { print $1; exit }')
  [ -n "$id" ] && break
  sleep 0.2
done
[ -n "$id" ] || { echo "The main window did not appear" >&2; exit 1; }
sleep 1  # let the first paint finish
import -window "$id" "$2"
echo "Saved $2"
