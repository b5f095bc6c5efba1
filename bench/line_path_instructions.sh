#!/usr/bin/env bash
# Instructions per received line, from the connection's line handler to the log file, counted by
# callgrind over one burst of 1000 lines. Usage: bench/line_path_instructions.sh <build folder>
set -euo pipefail
build=${1:-build-test}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for kind in Ascii Iso2022Jp; do
  valgrind --tool=callgrind --callgrind-out-file="$out/$kind" --toggle-collect='CIrcSocket::HandleReceivedLine*' \
    "$build/bench/line_path_bench" --benchmark_filter="BM_LinePath$kind\$" --benchmark_min_time=0.01 \
    >/dev/null 2>&1
  total=$(sed -n 's/^summary: //p' "$out/$kind")
  echo "$kind: $((total / 1000)) instructions per line"
done
