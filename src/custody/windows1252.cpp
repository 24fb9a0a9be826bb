#include "windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace norva::custody {

namespace {

// The characters of bytes 0x80 to 0x9F. The undefined bytes keep their own
// number (see the header).
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

char16_t decodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

// The byte of one UTF-16 unit; '?' when the code page has none.
char encodeUnit(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

void appendWindows1252(QByteArray& out, QStringView text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* target = out.data() + start;
    for (const QChar c : text)
        *target++ = encodeUnit(c.unicode());
}

QByteArray encodeWindows1252(const QString& text)
{
    QByteArray out;
    appendWindows1252(out, text);
    return out;
}

bool hasHighByte(const char* data, qsizetype size)
{
    std::uint64_t bits = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        bits |= word;
    }
    for (; i < size; ++i)
        bits |= static_cast<unsigned char>(data[i]);
    return (bits & 0x8080808080808080u) != 0;
}

QString decodeWindows1252(const char* data, qsizetype size)
{
    // Latin-1 differs from the code page only in 0x80-0x9F; without such a
    // byte Qt's own, much faster conversion gives the same text.
    const bool plainLatin1 = !hasHighByte(data, size) || std::none_of(data, data + size, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 && byte <= 0x9F;
    });
    if (plainLatin1)
        return QString::fromLatin1(data, size);
    QString text(size, Qt::Uninitialized);
    QChar* target = text.data();
    for (qsizetype i = 0; i < size; ++i)
        target[i] = QChar(decodeByte(static_cast<unsigned char>(data[i])));
    return text;
}

} // namespace norva::custody
