#pragma once

// The title-click order of TF_PesquisaGlobal, which works on any grid over
// a query: the statement is cut at its first "where" and "order by", put
// together again and ordered by the clicked column. The order line carries
// a comment telling its direction, so a second click on the same title
// sorts descending and a third ascending again. A statement the database
// rejects is put back as it was, with the message "Erro no filtro!".

#include <QString>

namespace norva::ui {
class DataGrid;
}

namespace norva::framework {

// The statement (lines joined, each ended by CR LF) ordered by the field:
// the text before "where", the trimmed condition after it, and the order
// line, unless the statement is ordered by exactly that column already.
QString orderedByTitle(const QString& statement, const QString& fieldName);

// Re-orders the grid's query by the column (index into its columns) and
// opens it again with its parameters as they were. Does nothing when the
// grid has no query. On failure the old statement comes back and the
// operation ends silently.
void OrdenaGridPorTitulo(ui::DataGrid& grid, int column);

} // namespace norva::framework
