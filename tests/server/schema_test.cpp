/*
 * Checks that the demo database has the tables, columns, sequences and constraints named in the
 * lists below. Most tests walk such a list, build SQL from each entry and look at the result, with
 * SCOPED_TRACE naming the entry that failed. Column checks fetch no rows, while the constraint
 * tests insert or delete demo rows and expect either an error text or none. Keys written in the
 * cases, such as type 12 or custody item 1001, refer to demo rows, so a change to that data can
 * require a change here.
 */
#include "server_test_support.h"

using namespace norva::server;
using namespace norva::server::testing;

namespace {

// The column text is pasted into a SELECT and also counted by its commas, so it must stay a plain
// list of names, without a trailing comma or an expression that contains one.
struct TableColumns {
    const char* table;
    const char* columns;
};

// The columns the windows, the custody files and the routines rely on.
const TableColumns tables[] = {
    {"NORVA_FIN.TIPO_BAIXA", "CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, ESPECIE_COMISSAO_DEBITO"},
    {"NORVA_FIN.TIPO_BAIXA_USUARIO", "ID_TIPO_BAIXA_USUARIO, USUARIO, CODIGO_TIPO_BAIXA"},
    {"NORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE", "ID_TIPO_BAIXA_CONTA_CORRENTE, SEQUENCIAL_CONTA_CORRENTE, CODIGO_TIPO_BAIXA"},
    {"NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT",
     "ID_TIPO_BAIXA_CONTA_DEFAULT, CODIGO_TIPO_BAIXA, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
     "CODIGO_HISTORICO_BANCARIO, PERMITE_ALTERAR_CONTA, PERMITE_ALTERAR_HISTORICO"},
    {"NORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA", "ID_TIPO_BAIXA_ESPECIE_COBRANCA, CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA"},
    {"NORVA_FIN.CONTA_CORRENTE",
     "SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, DIGITO, "
     "CODIGO_EMPRESA_CUSTODIA, CODIGO_FILIAL_CUSTODIA"},
    {"NORVA_FIN.AGENCIA", "SEQUENCIAL_AGENCIA, CODIGO_AGENCIA, NOME, CODIGO_BANCO"},
    {"NORVA_FIN.BANCO", "CODIGO_BANCO, NOME"},
    {"NORVA_FIN.HISTORICO_BANCARIO",
     "CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_TIPO_BAIXA, CODIGO_ESPECIE_MOVIMENTO"},
    {"NORVA_FIN.ESPECIE_MOVIMENTO", "CODIGO_ESPECIE_MOVIMENTO, TIPO"},
    {"NORVA_FIN.ESPECIE_COMISSAO", "SEQUENCIAL_ESPECIE_COMISSAO, CODIGO_ESPECIE, NOME, OPERACAO, VISIBILIDADE_ACORDO"},
    {"NORVA_FIN.ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA, DESCRICAO"},
    {"NORVA_FIN.PARAMETROS", "CODIGO_BAIXA_DEV_INTEGRAL"},
    {"NORVA_FIN.CUSTODIA_CHEQUE", "ID_CUSTODIA_CHEQUE, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA, DATA_ENVIO"},
    {"NORVA_FIN.CUSTODIA_CHEQUE_ITEM", "ID_CUSTODIA_CHEQUE_ITEM, ID_CUSTODIA_CHEQUE, SEQUENCIAL_CHEQUE_PRE"},
    {"NORVA_FIN.CHEQUE_PRE",
     "SEQUENCIAL_CHEQUE_PRE, CODIGO_BARRA, VALOR, DATA, VENCIMENTO, CODIGO_CLIENTE_EMITENTE, CODIGO_EMPRESA"},
    {"NORVA_FIN.CLIENTE", "CODIGO_CLIENTE, NOME, CGC, TIPO_PESSOA"},
    {"NORVA_FIN.CUSTODIA_CHEQUE_RETORNO", "ID_CUSTODIA_CHEQUE_RETORNO, SEQUENCIAL_CONTA_CORRENTE, NOME_ARQUIVO, DATA"},
    {"NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM",
     "ID_CUSTODIA_RETORNO_ITEM, ID_CUSTODIA_CHEQUE_RETORNO, ID_CUSTODIA_CHEQUE_ITEM"},
    {"NORVA_FIS.EMPRESA", "CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, LOGOTIPO"},
    {"NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO", "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"},
    {"NORVA_FIS.INCONSISTENCIA_PENDENTE", "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"},
    {"NORVA.CONFIG_NORVA", "UTILIZA_COOPERADO"},
    {"NORVA.RESTRICAO_USUARIO", "USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE"},
    {"NORVA.MENSAGEM_ERRO", "SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM"},
    {"SYS.USER$", "USER#, NAME, TYPE#, PASSWORD"},
    {"SYS.SYSAUTH$", "GRANTEE#, PRIVILEGE#"},
};

TEST_F(DemoDatabaseTest, EveryTableHasTheColumnsInUse)
{
    auto connection = open();
    for (const auto& [table, columns] : tables) {
        SCOPED_TRACE(table);
        // The false condition makes the server resolve each name without returning rows, so the
        // check does not depend on what the table holds.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(QLatin1String(columns), QLatin1String(table));
        std::unique_ptr<norva::db::Statement> statement;
        // ASSERT rather than EXPECT, because the lines below use the statement and would follow a
        // null pointer if prepare had thrown. It also ends the test, so tables after the first bad
        // one are not tried.
        ASSERT_NO_THROW(statement = connection->prepare(sql));
        EXPECT_FALSE(statement->next());
        // For example, "CODIGO_BANCO, NOME" splits at its one comma into 2 parts, so 2 columns
        // must come back. The blanks left on the parts do not affect the count.
        EXPECT_EQ(statement->columnCount(), QString::fromLatin1(columns).split(QLatin1Char(',')).size());
    }
}

// SELECT * returns columns in the table's own order, which an INSERT without a column list also
// follows. A column added in the middle would shift every value after it, so the order is fixed
// here and not just the names.
TEST_F(DemoDatabaseTest, WriteOffTypeColumnsAreInTheInsertOrder)
{
    const QStringList expected = {
        "CODIGO_TIPO_BAIXA", "DESCRICAO", "TIPO", "IMPRIME_CHEQUE_AVULSO", "UTILIZA_PERMISSAO_USUARIO",
        "UTILIZA_RESTRICAO_CONTA", "SEQUENCIAL_CONTA_CORRENTE", "CODIGO_HISTORICO_BANCARIO",
        "PERMITE_ALTERAR_CONTA", "PERMITE_ALTERAR_HISTORICO", "PAGAR", "RECEBER", "CALCULAR_JURO",
        "GERAR_CONTA_CORRENTE_COOPERADO", "ALTERA_EMPRESA_CHEQUE", "RECEBIMENTO_GRAOS",
        "EXIBIR_ALERTA_ADIANTAMENTO", "INFORMAR_NUMERO_RECIBO", "GERAR_ESTORNO_COMISSAO", "DEPOSITO_CHEQUE",
        "GERA_CONTA_CORRENTE_ENTIDADE", "ESPECIE_COMISSAO_DEBITO",
    };
    auto connection = open();
    auto statement = connection->prepare(QStringLiteral("SELECT * FROM NORVA_FIN.TIPO_BAIXA WHERE 1 = 0"));
    // The result is ignored: there is no row to fetch, and only the column names are read
    // afterwards.
    statement->next();

    QStringList actual;
    for (int i = 0; i < statement->columnCount(); ++i)
        actual << statement->columnName(i);
    // Comparing whole lists catches a missing, an extra and a moved column alike.
    EXPECT_EQ(actual, expected);
}

TEST_F(DemoDatabaseTest, TypeHoldsTwoCharacters)
{
    auto connection = open();
    // Names only three columns, so the insert also needs the others to accept being left out.
    // Reading the value back shows that 'CD' was stored whole and not cut to 'C'.
    connection->execute(QStringLiteral(
        "INSERT INTO NORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (500, 'NOVO', 'CD')"));
    EXPECT_EQ(scalar(*connection, QStringLiteral("SELECT TIPO FROM NORVA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = 500"))
                  .toString(),
              QStringLiteral("CD"));
}

// Pairs a sequence with the column it fills. The pairs are spelled out because the names cannot be
// derived from each other: SQ_CUSTODIA_RETORNO_ITEM serves the table CUSTODIA_CHEQUE_RETORNO_ITEM.
struct SequenceKey {
    const char* sequence;
    const char* table;
    const char* key;
};

const SequenceKey sequences[] = {
    {"NORVA_FIN.SQ_TIPO_BAIXA", "NORVA_FIN.TIPO_BAIXA", "CODIGO_TIPO_BAIXA"},
    {"NORVA_FIN.SQ_TIPO_BAIXA_USUARIO", "NORVA_FIN.TIPO_BAIXA_USUARIO", "ID_TIPO_BAIXA_USUARIO"},
    {"NORVA_FIN.SQ_TIPO_BAIXA_CONTA_CORRENTE", "NORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE", "ID_TIPO_BAIXA_CONTA_CORRENTE"},
    {"NORVA_FIN.SQ_TIPO_BAIXA_CONTA_DEFAULT", "NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT", "ID_TIPO_BAIXA_CONTA_DEFAULT"},
    {"NORVA_FIN.SQ_TIPO_BAIXA_ESPECIE_COBRANCA", "NORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA",
     "ID_TIPO_BAIXA_ESPECIE_COBRANCA"},
    {"NORVA_FIN.SQ_CLIENTE", "NORVA_FIN.CLIENTE", "CODIGO_CLIENTE"},
    {"NORVA_FIN.SQ_CHEQUE_PRE", "NORVA_FIN.CHEQUE_PRE", "SEQUENCIAL_CHEQUE_PRE"},
    {"NORVA_FIN.SQ_CUSTODIA_CHEQUE", "NORVA_FIN.CUSTODIA_CHEQUE", "ID_CUSTODIA_CHEQUE"},
    {"NORVA_FIN.SQ_CUSTODIA_CHEQUE_ITEM", "NORVA_FIN.CUSTODIA_CHEQUE_ITEM", "ID_CUSTODIA_CHEQUE_ITEM"},
    {"NORVA_FIN.SQ_CUSTODIA_CHEQUE_RETORNO", "NORVA_FIN.CUSTODIA_CHEQUE_RETORNO", "ID_CUSTODIA_CHEQUE_RETORNO"},
    {"NORVA_FIN.SQ_CUSTODIA_RETORNO_ITEM", "NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM", "ID_CUSTODIA_RETORNO_ITEM"},
    {"NORVA_FIS.SQ_INCONSISTENCIA_PENDENTE", "NORVA_FIS.INCONSISTENCIA_PENDENTE", "ID_INCONSISTENCIA_PENDENTE"},
};

TEST_F(DemoDatabaseTest, SequencesHandOutKeysAboveTheDemoData)
{
    auto connection = open();
    for (const auto& [sequence, table, key] : sequences) {
        SCOPED_TRACE(sequence);
        // The highest key in use, whichever way the row got it; the demo rows need not have drawn
        // their keys from the sequence.
        const auto highest =
            scalar(*connection, QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(key), QLatin1String(table)))
                .toInt64();
        const auto first = scalar(*connection, QStringLiteral("SELECT %1.NEXTVAL SEQUENCIAL FROM DUAL")
                                                   .arg(QLatin1String(sequence)))
                               .toInt64();
        // Asks again with the name in lower case. A larger number than the first shows that both
        // spellings advance a sequence in step, as names without quotes must.
        const auto second = scalar(*connection, QStringLiteral("SELECT %1.NEXTVAL SEQUENCIAL FROM DUAL")
                                                    .arg(QString::fromLatin1(sequence).toLower()))
                                .toInt64();
        // Strictly greater: if the highest key were 12 and the sequence handed out 12, the next
        // insert would collide with an existing row. Gaps are harmless, so no exact value is
        // expected.
        EXPECT_GT(first, highest);
        EXPECT_GT(second, first);
    }
}

