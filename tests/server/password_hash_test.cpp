/*
 * Checks password hashing through strings alone: a stored value is made or written out by hand,
 * then handed to verifyPassword with a candidate. The stored text carries its scheme at the front,
 * so the Argon2id and the older SHA-256 forms pass through the same call. No database is opened
 * and no state is shared, so the tests may run in any order.
 */
#include "server/password_hash.h"

#include <gtest/gtest.h>

using namespace norva::server;

namespace {

TEST(PasswordHash, VerifiesOnlyTheRightPassword)
{
    const QString stored = hashPassword(QStringLiteral("Abc-123"));

    EXPECT_TRUE(verifyPassword(QStringLiteral("Abc-123"), stored));
    // Near misses: another letter case, one character more, nothing, one character less. A check
    // that ignored case or compared only a common prefix would accept one of them.
    const char* const wrong[] = {"abc-123", "Abc-1234", "", "Abc-12"};
    for (const char* password : wrong)
        EXPECT_FALSE(verifyPassword(QString::fromLatin1(password), stored)) << password;
}

TEST(PasswordHash, IsArgon2idWithAFreshSaltAndNoClearText)
{
    const QString password = QStringLiteral("Senha-Clara");
    const QString first = hashPassword(password);
    // The same password again; only a new salt can make the two results differ.
    const QString second = hashPassword(password);

    EXPECT_FALSE(first.contains(password));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(QStringLiteral("$argon2id$v=19$"))) << first.toStdString();
    // Memory-hard: tens of MiB per guess, not a few bytes.
    EXPECT_TRUE(first.contains(QStringLiteral("m=32768,"))) << first.toStdString();
}

TEST(PasswordHash, AcceptsTextBeyondAscii)
{
    const QString password = QStringLiteral("Ação-ñ-€");
    const QString stored = hashPassword(password);
    EXPECT_TRUE(verifyPassword(password, stored));
    // Accents must count: the plain-letter look-alike is a different password.
    EXPECT_FALSE(verifyPassword(QStringLiteral("Acao-n-E"), stored));
}

// Databases made before hold one SHA-256 of salt and password; they keep
// working.
TEST(PasswordHash, TheOlderSha256FormStillVerifies)
{
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QString stored = legacyPasswordHash(QStringLiteral("x"), salt);

    // sha256(salt bytes + "x"), a known answer computed outside Qt (Python hashlib).
    EXPECT_EQ(stored, QStringLiteral("SHA256:00112233445566778899aabbccddeeff:"
                                     "fbc8755c45cc8e57043f60cf6ab752a9a8672f4de18f3373d6167568b4a81647"));
    EXPECT_TRUE(verifyPassword(QStringLiteral("x"), stored));
    EXPECT_FALSE(verifyPassword(QStringLiteral("y"), stored));
}

TEST(PasswordHash, MalformedStoredValuesNeverVerify)
{
    // Several entries hold the very password being tried, bare or in the hash field, so falling
    // back to a plain text comparison would show up here.
    const char* const malformed[] = {"",
                                     "SHA256",
                                     "SHA256::",
                                     "MD5:00:00",
                                     "SHA256:zz:zz",
                                     "texto-claro",
                                     "$argon2id$",
                                     "$argon2id$v=19$m=32768,t=3,p=1$$",
                                     "$argon2id$v=19$m=32768,t=3,p=1$c2FsdA$texto-claro"};
    for (const char* stored : malformed)
        EXPECT_FALSE(verifyPassword(QStringLiteral("texto-claro"), QString::fromLatin1(stored))) << stored;
}

} // namespace
