// The write-off type list on the demo database, offscreen: what it lists,
// New, Alter and Delete through the type's editor, the save checks as the
// list and the editor run them, the printed listing, and ex_tipo_baixa's
// opening rules with the server clock ahead of or behind the local one.

#include "writeoff/tipo_baixa.h"
#include "writeoff/tipo_baixa_detalhe.h"

#include "framework/lookups/lookup_fixture.h"

#include "errors/erro.h"
#include "module/module_application.h"
#include "platform/db/query.h"
#include "platform/report/preview_window.h"
#include "platform/ui/controls/db_edit.h"
#include "platform/ui/grid/data_grid.h"
#include "support/pdf_reader.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace norva;
using writeoff::TF_Tipo_Baixa;

namespace {

// The widest difference still accepted, in seconds; the export tests use it and one second more,
// on both sides.
constexpr std::int64_t kThreeHours = 3 * 3600;
// Compared as the whole message, so the wording has to match exactly.
const QString kClockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// Shared base of the list tests. The lookup fixture supplies the session, the scripted prompts and
// onShow, whose handler runs on the next window shown modally, with the count in shown. Because
// such a window blocks the click that opens it, a test registers its handler before clicking.
class TipoBaixaTest : public test_support::LookupFixture {
public:
    // The local clock is global to the module, and the export tests install lambdas that refer to
    // their own locals. An empty function takes it out before another test can call it.
    ~TipoBaixaTest() override { module::setLocalClock({}); }

    // Public because the lambdas of the save cases, which stand outside the class, call it. The
    // column is spliced into the SQL, so an expression such as NVL(...) works as well as a name;
    // the code is bound as a parameter.
    int storedInt(int code, const char* column)
    {
        return session.host.connection
            ->queryValue(QStringLiteral("SELECT %1 FROM NORVA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :c")
                             .arg(QLatin1String(column)),
                         {db::Value(code)})
            .toInt();
    }

protected:
    // The list shown and active, as the user sees it.
    std::unique_ptr<TF_Tipo_Baixa> openList()
    {
        auto list = std::make_unique<TF_Tipo_Baixa>();
        list->show();
        // Key presses and focus depend on the active window, so the list is made active and waited
        // for before a test goes on.
        QApplication::setActiveWindow(list.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(list.get()));
        return list;
    }

    // Starts again from the first row, so it works wherever the list stands. The ASSERT ends only
    // this helper, not the test that called it; a missing code leaves the query past its last row.
    static void moveTo(TF_Tipo_Baixa& list, int code)
    {
        db::Query& q = *list.Q_Tipo_Baixa;
        q.first();
        while (!q.eof() && q.fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger() != code)
            q.next();
        ASSERT_FALSE(q.eof()) << "no type " << code;
    }

    // The stored row as text, to see that nothing was written.
    QString storedRow(int code)
    {
        // A query of its own, so the text shows the table and not what the list holds in its
        // cache.
        db::Query q(nullptr, QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("SELECT * FROM NORVA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :c"));
        q.paramByName(QStringLiteral("c")).setAsInteger(code);
        q.open();
        // A missing row gives an empty text. A row that exists cannot, since the separators
        // between its columns remain, so isEmpty serves as the test for a deleted type.
        if (q.isEmpty())
            return {};
        QStringList values;
        for (int i = 0; i < q.fieldCount(); ++i)
            values << q.field(i).asString();
        return values.join(u'|');
    }

