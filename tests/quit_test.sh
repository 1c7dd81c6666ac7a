#!/bin/sh
# Starts hueloom on a virtual X display, resizes its main window, copies the bar to the clipboard
# and quits with Ctrl+Q, as a user would: the process must end by itself with status 0, and the
# settings store must hold the window's new size, which the window saves as it closes.
# Usage: quit_test.sh HUELOOM
set -eu
program=$1
fail() { echo "quit_test: $*" >&2; exit 1; }

for tool in xvfb-run xdotool; do
  command -v $tool >/dev/null || fail "$tool is missing; make test installs it (packages.txt)"
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs under the virtual display; prints the program's exit status, or "running" when it has not
# ended within a minute (a sanitizer build ends slowly: LeakSanitizer checks at exit).
session='
  XDG_CONFIG_HOME=$2 "$1" & pid=$!
  trap "kill $pid 2>/dev/null" EXIT
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "CSS3 Gradients" | head -n 1)
  [ -n "$window" ] || { echo "no window"; exit 0; }
  xdotool windowsize --sync "$window" 720 600
  # Keys go to the window with the input focus; without a window manager none has it.
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+shift+c
  xdotool key ctrl+q
  for attempt in $(seq 600); do
    if ! kill -0 $pid 2>/dev/null; then
      status=0; wait $pid || status=$?
      trap - EXIT
      echo "$status"; exit 0
    fi
    sleep 0.1
  done
  echo running'
result=$(xvfb-run -a -s "-screen 0 1024x768x24" sh -c "$session" session "$program" "$scratch")
case $result in
  0) ;;
  "no window") fail "no window \"CSS3 Gradients\" appeared" ;;
  running) fail "the program still runs a minute after Ctrl+Q" ;;
  *) fail "the program ended with status $result after Ctrl+Q" ;;
esac

settings=$scratch/Hueloom/Hueloom.conf
[ -f "$settings" ] || fail "no settings were saved at $settings"
geometry=$(sed -n 's/^geometry=@Rect(\([0-9 ]*\))$/\1/p' "$settings")
size=$(echo "$geometry" | cut -d' ' -f3,4)
[ "$size" = "720 600" ] ||
  fail "the saved window geometry is \"$geometry\", not the 720 x 600 the window had at Quit"
echo "quit_test: all checks passed"
