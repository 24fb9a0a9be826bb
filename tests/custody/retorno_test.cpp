// The return file read into the host's return window on a fresh demo
// database. Account 1 is agency 1234, account 12345; its batch 1 holds items
// 1001-1003; item 1004 was answered already by return 1. Account 4 is at
// agency 123.

#include "custody/remessa_custodia_cheque_bradesco.h"
#include "custody/retorno_custodia_cheque_bradesco.h"
#include "custody_test_support.h"
#include "platform/db/errors.h"

using namespace norva;
using namespace norva::custody;
using namespace norva::custody_test;

namespace {

const QString kRefusalPrefix = QStringLiteral("Não foi possível importar os dados do arquivo selecionado! ");

class ReturnTest : public CustodyTest {
protected:
    QString returnFile() const { return path(QStringLiteral("CUSTODIA.RET")); }

    // Imports `content` for an account; true when it was accepted.
    bool importContent(const QByteArray& content, int account = 1)
    {
        writeFile(returnFile(), content);
        window = std::make_unique<ReturnWindow>(*demo.connection, account, returnFile());
        try {
            RetornoCustodiaChequeBradesco(*window);
            return true;
        } catch (const db::Abort&) {
            return false;
        }
    }

    // The custody items of the return items this import stored.
    QList<int> returnedItems()
    {
        QList<int> items;
        auto rows = demo.connection->prepare(QStringLiteral(
            "SELECT ID_CUSTODIA_CHEQUE_ITEM FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM "
            "WHERE ID_CUSTODIA_CHEQUE_RETORNO = 50 ORDER BY ID_CUSTODIA_CHEQUE_ITEM"));
        while (rows->next())
            items << rows->column(0).toInt();
        return items;
    }

    // A refusal by ErroImportacao: its one message, nothing cached or
    // stored, the header in edit.
    void expectRefusal(const QString& detail)
    {
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, kRefusalPrefix + detail);
        EXPECT_EQ(prompts.shown[0].icon, ui::MessageIcon::Error);
        EXPECT_EQ(prompts.shown[0].buttons, QStringList{QStringLiteral("OK")});
        expectNothingImported();
    }

    void expectNothingImported()
    {
        EXPECT_EQ(window->items().recordCount(), 0);
        EXPECT_FALSE(window->items().updatesPending());
        EXPECT_EQ(window->items().state(), db::Query::State::Browse);
        EXPECT_EQ(storedItems(), 0);
        EXPECT_EQ(window->header().state(), db::Query::State::Edit);
    }

    std::unique_ptr<ReturnWindow> window;
};

TEST_F(ReturnTest, AnswerToAWrittenRemittanceRecordsOneItemPerCheque)
{
    RemittanceWindow remittance(1, QDateTime(QDate(2024, 3, 14), QTime(9, 5, 7)), path(QStringLiteral("CUSTODIA.REM")));
    RemessaCustodiaChequeBradesco(remittance);
    const QByteArray answer = joined(returnForRemittance(readFile(remittance.sNomeArquivo)));

    ASSERT_TRUE(importContent(answer));
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(returnedItems(), (QList<int>{1001, 1002, 1003}));
    ASSERT_EQ(window->items().recordCount(), 3);
    // Keys drawn from the sequence, all different.
    const int firstKey = demo.count(QStringLiteral("SELECT MIN(ID_CUSTODIA_RETORNO_ITEM) FROM "
                                                   "NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM WHERE ID_CUSTODIA_CHEQUE_RETORNO = 50"));
    EXPECT_GE(firstKey, 100);
    EXPECT_EQ(demo.count(QStringLiteral("SELECT COUNT(DISTINCT ID_CUSTODIA_RETORNO_ITEM) FROM "
                                        "NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM WHERE ID_CUSTODIA_CHEQUE_RETORNO = 50")),
              3);
}

TEST_F(ReturnTest, TheSameAnswerReadAsCmc7LinesFindsTheSameItems)
{
    RemittanceWindow remittance(1, QDateTime(QDate(2024, 3, 14), QTime(9, 5, 7)), path(QStringLiteral("CUSTODIA.REM")));
    RemessaCustodiaChequeBradesco(remittance);
    QList<QByteArray> lines = returnForRemittance(readFile(remittance.sNomeArquivo));
    for (int i = 1; i + 1 < lines.size(); ++i)
        lines[i].replace(131, 13, QByteArray(13, ' '));

    ASSERT_TRUE(importContent(joined(lines)));
    EXPECT_EQ(returnedItems(), (QList<int>{1001, 1002, 1003}));
}

