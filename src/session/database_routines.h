#pragma once

// Small routines every window uses to ask the shared session for one value.
// Each database routine runs one statement on its own temporary query on
// "Data_Base" and frees it before returning; nothing is cached.

#include "platform/db/value.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <memory>

namespace norva::db {
class Query;
}

namespace norva::session {

// The server's clock (SYSDATE).
QDateTime DataHoraServidor();

// The next number of a sequence given as SCHEMA.NAME. Any failure, a name
// that is not made of identifier parts included, raises "Sequence <name> não
// existe!" with the trimmed name.
double ProximoSequencial(const QString& sequence);

// Draws the numbers of one sequence through one query, prepared once: for a
// loop that draws a number per row. Each draw and each failure is that of
// ProximoSequencial.
class SequenceDraws {
public:
    explicit SequenceDraws(const QString& sequence);
    ~SequenceDraws();
    SequenceDraws(const SequenceDraws&) = delete;
    SequenceDraws& operator=(const SequenceDraws&) = delete;

    double next();

private:
    QString notFound_;
    std::unique_ptr<db::Query> query_;
};

// The first column of the first row of
//   SELECT column FROM table WHERE keyColumn = :1 [AND (extra)]
// with the key bound as text; null when no row comes back.
db::Value BuscaValor(const QString& table, const QString& column, const QString& keyColumn,
                     const QString& extraCondition, const db::Value& key);

// A column of the first row of NORVA.CONFIG_NORVA; null when it has none.
db::Value ValorConfiguracao(const QString& column);

// The session's current company (a null reads as 0).
db::Value EmpresaAtual();

// The company's name with a to z in capitals; "<Todas>" for 0 or less, an
// empty text when there is no such company.
QString NomeEmpresa(double code);

// The current company's logo, owned by the caller; nothing when it has none
// or anything fails.
std::unique_ptr<QImage> LogotipoEmpresa();

// Whether the current record of a query shows a change.
bool RegistroAlterado(const db::Query* query);

// n blanks; empty for n <= 0.
QString Espacos(int n);

// Letters a to z in capitals; accented and other characters stay as they are.
QString upperAscii(const QString& text);

} // namespace norva::session
