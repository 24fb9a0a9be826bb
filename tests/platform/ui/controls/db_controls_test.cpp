// The data-bound controls over a real query on a small embedded database.

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "support/scratch_database.h"
#include "platform/ui/controls/data_source.h"
#include "platform/ui/controls/db_background.h"
#include "platform/ui/controls/db_check_box.h"
#include "platform/ui/controls/db_edit.h"
#include "platform/ui/controls/db_memo.h"
#include "platform/ui/controls/db_radio_group.h"
#include "platform/ui/controls/db_text.h"
#include "platform/ui/controls/db_type_selector.h"
#include "platform/ui/seams/exception_route.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLayout>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace norva;
using namespace norva::ui;
using db::Query;
using db::Value;

// GoogleTest finds PrintTo through the namespace of the argument's type, so this overload has to
// be in the global one, where QString lives.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace norva::db {
// Sits in norva::db for the same lookup, beside Value. A null prints as the word null, which keeps
// it apart from an empty text in a failure message.
inline void PrintTo(const Value& v, std::ostream* os)
{
    *os << (v.isNull() ? std::string("null") : v.toString().toStdString());
}
} // namespace norva::db

namespace {

// One call of the exception handler set in SetUp. The sender is kept only to compare its address
// with that of the control under test.
struct ReportedError {
    QObject* sender;
    QString message;
};


// Three records with a text, a type code, a flag, an option, a number, a
// date and a multi-line note; the third holds an unknown code and nulls.
class DataControlsTest : public ::testing::Test {
protected:
    // Builds the chain from the bottom up: connection, database, query, data source, window. The
    // query names the same Data_Base as the database object, which therefore has to exist and hold
    // its handle before the query opens.
    void SetUp() override
    {
        // A fatal failure here ends SetUp and GoogleTest skips the test body, but TearDown still
        // runs; resetting the pointers that are still null does nothing.
        ASSERT_TRUE(dir.isValid());
        connection = norva::test_support::openScratchDatabase(dir.path(), QStringLiteral("NORVA"),
                                                              {QStringLiteral("NORVA_FIN")});
        connection->execute(QStringLiteral(
            "CREATE TABLE NORVA_FIN.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), TIPO VARCHAR2(2), "
            "ATIVO NUMBER(1), OPCAO NUMBER(1), VALOR NUMBER(15,2), DATA DATE, OBS VARCHAR2(200))"));
        // The values in each list below follow the order of the placeholders, from :id to :obs.
        const QString insert = QStringLiteral(
            "INSERT INTO NORVA_FIN.ITEM (ID, NOME, TIPO, ATIVO, OPCAO, VALOR, DATA, OBS) "
            "VALUES (:id, :nome, :tipo, :ativo, :opcao, :valor, :data, :obs)");
        connection->execute(insert, {1, "PRIMEIRO", "B", 1, 0, 10.5, QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                     "linha 1\nlinha 2"});
        connection->execute(insert, {2, "SEGUNDO", "N", 0, 2, 7, QDateTime(QDate(2024, 12, 25), QTime(0, 0)),
                                     Value()});
        connection->execute(insert, {3, "terceiro", "X", Value(), Value(), Value(), Value(), Value()});
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(connection->handle());

        query = std::make_unique<Query>(nullptr, QStringLiteral("Data_Base"));
        // The order by id fixes what the tests mean by a position: first() is record 1, next()
        // record 2 and last() record 3.
        query->setSql(QStringLiteral("select * from norva_fin.item order by id"));
        query->setCachedUpdates(true);
        query->open();
        source = std::make_unique<DataSource>(nullptr, query.get());

        window = std::make_unique<QWidget>();
        // Errors raised inside a control's event handling end up here instead of at the caller, so
        // tests read them from the errors list. The lambda holds the fixture's this pointer, which
        // is why TearDown removes it.
        setExceptionHandler([this](QObject* sender, std::exception_ptr error) {
            errors.push_back({sender, ui::exceptionMessage(error)});
        });
    }

    void TearDown() override
    {
        // Taken out first, so that nothing can call into the fixture once it is being dismantled.
        setExceptionHandler({});
        // Undoes SetUp in reverse. The window goes first because it owns the controls, which are
        // bound to the source; the source goes before the query it was built on, and the
        // connection last, since the database uses its handle.
        window.reset();
        source.reset();
        query.reset();
        database.reset();
        connection.reset();
    }

