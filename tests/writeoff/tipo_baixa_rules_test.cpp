// The defaults of a new write-off type and the checks of its save, run on
// the demo database's types through a query shaped as the list's query.

#include "writeoff/tipo_baixa_query.h"
#include "writeoff/tipo_baixa_rules.h"
#include "writeoff/type_codes.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/seams/prompts.h"
#include "session/database_name.h"
#include "support/module_session.h"

#include <gtest/gtest.h>

#include <functional>

using namespace norva;
using norva::db::Query;
using norva::db::Value;

namespace {

// Each test gets its own session, so rows written by one test are not counted on by another. Most
// tests open the list's query, put one type into edit, change fields and call the save check
// directly; only the last one goes on to post and store. Because the check receives the record
// itself, its effect is read back from the same query's fields.
class TypeRulesTest : public ::testing::Test {
protected:
    TypeRulesTest() : scope(prompts) {}

    // The list's own query, open on every type.
    std::unique_ptr<Query> openTypes()
    {
        std::unique_ptr<Query> q(writeoff::createTipoBaixaQuery(nullptr));
        q->open();
        return q;
    }

    // Searches from the first row for the code, then puts that row into edit. A missing code is
    // reported with EXPECT, since the fatal ASSERT macros cannot be used in a function that
    // returns a value; the call then still goes on to edit.
    std::unique_ptr<Query> editType(int code)
    {
        auto q = openTypes();
        while (!q->eof() && q->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger() != code)
            q->next();
        EXPECT_FALSE(q->eof()) << "no type " << code;
        q->edit();
        return q;
    }

    // Runs the save check; the message shown, or empty when it passed.
    QString check(Query& q)
    {
        // Earlier messages are dropped so that the counts below belong to this one check.
        prompts.shown.clear();
        try {
            writeoff::checkTypeBeforePost(q);
        } catch (const db::Abort&) {
            // A refusal must come with exactly one message. The placeholder text keeps back() off
            // an empty list and cannot be confused with the empty string that stands for a pass.
            EXPECT_EQ(prompts.shown.size(), 1u);
            return prompts.shown.empty() ? QStringLiteral("<abort without message>") : prompts.shown.back().text;
        }
        // A check that lets the record through must also stay silent.
        EXPECT_TRUE(prompts.shown.empty());
        return {};
    }

