#pragma once

// The host's return window on a bench return: the header and items queries
// set up as the host sets them, open on the given return.

#include "host/operations/custody_queries.h"
#include "norva/custody_windows.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "session/database_name.h"

namespace norva::bench {

struct ReturnWindow : TF_RetornoCustodiaChequeDetalhe {
    db::UpdateSql headerSql;
    db::UpdateSql itemsSql;
    db::Query header{nullptr, session::kDatabaseName};
    db::Query items{nullptr, session::kDatabaseName};

    explicit ReturnWindow(int returnId)
    {
        host::setUpReturnQueries(header, headerSql, items, itemsSql);
        header.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsInteger(returnId);
        header.open();
        header.edit();
        items.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsInteger(returnId);
        items.open();
        MainTable = &header;
        Q_RetornoCustodia = &items;
    }
};

} // namespace norva::bench
