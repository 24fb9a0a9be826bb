// Bad return files: they never crash and never leave anything of
// themselves in the cache or the database.

#include "custody/retorno_custodia_cheque_bradesco.h"
#include "custody_test_support.h"
#include "platform/db/errors.h"
#include "platform/db/update_sql.h"

#include <QDir>

#include <random>
#include <stdexcept>

using namespace norva;
using namespace norva::custody;
using namespace norva::custody_test;

namespace {

// Each test writes its bytes to CUSTODIA.RET, opens a window on it, runs the import and then
// checks that the outcome left nothing behind, or exactly what it should.
class ReturnBadInput : public CustodyTest {
protected:
    // An empty file is there from the start. Most tests overwrite it; the InsideAFile case needs
    // it as a plain file standing where a folder should be.
    void SetUp() override { writeFile(path(QStringLiteral("CUSTODIA.RET")), QByteArray()); }

    void openWindow(const QString& fileName)
    {
        // The new window is built before the assignment destroys the old one. Tests that open
        // several in a loop therefore reset the pointer at the end of each turn.
        window = std::make_unique<ReturnWindow>(*demo.connection, 1, fileName);
    }

    // Looks in all three places a half-done import could leave a trace: rows in the window's
    // cache, updates waiting to be applied, and rows in the database. A window must have been
    // opened before.
    void expectNothingImported()
    {
        EXPECT_EQ(window->items().recordCount(), 0);
        EXPECT_FALSE(window->items().updatesPending());
        EXPECT_EQ(storedItems(), 0);
    }

