/*
 * Turns Oracle's rules into data and reduces what an engine does with each one to a single string.
 * The statements of kOracleSchema have to run first, in order; then runOracleCase takes one case
 * at a time, opens a transaction, gets the text from oracleAnswer and rolls back. isOracleAnswer
 * judges that text against the case. Values, nulls, wrong row counts and database errors all come
 * back as text, so a refusal is tested in the same way as a result. The cases count on the
 * schema's starting rows, so none may see what another wrote.
 */
#pragma once

// Statements with the answers Oracle gives them, each worked out by hand
// from the Oracle rule written beside it, never from this engine. The table
// talks to an engine only through the Connection interface, so every
// engine runs the same cases (sqlite/oracle_cases_test.cpp,
// postgres/oracle_cases_test.cpp). Each case gets a session of its own (its
// language settings are fresh) and a transaction that is rolled back.
//
// An expected text starting with "ORA-" is the start of the error Oracle
// raises; "(null)" is a null; anything else is the data layer's text of the
// first column of the only row (numbers in plain decimal, dates dd/mm/yyyy).
//
// NORVA.MONEY:
//   ID  VALOR  NOME      CODIGO CHAR(3)  TEXTO   DT
//   1    0.10  'um'      'A  '           '010'   2024-03-05 14:07:09
//   2    0.20  'dois'    'B  '           '9'     2024-02-29
//   3   -0.30  null      null            'x'     null
//   4    null  'quatro'  'D  '           null    2024-12-31
// NORVA.TIPOS (ID NUMBER(10), N NUMBER(5,2), I NUMBER(3), V VARCHAR2(5),
// C CHAR(3)) starts empty.

#include "platform/db/connection.h"
#include "platform/db/errors.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <ostream>

