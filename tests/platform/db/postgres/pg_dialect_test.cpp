// The Oracle dialect as the server reads it: parameters, names, Oracle's
// empty text and clock. Pure translations, no server.

#include "platform/db/errors.h"
#include "platform/db/postgres/pg_dialect.h"

#include <gtest/gtest.h>

using norva::db::postgres::translateForPostgres;

namespace {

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
        Case{"select 'sysdate' from t", "select 'sysdate' from t"}));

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
