#pragma once

// What the custody tests share: a fresh demo database attached as the
// module's "Data_Base", scripted prompts, a scratch folder, the host's two
// windows built on the host's own statements, and builders of bank files.

#include "host/operations/custody_queries.h"
#include "norva/custody_windows.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/seams/prompts.h"
#include "session/database_name.h"
#include "support/demo_database.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norva::custody_test {

// The remittance window as the host prepares it: the batch with DATA_ENVIO
// set (cached, not recorded) and its cheques open.
class RemittanceWindow : public TF_RemessaCustodiaCheque {
public:
    RemittanceWindow(double batch, const QDateTime& sentAt, const QString& fileName,
                     const QString& chequesSql = host::remittanceChequesSql())
    {
        batch_.setSql(host::custodyBatchSql());
        batch_.setCachedUpdates(true);
        batch_.setUpdateObject(&sendingUpdate_);
        batch_.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).setAsFloat(batch);
        batch_.open();
        batch_.edit();
        batch_.fieldByName(QStringLiteral("DATA_ENVIO")).setAsDateTime(sentAt);
        batch_.post();

        cheques_.setSql(chequesSql);
        cheques_.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).setAsFloat(batch);
        cheques_.open();

        Q_MainTable = &batch_;
        Q_RemessaChequesCustodia = &cheques_;
        sNomeArquivo = fileName;
    }

    db::Query& cheques() { return cheques_; }

private:
    db::UpdateSql sendingUpdate_;
    db::Query batch_{nullptr, session::kDatabaseName};
    db::Query cheques_{nullptr, session::kDatabaseName};
};

// The return window as the host prepares it: a new return header of an
// account (inserted here, as the host does before the call) and its items
// open with cached updates and the host's insert statement.
class ReturnWindow : public TF_RetornoCustodiaChequeDetalhe {
public:
    static constexpr int kReturnId = 50;

    ReturnWindow(db::Connection& connection, int account, const QString& fileName, bool inEdit = true)
    {
        connection.execute(QStringLiteral("INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_RETORNO "
                                          "(ID_CUSTODIA_CHEQUE_RETORNO, SEQUENCIAL_CONTA_CORRENTE, NOME_ARQUIVO, DATA, USUARIO) "
                                          "VALUES (:1, :2, :3, SYSDATE, 'TESTE')"),
                           {db::Value(kReturnId), db::Value(account), db::Value(fileName)});
        host::setUpReturnQueries(header_, headerSql_, items_, itemsSql_);
        header_.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsInteger(kReturnId);
        header_.open();
        if (inEdit)
            header_.edit();
        items_.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsInteger(kReturnId);
        items_.open();

        MainTable = &header_;
        Q_RetornoCustodia = &items_;
    }

    db::Query& header() { return header_; }
    db::Query& items() { return items_; }

private:
    db::UpdateSql headerSql_;
    db::Query header_{nullptr, session::kDatabaseName};
    db::UpdateSql itemsSql_;
    db::Query items_{nullptr, session::kDatabaseName};
};

class CustodyTest : public ::testing::Test {
protected:
    CustodyTest() { database.adoptHandle(demo.connection->handle()); }

    QString path(const QString& name) const { return folder.filePath(name); }

    void execute(const QString& sql) { demo.connection->execute(sql); }

    // Return items the database holds for the test's return header.
    int storedItems()
    {
        return demo.count(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM "
                                         "WHERE ID_CUSTODIA_CHEQUE_RETORNO = %1")
                              .arg(ReturnWindow::kReturnId));
    }

    test_support::DemoDatabase demo;
    db::Database database{session::kDatabaseName};
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope{prompts};
    QTemporaryDir folder;
};

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

// The records of a file whose every record ends with CR LF.
inline QList<QByteArray> splitRecords(const QByteArray& file)
{
    QList<QByteArray> records = file.split('\n');
    if (!records.isEmpty() && records.last().isEmpty())
        records.removeLast();
    for (QByteArray& r : records) {
        if (r.endsWith('\r'))
            r.chop(1);
    }
    return records;
}

// Positions first to last (1-based, inclusive) of a record.
inline QByteArray positions(const QByteArray& record, int first, int last)
{
    return record.mid(first - 1, last - first + 1);
}

// A blank record of the bank's width with text placed at 1-based positions.
class Line {
public:
    explicit Line(int width = 250) : bytes_(width, ' ') {}
    Line& at(int position, const QByteArray& text)
    {
        bytes_.replace(position - 1, text.size(), text);
        return *this;
    }
    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// The header of a return file: agency at 48-51, account at 56-65, kind at 78-82.
inline QByteArray returnHeader(const QByteArray& agency = "1234", const QByteArray& account = "0000012345",
                               const QByteArray& kind = "COMPE")
{
    return Line().at(1, "0").at(48, agency).at(56, account).at(78, kind).bytes();
}

inline QByteArray returnTrailer()
{
    return Line().at(1, QByteArray(47, '9')).at(48, "000003").bytes();
}

// A cheque line of a return file from a cheque's 30-character CMC-7 line
// (bank 1-3, agency 4-7, C2 8, clearing 9-11, number 12-17, type 18, C1 19,
// account 20-29, C3 30) and the 13 characters of the item field.
inline QByteArray chequeLine(const QByteArray& cmc7, const QByteArray& item)
{
    return Line()
        .at(1, cmc7.mid(8, 3))
        .at(4, cmc7.mid(0, 3))
        .at(7, cmc7.mid(3, 4))
        .at(11, cmc7.mid(7, 1))
        .at(12, "00" + cmc7.mid(19, 10))
        .at(24, cmc7.mid(18, 1))
        .at(25, cmc7.mid(11, 6))
        .at(31, cmc7.mid(29, 1))
        .at(51, cmc7.mid(17, 1))
        .at(132, item)
        .bytes();
}

// The bank's answer to a remittance file: a return header for the account,
// one cheque line per detail record (its CMC-7 fields moved to the return's
// positions, its item number kept at 132-144) and a trailer.
inline QList<QByteArray> returnForRemittance(const QByteArray& remittance)
{
    QList<QByteArray> lines{returnHeader()};
    for (const QByteArray& r : splitRecords(remittance)) {
        if (!r.startsWith('1'))
            continue;
        lines << Line()
                     .at(1, positions(r, 2, 4))
                     .at(4, positions(r, 5, 7))
                     .at(7, positions(r, 8, 11))
                     .at(11, positions(r, 25, 25))
                     .at(12, positions(r, 13, 24))
                     .at(24, positions(r, 12, 12))
                     .at(25, positions(r, 26, 31))
                     .at(31, positions(r, 32, 32))
                     .at(51, positions(r, 50, 50))
                     .at(132, positions(r, 132, 144))
                     .bytes();
    }
    lines << returnTrailer();
    return lines;
}

inline QByteArray joined(const QList<QByteArray>& lines, const QByteArray& separator = "\r\n")
{
    QByteArray file;
    for (const QByteArray& l : lines)
        file += l + separator;
    return file;
}

// The CMC-7 lines of the demo cheques 1, 2 and 3 (items 1001, 1002, 1003).
inline const QByteArray kCmc7Cheque1 = "001345670180001015900001234566";
inline const QByteArray kCmc7Cheque2 = "341078950180002025600000555011";
inline const QByteArray kCmc7Cheque3 = "104120360218503035900009876541";

} // namespace norva::custody_test
