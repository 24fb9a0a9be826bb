#include "pg_dialect.h"

#include "platform/db/sql_tokenizer.h"
#include "platform/db/sql_tokens.h"

namespace norva::db::postgres {

namespace {

// True when a quoted name reads as Oracle stores an unquoted one: upper-case
// letters, digits, _, $ and #, starting with a letter.
bool isOracleFoldedName(const QString& name)
{
    if (name.isEmpty() || !name.front().isLetter())
        return false;
    for (const QChar c : name) {
        if (c.isLetter() && !c.isUpper())
            return false;
        if (!c.isLetterOrNumber() && c != u'_' && c != u'$' && c != u'#')
            return false;
    }
    return true;
}

// The word at `i` stands alone: not part of a dotted name and not called.
bool isBareWord(const SqlTokens& t, std::size_t i)
{
    const std::size_t before = previousSignificant(t, i);
    if (before != noToken && t[before].isSymbol("."))
        return false;
    const std::size_t after = nextSignificant(t, i + 1, t.size());
    return after == t.size() || !(t[after].isSymbol(".") || t[after].isSymbol("("));
}

} // namespace

PgTranslation translateForPostgres(const QString& sql)
{
    SqlTokens tokens = tokenizeSql(sql);
    PgTranslation out;
    out.parameterNames = parseSqlParameters(sql);

    for (std::size_t i = 0; i < tokens.size(); ++i) {
        SqlToken& token = tokens[i];
        switch (token.kind) {
        case SqlToken::Kind::Parameter: {
            const QString name = token.parameterName();
            int number = 0;
            for (int n = 0; n < out.parameterNames.size(); ++n) {
                if (out.parameterNames[n].compare(name, Qt::CaseInsensitive) == 0) {
                    number = n + 1;
                    break;
                }
            }
            token = makeToken(SqlToken::Kind::Parameter, QStringLiteral("$%1").arg(number));
            break;
        }
        case SqlToken::Kind::QuotedIdentifier: {
            const QString name = dequote(token.text);
            if (isOracleFoldedName(name))
                token = makeToken(SqlToken::Kind::QuotedIdentifier, quoteName(name.toLower()));
            break;
        }
        case SqlToken::Kind::String:
            if (token.text == u"''")
                token = wordToken(QStringLiteral("NULL"));
            else if (token.text.front() != u'\'')
                token = makeToken(SqlToken::Kind::String, quoteLiteral(dequote(token.text))); // q'[...]'
            break;
        case SqlToken::Kind::Identifier:
            if (token.isWord("SYSDATE") && isBareWord(tokens, i))
                token = wordToken(QStringLiteral("LOCALTIMESTAMP(0)"));
            break;
        default:
            break;
        }
    }
    out.text = renderTokens(tokens);
    return out;
}

} // namespace norva::db::postgres