    // Null until openWindow is called.
    std::unique_ptr<ReturnWindow> window;
};

struct PathCase {
    const char* name;
    const char* relative; // to the scratch folder; nullptr: an empty name
};

void PrintTo(const PathCase& p, std::ostream* os)
{
    *os << p.name;
}

class ReturnWithoutFile : public ReturnBadInput, public ::testing::WithParamInterface<PathCase> {};

// An unreadable file is reported by an exception with the message in it, not by a prompt.
TEST_P(ReturnWithoutFile, ClearErrorNamingTheFile)
{
    // Made in every case, though only the Folder case uses it as the file to read.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("PASTA.RET")));
    // The null case gives a truly empty name, not the path of the scratch folder.
    const QString name = GetParam().relative ? path(QString::fromUtf8(GetParam().relative)) : QString();
    openWindow(name);
    try {
        RetornoCustodiaChequeBradesco(*window);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const QString message = QString::fromUtf8(e.what());
        // The name stands in quotes right after the fixed text, so an empty name shows as two
        // quotes with nothing between them.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Não foi possível ler o arquivo de retorno \"") + name + u'"'))
            << e.what();
    }
    // Here lies the difference from refused contents, which show one message and then throw
    // db::Abort.
    EXPECT_TRUE(prompts.shown.empty());
    expectNothingImported();
}

INSTANTIATE_TEST_SUITE_P(Cases, ReturnWithoutFile,
                         ::testing::Values(PathCase{"Missing", "NAO_EXISTE.RET"}, PathCase{"Folder", "PASTA.RET"},
                                           PathCase{"InsideAFile", "CUSTODIA.RET/X.RET"},
                                           PathCase{"EmptyName", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same seed gives the same bytes on every run, so a failing case can be repeated. Different
// seeds keep the cases from sharing their content.
QByteArray garbage(unsigned seed, qsizetype size)
{
    std::mt19937 generator(seed);
    // The distribution is over int because the standard does not allow character types here; the
    // values 0 to 255 are then cast to char.
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(byte(generator));
    return bytes;
}

// A header that the import accepts, so the cases built on it go wrong only in what follows.
const QByteArray kHeaderLine = returnHeader() + "\r\n";
constexpr qsizetype kOneMegabyte = qsizetype{1024} * 1024;
// Has no line end of its own; the cases add one, leave it out, or attach the block to a valid line
// to make that line too long.
const QByteArray kMegabyteLine(kOneMegabyte, '1');

struct ContentCase {
    const char* name;
    // A QByteArray and not a C string, since the contents may hold NUL bytes and would be cut at
    // the first one.
    QByteArray bytes;
};

// Prints the name alone; the contents can be a megabyte of unprintable bytes.
void PrintTo(const ContentCase& p, std::ostream* os)
{
    *os << p.name;
}

class ReturnRefused : public ReturnBadInput, public ::testing::WithParamInterface<ContentCase> {};

// However the contents are broken, the user sees exactly one message and the import ends with
// db::Abort.
TEST_P(ReturnRefused, EndsInAMessageAndNothingImported)
{
    writeFile(path(QStringLiteral("CUSTODIA.RET")), GetParam().bytes);
    openWindow(path(QStringLiteral("CUSTODIA.RET")));
    EXPECT_THROW(RetornoCustodiaChequeBradesco(*window), db::Abort);
    EXPECT_EQ(prompts.shown.size(), 1u);
    expectNothingImported();
}

// ChequesThenGarbage has a good cheque line before the bad bytes, so it shows that a line already
// read is not kept. OtherAgency and OtherAccount are well formed and fail on the header's numbers;
// OtherAccount keeps agency 1234 and changes only the account.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnRefused,
    ::testing::Values(ContentCase{"Garbage", garbage(1, 4096)}, ContentCase{"LargeGarbage", garbage(2, kOneMegabyte)},
                      ContentCase{"GarbageAfterTheHeader", kHeaderLine + garbage(3, 65536)},
                      ContentCase{"ChequesThenGarbage",
                                  kHeaderLine + chequeLine(kCmc7Cheque1, "0000000001001") + "\r\n" + garbage(4, 8192)},
                      ContentCase{"NulHeader", QByteArray(250, '\0')},
                      ContentCase{"ShortHeader", "0"}, ContentCase{"ShortLine", kHeaderLine + "1\r\n"},
                      ContentCase{"UnendedMegabyteLine", kMegabyteLine},
                      ContentCase{"MegabyteLineAfterTheHeader", kHeaderLine + kMegabyteLine + "\r\n"},
                      ContentCase{"OtherAgency", returnHeader("0123", "0000098765") + "\r\n" +
                                                     chequeLine(kCmc7Cheque1, "0000000001001")},
                      ContentCase{"OtherAccount", returnHeader("1234", "0000098765") + "\n" +
                                                      chequeLine(kCmc7Cheque1, "0000000001001")}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of ReturnRefused: odd but readable files that must be imported.
class ReturnAccepted : public ReturnBadInput, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ReturnAccepted, LongLinesAreReadAtTheirPositions)
{
    writeFile(path(QStringLiteral("CUSTODIA.RET")), GetParam().bytes);
    openWindow(path(QStringLiteral("CUSTODIA.RET")));
    RetornoCustodiaChequeBradesco(*window);
    EXPECT_TRUE(prompts.shown.empty());
    // The cache and the database must agree, and the next line fixes the number at one, as each
    // file carries a single cheque line.
    EXPECT_EQ(storedItems(), window->items().recordCount());
    EXPECT_EQ(storedItems(), 1);
}

// What comes after a line's fixed positions is ignored, so a megabyte added to a header or a
// cheque line does no harm. MegabyteTrailer puts its line of nines before the cheque, so reading
// has to go on past it. Three of the files end without a line end after the last cheque.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnAccepted,
    ::testing::Values(
        ContentCase{"MegabyteHeader", returnHeader() + kMegabyteLine + "\n" + chequeLine(kCmc7Cheque1, "0000000001001")},
        ContentCase{"MegabyteChequeLine",
                    kHeaderLine + chequeLine(kCmc7Cheque1, "0000000001001") + kMegabyteLine + "\r\n"},
        ContentCase{"MegabyteTrailer", kHeaderLine + QByteArray(kOneMegabyte, '9') + "\r\n" +
                                           chequeLine(kCmc7Cheque1, "0000000001001")},
        ContentCase{"ThousandBlankLines",
                    kHeaderLine + QByteArray(1000, '\n') + chequeLine(kCmc7Cheque1, "0000000001001")}),
    [](const auto& info) { return std::string(info.param.name); });


// ---- Positions of UTF-8 files, and other banks' accounts --------------------------

// A UTF-8 line as characters: `text` placed at 1-based character positions
// of a line of blanks, every other character ASCII.
QByteArray utf8Line(const QList<std::pair<int, QString>>& fields)
{
    // Starts at full width, and each text replaces as many blanks as it is long, so the line stays
    // at 250 characters and the fields do not move each other.
    QString line(250, u' ');
    for (const auto& [position, text] : fields)
        line.replace(position - 1, text.size(), text);
    return line.toUtf8();
}

// Positions count characters of a UTF-8 file: neither 131 two-byte letters
// (262 bytes, more than the line's 250 characters) nor a four-byte emoji
// before position 132 move the item field.
TEST_F(ReturnBadInput, Utf8PositionsCountCharacters)
{
    // One character, but two UTF-16 units and four UTF-8 bytes. With 130 blanks after it the item
    // starts at character 132, which is unit 133 and byte 135.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        const char* name;
        QByteArray line;
    } cases[] = {
        {"131 letters of two bytes", utf8Line({{1, QString(131, QChar(0xC9))}, {132, QStringLiteral("0000000001001")}})},
        // One UTF-16 unit too many would read 000000000100 + "1": item 100.
        {"an emoji", QString(emoji + QString(130, u' ') + QStringLiteral("0000000001001")).toUtf8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous turn imported, the items before the returns they belong to, so
        // that each turn has to store its own item 1001.
        demo.connection->execute(QStringLiteral("DELETE FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM"));
        demo.connection->execute(QStringLiteral("DELETE FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO"));
        writeFile(path(QStringLiteral("CUSTODIA.RET")), kHeaderLine + c.line + "\r\n");
        openWindow(path(QStringLiteral("CUSTODIA.RET")));
        RetornoCustodiaChequeBradesco(*window);
        EXPECT_TRUE(prompts.shown.empty());
        // ASSERT, because the field below is read from the row that first() moves to.
        ASSERT_EQ(window->items().recordCount(), 1);
        window->items().first();
        // The 13-digit field arrives as a plain number, without its leading zeros.
        EXPECT_EQ(window->items().fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_ITEM")).asString(),
                  QStringLiteral("1001"));
        // Closes this window before the next turn deletes the rows it was opened on.
        window.reset();
    }
}

// A file of UTF-8 characters but for one byte that is not UTF-8 is neither
// encoding for sure: refused, naming the line of that byte.
TEST_F(ReturnBadInput, AFileMixingUtf8AndOtherBytesIsRefusedNamingTheLine)
{
    const QByteArray withAccent = utf8Line({{60, QStringLiteral("JOÃO")}, {132, QStringLiteral("0000000001001")}});
    QByteArray stray = chequeLine(kCmc7Cheque1, "0000000001002");
    // Index 70 is position 71. In UTF-8 the byte C9 opens a two-byte character and is not valid
    // without a continuation byte after it.
    stray[70] = '\xC9'; // a Windows-1252 "É"
    writeFile(path(QStringLiteral("CUSTODIA.RET")), kHeaderLine + withAccent + "\r\n" + stray + "\r\n");
    openWindow(path(QStringLiteral("CUSTODIA.RET")));
    EXPECT_THROW(RetornoCustodiaChequeBradesco(*window), db::Abort);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains(QLatin1String("UTF-8"))) << prompts.shown[0].text.toStdString();
    // Lines are counted from 1 with the header included: header, accented line, stray byte.
    EXPECT_TRUE(prompts.shown[0].text.endsWith(QLatin1String("Linha: 3"))) << prompts.shown[0].text.toStdString();
    expectNothingImported();
}

// Another account with the same agency and account numbers is not the
// return's account: another bank's (of the same company or of another) or
// another company's at Bradesco. Its item is not found, whether the host's
// header names its own account or gives only the agency and account
// numbers, as the module's contract asks.
TEST_F(ReturnBadInput, AnotherAccountWithTheSameNumbersDoesNotMatch)
{
    demo.connection->execute(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(1); END;"));
    const struct {
        const char* name;
        const char* agency;  // made to read 1234, as the return's
        const char* account; // made to read 12345, as the return's
        // The account that the new batch is put on; the two statements above give it the return's
        // numbers.
        int accountKey;
        int company;
    } cases[] = {
        {"another bank, another company", "UPDATE NORVA_FIN.AGENCIA SET CODIGO_AGENCIA = 1234 WHERE SEQUENCIAL_AGENCIA = 3",
         "UPDATE NORVA_FIN.CONTA_CORRENTE SET NUMERO_CONTA = 12345 WHERE SEQUENCIAL_CONTA_CORRENTE = 3", 3, 2},
        {"another bank, the same company",
         "UPDATE NORVA_FIN.AGENCIA SET CODIGO_AGENCIA = 1234 WHERE SEQUENCIAL_AGENCIA = 4",
         "UPDATE NORVA_FIN.CONTA_CORRENTE SET NUMERO_CONTA = 12345 WHERE SEQUENCIAL_CONTA_CORRENTE = 2", 2, 1},
        {"Bradesco, another company", "UPDATE NORVA_FIN.AGENCIA SET CODIGO_AGENCIA = 1234 WHERE SEQUENCIAL_AGENCIA = 2",
         "UPDATE NORVA_FIN.CONTA_CORRENTE SET NUMERO_CONTA = 12345 WHERE SEQUENCIAL_CONTA_CORRENTE = 4", 4, 2},
    };
    // Raised before use, so the six turns get batches 78 to 83 and items 2078 to 2083, and no turn
    // can find the item of an earlier one.
    int batch = 77;
    for (const auto& c : cases) {
        // Every account is tried with both kinds of header, since the import has to tell the
        // accounts apart by either.
        for (const bool bareHeader : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bareHeader ? ", header of numbers only" : ", host's header"));
            ++batch;
            const int item = 2000 + batch;
            // Both statements set fixed values, so running them again for the second header
            // changes nothing.
            demo.connection->execute(QString::fromUtf8(c.agency));
            demo.connection->execute(QString::fromUtf8(c.account));
            // The batch has to exist before the item below can refer to it.
            demo.connection->execute(
                QStringLiteral("INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE (ID_CUSTODIA_CHEQUE, CODIGO_EMPRESA, "
                               "SEQUENCIAL_CONTA_CORRENTE, DATA, USUARIO) VALUES (%1, %2, %3, SYSDATE, 'ADMIN')")
                    .arg(batch)
                    .arg(c.company)
                    .arg(c.accountKey));
            demo.connection->execute(QStringLiteral("INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_ITEM (ID_CUSTODIA_CHEQUE_ITEM, "
                                                    "ID_CUSTODIA_CHEQUE, SEQUENCIAL_CHEQUE_PRE) VALUES (%1, %2, 1)")
                                         .arg(item)
                                         .arg(batch));
            // Zero-padded to the 13 digits of the item field: 2078 becomes "0000000002078".
            const QString itemField = QStringLiteral("%1").arg(item, 13, 10, QLatin1Char('0'));
            writeFile(path(QStringLiteral("CUSTODIA.RET")), kHeaderLine + chequeLine(kCmc7Cheque1, itemField.toLatin1()));
            prompts.shown.clear();
            openWindow(path(QStringLiteral("CUSTODIA.RET")));
            // A header with the agency and account numbers only, in edit as
            // the host's is.
            db::UpdateSql bareUpdates;
            // Declared after bareUpdates and so destroyed before it, which keeps the pointer
            // passed to setUpdateObject valid for the query's whole life.
            db::Query bare(nullptr, session::kDatabaseName);
            bare.setCachedUpdates(true);
            bare.setUpdateObject(&bareUpdates);
            bare.setSql(QStringLiteral("SELECT R.ID_CUSTODIA_CHEQUE_RETORNO, R.NOME_ARQUIVO, A.CODIGO_AGENCIA, "
                                       "CC.NUMERO_CONTA FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO R "
                                       "JOIN NORVA_FIN.CONTA_CORRENTE CC "
                                       "ON CC.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_CORRENTE "
                                       "JOIN NORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA "
                                       "WHERE R.ID_CUSTODIA_CHEQUE_RETORNO = %1")
                            .arg(ReturnWindow::kReturnId));
            // In the other turn the query stays closed and the window keeps its own header table.
            if (bareHeader) {
                bare.open();
                bare.edit();
                window->MainTable = &bare;
            }
            EXPECT_THROW(RetornoCustodiaChequeBradesco(*window), db::Abort);
            ASSERT_EQ(prompts.shown.size(), 1u);
            // The item does exist in the database, under the other account, so "not found" shows
            // that the search was limited to the return's account.
            EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("Item da custódia não encontrado: %1").arg(item)))
                << prompts.shown[0].text.toStdString();
            expectNothingImported();
            // The window may still point to bare through MainTable, so it has to go before bare
            // leaves scope at the end of the turn.
            window.reset();
            // Each window works with the same return key, so the row is removed to let the next
            // turn start without it.
            demo.connection->execute(QStringLiteral("DELETE FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO "
                                                    "WHERE ID_CUSTODIA_CHEQUE_RETORNO = %1")
                                         .arg(ReturnWindow::kReturnId));
        }
    }
}

} // namespace
