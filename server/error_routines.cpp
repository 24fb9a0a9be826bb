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

// The part of the raw text the message quotes: the first group of the
// pattern's expression, or the raw text's first line when it does not match.
QString detail(const QString& raw, const Value& expression)
{
    if (expression.isNull())
        return firstLine(raw);
    const QRegularExpression re(expression.toString());
    const auto match = re.match(raw);
    if (!match.hasMatch() || match.lastCapturedIndex() < 1)
        return firstLine(raw);
    return match.captured(1).trimmed();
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
    return Value(message.replace(QStringLiteral("%1"), detail(text, statement->column(1))));
}

} // namespace

void installErrorRoutines(SqliteConnection& connection)
{
    connection.defineRoutine(QStringLiteral("NORVA.PKG_ERRO.MENSAGEM_ERRO"), 1, errorMessage);
}

} // namespace norva::server
