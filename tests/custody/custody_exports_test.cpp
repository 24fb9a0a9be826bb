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

TEST_F(ExportsTest, RefuseANullAddressOrAnEmptyVariable)
{
    EXPECT_THROW(ExRemessaCustodiaChequeBradesco(nullptr), std::invalid_argument);
    EXPECT_THROW(ExRetornoCustodiaChequeBradesco(nullptr), std::invalid_argument);
    TF_RemessaCustodiaCheque* remessa = nullptr;
    EXPECT_THROW(ExRemessaCustodiaChequeBradesco(&remessa), std::invalid_argument);
    TF_RetornoCustodiaChequeDetalhe* retorno = nullptr;
    EXPECT_THROW(ExRetornoCustodiaChequeBradesco(&retorno), std::invalid_argument);
}

TEST_F(ExportsTest, RefuseAWindowWithoutItsQueries)
{
    TF_RemessaCustodiaCheque semConsultas;
    semConsultas.sNomeArquivo = caminho(QStringLiteral("CUSTODIA.REM"));
    TF_RemessaCustodiaCheque* remessa = &semConsultas;
    EXPECT_THROW(ExRemessaCustodiaChequeBradesco(&remessa), std::invalid_argument);
    TF_RetornoCustodiaChequeDetalhe semItens;
    TF_RetornoCustodiaChequeDetalhe* retorno = &semItens;
    EXPECT_THROW(ExRetornoCustodiaChequeBradesco(&retorno), std::invalid_argument);
    EXPECT_FALSE(QFile::exists(semConsultas.sNomeArquivo));
}

TEST_F(ExportsTest, ForwardTheHostsWindowsToTheWriterAndTheReader)
{
    JanelaRemessa remessa(1, QDateTime(QDate(2024, 3, 14), QTime(9, 5, 7)), caminho(QStringLiteral("CUSTODIA.REM")));
    TF_RemessaCustodiaCheque* variavelRemessa = &remessa;
    ExRemessaCustodiaChequeBradesco(&variavelRemessa);
    const QByteArray escrito = LeArquivo(remessa.sNomeArquivo);
    EXPECT_EQ(escrito.size(), 5 * 252);

    GravaArquivo(caminho(QStringLiteral("CUSTODIA.RET")), Junta(RetornoDaRemessa(escrito)));
    JanelaRetorno retorno(*demo.connection, 1, caminho(QStringLiteral("CUSTODIA.RET")));
    TF_RetornoCustodiaChequeDetalhe* variavelRetorno = &retorno;
    ExRetornoCustodiaChequeBradesco(&variavelRetorno);
    EXPECT_EQ(itensGravados(), 3);
}

TEST_F(ExportsTest, TheReaderRefusesItemsThatAreNotCached)
{
    // A query without a cache would write every row at once.
    GravaArquivo(caminho(QStringLiteral("CUSTODIA.RET")), CabecalhoRetorno());
    JanelaRetorno retorno(*demo.connection, 1, caminho(QStringLiteral("CUSTODIA.RET")));
    retorno.itens().close();
    TF_RetornoCustodiaChequeDetalhe* variavel = &retorno;
    EXPECT_THROW(ExRetornoCustodiaChequeBradesco(&variavel), std::invalid_argument);
}

} // namespace
