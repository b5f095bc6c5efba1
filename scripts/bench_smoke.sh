#!/usr/bin/env bash
# Runs every benchmark program of a build folder once, as briefly as it allows, so that they keep
# working; no figure is checked. Fails when one exits non-zero. Usage: bench_smoke.sh <build folder>
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-test}

mapfile -t programs < <(find "$dir/bench" -maxdepth 1 -type f -executable -name '*_bench' | sort)
if [ ${#programs[@]} -eq 0 ]; then
  echo "bench: no benchmark program in $dir/bench" >&2
  exit 1
fi

failed=0
for program in "${programs[@]}"; do
  # This Google Benchmark takes the minimal time as plain seconds.
  if QT_QPA_PLATFORM=offscreen "$program" --benchmark_min_time=0.001 >"$program.log" 2>&1; then
    echo "bench: $(basename "$program") passed"
  else
    failed=1
    echo "bench: $(basename "$program") FAILED, its output:"
    cat "$program.log"
  fi
done

# The end-to-end flood, briefly: the real program under Xvfb takes a few thousand lines.
if bench/flood/flood_bench.sh "$dir" --lines 3000 --no-weechat >"$dir/bench/flood.log" 2>&1; then
  echo "bench: flood passed"
else
  failed=1
  echo "bench: flood FAILED, its output:"
  cat "$dir/bench/flood.log"
fi
exit $failed