    // A control of the window, bound to `fieldName`, at its natural size
    // with its parts laid out, so that a click at its centre lands on it.
    template <typename Control>
    Control* bound(Control* control, const char* fieldName)
    {
        control->setDataSource(source.get());
        control->setDataField(QString::fromLatin1(fieldName));
        // The window is never shown, so no show event gives the control a size; it is set here by
        // hand.
        control->resize(control->sizeHint());
        // For the same reason a pending layout would not run by itself, and child buttons would
        // not yet be in their places when a test clicks them.
        if (control->layout())
            control->layout()->activate();
        return control;
    }

    template <typename Control>
    Control* bound(const char* fieldName)
    {
        // The window becomes the parent and deletes the control in TearDown, so tests hold plain
        // pointers. A test that deletes one earlier is fine too, as Qt then takes it off the
        // parent's list.
        return bound(new Control(window.get()), fieldName);
    }

    // Positions follow the order of the addType calls: C is 0, B is 1, N is 2. Record 1 holds B
    // and so shows position 1; the X of record 3 matches none and shows -1. The types go in before
    // binding, so the first record finds its entry at once.
    DBTypeSelector* selector()
    {
        auto* s = new DBTypeSelector(window.get());
        s->addType(QStringLiteral("Cheque"), "C");
        s->addType(QStringLiteral("Banco"), "B");
        s->addType(QStringLiteral("Nota"), "N");
        return bound(s, "TIPO");
    }

    // Reads the current record of the query, including what an edit has written but not yet
    // posted, so it tells whether a control's text really reached the field.
    Value fieldValue(const char* name) { return query->fieldByName(QString::fromLatin1(name)).value(); }

    // Sends the focus event straight to the widget, as a window that is not shown gets no real
    // focus changes. sendEvent returns after the event was handled, so callers can check the
    // results right away.
    static void leave(QWidget* widget, Qt::FocusReason reason = Qt::TabFocusReason)
    {
        QFocusEvent event(QEvent::FocusOut, reason);
        QApplication::sendEvent(widget, &event);
    }

    // Declared first and therefore destroyed last: the directory with the database files is
    // removed after everything that uses them.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<Query> query;
    std::unique_ptr<DataSource> source;
    std::unique_ptr<QWidget> window;
    std::vector<ReportedError> errors;
};

} // namespace

// ---- showing the current record ----------------------------------------------

