// AtualizaValueFields on the demo banks: the current row takes what another
// session wrote and counts as unchanged; a key no longer in the database
// leaves the row as it was; another row's pending change stays pending and
// is written by the next apply; a principal statement that does not line
// up with MainTable fails with an error naming the difference.

#include "entry_grid2_fixture.h"

#include "platform/db/errors.h"

#include <stdexcept>

using namespace norva;
using test_support::BancoList;

namespace {

// The key column passed to AtualizaValueFields, and the same column that moveTo searches by and
// the update object's WHERE clauses match on.
const QString kCode = QStringLiteral("CODIGO_BANCO");

class EntryGrid2Refresh : public test_support::EntryGrid2Fixture {
protected:
    // Asks the database directly instead of the list's query, so a change that is posted but not
    // yet applied shows in currentName and not here.
    QString storedName(int code)
    {
        return session.host.connection
            ->queryValue(QStringLiteral("SELECT NOME FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO = %1").arg(code))
            .toString();
    }

    // Reads whichever row the cursor is on, so moveTo has to come first.
    static QString currentName(db::Query& query) { return query.fieldByName(QStringLiteral("NOME")).asString(); }
};

TEST_F(EntryGrid2Refresh, RowChangedByAnotherSessionIsReadAgain)
{
    BancoList list;
    show(list);
    auto other = otherSession();
    // The list read its rows at show, so this write leaves its copy of bank 237 out of date.
    other->execute(QStringLiteral("UPDATE NORVA_FIN.BANCO SET NOME = 'Bradesco S.A.' WHERE CODIGO_BANCO = 237"));
    moveTo(*list.Q_Banco, 237);
    const int row = list.Q_Banco->recNo();

    list.AtualizaValueFields(kCode);

    EXPECT_EQ(currentName(*list.Q_Banco), QStringLiteral("Bradesco S.A."));
    // The modify statement binds the old value as :OLD_NOME in its WHERE clause. If it stayed
    // 'Bradesco', a later edit of this row would match nothing in the database.
    EXPECT_EQ(list.Q_Banco->fieldByName(QStringLiteral("NOME")).oldValue().toString(), QStringLiteral("Bradesco S.A."));
    EXPECT_EQ(list.Q_Banco->updateStatus(), db::UpdateStatus::Unmodified);
    // Cached updates are on, so refreshed values must not be recorded as a user's edit, or the
    // next apply would write them back.
    EXPECT_FALSE(list.Q_Banco->updatesPending());
    EXPECT_EQ(list.Q_Banco->recNo(), row) << "the list is not read again";
    EXPECT_EQ(list.DBGrid1->model()->index(row, 1).data().toString(), QStringLiteral("Bradesco S.A."));
    EXPECT_EQ(list.Q_Banco->state(), db::Query::State::Browse);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(EntryGrid2Refresh, KeyNoLongerInTheDatabaseLeavesTheRowAsItWas)
{
    // Inserted before the window is shown, because moveTo can only find rows the list has already
    // read.
    execute(QStringLiteral("INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'Banco Temporário')"));
    BancoList list;
    show(list);
    auto other = otherSession();
    other->execute(QStringLiteral("DELETE FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO = 999"));
    moveTo(*list.Q_Banco, 999);
    // Taken after the delete, yet it still holds 'Banco Temporário', since it comes from the rows
    // in memory. Comparing all names also catches a row dropped or shifted by the refresh.
    const QStringList before = names(*list.Q_Banco);

    list.AtualizaValueFields(kCode);

    EXPECT_EQ(names(*list.Q_Banco), before);
    EXPECT_EQ(currentName(*list.Q_Banco), QStringLiteral("Banco Temporário"));
    EXPECT_EQ(list.Q_Banco->updateStatus(), db::UpdateStatus::Unmodified);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(nested.empty());
}

TEST_F(EntryGrid2Refresh, AnotherRowsPendingChangeStaysPending)
{
    BancoList list;
    show(list);
    db::Query& q = *list.Q_Banco;
    moveTo(q, 1);
    q.edit();
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("BB pendente"));
    // With cached updates, post keeps the change in the query; the stored name stays 'Banco do
    // Brasil' until applyUpdates.
    q.post();
    auto other = otherSession();
    other->execute(QStringLiteral("UPDATE NORVA_FIN.BANCO SET NOME = 'Itaú' WHERE CODIGO_BANCO = 341"));
    moveTo(q, 341);

    list.AtualizaValueFields(kCode);

    EXPECT_EQ(currentName(q), QStringLiteral("Itaú"));
    EXPECT_EQ(q.updateStatus(), db::UpdateStatus::Unmodified);
    moveTo(q, 1);
    EXPECT_EQ(currentName(q), QStringLiteral("BB pendente"));
    EXPECT_EQ(q.updateStatus(), db::UpdateStatus::Modified);
    EXPECT_EQ(storedName(1), QStringLiteral("Banco do Brasil")) << "nothing written by the refresh";

    // The modify statement looks for the old name as well as the code, so this write succeeds only
    // if the refresh left row 1's old values alone.
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(storedName(1), QStringLiteral("BB pendente"));
    EXPECT_EQ(storedName(341), QStringLiteral("Itaú"));
}

// A principal statement (from SetMaintableFiltro) that does not match
// MainTable by position, and the words the error must name.
struct MismatchCase {
    const char* name;
    // Goes to SetMaintableFiltro as the principal statement, while mainSql is what the list itself
    // opens.
    const char* filterSql;
    const char* mainSql;
    const char* named;
};

class RefreshMismatch : public EntryGrid2Refresh, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(RefreshMismatch, FailsNamingItAndLeavesTheRow)
{
    const MismatchCase& c = GetParam();
    BancoList list(QString::fromUtf8(c.mainSql));
    // Parented to the list, which deletes it together with its other queries.
    auto* filtro = new db::Query(&list, session::kDatabaseName);
    filtro->setSql(QString::fromUtf8(c.filterSql));
    list.SetMaintableFiltro(filtro);
    // Only the ParameterCount case has :minimo. The value 0 lets bank 237 through, and it must be
    // set before show opens the query.
    if (list.Q_Banco->findParam(QStringLiteral("minimo")))
        list.Q_Banco->paramByName(QStringLiteral("minimo")).setAsInteger(0);
    show(list);
    auto other = otherSession();
    other->execute(QStringLiteral("UPDATE NORVA_FIN.BANCO SET NOME = 'Outro' WHERE CODIGO_BANCO = 237"));
    moveTo(*list.Q_Banco, 237);

