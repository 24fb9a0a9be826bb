#pragma once

// A list of strings as one line of comma-separated text, the form in which
// the filter builder hands its sort order to the browse form and gets it
// back: entries separated by commas, an entry that is empty or holds a
// blank, a comma or a double quotation mark written between double
// quotation marks (with those inside doubled). Reading splits at commas
// and at blanks outside quotation marks.

#include <QString>
#include <QStringList>

namespace norva::framework {

QString toCommaText(const QStringList& entries);
QStringList fromCommaText(const QString& text);

} // namespace norva::framework
