#pragma once

// Windows-1252, the code page the bank files are written in: one byte per
// character. Encoding maps each UTF-16 unit to one byte, so a text of n
// units is n bytes and fixed-width records keep their width; a unit the code
// page cannot hold becomes '?'. Decoding maps all 256 bytes; the five bytes
// the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the
// control characters of the same number, as Windows does, so decoding and
// encoding again gives back the same bytes.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace norva::custody {

QByteArray encodeWindows1252(const QString& text);
// Appends the encoding of `text` to `out`.
void appendWindows1252(QByteArray& out, QStringView text);

QString decodeWindows1252(const char* data, qsizetype size);
inline QString decodeWindows1252(const QByteArray& bytes)
{
    return decodeWindows1252(bytes.constData(), bytes.size());
}

// Whether a byte has its high bit set (plain ASCII has none). Words at a
// time: bank files are mostly ASCII and are scanned whole.
bool hasHighByte(const char* data, qsizetype size);

} // namespace norva::custody
