#pragma once

// Oracle's SQL functions on a SQLite connection: NVL, NVL2, DECODE, TO_CHAR,
// TO_DATE, TO_NUMBER, TRIM, LTRIM, RTRIM, UPPER, LOWER, SUBSTR, INSTR,
// LENGTH, LPAD, RPAD, TRUNC, ROUND, ABS, MOD, FLOOR, CEIL, GREATEST, LEAST,
// REPLACE and CONCAT. SQLite's built-ins of the same name are overridden
// where Oracle differs (SUBSTR with start 0, TRIM giving null, ...). A text
// result that comes out empty is null, since Oracle's '' is null.

struct sqlite3;

namespace norva::db::sqlite {

// Throws DatabaseError when SQLite refuses a registration.
void registerOracleFunctions(sqlite3* db);

} // namespace norva::db::sqlite