    // The order of these three matters: scope is built from prompts, so prompts has to be declared
    // before it. Destruction runs backwards, which ends the scope while the prompts it refers to
    // still exist.
    test_support::ModuleSession session;
    ui::ScriptedPrompts prompts;
    ui::PromptsScope scope;
};

// Appending alone must fill the record: no default is set by the test. The first code is kept to
// compare with the one drawn after the cancel.
TEST_F(TypeRulesTest, NewTypeStartsWithTheDefaultsAndADrawnCode)
{
    auto q = openTypes();
    q->append();
    const double first = q->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asFloat();
    // The demo types use the codes 1 to 12, so a drawn code of 100 or more cannot collide with
    // them.
    EXPECT_GE(first, 100);
    EXPECT_EQ(q->fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("C"));
    const struct {
        const char* column;
        int value;
    } flags[] = {{"IMPRIME_CHEQUE_AVULSO", 0}, {"UTILIZA_PERMISSAO_USUARIO", 0}, {"UTILIZA_RESTRICAO_CONTA", 0},
                 {"PERMITE_ALTERAR_CONTA", 1}, {"PERMITE_ALTERAR_HISTORICO", 1}, {"PAGAR", 1},
                 {"RECEBER", 1}, {"CALCULAR_JURO", 1}, {"GERAR_CONTA_CORRENTE_COOPERADO", 0},
                 {"ALTERA_EMPRESA_CHEQUE", 0}, {"RECEBIMENTO_GRAOS", 0}, {"EXIBIR_ALERTA_ADIANTAMENTO", 0},
                 {"INFORMAR_NUMERO_RECIBO", 0}, {"GERAR_ESTORNO_COMISSAO", 0}, {"DEPOSITO_CHEQUE", 0},
                 {"GERA_CONTA_CORRENTE_ENTIDADE", 0}};
    for (const auto& [column, value] : flags) {
        SCOPED_TRACE(column);
        const db::Field& field = q->fieldByName(QLatin1String(column));
        // Null is ruled out before the value is compared, because a null flag that reads as 0
        // would otherwise pass for one of the many expected zeros.
        ASSERT_FALSE(field.isNull());
        EXPECT_EQ(field.asInteger(), value);
    }
    // These columns have no default and must stay null until the user fills them; a blank
    // description is what the save check refuses first.
    for (const char* column : {"DESCRICAO", "SEQUENCIAL_CONTA_CORRENTE", "CODIGO_HISTORICO_BANCARIO",
                               "ESPECIE_COMISSAO_DEBITO"})
        EXPECT_TRUE(q->fieldByName(QLatin1String(column)).isNull()) << column;

    // An abandoned code is spent: the next new type gets another one.
    q->cancel();
    q->append();
    EXPECT_GT(q->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asFloat(), first);
}

// Each case makes one change to one demo type and compares the message, where an empty expected
// text means the save is allowed. Nothing is posted, so a case leaves the table as it was for the
// next one.
TEST_F(TypeRulesTest, SaveChecksRefuseInTheirOrderWithTheirMessages)
{
    const QString descricaoVazia = QStringLiteral("A Descrição não pode estar vazia, por favor preencha o campo!");
    const QString devolucao = QStringLiteral(
        "Este Código de Baixa não pode ser alterado porque refere-se ao tipo de baixa de devolução integral! ");
    const QString adiantamento = QStringLiteral(
        "ATENÇÃO! O Tipo de Baixa \"Compensação de Adiantamentos\" deve ser \r\nconfigurado somente para Operação "
        "de Contas a Pagar. Por favor verifique.");
    const QString retencao = QStringLiteral(
        "ATENÇÃO! O Tipo de Baixa \"Compensação com Comprovante de Retenção\" deve ser \r\nconfigurado somente "
        "para Operação de Contas a Receber. Por favor verifique.");
    const QString debitoTipo = QStringLiteral(
        "Está marcado para Gerar Débito Conta Corrente(Entidade) mas o tipo de baixa é diferente do permitido Banco ");
    const QString debitoEspecie =
        QStringLiteral("Informe a Espécie de Débito na aba \"Configurações\" em \"Títulos a Pagar\"");
    const QString encontro = QStringLiteral(
        "Por favor selecione apenas uma Operação \"Pagar ou Receber\" na aba \"Configurações\".");

    using Change = std::function<void(Query&)>;
    // The closure outlives the call, so it copies both arguments. For column that copies only the
    // pointer, which holds because the callers pass string literals.
    auto set = [](const char* column, Value value) {
        return [column, value](Query& q) { q.fieldByName(QLatin1String(column)).setValue(value); };
    };
    // Runs a before b on the same record, for cases that need two fields changed.
    auto both = [](Change a, Change b) { return [a, b](Query& q) { a(q); b(q); }; };
    // The rows rely on the demo flags. Type 11 comes with PAGAR 1 and RECEBER 0: setting RECEBER
    // to 1 gives both operations and is refused, while setting PAGAR to 0 leaves none and passes.
    // So the rule forbids both together but does not demand one. The debit case on type 4 shows
    // that the type is tested before the species.
    const struct {
        const char* name;
        int code;
        Change change;
        QString expected;
    } cases[] = {
        {"blank description", 4, set("DESCRICAO", Value(QStringLiteral("   "))), descricaoVazia},
        // The description comes first, even on the reserved type.
        {"blank description on the reserved type", 12, set("DESCRICAO", Value(QStringLiteral(" "))), descricaoVazia},
        {"reserved type unchanged", 12, [](Query&) {}, devolucao},
        {"advances for receivables", 8, set("RECEBER", Value(1)), adiantamento},
        {"advances for payables", 8, set("PAGAR", Value(1)), QString()},
        {"withholding for payables", 9, set("PAGAR", Value(1)), retencao},
        {"withholding for receivables", 9, set("RECEBER", Value(1)), QString()},
        {"debit on a type other than bank, no species", 4, set("GERA_CONTA_CORRENTE_ENTIDADE", Value(1)),
         debitoTipo},
        {"debit on bank without species", 2, set("CODIGO_ESPECIE_DEBITO", Value()), debitoEspecie},
        {"debit on bank with species", 2, [](Query&) {}, QString()},
        {"netting with both operations", 11, set("RECEBER", Value(1)), encontro},
        {"netting with one operation", 11, [](Query&) {}, QString()},
        {"netting with none", 11, set("PAGAR", Value(0)), QString()},
        // A null flag counts as 0.
        {"netting with a null receivable flag", 11, both(set("PAGAR", Value(1)), set("RECEBER", Value())),
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new query per case, so an edit left open by the previous case cannot leak into this
        // one.
        auto q = editType(c.code);
        c.change(*q);
        EXPECT_EQ(check(*q), c.expected);
    }
}

// The save check does not only refuse, it also writes into the record being saved. This test
// covers the columns it clears or fills when it lets the record pass.
TEST_F(TypeRulesTest, SaveCompletesTheDerivedColumns)
{
    // Third-party cheques never settle receivables: cleared without a word.
    auto terceiro = editType(10);
    terceiro->fieldByName(QStringLiteral("RECEBER")).setAsInteger(1);
    EXPECT_EQ(check(*terceiro), QString());
    EXPECT_EQ(terceiro->fieldByName(QStringLiteral("RECEBER")).asInteger(), 0);
    EXPECT_EQ(terceiro->fieldByName(QStringLiteral("DESCRICAO_TIPO")).asString(),
              QStringLiteral("Compensação de Cheque de Terceiro"));

    // Without the customer debit the species columns go empty.
    auto banco = editType(2);
    banco->fieldByName(QStringLiteral("GERA_CONTA_CORRENTE_ENTIDADE")).setAsInteger(0);
    EXPECT_EQ(check(*banco), QString());
    for (const char* column : {"CODIGO_ESPECIE_DEBITO", "ESPECIE_COMISSAO_DEBITO", "NOME_ESPECIE_DEBITO"})
        EXPECT_TRUE(banco->fieldByName(QLatin1String(column)).isNull()) << column;

    // A code outside the table has no label.
    auto other = editType(5);
    // An unknown code is not refused: the check passes and only the label stays empty.
    other->fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("Z"));
    EXPECT_EQ(check(*other), QString());
    EXPECT_TRUE(other->fieldByName(QStringLiteral("DESCRICAO_TIPO")).asString().isEmpty());
}

// The user edits the account number, while the table stores the account's sequence; the check
// turns one into the other. It does so only when the number has changed, which is what the first
// half proves with an account that a fresh lookup would not choose.
TEST_F(TypeRulesTest, TypeAccountFollowsTheNumberPreferringTheCurrentCompany)
{
    // Account number 12345 is account 1 of company 1 and account 3 of company 2.
    session.host.connection->execute(
        QStringLiteral("UPDATE NORVA_FIN.TIPO_BAIXA SET SEQUENCIAL_CONTA_CORRENTE = 3 WHERE CODIGO_TIPO_BAIXA = 5"));
    auto loaded = editType(5);
    EXPECT_EQ(check(*loaded), QString());
    EXPECT_EQ(loaded->fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).asInteger(), 3)
        << "the account as loaded stays while its number is unchanged";

