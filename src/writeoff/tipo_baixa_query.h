#pragma once

// Q_Tipo_Baixa, the write-off type list's query, with its update object
// Upd_Tipo_Baixa and its two events (the new-type defaults and the save
// checks). The browse form owns it; the type's editor edits its rows.

#include <QString>

class QObject;

namespace norva::db {
class Query;
class UpdateSql;
}

namespace norva::writeoff {

// Every stored column of NORVA_FIN.TIPO_BAIXA, in the insert statement's order.
const QStringList& tipoBaixaColumns();

// The list's statement: every type with its display columns, outer joins,
// ordered by code.
QString tipoBaixaSelect();
QString tipoBaixaInsert();
QString tipoBaixaModify();
QString tipoBaixaDelete();

// Makes Q_Tipo_Baixa (owned by `owner`) on the session's database: cached
// updates, Upd_Tipo_Baixa, Q_Tipo_BaixaAfterInsert and Q_Tipo_BaixaBeforePost
// bound by name. Not opened.
db::Query* createTipoBaixaQuery(QObject* owner);

} // namespace norva::writeoff