TEST_F(DataControlsTest, ControlsShowTheCurrentRecordAndFollowTheQuery)
{
    auto* nome = bound<DBEdit>("NOME");
    auto* valor = bound<DBEdit>("VALOR");
    auto* data = bound<DBEdit>("DATA");
    auto* label = bound<DBText>("NOME");
    auto* obs = bound<DBMemo>("OBS");
    auto* ativo = bound<DBCheckBox>("ATIVO");
    auto* opcao = new DBRadioGroup(window.get());
    // Each option's value equals its index, so the expected index is simply the stored OPCAO: 0 on
    // record 1 and 2 on record 2.
    for (int v = 0; v < 3; ++v)
        opcao->addOption(QStringLiteral("Opção %1").arg(v), v);
    bound(opcao, "OPCAO");
    auto* tipo = selector();

    // Turns what each kind of control shows into a string, so that one table and one loop can
    // check them all.
    struct Case {
        const char* name;
        DataControl* control;
        std::function<QString()> shown;
        // On records 1, 2 and 3, then with the query closed.
        QStringList expected;
    };
    // Numbers are shown with a decimal comma and dates as day/month/year. A null gives an empty
    // text, an unchecked box or the index -1, and a closed query gives the same.
    const std::vector<Case> cases = {
        {"edit of a text", nome, [=] { return nome->text(); }, {"PRIMEIRO", "SEGUNDO", "terceiro", ""}},
        {"edit of a number", valor, [=] { return valor->text(); }, {"10,5", "7", "", ""}},
        {"edit of a date", data, [=] { return data->text(); }, {"01/03/2024", "25/12/2024", "", ""}},
        {"text", label, [=] { return label->text(); }, {"PRIMEIRO", "SEGUNDO", "terceiro", ""}},
        {"memo", obs, [=] { return obs->toPlainText(); }, {"linha 1\nlinha 2", "", "", ""}},
        {"check box", ativo, [=] { return QString::number(ativo->isChecked()); }, {"1", "0", "0", "0"}},
        {"radio group", opcao, [=] { return QString::number(opcao->selectedIndex()); }, {"0", "2", "-1", "-1"}},
        {"type selector", tipo, [=] { return QString::number(tipo->position()); }, {"1", "2", "-1", "-1"}},
    };
    // The row picks the column of expected: 0 to 2 for the records, 3 for the closed query. The
    // trace puts the step's name into each failure message.
    auto expectShown = [&](int row, const char* step) {
        SCOPED_TRACE(step);
        for (const Case& c : cases)
            EXPECT_EQ(c.shown(), c.expected[row]) << c.name;
    };

    expectShown(0, "opened on the first record");
    query->next();
    expectShown(1, "next");
    query->next();
    expectShown(2, "next again");
    // Going back from the nulls of record 3 shows that a control emptied by a null fills again.
    query->prior();
    expectShown(1, "prior");
    // The query is only browsing here, yet the controls accept input, because the source starts an
    // edit on demand unless auto-edit is switched off.
    for (const Case& c : cases)
        EXPECT_FALSE(c.control->isReadOnly()) << c.name;

    query->close();
    expectShown(3, "closed");
    for (const Case& c : cases)
        EXPECT_TRUE(c.control->isReadOnly()) << c.name;
    // The qualified calls ask the Qt base classes, whose own flag is what stops typing; the loop
    // above asked the DataControl interface.
    EXPECT_TRUE(nome->QLineEdit::isReadOnly());
    EXPECT_TRUE(obs->QPlainTextEdit::isReadOnly());

    // The controls keep their binding while the query is closed and need no new setDataField.
    query->open();
    expectShown(0, "opened again");
}

TEST_F(DataControlsTest, ControlsFollowEditsPostAndCancelMadeByCode)
{
    auto* nome = bound<DBEdit>("NOME");
    auto* ativo = bound<DBCheckBox>("ATIVO");
    auto* tipo = selector();

    query->edit();
    // Written to the fields, not the controls: the new values must show at once, before any post.
    query->fieldByName("NOME").setValue("MUDADO");
    query->fieldByName("ATIVO").setValue(0);
    query->fieldByName("TIPO").setValue("N");
    EXPECT_EQ(nome->text(), "MUDADO");
    EXPECT_FALSE(ativo->isChecked());
    EXPECT_EQ(tipo->position(), 2);

    // Cancelling puts the record's old values back, and the controls have to hear of that as well.
    query->cancel();
    EXPECT_EQ(nome->text(), "PRIMEIRO");
    EXPECT_TRUE(ativo->isChecked());
    EXPECT_EQ(tipo->position(), 1);

    query->edit();
    query->fieldByName("NOME").setValue("GRAVADO");
    query->post();
    // Leaving the record and coming back makes the edit show the stored value afresh, not a text
    // left over from before the post.
    query->next();
    query->prior();
    EXPECT_EQ(nome->text(), "GRAVADO");
}

TEST_F(DataControlsTest, ControlsOfADeletedDataSourceShowNothing)
{
    auto* nome = bound<DBEdit>("NOME");
    auto* ativo = bound<DBCheckBox>("ATIVO");
    // The source goes while its controls live on, so they have to drop their pointer to it and
    // empty themselves. The later reset in TearDown then finds nothing to delete.
    source.reset();
    EXPECT_EQ(nome->text(), "");
    EXPECT_TRUE(nome->isReadOnly());
    EXPECT_FALSE(ativo->isChecked());
    EXPECT_EQ(nome->dataSource(), nullptr);
}

// ---- edits ---------------------------------------------------------------------

