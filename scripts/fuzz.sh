#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each of them, side by side, for a
# while on its corpus. Fails when a target finds a crash. Usage: fuzz.sh [seconds per target, 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
dir=build-fuzz

if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DVESKER_FUZZ=ON -DVESKER_SANITIZE=ON -DVESKER_TESTS=OFF
fi
# Only what the targets need, not the client.
cmake --build "$dir" --target fuzz/all

mapfile -t targets < <(find "$dir/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' -printf '%f\n' | sort)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no target in $dir/fuzz" >&2
  exit 1
fi

# One target: a fresh copy of its seeds as corpus (libFuzzer adds to it), its dictionary if there
# is one, crash files and output under build-fuzz/runs/<target>/.
run_target() {
  local name=$1 run=$dir/runs/$1
  rm -rf "$run"
  mkdir -p "$run/corpus" "$run/artifacts"
  if [ -d "fuzz/corpus/$name" ]; then
    cp -R "fuzz/corpus/$name/." "$run/corpus/"
  fi
  local options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$run/artifacts/")
  local dict=fuzz/${name#fuzz_}.dict
  [ -f "$dict" ] && options+=(-dict="$dict")
  "$dir/fuzz/$name" "${options[@]}" "$run/corpus" >"$run/log" 2>&1
}

echo "fuzz: ${targets[*]} for ${seconds} s each"
pids=()
for name in "${targets[@]}"; do
  run_target "$name" &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  name=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/runs/$name/log")
    echo "fuzz: $name passed (${runs:-?} runs)"
  else
    failed=1
    echo "fuzz: $name FAILED; crash inputs in $dir/runs/$name/artifacts/, end of its output:"
    tail -n 40 "$dir/runs/$name/log"
  fi
done
exit $failed
