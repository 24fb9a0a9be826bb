#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through CTest.
#   ./test.sh             the normal build in build/
#   ./test.sh --sanitize  a separate build in build-sanitize/ with
#                         AddressSanitizer and UndefinedBehaviorSanitizer
# Tests of the server engine run against a private PostgreSQL cluster that
# this script starts in a temporary folder and stops on every way out.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
source scripts/pg-cluster.sh
norva_ensure_packages

build_dir=build
cmake_args=(-G Ninja)
if [ "${1:-}" = "--sanitize" ]; then
    build_dir=build-sanitize
    cmake_args+=(-DNORVA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

cmake -S . -B "$build_dir" "${cmake_args[@]}"
cmake --build "$build_dir" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
# Brazil's zone, where daylight saving began at midnight until 2019: every
# date must work on the day whose first hour the local clock skips.
export TZ=America/Sao_Paulo

norva_cluster_for_run norva-test-cluster
export NORVA_TEST_SERVER="$NORVA_CLUSTER_URI"
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"
