#!/bin/sh
# hueloom-render end to end against the PNG encoder alone: a 5000 x 5000 bar (one gradient of
# greys, as BM_SavePng's image) written to a PNG file, the median of several runs, over the
# median of BM_SavePng; and the tool's peak memory (from /usr/bin/time -v) over the image's
# 100 MB. The target: at most 1.25 times the encoder, at most 1.1 times the image. Both the wall
# time and the processor time (user + system) are given: on a busy machine the wall time of
# either side grows with the load, the processor time much less.
# Usage: render_tool.sh [BUILD_DIR] (a release build holding both programs; RUNS=5 by default)
set -eu
build=${1:-build-bench}
runs=${RUNS:-5}
tool=$build/cli/hueloom-render
bench=$build/bench/hueloom_bench
[ -x /usr/bin/time ] || { echo "render_tool.sh: /usr/bin/time is missing (package time)" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

encoder=$("$bench" --benchmark_filter='BM_SavePng$' --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /_median"?$/ { print $3, $4 }')
encoder_ms=${encoder% *}
encoder_cpu_ms=${encoder#* }

i=0
: >"$scratch/runs"
while [ $i -lt "$runs" ]; do
  start=$(date +%s%N)
  /usr/bin/time -v -o "$scratch/time" "$tool" --size 5000x5000 --split 1 \
    --primary 404040,CACACA "$scratch/bar.png"
  end=$(date +%s%N)
  peak_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$scratch/time")
  cpu_ms=$(awk -F': ' '/User time|System time/ { s += $2 } END { printf "%d", s * 1000 }' \
    "$scratch/time")
  echo "$(((end - start) / 1000000)) $peak_kb $cpu_ms" >>"$scratch/runs"
  i=$((i + 1))
done
tool_ms=$(cut -d' ' -f1 "$scratch/runs" | median)
peak_kb=$(cut -d' ' -f2 "$scratch/runs" | sort -n | tail -n 1)
tool_cpu_ms=$(cut -d' ' -f3 "$scratch/runs" | median)

awk -v tool="$tool_ms" -v enc="$encoder_ms" -v toolcpu="$tool_cpu_ms" -v enccpu="$encoder_cpu_ms" \
  -v peak="$peak_kb" -v runs="$runs" 'BEGIN {
  printf "hueloom-render 5000x5000 PNG end to end: %d ms wall, %d ms processor (median of %d)\n",
    tool, toolcpu, runs
  printf "BM_SavePng, the encoder alone:          %.0f ms wall, %.0f ms processor (median)\n",
    enc, enccpu
  printf "ratio end to end / encoder:             %.2f wall, %.2f processor (target <= 1.25)\n",
    tool / enc, toolcpu / enccpu
  printf "peak resident memory:                   %.1f MB, %.3f x the 100 MB image (target <= 1.1)\n",
    peak * 1024 / 1e6, peak * 1024 / 1e8
}'
