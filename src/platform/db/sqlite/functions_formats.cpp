// Conversions between numbers, dates and texts with Oracle's format models
// and the session's language settings: TO_CHAR, TO_NUMBER and TO_DATE, each
// with the optional NLS argument, and ORA_SET_NLS, what ALTER SESSION SET
// NLS_... becomes.

#include "function_call.h"

#include "platform/db/errors.h"
#include "platform/db/oracle/date_format.h"
#include "platform/db/oracle/number_format.h"

namespace norva::db::sqlite {

namespace {

// The settings of this call: the session's, changed by an NLS argument.
NlsSettings settingsOf(const Call& c, int nlsArgument)
{
    if (nlsArgument < c.count())
        return c.nls().withArgument(c.text(nlsArgument));
    return c.nls();
}

void toChar(Call& c)
{
    if (c.isNull(0) || (c.count() > 1 && c.isNull(1)))
        return c.setNull();
    const NlsSettings nls = settingsOf(c, 2);
    const QString format = c.count() > 1 ? c.text(1) : QString();
    if (c.isNumeric(0)) {
        const Decimal v = c.number(0);
        return c.setText(format.isEmpty() ? oracleNumberText(v, nls) : formatNumberModel(v, format, nls));
    }
    if (const auto date = c.date(0))
        return c.setText(format.isEmpty() ? defaultDateText(*date, nls) : formatOracleDate(*date, format, nls));
    if (format.isEmpty())
        return c.setText(c.text(0));
    // A text with a number format is a number to Oracle.
    const auto v = readNumberText(c.text(0), nls);
    if (!v)
        throwInvalidNumber();
    c.setText(formatNumberModel(*v, format, nls));
}

void toDate(Call& c)
{
    if (c.isNull(0) || (c.count() > 1 && c.isNull(1)))
        return c.setNull();
    const NlsSettings nls = settingsOf(c, 2);
    if (c.count() == 1) {
        if (const auto date = c.date(0))
            return c.setDate(*date);
    }
    QString format = c.count() > 1 ? c.text(1) : nls.dateFormat;
    if (format.isEmpty())
        format = QStringLiteral("DD/MM/YYYY HH24:MI:SS");
    c.setDate(parseOracleDate(c.text(0), format, QDate::currentDate(), nls));
}

void toNumber(Call& c)
{
    if (c.isNull(0) || (c.count() > 1 && c.isNull(1)))
        return c.setNull();
    if (c.isNumeric(0))
        return c.setValue(0);
    const NlsSettings nls = settingsOf(c, 2);
    if (c.count() > 1)
        return c.setNumber(parseNumberModel(c.text(0), c.text(1), nls));
    const auto v = readNumberText(c.text(0), nls);
    if (!v)
        throwInvalidNumber();
    c.setNumber(*v);
}

// ORA_SET_NLS('NLS_DATE_FORMAT', 'DD/MM/YYYY'): one setting of ALTER SESSION.
void setNls(Call& c)
{
    c.session().nls.set(c.text(0), c.text(1));
    c.setNull();
}

const FunctionDefinition kFunctions[] = {
    {"TO_CHAR", 1, toChar, true},     {"TO_CHAR", 2, toChar, true},     {"TO_CHAR", 3, toChar, true},
    {"TO_DATE", 1, toDate, false},    {"TO_DATE", 2, toDate, false},    {"TO_DATE", 3, toDate, false},
    {"TO_NUMBER", 1, toNumber, true}, {"TO_NUMBER", 2, toNumber, true}, {"TO_NUMBER", 3, toNumber, true},
    {"ORA_SET_NLS", 2, setNls, false},
};

} // namespace

std::span<const FunctionDefinition> formatFunctions()
{
    return kFunctions;
}

} // namespace norva::db::sqlite