    // 12345 exists in both companies and gives account 1; 98765 exists only elsewhere and still
    // gives account 4. An unknown or null number is no error: the account is emptied.
    const struct {
        const char* name;
        Value number;
        Value expected;
    } cases[] = {
        {"a number of two companies takes the current company's", Value(12345), Value(1)},
        {"a number of another company only", Value(98765), Value(4)},
        {"an unknown number", Value(1), Value()},
        {"no number", Value(), Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = editType(2);
        q->fieldByName(QStringLiteral("NUMERO_CONTA")).setValue(c.number);
        EXPECT_EQ(check(*q), QString());
        // Compared as a Value and not as an integer, so that an emptied account is told apart from
        // an account 0.
        EXPECT_EQ(q->fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).value(), c.expected);
    }
}

// Follows one new type through insert, change and delete. post runs the save check and puts the
// record in the cache, applyUpdates sends it to the table, and commitUpdates closes the round
// before the next change.
TEST_F(TypeRulesTest, PostAndApplyWriteTheTypeThroughTheUpdateObject)
{
    auto q = openTypes();
    q->append();
    const int code = q->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger();
    // Removes the default 0, so that the stored 0 checked further down can only come from the
    // save.
    q->fieldByName(QStringLiteral("ALTERA_EMPRESA_CHEQUE")).clear();

    // Refused: nothing reaches the cache or the table.
    EXPECT_THROW(q->post(), db::Abort);
    // The refused record stays open in Insert, which is why the same row can be completed and
    // posted again below.
    EXPECT_EQ(q->state(), Query::State::Insert);

    q->fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("PIX"));
    q->fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("B"));
    q->post();
    // The label follows the code as part of the post, without reading the list again.
    EXPECT_EQ(q->fieldByName(QStringLiteral("DESCRICAO_TIPO")).asString(), QStringLiteral("Banco"));
    q->applyUpdates();
    q->commitUpdates();

    // Reads through a second query, so the answer comes from the table and not from the cache of
    // q. The marker text tells a missing row from a null column.
    auto stored = [&](const QString& column) {
        auto check = std::make_unique<Query>(nullptr, session::kDatabaseName);
        check->setSql(QStringLiteral("SELECT %1 FROM NORVA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = %2")
                          .arg(column)
                          .arg(code));
        check->open();
        return check->eof() ? Value(QStringLiteral("<no row>")) : check->field(0).value();
    };
    EXPECT_EQ(stored(QStringLiteral("DESCRICAO")), Value(QStringLiteral("PIX")));
    EXPECT_EQ(stored(QStringLiteral("ALTERA_EMPRESA_CHEQUE")), Value(0)) << "a null flag is stored as 0";
    // A default the test never touched is written with the rest of the row.
    EXPECT_EQ(stored(QStringLiteral("RECEBER")), Value(1));

    q->edit();
    q->fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("PIX BANCÁRIO"));
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(stored(QStringLiteral("DESCRICAO")), Value(QStringLiteral("PIX BANCÁRIO")));

    // The third kind of change, again on the row q still stands on.
    q->remove();
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(stored(QStringLiteral("DESCRICAO")), Value(QStringLiteral("<no row>")));
}

