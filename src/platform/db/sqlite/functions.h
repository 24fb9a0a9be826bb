#pragma once

// Oracle's SQL functions on a SQLite connection: NVL, NVL2, DECODE, TO_CHAR,
// TO_DATE, TO_NUMBER, TRIM, LTRIM, RTRIM, UPPER, LOWER, INITCAP, SUBSTR,
// INSTR, LENGTH, LPAD, RPAD, REPLACE, CONCAT, CHR, ASCII, TRUNC, ROUND, ABS,
// MOD, FLOOR, CEIL, POWER, GREATEST, LEAST, ADD_MONTHS, LAST_DAY,
// MONTHS_BETWEEN and EXTRACT. SQLite's built-ins of the same name are
// overridden where Oracle differs (SUBSTR with start 0, TRIM giving null,
// ...). A text result that comes out empty is null, since Oracle's '' is
// null. Dates are the engine's zone-less text "yyyy-MM-dd HH:mm:ss".
//
// Beside them, what the dialect (dialect_expressions.cpp) writes for
// Oracle's operators and conversions: ORA_ARITH (+, - and || in order, with
// date arithmetic), ORA_CONCAT (||), ORA_DIV (real division) and
// ORA_AS_DATE (a value bound for a DATE column).
//
// No argument, however large or odd, brings the process down: lengths stop
// at Oracle's 32767, positions and scales at the ends of their range.

struct sqlite3;

namespace norva::db::sqlite {

// Throws DatabaseError when SQLite refuses a registration.
void registerOracleFunctions(sqlite3* db);

} // namespace norva::db::sqlite
