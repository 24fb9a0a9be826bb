/*
 * Asks the database for single values and offers a few helpers for texts and records. Table,
 * column and condition texts are joined into the SQL as given, while keys and codes travel as
 * bound parameters; a sequence name is joined too, but only after its pattern check. Database
 * errors pass to the caller, except in the logo routine, which answers them with null.
 * ProximoSequencial is a single draw from SequenceDraws, whose constructor fixes the statement
 * that next() runs again for each number.
 */
#include "database_routines.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "session/database_name.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace norva::session {

namespace {

constexpr QLatin1String kDatabase = kDatabaseName;

// SCHEMA.NAME or NAME: identifier parts separated by dots, nothing else, so
// no text given as a sequence name can change what the statement does.
bool isSequenceName(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)*$"));
    return pattern.match(name).hasMatch();
}

} // namespace

QDateTime DataHoraServidor()
{
    db::Query query(nullptr, kDatabase);
    query.setSql(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    query.open();
    return query.fieldByName(QStringLiteral("Data")).asDateTime();
}

double ProximoSequencial(const QString& sequence)
{
    return SequenceDraws(sequence).next();
}

SequenceDraws::SequenceDraws(const QString& sequence)
{
    // Trimmed before the check, so blanks around a valid name do no harm. The message is built
    // first because both the check below and next() throw it.
    const QString name = sequence.trimmed();
    notFound_ = QCoreApplication::translate("norva::session::DatabaseRoutines", "Sequence %1 não existe!").arg(name);
    if (!isSequenceName(name))
        throw db::DatabaseError(notFound_);
    query_ = std::make_unique<db::Query>(nullptr, kDatabase);
    query_->setSql(QStringLiteral("SELECT ") + name + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
}

SequenceDraws::~SequenceDraws() = default;

double SequenceDraws::next()
{
    try {
        // NEXTVAL advances when the statement runs, so each draw closes and opens the query again;
        // reading the row already fetched would give the same number twice.
        query_->close();
        query_->open();
        return query_->field(0).asFloat();
    } catch (const db::DatabaseError& e) {
        // Only a missing sequence is "not found"; a lost connection or a
        // missing right is reported as itself.
        if (e.message().startsWith(QLatin1String("ORA-02289")))
            throw db::DatabaseError(notFound_);
        throw;
    }
}

db::Value BuscaValor(const QString& table, const QString& column, const QString& keyColumn,
                     const QString& extraCondition, const db::Value& key)
{
    db::Query query(nullptr, kDatabase);
    query.sql().add(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                    QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :1"));
    // The brackets keep an OR in the extra condition from getting round the key test: "A OR B"
    // becomes key AND (A OR B).
    if (!extraCondition.isEmpty())
        query.sql().add(QStringLiteral("AND (") + extraCondition + u')');
    query.paramByName(QStringLiteral("1")).setAsString(key.toString());
    query.open();
    if (query.isEmpty())
        return db::Value();
    return query.field(0).value();
}

db::Value ValorConfiguracao(const QString& column)
{
    db::Query query(nullptr, kDatabase);
    query.setSql(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM NORVA.CONFIG_NORVA"));
    query.open();
    if (query.isEmpty())
        return db::Value();
    // Blanks around the name do not matter in the SQL, but the result column is named without
    // them, hence the trim.
    return query.fieldByName(column.trimmed()).value();
}

db::Value EmpresaAtual()
{
    db::Query query(nullptr, kDatabase);
    query.setSql(QStringLiteral("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual"));
    query.open();
    const db::Value company = query.fieldByName(QStringLiteral("EMPRESA")).value();
    return db::Value(company.isNull() ? 0 : company.toInt());
}

QString upperAscii(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        // Works on single characters, not on the locale's rules: "São" becomes "SãO".
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return result;
}

QString NomeEmpresa(double code)
{
    if (code <= 0)
        return QStringLiteral("<Todas>");
    db::Query query(nullptr, kDatabase);
    query.setSql(QStringLiteral("select RAZAO_SOCIAL NOME from NORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    query.paramByName(QStringLiteral("empresa")).setAsFloat(code);
    query.open();
    if (query.isEmpty())
        return QString();
    return upperAscii(query.fieldByName(QStringLiteral("NOME")).asString());
}

std::unique_ptr<QImage> LogotipoEmpresa()
{
    try {
        db::Query query(nullptr, kDatabase);
        query.sql().add(QStringLiteral("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA"));
        query.sql().add(QStringLiteral(" WHERE CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA"));
        query.open();
        if (query.isEmpty() || query.field(0).isNull())
            return nullptr;
        auto image = std::make_unique<QImage>();
        if (!image->loadFromData(query.field(0).value().toBytes()))
            return nullptr;
        return image;
    } catch (...) {
        return nullptr;
    }
}

bool RegistroAlterado(const db::Query* query)
{
    if (!query || !query->active() || !query->hasCurrentRecord())
        return false;
    auto* q = const_cast<db::Query*>(query);
    for (int i = 0; i < q->fieldCount(); ++i) {
        const db::Field& field = q->field(i);
        // A blob is judged by its modified flag, in any state of the query, rather than by
        // comparing its contents.
        if (field.isBlob()) {
            if (field.blobModified())
                return true;
            continue;
        }
        switch (q->state()) {
        case db::Query::State::Edit:
            // Compared as text with the value first read, so 10 changed to 12 and back to 10 is no
            // change.
            if (field.value().toString() != field.oldValue().toString())
                return true;
            break;
        case db::Query::State::Insert:
            // A new record has no earlier values to compare with, so one filled field is enough:
            // defaults set on insert already count as a change.
            if (!field.isNull())
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

QString Espacos(int n)
{
    return n <= 0 ? QString() : QString(n, u' ');
}

} // namespace norva::session
