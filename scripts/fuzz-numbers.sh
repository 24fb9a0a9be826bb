#!/usr/bin/env bash
# Builds the libFuzzer target of the data layer's decimal numbers in
# build-fuzz/ (clang, AddressSanitizer, UndefinedBehaviorSanitizer, coverage
# on the whole tree) and runs it with seeds of numbers and format models:
#   fuzz_numbers  the parser, the arithmetic and the TO_CHAR / TO_NUMBER
#                 format models: a value or a DatabaseError, and the texts
#                 of every number read back as the same number.
#
#   scripts/fuzz-numbers.sh [SECONDS] [libFuzzer options...]
#
# SECONDS defaults to 600. The corpus grows in build-fuzz/fuzz-numbers-corpus
# and is kept between runs; crashing inputs land in build-fuzz/fuzz-artifacts.
# The fuzzer runs under nice.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-600}
[ $# -gt 0 ] && shift
build=build-fuzz

source scripts/ensure-packages.sh
norva_packages+=(clang libclang-rt-14-dev)
norva_ensure_packages

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVA_FUZZ=ON -DNORVA_SANITIZE=ON -DNORVA_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
nice cmake --build "$build" --target fuzz_numbers

# Seeds: an operation byte, then number, number, format and NLS argument
# separated by \x01.
seeds="$build/fuzz-numbers-seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/fuzz-artifacts"
n=0
while IFS= read -r seed; do
    [ -z "$seed" ] && continue
    n=$((n + 1))
    printf "$seed" > "$seeds/seed$n"
done <<'SEEDS'
0 4.35\x010.29\x01FM00000000000V00\x01
1 1.234,56\x01-1.15\x019G999D99\x01NLS_NUMERIC_CHARACTERS=',.'
0 12345678901234567890\x013\x01S9999.99EEEE\x01
0 -0.000000000000000000001\x01-7\x019,999.99PR\x01
0 1e125\x011e-130\x01L999G999D00MI\x01NLS_CURRENCY='R$'
0 .5\x01100\x01FM990D00\x01NLS_TERRITORY=BRAZIL
0 99999999999999999999999999999999999999999\x010.3333333333333333333333333333333333333333\x01TM\x01
SEEDS

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
corpus="$build/fuzz-numbers-corpus"
mkdir -p "$corpus"
echo "== fuzz_numbers: $seconds s"
nice "$build/bin/fuzz_numbers" -max_total_time="$seconds" -max_len=512 -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/fuzz_numbers-" "$@" "$corpus" "$seeds"
