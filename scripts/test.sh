#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole suite on a fresh Debian 12 machine: installs what is missing, builds and
# tests build/ (everything, benchmarks included; the lint step, scripts/lint.sh, runs on
# it before the tests), then builds and tests build-asan/
# under AddressSanitizer and UndefinedBehaviorSanitizer. Stops at the first failure;
# the last line printed is the summary of the last CTest run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=${LUMENTO_JOBS:-$(nproc)} # LUMENTO_JOBS caps the parallel jobs on a shared machine

# Runs CTest in the given build folder and repeats its summary line at the very end.
run_ctest() {
    local build_dir=$1 log status=0
    log=$(mktemp)
    ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" 2>&1 | tee "$log" || status=$?
    summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1 || true)
    rm -f "$log"
    if [ "$status" -ne 0 ]; then
        echo
        echo "${summary:-CTest failed in $build_dir}"
        exit "$status"
    fi
}

bash scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMENTO_BUILD_TESTS=ON -DLUMENTO_BUILD_BENCH=ON -DLUMENTO_BUILD_DEMO=ON -DLUMENTO_SANITIZE=OFF
cmake --build build -j "$jobs"
LUMENTO_LINT_JOBS=$jobs bash scripts/lint.sh build
run_ctest build

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMENTO_BUILD_TESTS=ON -DLUMENTO_SANITIZE=ON -DLUMENTO_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
run_ctest build-asan

echo
echo "$summary"
