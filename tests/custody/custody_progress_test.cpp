// Progress of the remittance writer and the return reader through the
// platform's progress seam, and what a cancel leaves: no file, nothing
// cached or stored, no message (the user asked for it). Demo batch 1 holds
// items 1001-1003 of account 1 (agency 1234, account 12345).

#include "custody/remessa_custodia_cheque_bradesco.h"
#include "custody/retorno_custodia_cheque_bradesco.h"
#include "custody_test_support.h"
#include "platform/db/progress.h"

#include <QDir>

using namespace norva;
using namespace norva::custody;
using namespace norva::custody_test;

namespace {

const QDateTime kSentAt(QDate(2024, 3, 14), QTime(9, 5, 7));

class CustodyProgressTest : public CustodyTest {
protected:
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    db::RecordingProgress progress;
    db::ProgressScope progressScope{progress};
};

TEST_F(CustodyProgressTest, RemittanceReportsEveryChequeOfTheBatch)
{
    RemittanceWindow window(1, kSentAt, path(QStringLiteral("CUSTODIA.REM")));
    RemessaCustodiaChequeBradesco(window);

    ASSERT_EQ(progress.captions.size(), 1u);
    EXPECT_EQ(progress.captions[0], QStringLiteral("Gravando o arquivo de remessa"));
    EXPECT_EQ(progress.totals[0], 3);
    EXPECT_EQ(progress.steps, (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(progress.finished, 1);
    EXPECT_EQ(splitRecords(readFile(window.sNomeArquivo)).size(), 5);
}

TEST_F(CustodyProgressTest, CancelledRemittanceLeavesNoFileAndAnOlderOneAsItWas)
{
    struct Case {
        const char* name;
        QByteArray older; // empty: no file of that name before
    };
    for (const Case& c : {Case{"NOVO.REM", {}}, Case{"ANTIGO.REM", "remessa anterior\r\n"}}) {
        const QString file = path(QString::fromLatin1(c.name));
        if (!c.older.isEmpty())
            writeFile(file, c.older);
        progress = db::RecordingProgress();
        progress.cancelAt = 2;
        RemittanceWindow window(1, kSentAt, file);
        EXPECT_THROW(RemessaCustodiaChequeBradesco(window), db::Cancelled) << c.name;

        EXPECT_EQ(progress.steps, (std::vector<qint64>{1, 2})) << c.name;
        EXPECT_EQ(progress.finished, 1) << c.name;
        EXPECT_EQ(QFile::exists(file), !c.older.isEmpty()) << c.name;
        EXPECT_EQ(readFile(file), c.older) << c.name;
        EXPECT_TRUE(prompts.shown.empty()) << c.name;
    }
    // No temporary file left behind either.
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("ANTIGO.REM")});
}

class ReturnProgressTest : public CustodyProgressTest {
protected:
    // The bank's answer to batch 1: header, three cheque lines, trailer.
    QString writeAnswer()
    {
        RemittanceWindow remittance(1, kSentAt, path(QStringLiteral("CUSTODIA.REM")));
        {
            db::RecordingProgress quiet;
            db::ProgressScope scope(quiet);
            RemessaCustodiaChequeBradesco(remittance);
        }
        const QString answer = path(QStringLiteral("CUSTODIA.RET"));
        writeFile(answer, joined(returnForRemittance(readFile(remittance.sNomeArquivo))));
        return answer;
    }
};

TEST_F(ReturnProgressTest, ImportReportsTheFileUpToItsLastByte)
{
    const QString answer = writeAnswer();
    ReturnWindow window(*demo.connection, 1, answer);
    RetornoCustodiaChequeBradesco(window);

    ASSERT_EQ(progress.captions.size(), 1u);
    EXPECT_EQ(progress.captions[0], QStringLiteral("Lendo o arquivo de retorno"));
    EXPECT_EQ(progress.totals[0], 5 * 252);
    // Every line after the header, each reported once it is read.
    EXPECT_EQ(progress.steps, (std::vector<qint64>{2 * 252, 3 * 252, 4 * 252, 5 * 252}));
    EXPECT_EQ(progress.finished, 1);
    EXPECT_EQ(storedItems(), 3);
}

TEST_F(ReturnProgressTest, CancelledImportKeepsNothingOfTheFile)
{
    const QString answer = writeAnswer();
    ReturnWindow window(*demo.connection, 1, answer);
    // The first cheque line is appended; the cancel comes with the second.
    progress.cancelAt = 3 * 252;
    EXPECT_THROW(RetornoCustodiaChequeBradesco(window), db::Cancelled);

    EXPECT_EQ(progress.steps.back(), 3 * 252);
    EXPECT_EQ(progress.finished, 1);
    EXPECT_EQ(window.items().recordCount(), 0);
    EXPECT_FALSE(window.items().updatesPending());
    EXPECT_EQ(storedItems(), 0);
    EXPECT_TRUE(prompts.shown.empty());
}

} // namespace
