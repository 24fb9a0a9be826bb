// NORVA.PKG_ERRO.MENSAGEM_ERRO: the text shown to the user for a raw error
// text, from the LIKE patterns of NORVA.MENSAGEM_ERRO.

#include "routines.h"

#include "platform/db/errors.h"

#include <QRegularExpression>

namespace norva::server {

namespace {

using db::Value;
using db::sqlite::SqliteConnection;

QString firstLine(const QString& text)
{
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// The parts of the raw text the message quotes: the groups of the
// pattern's expression (%1, %2, ...), or the raw text's first line as %1
// when it does not match.
QStringList details(const QString& raw, const Value& expression)
{
    if (expression.isNull())
        return {firstLine(raw)};
    const QRegularExpression re(expression.toString());
    const auto match = re.match(raw);
    if (!match.hasMatch() || match.lastCapturedIndex() < 1)
        return {firstLine(raw)};
    QStringList parts;
    for (int i = 1; i <= match.lastCapturedIndex(); ++i)
        parts << match.captured(i).trimmed();
    return parts;
}

Value errorMessage(SqliteConnection& connection, const std::vector<Value>& args)
{
    const Value raw = argument(args, 0);
    if (raw.isNull())
        return {};
    const QString text = raw.toString();

    auto statement = connection.prepare(QStringLiteral(
        "SELECT MENSAGEM, EXTRACAO FROM NORVA.MENSAGEM_ERRO WHERE :1 LIKE PADRAO ORDER BY SEQUENCIA"));
    statement->bind(0, Value(text));
    if (!statement->next())
        return Value(QStringLiteral("Ocorreu um erro não previsto no banco de dados: ") + text.trimmed());

    QString message = statement->column(0).toString();
    const QStringList parts = details(text, statement->column(1));
    // From the last, so %1 never eats the start of a %10.
    for (qsizetype i = parts.size(); i-- > 0;)
        message.replace(QStringLiteral("%%1").arg(i + 1), parts[i]);
    return Value(message);
}

} // namespace

void installErrorRoutines(SqliteConnection& connection)
{
    connection.defineRoutine(QStringLiteral("NORVA.PKG_ERRO.MENSAGEM_ERRO"), 1, errorMessage);
}

} // namespace norva::server
