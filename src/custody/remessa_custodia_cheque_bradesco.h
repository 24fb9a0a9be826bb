#pragma once

// The remittance file of cheque custody for the bank Bradesco (237): one
// header, one detail per cheque of the host's query and one trailer, each
// 250 characters in Windows-1252 followed by CR LF.

#include "norva/custody_windows.h"

#include <QChar>
#include <QString>

namespace norva::custody {

// Fits a value to a field: trimmed of blanks, then kind 'A' fills with
// blanks on the right, kind 'N' with zeros on the left, any other kind
// leaves the trimmed value as it is; with `cut`, a result longer than
// `width` keeps its first `width` characters.
QString FormataCampo(const QString& value, QChar kind, int width, bool cut);

// True when the name, trimmed, is not empty and the name as given has at
// most 21 characters.
bool NomeArquivoValido(const QString& fileName);

// Writes the file named by window.sNomeArquivo from window.Q_MainTable (its
// DATA_ENVIO) and window.Q_RemessaChequesCustodia, which is left past its
// last row. A file name the bank refuses shows an error and ends with
// db::Abort. The file appears only when complete and on disk: on any
// failure (a full disk included) no new file, nor a temporary one, is left
// and an older file of that name stays as it was. Failures to create or
// write it throw std::runtime_error naming the file in the user's words
// (db::OutputFile); data-layer
// failures (a missing column) throw db::DatabaseError. The cheques are
// reported to the progress seam (platform/db/progress.h); a cancel there
// ends with db::Cancelled, no file written.
void RemessaCustodiaChequeBradesco(TF_RemessaCustodiaCheque& window);

} // namespace norva::custody
