// The seams every window relies on: the exception route, the modal driver,
// the busy pointer and the language dispatcher, which puts every window's
// texts in the language chosen.

#include "platform/db/errors.h"
#include "platform/ui/seams/busy_cursor.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/window/form.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"
#include "platform/ui/window/language_dispatcher.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace norva;

namespace {

// Records what reaches the application's handler; unbinds it afterwards.
class RouteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures the fixture, so it must not stay bound once the test object is
        // gone; TearDown replaces it with an empty one.
        ui::setExceptionHandler([this](QObject* sender, std::exception_ptr error) {
            senders.push_back(sender);
            messages << ui::exceptionMessage(error);
        });
    }
    void TearDown() override { ui::setExceptionHandler({}); }

    std::vector<QObject*> senders;
    QStringList messages;
};

TEST_F(RouteTest, EventHandlerErrorsReachTheHandlerAndAbortIsPassedOver)
{
    QPushButton button;
    int runs = 0;
    // Each click takes another way out: a database error, then Abort, then a plain standard
    // exception. Three runs therefore leave two messages, because Abort ends the action without
    // being reported.
    ui::connectGuarded(&button, &QPushButton::clicked, &button, [&] {
        ++runs;
        if (runs == 1)
            throw db::DatabaseError(QStringLiteral("ORA-00001: unique constraint"));
        if (runs == 2)
            throw db::Abort();
        throw std::runtime_error("falhou");
    });
    for (int i = 0; i < 3; ++i)
        button.click(); // nothing escapes into the event loop

    EXPECT_EQ(runs, 3);
    EXPECT_EQ(messages, (QStringList{"ORA-00001: unique constraint", "falhou"}));
    ASSERT_EQ(senders.size(), 2u);
    // The sender handed on is the object whose signal was connected, which tells the handler where
    // the error arose.
    EXPECT_EQ(senders[0], &button);
}

TEST_F(RouteTest, AFailingHandlerDoesNotThrow)
{
    // This takes the place of the recording handler from SetUp. An exception thrown while another
    // is being reported must stop inside reportException, and a null sender is accepted there.
    ui::setExceptionHandler([](QObject*, std::exception_ptr) { throw std::runtime_error("no handler"); });
    EXPECT_NO_THROW(ui::reportException(nullptr, std::make_exception_ptr(std::runtime_error("x"))));
}

TEST_F(RouteTest, FormHandlersRunGuarded)
{
    class FailingShow : public ui::Form {
    protected:
        // Throws from inside show(). The error has to go to the handler instead of the caller, and
        // the form must still end up visible.
        void FormShow() override { throw db::DatabaseError(QStringLiteral("no show")); }
    } form;
    form.show();
    EXPECT_EQ(messages, QStringList{"no show"});
    EXPECT_TRUE(form.isVisible());
}

TEST(ModalSeam, DriverActsOnTheShownWindowAndItsResultIsReturned)
{
    ui::Form form;
    bool sawItShown = false;
    {
        // With a driver in place, execModal hands it the window once that is shown, so no user is
        // needed. The result 7 is neither Accepted nor Rejected, which proves that the value is
        // passed through unchanged. The driver holds only for this inner block.
        ui::ModalDriverScope driver([&](QDialog& window) {
            sawItShown = window.isVisible();
            window.done(7);
        });
        EXPECT_EQ(ui::execModal(form), 7);
    }
    EXPECT_TRUE(sawItShown);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(ui::hasModalDriver()) << "the scope puts the previous driver back";
}

