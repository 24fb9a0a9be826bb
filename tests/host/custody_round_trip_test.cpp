// The custody exchange end to end, as a script runs it: norva-host loads the
// real module with dlopen, writes the remittance of a demo batch, and imports
// the bank's answer built from that very file.

#include "platform/db/connection.h"
#include "support/test_database.h"
#include "server/database_server.h"
#include "host_process.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Result = norva::test_support::HostRun;
using norva::test_support::runHost;

// Cuts a field by positions counted from 1 with both ends included, as record layouts give them:
// 38 to 42 becomes mid(37, 5), five characters. A line that is too short gives a shorter or empty
// result.
QByteArray field(const QByteArray& line, int from, int to)
{
    return line.mid(from - 1, to - from + 1);
}

// The bank's return for a remittance: a header naming the agency and the
// account, one cheque line per detail record carrying its item number at
// 132-144, and a trailer.
QByteArray bankReturnFor(const QByteArray& remittance)
{
    // Splitting on the line feed leaves a carriage return at the end of each record and an empty
    // entry after the last one. Neither matters: fields are cut by position and the loop skips
    // what does not start with '1'.
    const QList<QByteArray> records = remittance.split('\n');
    QByteArray header(250, ' ');
    const QByteArray first = records.value(0);
    // Offsets in replace() count from 0, so 47 is position 48. The five-character field loses its
    // first character, as "01234" would become "1234". Replacement and gap must have the same
    // length, or the rest of the line would shift.
    header.replace(47, 4, field(first, 38, 42).right(4));    // agency, four digits
    header.replace(55, 10, field(first, 43, 55).right(10));  // account, ten digits
    header.replace(77, 5, "COMPE");
    QByteArray file = header + "\r\n";
    for (const QByteArray& record : records) {
        // Detail records start with '1'; the header, the trailer and the empty last entry are
        // passed over.
        if (!record.startsWith('1'))
            continue;
        QByteArray line(250, ' ');
        // Copies 31 characters one place to the left, since the record's type digit at position 1
        // is dropped.
        line.replace(0, 31, field(record, 2, 32));
        // Offset 131 is position 132, so the item number keeps the place it had in the remittance.
        line.replace(131, 13, field(record, 132, 144));
        file += line + "\r\n";
    }
    // 47 nines and 203 blanks make the same 250 characters as the other lines.
    file += QByteArray(47, '9') + QByteArray(203, ' ') + "\r\n";
    return file;
}

// A fresh demo database in `folder`, as a script makes it before its first command.
void init(const QString& folder)
{
    const Result made = runHost({QStringLiteral("--db"), folder, QStringLiteral("init")});
    // A fatal failure here returns from init() alone, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
}

// Opens a new connection on each call, so it reads what the norva-host processes have stored and
// not the state of an older session.
int count(const QString& folder, const QString& sql)
{
    auto connection = norva::test_support::openTestDatabase(folder, QStringLiteral("ADMIN"));
    return connection->queryValue(sql).toInt();
}