TEST_F(ReturnTest, HeaderAndTrailerOnlyImportNothingAndSayNothing)
{
    ASSERT_TRUE(importContent(joined({returnHeader(), returnTrailer(), QByteArray()})));
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(window->items().recordCount(), 0);
    EXPECT_EQ(storedItems(), 0);
}

// ---- Header ------------------------------------------------------------------------

const QString kLayout =
    QStringLiteral("O Arquivo que está sendo importado não satisfaz o layout de retorno. Por favor verifique!");
const QString kOtherAgency =
    QStringLiteral("O Arquivo que está sendo importado pertence a outra Agência. Por favor verifique!");
const QString kOtherAccount = QStringLiteral("O Arquivo que está sendo importado não pertence a Conta Corrente informada. "
                                             "Por favor verifique a Conta!");

struct HeaderCase {
    const char* name;
    QByteArray content;
    int account;            // SEQUENCIAL_CONTA_CORRENTE of the account chosen
    const QString* warning; // nullptr: accepted
};

void PrintTo(const HeaderCase& p, std::ostream* os)
{
    *os << p.name;
}

class ReturnHeader : public ReturnTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(ReturnHeader, IsCheckedForKindAgencyAndAccountInThatOrder)
{
    const HeaderCase& c = GetParam();
    // The host's header is in browse here, so the request for edit shows.
    writeFile(returnFile(), c.content);
    window = std::make_unique<ReturnWindow>(*demo.connection, c.account, returnFile(), false);
    if (!c.warning) {
        RetornoCustodiaChequeBradesco(*window);
        EXPECT_TRUE(prompts.shown.empty());
        return;
    }
    EXPECT_THROW(RetornoCustodiaChequeBradesco(*window), db::Abort);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, *c.warning);
    EXPECT_EQ(prompts.shown[0].icon, ui::MessageIcon::Warning);
    expectNothingImported();
}

const QByteArray kOneCheque = "\r\n" + chequeLine(kCmc7Cheque1, "0000000001001") + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnHeader,
    ::testing::Values(
        HeaderCase{"Empty", QByteArray(), 1, &kLayout},
        HeaderCase{"LineBreakOnly", "\r\n", 1, &kLayout},
        HeaderCase{"OtherKind", returnHeader("1234", "0000012345", "CNAB ") + kOneCheque, 1, &kLayout},
        HeaderCase{"KindCheckedBeforeAgency", returnHeader("9999", "0000012345", "COMP") + kOneCheque, 1, &kLayout},
        HeaderCase{"EndsAtTheKind", returnHeader().left(82) + kOneCheque, 1, nullptr},
        HeaderCase{"ShortBeforeTheKind", returnHeader().left(80), 1, &kLayout},
        HeaderCase{"OtherAgency", returnHeader("4321") + kOneCheque, 1, &kOtherAgency},
        HeaderCase{"AccountWithoutZeros", returnHeader("1234", "12345     ") + kOneCheque, 1, &kOtherAccount},
        HeaderCase{"OtherAccount", returnHeader("1234", "0000054321") + kOneCheque, 1, &kOtherAccount},
        HeaderCase{"AccountWithBlanks", returnHeader("1234", "     12345") + kOneCheque, 1, &kOtherAccount},
        // Agency 123 must be written 0123.
        HeaderCase{"Agency0123", returnHeader("0123", "0000098765"), 4, nullptr},
        HeaderCase{"AgencyBlank123", returnHeader(" 123", "0000098765"), 4, &kOtherAgency},
        HeaderCase{"Agency123Blank", returnHeader("123 ", "0000098765"), 4, &kOtherAgency}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Cheque lines -------------------------------------------------------------------

struct ItemCase {
    const char* name;
    QByteArray line;
    int item;
};

void PrintTo(const ItemCase& p, std::ostream* os)
{
    *os << p.name;
}

class ReturnItem : public ReturnTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ReturnItem, FindsTheCustodyItemOfTheLine)
{
    ASSERT_TRUE(importContent(joined({returnHeader(), GetParam().line, returnTrailer()})));
    EXPECT_EQ(returnedItems(), QList<int>{GetParam().item});
    ASSERT_EQ(window->items().recordCount(), 1);
    window->items().first();
    EXPECT_EQ(window->items().fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).asInteger(), 50);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnItem,
    ::testing::Values(
        ItemCase{"LeadingZeros", chequeLine(kCmc7Cheque2, "0000000001002"), 1002},
        ItemCase{"WithBlanks", chequeLine(kCmc7Cheque2, "   1002      "), 1002},
        // The item field wins over the CMC-7 fields when it is filled.
        ItemCase{"ItemOfAnotherCheque", chequeLine(kCmc7Cheque1, "0000000001003"), 1003},
        // Thirteen zeros, blanks or nothing: found by its CMC-7 fields.
        ItemCase{"ThirteenZeros", chequeLine(kCmc7Cheque2, "0000000000000"), 1002},
        ItemCase{"ThirteenBlanks", chequeLine(kCmc7Cheque3, "             "), 1003},
        ItemCase{"LineEndsBeforeTheItem", chequeLine(kCmc7Cheque1, "").left(53), 1001},
        ItemCase{"LineEndsAtTheType", chequeLine(kCmc7Cheque1, "").left(51), 1001}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReturnTest, Cmc7LinesFindTheNewestCustodyItemOfTheCheque)
{
    // Sent again in batch 2, of the same account.
    execute(QStringLiteral("INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_ITEM (ID_CUSTODIA_CHEQUE_ITEM, ID_CUSTODIA_CHEQUE, "
                           "SEQUENCIAL_CHEQUE_PRE) VALUES (1500, 2, 2)"));
    ASSERT_TRUE(importContent(joined({returnHeader(), chequeLine(kCmc7Cheque2, "")})));
    EXPECT_EQ(returnedItems(), QList<int>{1500});
}

