// Bad return files: they never crash and never leave anything of
// themselves in the cache or the database.

#include "custody/retorno_custodia_cheque_bradesco.h"
#include "custody_test_support.h"
#include "platform/db/errors.h"

#include <QDir>

#include <random>
#include <stdexcept>

using namespace norva;
using namespace norva::custody;
using namespace norva::custody_test;

namespace {

class RetornoEntradaRuim : public CustodyTest {
protected:
    void SetUp() override { GravaArquivo(caminho(QStringLiteral("CUSTODIA.RET")), QByteArray()); }

    void abre(const QString& nomeArquivo)
    {
        janela = std::make_unique<JanelaRetorno>(*demo.connection, 1, nomeArquivo);
    }

    void esperaNadaImportado()
    {
        EXPECT_EQ(janela->itens().recordCount(), 0);
        EXPECT_FALSE(janela->itens().updatesPending());
        EXPECT_EQ(itensGravados(), 0);
    }

    std::unique_ptr<JanelaRetorno> janela;
};

struct Caminho {
    const char* nome;
    const char* relativo; // to the scratch folder; nullptr: an empty name
};

void PrintTo(const Caminho& p, std::ostream* os)
{
    *os << p.nome;
}

class RetornoSemArquivo : public RetornoEntradaRuim, public ::testing::WithParamInterface<Caminho> {};

TEST_P(RetornoSemArquivo, ClearErrorNamingTheFile)
{
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("PASTA.RET")));
    const QString nome = GetParam().relativo ? caminho(QString::fromUtf8(GetParam().relativo)) : QString();
    abre(nome);
    try {
        RetornoCustodiaChequeBradesco(*janela);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const QString mensagem = QString::fromUtf8(e.what());
        EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Não foi possível ler o arquivo de retorno \"") + nome + u'"'))
            << e.what();
    }
    EXPECT_TRUE(prompts.shown.empty());
    esperaNadaImportado();
}

INSTANTIATE_TEST_SUITE_P(Cases, RetornoSemArquivo,
                         ::testing::Values(Caminho{"NaoExiste", "NAO_EXISTE.RET"}, Caminho{"Pasta", "PASTA.RET"},
                                           Caminho{"DentroDeArquivo", "CUSTODIA.RET/X.RET"},
                                           Caminho{"NomeVazio", nullptr}),
                         [](const auto& info) { return std::string(info.param.nome); });

QByteArray Lixo(unsigned semente, qsizetype tamanho)
{
    std::mt19937 gerador(semente);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(tamanho, '\0');
    for (char& b : bytes)
        b = static_cast<char>(byte(gerador));
    return bytes;
}

const QByteArray kCabecalho = CabecalhoRetorno() + "\r\n";
constexpr qsizetype kUmMega = qsizetype{1024} * 1024;
const QByteArray kMega(kUmMega, '1');

struct Conteudo {
    const char* nome;
    QByteArray bytes;
};

void PrintTo(const Conteudo& p, std::ostream* os)
{
    *os << p.nome;
}

class RetornoRecusado : public RetornoEntradaRuim, public ::testing::WithParamInterface<Conteudo> {};

TEST_P(RetornoRecusado, EndsInAMessageAndNothingImported)
{
    GravaArquivo(caminho(QStringLiteral("CUSTODIA.RET")), GetParam().bytes);
    abre(caminho(QStringLiteral("CUSTODIA.RET")));
    EXPECT_THROW(RetornoCustodiaChequeBradesco(*janela), db::Abort);
    EXPECT_EQ(prompts.shown.size(), 1u);
    esperaNadaImportado();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RetornoRecusado,
    ::testing::Values(Conteudo{"Lixo", Lixo(1, 4096)}, Conteudo{"LixoGrande", Lixo(2, kUmMega)},
                      Conteudo{"LixoDepoisDoCabecalho", kCabecalho + Lixo(3, 65536)},
                      Conteudo{"ChequesEDepoisLixo", kCabecalho + LinhaCheque(kCmc7Cheque1, "0000000001001") + "\r\n" +
                                                         Lixo(4, 8192)},
                      Conteudo{"NulNoCabecalho", QByteArray(250, '\0')},
                      Conteudo{"CabecalhoCurto", "0"}, Conteudo{"LinhaCurta", kCabecalho + "1\r\n"},
                      Conteudo{"LinhaDeUmMegaSemFim", kMega},
                      Conteudo{"LinhaDeUmMegaDepoisDoCabecalho", kCabecalho + kMega + "\r\n"},
                      Conteudo{"OutraAgencia", CabecalhoRetorno("0123", "0000098765") + "\r\n" +
                                                   LinhaCheque(kCmc7Cheque1, "0000000001001")},
                      Conteudo{"OutraConta", CabecalhoRetorno("1234", "0000098765") + "\n" +
                                                 LinhaCheque(kCmc7Cheque1, "0000000001001")}),
    [](const auto& info) { return std::string(info.param.nome); });

class RetornoAceito : public RetornoEntradaRuim, public ::testing::WithParamInterface<Conteudo> {};

TEST_P(RetornoAceito, LongLinesAreReadAtTheirPositions)
{
    GravaArquivo(caminho(QStringLiteral("CUSTODIA.RET")), GetParam().bytes);
    abre(caminho(QStringLiteral("CUSTODIA.RET")));
    RetornoCustodiaChequeBradesco(*janela);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(itensGravados(), janela->itens().recordCount());
    EXPECT_EQ(itensGravados(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RetornoAceito,
    ::testing::Values(
        Conteudo{"CabecalhoDeUmMega", CabecalhoRetorno() + kMega + "\n" + LinhaCheque(kCmc7Cheque1, "0000000001001")},
        Conteudo{"ChequeDeUmMega", kCabecalho + LinhaCheque(kCmc7Cheque1, "0000000001001") + kMega + "\r\n"},
        Conteudo{"RodapeDeUmMega", kCabecalho + QByteArray(kUmMega, '9') + "\r\n" +
                                       LinhaCheque(kCmc7Cheque1, "0000000001001")},
        Conteudo{"MilLinhasEmBranco", kCabecalho + QByteArray(1000, '\n') + LinhaCheque(kCmc7Cheque1, "0000000001001")}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