    // Stays empty when nothing is thrown, so the contains checks below fail in that case too.
    QString error;
    try {
        list.AtualizaValueFields(kCode);
    } catch (const std::logic_error& e) {
        // The window's statements disagree: its programmer's mistake.
        error = QString::fromStdString(e.what());
    }
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.named))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Q_Banco"))) << error.toStdString();
    // The database says 'Outro' by now, so the old name proves that no value was taken over before
    // the error.
    EXPECT_EQ(currentName(*list.Q_Banco), QStringLiteral("Bradesco"));
    EXPECT_EQ(list.Q_Banco->state(), db::Query::State::Browse);
}

// Each case differs in one respect. The principal statement's count comes first in the message, as
// in "1 columns against 2", and columns are numbered from 1, so NOME_BANCO is column 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefreshMismatch,
    ::testing::Values(
        MismatchCase{"ColumnCount", "SELECT CODIGO_BANCO FROM NORVA_FIN.BANCO",
                     "SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO", "1 columns against 2"},
        MismatchCase{"ColumnNames", "SELECT CODIGO_BANCO, NOME AS NOME_BANCO FROM NORVA_FIN.BANCO",
                     "SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO", "column 2 is NOME_BANCO, in MainTable NOME"},
        MismatchCase{"ParameterCount", "SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO",
                     "SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO > :minimo",
                     "0 parameters against 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryGrid2Refresh, ParametersOfThePrincipalStatementAreCarriedOver)
{
    BancoList list(QStringLiteral("SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO > :minimo"));
    // The refresh needs this value too: with :minimo left null, the condition would match no row
    // and bank 748 would keep its old name.
    list.Q_Banco->paramByName(QStringLiteral("minimo")).setAsInteger(200);
    show(list);
    auto other = otherSession();
    other->execute(QStringLiteral("UPDATE NORVA_FIN.BANCO SET NOME = 'Sicredi Sul' WHERE CODIGO_BANCO = 748"));
    moveTo(*list.Q_Banco, 748);

    list.AtualizaValueFields(kCode);
    EXPECT_EQ(currentName(*list.Q_Banco), QStringLiteral("Sicredi Sul"));
}

} // namespace