TEST_F(DataControlsTest, TypingWritesUpperCaseIntoTheFieldAfterAutoEdit)
{
    auto* nome = bound<DBEdit>("NOME");
    nome->setCharCase(DBEdit::CharCase::Upper);
    ASSERT_EQ(query->state(), Query::State::Browse);

    // With all the text selected, the first key replaces PRIMEIRO instead of adding to it.
    nome->selectAll();
    QTest::keyClicks(nome, "no");
    EXPECT_EQ(query->state(), Query::State::Edit);
    EXPECT_EQ(fieldValue("NOME"), Value("NO")); // written as typed, not on leaving
    // These letters must land behind NO. If handling the first write selected the text again, they
    // would replace it.
    QTest::keyClicks(nome, "vo nome");
    EXPECT_EQ(nome->text(), "NOVO NOME");
    EXPECT_EQ(fieldValue("NOME"), Value("NOVO NOME"));
    EXPECT_TRUE(errors.empty());

    query->post();
    EXPECT_EQ(nome->text(), "NOVO NOME");
    EXPECT_EQ(query->state(), Query::State::Browse);
}

TEST_F(DataControlsTest, ClearingAnEditWritesNull)
{
    auto* nome = bound<DBEdit>("NOME");
    nome->selectAll();
    QTest::keyClick(nome, Qt::Key_Delete);
    // An emptied edit stores null, not an empty text.
    EXPECT_TRUE(fieldValue("NOME").isNull());
}

TEST_F(DataControlsTest, ReadOnlyEditTakesNoTyping)
{
    // Two independent reasons for being read-only: the source may not start an edit, or the
    // control's own switch is on.
    struct Case {
        const char* name;
        bool autoEdit;
        bool ownReadOnly;
    };
    for (const Case& c : {Case{"auto-edit off, query browsing", false, false},
                          Case{"own read-only switch", true, true}}) {
        SCOPED_TRACE(c.name);
        source->setAutoEdit(c.autoEdit);
        auto* nome = bound<DBEdit>("NOME");
        // In the first case this passes false and the edit is still read-only: the control's own
        // switch cannot override the source.
        nome->setReadOnly(c.ownReadOnly);
        EXPECT_TRUE(nome->isReadOnly());

        QTest::keyClicks(nome, "xyz");
        EXPECT_EQ(nome->text(), "PRIMEIRO");
        EXPECT_EQ(fieldValue("NOME"), Value("PRIMEIRO"));
        EXPECT_EQ(query->state(), Query::State::Browse);
        // Otherwise this edit would stay bound to the source and react when the next pass changes
        // auto-edit.
        delete nome;
    }
}

TEST_F(DataControlsTest, EditWithoutAutoEditTakesTypingOnceCodeEdits)
{
    source->setAutoEdit(false);
    auto* nome = bound<DBEdit>("NOME");
    ASSERT_TRUE(nome->isReadOnly());

    // Once code has begun the edit, the source no longer has to, so the control opens for typing
    // without auto-edit.
    query->edit();
    EXPECT_FALSE(nome->isReadOnly());
    nome->selectAll();
    QTest::keyClicks(nome, "Outro");
    EXPECT_EQ(fieldValue("NOME"), Value("Outro"));

    // Cancelling returns the query to browsing, and with it the read-only state, besides restoring
    // the text.
    query->cancel();
    EXPECT_TRUE(nome->isReadOnly());
    EXPECT_EQ(nome->text(), "PRIMEIRO");
}

TEST_F(DataControlsTest, RefusedTextIsReportedAndTheFieldShownAgain)
{
    auto* valor = bound<DBEdit>("VALOR");
    valor->selectAll();
    // No number can begin with x, so the key is refused at once. A minus sign, which could still
    // become a number, waits instead, as the next test shows.
    QTest::keyClicks(valor, "x");

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].sender, valor);
    EXPECT_TRUE(errors[0].message.contains(QStringLiteral("'x' não é um número válido")))
        << errors[0].message.toStdString();
    // The refused text does not stay on screen: the edit shows the field's unchanged 10.5 again.
    EXPECT_EQ(valor->text(), "10,5");
    EXPECT_EQ(fieldValue("VALOR"), Value(10.5));
    // Nothing is held back for the moment the focus leaves, since the refusal has already been
    // dealt with.
    EXPECT_FALSE(valor->hasPendingText());
}