    // Counts the table's rows; tests compare it with recordCount to see that the list and the
    // table agree.
    int typeCount() { return session.host.count(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA")); }

    // The error window may not exist yet, which counts as no error. Its text is also added to
    // failure output, so a refusal by the database can be read there.
    static QString errorShown() { return module::F_Erro ? module::F_Erro->Memo1->toPlainText() : QString(); }
};

// ---- The list -------------------------------------------------------------------------------------

TEST_F(TipoBaixaTest, ListsEveryTypeWithTheLabelOfItsCode)
{
    auto list = openList();
    EXPECT_EQ(list->objectName(), QStringLiteral("F_Tipo_Baixa"));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Tipos Baixa"));
    // The same object, not just the same data: New, Alter and Delete act on the query the grid
    // shows.
    EXPECT_EQ(list->MainTable, list->Q_Tipo_Baixa);
    EXPECT_TRUE(list->B_Print->isEnabled());

    ui::DataGrid& grid = *list->DBGrid1;
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"CODIGO_TIPO_BAIXA", "Tipo Baixa", 85}, {"DESCRICAO", "Descrição", 363},
                   {"DESCRICAO_TIPO", "Tipo", 200}};
    ASSERT_EQ(grid.columnCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(grid.column(i).fieldName, QLatin1String(columns[i].field));
        EXPECT_EQ(grid.column(i).title, QString::fromUtf8(columns[i].title));
        // The first two columns keep their exact width. The last one may be wider, so only its
        // minimum is checked.
        if (i < 2)
            EXPECT_EQ(grid.columnWidth(i), columns[i].width);
        else
            EXPECT_GE(grid.columnWidth(i), columns[i].width);
        // The mask drops the vertical bits of the alignment, which are of no interest here.
        EXPECT_EQ(grid.column(i).titleAlignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    // The grid fills the area under the tool bar.
    EXPECT_EQ(grid.geometry(), list->clientArea()->rect());

    // The demo database: one type per code, in the selector's order, and 12.
    const char* labels[] = {"Cheque Pré-Datado",
                            "Banco",
                            "Cancelamento",
                            "A Vista",
                            "Desconto Folha",
                            "Conversão",
                            "Nota Promissória",
                            "Compensação de Adiantamentos",
                            "Compensação com Comprovante de Retenção",
                            "Compensação de Cheque de Terceiro",
                            "Compensação Financeira (Encontro de Contas)",
                            "Cancelamento"};
    QAbstractItemModel& model = *grid.model();
    // Fatal, because the loop below indexes twelve labels and twelve rows.
    ASSERT_EQ(model.rowCount(), 12);
    // No label is cut.
    for (const char* label : labels)
        EXPECT_LE(grid.fontMetrics().horizontalAdvance(QString::fromUtf8(label)), grid.columnWidth(2)) << label;
    // The list leaves no type out: its rows are as many as the table's.
    ASSERT_EQ(model.rowCount(), typeCount());
    // Row 0 holds code 1, so the code is the row plus one. Row 11 is type 12, whose label repeats
    // that of type 3 because the label follows the TIPO code and not the type's number.
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(model.data(model.index(row, 0)).toString(), QString::number(row + 1));
        EXPECT_EQ(model.data(model.index(row, 2)).toString(), QString::fromUtf8(labels[row])) << "row " << row;
    }
}

TEST_F(TipoBaixaTest, TitleClickSortsTheList)
{
    auto list = openList();
    // Column 1 is the description. The first click sorts upwards, so A VISTA comes to row 0 and
    // NOTA PROMISSÓRIA to row 11.
    clickTitle(*list->DBGrid1, 1);
    QAbstractItemModel& model = *list->DBGrid1->model();
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("A VISTA"));
    EXPECT_EQ(model.data(model.index(11, 1)).toString(), QStringLiteral("NOTA PROMISSÓRIA"));
}

TEST_F(TipoBaixaTest, DoubleClickAltersTheTypeClicked)
{
    auto list = openList();
    // Stays 0 if the handler never runs, and no type has that code.
    int editedCode = 0;
    onShow([&](QDialog& window) {
        EXPECT_EQ(window.objectName(), QStringLiteral("F_Tipo_Baixa_Detalhe"));
        db::Query& q = *list->Q_Tipo_Baixa;
        // The editor has no record of its own: it works on the list's query, already put into Edit
        // when the window appears.
        EXPECT_EQ(q.state(), db::Query::State::Edit);
        editedCode = q.fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger();
    });
    // Row 4 counted from 0 is the fifth type, code 5. The double click has to move the list there
    // before it alters, or the type current before would be edited.
    clickCell(*list->DBGrid1, 4, 1, true);
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(editedCode, 5);
    EXPECT_EQ(list->Q_Tipo_Baixa->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger(), 5);
}

// ---- New ------------------------------------------------------------------------------------------

TEST_F(TipoBaixaTest, NewOpensTheEditorOnTheDefaultsAndRereadsTheListAfterwards)
{
    auto list = openList();
    // Asking the sequence for a value uses that value up, so New must draw the one after it. If
    // this returns 100, the new type gets 101.
    const std::int64_t drawnBefore = session.host.connection->nextValue(QStringLiteral("NORVA_FIN.SQ_TIPO_BAIXA"));

    // Saved: the new type is the last row of the list read again.
    onShow([&](QDialog& window) {
        // The cast to a reference throws if a window of another class came up, so a wrong editor
        // cannot pass unnoticed.
        auto& editor = dynamic_cast<writeoff::TF_Tipo_Baixa_Detalhe&>(window);
        db::Query& q = *list->Q_Tipo_Baixa;
        EXPECT_EQ(q.state(), db::Query::State::Insert);
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger(), drawnBefore + 1);
        EXPECT_EQ(q.fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("C"));
        EXPECT_EQ(q.fieldByName(QStringLiteral("PAGAR")).asInteger(), 1);
        EXPECT_EQ(q.fieldByName(QStringLiteral("RECEBER")).asInteger(), 1);
        EXPECT_TRUE(q.fieldByName(QStringLiteral("DESCRICAO")).isNull());
        EXPECT_EQ(editor.codeEdit->text(), QString::number(drawnBefore + 1));
        editor.descriptionEdit->setFocus();
        // Typed in lower case on purpose for the check after the save, which expects capitals in
        // the table.
        QTest::keyClicks(editor.descriptionEdit, QStringLiteral("boleto"));
        QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
        // A successful save closes the editor by itself. If it is still open, the text of the
        // error window explains why.
        EXPECT_FALSE(editor.isVisible()) << errorShown().toStdString();
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    ASSERT_EQ(shown, 1);
    const int saved = static_cast<int>(drawnBefore + 1);
    const QString description =
        session.host.connection
            ->queryValue(QStringLiteral("SELECT DESCRICAO FROM NORVA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :c"),
                         {db::Value(saved)})
            .toString();
    // The description was put in capitals on its way through the editor.
    EXPECT_EQ(description, QStringLiteral("BOLETO"));
    db::Query& q = *list->Q_Tipo_Baixa;
    EXPECT_EQ(q.state(), db::Query::State::Browse);
    EXPECT_EQ(q.recordCount(), 13);
    // recNo counts from 0, so 12 is the last of 13 rows. Being there with the saved code shows
    // that the list was read again and placed on its end.
    EXPECT_EQ(q.recNo(), 12);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger(), saved);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO_TIPO")).asString(), QStringLiteral("Cheque Pré-Datado"));

    // Abandoned: the code is spent, the list is read again, last row.
    list->Q_Tipo_Baixa->first();
    onShow([&](QDialog& window) {
        // The second New draws the next number: after a saved 101 the record shows 102.
        EXPECT_EQ(list->Q_Tipo_Baixa->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger(), saved + 1);
        window.close();
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    ASSERT_EQ(shown, 1);
    // Closing the editor unsaved adds no row.
    EXPECT_EQ(typeCount(), 13);
    EXPECT_EQ(q.state(), db::Query::State::Browse);
    EXPECT_EQ(q.recordCount(), 13);
    EXPECT_EQ(q.recNo(), 12);
    // The abandoned number is not given back. With 101 saved and 102 abandoned, the sequence goes
    // on with 103, which is saved + 2.
    EXPECT_EQ(session.host.connection->nextValue(QStringLiteral("NORVA_FIN.SQ_TIPO_BAIXA")), saved + 2);
}

// ---- The save checks, through the list and the editor -------------------------------------------

struct SaveCase {
    // Becomes part of the test's name, so it may hold only characters that GoogleTest allows
    // there.
    const char* name;
    int code;                                    // the type altered
    std::function<void(db::Query&)> change;      // what the user changed
    const char* message;                         // shown, or nullptr when saved
    // Required wherever message is null: the test calls it without looking, and an empty
    // std::function throws when called. Cases that are refused leave it empty.
    std::function<void(TipoBaixaTest&, int)> stored; // checks the stored row when saved
};

// Writes straight into the query behind the editor, so a case can set up a combination without
// going through the editor's controls.
void set(db::Query& q, const char* field, const db::Value& value)
{
    q.fieldByName(QLatin1String(field)).setValue(value);
}

// Joins the list fixture with a SaveCase as parameter, so every case runs as a test of its own
// with a fresh session.
class SaveChecks : public TipoBaixaTest, public ::testing::WithParamInterface<SaveCase> {};

// Runs both outcomes of a case. Refused: one exact message, the editor still open and the row
// unchanged in the table. Saved: no message, the editor closed and the case's own check of the
// stored row. The changes go through the real Save button, so this also proves that the editor
// runs the rules.
TEST_P(SaveChecks, RefusalsShowTheirMessageAndWriteNothing)
{
    const SaveCase& c = GetParam();
    auto list = openList();
    moveTo(*list, c.code);
    // Taken before the editor opens, to compare with the row after a refusal.
    const QString before = storedRow(c.code);

    bool stayedOpen = false;
    onShow([&](QDialog& window) {
        auto& editor = dynamic_cast<writeoff::TF_Tipo_Baixa_Detalhe&>(window);
        // Has to happen here, while the editor is up: only then is the query in Edit and able to
        // take the values.
        c.change(*list->Q_Tipo_Baixa);
        // Only messages caused by the save are to be counted.
        prompts.shown.clear();
        QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
        // Noted inside the handler, since the window cannot be relied on once the Alter click has
        // returned.
        stayedOpen = editor.isVisible();
    });
    QTest::mouseClick(list->B_Altera, Qt::LeftButton);
    ASSERT_EQ(shown, 1);
    // A refusal by the rules is a prompt, not an error: the error window must stay empty in both
    // outcomes.
    EXPECT_TRUE(errorShown().isEmpty()) << errorShown().toStdString();

    const QStringList messages = prompts.messages();
    if (c.message) {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages.first(), QString::fromUtf8(c.message));
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(storedRow(c.code), before);
    } else {
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        EXPECT_FALSE(stayedOpen);
        c.stored(*this, c.code);
    }
    // Saved or refused, no edit is left pending in the list once the editor is gone.
    EXPECT_EQ(list->Q_Tipo_Baixa->state(), db::Query::State::Browse);
}

// The closing space belongs to the message, and the comparison is exact.
const char* const kCustomerDebitType =
    "Está marcado para Gerar Débito Conta Corrente(Entidade) mas o tipo de baixa é diferente do permitido Banco ";
const char* const kFullReturn =
    "Este Código de Baixa não pode ser alterado porque refere-se ao tipo de baixa de devolução integral! ";
const char* const kOneOperation =
    "Por favor selecione apenas uma Operação \"Pagar ou Receber\" na aba \"Configurações\".";

// The cases follow the rules from both sides: for netting, both operations are refused and one
// alone is saved. Two of them are saved with a change the user did not make, RECEBER back to 0 on
// type 10 and the species emptied on type 2, and so check the table as well. The last argument
// turns each name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    TipoBaixa, SaveChecks,
    ::testing::Values(
        SaveCase{"BlankDescription", 1, [](db::Query& q) { set(q, "DESCRICAO", db::Value(QStringLiteral("   "))); },
                 "A Descrição não pode estar vazia, por favor preencha o campo!", {}},
        SaveCase{"ChequeOfAnotherPartyIsNeverReceivable", 10,
                 [](db::Query& q) { set(q, "RECEBER", db::Value(1)); }, nullptr,
                 [](TipoBaixaTest& t, int code) { EXPECT_EQ(t.storedInt(code, "RECEBER"), 0); }},
        SaveCase{"FinancialNettingWithBothOperations", 11,
                 [](db::Query& q) {
                     set(q, "PAGAR", db::Value(1));
                     set(q, "RECEBER", db::Value(1));
                 },
                 kOneOperation, {}},
        SaveCase{"FinancialNettingWithOneOperation", 11,
                 [](db::Query& q) {
                     set(q, "PAGAR", db::Value(0));
                     set(q, "RECEBER", db::Value(1));
                 },
                 nullptr,
                 [](TipoBaixaTest& t, int code) {
                     // Both flags are read back, to show that a permitted combination is stored as
                     // entered and not corrected.
                     EXPECT_EQ(t.storedInt(code, "PAGAR"), 0);
                     EXPECT_EQ(t.storedInt(code, "RECEBER"), 1);
                 }},
        // The type test comes first: no species is entered either.
        SaveCase{"CustomerDebitOnATypeOtherThanBank", 1,
                 [](db::Query& q) { set(q, "GERA_CONTA_CORRENTE_ENTIDADE", db::Value(1)); }, kCustomerDebitType, {}},
        SaveCase{"CustomerDebitWithoutSpecies", 2,
                 [](db::Query& q) {
                     set(q, "CODIGO_ESPECIE_DEBITO", db::Value());
                     set(q, "ESPECIE_COMISSAO_DEBITO", db::Value());
                 },
                 "Informe a Espécie de Débito na aba \"Configurações\" em \"Títulos a Pagar\"", {}},
        SaveCase{"NoCustomerDebitClearsTheSpecies", 2,
                 [](db::Query& q) { set(q, "GERA_CONTA_CORRENTE_ENTIDADE", db::Value(0)); }, nullptr,
                 [](TipoBaixaTest& t, int code) {
                     EXPECT_EQ(t.storedInt(code, "GERA_CONTA_CORRENTE_ENTIDADE"), 0);
                     // The column must be null, and storedInt returns a plain integer. NVL turns
                     // null into -1, which cannot be mistaken for a species 0.
                     EXPECT_EQ(t.storedInt(code, "NVL(ESPECIE_COMISSAO_DEBITO, -1)"), -1);
                 }},
        SaveCase{"AdvancesAreForPayables", 8, [](db::Query& q) { set(q, "RECEBER", db::Value(1)); },
                 "ATENÇÃO! O Tipo de Baixa \"Compensação de Adiantamentos\" deve ser \r\n"
                 "configurado somente para Operação de Contas a Pagar. Por favor verifique.",
                 {}},
        SaveCase{"WithholdingIsForReceivables", 9, [](db::Query& q) { set(q, "PAGAR", db::Value(1)); },
                 "ATENÇÃO! O Tipo de Baixa \"Compensação com Comprovante de Retenção\" deve ser \r\n"
                 "configurado somente para Operação de Contas a Receber. Por favor verifique.",
                 {}},
        SaveCase{"FullReturnTypeWhateverChanged", 12,
                 [](db::Query& q) { set(q, "DESCRICAO", db::Value(QStringLiteral("OUTRA"))); },
                 kFullReturn, {}},
        SaveCase{"FullReturnTypeUnchanged", 12, [](db::Query&) {},
                 kFullReturn, {}}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// ---- Delete ---------------------------------------------------------------------------------------

TEST_F(TipoBaixaTest, DeleteAsksFirstAndRemovesOnlyOnYes)
{
    auto list = openList();
    moveTo(*list, 7);

    // The answer is scripted before the click, because the question is asked and answered within
    // it.
    prompts.answers = {ui::Answer::No};
    QTest::mouseClick(list->B_Exclui, Qt::LeftButton);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, ui::ScriptedPrompts::Shown::Kind::Question);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Deseja excluir registro?"));
    // After No, neither the table nor the list has lost a row.
    EXPECT_EQ(typeCount(), 12);
    EXPECT_EQ(list->Q_Tipo_Baixa->recordCount(), 12);

    prompts.answers = {ui::Answer::Yes};
    QTest::mouseClick(list->B_Exclui, Qt::LeftButton);
    EXPECT_TRUE(errorShown().isEmpty()) << errorShown().toStdString();
    // The list of prompts was not cleared in between, so the second question makes two.
    EXPECT_EQ(prompts.shown.size(), 2u);
    EXPECT_TRUE(storedRow(7).isEmpty());
    // The table and the list must both come down from 12 to 11; either one alone could mean a
    // delete that was never applied, or a list not brought up to date.
    EXPECT_EQ(typeCount(), 11);
    EXPECT_EQ(list->Q_Tipo_Baixa->recordCount(), 11);
}

// The reserved type cannot be saved, but its delete does not pass through
// the save checks: it goes, and the reservation with it.
TEST_F(TipoBaixaTest, FullReturnTypeIsDeletedWithoutTheSaveChecks)
{
    auto list = openList();
    moveTo(*list, 12);
    prompts.answers = {ui::Answer::Yes};
    QTest::mouseClick(list->B_Exclui, Qt::LeftButton);
    ASSERT_EQ(prompts.shown.size(), 1u) << "the delete question alone, no save check";
    EXPECT_EQ(prompts.shown.front().text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_TRUE(errorShown().isEmpty()) << errorShown().toStdString();
    EXPECT_TRUE(storedRow(12).isEmpty());
    // The reservation is a column of the parameters table that holds the type's code. It must be
    // null after the delete, or it would point to a type that no longer exists.
    const auto reserved = session.host.connection->prepare(
        QStringLiteral("SELECT CODIGO_BAIXA_DEV_INTEGRAL FROM NORVA_FIN.PARAMETROS"));
    // Fatal, since the column can be read only from a row that was fetched.
    ASSERT_TRUE(reserved->next());
    EXPECT_TRUE(reserved->column(0).isNull());
}

// A delete the database refuses, on the last row (a new type a user still
// refers to): the type stays current, so a second Ctrl+Del asks about it
// again and never removes its neighbour, the reserved full-return type.
TEST_F(TipoBaixaTest, RefusedDeleteOfTheLastRowLeavesItCurrent)
{
    // Code 50 sorts after the twelve demo types and so becomes the last row, with the reserved
    // type 12 just before it. That is the neighbour a cursor slipping back by one would land on.
    execute(QStringLiteral("INSERT INTO NORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR, RECEBER) "
                           "VALUES (50, 'TIPO EM USO', 'C', 1, 1)"));
    // This row refers to type 50, which makes the database refuse the delete. Both inserts come
    // before the list is opened, so that it reads them.
    execute(QStringLiteral("INSERT INTO NORVA_FIN.TIPO_BAIXA_USUARIO VALUES (91, 'JOSE', 50)"));
    auto list = openList();
    list->Q_Tipo_Baixa->last();
    ASSERT_EQ(list->Q_Tipo_Baixa->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger(), 50);

    // The second round matters most: it starts from whatever position the refused first delete
    // left behind.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        prompts.answers = {ui::Answer::Yes};
        QTest::keyClick(list->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        // Prompts add up over the rounds, so their number equals the attempt.
        ASSERT_EQ(prompts.shown.size(), static_cast<size_t>(attempt));
        EXPECT_EQ(prompts.shown.back().text, QStringLiteral("Deseja excluir registro?"));
        // The detail names the type about to go. In the second round it would show type 12 if the
        // cursor had moved.
        EXPECT_EQ(prompts.shown.back().detail, QStringLiteral("50 - TIPO EM USO"));
        EXPECT_FALSE(errorShown().isEmpty()) << "the database refused";
        EXPECT_EQ(list->Q_Tipo_Baixa->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger(), 50);
        // The grid's row and the query's record must agree, otherwise the user would see one type
        // selected and delete another.
        EXPECT_EQ(list->DBGrid1->currentIndex().row(), list->Q_Tipo_Baixa->recNo());
    }
    EXPECT_FALSE(storedRow(50).isEmpty());
    EXPECT_FALSE(storedRow(12).isEmpty()) << "the neighbour was never deleted";
    // Twelve demo types and the inserted one, all still there.
    EXPECT_EQ(typeCount(), 13);
}

TEST_F(TipoBaixaTest, AlterAndDeleteOnAnEmptyListDoNothing)
{
    auto list = openList();
    // No code is negative, so this filter empties the list without touching the table.
    list->AplicaFiltro(QStringLiteral("CODIGO_TIPO_BAIXA < 0"));
    ASSERT_TRUE(list->Q_Tipo_Baixa->isEmpty());
    QTest::mouseClick(list->B_Altera, Qt::LeftButton);
    QTest::mouseClick(list->B_Exclui, Qt::LeftButton);
    // Neither button may get as far as a window or a question, as there is no record to act on.
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(errorShown().isEmpty()) << errorShown().toStdString();
}

// ---- Print ----------------------------------------------------------------------------------------

// Printed as a script without a display does it: the window opened by the
// export (modeless), "&Imprime" clicked, the preview saved as a PDF file.
TEST_F(TipoBaixaTest, PrintPreviewsTheListingOfEveryType)
{
    module::tipoBaixaExport(false);
    QWidget* list = nullptr;
    // The window is looked up by its object name among the top-level windows, the way a caller
    // without access to the class would find it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("F_Tipo_Baixa"))
            list = window;
    }
    ASSERT_NE(list, nullptr);
    auto* print = list->findChild<QToolButton*>(QStringLiteral("B_Print"));
    ASSERT_NE(print, nullptr);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tipos.pdf"));
    // Stands in for the file dialog for as long as chooser lives and answers with the path in the
    // temporary folder, so saving needs no user.
    report::SaveFileChooserScope chooser([&](QWidget*, const QString&) { return pdf; });
    onShow([&](QDialog& window) {
        auto* preview = dynamic_cast<report::PreviewWindow*>(&window);
        // An ASSERT inside a lambda leaves only the lambda, which is enough here to avoid using a
        // null preview.
        ASSERT_NE(preview, nullptr) << window.objectName().toStdString();
        preview->saveAsPdf();
    });
    // Returns only after the preview has been handled and closed, so the file can be read from
    // here on.
    print->click();
    ASSERT_EQ(shown, 1) << errorShown().toStdString();
    EXPECT_EQ(module::F_Tipo_Baixa->Grid, module::F_Tipo_Baixa->DBGrid1);
    EXPECT_TRUE(prompts.shown.empty());

    const QString text = test_support::pdfText(pdf);
    // Samples each part of the page: the title, two column headings, descriptions of several types
    // and one label from the last column. The accented texts also show that the characters survive
    // the way into the PDF.
    for (const char* expected : {"Listagem Tipos Baixa", "Tipo Baixa", "Descrição", "CHEQUE PRÉ-DATADO",
                                 "CHEQUE DE TERCEIRO", "DEVOLUÇÃO INTEGRAL", "Compensação de Cheque de Terceiro"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

// ---- ex_tipo_baixa --------------------------------------------------------------------------------

class TipoBaixaExport : public TipoBaixaTest {
protected:
    // What was observed during one opening, copied out because the window itself no longer exists
    // when a modal export returns.
    struct Opening {
        int shownModally = 0;          // times the window reached the modal seam
        // Whether the module's F_Tipo_Baixa pointed to the shown window, noted while it was up;
        // afterwards that pointer is null.
        bool referenceWasTheWindow = false;
        bool visibleThen = false;
        // Kept apart from shownModally: a window that appeared briefly without reaching the modal
        // call would be counted only here.
        int showEvents = 0;            // F_Tipo_Baixa windows that became visible
        QStringList messages;
    };

    // Counts every F_Tipo_Baixa that becomes visible, however it is shown.
    class ShowCounter : public QObject {
    public:
        int count = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("F_Tipo_Baixa"))
                ++count;
            // The filter only watches; returning true would swallow the event and stop the window
            // from showing.
            return false;
        }
    };

    // Opens through the export with the server clock `serverAhead` seconds
    // ahead of the local one (behind when negative). The local clock reads
    // the same wall clock; a run that crossed a second is repeated.
    Opening openModal(std::int64_t serverAhead)
    {
        db::Connection& connection = *session.host.connection;
        connection.setClockOffsetSeconds(serverAhead);
        // Both clocks move on while the export runs. At a limit exact to the second, one tick
        // between two readings would turn 10800 into 10801 and flip the result, so such a run is
        // thrown away and repeated, up to ten times.
        for (int attempt = 0; attempt < 10; ++attempt) {
            Opening opening;
            ShowCounter counter;
            // Installed on the application object, the filter sees the events of every widget,
            // including a window that does not exist yet.
            qApp->installEventFilter(&counter);
            prompts.shown.clear();
            onShow([&](QDialog& window) {
                opening.referenceWasTheWindow = module::F_Tipo_Baixa == &window;
                opening.visibleThen = window.isVisible() && window.objectName() == QLatin1String("F_Tipo_Baixa");
            });
            // Reference reading of the server clock; the local clock below compares with it to
            // notice a crossed second.
            const QDateTime before = connection.now();
            bool sameSecond = true;
            module::setLocalClock([&] {
                const QDateTime server = connection.now();
                sameSecond = server == before;
                // Takes the offset off again, so the difference is exactly serverAhead. With 10800
                // and a server at 15:00:00 the local clock reads 12:00:00; with a negative offset
                // it reads later than the server.
                return server.addSecs(-serverAhead);
            });
            module::tipoBaixaExport(true);
            qApp->removeEventFilter(&counter);
            opening.shownModally = shown;
            opening.showEvents = counter.count;
            opening.messages = prompts.messages();
            // A refused opening shows no window and leaves its handler unused. The handler refers
            // to this attempt's opening, so it must not remain for a later window.
            pending = nullptr;
            if (sameSecond)
                return opening;
        }
        // ADD_FAILURE records the failure without returning, which suits a function that has to
        // return a value.
        ADD_FAILURE() << "the clock kept crossing a second";
        return {};
    }

    static int windowsNamed(const char* name)
    {
        // Goes through allWidgets and not only visible windows, so hidden ones that were never
        // destroyed are counted too. Each match adds 1.
        int n = 0;
        for (QWidget* widget : QApplication::allWidgets())
            n += widget->objectName() == QLatin1String(name);
        return n;
    }
};

TEST_F(TipoBaixaExport, ModalOpeningChecksTheServerClock)
{
    const struct {
        std::int64_t serverAhead;
        // Whether the window is expected to open: three hours exactly is accepted in both
        // directions, one second more is not.
        bool shown;
    } cases[] = {{kThreeHours, true}, {-kThreeHours, true}, {kThreeHours + 1, false}, {-(kThreeHours + 1), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverAhead);
        const Opening opening = openModal(c.serverAhead);
        if (c.shown) {
            EXPECT_EQ(opening.shownModally, 1);
            EXPECT_TRUE(opening.visibleThen);
            EXPECT_TRUE(opening.referenceWasTheWindow);
            EXPECT_TRUE(opening.messages.isEmpty());
        } else {
            EXPECT_EQ(opening.shownModally, 0);
            // The comparison comes before the window is shown, so a refused opening does not even
            // flash it on the screen.
            EXPECT_EQ(opening.showEvents, 0);
            EXPECT_EQ(opening.messages, QStringList{kClockWarning});
            ASSERT_EQ(prompts.shown.size(), 1u);
            EXPECT_EQ(prompts.shown[0].icon, ui::MessageIcon::Warning);
        }
        // Destroyed before the export returned, in both cases.
        EXPECT_TRUE(module::F_Tipo_Baixa.isNull());
        // The null reference alone would not prove it, as a window could live on without being
        // referenced; so the widgets are counted as well.
        EXPECT_EQ(windowsNamed("F_Tipo_Baixa"), 0);
    }
}

TEST_F(TipoBaixaExport, ModelessOpeningShowsAtOnceWithoutComparingClocks)
{
    // An offset that the modal opening refuses, which shows that the modeless one does not act on
    // the difference.
    session.host.connection->setClockOffsetSeconds(-(kThreeHours + 1));
    int localReads = 0;
    module::setLocalClock([&] {
        ++localReads;
        return QDateTime::currentDateTime();
    });

    module::tipoBaixaExport(false);
    // A QPointer turns null when its window is destroyed, so the checks below can tell a hidden
    // window from a deleted one.
    QPointer<TF_Tipo_Baixa> first = module::F_Tipo_Baixa;
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(first->Q_Tipo_Baixa->recordCount(), 12) << "the list is read when shown";
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(localReads, 1) << "both clocks are read in either mode";

    module::tipoBaixaExport(false);
    QPointer<TF_Tipo_Baixa> second = module::F_Tipo_Baixa;
    ASSERT_FALSE(second.isNull());
    // Every modeless opening creates another window, and the module's reference moves on to the
    // newest. The first window stays alive, now reachable only through the local pointer.
    EXPECT_NE(first, second);
    EXPECT_EQ(windowsNamed("F_Tipo_Baixa"), 2);
    EXPECT_TRUE(prompts.shown.empty());

    // Closing hides; the window stays with the application object.
    QTest::mouseClick(first->B_Sair, Qt::LeftButton);
    EXPECT_FALSE(first.isNull());
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    // The main window as parent is what keeps a closed list alive, and also what ends it later.
    EXPECT_EQ(first->parent(), module::Application->mainWindow());
}

// Uses no fixture, because the session has to end inside the test for its effect on the window to
// be seen.
TEST(TipoBaixaExportLifetime, ModelessWindowsGoWithTheApplicationObject)
{
    QPointer<TF_Tipo_Baixa> window;
    {
        test_support::ModuleSession session;
        module::tipoBaixaExport(false);
        window = module::F_Tipo_Baixa;
        ASSERT_FALSE(window.isNull());
        module::LibExit();
        EXPECT_FALSE(window.isNull()) << "LibExit leaves it to the application object";
    }
    // Leaving the block ended the session and with it the application object that owned the
    // window.
    EXPECT_TRUE(window.isNull());
}

TEST(TipoBaixaExportFailure, WithoutADatabaseTheErrorReachesTheCallerAndNoWindowStays)
{
    // Starts the module without a ModuleSession, so there is no database to connect to. For the
    // same reason LibExit and unload are called by hand at the end.
    module::startUp();
    EXPECT_ANY_THROW(module::tipoBaixaExport(false));
    // The export must clean up after the exception: no half-made window may stay behind in the
    // reference.
    EXPECT_TRUE(module::F_Tipo_Baixa.isNull());
    module::LibExit();
    module::unload();
}

} // namespace
