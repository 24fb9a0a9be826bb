#pragma once

// The return file of cheque custody from the bank Bradesco: a header naming
// the agency and account, then one line per cheque (found again by the
// custody item number the remittance wrote, or by its CMC-7 fields) and
// trailer lines. Every cheque line becomes one return item, appended to the
// host's cached query and applied once at the end.

#include "norva/custody_windows.h"

#include <QString>

namespace norva::custody {

// The text from its first character other than '0' to its end; empty when
// the text is empty or all zeros.
QString RemoveZerosEsquerda(const QString& text);

// Refuses the file: shows "Não foi possível importar os dados do arquivo
// selecionado! " + detail, cancels every cached change of
// Q_RetornoCustodia and puts MainTable into edit. The caller then aborts.
void ErroImportacao(TF_RetornoCustodiaChequeDetalhe& window, const QString& detail);

// Imports the file named by MainTable's NOME_ARQUIVO (read as Windows-1252,
// lines ended by CR LF, LF or CR). A refused file shows its message, leaves
// nothing of it in the cache and ends with db::Abort. A file that cannot be
// opened or read throws std::runtime_error naming it; database failures
// reach the caller as they are, nothing applied. The window's lineVerdicts
// and checkOnly (norva/custody_windows.h) ask for a verdict per cheque line
// and for a check that stores nothing. The file's bytes are reported to the
// progress seam (platform/db/progress.h); a cancel there leaves nothing in
// the cache and ends with db::Cancelled.
void RetornoCustodiaChequeBradesco(TF_RetornoCustodiaChequeDetalhe& window);

} // namespace norva::custody
