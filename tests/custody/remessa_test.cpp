// The remittance file written from the host's own queries on a fresh demo
// database: batch 1 (account 12345-6, agency 1234, custody codes 4321/1)
// holds item 1001 (company issuer, 1234.56), 1002 (personal issuer, 500.00)
// and 1003 (no issuer, 89.90).

#include "custody/remessa_custodia_cheque_bradesco.h"
#include "custody_test_support.h"
#include "platform/db/errors.h"
#include "platform/db/output_file.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <stdexcept>

using namespace norva;
using namespace norva::custody;
using namespace norva::custody_test;

namespace {

// Hour, minute, second and month all have one digit, so a lost leading zero shows in the expected
// texts: "20240314" in positions 2-9 and "090507" in positions 29-34.
const QDateTime kSentAt(QDate(2024, 3, 14), QTime(9, 5, 7));

// Tests change the demo rows first and only then build the window and write the file. Positions in
// the expectations are 1-based and inclusive, while at(), mid() and left() on a record count from
// zero.
class RemittanceTest : public CustodyTest {
protected:
    // Writes the batch numbered `batch` and returns the file's records.
    QList<QByteArray> writeBatch(double batch = 1, const QDateTime& sentAt = kSentAt)
    {
        // The file goes into the test's scratch folder under a name of 12 characters, well inside
        // the limit of 21 that RemittanceFileName checks.
        RemittanceWindow window(batch, sentAt, path(QStringLiteral("CUSTODIA.REM")));
        RemessaCustodiaChequeBradesco(window);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and can only
        // be used in functions returning void.
        EXPECT_TRUE(window.cheques().eof()) << "the query stands past its last row";
        // The records come back without their line ends, so callers see 250 bytes for each 252 in
        // the file.
        return splitRecords(readFile(window.sNomeArquivo));
    }

