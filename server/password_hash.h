#pragma once

// Salted SHA-256 hashes of role passwords, so that the database never holds
// a password in clear. Form: "SHA256:<salt hex>:<digest hex>".

#include <QByteArray>
#include <QString>

namespace norva::server {

// A new hash with a fresh random salt.
QString hashPassword(const QString& password);

// Same hash with a given salt; for tests and verification.
QString hashPassword(const QString& password, const QByteArray& salt);

// True when `password` matches `stored`; false for a malformed `stored`.
bool verifyPassword(const QString& password, const QString& stored);

} // namespace norva::server
