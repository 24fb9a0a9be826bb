// Long custody work in the host's windows: a remittance of 100,000 cheques
// and an import of 100,000 return lines, with the progress dialog shown and
// its "Cancelar" pressed partway (no file, nothing stored), then each run to
// its end. Offscreen, on a fresh demo database with the real module loaded;
// the dialog shows at once (minimum duration 0) and a timer, which fires
// from inside the dialog's own event processing, watches it.
// On the command line, norva-host shows progress only on a terminal (a
// pseudo-terminal here), where Ctrl+C cancels cleanly; a pipe sees nothing.

#include "windows/custody_dialogs.h"
#include "support/test_database.h"
#include "host_process.h"
#include "runtime/host_session.h"
#include "windows/progress_dialog.h"
#include "support/custody_volume.h"

#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/seams/prompts.h"
#include "server/database_server.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

using namespace norva;
using host::HostSession;
using test_support::CustodyVolume;

// Watches a window's progress dialog while the work runs: keeps what it
// showed and presses "Cancelar" once the bar passes `cancelAt` thousandths.
class ProgressWatcher {
public:
    // With the default cancelAt of -1 the watcher records and presses nothing. The window is held
    // by reference, so it must outlive the watcher; the tests declare the window first, which
    // destroys it last.
    explicit ProgressWatcher(QWidget& window, int cancelAt = -1) : window_(window), cancelAt_(cancelAt)
    {
        // An interval of 0 makes the timer fire whenever events are processed, so look() runs in
        // the test's own thread, in between steps of the work, and needs no locking.
        timer_.setInterval(0);
        // timer_ is the connection's context object, so the connection ends with the watcher and
        // look() cannot run on a destroyed one.
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }

    bool shown = false;
    // Starts below the initial maximum of 0, so a dialog that was not seen gives -1 against 0 and
    // the "reached its end" comparison fails instead of passing by chance.
    int highest = -1;
    int maximum = 0;
    QString label;
    bool pressedCancel = false;

private:
    void look()
    {
        // Looked up afresh on each tick: the dialog does not exist before the work starts, and a
        // pointer kept from an earlier tick could dangle once it is gone.
        auto* dialog = window_.findChild<QProgressDialog*>();
        if (!dialog || !dialog->isVisible())
            return;
        shown = true;
        // The peak is kept, not the last value, because a QProgressDialog that is reset drops its
        // bar back below the minimum.
        highest = std::max(highest, dialog->value());
        maximum = dialog->maximum();
        label = dialog->labelText();
        // Pressing waits for the bar to reach the threshold and happens once. With cancelAt 50, a
        // value of 49 returns here and 50 goes on to the button.
        if (cancelAt_ < 0 || pressedCancel || dialog->value() < cancelAt_)
            return;
        auto* cancel = dialog->findChild<QPushButton*>();
        // A fatal assertion leaves look() alone, not the test that started the work; pressedCancel
        // then stays false, and the test's own check on it fails too.
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancelar"));
        cancel->click();
        pressedCancel = true;
    }

    QWidget& window_;
    int cancelAt_;
    QTimer timer_;
};

// One database of 100,000 cheques for both tests (neither needs what the
// other changes): filling it is the slow part of a sanitizer run.
class CustodyProgress : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The order matters: the database must exist
    // before the session starts on it, and the volume is filled through the started session's
    // connection.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        const QString place = dir->filePath(QStringLiteral("db"));
        norva::test_support::createTestDatabase(place);
        host::HostOptions options;
        options.database = norva::test_support::testDatabaseAt(place);
        session = new HostSession(options);
        session->start();
        test_support::fillCustodyVolume(session->connection(), volume);
    }
    // Reverse of the setup: the session stops and is deleted before the QTemporaryDir, whose
    // destructor removes the database's folder from the disk.
    static void TearDownTestSuite()
    {
        session->stop();
        delete session;
        delete dir;
    }
    // The minimum duration is a static setting shared by the whole process, so TearDown puts the
    // normal value back for whatever test runs next.
    void SetUp() override { host::ProgressDialog::setMinimumDuration(0); }
    void TearDown() override { host::ProgressDialog::setMinimumDuration(host::ProgressDialog::kMinimumDurationMs); }

    // Cancel early: what matters is that it comes while the work runs.
    static constexpr int kCancelAt = 50;

    int count(const QString& sql) { return session->connection().queryValue(sql).toInt(); }
    QString path(const QString& name) const { return dir->filePath(name); }
    // Hidden files are listed too, so a half-written temporary file under a dotted name would
    // show. Subfolders are not listed.
    QStringList filesBeside() const { return QDir(dir->path()).entryList(QDir::Files | QDir::Hidden); }

    // Finds a widget by its object name. The check is an EXPECT because gtest's fatal ASSERT
    // macros cannot be used in a function that returns a value; a wrong name is reported with the
    // name itself.
    template <typename T>
    static T* child(QWidget& window, const char* name)
    {
        T* found = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Static because gtest builds a new fixture object for each test, while the folder, the
    // session and the filled database have to last for the whole suite.
    static inline QTemporaryDir* dir = nullptr;
    static inline HostSession* session = nullptr;
    static inline const CustodyVolume volume;
    // Must be declared before promptsScope, which refers to it: members are destroyed in reverse
    // order, so the scope ends while the prompts still exist.
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope{prompts};
};

