#include "server_test_support.h"

using namespace norva::server;
using namespace norva::server::testing;

namespace {

const char* const fallbackPrefix = "Ocorreu um erro não previsto no banco de dados: ";

// Real statements that fail in the engine, and what the user must be told.
struct StatementCase {
    const char* name;
    const char* statement;
    std::vector<const char*> expectedFragments;
};

TEST_F(DemoDatabaseTest, EngineErrorsAreTranslated)
{
    const StatementCase cases[] = {
        {"unique violation", "INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Outro Bradesco')",
         {"Registro duplicado", "CODIGO_BANCO"}},
        {"orphan row",
         "INSERT INTO NORVA_FIN.TIPO_BAIXA_USUARIO (ID_TIPO_BAIXA_USUARIO, USUARIO, CODIGO_TIPO_BAIXA) "
         "VALUES (900, 'JOSE', 999)",
         {"Operação não permitida", "registro que não existe"}},
        {"delete of a referenced type", "DELETE FROM NORVA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = 4",
         {"Operação não permitida", "dependem"}},
        {"missing mandatory column", "INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO) VALUES (999)",
         {"Campo obrigatório não informado", "NOME"}},
        {"unknown table", "SELECT * FROM NORVA_FIN.TABELA_INEXISTENTE",
         {"Tabela ou visão inexistente", "TABELA_INEXISTENTE"}},
        {"application error of a routine", "BEGIN NORVA.PKG_NORVA.SET_EMPRESA(99); END;",
         {"Empresa 99 não cadastrada."}},
        // What a user's own filter condition can run into.
        {"division by zero", "SELECT 10 / (CODIGO_BANCO - CODIGO_BANCO) FROM NORVA_FIN.BANCO", {"Divisão por zero."}},
        {"text as a number", "SELECT TO_NUMBER(NOME) FROM NORVA_FIN.BANCO", {"Número inválido"}},
        {"impossible date", "SELECT TO_DATE('31/02/2024', 'DD/MM/YYYY') FROM DUAL", {"Data inválida"}},
        {"unknown column", "SELECT NADA FROM NORVA_FIN.BANCO", {"Coluna inexistente", "NADA"}},
        {"unsupported construct", "SELECT * FROM NORVA_FIN.BANCO PIVOT (COUNT(*) FOR CODIGO_BANCO IN (1))",
         {"não suportado", "PIVOT"}},
        // Values that do not fit their columns, and queries Oracle refuses.
        {"text longer than its column", "UPDATE NORVA_FIN.BANCO SET NOME = RPAD('x', 61, 'x') WHERE CODIGO_BANCO = 237",
         {"O valor informado para NOME tem 61 caracteres; o máximo é 60."}},
        {"number beyond its precision", "UPDATE NORVA_FIN.BANCO SET CODIGO_BANCO = 1000 WHERE CODIGO_BANCO = 237",
         {"O valor informado para CODIGO_BANCO é grande demais", "3 dígitos"}},
        {"scalar subquery of several rows", "SELECT (SELECT NOME FROM NORVA_FIN.BANCO) FROM DUAL",
         {"mais de uma"}},
        {"column beside a total", "SELECT NOME, COUNT(*) FROM NORVA_FIN.BANCO", {"GROUP BY"}},
    };
    auto connection = open();
    for (const auto& [name, statement, expectedFragments] : cases) {
        SCOPED_TRACE(name);
        const QString raw = errorOf([&] { connection->execute(QString::fromLatin1(statement)); });
        ASSERT_FALSE(raw.isEmpty()) << "the statement did not fail";

        const QString shown = translate(*connection, Value(raw)).toString();
        EXPECT_FALSE(shown.startsWith(QString::fromUtf8(fallbackPrefix))) << shown.toStdString();
        for (const char* fragment : expectedFragments)
            EXPECT_TRUE(shown.contains(QString::fromUtf8(fragment)))
                << "shown: " << shown.toStdString() << "\nraw: " << raw.toStdString();
    }
}

TEST_F(DemoDatabaseTest, ApplicationErrorsShowTheirOwnTextWithoutTheCode)
{
    auto connection = open();
    const Value shown = translate(*connection, Value(QStringLiteral("ORA-20001: Empresa 99 não cadastrada.")));
    EXPECT_EQ(shown.toString(), QStringLiteral("Empresa 99 não cadastrada."));
}

// Raw texts that tests cannot easily provoke, and texts that fall through.
TEST_F(DemoDatabaseTest, RawTextsAreTranslatedByTheirPatternsInOrder)
{
    struct Case {
        const char* raw;
        const char* expected;
    };
    const Case cases[] = {
        {"database is locked",
         "O banco de dados está ocupado por outra sessão. Aguarde alguns instantes e tente novamente."},
        {"NOT NULL constraint failed: NORVA_FIN.TIPO_BAIXA.DESCRICAO",
         "Campo obrigatório não informado: NORVA_FIN.TIPO_BAIXA.DESCRICAO."},
        {"ORA-01979: missing or invalid password for role 'NORVA_USER'",
         "Senha ausente ou inválida para o papel NORVA_USER."},
        // The application's text wins over anything it quotes.
        {"ORA-20005: FOREIGN KEY constraint failed ao gravar o título",
         "FOREIGN KEY constraint failed ao gravar o título"},
        {"algo estranho aconteceu", "Ocorreu um erro não previsto no banco de dados: algo estranho aconteceu"},
        // Patterns are case-sensitive, as Oracle's LIKE.
        {"unique constraint failed: X.Y", "Ocorreu um erro não previsto no banco de dados: unique constraint failed: X.Y"},
    };
    auto connection = open();
    for (const auto& [raw, expected] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(translate(*connection, Value(QString::fromUtf8(raw))).toString(), QString::fromUtf8(expected));
    }
}

TEST_F(DemoDatabaseTest, NullOrEmptyInputGivesNull)
{
    auto connection = open();
    EXPECT_TRUE(translate(*connection, Value()).isNull());
    EXPECT_TRUE(translate(*connection, Value(QString())).isNull());
    EXPECT_TRUE(scalar(*connection, QStringLiteral("SELECT NORVA.PKG_ERRO.MENSAGEM_ERRO(NULL) FROM DUAL")).isNull());
}

TEST_F(DemoDatabaseTest, TranslationsComeFromTheTable)
{
    auto connection = open();
    connection->execute(QStringLiteral(
        "INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) "
        "VALUES (5, '%falha do teste%', 'codigo ([0-9]+)', 'Falha de teste número %1.')"));

    EXPECT_EQ(translate(*connection, Value(QStringLiteral("uma falha do teste, codigo 42"))).toString(),
              QStringLiteral("Falha de teste número 42."));
    // Without a match for the expression the first line of the raw text is quoted.
    EXPECT_EQ(translate(*connection, Value(QStringLiteral("falha do teste\nsegunda linha"))).toString(),
              QStringLiteral("Falha de teste número falha do teste."));
}

} // namespace
