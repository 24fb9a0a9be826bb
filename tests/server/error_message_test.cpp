/*
 * Checks how raw database errors become messages for the user. Some tests run statements that
 * really fail and pass the caught text to the translation; others supply raw texts directly. The
 * translation looks for a matching pattern, takes a detail such as a column name out of the raw
 * text and puts it into the message; a text that matches no specific pattern is shown behind a
 * general prefix. The session's language selects the wording, and a row added to the message table
 * takes part in the translation.
 */
#include "server_test_support.h"

using namespace norva::server;
using namespace norva::server::testing;

namespace {

// A message starting with this prefix means that no specific pattern matched, which the engine
// error test treats as a failure.
const char* const fallbackPrefix = "Ocorreu um erro não previsto no banco de dados: ";

// Real statements that fail in the engine, and what the user must be told.
struct StatementCase {
    const char* name;
    // Read as Latin-1, so a statement must stay plain ASCII; an accented letter in it would reach
    // the engine garbled. The fragments below are read as UTF-8 and may have accents.
    const char* statement;
    // Each fragment must occur in the message, in any order; the rest of the wording is free to
    // change.
    std::vector<const char*> expectedFragments;
};

TEST_F(DemoDatabaseTest, EngineErrorsAreTranslated)
{
    // The values are picked to break exactly one rule. RPAD builds 61 characters for a column that
    // takes 60, 1000 has four digits where three fit, CODIGO_BANCO minus itself gives the zero
    // divisor, and 31 February exists in no year. Bank 237 and write-off type 4 must stay in the
    // demo data, or the duplicate and the refused delete would not fail.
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
        // The server does not say which column overflowed.
        {"number beyond its precision", "UPDATE NORVA_FIN.BANCO SET CODIGO_BANCO = 1000 WHERE CODIGO_BANCO = 237",
         norva::test_support::testsRunOnServer()
             ? std::vector<const char*>{"O valor informado é grande demais para a precisão da coluna"}
             : std::vector<const char*>{"O valor informado para CODIGO_BANCO é grande demais", "3 dígitos"}},
        {"scalar subquery of several rows", "SELECT (SELECT NOME FROM NORVA_FIN.BANCO) FROM DUAL",
         {"mais de uma"}},
        {"column beside a total", "SELECT NOME, COUNT(*) FROM NORVA_FIN.BANCO", {"GROUP BY"}},
    };
    // One connection serves all the cases, so a failed statement must leave it usable for the next
    // one and for the translation.
    auto connection = open();
    for (const auto& [name, statement, expectedFragments] : cases) {
        SCOPED_TRACE(name);
        const QString raw = errorOf([&] { connection->execute(QString::fromLatin1(statement)); });
        // A statement that succeeds leaves no text to translate, and may have changed data that
        // later cases rely on, so the whole test stops.
        ASSERT_FALSE(raw.isEmpty()) << "the statement did not fail";

        const QString shown = translate(*connection, Value(raw)).toString();
        // This catches a raw text that contains the expected fragments itself, such as a table
        // name, yet was only quoted behind the general prefix.
        EXPECT_FALSE(shown.startsWith(QString::fromUtf8(fallbackPrefix))) << shown.toStdString();
        for (const char* fragment : expectedFragments)
            EXPECT_TRUE(shown.contains(QString::fromUtf8(fragment)))
                << "shown: " << shown.toStdString() << "\nraw: " << raw.toStdString();
    }
}

TEST_F(DemoDatabaseTest, ApplicationErrorsShowTheirOwnTextWithoutTheCode)
{
    auto connection = open();
    // Only the words after "ORA-20001: " remain; the code, the colon and the space are all
    // removed.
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
    // These messages are compared whole, so punctuation counts too. From "NOT NULL constraint
    // failed: NORVA_FIN.TIPO_BAIXA.DESCRICAO" only the part after the colon is kept, and the
    // message adds a full stop; the general prefix quotes its text without adding one.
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
        // Both sides are decoded as UTF-8, because raw texts such as the ORA-20005 one have
        // accents.
        EXPECT_EQ(translate(*connection, Value(QString::fromUtf8(raw))).toString(), QString::fromUtf8(expected));
    }
}

