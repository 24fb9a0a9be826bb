// The small text routines of the bank files: Windows-1252, field fitting,
// the file-name rule, zeros on the left and positional fields.

#include "custody/record_fields.h"
#include "custody/remessa_custodia_cheque_bradesco.h"
#include "custody/retorno_custodia_cheque_bradesco.h"
#include "custody/windows1252.h"

#include <gtest/gtest.h>

using namespace norva::custody;

namespace {

// ---- Windows-1252 ------------------------------------------------------------

struct Encoding {
    // Both pointers are read up to their terminating zero, so a case here cannot hold U+0000; the
    // test over all 256 byte values covers it.
    const char16_t* text;
    const char* bytes;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter. Without it
// a failing case would appear as the raw bytes of the struct, which are just two addresses.
void PrintTo(const Encoding& p, std::ostream* os)
{
    *os << QString::fromUtf16(p.text).toStdString();
}

class EncodeWindows1252Case : public ::testing::TestWithParam<Encoding> {};

TEST_P(EncodeWindows1252Case, OneBytePerUnitAndQuestionMarkForTheRest)
{
    const QString text = QString::fromUtf16(GetParam().text);
    EXPECT_EQ(encodeWindows1252(text), QByteArray(GetParam().bytes)) << text.toStdString();
}

// A hex escape in a narrow literal takes in every hex digit that follows. "\xEAncia" works because
// n is not one; before a letter from a to f the literal must be split in two.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeWindows1252Case,
    ::testing::Values(Encoding{u"CUSTODIA 237", "CUSTODIA 237"},
                      Encoding{u"Agência São João", "Ag\xEAncia S\xE3o Jo\xE3o"},
                      Encoding{u"\u00C7\u00E7\u00A0\u00FF", "\xC7\xE7\xA0\xFF"},
                      // The 0x80-0x9F range as Windows-1252 has it, not Latin-1.
                      Encoding{u"\u20AC\u201A\u0160\u0152\u017D\u2122\u0178", "\x80\x82\x8A\x8C\x8E\x99\x9F"},
                      // C1 controls the code page has no place for.
                      Encoding{u"\u0080\u0085\u009F", "???"},
                      // Undefined bytes keep their own number, as on Windows.
                      Encoding{u"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D"},
                      Encoding{u"\u03A9\u4E2D\u0100", "???"},
                      // A character beyond the BMP is two units, so two bytes.
                      Encoding{u"a\U0001F600b", "a??b"}));

TEST(Windows1252, DecodesEveryByteAndEncodesItBackUnchanged)
{
    // The size is given explicitly because the content includes a zero byte.
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    const QString text = decodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    // The round trip only holds if no two bytes decode to the same character, and that includes
    // the five undefined ones such as 0x81.
    EXPECT_EQ(encodeWindows1252(text), all);
    // The round trip alone would also pass if decoder and encoder shared a wrong table, so a few
    // characters are pinned by value.
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xE7], QChar(0x00E7));
    EXPECT_EQ(text[0x00], QChar(0x0000));
}

// The scan for bytes above ASCII goes by words, then byte by byte at the
// tail: a code-page byte is found wherever it stands.
TEST(Windows1252, FindsACodePageByteAtEveryPositionOfAnAsciiText)
{
    // 19 is not a multiple of 4 or 8: two words of eight bytes, or four of four, leave a tail of
    // three, so the loop below reaches both parts of the scan.
    const QByteArray ascii(19, 'a');
    EXPECT_FALSE(hasHighByte(ascii.constData(), ascii.size()));
    for (qsizetype at = 0; at < ascii.size(); ++at) {
        QByteArray bytes = ascii;
        // 0x80 is the lowest value above ASCII, and its euro sign differs from Latin-1's U+0080,
        // so the check on the decoded character also shows which table was used.
        bytes[at] = '\x80';
        EXPECT_TRUE(hasHighByte(bytes.constData(), bytes.size())) << at;
        const QString text = decodeWindows1252(bytes);
        EXPECT_EQ(text[at], QChar(0x20AC)) << at;
        // The other 18 letters must come through as well.
        EXPECT_EQ(text.count(u'a'), ascii.size() - 1) << at;
    }
}

TEST(Windows1252, AppendKeepsWhatWasThere)
{
    QByteArray out("ab");
    appendWindows1252(out, QStringLiteral("ç"));
    EXPECT_EQ(out, QByteArray("ab\xE7"));
}

// ---- FormataCampo --------------------------------------------------------------

struct Fit {
    const char16_t* value;
    // 'N' fills with zeros on the left and 'A' with blanks on the right. Case matters: 'a' counts
    // as any other kind and leaves "7" unfilled at width 3.
    char16_t kind;
    int width;
    // When false, a value longer than the width comes back whole: "123456" at width 4 keeps its
    // six digits.
    bool cut;
    const char16_t* expected;
};

// The kind is cast because a char16_t does not print as a character on a narrow stream. The cut
// flag is not printed, so the two "123456" cases of width 4 show up alike.
void PrintTo(const Fit& p, std::ostream* os)
{
    *os << QString::fromUtf16(p.value).toStdString() << " " << char(p.kind) << p.width;
}

class FormataCampoCase : public ::testing::TestWithParam<Fit> {};

