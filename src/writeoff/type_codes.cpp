/*
 * Holds the table of settlement codes and answers lookups on it by code, by position and as SQL
 * text. Everything reads the one array, so a selector position, a label and the query's DECODE
 * agree with each other. Labels are kept untranslated and go through the translator at each call.
 */
#include "type_codes.h"

#include <QCoreApplication>

#include <array>

namespace norva::writeoff {

namespace {

// An entry's index is its selector position, so reordering the entries moves the selector's items.
// The size is spelled out and has to grow with a new entry.
constexpr std::array<TypeCode, 11> kTypeCodes{{
    {"C", QT_TRANSLATE_NOOP("norva::writeoff::TypeCodes", "Cheque Pré-Datado")},
    {"B", QT_TRANSLATE_NOOP("norva::writeoff::TypeCodes", "Banco")},
    {"N", QT_TRANSLATE_NOOP("norva::writeoff::TypeCodes", "Cancelamento")},
    {"D", QT_TRANSLATE_NOOP("norva::writeoff::TypeCodes", "A Vista")},
    {"F", QT_TRANSLATE_NOOP("norva::writeoff::TypeCodes", "Desconto Folha")},
    {"V", QT_TRANSLATE_NOOP("norva::writeoff::TypeCodes", "Conversão")},
    {"P", QT_TRANSLATE_NOOP("norva::writeoff::TypeCodes", "Nota Promissória")},
    {"A", QT_TRANSLATE_NOOP("norva::writeoff::TypeCodes", "Compensação de Adiantamentos")},
    {"R", QT_TRANSLATE_NOOP("norva::writeoff::TypeCodes", "Compensação com Comprovante de Retenção")},
    {"T", QT_TRANSLATE_NOOP("norva::writeoff::TypeCodes", "Compensação de Cheque de Terceiro")},
    {"CD", QT_TRANSLATE_NOOP("norva::writeoff::TypeCodes", "Compensação Financeira (Encontro de Contas)")},
}};

QString translated(const char* label)
{
    // The context must match the one in the table's QT_TRANSLATE_NOOP marks, or the lookup falls
    // back to the Portuguese text.
    return QCoreApplication::translate("norva::writeoff::TypeCodes", label);
}

// A text as an SQL literal, quotes doubled.
QString literal(const QString& text)
{
    QString quoted = text;
    // A translated label may hold an apostrophe, which would end the literal early: d'água becomes
    // 'd''água'.
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

std::span<const TypeCode> typeCodes() { return kTypeCodes; }

int typePosition(const QString& code)
{
    // The match is exact and case-sensitive: "B" gives 1, "CD" gives 10, and "b" gives -1.
    for (std::size_t i = 0; i < kTypeCodes.size(); ++i)
        if (code == QLatin1String(kTypeCodes[i].code))
            return static_cast<int>(i);
    return -1;
}

QString typeLabel(const QString& code)
{
    const int position = typePosition(code);
    // The -1 has to be caught before the cast, which would turn it into a huge index.
    return position < 0 ? QString() : translated(kTypeCodes[static_cast<std::size_t>(position)].label);
}

QString typeCodeAt(int position)
{
    // Positions 0 to 10 are valid; the -1 of an empty selection gives an empty code.
    if (position < 0 || position >= static_cast<int>(kTypeCodes.size()))
        return {};
    return QString::fromLatin1(kTypeCodes[static_cast<std::size_t>(position)].code);
}

QStringList typeLabels()
{
    QStringList labels;
    for (const TypeCode& type : kTypeCodes)
        labels << translated(type.label);
    return labels;
}

QString typeLabelDecode(const QString& column)
{
    // No default follows the pairs, so an unknown code yields null in the list, in line with
    // typeLabel's empty text.
    QString decode = QStringLiteral("DECODE(") + column;
    for (const TypeCode& type : kTypeCodes)
        decode += QStringLiteral(", ") + literal(QString::fromLatin1(type.code)) + QStringLiteral(", ")
            + literal(translated(type.label));
    return decode + QLatin1Char(')');
}

QString commissionLabel(CommissionHandling value)
{
    switch (value) {
    case CommissionHandling::Nenhum:
        return QCoreApplication::translate("norva::writeoff::TypeCodes", "Nenhum");
    case CommissionHandling::GeraEstorno:
        return QCoreApplication::translate("norva::writeoff::TypeCodes", "Gera Estorno Comissão");
    case CommissionHandling::TransfereParaDestino:
        return QCoreApplication::translate("norva::writeoff::TypeCodes", "Transfere Comissão para o Título Destino");
    }
    // Reached only by a number cast to the enum that matches none of its values.
    return {};
}

bool handlesCommission(const QString& code)
{
    return code == QLatin1String(kCancelamento) || code == QLatin1String(kConversao);
}

bool transfersCommission(const QString& code) { return code == QLatin1String(kConversao); }

} // namespace norva::writeoff
