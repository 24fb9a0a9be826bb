/*
 * Runs the sending of a batch and the import of a return file, with the module doing the file work
 * in the middle. Sending keeps the new date in memory, lets the module write the file and opens
 * its transaction only afterwards. Importing opens the transaction first, because the header row
 * must be in the database before the module adds items to it, and both must be kept or dropped
 * together. The queries are locals lent to the module by pointer, valid only until the operation
 * returns.
 */
#include "custody_operations.h"

#include "custody_queries.h"
#include "host_error.h"
#include "host_session.h"
#include "norva/custody_windows.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/update_sql.h"
#include "platform/db/value.h"

#include <QFile>

#include <sys/stat.h>

namespace norva::host {

namespace {

QString hostDatabaseName()
{
    return QString::fromLatin1(HostSession::kDatabaseName);
}

// The queries below are created with the same database name, and the transactions started here
// rely on that.
db::Database& hostDatabase()
{
    return db::Session::instance().database(hostDatabaseName());
}

// The server's clock to the second, as the files and the tables keep it.
QDateTime serverNow(HostSession& session)
{
    QDateTime now = session.connection().now();
    // A QTime built from three parts has zero milliseconds: 10:15:42.873 becomes 10:15:42.000.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

// What a path names when it is not a regular file; empty for a regular file
// or a path that does not exist (the module says that one itself).
QString nonRegularKind(const QString& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link is judged by its target. A path that cannot be
    // examined for another reason, such as a folder without access, also gives the empty answer.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return QString();
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("uma pasta");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("um FIFO");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("um dispositivo");
    if (S_ISSOCK(info.st_mode))
        return QStringLiteral("um soquete");
    return QStringLiteral("um arquivo especial");
}

// Only a regular file is read: a device or a FIFO may never end (or never
// start), and the import would hold the write lock all along.
void requireRegularFile(const QString& path)
{
    const QString kind = nonRegularKind(path);
    if (!kind.isEmpty())
        throw HostError(QStringLiteral("O arquivo de retorno %1 não é um arquivo comum, e sim %2; "
                                       "só um arquivo comum pode ser importado.")
                            .arg(path, kind));
}

} // namespace

int sendRemittance(HostSession& session, double batchId, const QString& path)
{
    // Declared before the query that receives its address, so it is destroyed after it.
    db::UpdateSql recordSending;
    recordSending.setModifySql(QStringLiteral("UPDATE NORVA_FIN.CUSTODIA_CHEQUE SET DATA_ENVIO = :DATA_ENVIO\n"
                                              "WHERE ID_CUSTODIA_CHEQUE = :OLD_ID_CUSTODIA_CHEQUE"));
    db::Query batch(nullptr, hostDatabaseName());
    batch.setObjectName(QStringLiteral("Q_MainTable"));
    batch.setSql(custodyBatchSql());
    batch.setCachedUpdates(true);
    batch.setUpdateObject(&recordSending);
    batch.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).setAsFloat(batchId);
    batch.open();
    if (batch.isEmpty())
        throw db::DatabaseError(QStringLiteral("Lote de custódia %1 não encontrado.").arg(db::formatNumber(batchId)));

    db::Query cheques(nullptr, hostDatabaseName());
    cheques.setObjectName(QStringLiteral("Q_RemessaChequesCustodia"));
    cheques.setSql(remittanceChequesSql());
    cheques.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).setAsFloat(batchId);
    cheques.open();
    // Taken before the module gets the query, so the result is the number of cheques selected for
    // the batch.
    const int count = cheques.recordCount();

    // With cached updates on, post leaves the new date in the query, where the module can read it,
    // and the UPDATE waits for applyUpdates. If writing the file throws, the stored date is
    // unchanged.
    batch.edit();
    batch.fieldByName(QStringLiteral("DATA_ENVIO")).setAsDateTime(serverNow(session));
    batch.post();

