#!/usr/bin/env bash
# Builds the libFuzzer targets of the Oracle-dialect engine in build-fuzz/
# (clang, AddressSanitizer, UndefinedBehaviorSanitizer, coverage on the whole
# tree) and runs them with a seed corpus of Oracle statements:
#   fuzz_sql_translator  translateSql on arbitrary text: a translation or a
#                        DatabaseError, never a crash, another exception or
#                        a hang;
#   fuzz_sql_execute     the translation run on a temporary database with the
#                        engine's functions: rows or a DatabaseError.
#
#   scripts/fuzz-sql.sh [SECONDS] [translator|execute|both] [libFuzzer options...]
#
# SECONDS (per target) defaults to 60; both targets by default. Corpora grow
# in build-fuzz/fuzz-sql-<target>-corpus and are kept between runs; crashing
# inputs land in build-fuzz/fuzz-artifacts. The fuzzers run under nice.
# Packages: clang and libclang-rt-14-dev (libFuzzer's runtime), installed
# when missing, beside those of scripts/ensure-packages.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}
[ $# -gt 0 ] && shift
which=${1:-both}
[ $# -gt 0 ] && shift
build=build-fuzz

source scripts/ensure-packages.sh
norva_packages+=(clang libclang-rt-14-dev)
norva_ensure_packages

case "$which" in
    translator) targets=(fuzz_sql_translator) ;;
    execute) targets=(fuzz_sql_execute) ;;
    both) targets=(fuzz_sql_translator fuzz_sql_execute) ;;
    *) echo "usage: $0 [SECONDS] [translator|execute|both] [libFuzzer options...]" >&2; exit 2 ;;
esac

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVA_FUZZ=ON -DNORVA_SANITIZE=ON -DNORVA_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
nice cmake --build "$build" --target "${targets[@]}"

# Seeds: one statement per file, the forms the dialect rewrites.
seeds="$build/fuzz-sql-seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/fuzz-artifacts"
n=0
while IFS= read -r statement; do
    [ -z "$statement" ] && continue
    n=$((n + 1))
    printf '%s' "$statement" > "$seeds/seed$n.sql"
done <<'SQL'
SELECT 10.00/4, 100/3, VALOR*15/100 FROM NORVA.T WHERE ID = 1
SELECT SUM(VALOR)/COUNT(*) FROM NORVA.T
SELECT SYSDATE + 1, TRUNC(SYSDATE) - 1, DT - DATE '2018-11-03' FROM NORVA.T
SELECT COUNT(*) FROM NORVA.T WHERE DT BETWEEN TRUNC(SYSDATE) AND TRUNC(SYSDATE) + 1
SELECT ADD_MONTHS(DT, 1), LAST_DAY(DT), MONTHS_BETWEEN(SYSDATE, DT) FROM NORVA.T
SELECT TO_CHAR(TO_DATE('04/11/2018 00:30:00', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:MI:SS') FROM DUAL
SELECT 'Total: ' || VALOR*2 || ' em ' || DT FROM NORVA.T
SELECT ID FROM NORVA.T WHERE ROWNUM <= 2
SELECT * FROM (SELECT ID FROM NORVA.T ORDER BY ID DESC) WHERE ROWNUM = 1
SELECT COUNT(*) FROM NORVA.T T WHERE T.VALOR > 1 AND ROWNUM < :N
SELECT P.NOME, F.ID FROM NORVA.PAI P, NORVA_FIN.FILHO F WHERE P.ID = F.PAI_ID(+) AND F.DT(+) > SYSDATE - 1
UPDATE NORVA.T A SET A.VALOR = A.VALOR / 2, A.DT = '04/11/2018' WHERE A.ID = 1
INSERT INTO NORVA.T (ID, DT, NOME) VALUES (NORVA.SQ_T.NEXTVAL, :DT, q'[it's]')
SELECT NORVA.SQ_T.NEXTVAL, NORVA.SQ_T.NEXTVAL, NORVA.SQ_T.CURRVAL FROM DUAL
SELECT EXTRACT(YEAR FROM DT), CHR(65) || ASCII('a'), INITCAP(NOME), POWER(2, 10) FROM NORVA . T
SELECT NOME FROM NORVA.T WHERE ID = 1 FOR UPDATE OF VALOR NOWAIT
DELETE NORVA.T WHERE ROWNUM = 1
SELECT MOD(-9223372036854775808, -1), LPAD('a', 300000000), ABS(-9223372036854775807 - 1) FROM DUAL
SELECT SUBSTR('abc', -9223372036854775808), INSTR('abc', 'b', 1e300), ROUND(1.5, 2147483648) FROM DUAL
SELECT DECODE(ID, 1, 'um', 2, 'dois', 'outro'), NVL(NOME, '-'), CASE WHEN VALOR > 5 THEN 1 ELSE 0 END FROM NORVA.T
BEGIN UPDATE NORVA.T SET NOME = 'x' WHERE ID = 2; DELETE FROM NORVA.PAI WHERE ID = 2; END;
SELECT 'a' || ('b' || ('c' || ('d' || 'e'))) FROM DUAL
SQL

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in "${targets[@]}"; do
    corpus="$build/${target/fuzz_/fuzz-}-corpus"
    mkdir -p "$corpus"
    echo "== $target: $seconds s"
    nice "$build/bin/$target" -max_total_time="$seconds" -max_len=2048 -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -dict=fuzz/sql.dict -artifact_prefix="$build/fuzz-artifacts/$target-" "$@" \
        "$corpus" "$seeds"
done