TEST(ModalSeam, WindowLeftOpenByTheDriverIsClosedAsRejected)
{
    ui::Form form;
    // The driver returns without calling done(). execModal must then close the window itself
    // rather than wait for input that will not come.
    ui::ModalDriverScope driver([](QDialog&) {});
    EXPECT_EQ(ui::execModal(form), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
}

TEST(BusyCursor, RestoredOnEveryWayOut)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        // Two are alive when the exception is thrown, and unwinding destroys both. Qt keeps
        // override cursors on a stack, so a single one left behind would keep the wait cursor and
        // fail the last check.
        ui::BusyCursor busy;
        ui::BusyCursor nested;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("falhou no meio");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A window whose texts come from the translation files, as every window of
// ours: it puts them on when built and again on every change of language.
class TranslatedWindow : public ui::Form {
public:
    TranslatedWindow()
    {
        button = new QPushButton(this);
        label = new QLabel(this);
        // Must come after both children are created, since the override writes to them. A virtual
        // call made in a constructor reaches this class's own version, so the texts are in place
        // before anyone sees the window.
        retranslateUi();
    }
    void retranslateUi() override
    {
        // The base class goes first, so the texts set here are the ones that remain.
        ui::Form::retranslateUi();
        ++retranslations;
        // The context and the Portuguese source text together form the lookup key, so both have to
        // match the translation files exactly. Without an entry, translate returns the source text
        // itself.
        setWindowTitle(QCoreApplication::translate("norva::ui::ExceptionRoute", "Erro desconhecido"));
        button->setText(QCoreApplication::translate("norva::ui::DBEdit", "'%1' não é um número válido."));
        label->setText(QCoreApplication::translate("norva::ui::DBEdit", "um texto sem tradução"));
    }
    QPushButton* button;
    QLabel* label;
    // Counts the run in the constructor too.
    int retranslations = 0;
};

TEST(Captions, FollowTheActiveLanguage)
{
    ui::LanguageDispatcher dispatcher;
    QSignalSpy changes(&dispatcher, &ui::LanguageDispatcher::languageChanged);
    TranslatedWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Erro desconhecido"));

    // No event loop runs between this call and the checks, so the retranslation has to happen
    // within the call.
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Unknown error")) << "open windows change before it returns";
    EXPECT_EQ(window.button->text(), QStringLiteral("'%1' is not a valid number."));
    EXPECT_EQ(window.label->text(), QStringLiteral("um texto sem tradução")) << "a missing translation keeps Portuguese";

    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Error desconocido"));
    EXPECT_EQ(window.button->text(), QStringLiteral("'%1' no es un número válido."));

    // Outside 1 to 3 is Portuguese.
    dispatcher.setActiveLanguage(7);
    // The 7 is stored as 1, not kept as given. As the language before it was 2, this is a real
    // change and is announced too.
    EXPECT_EQ(dispatcher.activeLanguage(), 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Erro desconhecido"));
    // One signal for each of the three calls: to 3, to 2 and back to 1. The window adds its run at
    // construction, which makes at least four retranslations.
    EXPECT_EQ(changes.count(), 3);
    EXPECT_GE(window.retranslations, 4);
}

} // namespace

namespace {

// The question box speaks the interface language: Qt's standard buttons in
// the dispatcher's language, the question's detail under its text.
TEST(Prompts, QuestionButtonsFollowTheInterfaceLanguage)
{
    // The ampersands mark the keyboard shortcut letters and are part of the text a button returns,
    // so they belong in the expected values.
    const struct {
        int language;
        const char* yes;
        const char* no;
        const char* cancel;
    } cases[] = {
        {1, "&Sim", "&Não", "Cancelar"},
        {2, "&Sí", "&No", "Cancelar"},
        {3, "&Yes", "&No", "Cancel"},
    };
    ui::LanguageDispatcher dispatcher;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is set before the box is built, and each turn builds a new box, so the
        // buttons are checked as created in that language.
        dispatcher.setActiveLanguage(c.language);
        // The final true asks for a Cancel button as well; button() gives null for one the box
        // lacks, and the check on Cancel below reads through it.
        const auto box = ui::makeQuestionBox(QStringLiteral("Deseja excluir registro?"),
                                             QStringLiteral("12 - DEVOLUÇÃO INTEGRAL"), true);
        EXPECT_EQ(box->text(), QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(box->informativeText(), QStringLiteral("12 - DEVOLUÇÃO INTEGRAL"));
        EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QString::fromUtf8(c.yes));
        EXPECT_EQ(box->button(QMessageBox::No)->text(), QString::fromUtf8(c.no));
        EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QString::fromUtf8(c.cancel));
    }
    // Back to Portuguese, so that the Spanish or English of the last turn does not carry over.
    dispatcher.setActiveLanguage(1);
}

// Messages said while work runs wait for it to end, in order; questions
// cannot wait.
TEST(Prompts, DeferredMessagesAreShownInOrderWhenReplayed)
{
    ui::ScriptedPrompts shown;
    // Wraps the scripted prompts: messages are held back here, while questions go straight to the
    // wrapped object.
    ui::DeferredPrompts held(shown);
    held.message(QStringLiteral("primeira"), ui::MessageIcon::Error);
    // The answer has to be queued before the question is asked, since the question returns at once
    // with it.
    shown.answers = {ui::Answer::Yes};
    EXPECT_EQ(held.question(QStringLiteral("continuar?"), false), ui::Answer::Yes);
    held.message(QStringLiteral("segunda"), ui::MessageIcon::Warning);
    // The question overtakes the message said before it, so the single entry is the question while
    // the first message is still held.
    ASSERT_EQ(shown.shown.size(), 1u) << "only the question went through";
    held.replay();
    // The second message was said after the question, yet the replay keeps the order among
    // messages. Each also keeps its own icon: the last one shown is the warning, not the error.
    EXPECT_EQ(shown.messages(), (QStringList{QStringLiteral("primeira"), QStringLiteral("segunda")}));
    EXPECT_EQ(shown.shown.back().icon, ui::MessageIcon::Warning);
    EXPECT_TRUE(held.empty());
}

} // namespace