    // The detail record of a custody item.
    static QByteArray detail(const QList<QByteArray>& records, const QByteArray& item)
    {
        // Finds the record by content, not by place, so the tests do not depend on the order of
        // the details. The item is padded to the 13 digits of positions 132-144: "1001" is looked
        // for as "0000000001001".
        for (const QByteArray& r : records) {
            if (r.startsWith('1') && positions(r, 132, 144) == item.rightJustified(13, '0'))
                return r;
        }
        ADD_FAILURE() << "no detail for item " << item.constData();
        // ADD_FAILURE records the failure but does not leave the function. A blank record of full
        // length lets the caller's position checks go on without reading out of range.
        return QByteArray(250, ' ');
    }
};

// Reads the raw bytes instead of going through writeBatch, because the line ends themselves are
// under test here.
TEST_F(RemittanceTest, TwoChequesMakeFourRecordsNumberedOneToFour)
{
    // Leaves items 1001 and 1002, so the file holds a header, two details and a trailer.
    execute(QStringLiteral("DELETE FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM WHERE ID_CUSTODIA_CHEQUE_ITEM = 1003"));
    RemittanceWindow window(1, kSentAt, path(QStringLiteral("CUSTODIA.REM")));
    RemessaCustodiaChequeBradesco(window);

    const QByteArray file = readFile(window.sNomeArquivo);
    // 250 characters plus CR and LF for each record, 1008 bytes in all. It is an ASSERT because
    // the loop below cuts the file at fixed offsets and would index past its end if it were
    // shorter.
    ASSERT_EQ(file.size(), 4 * 252);
    // The first character of each record in file order: header 0, two details 1, trailer 9.
    const QByteArray kinds = "0119";
    for (qsizetype i = 0; i < 4; ++i) {
        const QByteArray record = file.mid(i * 252, 252);
        EXPECT_EQ(record.right(2), QByteArray("\r\n")) << "record " << i + 1;
        // A line end inside the 250 characters would split the record for a reader that goes line
        // by line, even with the file size right.
        EXPECT_FALSE(record.left(250).contains('\r') || record.left(250).contains('\n'));
        EXPECT_EQ(record.at(0), kinds.at(i));
        // Positions 181-190 number the records through the whole file, header and trailer
        // included, padded to ten digits: the fourth holds "0000000004".
        EXPECT_EQ(positions(record, 181, 190), QByteArray::number(i + 1).rightJustified(10, '0'));
    }
    EXPECT_TRUE(window.cheques().eof());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(RemittanceTest, HeaderCarriesSendingTimeAccountAndCustodyCodes)
{
    // Kept by value: the list returned by writeBatch is a temporary and is gone at the end of this
    // statement.
    const QByteArray h = writeBatch().first();
    EXPECT_EQ(positions(h, 1, 1), "0");
    EXPECT_EQ(positions(h, 2, 9), "20240314");
    EXPECT_EQ(positions(h, 10, 17), "CUSTODIA");
    EXPECT_EQ(positions(h, 18, 22), "00000");
    // Custody code 4321 padded to six digits. The other half of the pair, 1, is checked in
    // positions 58-62.
    EXPECT_EQ(positions(h, 23, 28), "004321");
    EXPECT_EQ(positions(h, 29, 34), "090507");
    EXPECT_EQ(positions(h, 35, 37), "237");
    EXPECT_EQ(positions(h, 38, 42), "01234");
    // The account number 12345 without its check digit, which has position 56 to itself.
    EXPECT_EQ(positions(h, 43, 55), "0000000012345");
    EXPECT_EQ(positions(h, 56, 56), "6");
    EXPECT_EQ(positions(h, 57, 57), " ");
    EXPECT_EQ(positions(h, 58, 62), "00001");
    // The gaps between fields are checked too, so a field that grew or moved cannot pass
    // unnoticed.
    EXPECT_EQ(positions(h, 63, 180), QByteArray(118, ' '));
    EXPECT_EQ(positions(h, 181, 190), "0000000001");
    EXPECT_EQ(positions(h, 191, 250), QByteArray(60, ' '));
}

// The header test uses a morning hour, which reads the same on a 12-hour clock. Here 21:45:59 has
// to give "214559" and not "094559".
TEST_F(RemittanceTest, AfternoonHoursAreWrittenFrom13To23)
{
    const QByteArray h = writeBatch(1, QDateTime(QDate(2024, 12, 1), QTime(21, 45, 59))).first();
    EXPECT_EQ(positions(h, 2, 9), "20241201");
    EXPECT_EQ(positions(h, 29, 34), "214559");
}

TEST_F(RemittanceTest, TrailerCountsChequesValueAndLines)
{
    const QList<QByteArray> records = writeBatch();
    // Header, three details and trailer. The ASSERT keeps last() from being called on an empty
    // list.
    ASSERT_EQ(records.size(), 5);
    const QByteArray& t = records.last();
    EXPECT_EQ(positions(t, 1, 1), "9");
    EXPECT_EQ(positions(t, 2, 9), "20240314");
    EXPECT_EQ(positions(t, 10, 17), "CUSTODIA");
    // The number of cheques, padded to nine digits; header and trailer do not count here.
    EXPECT_EQ(positions(t, 18, 26), "000000003");
    // The total is in cents without a separator, padded to 17 digits: 1824.46 becomes 182446 after
    // eleven zeros.
    EXPECT_EQ(positions(t, 27, 43), "00000000000182446"); // 1234.56 + 500.00 + 89.90
    EXPECT_EQ(positions(t, 44, 180), QByteArray(137, ' '));
    // Unlike the cheque count, this one takes in every record, the trailer too: 1 + 3 + 1 = 5.
    EXPECT_EQ(positions(t, 181, 190), "0000000005");
    EXPECT_EQ(positions(t, 191, 250), QByteArray(60, ' '));
    // Checks the width of every kind of record in the batch, including the detail of the cheque
    // without an issuer.
    for (int i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].size(), 250) << "record " << i + 1;
}

// Most of the detail is copied piece by piece out of the cheque's CMC-7 code, so the expected
// texts are cut from the same constant instead of being typed again.
TEST_F(RemittanceTest, DetailTakesTheCmc7FieldsValueAndDates)
{
    const QByteArray d = detail(writeBatch(), "1001");
    // Detail positions and the CMC-7 positions they come from.
    struct Source {
        // All positions are 1-based, and width must equal last - first + 1, since the text cut
        // from the code is compared with the whole field.
        int first, last, cmc7, width;
    };
    // Read {2, 4, 9, 3} as: detail positions 2-4 hold three characters of the code starting at its
    // ninth.
    const Source sources[] = {{2, 4, 9, 3},   {5, 7, 1, 3},   {8, 11, 4, 4}, {12, 12, 19, 1},
                              {25, 25, 8, 1}, {26, 31, 12, 6}, {32, 32, 30, 1}, {50, 50, 18, 1}};
    // mid() counts from zero, hence the minus one: source position 9 is index 8.
    for (const Source& s : sources)
        EXPECT_EQ(positions(d, s.first, s.last), kCmc7Cheque1.mid(s.cmc7 - 1, s.width)) << "position " << s.first;
    // The field has twelve positions and the code supplies ten characters, from its 20th to its
    // 29th, so two zeros go in front. That padding keeps it out of the table above.
    EXPECT_EQ(positions(d, 13, 24), "00" + kCmc7Cheque1.mid(19, 10));
    // The cheque's value in cents, 1234.56 as 123456, padded to 17 digits.
    EXPECT_EQ(positions(d, 33, 49), "00000000000123456");
    EXPECT_EQ(positions(d, 51, 58), "20240301");
    EXPECT_EQ(positions(d, 59, 66), "20240415");
    EXPECT_EQ(positions(d, 83, 105), QByteArray(23, '0'));
    // The batch number appears twice in a detail: with seven digits here and with twelve in
    // positions 120-131. The narrower field sets the limit that the overflow cases test.
    EXPECT_EQ(positions(d, 106, 112), "0000001");
    EXPECT_EQ(positions(d, 113, 115), "000");
    EXPECT_EQ(positions(d, 120, 131), "000000000001");
    EXPECT_EQ(positions(d, 145, 180), QByteArray(36, ' '));
    // Positions 181-190, skipped between these two blank areas, hold the record number, which
    // depends on the order of the details.
    EXPECT_EQ(positions(d, 191, 250), QByteArray(60, ' '));
}

// One custody item with the issuer fields expected in its detail.
struct IssuerCase {
    const char* item;
    const char* number; // positions 67-82
    const char* kind;   // positions 116-119
};

// GoogleTest finds this by argument type and uses it to show the parameter. Without it a failure
// would print the raw bytes of the struct.
void PrintTo(const IssuerCase& p, std::ostream* os)
{
    *os << p.item;
}

class RemittanceIssuer : public RemittanceTest, public ::testing::WithParamInterface<IssuerCase> {};

// All three items come from the unchanged demo batch, so each case writes the same file and looks
// at a different detail.
TEST_P(RemittanceIssuer, IssuerNumberFollowsThePersonType)
{
    const QByteArray d = detail(writeBatch(), GetParam().item);
    EXPECT_EQ(positions(d, 67, 82), GetParam().number);
    EXPECT_EQ(positions(d, 116, 119), GetParam().kind);
}

// The layouts differ by person type but both fill 16 positions. For the company the pieces are 0,
// 11222333, 0, 0001 and 81. A cheque without an issuer gets zeros throughout, and positions
// 116-119 change from 0004 to 0006.
INSTANTIATE_TEST_SUITE_P(Cases, RemittanceIssuer,
                         ::testing::Values(
                             // Company 11222333000181: 0 + 1-8, 0 + 9-12, 13-14.
                             IssuerCase{"1001", "0112223330000181", "0004"},
                             // Person 12345678909: 1-9, five zeros, 10-11.
                             IssuerCase{"1002", "1234567890000009", "0004"},
                             IssuerCase{"1003", "0000000000000000", "0006"}));

// An account digit as stored in the database and the single byte expected in header position 56.
struct DigitCase {
    const char* stored; // nullptr: null
    char written;
};

// Streaming a null char pointer is undefined behaviour, so the null case needs a word of its own.
void PrintTo(const DigitCase& p, std::ostream* os)
{
    *os << (p.stored ? p.stored : "null");
}

class RemittanceDigit : public RemittanceTest, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(RemittanceDigit, AccountDigitTakesOneCharacter)
{
    // The digit is bound as a parameter, which lets the same statement store text, an empty string
    // or a null.
    demo.connection->execute(QStringLiteral("UPDATE NORVA_FIN.CONTA_CORRENTE SET DIGITO = :1 "
                                            "WHERE SEQUENCIAL_CONTA_CORRENTE = 1"),
                             {GetParam().stored ? db::Value(GetParam().stored) : db::Value()});
    const QByteArray h = writeBatch().first();
    // Index 55 is position 56.
    EXPECT_EQ(h.at(55), GetParam().written);
    // A two-character digit or one of several UTF-8 bytes must still take one byte; otherwise all
    // the fields after it would shift.
    EXPECT_EQ(h.size(), 250);
}

// Leading blanks are dropped and the first character left is taken: " 7" gives 7 and "AB" gives A.
// Null and empty give a blank. The three UTF-8 bytes E2 82 AC, the euro sign, become the one byte
// 80.
INSTANTIATE_TEST_SUITE_P(Cases, RemittanceDigit,
                         ::testing::Values(DigitCase{"X", 'X'}, DigitCase{"01", '0'}, DigitCase{"AB", 'A'},
                                           DigitCase{" 7", '7'}, DigitCase{nullptr, ' '}, DigitCase{"", ' '},
                                           // Written in Windows-1252; what it cannot hold becomes '?'.
                                           DigitCase{"\xC3\x87", '\xC7'}, DigitCase{"\xE2\x82\xAC", '\x80'},
                                           DigitCase{"\xCE\xA9", '?'}));

// A stored cheque code, cut short or complete enough, and what detail position 50 then holds.
struct ShortCodeCase {
    const char* code;
    char kind; // position 50
};

void PrintTo(const ShortCodeCase& p, std::ostream* os)
{
    *os << p.code;
}

class RemittanceShortCode : public RemittanceTest, public ::testing::WithParamInterface<ShortCodeCase> {};

// Position 50 takes the 18th character of the code. With 11 or 17 characters there is none and the
// position is blank; with 18 the last one, 5, is written.
TEST_P(RemittanceShortCode, ChequeTypeIsBlankWhenTheCodeEndsBeforeIt)
{
    demo.connection->execute(QStringLiteral("UPDATE NORVA_FIN.CHEQUE_PRE SET CODIGO_BARRA = :1 "
                                            "WHERE SEQUENCIAL_CHEQUE_PRE = 1"),
                             {db::Value(GetParam().code)});
    const QList<QByteArray> records = writeBatch();
    // A code that ends early must leave its fields filled and not shorten the record.
    for (const QByteArray& r : records)
        EXPECT_EQ(r.size(), 250);
    EXPECT_EQ(detail(records, "1001").at(49), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemittanceShortCode,
                         ::testing::Values(ShortCodeCase{"00134567018", ' '}, ShortCodeCase{"00134567018000101", ' '},
                                           ShortCodeCase{"001345670180001015", '5'}, ShortCodeCase{"0", ' '}));

// The header and trailer are written even when the query returns no row. The date still comes from
// the window, while the fields taken from the rows fall back to zeros.
TEST_F(RemittanceTest, EmptyBatchWritesZeroedHeaderAndTrailerOnly)
{
    // Only the items go; the batch row keeps its account. The header shows zeros all the same,
    // because without items there is no row to read the account from.
    execute(QStringLiteral("DELETE FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM WHERE ID_CUSTODIA_CHEQUE = 1"));
    const QList<QByteArray> records = writeBatch();
    ASSERT_EQ(records.size(), 2);
    const QByteArray& h = records[0];
    EXPECT_EQ(positions(h, 2, 9), "20240314");
    EXPECT_EQ(positions(h, 23, 28), "000000");
    EXPECT_EQ(positions(h, 38, 42), "00000");
    EXPECT_EQ(positions(h, 43, 55), "0000000000000");
    // The account digit is a text field, so its empty value is a blank and not a zero.
    EXPECT_EQ(positions(h, 56, 56), " ");
    EXPECT_EQ(positions(h, 58, 62), "00000");
    const QByteArray& t = records[1];
    EXPECT_EQ(positions(t, 1, 17), "920240314CUSTODIA");
    // The cheque count (nine digits) and the total (17 digits), checked as one run of 26 zeros.
    EXPECT_EQ(positions(t, 18, 43), QByteArray(26, '0'));
    // For an empty batch the line count is zero too, although the file holds two records.
    EXPECT_EQ(positions(t, 181, 190), "0000000000");
    EXPECT_EQ(t.size(), 250);
}

// The old content is shorter than the new, so the exact size, 5 * 252 = 1260, shows that the bytes
// were replaced and not appended to.
TEST_F(RemittanceTest, ReplacesAnOlderFileOfTheSameName)
{
    const QString file = path(QStringLiteral("CUSTODIA.REM"));
    writeFile(file, "remessa anterior\r\n");
    RemittanceWindow window(1, kSentAt, file);
    RemessaCustodiaChequeBradesco(window);
    EXPECT_EQ(readFile(file).size(), 5 * 252);
    // The folder lists the one file, so nothing written on the way is left beside it under another
    // name.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("CUSTODIA.REM")});
}

// ---- File name ------------------------------------------------------------------

struct NameCase {
    // The part after the folder, placed there unchanged.
    const char* name;
    bool accepted;
};

void PrintTo(const NameCase& p, std::ostream* os)
{
    *os << p.name;
}

class RemittanceFileName : public RemittanceTest, public ::testing::WithParamInterface<NameCase> {};

// One test covers both outcomes: an accepted name gives a full file and no message, a refused one
// gives a single message, db::Abort and an empty folder.
TEST_P(RemittanceFileName, TheFileNamePartHasAtMost21Characters)
{
    // Joined by hand: an empty name leaves the path ending in its separator.
    RemittanceWindow window(1, kSentAt, folder.path() + u'/' + QString::fromUtf8(GetParam().name));
    if (GetParam().accepted) {
        RemessaCustodiaChequeBradesco(window);
        EXPECT_EQ(splitRecords(readFile(window.sNomeArquivo)).size(), 5);
        EXPECT_TRUE(prompts.shown.empty());
        // The accepted cases end here; everything below is for refused names.
        return;
    }
    // The name is checked before anything else happens, which is why the folder is still empty and
    // the query still stands on a row afterwards.
    EXPECT_THROW(RemessaCustodiaChequeBradesco(window), db::Abort);
    // ASSERT, since the lines below index the first message.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("O nome do arquivo não pode exceder 21 caracteres"));
    EXPECT_EQ(prompts.shown[0].icon, ui::MessageIcon::Error);
    EXPECT_EQ(prompts.shown[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "nothing is written";
    EXPECT_FALSE(window.cheques().eof()) << "the query is not walked";
}

// The limit is tested on both sides: "CUSTODIA_20240314.REM" has exactly 21 characters and one
// more digit makes 22. Blank and empty names get the same message. "pasta_longa\\CUSTODIA.REM" has
// 24 characters with its backslash, so it is refused though the part behind the backslash has 12.
INSTANTIATE_TEST_SUITE_P(Cases, RemittanceFileName,
                         ::testing::Values(NameCase{"CUSTODIA_20240314.REM", true},
                                           NameCase{"CUSTODIA_202403140.REM", false}, NameCase{"   ", false},
                                           NameCase{"", false},
                                           // A backslash is part of the name, not a folder.
                                           NameCase{"lote\\CUSTODIA_202403140.REM", false},
                                           NameCase{"pasta_longa\\CUSTODIA.REM", false},
                                           NameCase{"LOTE\\1.REM", true}));

// The limit of 21 applies to the name alone. The folders add 6 * 33 = 198 characters, and
// "CUST.REM" has eight.
TEST_F(RemittanceTest, LongFolderWithShortNameIsAccepted)
{
    QString longFolder = folder.path();
    for (int i = 0; i < 6; ++i)
        longFolder += QStringLiteral("/pasta_com_um_nome_bem_comprido_%1").arg(i);
    // The folders must exist beforehand; the MissingFolder case below shows that the remittance
    // fails without them.
    ASSERT_TRUE(QDir().mkpath(longFolder));
    RemittanceWindow window(1, kSentAt, longFolder + QStringLiteral("/CUST.REM"));
    RemessaCustodiaChequeBradesco(window);
    EXPECT_EQ(readFile(window.sNomeArquivo).size(), 5 * 252);
}

// ---- Values that do not fit ----------------------------------------------------

struct OverflowCase {
    // Also used as the test's name suffix, so it must be unique and made of ASCII letters, digits
    // and underscores.
    const char* name;
    // Separated by semicolons and split there without regard to quotes, so no statement may hold a
    // semicolon inside a literal.
    const char* setUp;      // statements run on batch 1 before the remittance
    double batch;
    // Give all three words. A shorter list leaves null pointers, which turn into empty strings,
    // and every text contains the empty string, so the check would prove nothing.
    const char* mentioned[3]; // the field, whose it is and the value, in the message
};

void PrintTo(const OverflowCase& p, std::ostream* os)
{
    *os << p.name;
}

class RemittanceOverflow : public RemittanceTest, public ::testing::WithParamInterface<OverflowCase> {};

// A number that does not fit its field, or a negative one, is never cut or
// garbled: the remittance is refused, naming the field, whose value it is
// and the value, and no file is left.
TEST_P(RemittanceOverflow, IsRefusedWithoutAFile)
{
    // Empty parts are skipped, so a semicolon after the last statement does not send an empty one
    // to the database.
    for (const QString& statement : QString::fromUtf8(GetParam().setUp).split(u';', Qt::SkipEmptyParts))
        execute(statement);
    const QString file = path(QStringLiteral("CUSTODIA.REM"));
    RemittanceWindow window(GetParam().batch, kSentAt, file);
    EXPECT_THROW(RemessaCustodiaChequeBradesco(window), db::Abort);
    // Batch 1 has several cheques that would each be refused in the value cases, but the first one
    // ends the remittance, so there is one message.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].icon, ui::MessageIcon::Error);
    for (const char* word : GetParam().mentioned)
        EXPECT_TRUE(prompts.shown[0].text.contains(QString::fromUtf8(word))) << word << ": "
                                                                            << prompts.shown[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
    // Goes further than the check on the target: no file under any other name may stay behind
    // either.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// Batch 12345678 has eight digits for a field of seven. Its row is copied from batch 1 before the
// items are moved to it, so they have a batch to belong to. The messages write amounts with a
// decimal comma, so -1234.56 is looked for as "-1234,56".
INSTANTIATE_TEST_SUITE_P(
    Cases, RemittanceOverflow,
    ::testing::Values(
        OverflowCase{"BatchTooLongForPositions106To112",
                     "INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE (ID_CUSTODIA_CHEQUE, CODIGO_EMPRESA, "
                     "SEQUENCIAL_CONTA_CORRENTE, DATA, USUARIO) SELECT 12345678, CODIGO_EMPRESA, "
                     "SEQUENCIAL_CONTA_CORRENTE, DATA, USUARIO FROM NORVA_FIN.CUSTODIA_CHEQUE "
                     "WHERE ID_CUSTODIA_CHEQUE = 1;"
                     "UPDATE NORVA_FIN.CUSTODIA_CHEQUE_ITEM SET ID_CUSTODIA_CHEQUE = 12345678 "
                     "WHERE ID_CUSTODIA_CHEQUE = 1",
                     12345678, {"campo lote", "12345678", "não cabe nas 7 posições"}},
        OverflowCase{"ChequeValueTooLarge",
                     "UPDATE NORVA_FIN.CHEQUE_PRE SET VALOR = 123456789012.34 WHERE SEQUENCIAL_CHEQUE_PRE IN "
                     "(SELECT SEQUENCIAL_CHEQUE_PRE FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM WHERE ID_CUSTODIA_CHEQUE = 1)",
                     1, {"valor do cheque", "123456789012,34", "cheque "}},
        OverflowCase{"NegativeChequeValue",
                     "UPDATE NORVA_FIN.CHEQUE_PRE SET VALOR = -1234.56 WHERE SEQUENCIAL_CHEQUE_PRE IN "
                     "(SELECT SEQUENCIAL_CHEQUE_PRE FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM WHERE ID_CUSTODIA_CHEQUE = 1)",
                     1, {"valor do cheque", "-1234,56", "é negativo"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Failures -------------------------------------------------------------------

enum class Failure { NoItemColumn, NoCountColumn, MissingFolder, FolderIsAFile, TargetIsAFolder };

struct FailureCase {
    const char* name;
    // The order of the enumerators matters: those before MissingFolder are expected to fail with a
    // database error, the others with a file error. A new one has to go on the right side of that
    // line.
    Failure failure;
};

void PrintTo(const FailureCase& p, std::ostream* os)
{
    *os << p.name;
}

class RemittanceFailure : public RemittanceTest, public ::testing::WithParamInterface<FailureCase> {};

// A failure part-way leaves no new file and the older one as it was.
TEST_P(RemittanceFailure, LeavesNoPartialFileAndTheOlderFileIntact)
{
    const QByteArray older = "remessa anterior\r\n";
    // Starts from the host's own query, so the two column cases differ from a normal run by
    // exactly the piece they cut out.
    QString sql = host::remittanceChequesSql();
    QString file = path(QStringLiteral("CUSTODIA.REM"));
    // Written in every case. It is the older file that must survive, and in FolderIsAFile it also
    // stands where a folder should be.
    writeFile(file, older);

    switch (GetParam().failure) {
    case Failure::NoItemColumn: // fails at the first detail, after the header
        // Without this check a reworded query would make the replace do nothing, and the case
        // would run an intact query.
        ASSERT_TRUE(sql.contains(QStringLiteral(", I.ID_CUSTODIA_CHEQUE_ITEM")));
        sql.replace(QStringLiteral(", I.ID_CUSTODIA_CHEQUE_ITEM"), QString());
        break;
    case Failure::NoCountColumn: // fails at the trailer, after every detail
        ASSERT_TRUE(sql.contains(QStringLiteral("COUNT(1) OVER() QTDE_REGISTROS,")));
        sql.replace(QStringLiteral("COUNT(1) OVER() QTDE_REGISTROS,"), QString());
        break;
    case Failure::MissingFolder:
        file = path(QStringLiteral("nao_existe/CUSTODIA.REM"));
        break;
    case Failure::FolderIsAFile:
        file = path(QStringLiteral("CUSTODIA.REM/CUSTODIA.REM"));
        break;
    case Failure::TargetIsAFolder:
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("DESTINO.REM")));
        file = path(QStringLiteral("DESTINO.REM"));
        break;
    }
    // Taken after the set-up so that DESTINO.REM is already in it, and with hidden entries so that
    // a temporary file with a dot in front would be noticed.
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    RemittanceWindow window(1, kSentAt, file, sql);
    try {
        RemessaCustodiaChequeBradesco(window);
        // FAIL leaves the test at once, so the checks below run only after an error.
        FAIL() << "no error";
    } catch (const db::DatabaseError& e) {
        // Only the two cases with a cut query may end here; the comparison relies on the order of
        // the enumerators.
        EXPECT_LT(GetParam().failure, Failure::MissingFolder) << e.what();
    } catch (const std::runtime_error& e) {
        EXPECT_GE(GetParam().failure, Failure::MissingFolder) << e.what();
        // A file error has to name the full path that could not be written.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(file)) << e.what();
    }
    EXPECT_EQ(readFile(path(QStringLiteral("CUSTODIA.REM"))), older);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    // Matters for TargetIsAFolder, where nothing may be written into the folder. In the other
    // cases DESTINO.REM does not exist and lists no entries.
    EXPECT_TRUE(QDir(path(QStringLiteral("DESTINO.REM"))).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RemittanceFailure,
                         ::testing::Values(FailureCase{"NoItemColumn", Failure::NoItemColumn},
                                           FailureCase{"NoCountColumn", Failure::NoCountColumn},
                                           FailureCase{"MissingFolder", Failure::MissingFolder},
                                           FailureCase{"FolderIsAFile", Failure::FolderIsAFile},
                                           FailureCase{"TargetIsAFolder", Failure::TargetIsAFolder}),
                         [](const auto& info) { return std::string(info.param.name); });


// ---- Values that exactly fill their fields and values that do not belong ----------

// A number exactly as wide as its field fits: it is written unchanged and
// nothing is said.
TEST_F(RemittanceTest, ValuesExactlyAsWideAsTheirFieldsAreWrittenUnchanged)
{
    // Builds batch 1234567 from batch 1, moves the items to it, and then widens the item, company
    // code, account, branch and agency to 13, 6, 13, 5 and 5 digits. The new batch has to exist
    // before the items are moved.
    for (const char* statement : {
             "INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE (ID_CUSTODIA_CHEQUE, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
             "DATA, USUARIO) SELECT 1234567, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA, USUARIO "
             "FROM NORVA_FIN.CUSTODIA_CHEQUE WHERE ID_CUSTODIA_CHEQUE = 1",
             "UPDATE NORVA_FIN.CUSTODIA_CHEQUE_ITEM SET ID_CUSTODIA_CHEQUE = 1234567 WHERE ID_CUSTODIA_CHEQUE = 1",
             "UPDATE NORVA_FIN.CUSTODIA_CHEQUE_ITEM SET ID_CUSTODIA_CHEQUE_ITEM = 1234567890123 "
             "WHERE ID_CUSTODIA_CHEQUE_ITEM = 1001",
             "UPDATE NORVA_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA_CUSTODIA = 123456, NUMERO_CONTA = 1234567890123, "
             "CODIGO_FILIAL_CUSTODIA = 12345 WHERE SEQUENCIAL_CONTA_CORRENTE = 1",
             "UPDATE NORVA_FIN.AGENCIA SET CODIGO_AGENCIA = 12345 WHERE SEQUENCIAL_AGENCIA = 1",
         })
        execute(QString::fromUtf8(statement));
    // The new number has to be passed, because batch 1 has no items left.
    const QList<QByteArray> records = writeBatch(1234567);
    EXPECT_TRUE(prompts.shown.empty());
    ASSERT_EQ(records.size(), 5);
    const QByteArray& header = records[0];
    EXPECT_EQ(positions(header, 23, 28), "123456");        // custody code of the company
    EXPECT_EQ(positions(header, 38, 42), "12345");         // agency
    EXPECT_EQ(positions(header, 43, 55), "1234567890123"); // account
    EXPECT_EQ(positions(header, 58, 62), "12345");         // custody branch
    // The item already has 13 digits, so the padding in detail() adds nothing and the search is
    // for the number itself.
    const QByteArray item = detail(records, "1234567890123");
    EXPECT_EQ(positions(item, 106, 112), "1234567");        // batch, short form
    // The long form still has room: seven digits after five zeros.
    EXPECT_EQ(positions(item, 120, 131), "000001234567");   // batch, long form
    EXPECT_EQ(positions(item, 132, 144), "1234567890123");  // custody item
}

// A taxpayer number with punctuation or letters would put them in numeric
// positions 67-82: refused like any value that does not fit, naming the issuer.
TEST_F(RemittanceTest, ATaxpayerNumberThatIsNotDigitsIsRefusedNamingTheIssuer)
{
    // Punctuation, a letter in the last of 14 places, 15 digits where a company number has 14, and
    // a punctuated personal number.
    const struct {
        const char* cgc;
        const char* type;
    } cases[] = {{"11.222.333/0001-81", "J"}, {"1122233300018A", "J"}, {"123456789012345", "J"}, {"123.456.789-09", "F"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cgc);
        // The loop runs inside one test, so the message of the previous turn would otherwise be
        // counted again.
        prompts.shown.clear();
        // The person type is set along with the number, because it decides which layout of
        // positions 67-82 applies.
        execute(QStringLiteral("UPDATE NORVA_FIN.CLIENTE SET CGC = '%1', TIPO_PESSOA = '%2' WHERE CODIGO_CLIENTE = 1")
                    .arg(QString::fromUtf8(c.cgc), QString::fromUtf8(c.type)));
        RemittanceWindow window(1, kSentAt, path(QStringLiteral("CUSTODIA.REM")));
        EXPECT_THROW(RemessaCustodiaChequeBradesco(window), db::Abort);
        ASSERT_EQ(prompts.shown.size(), 1u);
        // The message has to give the issuer's code as well as the rejected number, so the user
        // can find the record to correct.
        EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("CGC do emitente 1")))
            << prompts.shown[0].text.toStdString();
        EXPECT_TRUE(prompts.shown[0].text.contains(QString::fromUtf8(c.cgc))) << prompts.shown[0].text.toStdString();
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
    }
}

// ---- A disk that refuses the bytes ---------------------------------------------------

// Clears the injected write fault on every way out of a test.
struct WriteFault {
    // The fault is set for the process and not for one file, so it outlives the object unless the
    // destructor clears it. The error is an errno value such as ENOSPC.
    WriteFault(int error, qint64 afterBytes) { db::setOutputFaultForTests(error, afterBytes); }
    ~WriteFault() { db::setOutputFaultForTests(0, 0); }
};

// A write that fails part way (a full disk at the first flush or at the
// last one) leaves no file, no temporary file and the older file as it was,
// and says why in the user's words.
TEST_F(RemittanceTest, AFullDiskLeavesNoFileAndSaysSo)
{
    const QByteArray older = "remessa anterior\r\n";
    const QString file = path(QStringLiteral("CUSTODIA.REM"));
    writeFile(file, older);
    // The whole file has 1260 bytes, so a fault after 600 falls inside it, while a fault after 0
    // hits the first write.
    for (const qint64 after : {qint64{0}, qint64{600}}) {
        SCOPED_TRACE(after);
        // The object needs a name: an unnamed temporary would be destroyed at the end of this line
        // and clear the fault before anything is written.
        const WriteFault fault(ENOSPC, after);
        RemittanceWindow window(1, kSentAt, file);
        try {
            RemessaCustodiaChequeBradesco(window);
            // ADD_FAILURE lets the test go on, so the state of the folder is still checked for
            // this turn.
            ADD_FAILURE() << "reported as written";
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromUtf8(e.what());
            // Only the beginning is fixed, the reason and the path; what follows may vary.
            EXPECT_TRUE(message.startsWith(QStringLiteral("Não há espaço em disco para gravar o arquivo \"%1\"")
                                               .arg(file)))
                << e.what();
            // That is the generic text used when an error code has no description, which would
            // tell the user nothing.
            EXPECT_FALSE(message.contains(QLatin1String("Unknown error")));
        }
        EXPECT_EQ(readFile(file), older);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("CUSTODIA.REM")});
    }
}

} // namespace