struct RefusalCase {
    const char* name;
    QList<QByteArray> lines; // after the header
    QByteArray detail;        // UTF-8
};

void PrintTo(const RefusalCase& p, std::ostream* os)
{
    *os << p.name;
}

class ReturnRefusal : public ReturnTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ReturnRefusal, CancelsEverythingTheImportAdded)
{
    QList<QByteArray> lines{returnHeader()};
    lines << GetParam().lines;
    EXPECT_FALSE(importContent(joined(lines)));
    expectRefusal(QString::fromUtf8(GetParam().detail));
}

const QByteArray kItem1001 = chequeLine(kCmc7Cheque1, "0000000001001");
// Cheque 5 of company 2, item 1005 of its batch on account 98765.
const QByteArray kCmc7Cheque5 = "748010140210005055000000246801";
const QByteArray kItem1002 = chequeLine(kCmc7Cheque2, "0000000001002");
// A CMC-7 line no cheque has.
const QByteArray kUnknownCheque = chequeLine("237123410180004045200000999995", "");
const QByteArray kShifted = " " + chequeLine(kCmc7Cheque1, "").left(60);

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnRefusal,
    ::testing::Values(
        RefusalCase{"ThirdLineWithoutItem",
                    {kItem1001, kItem1002, chequeLine(kCmc7Cheque3, "0000000999999")},
                    "Item da custódia não encontrado: 999999. Linha: 4"},
        // Skipped lines count: the number is the line's number in the file.
        RefusalCase{"SkippedLinesCount",
                    {returnTrailer(), QByteArray(), kItem1001, chequeLine(kCmc7Cheque3, "0000000000077")},
                    "Item da custódia não encontrado: 77. Linha: 5"},
        RefusalCase{"ItemWithLetters", {chequeLine(kCmc7Cheque3, "00000000012AB")},
                    "Item da custódia não encontrado: 12AB. Linha: 2"},
        // Bytes that are not UTF-8: the file is read as Windows-1252.
        RefusalCase{"ItemInWindows1252", {chequeLine(kCmc7Cheque3, "0000000012\xC7" "A\x80")},
                    "Item da custódia não encontrado: 12ÇA€. Linha: 2"},
        // Item 1005 and cheque 5 belong to company 2's batch on account
        // 98765: a return of account 12345 does not find them.
        RefusalCase{"OtherAccountsItemByNumber", {kItem1001, chequeLine(kCmc7Cheque5, "0000000001005")},
                    "Item da custódia não encontrado: 1005. Linha: 3"},
        RefusalCase{"OtherAccountsChequeByCmc7", {kItem1001, chequeLine(kCmc7Cheque5, "")},
                    "Cheque não encontrado: " + chequeLine(kCmc7Cheque5, "").left(53).trimmed() + ". Linha: 3"},
        RefusalCase{"ChequeNotFound",
                    {kItem1001, kUnknownCheque},
                    "Cheque não encontrado: " + kUnknownCheque.left(53).trimmed() + ". Linha: 3"},
        // A line is read at its own positions: shifted by a blank, its
        // CMC-7 fields no longer spell the cheque.
        RefusalCase{"ShiftedLine", {kShifted},
                    "Cheque não encontrado: " + kShifted.left(53).trimmed() + ". Linha: 2"},
        // Answered by return 1 before.
        RefusalCase{"ImportedBefore",
                    {kItem1001, chequeLine("237123410180004045200000123455", "0000000001004")},
                    "Existem registros que já foram importados anteriormente. Linha: 3"},
        // Twice in one file, by number or once by number and once by CMC-7.
        RefusalCase{"TwiceInTheFile", {kItem1001, kItem1002, kItem1001},
                    "Existem registros que já foram importados anteriormente. Linha: 4"},
        RefusalCase{"ByNumberAndByCmc7", {kItem1002, chequeLine(kCmc7Cheque2, "0000000000000")},
                    "Existem registros que já foram importados anteriormente. Linha: 3"}),
    [](const auto& info) { return std::string(info.param.name); });