TEST(ServerClock, AgreesWithinThreeHoursEitherWay)
{
    // The server's SYSDATE comes back zone-less and the local clock in the
    // local zone: both are compared as their clocks read, also on a day
    // whose daylight-saving time began at midnight in Brazil.
    const QDateTime local(QDate(2018, 11, 4), QTime(1, 30), Qt::LocalTime);
    // The same date and time of day labelled UTC, which is how a zone-less server reading is
    // passed in. Comparing the two as instants would add the local zone's offset to the
    // difference.
    const QDateTime serverReading(local.date(), local.time(), Qt::UTC);
    const struct {
        qint64 seconds;
        bool agrees;
    } cases[] = {{0, true}, {3 * 3600, true}, {-3 * 3600, true}, {3 * 3600 + 1, false}, {-3 * 3600 - 1, false}};
    // The limit itself still agrees: 10800 seconds either way passes and 10801 fails. At -10800
    // the server reads 22:30 of the day before, so the skipped midnight hour lies between the two
    // readings.
    for (const auto& [seconds, agrees] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(writeoff::serverClockAgrees(serverReading.addSecs(seconds), local), agrees);
    }
}

// The SQL label list and the selector must be built from the same codes, or the list would show a
// different label from the one chosen in the editor.
TEST(TypeCodes, DecodeListsEveryLabelOfTheSelector)
{
    const QString decode = writeoff::typeLabelDecode(QStringLiteral("T.TIPO"));
    EXPECT_TRUE(decode.startsWith(QStringLiteral("DECODE(T.TIPO, 'C', 'Cheque Pré-Datado'")));
    EXPECT_EQ(writeoff::typeLabels().size(), 11);
    // The quotes around the label make the match cover a whole SQL literal, so a label that is
    // merely part of a longer one does not count.
    for (const QString& label : writeoff::typeLabels())
        EXPECT_TRUE(decode.contains(QLatin1Char('\'') + label + QLatin1Char('\''))) << label.toStdString();
    // Positions start at 0, so 10 is the last of the 11 labels, and the code and its position
    // convert both ways. Codes are case-sensitive: a lower-case c is unknown and gives -1.
    EXPECT_EQ(writeoff::typePosition(QStringLiteral("CD")), 10);
    EXPECT_EQ(writeoff::typeCodeAt(10), QStringLiteral("CD"));
    EXPECT_EQ(writeoff::typePosition(QStringLiteral("c")), -1);
}

} // namespace