// Sends the same batch twice from one window, first cancelled and then complete, so the second
// half also proves that a cancelled batch can still be sent.
TEST_F(CustodyProgress, RemittanceOf100000ChequesShowsProgressAndCancelLeavesNoFileNorSending)
{
    // A filled data_envio marks the batch as sent, so this count goes from 0 after the cancel to 1
    // after the full run.
    const QString sentAt = QStringLiteral("select count(*) from norva_fin.custodia_cheque "
                                          "where id_custodia_cheque = 500 and data_envio is not null");
    host::RemittanceDialog window(*session);
    window.show();
    auto* batches = child<QTableWidget>(window, "DBGrid1");
    int row = -1;
    // The batch is found by the text of its first column, not by a fixed row, so other batches in
    // the grid do not matter. If it is absent, row stays -1 and the test stops before selecting.
    for (int r = 0; r < batches->rowCount(); ++r) {
        if (batches->item(r, 0)->text() == QLatin1String("500"))
            row = r;
    }
    ASSERT_GE(row, 0);
    batches->selectRow(row);
    const QString file = path(QStringLiteral("VOLUME.REM"));
    child<QLineEdit>(window, "E_Arquivo")->setText(file);

    {
        // The inner block ends this watcher, and its timer, before the second one is created.
        // click() returns after the work has ended, so the results can be checked on the next
        // line.
        ProgressWatcher watcher(window, kCancelAt);
        child<QPushButton>(window, "B_Enviar")->click();
        EXPECT_TRUE(watcher.shown);
        EXPECT_TRUE(watcher.pressedCancel);
        EXPECT_EQ(watcher.label, QStringLiteral("Gravando o arquivo de remessa..."));
        // Proves the cancel came partway: had the work run to its end, the peak would equal the
        // maximum.
        EXPECT_LT(watcher.highest, watcher.maximum);
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(filesBeside(), QStringList());
    EXPECT_EQ(count(sentAt), 0);
    // The user stopped it: nothing to tell.
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text.toStdString();
    // No dialog may remain under the window, or the next watcher could find this old one.
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);

    ProgressWatcher watcher(window);
    child<QPushButton>(window, "B_Enviar")->click();
    EXPECT_TRUE(watcher.shown);
    EXPECT_EQ(watcher.highest, watcher.maximum);
    // Each record takes 252 bytes, and a header and a trailer are added to the cheques: 252 *
    // 100,002 = 25,200,504 bytes.
    EXPECT_EQ(QFileInfo(file).size(), qint64{252} * (volume.cheques + 2));
    EXPECT_EQ(count(sentAt), 1);
    // Exactly one message over both runs, which confirms again that the cancelled one added none.
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().first().contains(QStringLiteral("100000 cheque")))
        << prompts.messages().first().toStdString();
}

