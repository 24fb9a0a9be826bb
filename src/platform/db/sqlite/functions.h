#pragma once

// Oracle's SQL functions on a SQLite connection, by family:
//   general  NVL, NVL2, DECODE, GREATEST, LEAST
//   text     TRIM (and its LEADING/TRAILING/BOTH form), LTRIM, RTRIM, UPPER,
//            LOWER, INITCAP, SUBSTR, INSTR, LENGTH, LPAD, RPAD, REPLACE,
//            TRANSLATE, CONCAT, CHR, ASCII
//   regexp   REGEXP_LIKE, REGEXP_SUBSTR, REGEXP_REPLACE, REGEXP_INSTR,
//            REGEXP_COUNT
//   numbers  TRUNC, ROUND, ABS, SIGN, MOD, REMAINDER, FLOOR, CEIL, POWER
//   dates    ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN, NEXT_DAY, EXTRACT
//   formats  TO_CHAR, TO_NUMBER, TO_DATE (with their NLS argument) and the
//            session's ALTER SESSION SET NLS_...
//   aggregates SUM, AVG, LISTAGG
// SQLite's built-ins of the same name are overridden where Oracle differs.
// Numbers are exact decimals (sqlite_numbers.h); a text result that comes
// out empty is null, since Oracle's '' is null; dates are the engine's
// zone-less text "yyyy-MM-dd HH:mm:ss".
//
// Beside them, what the dialect writes for Oracle's operators, conversions
// and checks (functions_operators.cpp, functions_store.cpp).
//
// No argument, however large or odd, brings the process down: lengths stop
// at Oracle's 32767, positions and scales at the ends of their range.

struct sqlite3;

namespace norva::db::sqlite {

struct FunctionSession;

// Throws DatabaseError when SQLite refuses a registration. `session`
// outlives the connection's handle.
void registerOracleFunctions(sqlite3* db, FunctionSession& session);

} // namespace norva::db::sqlite