// Each case inserts a row whose key is %1: with the valid key the insert
// succeeds, with the orphan key the foreign key refuses it.
struct ForeignKeyCase {
    // The statement's second marker, %2, takes the new row's own number. The valid key is kept as
    // text because it is pasted into the SQL, not bound, and it must name a row that is already
    // there.
    const char* name;
    const char* insert;
    const char* validKey;
};

// A table with several foreign keys appears once for each one tested. The other references in such
// a statement hold fixed, existing keys, so the value put in for %1 is the only one that can be an
// orphan.
const ForeignKeyCase foreignKeys[] = {
    {"user of an unknown type",
     "INSERT INTO NORVA_FIN.TIPO_BAIXA_USUARIO (ID_TIPO_BAIXA_USUARIO, USUARIO, CODIGO_TIPO_BAIXA) "
     "VALUES (%2, 'JOSE', %1)", "4"},
    {"account list of an unknown type",
     "INSERT INTO NORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE (ID_TIPO_BAIXA_CONTA_CORRENTE, SEQUENCIAL_CONTA_CORRENTE, "
     "CODIGO_TIPO_BAIXA) VALUES (%2, 1, %1)", "3"},
    {"unknown account in an account list",
     "INSERT INTO NORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE (ID_TIPO_BAIXA_CONTA_CORRENTE, SEQUENCIAL_CONTA_CORRENTE, "
     "CODIGO_TIPO_BAIXA) VALUES (%2, %1, 3)", "2"},
    {"default account of an unknown type",
     "INSERT INTO NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT (ID_TIPO_BAIXA_CONTA_DEFAULT, CODIGO_TIPO_BAIXA, "
     "CODIGO_EMPRESA) VALUES (%2, %1, 1)", "5"},
    {"default account of an unknown company",
     "INSERT INTO NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT (ID_TIPO_BAIXA_CONTA_DEFAULT, CODIGO_TIPO_BAIXA, "
     "CODIGO_EMPRESA) VALUES (%2, 5, %1)", "3"},
    {"default account with an unknown history",
     "INSERT INTO NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT (ID_TIPO_BAIXA_CONTA_DEFAULT, CODIGO_TIPO_BAIXA, "
     "CODIGO_HISTORICO_BANCARIO) VALUES (%2, 5, %1)", "6"},
    {"excluded species of an unknown type",
     "INSERT INTO NORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (ID_TIPO_BAIXA_ESPECIE_COBRANCA, CODIGO_TIPO_BAIXA, "
     "ID_ESPECIE_COBRANCA) VALUES (%2, %1, 2)", "5"},
    {"unknown charge species",
     "INSERT INTO NORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (ID_TIPO_BAIXA_ESPECIE_COBRANCA, CODIGO_TIPO_BAIXA, "
     "ID_ESPECIE_COBRANCA) VALUES (%2, 5, %1)", "3"},
    {"type with an unknown debit species",
     "INSERT INTO NORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, ESPECIE_COMISSAO_DEBITO) "
     "VALUES (%2, 'NOVO', 'B', %1)", "4"},
    {"type with an unknown account",
     "INSERT INTO NORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, SEQUENCIAL_CONTA_CORRENTE) "
     "VALUES (%2, 'NOVO', 'B', %1)", "5"},
    {"history naming an unknown type",
     "INSERT INTO NORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_TIPO_BAIXA) "
     "VALUES (%2, 'NOVO', %1)", "7"},
    {"account of an unknown company",
     "INSERT INTO NORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, "
     "NUMERO_CONTA, NOME) VALUES (%2, %1, 1, 1, 'NOVA')", "3"},
    {"cheque of an unknown issuer",
     "INSERT INTO NORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_CLIENTE_EMITENTE, "
     "CODIGO_BARRA, VALOR, DATA, VENCIMENTO) VALUES (%2, 1, %1, '000', 1, SYSDATE, SYSDATE)", "3"},
    {"custody item of an unknown cheque",
     "INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_ITEM (ID_CUSTODIA_CHEQUE_ITEM, ID_CUSTODIA_CHEQUE, "
     "SEQUENCIAL_CHEQUE_PRE) VALUES (%2, 3, %1)", "2"},
    {"return item of an unknown custody item",
     "INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM (ID_CUSTODIA_RETORNO_ITEM, ID_CUSTODIA_CHEQUE_RETORNO, "
     "ID_CUSTODIA_CHEQUE_ITEM) VALUES (%2, 1, %1)", "1001"},
    {"role grant to an unknown user",
     "INSERT INTO SYS.SYSAUTH$ (GRANTEE#, PRIVILEGE#, SEQUENCE#) VALUES (%1, 10, %2)", "104"},
};