// Follows the same pattern as the remittance: cancel, check that nothing changed, then run the
// same file to its end in the same window.
TEST_F(CustodyProgress, ImportOf100000LinesShowsProgressAndCancelStoresNothing)
{
    const QString returns = QStringLiteral("select count(*) from norva_fin.custodia_cheque_retorno");
    const QString items = QStringLiteral("select count(*) from norva_fin.custodia_cheque_retorno_item");
    // Later counts are compared with these, so returns already in the database do not disturb the
    // test.
    const int returnsBefore = count(returns);
    const int itemsBefore = count(items);
    const QString file = path(QStringLiteral("VOLUME.RET"));
    {
        // The block closes the file, flushing what was written, before the window reads it. The
        // content comes from the volume, not from a remittance, so the other test need not have
        // run.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(test_support::custodyVolumeReturn(volume));
    }

    host::ReturnImportDialog window(*session);
    window.show();
    // The test does not choose an account; it relies on the window opening with this one selected
    // and stops if that changes.
    ASSERT_TRUE(child<QComboBox>(window, "CB_Conta")->currentText().contains(QStringLiteral("12345")));
    child<QLineEdit>(window, "E_Arquivo")->setText(file);

    {
        ProgressWatcher watcher(window, kCancelAt);
        child<QPushButton>(window, "B_Importar")->click();
        EXPECT_TRUE(watcher.shown);
        EXPECT_TRUE(watcher.pressedCancel);
        EXPECT_EQ(watcher.label, QStringLiteral("Lendo o arquivo de retorno..."));
        EXPECT_LT(watcher.highest, watcher.maximum);
    }
    // Both tables are checked, because a return row stored without its items would leave the item
    // count unchanged.
    EXPECT_EQ(count(returns), returnsBefore);
    EXPECT_EQ(count(items), itemsBefore);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text.toStdString();
    EXPECT_TRUE(child<QLabel>(window, "L_Resultado")->text().contains(QStringLiteral("Nada foi gravado")));

    ProgressWatcher watcher(window);
    child<QPushButton>(window, "B_Importar")->click();
    EXPECT_TRUE(watcher.shown);
    EXPECT_EQ(watcher.highest, watcher.maximum);
    // One return and one item per cheque. That this run succeeds also shows the cancelled import
    // left nothing that would make the file count as already imported.
    EXPECT_EQ(count(returns), returnsBefore + 1);
    EXPECT_EQ(count(items), itemsBefore + volume.cheques);
}

// norva-host with standard error on a pseudo-terminal, as a user at a
// terminal runs it; Ctrl+C (SIGINT) once the line shows `interruptAt`.
class TerminalRun {
public:
    // Opens the master side of a pseudo-terminal; grantpt and unlockpt must succeed before the
    // other side can be opened. On failure terminal_ stays empty, which ready() reports. The
    // master is made non-blocking so that readTerminal() can drain it without hanging.
    TerminalRun()
    {
        // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
        // process.
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            return;
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        terminal_ = QString::fromLocal8Bit(::ptsname(master_));
    }
    ~TerminalRun()
    {
        if (master_ >= 0)
            ::close(master_);
    }

    bool ready() const { return !terminal_.isEmpty(); }

    // Runs the host to its end while reading the terminal. The signal goes straight to the process
    // with kill, so no key press has to pass through the terminal. The text is added to what
    // `shown` already holds.
    test_support::HostRun run(const QStringList& arguments, const QString& interruptAt = QString())
    {
        QProcess process;
        // Only standard error goes to the terminal; standard output stays on QProcess's pipe and
        // is read after the process ends.
        process.setStandardErrorFile(terminal_);
        process.start(QStringLiteral(NORVA_HOST_PATH), test_support::onTestEngine(arguments));
        bool interrupted = false;
        // Woken by the terminal's first bytes, so Ctrl+C comes while the
        // work is still running.
        while (!process.waitForFinished(1)) {
            // Waits up to 20 ms for output, so the loop neither spins nor delays the signal once
            // text arrives.
            pollfd waiting{master_, POLLIN, 0};
            ::poll(&waiting, 1, 20);
            // Regular draining also keeps the host from blocking on a full terminal buffer.
            readTerminal();
            // The search covers all the text so far, so a match split between two reads is still
            // found.
            if (!interruptAt.isEmpty() && !interrupted && shown.contains(interruptAt)) {
                ::kill(static_cast<pid_t>(process.processId()), SIGINT);
                interrupted = true;
            }
        }
        // Picks up what the host wrote between the last read in the loop and its exit.
        readTerminal();
        test_support::HostRun result;
        // A process killed by a signal has no exit code of its own, so status is then left as
        // HostRun initialises it.
        if (process.exitStatus() == QProcess::NormalExit)
            result.status = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = shown;
        return result;
    }

