#include "custody_operations.h"

#include "custody_queries.h"
#include "runtime/failure_text.h"
#include "runtime/host_error.h"
#include "runtime/host_session.h"
#include "norva/custody_windows.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/file_error_text.h"
#include "platform/db/output_file.h"
#include "platform/db/session.h"
#include "platform/db/update_sql.h"
#include "platform/db/value.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace norva::host {

namespace {

QString hostDatabaseName()
{
    return QString::fromLatin1(HostSession::kDatabaseName);
}

// The server's clock to the second, as the files and the tables keep it.
QDateTime serverNow(HostSession& session)
{
    QDateTime now = session.connection().now();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

// What a path names when it is not a regular file; empty for a regular file
// or a path that does not exist (the module says that one itself).
QString nonRegularKind(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return QString();
    if (S_ISDIR(info.st_mode))
        return QCoreApplication::translate("norva::host::CustodyOperations", "uma pasta");
    if (S_ISFIFO(info.st_mode))
        return QCoreApplication::translate("norva::host::CustodyOperations", "um FIFO");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QCoreApplication::translate("norva::host::CustodyOperations", "um dispositivo");
    if (S_ISSOCK(info.st_mode))
        return QCoreApplication::translate("norva::host::CustodyOperations", "um soquete");
    return QCoreApplication::translate("norva::host::CustodyOperations", "um arquivo especial");
}

// Only a regular file is read: a device or a FIFO may never end (or never
// start), and the import would hold the write lock all along.
void requireRegularFile(const QString& path)
{
    const QString kind = nonRegularKind(path);
    if (!kind.isEmpty())
        throw HostError(QCoreApplication::translate("norva::host::CustodyOperations", "O arquivo de retorno %1 não é um arquivo comum, e sim %2; "
                                       "só um arquivo comum pode ser importado.")
                            .arg(path, kind));
}

// A blank path is the user's slip: said by the host, the module not called.
void requirePath(const QString& path)
{
    if (path.trimmed().isEmpty())
        throw HostError(QCoreApplication::translate("norva::host::CustodyOperations", "Informe o nome do arquivo."));
}

double currentCompany()
{
    db::Query company(nullptr, hostDatabaseName());
    company.setSql(QStringLiteral("SELECT NVL(NORVA.PKG_NORVA.GET_EMPRESA, 0) EMPRESA FROM DUAL"));
    company.open();
    return company.field(0).asFloat();
}

// The account of the current company a return answers: its key, agency and
// number.
struct ReturnAccount {
    db::Value key;
    db::Value agency;
    db::Value number;
};

ReturnAccount returnAccount(double accountNumber)
{
    db::Query account(nullptr, hostDatabaseName());
    account.setSql(QStringLiteral(
        "SELECT CC.SEQUENCIAL_CONTA_CORRENTE, A.CODIGO_AGENCIA, CC.NUMERO_CONTA\n"
        "FROM NORVA_FIN.CONTA_CORRENTE CC\n"
        "JOIN NORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "WHERE CC.NUMERO_CONTA = :NUMERO_CONTA AND CC.CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA"));
    account.paramByName(QStringLiteral("NUMERO_CONTA")).setAsFloat(accountNumber);
    account.open();
    if (account.isEmpty()) {
        throw HostError(QCoreApplication::translate("norva::host::CustodyOperations", "Conta corrente %1 não encontrada na empresa atual.")
                            .arg(db::formatNumber(accountNumber)));
    }
    return {account.field(0).value(), account.field(1).value(), account.field(2).value()};
}

struct ChequeOfItem {
    QString cheque;
    double value = 0;
};

// The cheques of the account's custody items, by item: the only items a
// return of that account may answer. One statement, however long the file.
QHash<QString, ChequeOfItem> chequesOfAccount(const db::Value& accountKey)
{
    db::Query cheques(nullptr, hostDatabaseName());
    cheques.setSql(QStringLiteral(
        "SELECT I.ID_CUSTODIA_CHEQUE_ITEM, CP.NUMERO_CHEQUE, CP.VALOR\n"
        "FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM I\n"
        "JOIN NORVA_FIN.CUSTODIA_CHEQUE C ON C.ID_CUSTODIA_CHEQUE = I.ID_CUSTODIA_CHEQUE\n"
        "JOIN NORVA_FIN.CHEQUE_PRE CP ON CP.SEQUENCIAL_CHEQUE_PRE = I.SEQUENCIAL_CHEQUE_PRE\n"
        "WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"));
    cheques.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setValue(accountKey);
    cheques.open();
    QHash<QString, ChequeOfItem> byItem;
    for (; !cheques.eof(); cheques.next())
        byItem.insert(cheques.field(0).asString(), {cheques.field(1).asString(), cheques.field(2).asFloat()});
    return byItem;
}

// A copy of the text in the host's own memory: a literal of the module
// shares the module's read-only data, gone once the module is unloaded.
QString ownCopy(const QString& text)
{
    return QString(text.constData(), text.size());
}

// The module's verdicts with each matched line's cheque and value, in the
// host's own memory: the report outlives the module.
std::vector<ReturnLine> describeLines(const std::vector<ReturnLineVerdict>& verdicts, const db::Value& accountKey)
{
    std::vector<ReturnLine> lines;
    if (verdicts.empty())
        return lines;
    const QHash<QString, ChequeOfItem> cheques = chequesOfAccount(accountKey);
    lines.reserve(verdicts.size());
    for (const ReturnLineVerdict& verdict : verdicts) {
        ReturnLine line;
        line.line = verdict.line;
        line.refusal = ownCopy(verdict.refusal);
        if (verdict.refusal.isEmpty()) {
            line.item = ownCopy(verdict.item.toString());
            const ChequeOfItem cheque = cheques.value(line.item);
            line.cheque = cheque.cheque;
            line.value = cheque.value;
        }
        lines.push_back(line);
    }
    return lines;
}

// Runs the module's reader on a new return header of the account: an import
// records the header and its items; a check only reads, and its
// transaction is rolled back whatever happens.
ReturnReport readReturnFile(HostSession& session, double accountNumber, const QString& path, bool checkOnly)
{
    requirePath(path);
    requireRegularFile(path);
    ReturnReport report;
    report.path = QFileInfo(path).absoluteFilePath();
    const ReturnAccount account = returnAccount(accountNumber);

    db::UpdateSql headerUpdate;
    db::UpdateSql itemInsert;
    db::Query header(nullptr, hostDatabaseName());
    db::Query items(nullptr, hostDatabaseName());
    setUpReturnQueries(header, headerUpdate, items, itemInsert);
    header.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsFloat(-1);
    header.open();

    std::vector<ReturnLineVerdict> verdicts;
    db::Database& database = session.database();
    // A check only reads: it never waits for another process's writer.
    if (checkOnly)
        database.startReadTransaction();
    else
        database.startTransaction();
    try {
        // Imports into one account run one after another: the second waits
        // for the first's commit and then sees what it recorded, so two
        // hosts importing the same file at once store it once. (The embedded
        // engine's write lock does this already; a server locks rows.)
        if (!checkOnly)
            session.connection().execute(QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE FROM NORVA_FIN.CONTA_CORRENTE "
                                                        "WHERE SEQUENCIAL_CONTA_CORRENTE = :1 FOR UPDATE"),
                                         {account.key});
        // The header goes in first, in the same transaction: the items refer
        // to it. A check draws no number and inserts nothing.
        const double id = checkOnly ? 0.0
                                    : static_cast<double>(session.connection().nextValue(
                                          QStringLiteral("NORVA_FIN.SQ_CUSTODIA_CHEQUE_RETORNO")));
        header.append();
        header.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsFloat(id);
        header.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setValue(account.key);
        header.fieldByName(QStringLiteral("NOME_ARQUIVO")).setAsString(report.path);
        header.fieldByName(QStringLiteral("DATA")).setAsDateTime(serverNow(session));
        header.fieldByName(QStringLiteral("USUARIO")).setAsString(session.options().user);
        header.fieldByName(QStringLiteral("CODIGO_AGENCIA")).setValue(account.agency);
        header.fieldByName(QStringLiteral("NUMERO_CONTA")).setValue(account.number);
        header.post();
        if (!checkOnly) {
            header.applyUpdates();
            header.commitUpdates();
        }
        header.edit();

        items.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsFloat(id);
        items.open();
        TF_RetornoCustodiaChequeDetalhe returnWindow;
        returnWindow.MainTable = &header;
        returnWindow.Q_RetornoCustodia = &items;
        returnWindow.lineVerdicts = &verdicts;
        returnWindow.checkOnly = checkOnly;
        TF_RetornoCustodiaChequeDetalhe* window = &returnWindow;
        session.readReturn(&window);

        header.cancel();
        // Described before the commit: a summary that cannot be read fails
        // the import instead of hiding a recorded one.
        report.lines = describeLines(verdicts, account.key);
        if (checkOnly) {
            database.rollback();
        } else {
            database.commit();
            items.commitUpdates();
            report.returnId = id;
        }
    } catch (...) {
        database.rollback();
        items.cancelUpdates();
        header.cancel();
        throw;
    }
    return report;
}

// A file written in a staging folder beside its target (".NAME.sending-
// XXXXXX/NAME", so the file keeps its name) and then published into place
// by one rename; withdraw() takes a published file away again and puts back
// an older file of that name. The staging folder goes on every way out.
class StagedFile {
public:
    explicit StagedFile(const QString& target) : target_(QFileInfo(target).absoluteFilePath())
    {
        const QFileInfo info(target_);
        QByteArray pattern = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                               + QStringLiteral(".sending-XXXXXX"));
        if (!::mkdtemp(pattern.data()))
            throw HostError(db::fileWriteFailure(target_, errno));
        folder_ = QFile::decodeName(pattern);
        staging_ = QDir(folder_).filePath(info.fileName());
        previous_ = staging_ + QStringLiteral(".previous");
    }

    ~StagedFile() { QDir(folder_).removeRecursively(); }
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const QString& stagingPath() const { return staging_; }

    // Moves the written file into place, keeping an older file of that name
    // in the staging folder: a second link to it, or, on a filesystem
    // without hard links, the file itself moved aside first.
    void publish()
    {
        const QByteArray target = QFile::encodeName(target_);
        const QByteArray previous = QFile::encodeName(previous_);
        if (::link(target.constData(), previous.constData()) == 0) {
            keptPrevious_ = true;
        } else if (errno != ENOENT) {
            if (::rename(target.constData(), previous.constData()) != 0)
                throw HostError(db::fileWriteFailure(target_, errno));
            keptPrevious_ = true;
        }
        if (::rename(QFile::encodeName(staging_).constData(), target.constData()) != 0) {
            const int error = errno;
            if (keptPrevious_)
                ::rename(previous.constData(), target.constData());
            throw HostError(db::fileWriteFailure(target_, error));
        }
        published_ = true;
        db::syncFolder(QFileInfo(target_).absolutePath());
    }

    // Undoes publish(): the older file comes back, or the target goes.
    void withdraw()
    {
        if (!published_)
            return;
        const QByteArray target = QFile::encodeName(target_);
        if (keptPrevious_)
            ::rename(QFile::encodeName(previous_).constData(), target.constData());
        else
            ::unlink(target.constData());
        published_ = false;
    }

private:
    QString target_;
    QString folder_;
    QString staging_;
    QString previous_;
    bool keptPrevious_ = false;
    bool published_ = false;
};

} // namespace

qsizetype ReturnReport::refusedCount() const
{
    return std::count_if(lines.begin(), lines.end(), [](const ReturnLine& line) { return !line.refusal.isEmpty(); });
}

double ReturnReport::total() const
{
    double sum = 0;
    for (const ReturnLine& line : lines) {
        if (line.refusal.isEmpty())
            sum += line.value;
    }
    return sum;
}

int sendRemittance(HostSession& session, double batchId, const QString& path)
{
    requirePath(path);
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
        throw HostError(QCoreApplication::translate("norva::host::CustodyOperations", "Lote de custódia %1 não encontrado.").arg(db::formatNumber(batchId)));
    // A session sends only its own company's batches, as it imports returns
    // only for its own company's accounts.
    const double company = currentCompany();
    const double batchCompany = batch.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    if (batchCompany != company) {
        throw HostError(QCoreApplication::translate("norva::host::CustodyOperations", "O lote de custódia %1 é da empresa %2, não da empresa atual (%3); "
                                       "só os lotes da empresa atual podem ser enviados.")
                            .arg(db::formatNumber(batchId), db::formatNumber(batchCompany),
                                 db::formatNumber(company)));
    }

    db::Query cheques(nullptr, hostDatabaseName());
    cheques.setObjectName(QStringLiteral("Q_RemessaChequesCustodia"));
    cheques.setSql(remittanceChequesSql());
    cheques.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).setAsFloat(batchId);
    cheques.open();
    const int count = cheques.recordCount();