TEST_F(DemoDatabaseTest, ForeignKeysRefuseOrphanRows)
{
    auto connection = open();
    // Raised before each use, so the first case takes 901 for its orphan row and 902 for its valid
    // one. The range must stay clear of the keys in the demo data.
    int key = 900;
    for (const auto& [name, insert, validKey] : foreignKeys) {
        SCOPED_TRACE(name);
        // The server's grants are its own roles' memberships, not rows.
        if (norva::test_support::testsRunOnServer() && QByteArray(insert).contains("SYSAUTH$"))
            continue;
        const QString sql = QString::fromLatin1(insert);
        // Each arg call fills the lowest marker left, so the key goes to %1 and the number to %2
        // wherever they stand in the text. The first case becomes VALUES (901, 'JOSE', 999999).
        const QString orphan = sql.arg(QStringLiteral("999999")).arg(++key);
        // Any error passes here, even one from a misspelt column. The valid insert below gives
        // this its meaning: the same statement with an existing key must succeed, so the key is
        // what was refused.
        EXPECT_FALSE(errorOf([&] { connection->execute(orphan); }).isEmpty());
        const QString valid = sql.arg(QLatin1String(validKey)).arg(++key);
        // Compared with an empty string instead of tested with isEmpty, so that a failure prints
        // the database's message.
        EXPECT_EQ(errorOf([&] { connection->execute(valid); }), QString());
    }
}