TEST_P(FormataCampoCase, TrimsFillsAndCuts)
{
    const Fit& f = GetParam();
    EXPECT_EQ(FormataCampo(QString::fromUtf16(f.value), QChar(f.kind), f.width, f.cut), QString::fromUtf16(f.expected));
}

// The width applies to the trimmed value: "  12 " is already five characters long, yet it becomes
// "12" first and then gets three zeros. An empty 'N' value turns into zeros only, and width 0 with
// cutting leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormataCampoCase,
    ::testing::Values(Fit{u"  12 ", u'N', 5, true, u"00012"}, Fit{u"AB", u'A', 4, true, u"AB  "},
                      Fit{u"", u'N', 3, true, u"000"}, Fit{u"   ", u'A', 2, true, u"  "},
                      // Too long: the leftmost characters remain, for both kinds.
                      Fit{u"123456", u'N', 4, true, u"1234"}, Fit{u"ABCDEF", u'A', 3, true, u"ABC"},
                      Fit{u"123456", u'N', 4, false, u"123456"},
                      // Any other kind: trimmed, no fill; still cut.
                      Fit{u" x ", u'Z', 3, true, u"x"}, Fit{u"wxyz", u'Z', 2, true, u"wx"},
                      Fit{u"7", u'a', 3, true, u"7"},
                      // Blanks and controls go; a no-break space is not a blank.
                      Fit{u"\t7\r\n", u'N', 2, true, u"07"}, Fit{u"7\u00A0", u'A', 3, true, u"7\u00A0 "},
                      Fit{u"12", u'N', 0, true, u""}));

// ---- NomeArquivoValido -------------------------------------------------------------

struct FileName {
    const char* name;
    bool valid;
};

void PrintTo(const FileName& p, std::ostream* os)
{
    *os << p.name;
}

class NomeArquivoValidoCase : public ::testing::TestWithParam<FileName> {};

TEST_P(NomeArquivoValidoCase, AtMost21CharactersAndNotBlank)
{
    // Decoded first, so that the limit counts characters: the name with "Ó" has 21 of them but
    // takes 22 bytes in UTF-8.
    EXPECT_EQ(NomeArquivoValido(QString::fromUtf8(GetParam().name)), GetParam().valid) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, NomeArquivoValidoCase,
                         ::testing::Values(FileName{"CUSTODIA_20240314.REM", true}, // 21
                                           FileName{"CUSTODIA_202403140.REM", false}, // 22
                                           FileName{"C", true}, FileName{"", false}, FileName{"   ", false},
                                           FileName{"                     ", false},
                                           // Blanks count towards the limit: the name is measured as given.
                                           FileName{" CUSTODIA_2024031.REM", true},
                                           FileName{"CUSTODIA_20240314.REM ", false},
                                           FileName{"CUSTÓDIA_20240314.REM", true}));

// ---- RemoveZerosEsquerda --------------------------------------------------------------

struct Zeros {
    const char* text;
    const char* expected;
};

void PrintTo(const Zeros& p, std::ostream* os)
{
    *os << p.text;
}

class RemoveZerosEsquerdaCase : public ::testing::TestWithParam<Zeros> {};

// Only the leading run of zeros goes: "1230" keeps its last one, and " 012" stays as it is because
// it starts with a blank. A text of zeros alone becomes empty, not "0".
TEST_P(RemoveZerosEsquerdaCase, FromTheFirstCharacterThatIsNotZero)
{
    EXPECT_EQ(RemoveZerosEsquerda(QString::fromLatin1(GetParam().text)), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveZerosEsquerdaCase,
                         ::testing::Values(Zeros{"", ""}, Zeros{"0000000000000", ""}, Zeros{"0000000000123", "123"},
                                           Zeros{"1230", "1230"}, Zeros{"00A0", "A0"}, Zeros{" 012", " 012"}));

// ---- Positional fields --------------------------------------------------------------

TEST(FieldAt, TakesOneBasedPositionsAndShortensAtTheEndOfTheLine)
{
    const QString line = QStringLiteral("ABCDEFGH");
    EXPECT_EQ(fieldAt(line, 1, 3), QStringLiteral("ABC"));
    // Positions 7 to 11 are asked for but the line ends at 8, so the two characters left are
    // returned without filling.
    EXPECT_EQ(fieldAt(line, 7, 5), QStringLiteral("GH"));
    EXPECT_EQ(fieldAt(line, 9, 1), QString());
    // Position 0 lies before the first column and yields nothing, rather than a field starting at
    // "A".
    EXPECT_EQ(fieldAt(line, 0, 2), QString());
    // Columns 132 to 144 are where the return file's cheque lines carry the item number. QString
    // compares null and empty as equal, so these checks accept either.
    EXPECT_EQ(fieldAt(QString(), 132, 13), QString());
}

TEST(TrimBlanks, RemovesBlanksAndControlsAtBothEndsOnly)
{
    EXPECT_EQ(trimBlanks(QStringLiteral(" \t a b \r\n")), QStringLiteral("a b"));
    // A NUL character counts as a control and is trimmed like the others.
    EXPECT_EQ(trimBlanks(QString(QChar(0)) + QStringLiteral("9")), QStringLiteral("9"));
    EXPECT_EQ(trimBlanks(QStringLiteral("    ")), QString());
}

} // namespace
