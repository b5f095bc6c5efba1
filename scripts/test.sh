#!/usr/bin/env bash
# Builds and runs every test: once with warnings as errors, once under AddressSanitizer and UBSan;
# then runs the fuzz targets for a while, each benchmark once, and each test program whole in
# shuffled order.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)

scripts/build.sh build-test -DVESKER_WERROR=ON -DVESKER_BENCH=ON
(cd build-test && ctest --output-on-failure -j "$jobs" --timeout 300)

scripts/build.sh build-asan -DVESKER_WERROR=ON -DVESKER_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$jobs" --timeout 300)

scripts/fuzz.sh 30
scripts/bench_smoke.sh build-test
scripts/shuffle.sh build-test 1 2 3
