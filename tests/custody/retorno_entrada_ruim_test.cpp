// Bad return files: they never crash and never leave anything of
// themselves in the cache or the database.

#include "custody/retorno_custodia_cheque_bradesco.h"
#include "custody_test_support.h"
#include "platform/db/errors.h"

#include <QDir>

#include <random>
#include <stdexcept>

using namespace norva;
using namespace norva::custody;
using namespace norva::custody_test;

namespace {

class ReturnBadInput : public CustodyTest {
protected:
    void SetUp() override { writeFile(path(QStringLiteral("CUSTODIA.RET")), QByteArray()); }

    void openWindow(const QString& fileName)
    {
        window = std::make_unique<ReturnWindow>(*demo.connection, 1, fileName);
    }

    void expectNothingImported()
    {
        EXPECT_EQ(window->items().recordCount(), 0);
        EXPECT_FALSE(window->items().updatesPending());
        EXPECT_EQ(storedItems(), 0);
    }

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

TEST_P(ReturnWithoutFile, ClearErrorNamingTheFile)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("PASTA.RET")));
    const QString name = GetParam().relative ? path(QString::fromUtf8(GetParam().relative)) : QString();
    openWindow(name);
    try {
        RetornoCustodiaChequeBradesco(*window);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.startsWith(QStringLiteral("Não foi possível ler o arquivo de retorno \"") + name + u'"'))
            << e.what();
    }
    EXPECT_TRUE(prompts.shown.empty());
    expectNothingImported();
}

INSTANTIATE_TEST_SUITE_P(Cases, ReturnWithoutFile,
                         ::testing::Values(PathCase{"Missing", "NAO_EXISTE.RET"}, PathCase{"Folder", "PASTA.RET"},
                                           PathCase{"InsideAFile", "CUSTODIA.RET/X.RET"},
                                           PathCase{"EmptyName", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

QByteArray garbage(unsigned seed, qsizetype size)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(byte(generator));
    return bytes;
}

const QByteArray kHeaderLine = returnHeader() + "\r\n";
constexpr qsizetype kOneMegabyte = qsizetype{1024} * 1024;
const QByteArray kMegabyteLine(kOneMegabyte, '1');

struct ContentCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const ContentCase& p, std::ostream* os)
{
    *os << p.name;
}

class ReturnRefused : public ReturnBadInput, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ReturnRefused, EndsInAMessageAndNothingImported)
{
    writeFile(path(QStringLiteral("CUSTODIA.RET")), GetParam().bytes);
    openWindow(path(QStringLiteral("CUSTODIA.RET")));
    EXPECT_THROW(RetornoCustodiaChequeBradesco(*window), db::Abort);
    EXPECT_EQ(prompts.shown.size(), 1u);
    expectNothingImported();
}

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

class ReturnAccepted : public ReturnBadInput, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ReturnAccepted, LongLinesAreReadAtTheirPositions)
{
    writeFile(path(QStringLiteral("CUSTODIA.RET")), GetParam().bytes);
    openWindow(path(QStringLiteral("CUSTODIA.RET")));
    RetornoCustodiaChequeBradesco(*window);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(storedItems(), window->items().recordCount());
    EXPECT_EQ(storedItems(), 1);
}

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

} // namespace
