#include "password_hash.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace norva::server {

namespace {

constexpr int saltSize = 16;
const QString scheme = QStringLiteral("SHA256");

QByteArray digest(const QString& password, const QByteArray& salt)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(password.toUtf8());
    return hash.result();
}

// Compares without stopping at the first difference, so the time taken does
// not tell how much of a guess was right.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString hashPassword(const QString& password)
{
    QByteArray salt(saltSize, '\0');
    for (auto& byte : salt)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return hashPassword(password, salt);
}

QString hashPassword(const QString& password, const QByteArray& salt)
{
    return scheme + QLatin1Char(':') + QString::fromLatin1(salt.toHex()) + QLatin1Char(':')
        + QString::fromLatin1(digest(password, salt).toHex());
}

bool verifyPassword(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char(':'));
    if (parts.size() != 3 || parts[0] != scheme)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[1].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[2].toLatin1());
    if (salt.isEmpty() || expected.isEmpty())
        return false;
    return sameBytes(digest(password, salt), expected);
}

} // namespace norva::server
