#include "type_codes.h"

#include <array>

namespace norva::writeoff {

namespace {

constexpr std::array<TypeCode, 11> kTypeCodes{{
    {"C", "Cheque Pré-Datado"},
    {"B", "Banco"},
    {"N", "Cancelamento"},
    {"D", "A Vista"},
    {"F", "Desconto Folha"},
    {"V", "Conversão"},
    {"P", "Nota Promissória"},
    {"A", "Compensação de Adiantamentos"},
    {"R", "Compensação com Comprovante de Retenção"},
    {"T", "Compensação de Cheque de Terceiro"},
    {"CD", "Compensação Financeira (Encontro de Contas)"},
}};

// A text as an SQL literal, quotes doubled.
QString literal(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

std::span<const TypeCode> typeCodes() { return kTypeCodes; }

int typePosition(const QString& code)
{
    for (std::size_t i = 0; i < kTypeCodes.size(); ++i)
        if (code == QLatin1String(kTypeCodes[i].code))
            return static_cast<int>(i);
    return -1;
}

QString typeLabel(const QString& code)
{
    const int position = typePosition(code);
    return position < 0 ? QString() : QString::fromUtf8(kTypeCodes[static_cast<std::size_t>(position)].label);
}

QString typeCodeAt(int position)
{
    if (position < 0 || position >= static_cast<int>(kTypeCodes.size()))
        return {};
    return QString::fromLatin1(kTypeCodes[static_cast<std::size_t>(position)].code);
}

QStringList typeLabels()
{
    QStringList labels;
    for (const TypeCode& type : kTypeCodes)
        labels << QString::fromUtf8(type.label);
    return labels;
}

QString typeLabelDecode(const QString& column)
{
    QString decode = QStringLiteral("DECODE(") + column;
    for (const TypeCode& type : kTypeCodes)
        decode += QStringLiteral(", ") + literal(QString::fromLatin1(type.code)) + QStringLiteral(", ")
            + literal(QString::fromUtf8(type.label));
    return decode + QLatin1Char(')');
}

QString commissionLabel(CommissionHandling value)
{
    switch (value) {
    case CommissionHandling::Nenhum:
        return QStringLiteral("Nenhum");
    case CommissionHandling::GeraEstorno:
        return QStringLiteral("Gera Estorno Comissão");
    case CommissionHandling::TransfereParaDestino:
        return QStringLiteral("Transfere Comissão para o Título Destino");
    }
    return {};
}

bool handlesCommission(const QString& code)
{
    return code == QLatin1String(kCancelamento) || code == QLatin1String(kConversao);
}

bool transfersCommission(const QString& code) { return code == QLatin1String(kConversao); }

} // namespace norva::writeoff