    TF_RemessaCustodiaCheque remittance;
    remittance.Q_MainTable = &batch;
    remittance.Q_RemessaChequesCustodia = &cheques;
    remittance.sNomeArquivo = path;
    // The module call takes the address of a pointer, so the pointer needs a variable of its own.
    TF_RemessaCustodiaCheque* window = &remittance;
    session.writeRemittance(&window);

    // The file is written: now the sending is recorded.
    db::Database& database = hostDatabase();
    // A failure from here on rolls the date back but leaves the written file on disk.
    database.startTransaction();
    try {
        batch.applyUpdates();
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
    batch.commitUpdates();
    return count;
}

int importReturn(HostSession& session, double accountNumber, const QString& path)
{
    // Checked first, so a refused path starts no transaction and draws no number from the
    // sequence.
    requireRegularFile(path);
    db::Query account(nullptr, hostDatabaseName());
    account.setSql(QStringLiteral(
        "SELECT CC.SEQUENCIAL_CONTA_CORRENTE, A.CODIGO_AGENCIA, CC.NUMERO_CONTA\n"
        "FROM NORVA_FIN.CONTA_CORRENTE CC\n"
        "JOIN NORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "WHERE CC.NUMERO_CONTA = :NUMERO_CONTA AND CC.CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA"));
    account.paramByName(QStringLiteral("NUMERO_CONTA")).setAsFloat(accountNumber);
    account.open();
    if (account.isEmpty()) {
        throw db::DatabaseError(QStringLiteral("Conta corrente %1 não encontrada na empresa atual.")
                                    .arg(db::formatNumber(accountNumber)));
    }

    db::UpdateSql headerUpdate;
    db::UpdateSql itemInsert;
    db::Query header(nullptr, hostDatabaseName());
    db::Query items(nullptr, hostDatabaseName());
    setUpReturnQueries(header, headerUpdate, items, itemInsert);
    // The new header has no number yet: the query is opened with -1, and the row comes from append
    // below.
    header.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsFloat(-1);
    header.open();

    db::Database& database = hostDatabase();
    database.startTransaction();
    try {
        // The header goes in first, in the same transaction: the items refer to it.
        const double id = static_cast<double>(session.connection().nextValue(
            QStringLiteral("NORVA_FIN.SQ_CUSTODIA_CHEQUE_RETORNO")));
        header.append();
        header.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsFloat(id);
        header.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setValue(account.field(0).value());
        header.fieldByName(QStringLiteral("NOME_ARQUIVO")).setAsString(path);
        header.fieldByName(QStringLiteral("DATA")).setAsDateTime(serverNow(session));
        header.fieldByName(QStringLiteral("USUARIO")).setAsString(session.options().user);
        header.fieldByName(QStringLiteral("CODIGO_AGENCIA")).setValue(account.field(1).value());
        header.fieldByName(QStringLiteral("NUMERO_CONTA")).setValue(account.field(2).value());
        header.post();
        header.applyUpdates();
        header.commitUpdates();
        // The header is in edit state while the module has it. The cancel after the call ends that
        // state and drops edits that were not posted.
        header.edit();

        // The id has just been drawn, so the query starts without items, and its record count
        // after the import is the number of items added.
        items.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsFloat(id);
        items.open();
        TF_RetornoCustodiaChequeDetalhe returnWindow;
        returnWindow.MainTable = &header;
        returnWindow.Q_RetornoCustodia = &items;
        TF_RetornoCustodiaChequeDetalhe* window = &returnWindow;
        session.readReturn(&window);

        header.cancel();
        const int count = items.recordCount();
        // The cached items are settled only after the commit has succeeded; if it throws, the
        // catch block can still cancel them.
        database.commit();
        items.commitUpdates();
        return count;
    } catch (...) {
        database.rollback();
        items.cancelUpdates();
        header.cancel();
        throw;
    }
}

} // namespace norva::host
