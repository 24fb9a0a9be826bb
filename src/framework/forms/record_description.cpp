/*
 * Gathers the display texts of the named fields, in the order of the names given, skipping names
 * the query doesn't have.
 */
#include "record_description.h"

#include "platform/db/query.h"
#include "platform/ui/window/display_text.h"

namespace norva::framework {

QString describeRecord(db::Query& query, const QStringList& fieldNames)
{
    if (!query.active() || query.isEmpty() || !query.hasCurrentRecord())
        return {};
    QStringList parts;
    for (const QString& name : fieldNames) {
        const db::Field* field = query.findField(name);
        if (!field)
            continue;
        // Trimmed before the test, so a blank text leaves no stray separator.
        const QString text = ui::displayText(field->value()).trimmed();
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QStringLiteral(" - "));
}

} // namespace norva::framework
