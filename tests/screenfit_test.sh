#!/bin/sh
# Starts hueloom on a virtual 1280 x 1024 X display at several font resolutions, under Qt's own
# Fusion look and under GTK's Adwaita dark theme, with nothing remembered from an earlier run,
# and checks that the window as X reports it (xwininfo) lies
# wholly on the screen. At the first resolution it also opens the About box with F1, closes it
# with Return and checks that the main window has the input focus again: with no window manager
# nothing else would give it back.
# Usage: screenfit_test.sh HUELOOM
set -eu
program=$1
fail() { echo "screenfit_test: $*" >&2; exit 1; }

for tool in xvfb-run xdotool xwininfo; do
  command -v $tool >/dev/null || fail "$tool is missing; make test installs it (packages.txt)"
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs under the virtual display for one resolution; prints "x y width height" of the window
# once its place has settled, then "focus ok" or "focus lost" when asked to check the focus.
session='
  env $5 XDG_CONFIG_HOME=$2 QT_FONT_DPI=$3 "$1" & pid=$!
  trap "kill $pid 2>/dev/null" EXIT
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "CSS3 Gradients" | head -n 1)
  [ -n "$window" ] || { echo "no window"; exit 0; }
  place() {
    xwininfo -id "$window" |
      sed -n "s/^ *Absolute upper-left X: *//p; s/^ *Absolute upper-left Y: *//p;
              s/^ *Width: *//p; s/^ *Height: *//p" | tr "\n" " "
  }
  # The window may still move and grow once shown: wait until two looks agree.
  last=$(place)
  for attempt in $(seq 50); do
    sleep 0.2
    now=$(place)
    [ "$now" = "$last" ] && break
    last=$now
  done
  echo "$now"
  if [ "$4" = focus ]; then
    xdotool windowfocus --sync "$window"
    xdotool key F1
    box=""
    for attempt in $(seq 100); do
      box=$(xdotool search --onlyvisible --name "^Hueloom\$" 2>/dev/null | head -n 1) || true
      [ -n "$box" ] && break
      sleep 0.1
    done
    [ -n "$box" ] || { echo "no about box"; exit 0; }
    xdotool key Return
    for attempt in $(seq 100); do
      xdotool search --onlyvisible --name "^Hueloom\$" >/dev/null 2>&1 || break
      sleep 0.1
    done
    for attempt in $(seq 50); do
      [ "$(xdotool getwindowfocus)" = "$window" ] && { echo "focus ok"; exit 0; }
      sleep 0.1
    done
    echo "focus lost"
  fi'

# Each theme as the environment names it: Qt's own, and GTK's dark one through Qt's GTK platform
# theme (packages.txt), whose palette and fonts differ.
check=focus
for theme in "QT_QPA_PLATFORMTHEME=" "QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark"; do
  for dpi in 96 120 144 192; do
    rm -rf "$scratch"/*
    result=$(xvfb-run -a -s "-screen 0 1280x1024x24" \
               sh -c "$session" session "$program" "$scratch" "$dpi" "$check" "$theme")
    case $result in
      "no window"*) fail "no window \"CSS3 Gradients\" appeared at $dpi dpi ($theme)" ;;
    esac
    set -- $result
    [ $# -ge 4 ] || fail "no window geometry at $dpi dpi ($theme): \"$result\""
    x=$1 y=$2 width=$3 height=$4
    echo "screenfit_test: $dpi dpi, $theme: window at ($x, $y), $width x $height"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 1280 ] &&
      [ $((y + height)) -le 1024 ] ||
      fail "at $dpi dpi ($theme) the window at ($x, $y), $width x $height, reaches beyond the 1280 x 1024 screen"
    if [ "$check" = focus ]; then
      shift 4
      [ "$*" = "focus ok" ] ||
        fail "after the About box closed the main window did not have the focus: $*"
    fi
    check=none
  done
done
echo "screenfit_test: all checks passed"