// Each step feeds the next: the remittance file becomes the bank's answer, the answer is imported,
// and the same answer is then offered again and must change nothing.
TEST(CustodyRoundTrip, RemittanceThenReturnRecordsOneItemPerChequeAndRefusesTheSameFileAgain)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("db"));
    const QString remittance = dir.filePath(QStringLiteral("CUSTODIA1.REM"));
    const QString answer = dir.filePath(QStringLiteral("CUSTODIA1.RET"));
    ASSERT_NO_FATAL_FAILURE(init(db));

    const Result sent = runHost({QStringLiteral("--db"), db, QStringLiteral("remessa"), QStringLiteral("--lote"),
                                 QStringLiteral("1"), QStringLiteral("--arquivo"), remittance});
    ASSERT_EQ(sent.status, 0) << sent.err.toStdString();
    EXPECT_TRUE(sent.out.contains(QLatin1String("3 cheque"))) << sent.out.toStdString();
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from norva_fin.custodia_cheque "
                                       "where id_custodia_cheque = 1 and data_envio is not null")),
              1);

    QFile written(remittance);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray content = written.readAll();
    EXPECT_EQ(content.size(), 5 * 252); // header, three cheques, trailer; 250 + CR LF each
    QFile bank(answer);
    ASSERT_TRUE(bank.open(QIODevice::WriteOnly));
    bank.write(bankReturnFor(content));
    // Closed explicitly because another process reads the file next; unflushed data would reach it
    // as a truncated return.
    bank.close();

    // The join leads from each return item back to its batch, so items that belong to other
    // batches are not counted.
    const QString itemsOfBatch1 = QStringLiteral(
        "select count(*) from norva_fin.custodia_cheque_retorno_item r "
        "join norva_fin.custodia_cheque_item i on i.id_custodia_cheque_item = r.id_custodia_cheque_item "
        "where i.id_custodia_cheque = 1");
    const Result imported = runHost({QStringLiteral("--db"), db, QStringLiteral("retorno"), QStringLiteral("--conta"),
                                     QStringLiteral("12345"), QStringLiteral("--arquivo"), answer});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.startsWith(QLatin1String("3 "))) << imported.out.toStdString();
    EXPECT_EQ(count(db, itemsOfBatch1), 3);
    // Taken after the first import, as the baseline that the refused second one must leave
    // unchanged.
    const int returns = count(db, QStringLiteral("select count(*) from norva_fin.custodia_cheque_retorno"));

    const Result again = runHost({QStringLiteral("--db"), db, QStringLiteral("retorno"), QStringLiteral("--conta"),
                                  QStringLiteral("12345"), QStringLiteral("--arquivo"), answer});
    EXPECT_NE(again.status, 0);
    EXPECT_TRUE(again.err.contains(QStringLiteral("já foram importados"))) << again.err.toStdString();
    // The items and the returns are both compared, so a refusal that had already stored a return
    // without items would be noticed.
    EXPECT_EQ(count(db, itemsOfBatch1), 3);
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from norva_fin.custodia_cheque_retorno")), returns);
}

// Money keeps its cents from the table to the bank's file and back: cheques
// of 0.29, 4.35 and 1.15 (amounts whose binary doubles sit just below them,
// so a cent lost in a conversion shows) are written as 29, 435 and 115
// cents at positions 33-49 of their records, the trailer's total at 27-43 is
// 579, and the return's import finds the same values stored.
TEST(CustodyRoundTrip, CentsSurviveTheRemittanceAndTheReturn)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("db"));
    const QString remittance = dir.filePath(QStringLiteral("CUSTODIA2.REM"));
    const QString answer = dir.filePath(QStringLiteral("CUSTODIA2.RET"));
    ASSERT_EQ(runHost({QStringLiteral("--db"), db, QStringLiteral("init")}).status, 0);
    {
        auto connection = norva::test_support::openTestDatabase(db, QStringLiteral("ADMIN"));
        // One value bound as a number, one computed in SQL, one read from a text.
        connection->execute(QStringLiteral("UPDATE NORVA_FIN.CHEQUE_PRE SET VALOR = :V WHERE SEQUENCIAL_CHEQUE_PRE = 1"),
                            {norva::db::Value(0.29)});
        // The division happens in the database and must keep its fraction: an integer division
        // would store 4, and the file would show 400 cents instead of 435.
        connection->execute(
            QStringLiteral("UPDATE NORVA_FIN.CHEQUE_PRE SET VALOR = 435 / 100 WHERE SEQUENCIAL_CHEQUE_PRE = 2"));
        // Here the database itself converts the text to a number.
        connection->execute(QStringLiteral("UPDATE NORVA_FIN.CHEQUE_PRE SET VALOR = '1.15' WHERE SEQUENCIAL_CHEQUE_PRE = 3"));
    }

    const Result sent = runHost({QStringLiteral("--db"), db, QStringLiteral("remessa"), QStringLiteral("--lote"),
                                 QStringLiteral("1"), QStringLiteral("--arquivo"), remittance});
    ASSERT_EQ(sent.status, 0) << sent.err.toStdString();
    QFile written(remittance);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray content = written.readAll();
    QList<QByteArray> amounts;
    QByteArray total;
    // Collects the amounts from the detail records and the total from the trailer; the carriage
    // return left by the split lies outside both fields.
    for (const QByteArray& record : content.split('\n')) {
        if (record.startsWith('1'))
            amounts << field(record, 33, 49);
        else if (record.startsWith('9'))
            total = field(record, 27, 43);
    }
    // Sorting makes the check independent of the order of the records. The fields are zero-padded
    // to 17 characters, so byte order equals numeric order: 29, 115, 435.
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, (QList<QByteArray>{"00000000000000029", "00000000000000115", "00000000000000435"}));
    // 29 + 115 + 435 = 579 cents, so the trailer agrees with the records above it.
    EXPECT_EQ(total, QByteArray("00000000000000579"));

    QFile bank(answer);
    ASSERT_TRUE(bank.open(QIODevice::WriteOnly));
    bank.write(bankReturnFor(content));
    bank.close();
    const Result imported = runHost({QStringLiteral("--db"), db, QStringLiteral("retorno"), QStringLiteral("--conta"),
                                     QStringLiteral("12345"), QStringLiteral("--arquivo"), answer});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    auto connection = norva::test_support::openTestDatabase(db, QStringLiteral("ADMIN"));
    // %1 takes the expression to select, so the sum, the list and the counts share one join. The
    // amounts are reached through the return items, so a missing or doubled item would change the
    // results.
    const QString returned = QStringLiteral(
        "SELECT %1 FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM R "
        "JOIN NORVA_FIN.CUSTODIA_CHEQUE_ITEM I ON I.ID_CUSTODIA_CHEQUE_ITEM = R.ID_CUSTODIA_CHEQUE_ITEM "
        "JOIN NORVA_FIN.CHEQUE_PRE CP ON CP.SEQUENCIAL_CHEQUE_PRE = I.SEQUENCIAL_CHEQUE_PRE "
        "WHERE I.ID_CUSTODIA_CHEQUE = 1");
    // Compared as text: 0.29 + 4.35 + 1.15 must read exactly 5.79, and a leftover binary fraction
    // would show as extra digits.
    EXPECT_EQ(connection->queryValue(returned.arg(QStringLiteral("SUM(CP.VALOR)"))).toString(), QStringLiteral("5.79"));
    // The explicit order fixes the list, and multiplying by 100 must give whole cents with no
    // decimals.
    EXPECT_EQ(connection->queryValue(returned.arg(QStringLiteral("LISTAGG(CP.VALOR * 100, ',') WITHIN GROUP (ORDER BY CP.VALOR)")))
                  .toString(),
              QStringLiteral("29,115,435"));
    // The amounts are kept as text and put into the SQL as they are, so no C++ double takes part
    // in the comparison. Each must match exactly one item.
    for (const char* value : {"0.29", "4.35", "1.15"}) {
        EXPECT_EQ(connection->queryValue(returned.arg(QStringLiteral("COUNT(*)")) + QStringLiteral(" AND CP.VALOR = ")
                                         + QString::fromLatin1(value))
                      .toInt(),
                  1)
            << value;
    }
}

