// The bodies of the two exports: they take the address of the host's
// variable, refuse a missing one clearly and forward otherwise.

#include "custody/custody_exports.h"
#include "custody_test_support.h"

#include <stdexcept>

using namespace norva;
using namespace norva::custody;
using namespace norva::custody_test;

namespace {

using ExportsTest = CustodyTest;

// Two kinds of missing window are covered: no address at all, and a valid address whose variable
// holds null.
TEST_F(ExportsTest, RefuseANullAddressOrAnEmptyVariable)
{
    EXPECT_THROW(remittanceExport(nullptr), std::invalid_argument);
    EXPECT_THROW(returnExport(nullptr), std::invalid_argument);
    TF_RemessaCustodiaCheque* remittance = nullptr;
    EXPECT_THROW(remittanceExport(&remittance), std::invalid_argument);
    TF_RetornoCustodiaChequeDetalhe* returnWindow = nullptr;
    EXPECT_THROW(returnExport(&returnWindow), std::invalid_argument);
}

TEST_F(ExportsTest, RefuseAWindowWithoutItsQueries)
{
    TF_RemessaCustodiaCheque withoutQueries;
    // The file name is filled in so that the absent queries are what causes the refusal.
    withoutQueries.sNomeArquivo = path(QStringLiteral("CUSTODIA.REM"));
    TF_RemessaCustodiaCheque* remittance = &withoutQueries;
    EXPECT_THROW(remittanceExport(&remittance), std::invalid_argument);
    TF_RetornoCustodiaChequeDetalhe withoutItems;
    TF_RetornoCustodiaChequeDetalhe* returnWindow = &withoutItems;
    EXPECT_THROW(returnExport(&returnWindow), std::invalid_argument);
    // The refusal has to come before the output file is created.
    EXPECT_FALSE(QFile::exists(withoutQueries.sNomeArquivo));
}

TEST_F(ExportsTest, ForwardTheHostsWindowsToTheWriterAndTheReader)
{
    RemittanceWindow remittance(1, QDateTime(QDate(2024, 3, 14), QTime(9, 5, 7)), path(QStringLiteral("CUSTODIA.REM")));
    TF_RemessaCustodiaCheque* remittanceVariable = &remittance;
    remittanceExport(&remittanceVariable);
    const QByteArray written = readFile(remittance.sNomeArquivo);
    // Header, three cheques and trailer make five records of 250 characters plus CR LF, 1260 bytes
    // in all.
    EXPECT_EQ(written.size(), 5 * 252);

    // The answer is derived from the file just written, so the reader gets back the same cheques
    // and item numbers.
    writeFile(path(QStringLiteral("CUSTODIA.RET")), joined(returnForRemittance(written)));
    ReturnWindow returnWindow(*demo.connection, 1, path(QStringLiteral("CUSTODIA.RET")));
    TF_RetornoCustodiaChequeDetalhe* returnVariable = &returnWindow;
    returnExport(&returnVariable);
    // The count is read from the database, so it proves that the three items were stored and not
    // merely cached.
    EXPECT_EQ(storedItems(), 3);
}

TEST_F(ExportsTest, TheReaderRefusesItemsThatAreNotCached)
{
    // A query without a cache would write every row at once.
    writeFile(path(QStringLiteral("CUSTODIA.RET")), returnHeader());
    ReturnWindow returnWindow(*demo.connection, 1, path(QStringLiteral("CUSTODIA.RET")));
    // The window opens its items with cached updates, so they are closed here to bring about the
    // refused state. The file holds a valid header, which leaves the items as the reason for the
    // exception.
    returnWindow.items().close();
    TF_RetornoCustodiaChequeDetalhe* variable = &returnWindow;
    EXPECT_THROW(returnExport(&variable), std::invalid_argument);
}

} // namespace
