#!/usr/bin/env bash
# Runs every test program of a build folder whole, in shuffled order under a few seeds, so that no
# test depends on what ran before it in the same process. Usage: shuffle.sh <build folder> [seeds...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-test}
shift || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
logs=$dir/shuffle
mkdir -p "$logs"

mapfile -t programs < <(find "$dir/tests" -maxdepth 1 -type f -executable -name 'test_*' ! -name '*.so' -printf '%f\n' | sort)
if [ ${#programs[@]} -eq 0 ]; then
  echo "shuffle: no test program in $dir/tests" >&2
  exit 1
fi

# Every program under every seed, side by side, at most as many at once as there are cores.
runs=()
for seed in "${seeds[@]}"; do
  for program in "${programs[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
      wait -n || true
    done
    log=$logs/$program.seed$seed.log
    (
      status=0
      QT_QPA_PLATFORM=offscreen timeout 900 "$dir/tests/$program" --gtest_shuffle --gtest_random_seed="$seed" \
        >"$log" 2>&1 || status=$?
      echo $status >"$log.status"
    ) &
    runs+=("$program $seed")
  done
done
wait

failed=0
for run in "${runs[@]}"; do
  read -r program seed <<<"$run"
  log=$logs/$program.seed$seed.log
  if [ "$(cat "$log.status")" != 0 ]; then
    failed=1
    # gtest's lines for failed tests: "[  FAILED  ] Suite.Test ...".
    names=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/\1/p' "$log" | sort -u | tr '\n' ' ')
    echo "shuffle: $program FAILED with --gtest_random_seed=$seed: ${names:-(no test named; see $log)}"
    grep -A 6 ': Failure$' "$log" | head -n 60 || true
  fi
done
[ $failed -eq 0 ] && echo "shuffle: ${#programs[@]} test programs passed under seeds ${seeds[*]}"
exit $failed
