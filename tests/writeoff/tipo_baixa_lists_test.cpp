// The write-off type's dependent lists driven through the editor offscreen:
// every add saves the type first, the pickers offer only what may still be
// added, removes ask their own question and leave the type's pending
// changes alone, the check boxes switch their lists, and the default-account
// grid's menu acts on that grid's rows.

#include "tipo_baixa_detalhe_fixture.h"

#include "platform/ui/controls/db_background.h"
#include "platform/ui/controls/db_check_box.h"
#include "platform/ui/controls/db_type_selector.h"
#include "writeoff/tipo_baixa_detalhe_conta_default.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace norva;
using test_support::TipoBaixaDetalheFixture;
using writeoff::TF_Tipo_Baixa_Detalhe;

namespace {

// Wraps the fixture's committedCount for a table and a condition, so the tests can compare what
// reached the database with what the open editor still holds as pending.
class Lists : public TipoBaixaDetalheFixture {
protected:
    // The condition is pasted into the statement as it stands, so it must be complete SQL with its
    // text values already quoted. To count a whole table, pass a condition that holds for each
    // row, such as "1 = 1".
    int count(const QString& table, const QString& where)
    {
        return committedCount(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where);
    }
};

// The order of saving and picking can be seen only while the picker is open, so its handler counts
// the type's rows at that moment. The results go into locals and are checked once the editor has
// closed.
TEST_F(Lists, AddingAUserToANewTypeSavesTheTypeFirst)
{
    QStringList offered;
    int code = 0;
    // No count can be -1, so if the picker never opens, the check for 1 fails instead of reading a
    // leftover value as a real count.
    int typeRowsWhenPicking = -1;
    openNew([&](TF_Tipo_Baixa_Detalhe& f) {
        // Read while the row is still an unsaved insert; the later conditions on the database use
        // this code to find the same type.
        code = Q_Tipo_Baixa->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger();
        typeInto(*f.descriptionEdit, QStringLiteral("tipo novo"));
        // The users list of a new type starts switched off. Ticking its box enables the add
        // button, and it is also what the check on UTILIZA_PERMISSAO_USUARIO = 1 finds stored
        // afterwards.
        f.showTab(TF_Tipo_Baixa_Detalhe::Usuarios);
        f.DBCheckBox2->click();
        // Must be registered before the click below, because the picker opens and closes within
        // that click.
        onShow(QStringLiteral("F_PesquisaGlobal"), [&](QDialog&) {
            typeRowsWhenPicking = count(QStringLiteral("NORVA_FIN.TIPO_BAIXA"),
                                        QStringLiteral("CODIGO_TIPO_BAIXA = ") + QString::number(code));
            offered = firstColumn(*picker().Query);
            pick(*picker().grid, *picker().okButton, QStringLiteral("JOSE"));
        });
        QTest::mouseClick(f.b_adiciona, Qt::LeftButton);
        EXPECT_EQ(column(*f.Q_Tipo_Baixa_Usuario, "USUARIO"), QStringList{QStringLiteral("JOSE")});
        EXPECT_EQ(Q_Tipo_Baixa->state(), db::Query::State::Edit) << "saved, then edited again";
        EXPECT_TRUE(f.typeSelector->isReadOnly()) << "the type exists now";
    });
    EXPECT_EQ(typeRowsWhenPicking, 1) << "the type is saved before the picker opens";
    // A new type has no users listed, so nobody is held back for being there already. Compare
    // UsersOfType4 below, where ADMIN and MARIA are in the list and therefore not offered.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("ADMIN"), QStringLiteral("CONSULTA"), QStringLiteral("JOSE"),
                                    QStringLiteral("MARIA"), QStringLiteral("NORVA")}));
    const QString ofType = QStringLiteral("CODIGO_TIPO_BAIXA = ") + QString::number(code);
    // The description was typed as "tipo novo" and is stored as "TIPO NOVO": the editor turns it
    // into capitals.
    EXPECT_EQ(count(QStringLiteral("NORVA_FIN.TIPO_BAIXA"),
                    ofType + QStringLiteral(" AND DESCRICAO = 'TIPO NOVO' AND UTILIZA_PERMISSAO_USUARIO = 1")),
              1);
    EXPECT_EQ(count(QStringLiteral("NORVA_FIN.TIPO_BAIXA_USUARIO"), ofType + QStringLiteral(" AND USUARIO = 'JOSE'")),
              1);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(errorsShown.empty());
}

