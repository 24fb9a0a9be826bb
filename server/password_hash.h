#pragma once

// Hashes of role passwords, so that the database never holds a password in
// clear. A new hash is Argon2id through libsodium, in its own encoded form
// ("$argon2id$v=19$m=...,t=...,p=1$<salt>$<hash>"): slow and memory-hard,
// so a stolen hash is costly to guess at. Databases made before keep the
// older form "SHA256:<salt hex>:<digest hex>" (one SHA-256 of salt and
// password); it still verifies. The stored form tells the two apart.

#include <QByteArray>
#include <QString>

namespace norva::server {

// A new Argon2id hash with a fresh random salt. Takes tens of milliseconds
// by design. Throws std::runtime_error when libsodium cannot start or the
// memory it needs cannot be had.
QString hashPassword(const QString& password);

// The older salted SHA-256 form, as databases made before hold it; for
// tests of those databases.
QString legacyPasswordHash(const QString& password, const QByteArray& salt);

// True when `password` matches `stored`, in either form; false for a
// malformed `stored`.
bool verifyPassword(const QString& password, const QString& stored);

} // namespace norva::server
