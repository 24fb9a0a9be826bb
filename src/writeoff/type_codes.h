#pragma once

// The kinds of settlement a write-off type can be (TIPO) and the values of its
// commission handling (GERAR_ESTORNO_COMISSAO). The browse query's DECODE, the
// type selector of the editor and the save rules all read these tables, so a
// code is added or renamed here only.

#include <QString>
#include <QStringList>

#include <span>

namespace norva::writeoff {

struct TypeCode {
    const char* code;
    const char* label; // UTF-8, Portuguese; typeLabel gives it translated
};

// In the order of the editor's type selector.
std::span<const TypeCode> typeCodes();

// Codes the rules name.
inline constexpr char kChequePreDatado[] = "C";
inline constexpr char kBanco[] = "B";
inline constexpr char kCancelamento[] = "N";
inline constexpr char kAVista[] = "D";
inline constexpr char kConversao[] = "V";
inline constexpr char kNotaPromissoria[] = "P";
inline constexpr char kCompensacaoAdiantamentos[] = "A";
inline constexpr char kCompensacaoRetencao[] = "R";
inline constexpr char kChequeTerceiro[] = "T";
inline constexpr char kEncontroContas[] = "CD";

// The label of a code in the interface language; empty for a code not in
// the table.
QString typeLabel(const QString& code);
// The selector position of a code; -1 for a code not in the table.
int typePosition(const QString& code);
// The code at a selector position; empty outside the table.
QString typeCodeAt(int position);
QStringList typeLabels();

// DECODE(column, 'C', 'Cheque Pré-Datado', ...) of every code, for a query
// that lists the label beside the code: the labels of the interface
// language, as the list shows them.
QString typeLabelDecode(const QString& column);

// Commission handling of a write-off type.
enum class CommissionHandling { Nenhum = 0, GeraEstorno = 1, TransfereParaDestino = 2 };

QString commissionLabel(CommissionHandling value);
// Whether a type of this code may handle commissions at all (N and V); only
// V may transfer them.
bool handlesCommission(const QString& code);
bool transfersCommission(const QString& code);

} // namespace norva::writeoff