// The engine's own texts, in English, reach the user in the session's
// language, saying what happened and what to do; none is shown as it came.
TEST_F(DemoDatabaseTest, EngineTextsAreSaidInTheSessionsLanguage)
{
    struct Case {
        const char* raw;
        // The three texts belong to language codes 1, 2 and 3, in this order; the loop below pairs
        // them.
        const char* pt;
        const char* es;
        const char* en;
    };
    // The expected texts are fragments that run from what happened into the start of the advice,
    // so a message lacking either part fails. A name such as NORVA_FIN.NADA must be carried
    // unchanged into all three languages.
    const Case cases[] = {
        {"no such table: NORVA_FIN.NADA", "Tabela ou visão inexistente: NORVA_FIN.NADA. Verifique",
         "Tabla o vista inexistente: NORVA_FIN.NADA. Verifique", "Table or view does not exist: NORVA_FIN.NADA. Check"},
        {"near \"FROM\": syntax error", "Erro de sintaxe no comando SQL, próximo de \"FROM\". Corrija",
         "Error de sintaxis en el comando SQL, cerca de \"FROM\". Corrija",
         "Syntax error in the SQL statement, near \"FROM\". Correct"},
        {"NOT NULL constraint failed: NORVA_FIN.BANCO.NOME", "Campo obrigatório não informado: NORVA_FIN.BANCO.NOME.",
         "Campo obligatorio no informado: NORVA_FIN.BANCO.NOME.", "Required field not filled in: NORVA_FIN.BANCO.NOME."},
        {"FOREIGN KEY constraint failed", "Verifique os registros relacionados.",
         "Verifique los registros relacionados.", "Check the related records."},
        {"database or disk is full", "Não há espaço em disco para gravar os dados. Nada foi gravado; libere espaço",
         "No hay espacio en disco para grabar los datos. No se grabó nada; libere espacio",
         "There is no disk space left to save the data. Nothing was saved; free some disk space"},
        {"disk I/O error", "Erro de leitura ou gravação no disco do banco de dados. Nada foi gravado; verifique o disco",
         "Error de lectura o escritura en el disco de la base de datos. No se grabó nada; verifique el disco",
         "Read or write error on the database disk. Nothing was saved; check the disk"},
        {"attempt to write a readonly database",
         "somente para leitura. A alteração não foi gravada; peça permissão de gravação",
         "solo para lectura. El cambio no se grabó; pida permiso de escritura",
         "for reading only. The change was not saved; ask for write permission"},
        {"unable to open database file", "Não foi possível abrir o arquivo do banco de dados. Verifique se a pasta existe",
         "No fue posible abrir el archivo de la base de datos. Verifique que la carpeta exista",
         "The database file could not be opened. Check that the folder exists"},
        {"database disk image is malformed", "está danificado. Restaure uma cópia de segurança",
         "está dañado. Restaure una copia de seguridad", "is damaged. Restore a backup copy"},
        {"std::bad_alloc", "Não há memória suficiente para concluir a operação. Nada foi gravado; restrinja o comando",
         "No hay memoria suficiente para concluir la operación. No se grabó nada; restrinja el comando",
         "There is not enough memory to finish the operation. Nothing was saved; narrow the statement"},
        // The data layer's lost update: a Portuguese first line, an English second.
        {"ORA-20002: O registro foi alterado ou excluído por outro usuário.\n"
         "The UPDATE statement affected 0 rows instead of 1.",
         "O registro foi alterado ou excluído por outro usuário. Nada foi gravado; abra os dados de novo",
         "El registro fue modificado o eliminado por otro usuario. No se grabó nada; abra los datos de nuevo",
         "The record was changed or deleted by another user. Nothing was saved; open the data again"},
    };
    auto connection = open();
    for (const Case& c : cases) {
        const QString raw = QString::fromUtf8(c.raw);
        // Each raw text is translated three times on the same connection, so the language of one
        // pass must not linger in the next.
        for (const auto& [language, expected] : {std::pair{1, c.pt}, std::pair{2, c.es}, std::pair{3, c.en}}) {
            SCOPED_TRACE(std::string(c.raw) + " / " + std::to_string(language));
            // The language is a session value and has to be set before the translation, which
            // takes it from the connection.
            connection->setSessionValue(QString::fromLatin1(session_key::language), Value(language));
            const QString shown = userErrorMessage(*connection, raw);
            EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << shown.toStdString();
            // The raw text is checked line by line, since a second line could slip through
            // although the whole text does not appear. In the ORA-20002 case the Portuguese
            // message repeats the sentence of the first line, but without the code, so that line
            // as a whole is still absent. A case must not end in a line break: the split would
            // give an empty line, which any message contains.
            for (const QString& line : raw.split(u'\n'))
                EXPECT_FALSE(shown.contains(line)) << shown.toStdString();
            // The error window's routine says the same.
            EXPECT_EQ(translate(*connection, Value(raw)).toString(), shown);
        }
    }
}

TEST_F(DemoDatabaseTest, NullOrEmptyInputGivesNull)
{
    auto connection = open();
    // No error text means no message: the result is null, not the general prefix with nothing
    // behind it.
    EXPECT_TRUE(translate(*connection, Value()).isNull());
    // Oracle treats an empty text as null, so both inputs must give the same answer.
    EXPECT_TRUE(translate(*connection, Value(QString())).isNull());
    // The same rule holds when SQL calls the function with a literal NULL.
    EXPECT_TRUE(scalar(*connection, QStringLiteral("SELECT NORVA.PKG_ERRO.MENSAGEM_ERRO(NULL) FROM DUAL")).isNull());
}

TEST_F(DemoDatabaseTest, TranslationsComeFromTheTable)
{
    auto connection = open();
    // PADRAO is a LIKE pattern that selects the row, EXTRACAO a regular expression whose group
    // picks the detail, and MENSAGEM the text in which %1 stands for that detail.
    connection->execute(QStringLiteral(
        "INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) "
        "VALUES (5, '%falha do teste%', 'codigo ([0-9]+)', 'Falha de teste número %1.')"));

    // The text contains "falha do teste", so the new row applies; the group ([0-9]+) captures 42,
    // which replaces %1. The row was added on this open connection and already counts, with no
    // need to reconnect.
    EXPECT_EQ(translate(*connection, Value(QStringLiteral("uma falha do teste, codigo 42"))).toString(),
              QStringLiteral("Falha de teste número 42."));
    // Without a match for the expression the first line of the raw text is quoted.
    EXPECT_EQ(translate(*connection, Value(QStringLiteral("falha do teste\nsegunda linha"))).toString(),
              QStringLiteral("Falha de teste número falha do teste."));
}

} // namespace
