#!/usr/bin/env bash
# Builds the libFuzzer target of the custody return reader in build-fuzz/
# (clang, AddressSanitizer, UndefinedBehaviorSanitizer, coverage on the whole
# tree) and runs it with a seed corpus of valid and refused return files.
#
#   scripts/fuzz-return-reader.sh [SECONDS] [libFuzzer options...]
#
# SECONDS defaults to 60. The corpus grows in build-fuzz/fuzz-corpus and is
# kept between runs; crashing inputs land in build-fuzz/fuzz-artifacts.
# Needs the top-level CMakeLists.txt to hold: if(NORVA_FUZZ) add_subdirectory(fuzz) endif()
# Packages: clang and libclang-rt-14-dev (libFuzzer's runtime), installed
# when missing, beside those of scripts/ensure-packages.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}
[ $# -gt 0 ] && shift
build=build-fuzz

source scripts/ensure-packages.sh
norva_packages+=(clang libclang-rt-14-dev)
norva_ensure_packages

if ! grep -q 'add_subdirectory(fuzz)' CMakeLists.txt; then
    echo "CMakeLists.txt does not add the fuzz folder: if(NORVA_FUZZ) add_subdirectory(fuzz) endif()" >&2
    exit 1
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVA_FUZZ=ON -DNORVA_SANITIZE=ON -DNORVA_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$build" --target fuzz_return_reader

# Seeds: return files of account 1 (agency 1234, account 12345) answering
# the demo batch 1 by item number and by CMC-7, and one that is refused.
seeds="$build/fuzz-seeds"
mkdir -p "$seeds" "$build/fuzz-corpus" "$build/fuzz-artifacts"

blank=$(printf '%250s' '')
put() { # put LINE POSITION TEXT: TEXT over LINE at 1-based POSITION
    local line=$1 at=$(($2 - 1)) text=$3
    printf '%s' "${line:0:at}${text}${line:at+${#text}}"
}
header() {
    local l=$blank
    l=$(put "$l" 1 0); l=$(put "$l" 48 1234); l=$(put "$l" 56 0000012345); put "$l" 78 COMPE
}
trailer() { put "$blank" 1 "$(printf '9%.0s' {1..47})"; }
cheque() { # cheque CMC7 ITEM: a cheque line of a 30-character CMC-7 line
    local c=$1 l=$blank
    l=$(put "$l" 1 "${c:8:3}"); l=$(put "$l" 4 "${c:0:3}"); l=$(put "$l" 7 "${c:3:4}")
    l=$(put "$l" 11 "${c:7:1}"); l=$(put "$l" 12 "00${c:19:10}"); l=$(put "$l" 24 "${c:18:1}")
    l=$(put "$l" 25 "${c:11:6}"); l=$(put "$l" 31 "${c:29:1}"); l=$(put "$l" 51 "${c:17:1}")
    put "$l" 132 "$2"
}
cmc1=001345670180001015900001234566
cmc2=341078950180002025600000555011
cmc3=104120360218503035900009876541
printf '%s\r\n' "$(header)" "$(cheque $cmc1 0000000001001)" "$(cheque $cmc2 0000000001002)" \
    "$(cheque $cmc3 '             ')" "$(trailer)" > "$seeds/valido.ret"
printf '%s\n' "$(header)" "$(cheque $cmc1 0000000000000)" "$(cheque $cmc2 '')" "$(trailer)" > "$seeds/cmc7_lf.ret"
printf '%s\r\n' "$(header)" "$(cheque $cmc1 0000000001001)" "$(cheque $cmc3 0000000999999)" > "$seeds/recusado.ret"

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build/bin/fuzz_return_reader" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -dict=fuzz/return_reader.dict -artifact_prefix="$build/fuzz-artifacts/" "$@" \
    "$build/fuzz-corpus" "$seeds"
