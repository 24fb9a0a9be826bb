// The Oracle-to-SQLite translation on its own, without a connection.

#include "engine_fixture.h"

#include "platform/db/sqlite/dialect.h"

#include <QSet>

namespace norva::db::sqlite::test {
namespace {

// Feeds Oracle statements to translateSql and splitSqlScript and compares the SQLite text they
// give with strings written out here, so no database is opened. The translator asks its caller for
// what it can't know itself: the schema set, a predicate that says which routines exist and, in
// one test, a lookup of a table's columns. The function below is that predicate for most tests,
// reached through translate(). It matches exactly and holds upper-case full names, so a call
// written in lower case is found only because the translator folds the name before asking. Tests
// on bad input go through errorOf, which turns the thrown DatabaseError into its message.
bool isTestRoutine(const QString& name)
{
    static const QSet<QString> routines = {
        QStringLiteral("NORVA.PKG_NORVA.GET_EMPRESA"),
        QStringLiteral("NORVA.PKG_NORVA.SET_EMPRESA"),
        QStringLiteral("NORVA.PKG_NORVA.GET_NO_INSERT"),
        QStringLiteral("NORVA.PKG_ERRO.MENSAGEM_ERRO"),
        QStringLiteral("NORVA.SET_NLS_PARAMETERS"),
        QStringLiteral("NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"),
        QStringLiteral("NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"),
        QStringLiteral("SYS.SET_ROLE"),
    };
    return routines.contains(name);
}

// Predicate for a server without routines. With it a statement that needs one, such as SET ROLE,
// must fail.
bool noRoutines(const QString&)
{
    return false;
}

// Built from the fixture's list, which the header defines earlier in this translation unit, so it
// is initialised first.
const SchemaSet testSchemas(kSchemas.begin(), kSchemas.end());

// Passes no column lookup, so inserts and updates translated through here get no ORA_AS_DATE
// around their values. Tests of date conversion call translateSql themselves.
Translation translate(const QString& sql)
{
    return translateSql(sql, testSchemas, isTestRoutine);
}

// Both texts are UTF-8 literals, decoded with fromUtf8 when the case runs.
struct StatementCase {
    const char* oracle;
    const char* sqlite;
};

// Two suites of cases run through this one test. In the OracleRules suite a lone arithmetic
// operator becomes a function such as ORA_DIV, while a longer chain becomes one ORA_CALC call
// whose first argument is the calculation in postfix order, with letters for the operands that
// follow. For 1 + 2 * 3 - count(*) that is 'abc*+d-': b times c gives 6, adding a gives 7, then d
// is subtracted.
class QueryTranslation : public ::testing::TestWithParam<StatementCase> {};

TEST_P(QueryTranslation, TranslatesToOneStatement)
{
    const Translation t = translate(QString::fromUtf8(GetParam().oracle));
    EXPECT_EQ(t.kind, Translation::Kind::Query);
    // ASSERT leaves the test here when the count is wrong, since the next line indexes the list.
    ASSERT_EQ(t.statements.size(), 1);
    EXPECT_EQ(t.statements[0], QString::fromUtf8(GetParam().sqlite));
}

// The comparison is of the whole text, so spacing, line breaks and comments count as well as
// keywords. A schema-qualified table becomes one quoted name because SQLite would otherwise read
// the part before the dot as an attached database. USER# is quoted because SQLite doesn't allow #
// in a bare identifier. Parameters take numbers in the order they first appear: in the update of
// tipo_baixa, :d comes first and is ?1, :c is ?2. A routine called without parentheses gains an
// empty pair, as with GET_EMPRESA.
INSTANTIATE_TEST_SUITE_P(
    Rules, QueryTranslation,
    ::testing::Values(
        // Identifiers fold to upper case; SCHEMA.TABLE is one quoted name.
        StatementCase{"select * from norva.norva_session where name like '*BDE*%' order by n_value",
                      "SELECT * FROM \"NORVA.NORVA_SESSION\" WHERE NAME LIKE '*BDE*%' ORDER BY N_VALUE NULLS LAST"},
        StatementCase{"select RAZAO_SOCIAL nome from NORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
                      "SELECT RAZAO_SOCIAL NOME FROM \"NORVA_FIS.EMPRESA\" WHERE CODIGO_EMPRESA=?1"},
        // SCHEMA.TABLE.COLUMN; alias.COLUMN only folds.
        StatementCase{"select e.nome from norva_fis.empresa e where norva_fis.empresa.codigo = 1",
                      "SELECT E.NOME FROM \"NORVA_FIS.EMPRESA\" E WHERE \"NORVA_FIS.EMPRESA\".CODIGO = 1"},
        // # and $ inside identifiers.
        StatementCase{"SELECT u.name, u.user# FROM sys.user$ u", "SELECT U.NAME, U.\"USER#\" FROM \"SYS.USER$\" U"},
        // Quoted identifiers and literals are left alone.
        StatementCase{"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT SYSDATE() \"Data\" FROM DUAL"},
        StatementCase{"select 'norva.x || :p' a, \"Col:x\" from dual", "SELECT 'norva.x || :p' A, \"Col:x\" FROM DUAL"},
        // DELETE without FROM; aliases of DELETE and UPDATE need AS.
        StatementCase{"delete norva.norva_session where name like '*BDE*%'",
                      "DELETE FROM \"NORVA.NORVA_SESSION\" WHERE NAME LIKE '*BDE*%'"},
        StatementCase{"DELETE norva_fin.tipo_baixa_usuario t where t.id = :id",
                      "DELETE FROM \"NORVA_FIN.TIPO_BAIXA_USUARIO\" AS T WHERE T.ID = ?1"},
        StatementCase{"update norva_fin.tipo_baixa t set descricao = :d where t.codigo = :c",
                      "UPDATE \"NORVA_FIN.TIPO_BAIXA\" AS T SET DESCRICAO = ?1 WHERE T.CODIGO = ?2"},
        StatementCase{"UPDATE DUAL SET DUMMY = DUMMY", "UPDATE DUAL SET DUMMY = DUMMY"},
        // Sequences and routines.
        StatementCase{"SELECT NORVA_FIN.SQ_TIPO_BAIXA.NEXTVAL SEQUENCIAL FROM DUAL",
                      "SELECT NEXTVAL('NORVA_FIN.SQ_TIPO_BAIXA') SEQUENCIAL FROM DUAL"},
        StatementCase{"insert into norva_fin.tipo_baixa_usuario (id, usuario) values (norva_fin.sq_x.nextval, :u)",
                      "INSERT INTO \"NORVA_FIN.TIPO_BAIXA_USUARIO\" (ID, USUARIO) VALUES (NEXTVAL('NORVA_FIN.SQ_X'), ?1)"},
        StatementCase{"select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual",
                      "SELECT \"NORVA.PKG_NORVA.GET_EMPRESA\"() EMPRESA FROM DUAL"},
        StatementCase{"select norva.pkg_erro.mensagem_erro(:1) mensagem from dual",
                      "SELECT \"NORVA.PKG_ERRO.MENSAGEM_ERRO\"(?1) MENSAGEM FROM DUAL"},
        StatementCase{"SELECT NVL(norva.pkg_norva.get_NO_INSERT,0) NO_INSERT from DUAL",
                      "SELECT NVL(\"NORVA.PKG_NORVA.GET_NO_INSERT\"(),0) NO_INSERT FROM DUAL"},
        // Pseudo-columns, '' and MINUS.
        StatementCase{"SELECT ROWNUM + 1 SEQUENCIAL_LINHA FROM DUAL",
                      "SELECT ORA_ADD(ROW_NUMBER() OVER (), 1) SEQUENCIAL_LINHA FROM DUAL"},
        StatementCase{"select nvl(x, '') y from t", "SELECT NVL(X, NULL) Y FROM T"},
        StatementCase{"select a from x minus select a from y", "SELECT A FROM X EXCEPT SELECT A FROM Y"},
        // Oracle's || ignores nulls: ORA_CONCAT.
        StatementCase{"select b.codigo || ' - ' || b.nome banco from norva_fin.banco b",
                      "SELECT ORA_CONCAT(B.CODIGO, ' - ', B.NOME) BANCO FROM \"NORVA_FIN.BANCO\" B"},
        StatementCase{"select trim(a) || (b || c) t from t",
                      "SELECT ORA_CONCAT(TRIM(A), (ORA_CONCAT(B, C))) T FROM T"},
        // Comments pass through, markers included; a final ';' is dropped.
        StatementCase{"SELECT /*PRG #8804*/ a FROM t\n/* Clausula WHERE */\n/* Clausula ORDER BY */;",
                      "SELECT /*PRG #8804*/ A FROM T\n/* Clausula WHERE */\n/* Clausula ORDER BY */"},
        // DDL keeps declared types and cross-schema references.
        StatementCase{"create table norva_fin.filho (id number(10) primary key, pai number(10) "
                      "references norva_fis.pai (id))",
                      "CREATE TABLE \"NORVA_FIN.FILHO\" (ID NUMBER(10) PRIMARY KEY, PAI NUMBER(10) "
                      "REFERENCES \"NORVA_FIS.PAI\" (ID))"}));

// The rules that make SQLite compute as Oracle does (oracle_semantics_test
// runs them): what each writes.
INSTANTIATE_TEST_SUITE_P(
    OracleRules, QueryTranslation,
    ::testing::Values(
        // Division is real division; + and - know dates; || is level with them.
        StatementCase{"select a / b x from t", "SELECT ORA_DIV(A, B) X FROM T"},
        StatementCase{"select a * 15 / 100 x from t", "SELECT ORA_CALC('ab*c/', A, 15, 100) X FROM T"},
        StatementCase{"select sysdate + 1 x, d - 1 y from dual",
                      "SELECT ORA_ADD(SYSDATE(), 1) X, ORA_SUB(D, 1) Y FROM DUAL"},
        StatementCase{"select 'T: ' || v*2 x from t", "SELECT ORA_CONCAT('T: ', ORA_MUL(V, 2)) X FROM T"},
        StatementCase{"select 'a' || 1 + 2 x from t", "SELECT ORA_ADD(ORA_CONCAT('a', 1), 2) X FROM T"},
        StatementCase{"select 1 + 2 * 3 - count(*) x from t", "SELECT ORA_CALC('abc*+d-', 1, 2, 3, COUNT(*)) X FROM T"},
        // ROWNUM in a condition is a LIMIT.
        StatementCase{"select a from t where b = 1 and rownum <= 10 order by a",
                      "SELECT A FROM T WHERE B = 1 ORDER BY A NULLS LAST LIMIT 10"},
        StatementCase{"select a from t where rownum = 1", "SELECT A FROM T LIMIT 1"},
        // (+) is a LEFT JOIN.
        StatementCase{"select a.x from a, b where a.id = b.id(+) and a.k = 1",
                      "SELECT A.X FROM A LEFT JOIN B ON A.ID = B.ID WHERE A.K = 1"},
        // Oracle's forms.
        StatementCase{"select q'[it's]' x, date '2024-03-05' y from dual",
                      "SELECT 'it''s' X, '2024-03-05 00:00:00' Y FROM DUAL"},
        StatementCase{"select extract(year from d) y from norva . t", "SELECT EXTRACT('YEAR', D) Y FROM \"NORVA.T\""},
        StatementCase{"select a from t where b = 1 for update of a nowait", "SELECT A FROM T WHERE B = 1"},
        StatementCase{"select limit, transaction, isnull, returning from t",
                      "SELECT \"LIMIT\", \"TRANSACTION\", \"ISNULL\", \"RETURNING\" FROM T"},
        // Unaliased expressions get Oracle's names.
        StatementCase{"select sysdate, 1 + 1, x from dual",
                      "SELECT SYSDATE() AS \"SYSDATE\", ORA_ADD(1, 1) AS \"1+1\", X FROM DUAL"}));

TEST(Dialect, UpdateSetTakesTheColumnAloneAndDatesConvert)
{
    // Stands in for the catalogue: NORVA.T has ID, then DT, the one column flagged true, whose
    // values the expectations below show wrapped in ORA_AS_DATE. Other tables get an empty list.
    // The order of the columns matters to the insert that names none.
    const auto columns = [](const QString& table) {
        return table == u"NORVA.T" ? std::vector<ColumnInfo>{{QStringLiteral("ID"), false}, {QStringLiteral("DT"), true}}
                                   : std::vector<ColumnInfo>{};
    };
    // value(0) yields an empty string when there is no statement, so a failed translation shows as
    // a mismatch instead of an index out of range.
    const auto translated = [&](const char* sql) {
        return translateSql(QString::fromUtf8(sql), testSchemas, isTestRoutine, columns).statements.value(0);
    };
    // SQLite rejects an alias before the column being assigned, so a.dt turns into DT on the left
    // of the equals sign. The WHERE clause keeps A.ID, where the alias is legal.
    EXPECT_EQ(translated("update norva.t a set a.dt = :d, a.id = 2 where a.id = 1"),
              "UPDATE \"NORVA.T\" AS A SET DT = ORA_AS_DATE(?1), ID = 2 WHERE A.ID = 1");
    // Values are paired with the column list by position: the second value goes to dt, so it alone
    // is converted.
    EXPECT_EQ(translated("insert into norva.t (id, dt) values (1, '05/03/2024')"),
              "INSERT INTO \"NORVA.T\" (ID, DT) VALUES (1, ORA_AS_DATE('05/03/2024'))");
    // Without a column list the pairing follows the order the lookup returns: :i goes to ID and
    // sysdate to DT.
    EXPECT_EQ(translated("insert into norva.t values (:i, sysdate)"),
              "INSERT INTO \"NORVA.T\" VALUES (?1, ORA_AS_DATE(SYSDATE()))");
}

// Only the schemas the caller gives are schemas: any other A.B is an alias
// and its column, left for SQLite to read.
TEST(Dialect, SchemaQualifiedTablesAreThoseOfTheGivenSchemasOnly)
{
    // The schema set is part of the case here, since the same text must translate differently
    // under different sets.
    struct Case {
        SchemaSet schemas;
        const char* oracle;
        const char* sqlite;
    };
    // The first and third rows hold the same query: OTHER.T stays two names until OTHER is in the
    // set, then becomes one quoted name. The delete shows that the missing FROM is added whether
    // or not the prefix is a schema. The last row gives an empty set, under which even NORVA_FIN
    // is left as a plain prefix.
    const Case cases[] = {
        {testSchemas, "select * from other.t", "SELECT * FROM OTHER.T"},
        {testSchemas, "delete other.t where x = 1", "DELETE FROM OTHER.T WHERE X = 1"},
        {{QStringLiteral("OTHER")}, "select * from other.t", "SELECT * FROM \"OTHER.T\""},
        {{QStringLiteral("OTHER")}, "select * from norva.t", "SELECT * FROM NORVA.T"},
        {{}, "select n.a from norva_fin.t n", "SELECT N.A FROM NORVA_FIN.T N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oracle);
        const Translation t = translateSql(QString::fromUtf8(c.oracle), c.schemas, noRoutines);
        ASSERT_EQ(t.statements.size(), 1);
        EXPECT_EQ(t.statements[0], QString::fromUtf8(c.sqlite));
    }
}

TEST(Dialect, ParametersAreNumberedByDistinctNameOutsideLiteralsAndComments)
{
    // The text has names with a colon in a literal, a quoted identifier, a line comment and a
    // block comment; none of these may take a number.
    const Translation t = translate(QStringLiteral(
        "select :a x, :B y, :A z, :1 w from t where c = ':nao' and \"x:y\" = :b -- :comentario\n /* :outro */"));
    // Names match without regard to case and keep the spelling seen first, so :A reuses the number
    // of :a and :b that of :B. The digit in :1 is a name too, not a position: it arrives third and
    // becomes ?3.
    EXPECT_EQ(t.parameterNames, QStringList({"a", "B", "1"}));
    // The line break after the first comment must survive, or the block comment would become part
    // of the line comment.
    EXPECT_EQ(t.statements[0], "SELECT ?1 X, ?2 Y, ?1 Z, ?3 W FROM T WHERE C = ':nao' AND \"x:y\" = ?2 -- :comentario\n "
                               "/* :outro */");
}

TEST(Dialect, BlocksBecomeStatementsRunInOrder)
{
    struct Case {
        const char* block;
        QStringList statements;
    };
    // A procedure call becomes a SELECT of the routine, as SQLite has no call statement. CALL
    // yields the same kind of result as a block. In the last row the null statement produces
    // nothing, and the end that closes the CASE must not be taken for the end of the block, which
    // here has no semicolon after it.
    const Case cases[] = {
        {"BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;", {"SELECT \"NORVA.PKG_NORVA.SET_EMPRESA\"(?1)"}},
        {"BEGIN NORVA.SET_NLS_PARAMETERS; END;", {"SELECT \"NORVA.SET_NLS_PARAMETERS\"()"}},
        {"BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
         {"SELECT \"NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA\"()"}},
        {"BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
         "DELETE NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
         {"SELECT \"NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA\"()",
          "DELETE FROM \"NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO\""}},
        {"CALL norva.set_nls_parameters()", {"SELECT \"NORVA.SET_NLS_PARAMETERS\"()"}},
        {"begin null; insert into norva.t values (case when :x = 1 then 'a' end); end",
         {"INSERT INTO \"NORVA.T\" VALUES (CASE WHEN ?1 = 1 THEN 'a' END)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        const Translation t = translate(QString::fromUtf8(c.block));
        EXPECT_EQ(t.kind, Translation::Kind::Block);
        // Statements cut from a block may keep the blanks that surrounded them in the source,
        // which don't matter to this test.
        QStringList trimmed;
        for (const QString& s : t.statements)
            trimmed << s.trimmed();
        EXPECT_EQ(trimmed, c.statements);
    }
}

TEST(Dialect, SetRoleCallsTheRoutineAndIsNeverCached)
{
    const Translation t = translate(QStringLiteral("SET ROLE norva_user IDENTIFIED BY \"Segr'edo\""));
    EXPECT_EQ(t.kind, Translation::Kind::Block);
    // The translated statement carries the password as a literal, so keeping it in a cache would
    // keep the password in memory with it.
    EXPECT_FALSE(t.cacheable);
    // The role name is an identifier and folds to upper case. The password keeps its case, and its
    // single quote is doubled because it moves from a quoted identifier into a string literal.
    EXPECT_EQ(t.statements, QStringList({"SELECT \"SYS.SET_ROLE\"('NORVA_USER', 'Segr''edo')"}));

    // With no routine known the translation must throw. The error has to name the missing routine
    // without repeating the password from the statement.
    const QString message = errorOf([] {
        translateSql(QStringLiteral("SET ROLE NORVA_USER IDENTIFIED BY segredo123"), testSchemas, noRoutines);
    });
    EXPECT_TRUE(message.contains(QStringLiteral("SYS.SET_ROLE"))) << message.toStdString();
    // Compared without case because an unquoted password could reach the message folded to upper
    // case. The check above rules out an empty message, which would pass here for the wrong
    // reason.
    EXPECT_FALSE(message.contains(QStringLiteral("segredo123"), Qt::CaseInsensitive));
}

TEST(Dialect, CreateSequenceReadsItsOptions)
{
    struct Case {
        const char* sql;
        const char* name;
        std::int64_t start;
        std::int64_t increment;
        int cache;
    };
    // The first row gives the defaults: start 1, step 1, cache 20. The third shows that options
    // may come in another order, that start and step may be negative, that NOCACHE reads as a
    // cache of 1 and that a final semicolon is accepted.
    const Case cases[] = {
        {"CREATE SEQUENCE norva_fin.sq_tipo_baixa", "NORVA_FIN.SQ_TIPO_BAIXA", 1, 1, 20},
        {"create sequence NORVA_FIN.SQ_X start with 100 increment by 5 cache 10 nocycle", "NORVA_FIN.SQ_X", 100,
         5, 10},
        {"CREATE SEQUENCE SQ_Y MINVALUE 1 START WITH -3 INCREMENT BY -1 NOCACHE ORDER;", "SQ_Y", -3, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const Translation t = translate(QString::fromUtf8(c.sql));
        EXPECT_EQ(t.kind, Translation::Kind::CreateSequence);
        EXPECT_EQ(t.sequence.name, QString::fromUtf8(c.name));
        EXPECT_EQ(t.sequence.start, c.start);
        EXPECT_EQ(t.sequence.increment, c.increment);
        EXPECT_EQ(t.sequence.cache, c.cache);
    }
}

TEST(Dialect, BadInputIsADatabaseErrorThatNamesTheProblem)
{
    struct Case {
        const char* sql;
        const char* messagePart;
    };
    // Unknown routines are reported by their folded full name, so the lower-case norva.pkg_x.y is
    // looked for as NORVA.PKG_X.Y. A block that stops before its END, a text of comments alone and
    // two statements in one text are errors as well. A sequence with step 0 would give the same
    // number again and again, so it is refused.
    const Case cases[] = {
        {"SELECT 'abc FROM DUAL", "Unterminated string literal"},
        {"SELECT a /* sem fim FROM DUAL", "Unterminated comment"},
        {"SELECT \"abc FROM DUAL", "Unterminated quoted identifier"},
        {"select norva.pkg_x.y(1) from dual", "NORVA.PKG_X.Y"},
        {"select norva.funcao_x(1) from dual", "NORVA.FUNCAO_X"},
        {"BEGIN NORVA.PKG_X.PROC; END;", "NORVA.PKG_X.PROC"},
        {"BEGIN NORVA.PKG_NORVA.SET_EMPRESA(1);", "END"},
        {"   -- nada\n", "ORA-00900"},
        {"SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", "ORA-00933"},
        {"CREATE SEQUENCE SQ_Z INCREMENT BY 0", "ORA-04002"},
        {"SET ROLE", "ORA-01937"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // errorOf returns an empty string when nothing is thrown, so input that translates by
        // mistake fails the next check.
        const QString message = errorOf([&] { translate(QString::fromUtf8(c.sql)); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("SELECT"))) << "the message holds the statement text";
    }
}

TEST(Dialect, ScriptSplitsAtStatementEndsOnly)
{
    // Semicolons are placed in a line comment, a literal, a block and a block comment, where they
    // must not split. The slash on its own line ends the block and isn't a piece, and the last
    // semicolon has nothing before it, so four pieces remain.
    const QString script = QStringLiteral(
        "CREATE TABLE NORVA.T (A VARCHAR2(10)); -- fim; da linha\n"
        "INSERT INTO NORVA.T VALUES ('a;b');\n"
        "BEGIN NORVA.SET_NLS_PARAMETERS; DELETE NORVA.T; END;\n"
        "/\n"
        "/* ; */ CREATE SEQUENCE NORVA.SQ_T;\n"
        "  ;  \n");
    const QStringList pieces = splitSqlScript(script);
    ASSERT_EQ(pieces.size(), 4) << pieces.join(u'|').toStdString();
    EXPECT_EQ(pieces[0], "CREATE TABLE NORVA.T (A VARCHAR2(10))");
    // The line comment follows the first semicolon, so it would open this piece; the splitter
    // leaves it out. The comment before CREATE SEQUENCE goes the same way.
    EXPECT_EQ(pieces[1].trimmed(), "INSERT INTO NORVA.T VALUES ('a;b')");
    // The block stays whole, with its inner semicolons, and loses only the one after END.
    EXPECT_EQ(pieces[2].trimmed(), "BEGIN NORVA.SET_NLS_PARAMETERS; DELETE NORVA.T; END");
    EXPECT_EQ(pieces[3].trimmed(), "CREATE SEQUENCE NORVA.SQ_T");
}

} // namespace
} // namespace norva::db::sqlite::test