TEST_F(DataControlsTest, TextThatMayBecomeAValueWaitsUntilTheFocusLeaves)
{
    // One typed text and its outcome. The stored value is compared with the field, so a refused
    // text expects the old value of record 1 there.
    struct Case {
        const char* name;
        const char* fieldName;
        const char* typed;
        // Once the focus left: the field, the text, whether a refusal was reported.
        Value stored;
        QString shownAfter;
        bool reported;
    };
    // In -3 the minus sign alone is no number yet. In 4,50 the value is already 4.5 before the
    // last zero; rewriting the text from the field while typing would swallow that zero, so it
    // becomes 4,5 only on leaving. The last two never become values: they are reported and the
    // field's old value returns.
    const Case cases[] = {
        {"date typed digit by digit", "DATA", "25/12/2030", QDateTime(QDate(2030, 12, 25), QTime(0, 0)), "25/12/2030", false},
        {"negative number", "VALOR", "-3", -3, "-3", false},
        {"number with trailing zero", "VALOR", "4,50", 4.5, "4,5", false},
        {"lone minus sign", "VALOR", "-", 10.5, "10,5", true},
        {"date left half written", "DATA", "25/1", QDateTime(QDate(2024, 3, 1), QTime(0, 0)), "01/03/2024", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the edit begun by the previous pass, so each case starts from the stored values
        // of record 1. On the first pass there is none to undo.
        query->cancel();
        errors.clear();
        auto* edit = bound<DBEdit>(c.fieldName);
        edit->selectAll();
        QTest::keyClicks(edit, c.typed);
        EXPECT_TRUE(errors.empty()); // nothing is reported while typing
        EXPECT_EQ(edit->text(), c.typed);
        // Typing alone starts the edit, even where nothing could be written yet, as with the lone
        // minus sign.
        EXPECT_EQ(query->state(), Query::State::Edit);

        leave(edit);
        EXPECT_EQ(fieldValue(c.fieldName), c.stored);
        EXPECT_EQ(edit->text(), c.shownAfter);
        EXPECT_EQ(errors.size(), c.reported ? 1u : 0u);
        delete edit;
    }
}

TEST_F(DataControlsTest, ExitComesWhenTheFocusLeavesAfterTheTextReachedTheField)
{
    auto* nome = bound<DBEdit>("NOME");
    auto* valor = bound<DBEdit>("VALOR");
    QStringList seen;
    // Reads the field at the moment of the signal, so the order of writing and signalling shows in
    // the result.
    QObject::connect(nome, &DBEdit::exited, [&] { seen << fieldValue("NOME").toString(); });
    QObject::connect(valor, &DBEdit::exited, [&] {
        // Records the text shown, the field's value and the number of errors so far, in that
        // order.
        seen << QStringLiteral("%1 %2 %3").arg(valor->text()).arg(fieldValue("VALOR").toString()).arg(errors.size());
    });

    nome->selectAll();
    QTest::keyClicks(nome, "Saindo");
    leave(nome, Qt::PopupFocusReason); // a context menu is no exit
    // Switching to another window is no exit either: the control keeps its place and gets the
    // focus back on return.
    leave(nome, Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(seen.isEmpty());
    leave(nome);
    EXPECT_EQ(seen, QStringList{"Saindo"});

    valor->selectAll();
    QTest::keyClicks(valor, "-");
    leave(valor);
    // At the signal the refused minus sign was already replaced by 10,5, the field still held 10.5
    // and the one error had been reported. A slot on exited can therefore rely on text and field
    // agreeing.
    EXPECT_EQ(seen, (QStringList{"Saindo", "10,5 10.5 1"}));
}

// ---- check boxes ------------------------------------------------------------------

TEST_F(DataControlsTest, CheckBoxClickWritesOneOrZeroBeforeClicked)
{
    auto* ativo = bound<DBCheckBox>("ATIVO");
    QList<Value> atClick;
    // The slot notes what the field holds when clicked arrives; the list of 0 and then 1 proves
    // the write comes before the signal.
    QObject::connect(ativo, &QCheckBox::clicked, [&] { atClick << fieldValue("ATIVO"); });

    ASSERT_TRUE(ativo->isChecked());
    QTest::mouseClick(ativo, Qt::LeftButton);
    EXPECT_FALSE(ativo->isChecked());
    EXPECT_EQ(query->state(), Query::State::Edit);
    QTest::mouseClick(ativo, Qt::LeftButton);
    EXPECT_TRUE(ativo->isChecked());
    EXPECT_EQ(atClick, (QList<Value>{0, 1}));

    query->cancel();
    query->last(); // ATIVO is null
    EXPECT_FALSE(ativo->isChecked());
    // A null shows as unchecked, so the first toggle writes 1 and not 0.
    QTest::keyClick(ativo, Qt::Key_Space);
    EXPECT_EQ(fieldValue("ATIVO"), Value(1));
    EXPECT_TRUE(ativo->isChecked());
}

TEST_F(DataControlsTest, CheckBoxWritesItsConfiguredValues)
{
    auto* tipo = new DBCheckBox(QStringLiteral("Banco"), window.get());
    // Set before binding, so that the B of record 1 is compared with the right value and shows as
    // checked.
    tipo->setValueChecked("B");
    tipo->setValueUnchecked("N");
    bound(tipo, "TIPO");
    EXPECT_TRUE(tipo->isChecked());
    tipo->click();
    EXPECT_EQ(fieldValue("TIPO"), Value("N"));
    tipo->click();
    EXPECT_EQ(fieldValue("TIPO"), Value("B"));
}

TEST_F(DataControlsTest, ReadOnlyCheckBoxIgnoresTheUser)
{
    // With auto-edit off and the query browsing, the box is read-only. QCheckBox has no such mode
    // of its own, so the control has to keep mouse and keyboard from toggling it, and clicked must
    // stay silent too.
    source->setAutoEdit(false);
    auto* ativo = bound<DBCheckBox>("ATIVO");
    int clicks = 0;
    QObject::connect(ativo, &QCheckBox::clicked, [&] { ++clicks; });

    QTest::mouseClick(ativo, Qt::LeftButton);
    QTest::keyClick(ativo, Qt::Key_Space);
    EXPECT_TRUE(ativo->isChecked());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(fieldValue("ATIVO"), Value(1));
    EXPECT_EQ(query->state(), Query::State::Browse);
}

// ---- radio groups -------------------------------------------------------------------

TEST_F(DataControlsTest, SingleOptionGroupsOnOneColumnShowOneSelection)
{
    // Three groups with one option each, all on OPCAO, have to act like a single group spread over
    // the window. What links them is the shared field: a click writes it, and the other groups
    // update from it.
    std::vector<DBRadioGroup*> groups;
    for (int v = 0; v < 3; ++v) {
        auto* group = new DBRadioGroup(window.get());
        group->addOption(QStringLiteral("Opção %1").arg(v), v);
        groups.push_back(bound(group, "OPCAO"));
    }
    // One character per group, x for a checked option: "..x" means that only the third is marked.
    auto selected = [&] {
        QString marks;
        for (DBRadioGroup* g : groups)
            marks += g->option(0)->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
        return marks;
    };
    std::vector<int> clicks(3, 0);
    for (int i = 0; i < 3; ++i)
        QObject::connect(groups[i], &DBRadioGroup::clicked, [&clicks, i] { ++clicks[i]; });

    EXPECT_EQ(selected(), "x..");
    query->next();
    EXPECT_EQ(selected(), "..x");
    query->next();
    EXPECT_EQ(selected(), "...");
    // Moving between records changes the marks but is not a click.
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 0}));

    query->first();
    QTest::mouseClick(groups[2]->option(0), Qt::LeftButton);
    EXPECT_EQ(fieldValue("OPCAO"), Value(2));
    EXPECT_EQ(selected(), "..x");
    QTest::mouseClick(groups[1]->option(0), Qt::LeftButton);
    EXPECT_EQ(fieldValue("OPCAO"), Value(1));
    EXPECT_EQ(selected(), ".x.");
    // Only the group the user clicked signals; the ones that merely lost their mark do not, so the
    // first stays at 0.
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 1}));
}

