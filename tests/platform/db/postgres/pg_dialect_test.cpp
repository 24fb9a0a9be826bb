// The Oracle dialect as the server reads it: parameters, names, Oracle's
// empty text and clock, the forms the server writes differently, blocks,
// sequences and the session's language. Pure translations, no server.

#include "platform/db/errors.h"
#include "platform/db/postgres/pg_dialect.h"

#include <gtest/gtest.h>

#include <QSet>

using norva::db::postgres::PgTranslation;

namespace {

// The routines the translation is told the database has.
bool isTestRoutine(const QString& name)
{
    static const QSet<QString> routines = {
        QStringLiteral("NORVA.PKG_NORVA.GET_EMPRESA"),
        QStringLiteral("NORVA.PKG_NORVA.SET_EMPRESA"),
        QStringLiteral("NORVA.SET_NLS_PARAMETERS"),
    };
    return routines.contains(name);
}

PgTranslation translateForPostgres(const QString& sql)
{
    return norva::db::postgres::translateForPostgres(sql, isTestRoutine);
}

struct Case {
    const char* oracle;
    const char* postgres;
};

class PgDialect : public ::testing::TestWithParam<Case> {};

TEST_P(PgDialect, Translates)
{
    EXPECT_EQ(translateForPostgres(QString::fromUtf8(GetParam().oracle)).text.toStdString(), GetParam().postgres);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PgDialect,
    ::testing::Values(
        // Parameters are numbered by first appearance; a name used twice, in
        // any letter case, is one number.
        Case{"select * from t where a = :B and c = :a and d = :b", "select * from t where a = $1 and c = $2 and d = $1"},
        Case{"select ':X', \":Y\" from t -- :z", "select ':X', \":Y\" from t -- :z"},
        // A quoted name as Oracle stores unquoted ones finds the server's
        // folded name; a name quoted in another case is kept.
        Case{"select \"CODIGO\" from \"NORVA_FIN\".\"TIPO_BAIXA\"", "select \"codigo\" from \"norva_fin\".\"tipo_baixa\""},
        Case{"select 1 \"Descrição\", 2 \"id\"", "select 1 \"Descrição\", 2 \"id\""},
        // Oracle's empty text is NULL; other literals stay, q'[...]' in the
        // server's own quoting.
        Case{"insert into t values ('', ' ', 'a''b')", "insert into t values (NULL, ' ', 'a''b')"},
        Case{"select q'[it's]' from dual", "select 'it''s' from dual"},
        // SYSDATE alone is the clock; a column or call of that name is not.
        Case{"select sysdate, t.sysdate, Sysdate from t",
             "select norva_ora.sysdate(), t.sysdate, norva_ora.sysdate() from t"},
        Case{"select 'sysdate' from t", "select 'sysdate' from t"},
        // DECODE matches NULL with NULL; a literal search compares with =.
        Case{"select decode(a, 1, 'um', null, 'nulo', b, 'b', 'outro') from t",
             "select CASE WHEN (a) = (1) THEN 'um' WHEN (a) IS NULL THEN 'nulo' WHEN (a) IS NOT DISTINCT FROM (b) "
             "THEN 'b' ELSE 'outro' END from t"},
        Case{"select nvl2(a, b, c), nvl(a, 0) from t",
             "select CASE WHEN (a) IS NOT NULL THEN b ELSE c END, COALESCE(a, 0) from t"},
        // (+) joins as LEFT JOIN, its constant conditions in the ON.
        Case{"select a.x, b.y from t a, u b where a.id = b.id(+) and b.k(+) = 1",
             "select a.x, b.y from t a LEFT JOIN u b ON a.id = b.id AND b.k = 1"},
        // ROWNUM as LIMIT; a subquery in FROM gets the alias the server needs.
        Case{"select * from (select x from t order by x) where rownum <= 3",
             "select * from (select x from t order by x) norva_derived_1 LIMIT 3"},
        Case{"select count(*) from (select 1 from dual), (select 2 from dual) x",
             "select count(*) from (select 1 from dual) norva_derived_1, (select 2 from dual) x"},
        // One NEXTVAL per row, however many times the row names it.
        Case{"select norva_fin.sq_tipo.nextval, norva_fin.sq_tipo.nextval from dual",
             "select nextval('norva_fin.sq_tipo'), currval('norva_fin.sq_tipo') from dual"},
        Case{"insert into t (id, id2) values (s.nextval, s.currval)",
             "insert into t (id, id2) values (nextval('s'), currval('s'))"},
        // Package routines are SCHEMA.PACKAGE__ROUTINE, called even without
        // an argument list; a column of a table is not a routine.
        Case{"select norva.pkg_norva.get_empresa, norva.pkg_norva.get_empresa() from dual",
             "select norva.pkg_norva__get_empresa(), norva.pkg_norva__get_empresa() from dual"},
        Case{"select t.codigo, norva.set_nls_parameters from t", "select t.codigo, norva.set_nls_parameters() from t"},
        Case{"call norva.set_nls_parameters", "SELECT norva.set_nls_parameters()"},
        // DELETE without FROM.
        Case{"delete norva_fin.tipo_baixa where codigo = :c", "delete FROM norva_fin.tipo_baixa where codigo = $1"},
        // Oracle's types in DDL; SYSDATE as a default. A VARCHAR2(n)
        // column's length is a check that names the column when it fails.
        Case{"create table norva.t (id number(10) primary key, v varchar2(20 char), n number, "
             "d date default sysdate, c clob, b blob, f char(1))",
             "create table norva.t (id numeric(10) primary key, "
             "v varchar CHECK (norva_ora.fits(v, 20, 'NORVA', 'T', 'V')), n numeric, "
             "d timestamp(0) default norva_ora.sysdate(), c text, b bytea, f char(1))"},
        Case{"alter table norva.t add (obs varchar2(60) not null)",
             "alter table norva.t add (obs varchar CHECK (norva_ora.fits(obs, 60, 'NORVA', 'T', 'OBS')) not null)"},
        Case{"select cast(v as varchar2(5 byte)) from t", "select norva_ora.cast_text(v, 5) from t"},
        Case{"create sequence norva_fin.sq_x start with 10 increment by 1 nocache",
             "CREATE SEQUENCE norva_fin.sq_x START WITH 10 INCREMENT BY 1 CACHE 1"},
        // Forms the server writes its own way.
        Case{"select listagg(nome, ', ') within group (order by nome desc) from t",
             "select string_agg(norva_ora.text_of(nome), coalesce(', ', '') order by nome desc) from t"},
        Case{"select trim(leading '0' from x), trim(x) from t", "select norva_ora.trim('L', '0', x), trim(x) from t"},
        Case{"select cast(x as varchar2(10)), cast(y as number(5,2)), cast(z as date) from t",
             "select norva_ora.cast_text(x, 10), CAST(y AS numeric(5,2)), CAST(z AS timestamp(0)) from t"},
        // Oracle's functions whose answers differ are the library's.
        Case{"select to_char(sysdate, 'DD/MM/YYYY'), substr(a, -3), round(n, 2), upper(a) from t",
             "select norva_ora.to_char(norva_ora.sysdate(), 'DD/MM/YYYY'), norva_ora.substr(a, -3), "
             "norva_ora.round(n, 2), upper(a) from t"},
        // A text in arithmetic is a number; DATE '...' is a date and time.
        Case{"select '12,5' + 1, date '2024-01-01' + 1 from dual",
             "select norva_ora.to_num('12,5') + 1, TIMESTAMP '2024-01-01' + 1 from dual"},
        // A CASE branch that is a text literal is a text.
        Case{"select case when a = 1 then 'x' else 'y' end from t",
             "select case when a = 1 then CAST('x' AS text) else CAST('y' AS text) end from t"},
        Case{"select a from t minus select b from u", "select a from t EXCEPT select b from u"},
        Case{"select a from t for update nowait", "select a from t for update nowait"},
        // ROWID is the row's address; a column named ROWID by an alias stays one.
        Case{"select rowid, t.rowid, codigo rowid from t",
             "select norva_ora.rowid(ctid), norva_ora.rowid(t.ctid), codigo rowid from t"},
        // Names with # are quoted, which the server needs.
        Case{"select u.user#, type# from sys.user$ u", "select u.\"user#\", \"type#\" from sys.user$ u"},
        // Tables beside an outer join join left to right, as the comma list meant.
        Case{"select a.x from t a, u b, v c where a.id = c.id(+) and a.k = b.k",
             "select a.x from t a CROSS JOIN u b LEFT JOIN v c ON a.id = c.id WHERE a.k = b.k"}));

// The password of SET ROLE goes as a bound value, in no statement text.
TEST(PgDialectRoles, SetRoleBindsThePassword)
{
    const auto t = translateForPostgres(QStringLiteral("SET ROLE NORVA_USER IDENTIFIED BY \"Segredo-1\", OUTRO"));
    ASSERT_EQ(t.statements.size(), 2);
    EXPECT_FALSE(t.text.contains(QStringLiteral("Segredo")));
    EXPECT_EQ(t.boundTexts, QStringList{QStringLiteral("Segredo-1")});
    EXPECT_EQ(t.arguments[0], std::vector<int>{0});
    EXPECT_TRUE(t.arguments[1].empty());
}

TEST(PgDialectBlocks, BlockIsItsStatementsEachWithItsOwnParameters)
{
    const auto t = translateForPostgres(
        QStringLiteral("begin update t set a = :a where id = :id; null; delete t where id = :a; end;"));
    EXPECT_EQ(t.statements, QStringList({QStringLiteral("update t set a = $1 where id = $2"),
                                         QStringLiteral("delete FROM t where id = $1")}));
    EXPECT_EQ(t.parameterNames, QStringList({QStringLiteral("a"), QStringLiteral("id")}));
    ASSERT_EQ(t.arguments.size(), 2U);
    EXPECT_EQ(t.arguments[0], std::vector<int>({0, 1}));
    EXPECT_EQ(t.arguments[1], std::vector<int>({0}));
}

TEST(PgDialectBlocks, ProcedureCallInABlockRunsAsASelect)
{
    const auto t = translateForPostgres(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;"));
    EXPECT_EQ(t.statements, QStringList({QStringLiteral("SELECT norva.pkg_norva__set_empresa($1)")}));
}

TEST(PgDialectBlocks, TransactionControlInsideABlockIsRefused)
{
    EXPECT_THROW(translateForPostgres(QStringLiteral("begin delete t; commit; end;")), norva::db::DatabaseError);
}

TEST(PgDialectSession, AlterSessionSetsEachParameter)
{
    const auto t = translateForPostgres(
        QStringLiteral("alter session set nls_date_format = 'DD/MM/YYYY' nls_numeric_characters = ',.'"));
    EXPECT_EQ(t.statements, QStringList({QStringLiteral("SELECT norva_ora.set_nls('NLS_DATE_FORMAT', 'DD/MM/YYYY')"),
                                         QStringLiteral("SELECT norva_ora.set_nls('NLS_NUMERIC_CHARACTERS', ',.')")}));
}

TEST(PgDialectSession, UnsupportedConstructsSayWhat)
{
    try {
        translateForPostgres(QStringLiteral("select * from t pivot (sum(v) for id in (1))"));
        FAIL() << "PIVOT was translated";
    } catch (const norva::db::DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ORA-03001: unimplemented feature: PIVOT"));
    }
}

TEST(PgDialectParameters, ListsDistinctNamesInOrder)
{
    const auto t = translateForPostgres(QStringLiteral("update t set a = :valor where id = :ID and b = :Valor"));
    EXPECT_EQ(t.parameterNames, QStringList({QStringLiteral("valor"), QStringLiteral("ID")}));
}

TEST(PgDialectParameters, RefusesUnterminatedLiteral)
{
    EXPECT_THROW(translateForPostgres(QStringLiteral("select 'abc from t")), norva::db::DatabaseError);
}

} // namespace