// The description is left blank, so the save that starts the add is refused. No handler is
// registered for the picker, so one that opened would be noted in `unattended`.
TEST_F(Lists, RefusedSaveAddsNothing)
{
    int code = 0;
    openNew([&](TF_Tipo_Baixa_Detalhe& f) {
        code = Q_Tipo_Baixa->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger();
        // Enables the add button; without this the click would do nothing and the test would never
        // reach the refused save.
        f.DBCheckBox2->click();
        QTest::mouseClick(f.b_adiciona, Qt::LeftButton);
        EXPECT_EQ(Q_Tipo_Baixa->state(), db::Query::State::Insert) << "the user's new row stays";
        f.Cancela();
    });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("A Descrição não pode estar vazia, por favor preencha o campo!")});
    EXPECT_TRUE(unattended.empty()) << "no picker was shown";
    const QString ofType = QStringLiteral("CODIGO_TIPO_BAIXA = ") + QString::number(code);
    EXPECT_EQ(count(QStringLiteral("NORVA_FIN.TIPO_BAIXA"), ofType), 0);
    EXPECT_EQ(count(QStringLiteral("NORVA_FIN.TIPO_BAIXA_USUARIO"), ofType), 0);
}

// What each picker offers for a demo type: never a row already listed, nor
// a user without the suite's role, nor an account of another company.
struct PickerCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    int type;
    // Matters for the account cases: type 1 is offered 12345 and 55501 in company 1, but 12345 and
    // 98765 in company 2.
    int company;
    // The handler is called directly through this pointer, so whether its button is enabled plays
    // no part in these cases.
    void (TF_Tipo_Baixa_Detalhe::*add)();
    // Name of the window whose opening triggers the handler that reads the offer.
    const char* pickerName;
    // First column of the picker's rows, compared in order as well as in content. It is empty
    // where nothing is left to add, as for type 2, whose list already holds two accounts.
    QStringList offered;
};

class Picker : public TipoBaixaDetalheFixture, public ::testing::WithParamInterface<PickerCase> {};

TEST_P(Picker, OffersOnlyWhatMayStillBeAdded)
{
    const PickerCase& c = GetParam();
    // Set before the editor opens, so that the editor and its picker both work under the case's
    // company.
    setCompany(c.company);
    QStringList offered;
    openExisting(c.type, [&](TF_Tipo_Baixa_Detalhe& f) {
        onShow(QLatin1String(c.pickerName), [&](QDialog&) {
            offered = firstColumn(*picker().Query);
            // The picker must be closed from inside its handler, or the add would keep waiting for
            // it. Cancelling also leaves the demo lists as they were.
            QTest::mouseClick(picker().cancelButton, Qt::LeftButton);
        });
        (f.*c.add)();
    });
    EXPECT_EQ(offered, c.offered);
    EXPECT_TRUE(unattended.empty());
    EXPECT_TRUE(errorsShown.empty());
}