TEST_F(DataControlsTest, RadioGroupSelectsTheMatchingOptionOrNone)
{
    auto* group = new DBRadioGroup(window.get());
    group->addOption(QStringLiteral("Nenhum"), 0);
    group->addOption(QStringLiteral("Um"), "1"); // a text option matches the number 1
    group->addOption(QStringLiteral("Dois"), 2);
    bound(group, "OPCAO");
    EXPECT_EQ(group->orientation(), Qt::Horizontal);
    // Connected after binding, so the first display of the record is not counted.
    int changes = 0;
    QObject::connect(group, &DBRadioGroup::valueChanged, [&] { ++changes; });

    QTest::mouseClick(group->option(1), Qt::LeftButton);
    EXPECT_EQ(fieldValue("OPCAO"), Value(1));
    EXPECT_EQ(group->selectedIndex(), 1);
    EXPECT_FALSE(group->option(0)->isChecked());

    // Clicking the selected option keeps it selected.
    QTest::mouseClick(group->option(1), Qt::LeftButton);
    // The click changes neither the mark nor the value, so changes stays at 1.
    EXPECT_TRUE(group->option(1)->isChecked());
    EXPECT_EQ(group->selectedIndex(), 1);
    EXPECT_EQ(changes, 1);

    query->cancel();
    query->last();
    EXPECT_EQ(group->selectedIndex(), -1);
    // In an exclusive Qt group the checked button cannot simply be unchecked, so showing no
    // selection at all needs its own care and is checked button by button.
    for (int i = 0; i < group->optionCount(); ++i)
        EXPECT_FALSE(group->option(i)->isChecked()) << i;
    // One for the click (0 to 1), one for the cancel (back to 0) and one for last() (to none).
    // last() goes straight to record 3, so the 2 of record 2 adds nothing.
    EXPECT_EQ(changes, 3);
}

