#pragma once

// Return files of the bank for the demo data's account 12345 (agency 1234)
// of company 1, built position by position: a header, one cheque line per
// item number given, a trailer.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace norva::test_support {

// A 250-character record with `text` written from position `from` (1-based).
inline void put(QByteArray& record, int from, const QByteArray& text)
{
    record.replace(from - 1, text.size(), text);
}

// The header of the demo account's return: agency at 48-51, account at
// 56-65, "COMPE" at 78-82.
inline QByteArray demoReturnHeader()
{
    QByteArray header(250, ' ');
    put(header, 48, "1234");
    put(header, 56, "0000012345");
    put(header, 78, "COMPE");
    return header;
}

// A cheque line naming its custody item at 132-144, as given (13 characters).
inline QByteArray chequeLine(const QByteArray& itemField)
{
    QByteArray line(250, ' ');
    put(line, 1, "0011230001");
    put(line, 132, itemField);
    return line;
}

inline QByteArray itemField(int item)
{
    return QByteArray::number(item).rightJustified(13, '0');
}

// The whole file: the header, a line per item field, the trailer.
inline QByteArray demoReturn(const QList<QByteArray>& itemFields)
{
    QByteArray file = demoReturnHeader() + "\r\n";
    for (const QByteArray& field : itemFields)
        file += chequeLine(field) + "\r\n";
    file += QByteArray(47, '9') + QByteArray(203, ' ') + "\r\n";
    return file;
}

inline bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(content) == content.size();
}

} // namespace norva::test_support