// Types that other rows still name: the delete is refused, nothing cascades.
TEST_F(DemoDatabaseTest, DeletingAReferencedTypeIsRefused)
{
    // The query counts the rows that name the type in one dependent table; each case covers a
    // different table.
    struct Case {
        int type;
        const char* dependents;
    };
    const Case cases[] = {
        {4, "SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA_USUARIO WHERE CODIGO_TIPO_BAIXA = 4"},
        {2, "SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE WHERE CODIGO_TIPO_BAIXA = 2"},
        {8, "SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT WHERE CODIGO_TIPO_BAIXA = 8"},
        {1, "SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA WHERE CODIGO_TIPO_BAIXA = 1"},
        {11, "SELECT COUNT(*) FROM NORVA_FIN.HISTORICO_BANCARIO WHERE CODIGO_TIPO_BAIXA = 11"},
    };
    auto connection = open();
    for (const auto& [type, dependents] : cases) {
        SCOPED_TRACE(type);
        const auto before = scalar(*connection, QString::fromLatin1(dependents)).toInt64();
        // Without dependents the delete could rightly succeed and the case would prove nothing, so
        // missing demo rows stop the test here.
        ASSERT_GT(before, 0);

        EXPECT_FALSE(errorOf([&] {
            connection->execute(QStringLiteral("DELETE FROM NORVA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :1"), {type});
        }).isEmpty());

        // An error alone is not enough: the type itself must still be there.
        EXPECT_EQ(scalar(*connection,
                         QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :1"), {type})
                      .toInt64(),
                  1);
        // The count filters on the type's code, so it would drop if the dependents were deleted
        // and also if their reference were merely set to null.
        EXPECT_EQ(scalar(*connection, QString::fromLatin1(dependents)).toInt64(), before);
    }
}

// The full-return type may be deleted; its reservation goes with it.
TEST_F(DemoDatabaseTest, DeletingTheFullReturnTypeClearsItsReservation)
{
    auto connection = open();
    // Type 12 is the one the parameter row names. Unlike the references in the test above, this
    // one must not block the delete.
    connection->execute(QStringLiteral("DELETE FROM NORVA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = 12"));
    // The parameter row has to survive with only its reference emptied; a cascading delete would
    // take the row along and leave a count of 0.
    EXPECT_EQ(scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.PARAMETROS")).toInt64(), 1);
    EXPECT_TRUE(scalar(*connection, QStringLiteral("SELECT CODIGO_BAIXA_DEV_INTEGRAL FROM NORVA_FIN.PARAMETROS")).isNull());
}

// The counterpart of the refused deletes: it shows that those fail because of their dependents and
// not because types can never be deleted. It relies on nothing naming type 7, yet the foreign key
// test inserts a history row that does, so that row must not carry over into this test.
TEST_F(DemoDatabaseTest, ATypeWithoutDependentsCanBeDeleted)
{
    auto connection = open();
    connection->execute(QStringLiteral("DELETE FROM NORVA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = 7"));
    EXPECT_EQ(scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = 7"))
                  .toInt64(),
              0);
}

TEST_F(DemoDatabaseTest, PrimaryKeysRefuseDuplicates)
{
    // The first three repeat a key already in the demo data. The last gives 'ADMIN' a different
    // number, so there the repeated name is what has to be refused.
    const char* const inserts[] = {
        "INSERT INTO NORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (1, 'DE NOVO', 'C')",
        "INSERT INTO NORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Outra')",
        "INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_ITEM (ID_CUSTODIA_CHEQUE_ITEM, ID_CUSTODIA_CHEQUE, SEQUENCIAL_CHEQUE_PRE) VALUES (1001, 1, 5)",
        "INSERT INTO SYS.USER$ (USER#, NAME, TYPE#) VALUES (999, 'ADMIN', 1)",
    };
    auto connection = open();
    for (const char* insert : inserts) {
        SCOPED_TRACE(insert);
        // Only the presence of an error is checked, so every other value in these statements must
        // be valid, or the refusal would say nothing about duplicates.
        EXPECT_FALSE(errorOf([&] { connection->execute(QString::fromLatin1(insert)); }).isEmpty());
    }
}

} // namespace
