// NORVA.PKG_ERRO.MENSAGEM_ERRO: the text shown to the user for a raw error
// text, from the LIKE patterns of NORVA.MENSAGEM_ERRO, in the session's
// language.

#include "routines.h"

#include "session_keys.h"

#include "platform/db/errors.h"

#include <QRegularExpression>

namespace norva::server {

namespace {

using db::Value;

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

// The message with %1, %2, ... replaced by the parts of the raw text.
QString withDetails(QString message, const QString& raw, const Value& extraction)
{
    const QStringList parts = details(raw, extraction);
    // From the last, so %1 never eats the start of a %10.
    for (qsizetype i = parts.size(); i-- > 0;)
        message.replace(QStringLiteral("%%1").arg(i + 1), parts[i]);
    return message;
}

int sessionLanguage(db::Connection& connection)
{
    const Value language = connection.sessionValue(QString::fromLatin1(session_key::language));
    const qint64 code = language.isNull() ? 1 : language.toInt64();
    return code == 2 || code == 3 ? static_cast<int>(code) : 1;
}

// The form of a text for the language (1 Portuguese, 2 Spanish, 3 English).
QString inLanguage(int language, const char* portuguese, const char* spanish, const char* english)
{
    return QString::fromUtf8(language == 2 ? spanish : language == 3 ? english : portuguese);
}

// The column of the session's language; Portuguese where a row has none.
QString messageColumn(int language)
{
    return inLanguage(language, "MENSAGEM", "NVL(MENSAGEM_ES, MENSAGEM)", "NVL(MENSAGEM_EN, MENSAGEM)");
}

// The first matching row's message and extraction; false when none matches.
bool findMessage(db::Connection& connection, const QString& text, QString& message, Value& extraction)
{
    const QString sql = QStringLiteral("SELECT %1, EXTRACAO FROM NORVA.MENSAGEM_ERRO WHERE :1 LIKE PADRAO "
                                       "ORDER BY SEQUENCIA")
                            .arg(messageColumn(sessionLanguage(connection)));
    std::unique_ptr<db::Statement> statement;
    try {
        statement = connection.prepare(sql);
    } catch (const db::DatabaseError&) {
        // A database made before the messages had languages.
        statement = connection.prepare(QStringLiteral(
            "SELECT MENSAGEM, EXTRACAO FROM NORVA.MENSAGEM_ERRO WHERE :1 LIKE PADRAO ORDER BY SEQUENCIA"));
    }
    statement->bind(0, Value(text));
    if (!statement->next())
        return false;
    message = statement->column(0).toString();
    extraction = statement->column(1);
    return true;
}

QString unforeseenPrefix(int language)
{
    return inLanguage(language, "Ocorreu um erro não previsto no banco de dados: ",
                      "Ocurrió un error no previsto en la base de datos: ",
                      "An unforeseen error occurred in the database: ");
}

Value errorMessage(db::Connection& connection, const std::vector<Value>& args)
{
    const Value raw = argument(args, 0);
    if (raw.isNull())
        return {};
    const QString text = raw.toString();
    QString message;
    Value extraction;
    if (!findMessage(connection, text, message, extraction))
        return Value(unforeseenPrefix(sessionLanguage(connection)) + text.trimmed());
    return Value(withDetails(message, text, extraction));
}

} // namespace

QString userErrorMessage(db::Connection& connection, const QString& raw)
{
    if (raw.trimmed().isEmpty())
        return QString();
    try {
        QString message;
        Value extraction;
        if (!findMessage(connection, raw, message, extraction))
            return QString();
        return withDetails(message, raw, extraction);
    } catch (const db::DatabaseError&) {
        return QString();
    }
}

std::vector<RoutineDefinition> errorRoutines()
{
    return {
        {QStringLiteral("NORVA.PKG_ERRO.MENSAGEM_ERRO"), 1, errorMessage},
    };
}

} // namespace norva::server