// Covers one refusal in each direction, a remittance with too long a file name and a return whose
// file does not exist, and checks that the database keeps no trace of either.
TEST(CustodyRoundTrip, RefusalsLeaveNoFileAndNoRecordOfSending)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("db"));
    // Without its extension the name has exactly 21 characters, the limit itself, so the refusal
    // shows that the extension is counted too.
    const QString longName = dir.filePath(QStringLiteral("NOME_DE_ARQUIVO_LONGO.REM")); // 25 characters
    ASSERT_NO_FATAL_FAILURE(init(db));
    const Result refused = runHost({QStringLiteral("--db"), db, QStringLiteral("remessa"), QStringLiteral("--lote"),
                                    QStringLiteral("1"), QStringLiteral("--arquivo"), longName});
    EXPECT_NE(refused.status, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("não pode exceder 21 caracteres"))) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(longName));
    // The batch must remain unsent; a sending date set before the name was checked would appear
    // here.
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from norva_fin.custodia_cheque "
                                       "where id_custodia_cheque = 1 and data_envio is not null")),
              0);

    const Result missing = runHost({QStringLiteral("--db"), db, QStringLiteral("retorno"), QStringLiteral("--conta"),
                                    QStringLiteral("12345"), QStringLiteral("--arquivo"),
                                    dir.filePath(QStringLiteral("NAOEXISTE.RET"))});
    EXPECT_NE(missing.status, 0);
    // Any message will do: the test asks that the failure be explained, not for a particular
    // wording.
    EXPECT_FALSE(missing.err.isEmpty());
    // The pattern matches the name anywhere in the column, so a stored full path would be found as
    // well as a bare file name.
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from norva_fin.custodia_cheque_retorno "
                                       "where nome_arquivo like '%NAOEXISTE%'")),
              0);
}

} // namespace