TEST_F(DataControlsTest, ReadOnlyRadioGroupIgnoresTheUser)
{
    auto* group = new DBRadioGroup(window.get());
    group->addOption(QStringLiteral("Nenhum"), 0);
    group->addOption(QStringLiteral("Um"), 1);
    bound(group, "OPCAO");
    // Auto-edit is still on here, so it is the group's own switch alone that keeps the user out.
    group->setReadOnly(true);
    int clicks = 0;
    QObject::connect(group, &DBRadioGroup::clicked, [&] { ++clicks; });

    QTest::mouseClick(group->option(1), Qt::LeftButton);
    EXPECT_EQ(group->selectedIndex(), 0);
    // The mark itself is checked as well as the index, since the clicked radio button could
    // otherwise move it although the field stayed the same.
    EXPECT_TRUE(group->option(0)->isChecked());
    EXPECT_FALSE(group->option(1)->isChecked());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(query->state(), Query::State::Browse);
}

// ---- type selector -------------------------------------------------------------------

TEST_F(DataControlsTest, TypeSelectorSignalsChangesOfTheShownTypeAndUserClicks)
{
    auto* tipo = selector();
    // valueChanged follows the shown type whatever caused the change, while clicked follows only
    // the user's picks. The two counters are kept apart to show that.
    int changes = 0;
    int clicks = 0;
    QList<Value> atClick;
    QObject::connect(tipo, &DBTypeSelector::valueChanged, [&] { ++changes; });
    QObject::connect(tipo, &DBTypeSelector::clicked, [&] {
        ++clicks;
        atClick << fieldValue("TIPO");
    });
    // The user picks from the list and cannot type a code that is not in it.
    EXPECT_FALSE(tipo->isEditable());

    query->next(); // B -> N
    EXPECT_EQ(tipo->position(), 2);
    EXPECT_EQ(changes, 1);
    query->next(); // an unknown code
    EXPECT_EQ(tipo->position(), -1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(clicks, 0);

    query->first();
    EXPECT_EQ(changes, 3);
    // Down moves from B at position 1 to N at position 2 and counts as a pick, so both counters
    // rise by one.
    QTest::keyClick(tipo, Qt::Key_Down); // the user picks N
    EXPECT_EQ(fieldValue("TIPO"), Value("N"));
    EXPECT_EQ(query->state(), Query::State::Edit);
    EXPECT_EQ(tipo->position(), 2);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(clicks, 1);

    // QComboBox emits activated for a pick even when the item stays the same. It is emitted by
    // hand here: clicked must follow, valueChanged must not.
    emit tipo->activated(2); // the same item picked again
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(changes, 4);
    // Both slots already found N in the field, so the write precedes the signal here too.
    EXPECT_EQ(atClick, (QList<Value>{"N", "N"}));
}

TEST_F(DataControlsTest, ReadOnlyTypeSelectorIgnoresTheUser)
{
    auto* tipo = selector();
    tipo->setReadOnly(true);
    int clicks = 0;
    QObject::connect(tipo, &DBTypeSelector::clicked, [&] { ++clicks; });

    QTest::keyClick(tipo, Qt::Key_Down);
    QTest::mouseClick(tipo, Qt::LeftButton);
    EXPECT_EQ(tipo->position(), 1);
    EXPECT_EQ(fieldValue("TIPO"), Value("B"));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(query->state(), Query::State::Browse);

    // The same key works once the switch is off, which shows that the switch was what held it
    // back.
    tipo->setReadOnly(false);
    QTest::keyClick(tipo, Qt::Key_Down);
    EXPECT_EQ(fieldValue("TIPO"), Value("N"));
}

// A read-only selector looks it: no drop-down arrow, the face colour of a
// field that is off, and Tab passes it by; editable again, it looks so.
TEST_F(DataControlsTest, ReadOnlyTypeSelectorLooksReadOnly)
{
    auto* tipo = selector();
    // grab() paints the widget into a pixmap without showing it; this picture is the reference for
    // the comparisons below.
    const QImage editable = tipo->grab().toImage();
    EXPECT_NE(tipo->focusPolicy(), Qt::NoFocus);

    tipo->setReadOnly(true);
    const QImage readOnly = tipo->grab().toImage();
    EXPECT_EQ(tipo->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(readOnly, editable);
    // The right end, where the arrow is drawn, holds only the face colour
    // and the frame: no ink of an arrow in its middle.
    const QColor face = tipo->palette().color(QPalette::Button);
    // A point 10 pixels from the right edge and halfway down, well inside the frame and on the
    // arrow.
    const int x = readOnly.width() - 10;
    const int y = readOnly.height() / 2;
    EXPECT_EQ(QColor(readOnly.pixel(x, y)).rgb(), face.rgb());
    // Guards the sample point: if it missed the arrow, the check above would pass even with an
    // arrow drawn.
    EXPECT_NE(QColor(editable.pixel(x, y)).rgb(), face.rgb()) << "the editable one shows its arrow there";

    tipo->setReadOnly(false);
    EXPECT_NE(tipo->focusPolicy(), Qt::NoFocus);
    // The whole picture has to match, so no colour or style of the read-only look may be left
    // behind.
    EXPECT_EQ(tipo->grab().toImage(), editable);
}

// ---- memo ------------------------------------------------------------------------------

TEST_F(DataControlsTest, MemoWritesLinesAsTyped)
{
    // Starting from a null, the field's final value is exactly what was typed.
    query->next(); // OBS is null
    auto* obs = bound<DBMemo>("OBS");
    QTest::keyClicks(obs, "um");
    QTest::keyClick(obs, Qt::Key_Return);
    QTest::keyClicks(obs, "dois");
    EXPECT_EQ(query->state(), Query::State::Edit);
    // The Return key ends up in the field as a single line feed, the same form as the note stored
    // with record 1.
    EXPECT_EQ(fieldValue("OBS"), Value("um\ndois"));
    EXPECT_EQ(obs->toPlainText(), "um\ndois");
}

// ---- background --------------------------------------------------------------------------

TEST_F(DataControlsTest, BackgroundSwitchesBetweenWindowAndButtonFace)
{
    auto* edit = bound<DBEdit>("NOME");
    // The application's palette for this kind of widget, not the edit's own, so it stays a valid
    // reference after setBackground changes the edit.
    const QPalette standard = QApplication::palette(edit);
    // If the style gave both roles the same colour, the checks below could not tell the two
    // backgrounds apart.
    ASSERT_NE(standard.color(QPalette::Base), standard.color(QPalette::Button));

    setBackground(*edit, Background::ButtonFace);
    EXPECT_EQ(edit->palette().color(QPalette::Base), standard.color(QPalette::Button));
    // The disabled group has colours of its own, so a switched-off edit takes the disabled button
    // colour, not the active one.
    EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Base),
              standard.color(QPalette::Disabled, QPalette::Button));
    EXPECT_EQ(backgroundOf(*edit), Background::ButtonFace);

    // Going back restores the standard base colour, and backgroundOf has to report the change in
    // both directions.
    setBackground(*edit, Background::Window);
    EXPECT_EQ(edit->palette().color(QPalette::Base), standard.color(QPalette::Base));
    EXPECT_EQ(backgroundOf(*edit), Background::Window);
}