namespace norva::test_support {

struct OracleCase {
    // For the reader only: the functions below neither run nor compare it. Some texts continue the
    // entry above them, such as "and equal to 0.3", so moving or sorting entries can leave a rule
    // that no longer makes sense.
    const char* rule;
    // Runs on the same connection and in the same transaction as sql, so both inserted rows and
    // ALTER SESSION settings are in force when sql is run. An error here is a valid outcome: it
    // ends the case and becomes its answer, as when 1234.5 is inserted into NUMBER(5,2) and
    // ORA-01438 is expected.
    const char* setup; // statements run first, ";"-separated, or nullptr
    // Must not be null, since it is printed and converted without a check. For a value to be
    // compared it has to give exactly one row, of which only the first column is read. Where an
    // error is expected it need not be a query at all: the unknown-language case puts an ALTER
    // SESSION here.
    const char* sql;
    // Written as UTF-8 and compared with every blank: " 1,234,567.89" begins with the place kept
    // for the sign, and "D  x" shows the padding of CHAR(3). An error can be given by its code
    // alone, or with as much of its message as the rule is about, such as the column and lengths
    // after ORA-12899.
    const char* expected;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of OracleCase. Without it, a failing parameterised test would show the struct as raw bytes,
// which here are just pointers; with it, the report shows the statement that gave the wrong
// answer.
inline void PrintTo(const OracleCase& c, std::ostream* os)
{
    *os << c.sql;
}

// The order matters: a table comes before its rows. Each entry is one whole statement and is not
// meant to be split at semicolons. Many answers are worked out from exactly these rows, so
// changing or adding one means working them out again. For example, 0.10 + 0.20 - 0.30 gives the
// expected sum 0, 14:07:09 gives 14 * 3600 + 7 * 60 + 9 = 50829 seconds, and the null NOME of row
// 3 is what the null-order cases look for.
inline const char* const kOracleSchema[] = {
    "CREATE TABLE NORVA.MONEY (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER(12,2), NOME VARCHAR2(10), "
    "CODIGO CHAR(3), TEXTO VARCHAR2(20), DT DATE)",
    "INSERT INTO NORVA.MONEY VALUES (1, 0.10, 'um', 'A', '010', TO_DATE('05/03/2024 14:07:09', "
    "'DD/MM/YYYY HH24:MI:SS'))",
    "INSERT INTO NORVA.MONEY VALUES (2, 0.20, 'dois', 'B', '9', DATE '2024-02-29')",
    "INSERT INTO NORVA.MONEY VALUES (3, -0.30, NULL, NULL, 'x', NULL)",
    "INSERT INTO NORVA.MONEY VALUES (4, NULL, 'quatro', 'D', NULL, DATE '2024-12-31')",
    "CREATE TABLE NORVA.TIPOS (ID NUMBER(10) PRIMARY KEY, N NUMBER(5,2), I NUMBER(3), V VARCHAR2(5), C CHAR(3))",
};

// Item 1: NUMBER is a decimal of up to 40 digits, never a binary fraction.
inline const OracleCase kDecimalNumbers[] = {
        OracleCase{"0.1 + 0.2 is exactly 0.3", nullptr, "SELECT 0.1 + 0.2 FROM DUAL", "0.3"},
        OracleCase{"and equal to 0.3", nullptr,
                   "SELECT CASE WHEN 0.1 + 0.2 = 0.3 THEN 'igual' ELSE 'diferente' END FROM DUAL", "igual"},
        OracleCase{"4.35 reais are 435 cents", nullptr, "SELECT TRUNC(4.35 * 100) FROM DUAL", "435"},
        OracleCase{"0.29 reais are 29 cents", nullptr, "SELECT TRUNC(0.29 * 100) FROM DUAL", "29"},
        OracleCase{"1.15 reais are 115 cents", nullptr, "SELECT 1.15 * 100 FROM DUAL", "115"},
        OracleCase{"0.10 + 0.20 - 0.30 stored as NUMBER(12,2) sum to 0", nullptr,
                   "SELECT SUM(VALOR) FROM NORVA.MONEY WHERE ID <= 3", "0"},
        OracleCase{"SUM as a window function is as exact", nullptr,
                   "SELECT MAX(S) FROM (SELECT SUM(VALOR) OVER () S FROM NORVA.MONEY WHERE ID <= 3)", "0"},
        OracleCase{"AVG of 0.10 and 0.20 is 0.15", nullptr, "SELECT AVG(VALOR) FROM NORVA.MONEY WHERE ID IN (1, 2)",
                   "0.15"},
        OracleCase{"the text of 1.1 * 3 is 3.3", nullptr, "SELECT 'x' || (1.1 * 3) FROM DUAL", "x3.3"},
        OracleCase{"1/3 keeps 40 digits, so 1/3*3 is .999..., not 1", nullptr, "SELECT TO_CHAR(1/3*3) FROM DUAL",
                   ".9999999999999999999999999999999999999999"},
        OracleCase{"and 1/3*3 is not equal to 1", nullptr,
                   "SELECT CASE WHEN 1/3*3 = 1 THEN 'igual' ELSE 'diferente' END FROM DUAL", "diferente"},
        OracleCase{"2/3 rounds its 40th digit half up", nullptr, "SELECT TO_CHAR(2/3) FROM DUAL",
                   ".6666666666666666666666666666666666666667"},
        OracleCase{"10/3 has 39 digits: its first base-100 digit holds one", nullptr, "SELECT TO_CHAR(10/3) FROM DUAL",
                   "3.33333333333333333333333333333333333333"},
        OracleCase{"big whole numbers stay exact", nullptr, "SELECT 12345678901234567890 + 1 FROM DUAL",
                   "12345678901234567891"},
        OracleCase{"ROUND works on the decimal 2.675, half away from zero", nullptr,
                   "SELECT ROUND(2.675, 2) FROM DUAL", "2.68"},
        OracleCase{"ROUND of a negative half goes away from zero", nullptr, "SELECT ROUND(-2.5) FROM DUAL", "-3"},
        OracleCase{"real division", nullptr, "SELECT 10/4 FROM DUAL", "2.5"},
        OracleCase{"MOD takes the dividend's sign", nullptr, "SELECT MOD(-5.5, 2) FROM DUAL", "-1.5"},
        OracleCase{"the remittance's cents: V shifts two places", nullptr,
                   "SELECT TO_CHAR(4.35, 'FM00000000000V00') FROM DUAL", "0000000000435"},
        OracleCase{"and 0.29 keeps its 29 cents", nullptr, "SELECT TO_CHAR(0.29, 'FM00000000000V00') FROM DUAL",
                   "0000000000029"},
        OracleCase{"Oracle writes no zero before the point", nullptr, "SELECT TO_CHAR(-0.25) FROM DUAL", "-.25"},
        OracleCase{"division by zero", nullptr, "SELECT 1/0 FROM DUAL", "ORA-01476"},
        OracleCase{"beyond Oracle's range", nullptr, "SELECT 1e125 * 100 FROM DUAL", "ORA-01426"}};

// Item 2: the declared type holds on every INSERT and UPDATE.
inline const OracleCase kDeclaredTypes[] = {
        OracleCase{"NUMBER(5,2) rounds to 2 places half up: 1.005 is 1.01", "INSERT INTO NORVA.TIPOS (ID, N) VALUES (1, 1.005)",
                   "SELECT N FROM NORVA.TIPOS WHERE ID = 1", "1.01"},
        OracleCase{"NUMBER(5,2) takes 3 whole digits: 1234.5 is ORA-01438", "INSERT INTO NORVA.TIPOS (ID, N) VALUES (1, 1234.5)",
                   "SELECT N FROM NORVA.TIPOS", "ORA-01438"},
        OracleCase{"999.999 rounds to 1000.00: 4 whole digits, refused on UPDATE as on INSERT",
                   "INSERT INTO NORVA.TIPOS (ID, N) VALUES (1, 1); UPDATE NORVA.TIPOS SET N = 999.999",
                   "SELECT N FROM NORVA.TIPOS", "ORA-01438"},
        OracleCase{"NUMBER(3) rounds to a whole number", "INSERT INTO NORVA.TIPOS (ID, I) VALUES (1, 12.5)",
                   "SELECT I FROM NORVA.TIPOS WHERE ID = 1", "13"},
        OracleCase{"VARCHAR2(5) refuses 6 characters naming column and lengths",
                   "INSERT INTO NORVA.TIPOS (ID, V) VALUES (1, 'abcdef')", "SELECT V FROM NORVA.TIPOS",
                   "ORA-12899: value too large for column \"NORVA\".\"TIPOS\".\"V\" (actual: 6, maximum: 5)"},
        OracleCase{"VARCHAR2(5) counts characters, not bytes", "INSERT INTO NORVA.TIPOS (ID, V) VALUES (1, 'ações')",
                   "SELECT V FROM NORVA.TIPOS WHERE ID = 1", "ações"},
        OracleCase{"text that is no number into NUMBER", "INSERT INTO NORVA.TIPOS (ID, N) VALUES (1, 'abc')",
                   "SELECT N FROM NORVA.TIPOS", "ORA-01722"},
        OracleCase{"text that is a number into NUMBER", "INSERT INTO NORVA.TIPOS (ID, N) VALUES (1, '12.5')",
                   "SELECT N FROM NORVA.TIPOS WHERE ID = 1", "12.5"},
        OracleCase{"INSERT ... SELECT holds the types too",
                   "INSERT INTO NORVA.TIPOS (ID, V) SELECT ID, NOME FROM NORVA.MONEY WHERE ID = 4",
                   "SELECT V FROM NORVA.TIPOS", "ORA-12899"},
        OracleCase{"CHAR(3) is blank-padded", "INSERT INTO NORVA.TIPOS (ID, C) VALUES (1, 'A')",
                   "SELECT C || '|' FROM NORVA.TIPOS WHERE ID = 1", "A  |"},
        OracleCase{"CAST to NUMBER(5,2) rounds", nullptr, "SELECT CAST(1.005 AS NUMBER(5,2)) FROM DUAL", "1.01"},
        OracleCase{"CAST to VARCHAR2(2) of a longer text", nullptr, "SELECT CAST('abc' AS VARCHAR2(2)) FROM DUAL",
                   "ORA-25137"}};

// Item 3: NULLs sort last ascending, first descending.
inline const OracleCase kNullOrder[] = {
        OracleCase{"ascending: nulls last", nullptr,
                   "SELECT NVL(NOME, '-') FROM (SELECT NOME FROM NORVA.MONEY ORDER BY NOME) WHERE ROWNUM = 1", "dois"},
        OracleCase{"descending: nulls first", nullptr,
                   "SELECT NVL(NOME, '-') FROM (SELECT NOME FROM NORVA.MONEY ORDER BY NOME DESC) WHERE ROWNUM = 1",
                   "-"},
        OracleCase{"NULLS FIRST says otherwise", nullptr,
                   "SELECT NVL(NOME, '-') FROM (SELECT NOME FROM NORVA.MONEY ORDER BY NOME NULLS FIRST) "
                   "WHERE ROWNUM = 1",
                   "-"},
        OracleCase{"in OVER (ORDER BY ...) too", nullptr,
                   "SELECT ID FROM (SELECT ID, ROW_NUMBER() OVER (ORDER BY NOME) RN FROM NORVA.MONEY) WHERE RN = 4",
                   "3"},
        OracleCase{"and by a numeric column descending", nullptr,
                   "SELECT ID FROM (SELECT ID FROM NORVA.MONEY ORDER BY VALOR DESC) WHERE ROWNUM = 1", "4"}};

// Item 4: a number compared with a text reads the text as a number.
inline const OracleCase kComparisons[] = {
        OracleCase{"10 > '9' compares numbers", nullptr,
                   "SELECT CASE WHEN 10 > '9' THEN 'sim' ELSE 'nao' END FROM DUAL", "sim"},
        OracleCase{"a VARCHAR2 holding '010' equals 10", nullptr,
                   "SELECT COUNT(*) FROM NORVA.MONEY WHERE TEXTO = 10 AND ID = 1", "1"},
        OracleCase{"a row holding 'x' compared with a number", nullptr,
                   "SELECT COUNT(*) FROM NORVA.MONEY WHERE TEXTO = 10", "ORA-01722"},
        OracleCase{"a NUMBER column with a text", nullptr, "SELECT COUNT(*) FROM NORVA.MONEY WHERE VALOR = '0.1'",
                   "1"},
        OracleCase{"BETWEEN texts on a number", nullptr,
                   "SELECT COUNT(*) FROM NORVA.MONEY WHERE ID BETWEEN '1' AND '2'", "2"},
        OracleCase{"IN texts on a number", nullptr, "SELECT COUNT(*) FROM NORVA.MONEY M WHERE M.ID IN ('1', '3')",
                   "2"},
        OracleCase{"a DATE column with a text in the session's format", nullptr,
                   "SELECT COUNT(*) FROM NORVA.MONEY WHERE DT = '29/02/2024'", "1"},
        OracleCase{"CHAR compares blank-padded", nullptr, "SELECT COUNT(*) FROM NORVA.MONEY WHERE CODIGO = 'A'",
                   "1"}};

// Item 5: what Oracle refuses.
inline const OracleCase kRefusals[] = {
        OracleCase{"TO_NUMBER with a mask the text does not fit", nullptr, "SELECT TO_NUMBER('12a', '999') FROM DUAL",
                   "ORA-01722"},
        OracleCase{"TO_NUMBER with more decimals than the mask", nullptr,
                   "SELECT TO_NUMBER('1.234', '9.99') FROM DUAL", "ORA-01722"},
        OracleCase{"TO_NUMBER of a text that is no number", nullptr, "SELECT TO_NUMBER('x') FROM DUAL", "ORA-01722"},
        OracleCase{"a scalar subquery of two rows", nullptr,
                   "SELECT (SELECT NOME FROM NORVA.MONEY WHERE ID IN (1, 2)) FROM DUAL", "ORA-01427"},
        OracleCase{"a scalar subquery of one row", nullptr,
                   "SELECT (SELECT NOME FROM NORVA.MONEY WHERE ID = 2) FROM DUAL", "dois"},
        OracleCase{"a scalar subquery of no row is null", nullptr,
                   "SELECT NVL((SELECT NOME FROM NORVA.MONEY WHERE ID = 9), 'nenhum') FROM DUAL", "nenhum"},
        OracleCase{"ROWNUM = 1 makes any subquery one row", nullptr,
                   "SELECT (SELECT NOME FROM NORVA.MONEY WHERE ROWNUM = 1 AND ID > 1) FROM DUAL", "dois"},
        OracleCase{"a correlated subquery per row", nullptr,
                   "SELECT MAX((SELECT M2.ID FROM NORVA.MONEY M2 WHERE M2.ID = M.ID)) FROM NORVA.MONEY M", "4"},
        OracleCase{"a column beside an aggregate without GROUP BY", nullptr,
                   "SELECT NOME, COUNT(*) FROM NORVA.MONEY", "ORA-00937"},
        OracleCase{"a column not in the GROUP BY", nullptr,
                   "SELECT NOME, COUNT(*) FROM NORVA.MONEY GROUP BY CODIGO", "ORA-00979"},
        OracleCase{"grouped columns and expressions of them are fine (CHAR(3) keeps its blanks)", nullptr,
                   "SELECT MAX(C) FROM (SELECT NVL(CODIGO, '-') || 'x' C, COUNT(*) N FROM NORVA.MONEY GROUP BY CODIGO)",
                   "D  x"},
        OracleCase{"an aggregate inside a subquery makes no group of the query around it", nullptr,
                   "SELECT MAX(N) FROM (SELECT M.ID, (SELECT COUNT(*) FROM NORVA.TIPOS T WHERE T.ID = M.ID) N "
                   "FROM NORVA.MONEY M)",
                   "0"},
        OracleCase{"CASE results of different types", nullptr,
                   "SELECT CASE WHEN ID = 1 THEN 1 ELSE 'um' END FROM NORVA.MONEY WHERE ID = 1",
                   "ORA-00932: inconsistent datatypes: expected NUMBER got CHAR"},
        OracleCase{"UNION of a number and a text", nullptr,
                   "SELECT COUNT(*) FROM (SELECT ID FROM NORVA.MONEY UNION SELECT NOME FROM NORVA.MONEY)",
                   "ORA-01790"}};

// Item 6: functions and forms of reports and clean-up scripts.
inline const OracleCase kFunctions[] = {
        OracleCase{"TRIM LEADING of a character", nullptr, "SELECT TRIM(LEADING '0' FROM '00120') FROM DUAL", "120"},
        OracleCase{"TRIM TRAILING", nullptr, "SELECT TRIM(TRAILING 'x' FROM 'axx') FROM DUAL", "a"},
        OracleCase{"TRIM BOTH", nullptr, "SELECT TRIM(BOTH '*' FROM '**a*') FROM DUAL", "a"},
        OracleCase{"TRIM with a set of two characters", nullptr, "SELECT TRIM(LEADING 'ab' FROM 'abc') FROM DUAL",
                   "ORA-30001"},
        OracleCase{"TRANSLATE drops what has no partner", nullptr, "SELECT TRANSLATE('a-b-c', 'a-', 'A') FROM DUAL",
                   "Abc"},
        OracleCase{"REGEXP_LIKE with a POSIX class", nullptr,
                   "SELECT COUNT(*) FROM NORVA.MONEY WHERE REGEXP_LIKE(TEXTO, '^[[:digit:]]+$')", "2"},
        OracleCase{"REGEXP_LIKE ignoring case", nullptr,
                   "SELECT COUNT(*) FROM DUAL WHERE REGEXP_LIKE('ABC', 'abc', 'i')", "1"},
        OracleCase{"REGEXP_SUBSTR", nullptr, "SELECT REGEXP_SUBSTR('abc123def45', '[0-9]+', 1, 2) FROM DUAL", "45"},
        OracleCase{"REGEXP_REPLACE every match", nullptr, "SELECT REGEXP_REPLACE('a1b2', '[0-9]', '#') FROM DUAL",
                   "a#b#"},
        OracleCase{"REGEXP_REPLACE with a back-reference", nullptr,
                   "SELECT REGEXP_REPLACE('2024-03-05', '(\\d+)-(\\d+)-(\\d+)', '\\3/\\2/\\1') FROM DUAL",
                   "05/03/2024"},
        OracleCase{"REGEXP_INSTR", nullptr, "SELECT REGEXP_INSTR('abc123', '[[:digit:]]') FROM DUAL", "4"},
        OracleCase{"REGEXP_COUNT", nullptr, "SELECT REGEXP_COUNT('a1b2c3', '[0-9]') FROM DUAL", "3"},
        OracleCase{"REMAINDER rounds the quotient: 5.5 - 2 * 3", nullptr, "SELECT REMAINDER(5.5, 2) FROM DUAL",
                   "-0.5"},
        OracleCase{"NEXT_DAY after a Tuesday", nullptr,
                   "SELECT TO_CHAR(NEXT_DAY(DATE '2024-03-05', 'MONDAY'), 'DD/MM/YYYY') FROM DUAL", "11/03/2024"},
        OracleCase{"LISTAGG in its own order, nulls left out", nullptr,
                   "SELECT LISTAGG(NOME, ',') WITHIN GROUP (ORDER BY NOME) FROM NORVA.MONEY", "dois,quatro,um"},
        OracleCase{"LISTAGG descending by a number", nullptr,
                   "SELECT LISTAGG(ID, '-') WITHIN GROUP (ORDER BY VALOR DESC) FROM NORVA.MONEY", "4-2-1-3"},
        OracleCase{"FETCH FIRST n ROWS ONLY", nullptr,
                   "SELECT MAX(ID) FROM (SELECT ID FROM NORVA.MONEY ORDER BY ID FETCH FIRST 2 ROWS ONLY)", "2"},
        OracleCase{"OFFSET and FETCH NEXT", nullptr,
                   "SELECT ID FROM NORVA.MONEY ORDER BY ID OFFSET 2 ROWS FETCH NEXT 1 ROW ONLY", "3"},
        OracleCase{"CONNECT BY LEVEL generates rows", nullptr,
                   "SELECT SUM(LEVEL) FROM DUAL CONNECT BY LEVEL <= 10", "55"},
        OracleCase{"a calendar from CONNECT BY LEVEL", nullptr,
                   "SELECT TO_CHAR(MAX(DATE '2024-02-01' + LEVEL - 1), 'DD/MM/YYYY') FROM DUAL CONNECT BY LEVEL <= 29",
                   "29/02/2024"}};

// Item 7: date and number format elements.
inline const OracleCase kFormats[] = {
        OracleCase{"WW: weeks from January 1st", nullptr, "SELECT TO_CHAR(DATE '2024-01-08', 'WW') FROM DUAL", "02"},
        OracleCase{"IW: 2024-12-31 is in ISO week 1", nullptr, "SELECT TO_CHAR(DATE '2024-12-31', 'IW') FROM DUAL",
                   "01"},
        OracleCase{"IYYY: of ISO year 2025", nullptr, "SELECT TO_CHAR(DATE '2024-12-31', 'IYYY') FROM DUAL", "2025"},
        OracleCase{"W: week of the month", nullptr, "SELECT TO_CHAR(DATE '2024-03-15', 'W') FROM DUAL", "3"},
        OracleCase{"J: the Julian day", nullptr, "SELECT TO_CHAR(DATE '2000-01-01', 'J') FROM DUAL", "2451545"},
        OracleCase{"SSSSS: seconds since midnight", nullptr,
                   "SELECT TO_CHAR(DT, 'SSSSS') FROM NORVA.MONEY WHERE ID = 1", "50829"},
        OracleCase{"DY and DAY", nullptr, "SELECT TO_CHAR(DATE '2024-03-05', 'DY FMDAY') FROM DUAL", "TUE TUESDAY"},
        OracleCase{"MONTH is padded to the longest name", nullptr,
                   "SELECT TO_CHAR(DATE '2024-03-05', 'MONTH') || '|' FROM DUAL", "MARCH    |"},
        OracleCase{"TRUNC to the quarter", nullptr,
                   "SELECT TO_CHAR(TRUNC(DATE '2024-05-20', 'Q'), 'DD/MM/YYYY') FROM DUAL", "01/04/2024"},
        OracleCase{"TRUNC to the ISO week's Monday", nullptr,
                   "SELECT TO_CHAR(TRUNC(DATE '2024-03-07', 'IW'), 'DD/MM/YYYY') FROM DUAL", "04/03/2024"},
        OracleCase{"TRUNC to the week's first day (Sunday in AMERICA)", nullptr,
                   "SELECT TO_CHAR(TRUNC(DATE '2024-03-07', 'D'), 'DD/MM/YYYY') FROM DUAL", "03/03/2024"},
        OracleCase{"TRUNC by DAY is the same", nullptr,
                   "SELECT TO_CHAR(TRUNC(DATE '2024-03-07', 'DAY'), 'DD/MM/YYYY') FROM DUAL", "03/03/2024"},
        OracleCase{"ROUND to the quarter from the 16th of its second month", nullptr,
                   "SELECT TO_CHAR(ROUND(DATE '2024-05-16', 'Q'), 'DD/MM/YYYY') FROM DUAL", "01/07/2024"},
        OracleCase{"G and D", nullptr, "SELECT TO_CHAR(1234567.891, '9G999G999D99') FROM DUAL", " 1,234,567.89"},
        OracleCase{"PR: a negative in brackets", nullptr, "SELECT TO_CHAR(-5, '9PR') FROM DUAL", "<5>"},
        OracleCase{"MI: a trailing minus", nullptr, "SELECT TO_CHAR(-5, '9MI') FROM DUAL", "5-"},
        OracleCase{"S: a leading sign", nullptr, "SELECT TO_CHAR(5, 'S9') FROM DUAL", "+5"},
        OracleCase{"L: the currency", nullptr, "SELECT TO_CHAR(1234.5, 'FML9G999D00') FROM DUAL", "$1,234.50"},
        OracleCase{"EEEE: scientific", nullptr, "SELECT TO_CHAR(1234, '9.99EEEE') FROM DUAL", "  1.23E+03"}};

// Item 8: the session's language settings.
inline const OracleCase kLanguage[] = {
        OracleCase{"G and D are '.' and ',' with NLS_NUMERIC_CHARACTERS ',.'", nullptr,
                   "SELECT TO_NUMBER('1.234,56', '9G999D99', 'NLS_NUMERIC_CHARACTERS='',.''') FROM DUAL", "1234.56"},
        OracleCase{"the session's setting does the same",
                   "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',.'",
                   "SELECT TO_NUMBER('1.234,56', '9G999D99') FROM DUAL", "1234.56"},
        OracleCase{"with ',' and '.' the text does not fit", "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'",
                   "SELECT TO_NUMBER('1.234,56', '9G999D99') FROM DUAL", "ORA-01722"},
        OracleCase{"TO_CHAR with the NLS argument", nullptr,
                   "SELECT TO_CHAR(1234.5, 'FM9G999D00', 'NLS_NUMERIC_CHARACTERS='',.''') FROM DUAL", "1.234,50"},
        OracleCase{"a number's text takes the session's decimal", "ALTER SESSION SET NLS_TERRITORY = BRAZIL",
                   "SELECT TO_CHAR(1.5) FROM DUAL", "1,5"},
        OracleCase{"and the decimal comma reads back", "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',.'",
                   "SELECT '12,5' + 1 FROM DUAL", "13.5"},
        OracleCase{"months in Portuguese", nullptr,
                   "SELECT TO_CHAR(DATE '2024-03-05', 'FMMONTH', 'NLS_DATE_LANGUAGE=PORTUGUESE') FROM DUAL", "MARÇO"},
        OracleCase{"days in Portuguese for the session",
                   "ALTER SESSION SET NLS_DATE_LANGUAGE = 'BRAZILIAN PORTUGUESE'",
                   "SELECT TO_CHAR(DATE '2024-03-04', 'FMDAY') FROM DUAL", "SEGUNDA-FEIRA"},
        OracleCase{"NLS_LANGUAGE sets the date language", "ALTER SESSION SET NLS_LANGUAGE = SPANISH",
                   "SELECT TO_CHAR(DATE '2024-03-06', 'FMDAY') FROM DUAL", "MIÉRCOLES"},
        OracleCase{"a month name read in the call's language", nullptr,
                   "SELECT TO_CHAR(TO_DATE('05-MARÇO-2024', 'DD-MONTH-YYYY', 'NLS_DATE_LANGUAGE=PORTUGUESE'), "
                   "'DD/MM/YYYY') FROM DUAL",
                   "05/03/2024"},
        OracleCase{"NLS_DATE_FORMAT is the text of a date", "ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD'",
                   "SELECT TO_CHAR(DATE '2024-03-05') FROM DUAL", "2024-03-05"},
        OracleCase{"an unknown language", nullptr, "ALTER SESSION SET NLS_DATE_LANGUAGE = KLINGON", "ORA-12705"}};

// Item 9: what is not supported says so.
inline const OracleCase kUnsupported[] = {OracleCase{"PIVOT", nullptr, "SELECT * FROM NORVA.MONEY PIVOT (SUM(VALOR) FOR ID IN (1))",
                                 "ORA-03001: unimplemented feature: PIVOT"},
                      OracleCase{"CONNECT BY PRIOR", nullptr,
                                 "SELECT ID FROM NORVA.MONEY START WITH ID = 1 CONNECT BY PRIOR ID = VALOR",
                                 "ORA-03001"}};

// The answer `connection` gives a case: the data layer's text of the first
// column of the only row, "(null)", or the error's text.
inline QString oracleAnswer(db::Connection& connection, const OracleCase& c)
{
    // Covers the setup, the preparation and both steps through the result, because engines may
    // differ in when they notice an error. One engine can refuse a statement while preparing it
    // and another only on fetching the first row; the answer is the same text either way, so the
    // case need not say where the error arises.
    try {
        // A null setup means the schema's rows and the session's default settings are all the case
        // needs. Where there is one, it must finish before sql is prepared: '1.234,56' under the
        // mask 9G999D99 reads as 1234.56 only once NLS_NUMERIC_CHARACTERS has been set to ',.'.
        if (c.setup) {
            // A plain split that knows nothing of quotes, so no literal in a setup may contain a
            // semicolon. "INSERT ... (1, 1); UPDATE ..." becomes two statements, run in that
            // order, and trimming removes the blank left before UPDATE. A semicolon at the very
            // end does no harm, since the empty piece after it is skipped. The first statement
            // that fails keeps the later ones from running.
            for (const QString& sql : QString::fromUtf8(c.setup).split(u';', Qt::SkipEmptyParts))
                connection.execute(sql.trimmed());
        }
        // Unlike setup, this is passed on whole, so a semicolon in it would reach the engine. The
        // conversion from UTF-8 matters for statements with accented text, such as the one that
        // reads '05-MARÇO-2024': taken as Latin-1, the Ç would turn into two characters and the
        // month would no longer match.
        auto statement = connection.prepare(QString::fromUtf8(c.sql));
        // No row is kept apart from a null. A scalar subquery that finds nothing still leaves its
        // outer query one row, and gives "nenhum" through NVL, whereas an outer query without rows
        // ends here. No case in the tables expects this text, so such an answer shows up as a
        // failure that explains itself.
        if (!statement->next())
            return QStringLiteral("(no row)");
        // Taken before the next step, because column() speaks of the row the statement stands on
        // and the check below moves it on. Further columns are ignored, so a case that wants to
        // check two things has to join them in one expression or use two entries.
        const db::Value v = statement->column(0);
        // Steps once more to prove that the row was the only one. Without this, a query that
        // returned too many rows could pass on the strength of its first, which is why the
        // null-order cases cut their sorted lists down with ROWNUM = 1. An error raised while
        // looking for a second row becomes the answer as well.
        if (statement->next())
            return QStringLiteral("(more than one row)");
        // The null is spelled out so that it cannot be mistaken for an empty text. The value's own
        // text comes from the data layer and not from Oracle's formatting: REMAINDER(5.5, 2) is a
        // number and is expected as "-0.5", with a zero before the point, while TO_CHAR(-0.25) is
        // already text and is expected as "-.25".
        return v.isNull() ? QStringLiteral("(null)") : v.toString();
    } catch (const db::DatabaseError& e) {
        // Only database errors count as answers; any other exception leaves the function. The
        // message must begin with the ORA- code, since that is where the comparison starts.
        // Nothing more is run on the connection after an error, and the open transaction is left
        // for the caller to end.
        return e.message();
    }
}

// Whether `answer` is the one the case expects: an "ORA-" expectation is the
// start of the error's text.
inline bool isOracleAnswer(const OracleCase& c, const QString& answer)
{
    // Converted in the same way as the statements, so that "MIÉRCOLES" or "ações" is compared
    // character by character with the answer and not as bytes.
    const QString expected = QString::fromUtf8(c.expected);
    // A value has to match in full: "0.30" does not pass for "0.3", nor "A|" for "A  |". An error
    // has to match only as far as the case spells it out, so "ORA-01722" accepts whatever text
    // follows the code. An error where a value was expected fails, because its message is compared
    // in full with that value.
    return expected.startsWith(u"ORA-") ? answer.startsWith(expected) : answer == expected;
}

// Runs a case in its own transaction, rolled back after.
inline QString runOracleCase(db::Connection& connection, const OracleCase& c)
{
    // Opened before the setup runs, since the setup's inserts and updates are the very changes
    // that have to be undone.
    connection.startTransaction();
    // A refused statement comes back as text and not as an exception, so the rollback below is
    // reached for cases that expect an error too.
    const QString answer = oracleAnswer(connection, c);
    // Many cases insert a row with ID 1 into NORVA.TIPOS, whose ID is the primary key, and another
    // expects a count of 0 from that table. Left in place, one case's row would make the next
    // insert fail for the wrong reason. Session settings are not what this is for: a fresh session
    // per case takes care of those.
    connection.rollback();
    // The text is a copy of its own and does not depend on the statement or on the rows just
    // rolled back. It is returned unjudged, so that a test can show the actual answer when
    // isOracleAnswer turns it down.
    return answer;
}

} // namespace norva::test_support