// An editor saved the file as UTF-8 with an accented name before column
// 132: positions count characters, so the item number is still read whole.
TEST_F(ReturnTest, AUtf8FileIsReadByCharacters)
{
    QByteArray line = chequeLine(kCmc7Cheque1, "0000000001001");
    line.replace(59, 4, "JOS\xC3\x89"); // "JOSÉ": five bytes in four columns
    ASSERT_EQ(QString::fromUtf8(line).size(), 250);
    EXPECT_TRUE(importContent(joined({returnHeader(), line, returnTrailer()})));
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(returnedItems(), QList<int>{1001});
}

// The file is checked in blocks of 64 KiB: an accented character cut by a
// block's end still makes a valid UTF-8 file, read by characters.
TEST_F(ReturnTest, AUtf8CharacterAcrossTheReadingBlocksIsStillUtf8)
{
    QByteArray line = chequeLine(kCmc7Cheque1, "0000000001001");
    line.replace(59, 4, "JOS\xC3\x89");
    QByteArray file = returnHeader() + "\r\n";
    // Empty lines are skipped; they move the line so that the \xC3 of "É"
    // is the last byte of the first block and \x89 the first of the next.
    const qsizetype accent = 62;
    const qsizetype padding = 65535 - file.size() - accent;
    file += QByteArray(padding, '\n');
    ASSERT_EQ(file.size() + accent, 65535);
    file += line + "\r\n" + returnTrailer() + "\r\n";
    ASSERT_EQ(static_cast<unsigned char>(file[65535]), 0xC3);
    EXPECT_TRUE(importContent(file)) << (prompts.shown.empty() ? std::string() : prompts.shown[0].text.toStdString());
    EXPECT_EQ(returnedItems(), QList<int>{1001});
}

TEST_F(ReturnTest, TwoChequesSharingACmc7LineAreRefusedByName)
{
    execute(QStringLiteral("INSERT INTO NORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_CLIENTE_EMITENTE, "
                           "CODIGO_BARRA, NUMERO_CHEQUE, VALOR, DATA, VENCIMENTO) VALUES (6, 1, 2, "
                           "'341078950180002025600000555011', 202, 500, SYSDATE, SYSDATE)"));
    EXPECT_FALSE(importContent(joined({returnHeader(), kItem1001, chequeLine(kCmc7Cheque2, "")})));
    expectRefusal(QStringLiteral("Há mais de um cheque cadastrado com o CMC-7 341078950180002025600000555011. Linha: 3"));
}

// ---- Line ends ------------------------------------------------------------------------

struct LineEndCase {
    const char* name;
    QByteArray file;
};

void PrintTo(const LineEndCase& p, std::ostream* os)
{
    *os << p.name;
}

class ReturnLineEnds : public ReturnTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(ReturnLineEnds, LinesEndAtCrLfLfOrCr)
{
    ASSERT_TRUE(importContent(GetParam().file));
    EXPECT_EQ(returnedItems(), (QList<int>{1001, 1002}));
}

const QList<QByteArray> kTwoCheques{returnHeader(), kItem1001, kItem1002, returnTrailer()};

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnLineEnds,
    ::testing::Values(LineEndCase{"CrLf", joined(kTwoCheques)}, LineEndCase{"Lf", joined(kTwoCheques, "\n")},
                      LineEndCase{"Cr", joined(kTwoCheques, "\r")},
                      LineEndCase{"Mixed", returnHeader() + "\n" + kItem1001 + "\r" + kItem1002 + "\r\n"},
                      LineEndCase{"NoBreakAtTheEnd", joined(kTwoCheques).chopped(2)},
                      LineEndCase{"BlankLinesAtTheEnd", joined(kTwoCheques) + "\r\n\r\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