    batch.edit();
    batch.fieldByName(QStringLiteral("DATA_ENVIO")).setAsDateTime(serverNow(session));
    batch.post();

    // The module writes the file in a staging folder beside the target;
    // the file is published in the transaction that records the sending,
    // and only stays if that commits.
    StagedFile staged(path);
    TF_RemessaCustodiaCheque remittance;
    remittance.Q_MainTable = &batch;
    remittance.Q_RemessaChequesCustodia = &cheques;
    remittance.sNomeArquivo = staged.stagingPath();
    TF_RemessaCustodiaCheque* window = &remittance;
    try {
        session.writeRemittance(&window);
    } catch (const std::runtime_error& e) {
        // The module names the file it wrote: the user knows it by its place.
        throw HostError(QString::fromUtf8(e.what()).replace(staged.stagingPath(), QFileInfo(path).absoluteFilePath()));
    }

    db::Database& database = session.database();
    try {
        database.atomically([&] {
            batch.applyUpdates();
            staged.publish();
        });
    } catch (...) {
        staged.withdraw();
        batch.cancelUpdates();
        try {
            throw;
        } catch (const db::DatabaseError& e) {
            throw HostError(QCoreApplication::translate("norva::host::CustodyOperations", "O envio do lote %1 não foi registrado, e nenhum arquivo foi gravado: %2")
                                .arg(db::formatNumber(batchId), userFailureText(e.message(), session.openConnection())),
                            e.message());
        }
    }
    batch.commitUpdates();
    return count;
}

ReturnReport importReturn(HostSession& session, double accountNumber, const QString& path)
{
    return readReturnFile(session, accountNumber, path, false);
}

ReturnReport checkReturn(HostSession& session, double accountNumber, const QString& path)
{
    return readReturnFile(session, accountNumber, path, true);
}

} // namespace norva::host
