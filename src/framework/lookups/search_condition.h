#pragma once

// How the lookup dialogs write a search into SQL: the predicate of a search
// word (Predicado), string literals, quoted column names and the three
// letter-case modes. Pure text functions, so every case is tested without
// a window. Values always end up inside a literal with its quotation marks
// doubled, and column names inside double quotation marks with theirs
// doubled: nothing a user types or a statement names can break the SQL.

#include <QString>
#include <QStringList>

namespace norva::framework {

// The letter-case modes of a search, in the order of their radio buttons.
enum class LetterCase { Upper, Lower, Identical };

// The text between single quotation marks, every one inside doubled.
QString sqlLiteral(const QString& text);

// The name between double quotation marks, every one inside doubled.
QString quotedName(const QString& name);

// The text without blanks and control characters at either end.
QString trimControls(const QString& text);

// Only the letters a to z (A to Z) change; accented letters stay as typed.
QString upperAscii(const QString& text);
QString lowerAscii(const QString& text);

// The searches that ignore letter case also ignore accents, as an Oracle
// session comparing linguistically without them does (NLS_SORT=BINARY_AI):
// a user searching "deb" finds "Débito". The search word is folded here,
// the column in SQL by TRANSLATE, both from one table of the accented Latin
// letters and their plain ones.
QString foldAccents(const QString& text);
// The column expression under Upper (Lower), its accented letters made
// plain: TRANSLATE(Upper(expression), 'ÀÁ…', 'AA…').
QString accentFreeUpper(const QString& expression);
QString accentFreeLower(const QString& expression);
// A search word as those expressions compare with it: accents folded, then
// a to z in capitals (small letters).
QString accentFreeUpperWord(const QString& text);
QString accentFreeLowerWord(const QString& text);

// The operators of the lookups by the names a search is written with, in
// list order.
QStringList operatorsStartingWithContendo(); // TF_PesquisaGlobal2
QStringList operatorsStartingWithIniciado(); // TF_PesquisaGlobal5 and 5Report
// The caption of an operator in the interface language: the three words
// are translated, the comparison signs stay.
QString operatorCaption(const QString& name);

// Predicado: the value trimmed, then "LIKE '%v%' " for "Contendo",
// "LIKE 'v%' " for "Iniciado", "LIKE '%v' " for "Finalizado", and the
// operator, a blank and the literal for any other operator, always
// followed by a blank.
QString searchPredicate(const QString& operador, const QString& valor);

// The condition line of a search: "WHERE ", the column (under Upper or
// Lower by the mode, accents made plain), a blank, and the predicate of the
// value converted by the mode; Idêntico compares the column and the text as
// they are.
QString searchCondition(const QString& column, const QString& operador, const QString& text, LetterCase mode);

} // namespace norva::framework
