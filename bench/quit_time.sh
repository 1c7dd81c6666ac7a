#!/bin/sh
# The time from Ctrl+Q to the end of the hueloom process, the median of several runs, on a
# virtual X display: once as started, and once after Edit > Copy Image of a 2000 x 2000 bar
# with a clipboard manager running (bench/clipboard_keeper.cpp), which takes the clipboard over
# as the program ends, as on a desktop. The target: at most 100 ms each. The time starts as the
# key is sent and ends when the shell that started the program reaps it.
# A script, not a row of hueloom_bench: it drives the program on a display of its own.
# Usage: quit_time.sh [BUILD_DIR] (a release build holding hueloom and the benchmarks; RUNS=7)
set -eu
build=${1:-build-bench}
runs=${RUNS:-7}
program=$build/app/hueloom
keeper=$build/bench/clipboard_keeper
for tool in xvfb-run xdotool; do
  command -v $tool >/dev/null || { echo "quit_time.sh: $tool is missing (packages.txt)" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/large.glp" <<'EOF'
<?xml version="1.0" encoding="iso-8859-1"?>
<GradientLineFile>
  <settings>
    <height>2000</height>
    <width>2000</width>
    <direction>0</direction>
    <g1s>202020FF</g1s>
    <g1e>303030FF</g1e>
    <g2s>303030FF</g2s>
    <g2e>383838FF</g2e>
    <percentage>0.6</percentage>
    <gpos1>0</gpos1>
    <gpos2>0</gpos2>
  </settings>
</GradientLineFile>
EOF

# Under the display: quits the program `runs` times, each after pressing the keys given, and
# prints each run's milliseconds from Ctrl+Q to its end.
session='
  program=$1 runs=$2 preset=$3; shift 3
  i=0
  while [ $i -lt $runs ]; do
    "$program" $preset 2>/dev/null & pid=$!
    window=$(xdotool search --sync --onlyvisible --name "CSS3 Gradients" | head -n 1)
    xdotool windowfocus --sync "$window"
    for key in "$@"; do xdotool key "$key"; done
    sleep 0.5
    start=$(date +%s%N)
    xdotool key ctrl+q
    wait $pid
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
    i=$((i + 1))
  done'
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
display() {
  script=$1
  shift
  XDG_CONFIG_HOME=$scratch xvfb-run -a -s "-screen 0 1280x800x24" sh -c "$script" session "$@"
}

plain=$(display "$session" "$program" "$runs" "" | median)
copied=$(display "\"$keeper\" >/dev/null 2>&1 & $session" "$program" "$runs" "$scratch/large.glp" \
  ctrl+shift+c | median)
echo "hueloom, Ctrl+Q to the process's end:                        $plain ms (median of $runs; target <= 100)"
echo "the same after copying a 2000 x 2000 bar, clipboard manager: $copied ms (median of $runs; target <= 100)"
