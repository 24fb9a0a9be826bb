#include "password_hash.h"

#include <QCryptographicHash>
#include <QStringList>

#include <sodium.h>

#include <stdexcept>

namespace norva::server {

namespace {

const QString legacyScheme = QStringLiteral("SHA256");
const QString argon2idPrefix = QStringLiteral("$argon2id$");

// Argon2id work factor: three passes over 32 MiB take some 70 ms on the
// machines we run on, enough to make guessing slow, short enough for a
// session start that checks the role's password.
constexpr unsigned long long kOpsLimit = 3;
constexpr std::size_t kMemLimit = std::size_t{32} * 1024 * 1024;

void startSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

QByteArray legacyDigest(const QString& password, const QByteArray& salt)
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
    return sodium_memcmp(a.constData(), b.constData(), static_cast<std::size_t>(a.size())) == 0;
}

bool verifyLegacy(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char(':'));
    if (parts.size() != 3 || parts[0] != legacyScheme)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[1].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[2].toLatin1());
    if (salt.isEmpty() || expected.isEmpty())
        return false;
    return sameBytes(legacyDigest(password, salt), expected);
}

bool verifyArgon2id(const QString& password, const QString& stored)
{
    const QByteArray encoded = stored.toLatin1();
    if (encoded.size() >= crypto_pwhash_STRBYTES)
        return false;
    startSodium();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(encoded.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size()))
        == 0;
}

} // namespace

QString hashPassword(const QString& password)
{
    startSodium();
    const QByteArray utf8 = password.toUtf8();
    char encoded[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str_alg(encoded, utf8.constData(), static_cast<unsigned long long>(utf8.size()), kOpsLimit,
                              kMemLimit, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("Argon2id could not hash the password (out of memory)");
    return QString::fromLatin1(encoded);
}

QString legacyPasswordHash(const QString& password, const QByteArray& salt)
{
    return legacyScheme + QLatin1Char(':') + QString::fromLatin1(salt.toHex()) + QLatin1Char(':')
        + QString::fromLatin1(legacyDigest(password, salt).toHex());
}

bool verifyPassword(const QString& password, const QString& stored)
{
    if (stored.startsWith(argon2idPrefix))
        return verifyArgon2id(password, stored);
    return verifyLegacy(password, stored);
}

} // namespace norva::server