// The species cases can be worked out from the demo links: type 1 holds species 1 and 4 and is
// offered 2, 3 and 5, while type 3 is offered 1 to 4, so species 5 is the one held back.
INSTANTIATE_TEST_SUITE_P(
    DemoTypes, Picker,
    ::testing::Values(
        PickerCase{"UsersOfType4", 4, 1, &TF_Tipo_Baixa_Detalhe::b_adicionaClick, "F_PesquisaGlobal",
                   {QStringLiteral("CONSULTA"), QStringLiteral("JOSE"), QStringLiteral("NORVA")}},
        PickerCase{"AccountsOfType2", 2, 1, &TF_Tipo_Baixa_Detalhe::b_adiciona1Click, "F_PesquisaGlobal", {}},
        PickerCase{"AccountsOfType1InCompany1", 1, 1, &TF_Tipo_Baixa_Detalhe::b_adiciona1Click, "F_PesquisaGlobal",
                   {QStringLiteral("12345"), QStringLiteral("55501")}},
        PickerCase{"AccountsOfType1InCompany2", 1, 2, &TF_Tipo_Baixa_Detalhe::b_adiciona1Click, "F_PesquisaGlobal",
                   {QStringLiteral("12345"), QStringLiteral("98765")}},
        PickerCase{"SpeciesOfType1", 1, 1, &TF_Tipo_Baixa_Detalhe::SpeedButton3Click, "F_PesquisaGlobal",
                   {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")}},
        PickerCase{"SpeciesOfType3", 3, 1, &TF_Tipo_Baixa_Detalhe::SpeedButton3Click, "F_PesquisaGlobal",
                   {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows a pick from the picker to the grid's query and on to the link table. The two picks run
// in one editor session, so the second also shows that an add leaves the editor ready for another.
TEST_F(Lists, PickedAccountAndSpeciesAreListed)
{
    openExisting(1, [&](TF_Tipo_Baixa_Detalhe& f) {
        onShow(QStringLiteral("F_PesquisaGlobal"),
               [&](QDialog&) { pick(*picker().grid, *picker().okButton, QStringLiteral("55501")); });
        // The picker identifies the account by its number, 55501, while the link row stores its
        // key, SEQUENCIAL_CONTA_CORRENTE = 2. The count at the end therefore looks for 2.
        f.b_adiciona1Click();
        EXPECT_EQ(column(*f.Q_Tipo_Baixa_Conta_Corrente, "NOME_CONTA"), QStringList{QStringLiteral("Itaú Cobrança")});
        onShow(QStringLiteral("F_PesquisaGlobal"),
               [&](QDialog&) { pick(*picker().grid, *picker().okButton, QStringLiteral("3")); });
        f.SpeedButton3Click();
        // Two of the three names were linked before, and the picked species 3 is the third. The
        // comparison includes the order, so the new row has to appear in its place by name and not
        // simply at the end.
        EXPECT_EQ(column(*f.qryTipoBaixaEspecieCobranca, "Descrição"),
                  (QStringList{QStringLiteral("Boleto Bancário"), QStringLiteral("Cheque"),
                               QStringLiteral("Duplicata Descontada")}));
    });
    EXPECT_EQ(count(QStringLiteral("NORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE"),
                    QStringLiteral("CODIGO_TIPO_BAIXA = 1 AND SEQUENCIAL_CONTA_CORRENTE = 2")),
              1);
    EXPECT_EQ(count(QStringLiteral("NORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA"),
                    QStringLiteral("CODIGO_TIPO_BAIXA = 1 AND ID_ESPECIE_COBRANCA = 3")),
              1);
}

// Each remove asks its list's question; No keeps the row, Yes deletes the
// current row of that list only.
struct RemoveCase {
    const char* name;
    int type;
    // Points to the button itself and not to its handler, unlike PickerCase::add. The test clicks
    // it, so the case's type must be one for which the button is enabled.
    QToolButton* TF_Tipo_Baixa_Detalhe::*button;
    // Compared in full. The species list words its question differently, "excluir o registro"
    // where the others say "excluir registro", so the texts can't be shared.
    const char* question;
    // Must have a CODIGO_TIPO_BAIXA column, since rows are counted by type.
    const char* table;
};

class Remove : public TipoBaixaDetalheFixture, public ::testing::WithParamInterface<RemoveCase> {};

// One editor session takes both answers in turn. For the accounts of type 2 the committed count
// goes from 2 to 2 after No, then to 1 after Yes.
TEST_P(Remove, AsksItsQuestionAndDeletesOneRow)
{
    const RemoveCase& c = GetParam();
    const QString table = QLatin1String(c.table);
    const QString ofType = QStringLiteral("CODIGO_TIPO_BAIXA = ") + QString::number(c.type);
    const int before = committedCount(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + ofType);
    // An empty list would have no row to delete, and the final check would then expect -1.
    ASSERT_GT(before, 0);
    // Used up in order, one per question: the first click gets No and the second gets Yes.
    prompts.answers = {ui::Answer::No, ui::Answer::Yes};
    int afterNo = -1;
    openExisting(c.type, [&](TF_Tipo_Baixa_Detalhe& f) {
        QToolButton* button = f.*c.button;
        ASSERT_TRUE(button->isEnabled());
        button->click();
        // Counted between the two clicks; after the second one, a row wrongly deleted on No could
        // no longer be told apart from the one deleted on Yes.
        afterNo = committedCount(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + ofType);
        button->click();
    });
    EXPECT_EQ(questions(), (QStringList{QString::fromUtf8(c.question), QString::fromUtf8(c.question)}));
    EXPECT_EQ(afterNo, before);
    EXPECT_EQ(committedCount(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + ofType),
              before - 1);
    EXPECT_TRUE(errorsShown.empty()) << (errorsShown.empty() ? "" : errorsShown.front().toStdString());
}

// The types are picked so that the list has a row and its button is enabled, which the test
// asserts first: type 4 for users, type 2 for both account lists and type 1 for species.
INSTANTIATE_TEST_SUITE_P(
    Lists, Remove,
    ::testing::Values(RemoveCase{"User", 4, &TF_Tipo_Baixa_Detalhe::b_exclui, "Deseja excluir registro?",
                                 "NORVA_FIN.TIPO_BAIXA_USUARIO"},
                      RemoveCase{"Account", 2, &TF_Tipo_Baixa_Detalhe::b_exclui1, "Deseja excluir registro?",
                                 "NORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE"},
                      RemoveCase{"DefaultAccount", 2, &TF_Tipo_Baixa_Detalhe::SpeedButton2,
                                 "Deseja excluir registro?", "NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT"},
                      RemoveCase{"ChargeSpecies", 1, &TF_Tipo_Baixa_Detalhe::SpeedButton4,
                                 "Deseja excluir o registro?", "NORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA"}),
    [](const auto& info) { return std::string(info.param.name); });

// The species remove deletes exactly the link row chosen in its list: the
// type's other species stays, whichever row the list showed first.
TEST_F(Lists, RemovingASpeciesDeletesExactlyTheChosenLink)
{
    const QString ofType =
        QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA WHERE CODIGO_TIPO_BAIXA = 1");
    ASSERT_EQ(committedCount(ofType), 2); // species 1 and 4
    // The passes share one database and are not independent. The first removes the last row,
    // taking the count from 2 to 1; the second removes the one that is left, taking it to 0.
    for (const bool last : {true, false}) {
        SCOPED_TRACE(last ? "last row" : "first row");
        // Filled again on each pass, as each pass asks one question.
        prompts.answers = {ui::Answer::Yes};
        QString chosen;
        openExisting(1, [&](TF_Tipo_Baixa_Detalhe& f) {
            db::Query& species = *f.qryTipoBaixaEspecieCobranca;
            // Leaves only this callback, not the test. `chosen` then stays empty and the assertion
            // after the editor closes reports it.
            if (species.recordCount() == 0)
                return;
            last ? species.last() : species.first();
            // Read before the click, since the query no longer stands on this row once it is
            // deleted.
            chosen = species.fieldByName(QString::fromUtf8("Código")).asString(); // the species' code
            f.SpeedButton4->click();
        });
        ASSERT_FALSE(chosen.isEmpty());
        // The total alone would also fit if the wrong species had been deleted, so the chosen one
        // is looked up by its code.
        EXPECT_EQ(committedCount(ofType + QStringLiteral(" AND ID_ESPECIE_COBRANCA = ") + chosen), 0);
        EXPECT_EQ(committedCount(ofType), last ? 1 : 0);
    }
}

// The removal and the typed description must not affect each other: the user's row goes at once,
// while the description stays pending and can still be cancelled.
TEST_F(Lists, RemovingLeavesTheTypesPendingChanges)
{
    prompts.answers = {ui::Answer::Yes};
    openExisting(4, [&](TF_Tipo_Baixa_Detalhe& f) {
        typeInto(*f.descriptionEdit, QStringLiteral("alterado"));
        db::Query& users = *f.Q_Tipo_Baixa_Usuario;
        // Stops on MARIA's row, because the remove acts on the current row. Searching by name
        // keeps the test independent of the order in which the users are listed.
        for (users.first(); !users.eof(); users.next()) {
            if (users.fieldByName(QStringLiteral("USUARIO")).asString() == QLatin1String("MARIA"))
                break;
        }
        f.b_exclui->click();
        EXPECT_EQ(column(users, "USUARIO"), QStringList{QStringLiteral("ADMIN")});
        EXPECT_EQ(typeField("DESCRICAO"), QStringLiteral("ALTERADO"));
        EXPECT_EQ(Q_Tipo_Baixa->state(), db::Query::State::Edit);
        f.Cancela();
    });
    // The removal was committed on its own: Cancela drops the new description, but MARIA's row
    // does not come back.
    EXPECT_EQ(count(QStringLiteral("NORVA_FIN.TIPO_BAIXA_USUARIO"), QStringLiteral("CODIGO_TIPO_BAIXA = 4")), 1);
    EXPECT_EQ(count(QStringLiteral("NORVA_FIN.TIPO_BAIXA"),
                    QStringLiteral("CODIGO_TIPO_BAIXA = 4 AND DESCRICAO = 'A VISTA'")),
              1);
}

TEST_F(Lists, RemovingFromAnEmptyListDeletesNothing)
{
    // With a Yes waiting, a question that was asked would be accepted, so the answer can't be what
    // keeps the rows.
    prompts.answers = {ui::Answer::Yes};
    // Counts the whole table and not only type 1, so a delete that hit another type's row would
    // show too.
    const int users = count(QStringLiteral("NORVA_FIN.TIPO_BAIXA_USUARIO"), QStringLiteral("1 = 1"));
    openExisting(1, [&](TF_Tipo_Baixa_Detalhe& f) {
        ASSERT_TRUE(f.Q_Tipo_Baixa_Usuario->isEmpty());
        // Called directly, so the handler itself meets the empty list, whatever the state of its
        // button.
        f.b_excluiClick();
        EXPECT_TRUE(f.Q_Tipo_Baixa_Usuario->isEmpty());
    });
    EXPECT_EQ(count(QStringLiteral("NORVA_FIN.TIPO_BAIXA_USUARIO"), QStringLiteral("1 = 1")), users);
    EXPECT_TRUE(errorsShown.empty());
}

// Clearing a list's check box greys the list and turns its buttons and menu
// entries off; the rows stay.
TEST_F(Lists, CheckBoxesSwitchTheirLists)
{
    // Type 2 starts with the users list off and the accounts list on, so one type shows a box
    // being cleared and a box being ticked.
    openExisting(2, [&](TF_Tipo_Baixa_Detalhe& f) {
        EXPECT_FALSE(f.b_adiciona->isEnabled()) << "type 2 does not restrict users";
        EXPECT_FALSE(f.Adiciona1->isEnabled());
        EXPECT_EQ(ui::backgroundOf(*f.usersGrid), ui::Background::ButtonFace);
        EXPECT_TRUE(f.b_adiciona1->isEnabled()) << "type 2 restricts accounts";
        EXPECT_TRUE(f.accountsRemove1->isEnabled());

        f.DBCheckBox3->click();
        EXPECT_FALSE(f.b_adiciona1->isEnabled());
        EXPECT_FALSE(f.b_exclui1->isEnabled());
        EXPECT_FALSE(f.accountsAdd1->isEnabled());
        EXPECT_FALSE(f.accountsRemove1->isEnabled());
        EXPECT_EQ(ui::backgroundOf(*f.accountsGrid), ui::Background::ButtonFace);
        // Clearing the box changes what can be done with the list, not its contents: both accounts
        // are still loaded, and the count after Cancela finds both still stored.
        EXPECT_EQ(f.Q_Tipo_Baixa_Conta_Corrente->recordCount(), 2);

        f.DBCheckBox2->click();
        EXPECT_TRUE(f.b_adiciona->isEnabled());
        EXPECT_TRUE(f.b_exclui->isEnabled());
        EXPECT_TRUE(f.Exclui1->isEnabled());
        EXPECT_FALSE(f.Modifica1->isEnabled()) << "a user is never modified";
        EXPECT_FALSE(f.Modifica1->isVisible());
        EXPECT_EQ(ui::backgroundOf(*f.usersGrid), ui::Background::Window);
        f.Cancela();
    });
    EXPECT_EQ(count(QStringLiteral("NORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE"), QStringLiteral("CODIGO_TIPO_BAIXA = 2")), 2);
}

// The default-account grid's own menu: add, modify and remove act on that
// grid's rows through the default-account editor.
TEST_F(Lists, DefaultAccountMenuActsOnItsOwnGrid)
{
    const QString accounts = QStringLiteral("NORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE");
    const QString defaults = QStringLiteral("NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT");
    db::Query::State stateShown = db::Query::State::Inactive;
    QString idShown;
    // The one Yes is meant for the Ctrl+Delete near the end. Cancelling the two default-account
    // editors asks nothing, which the check on questions() confirms.
    prompts.answers = {ui::Answer::Yes};
    openExisting(2, [&](TF_Tipo_Baixa_Detalhe& f) {
        EXPECT_EQ(f.defaultAdd1->text(), QStringLiteral("&Adiciona"));
        EXPECT_EQ(f.defaultAdd1->shortcut(), QKeySequence(Qt::Key_Insert));
        EXPECT_EQ(f.defaultModify1->text(), QStringLiteral("&Modifica"));
        EXPECT_EQ(f.defaultRemove1->text(), QStringLiteral("&Exclui"));
        EXPECT_EQ(f.defaultRemove1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
        EXPECT_EQ(f.defaultAccountsGrid->contextMenuPolicy(), Qt::CustomContextMenu);

        // Moves off the first row, so that an editor which always opened the first one would show
        // a different id.
        f.Q_Conta_Default->last();
        const QString lastId = f.Q_Conta_Default->fieldByName(QStringLiteral("ID_TIPO_BAIXA_CONTA_DEFAULT")).asString();
        onShow(QStringLiteral("F_Tipo_Baixa_Detalhe_Conta_Default"), [&](QDialog&) {
            // Read while the window is open, because Cancela ends the edit and the state would be
            // gone afterwards.
            stateShown = f.Q_Conta_Default->state();
            idShown = f.Q_Conta_Default->fieldByName(QStringLiteral("ID_TIPO_BAIXA_CONTA_DEFAULT")).asString();
            f.F_Tipo_Baixa_Detalhe_Conta_Default->Cancela();
        });
        f.defaultModify1->trigger();
        EXPECT_EQ(stateShown, db::Query::State::Edit);
        EXPECT_EQ(idShown, lastId);

        onShow(QStringLiteral("F_Tipo_Baixa_Detalhe_Conta_Default"),
               [&](QDialog&) {
                   // The inserted row is cancelled as well, so the list is back to its two stored
                   // accounts before the delete.
                   stateShown = f.Q_Conta_Default->state();
                   f.F_Tipo_Baixa_Detalhe_Conta_Default->Cancela();
               });
        // The keys belong to this grid's own menu, so its tab must be showing and the grid must
        // have the focus for them to reach it.
        f.showTab(TF_Tipo_Baixa_Detalhe::Banco);
        f.defaultAccountsGrid->setFocus();
        QTest::keyClick(f.defaultAccountsGrid, Qt::Key_Insert);
        EXPECT_EQ(stateShown, db::Query::State::Insert) << "Insert on the grid adds a default account";

        // Puts the query on a stored row after the cancelled insert, so the delete has a definite
        // target. The list then goes from two rows to one.
        f.Q_Conta_Default->first();
        f.defaultAccountsGrid->setFocus();
        QTest::keyClick(f.defaultAccountsGrid, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(f.Q_Conta_Default->recordCount(), 1);
    });
    EXPECT_EQ(questions().join(QLatin1Char('|')).toStdString(), "Deseja excluir registro?");
    EXPECT_EQ(count(defaults, QStringLiteral("CODIGO_TIPO_BAIXA = 2")), 1);
    EXPECT_EQ(count(accounts, QStringLiteral("CODIGO_TIPO_BAIXA = 2")), 2) << "the accounts list is not touched";
    EXPECT_TRUE(errorsShown.empty());
}

// A user who may only view: every list button and menu entry is off, the
// species look-up too, and a later new type gets them back.
TEST_F(Lists, ViewOnlyLocksEveryListCommand)
{
    // Only NO_UPDATE is set, yet the adds and removes are expected to be off as well: changing a
    // list counts as altering the type it belongs to.
    execute(QStringLiteral("INSERT INTO NORVA.RESTRICAO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
                           "VALUES ('NORVA', 0, 1, 0)"));
    openExisting(2, [&](TF_Tipo_Baixa_Detalhe& f) {
        for (QToolButton* button : {f.b_adiciona1, f.b_exclui1, f.SpeedButton1, f.b_modifica, f.SpeedButton2,
                                    f.SpeedButton3, f.SpeedButton4, f.BTN_Especie})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        for (QAction* entry : {f.accountsAdd1, f.defaultAdd1, f.defaultModify1, f.defaultRemove1})
            EXPECT_FALSE(entry->isEnabled()) << entry->objectName().toStdString();
    });
    execute(QStringLiteral("DELETE FROM NORVA.RESTRICAO_USUARIO WHERE USUARIO = 'NORVA'"));
    // With the restriction deleted, the same commands must be enabled again, which shows that the
    // earlier lock does not carry over to the next type opened.
    openNew([&](TF_Tipo_Baixa_Detalhe& f) {
        EXPECT_TRUE(f.SpeedButton1->isEnabled());
        EXPECT_TRUE(f.defaultRemove1->isEnabled());
        EXPECT_TRUE(f.SpeedButton3->isEnabled());
        f.Cancela();
    });
}

// Same rule as for users, through the default-account editor. The counts are taken while that
// editor is open, when the type must already be stored.
TEST_F(Lists, DefaultAccountOfANewTypeSavesTheTypeFirst)
{
    int code = 0;
    int typeRows = -1;
    QString typeOfRow;
    bool modifyShown = false;
    openNew([&](TF_Tipo_Baixa_Detalhe& f) {
        code = Q_Tipo_Baixa->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger();
        typeInto(*f.descriptionEdit, QStringLiteral("com conta"));
        onShow(QStringLiteral("F_Tipo_Baixa_Detalhe_Conta_Default"), [&](QDialog&) {
            typeRows = count(QStringLiteral("NORVA_FIN.TIPO_BAIXA"),
                             QStringLiteral("CODIGO_TIPO_BAIXA = ") + QString::number(code));
            // The new row must carry the type's code from the start, since that is what links it
            // to the type just saved.
            typeOfRow = f.Q_Conta_Default->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asString();
        });
        f.SpeedButton1->click();
        // Nothing to modify in an empty list.
        onShow(QStringLiteral("F_Tipo_Baixa_Detalhe_Conta_Default"), [&](QDialog&) { modifyShown = true; });
        // The list is empty here, so the handler registered just above exists only to notice a
        // window that should not open.
        f.b_modifica->click();
    });
    EXPECT_EQ(typeRows, 1);
    EXPECT_EQ(typeOfRow, QString::number(code));
    EXPECT_FALSE(modifyShown);
    EXPECT_TRUE(errorsShown.empty());
}

} // namespace