    QString shown; // everything the terminal received so far

private:
    void readTerminal()
    {
        char buffer[4096];
        for (;;) {
            // With the master non-blocking, read returns -1 when nothing is waiting, which ends
            // the loop just as an end or an error does.
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0)
                return;
            shown += QString::fromUtf8(buffer, n);
        }
    }

    int master_ = -1;
    QString terminal_;
};

// Takes one batch through a cancelled send on the terminal, a complete send on a pipe, and an
// import on the terminal. Each step needs the state left by the one before.
TEST(CustodyCommandLineProgress, ShownOnATerminalOnlyAndCtrlCCancelsCleanly)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("db"));
    ASSERT_EQ(test_support::runHost({QStringLiteral("--db"), db, QStringLiteral("init")}).status, 0);
    CustodyVolume volume;
    volume.cheques = 10000;
    // Opens a connection of its own for each count, and so reads what the separate host process
    // left in the database.
    auto count = [&db](const QString& sql) {
        return norva::test_support::openTestDatabase(db, QStringLiteral("ADMIN"))->queryValue(sql).toInt();
    };
    test_support::fillCustodyVolume(*norva::test_support::openTestDatabase(db, QStringLiteral("ADMIN")), volume);
    const QString sent = QStringLiteral("select count(*) from norva_fin.custodia_cheque "
                                        "where id_custodia_cheque = 500 and data_envio is not null");
    const QString file = dir.filePath(QStringLiteral("VOLUME.REM"));
    const QStringList send{QStringLiteral("--db"), db, QStringLiteral("remessa"), QStringLiteral("--lote"),
                           QStringLiteral("500"), QStringLiteral("--arquivo"), file};

    TerminalRun terminal;
    ASSERT_TRUE(terminal.ready());
    // Interrupts at the first percentage shown, which leaves nearly all of the 10,000 cheques
    // still to write.
    const test_support::HostRun cancelled = terminal.run(send, QStringLiteral(": 0%"));
    // Status 1 is an exit code, so the host caught the signal and ended by itself instead of being
    // killed by it.
    EXPECT_EQ(cancelled.status, 1) << cancelled.err.toStdString();
    // The leading carriage return is what lets each new percentage overwrite the line before it.
    EXPECT_TRUE(cancelled.err.contains(QStringLiteral("\rGravando o arquivo de remessa: 0%")))
        << cancelled.err.toStdString();
    EXPECT_TRUE(cancelled.err.contains(QStringLiteral("Gravando o arquivo de remessa: cancelado pelo usuário.")))
        << cancelled.err.toStdString();
    EXPECT_FALSE(cancelled.out.contains(QStringLiteral("gravado")));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(count(sent), 0);

    // On a pipe, the output is what it always was.
    const test_support::HostRun piped = test_support::runHost(send);
    ASSERT_EQ(piped.status, 0) << piped.err.toStdString();
    EXPECT_EQ(piped.err, QString());
    EXPECT_TRUE(piped.out.contains(QStringLiteral("10000 cheque"))) << piped.out.toStdString();
    EXPECT_EQ(count(sent), 1);

    // A return of every cheque, read to its end on the terminal.
    const QString answer = dir.filePath(QStringLiteral("VOLUME.RET"));
    {
        QFile out(answer);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(test_support::custodyVolumeReturn(volume));
    }
    // run() appends to `shown`, so without this the import's result would still carry the text of
    // the cancelled send.
    terminal.shown.clear();
    const test_support::HostRun imported = terminal.run({QStringLiteral("--db"), db, QStringLiteral("retorno"),
                                                         QStringLiteral("--conta"), QStringLiteral("12345"),
                                                         QStringLiteral("--arquivo"), answer});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    // Overwritten percentages stay in the captured text, so a middle value can be checked after
    // the end.
    EXPECT_TRUE(imported.err.contains(QStringLiteral("Lendo o arquivo de retorno: 50%"))) << imported.err.toStdString();
    EXPECT_TRUE(imported.err.contains(QStringLiteral("Lendo o arquivo de retorno: 100%"))) << imported.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from norva_fin.custodia_cheque_retorno_item r "
                                   "join norva_fin.custodia_cheque_item i "
                                   "on i.id_custodia_cheque_item = r.id_custodia_cheque_item "
                                   "where i.id_custodia_cheque = 500")),
              volume.cheques);
}

} // namespace
