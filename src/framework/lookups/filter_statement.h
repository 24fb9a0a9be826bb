#pragma once

// The statements the filter builder composes from the browse list's initial
// statement, the user's criterion, the caller's extra condition and the
// sort order. The criterion is free SQL the user may type; the test
// statement, which never returns a row, lets the database judge it before
// it is used.

#include <QString>
#include <QStringList>

namespace norva::framework {

// "(C) AND (E)", "(C)" or "(E)" by which of the two is not blank; empty
// when both are. Both go in as given.
QString filterCondition(const QString& criterion, const QString& extra);

// Makes every descending entry of an order list written as comma text
// ("NOME desc" quoted whole) the quoted name followed by " desc".
QString AjustaOrdenacao(const QString& order);

struct FilterStatements {
    // The statement handed back to the browse list.
    QString resultCommand;
    // The same with " and 1 = 0" (or " where 1 = 0") so it finds no row.
    QString testStatement;
};

FilterStatements composeFilter(const QString& initialStatement, const QString& criterion, const QString& extra,
                               const QStringList& order);

} // namespace norva::framework
