// The return file read into the host's return window on a fresh demo
// database. Account 1 is agency 1234, account 12345; its batch 1 holds items
// 1001-1003; item 1004 was answered already by return 1. Account 4 is at
// agency 123.

#include "custody/remessa_custodia_cheque_bradesco.h"
#include "custody/retorno_custodia_cheque_bradesco.h"
#include "custody_test_support.h"
#include "platform/db/errors.h"

using namespace norva;
using namespace norva::custody;
using namespace norva::custody_test;

namespace {

const QString kErro = QStringLiteral("Não foi possível importar os dados do arquivo selecionado! ");

class RetornoTest : public CustodyTest {
protected:
    QString arquivo() const { return caminho(QStringLiteral("CUSTODIA.RET")); }

    // Imports `conteudo` for an account; true when it was accepted.
    bool importa(const QByteArray& conteudo, int conta = 1)
    {
        GravaArquivo(arquivo(), conteudo);
        janela = std::make_unique<JanelaRetorno>(*demo.connection, conta, arquivo());
        try {
            RetornoCustodiaChequeBradesco(*janela);
            return true;
        } catch (const db::Abort&) {
            return false;
        }
    }

    // The custody items of the return items this import stored.
    QList<int> itensDoRetorno()
    {
        QList<int> itens;
        auto consulta = demo.connection->prepare(QStringLiteral(
            "SELECT ID_CUSTODIA_CHEQUE_ITEM FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM "
            "WHERE ID_CUSTODIA_CHEQUE_RETORNO = 50 ORDER BY ID_CUSTODIA_CHEQUE_ITEM"));
        while (consulta->next())
            itens << consulta->column(0).toInt();
        return itens;
    }

    // A refusal by ErroImportacao: its one message, nothing cached or
    // stored, the header in edit.
    void esperaRecusa(const QString& detalhe)
    {
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, kErro + detalhe);
        EXPECT_EQ(prompts.shown[0].icon, ui::MessageIcon::Error);
        EXPECT_EQ(prompts.shown[0].buttons, QStringList{QStringLiteral("OK")});
        esperaNadaImportado();
    }

    void esperaNadaImportado()
    {
        EXPECT_EQ(janela->itens().recordCount(), 0);
        EXPECT_FALSE(janela->itens().updatesPending());
        EXPECT_EQ(janela->itens().state(), db::Query::State::Browse);
        EXPECT_EQ(itensGravados(), 0);
        EXPECT_EQ(janela->cabecalho().state(), db::Query::State::Edit);
    }

    std::unique_ptr<JanelaRetorno> janela;
};

TEST_F(RetornoTest, AnswerToAWrittenRemittanceRecordsOneItemPerCheque)
{
    JanelaRemessa remessa(1, QDateTime(QDate(2024, 3, 14), QTime(9, 5, 7)), caminho(QStringLiteral("CUSTODIA.REM")));
    RemessaCustodiaChequeBradesco(remessa);
    const QByteArray resposta = Junta(RetornoDaRemessa(LeArquivo(remessa.sNomeArquivo)));

    ASSERT_TRUE(importa(resposta));
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(itensDoRetorno(), (QList<int>{1001, 1002, 1003}));
    ASSERT_EQ(janela->itens().recordCount(), 3);
    // Keys drawn from the sequence, all different.
    const int primeiro = demo.count(QStringLiteral("SELECT MIN(ID_CUSTODIA_RETORNO_ITEM) FROM "
                                                   "NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM WHERE ID_CUSTODIA_CHEQUE_RETORNO = 50"));
    EXPECT_GE(primeiro, 100);
    EXPECT_EQ(demo.count(QStringLiteral("SELECT COUNT(DISTINCT ID_CUSTODIA_RETORNO_ITEM) FROM "
                                        "NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM WHERE ID_CUSTODIA_CHEQUE_RETORNO = 50")),
              3);
}

TEST_F(RetornoTest, TheSameAnswerReadAsCmc7LinesFindsTheSameItems)
{
    JanelaRemessa remessa(1, QDateTime(QDate(2024, 3, 14), QTime(9, 5, 7)), caminho(QStringLiteral("CUSTODIA.REM")));
    RemessaCustodiaChequeBradesco(remessa);
    QList<QByteArray> linhas = RetornoDaRemessa(LeArquivo(remessa.sNomeArquivo));
    for (int i = 1; i + 1 < linhas.size(); ++i)
        linhas[i].replace(131, 13, QByteArray(13, ' '));

    ASSERT_TRUE(importa(Junta(linhas)));
    EXPECT_EQ(itensDoRetorno(), (QList<int>{1001, 1002, 1003}));
}

TEST_F(RetornoTest, HeaderAndTrailerOnlyImportNothingAndSayNothing)
{
    ASSERT_TRUE(importa(Junta({CabecalhoRetorno(), RodapeRetorno(), QByteArray()})));
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(janela->itens().recordCount(), 0);
    EXPECT_EQ(itensGravados(), 0);
}

// ---- Header ------------------------------------------------------------------------

const QString kLayout =
    QStringLiteral("O Arquivo que está sendo importado não satisfaz o layout de retorno. Por favor verifique!");
const QString kAgencia = QStringLiteral("O Arquivo que está sendo importado pertence a outra Agência. Por favor verifique!");
const QString kConta = QStringLiteral("O Arquivo que está sendo importado não pertence a Conta Corrente informada. "
                                      "Por favor verifique a Conta!");

struct Cabecalho {
    const char* nome;
    QByteArray conteudo;
    int conta;           // sequencial of the account chosen
    const QString* aviso; // nullptr: accepted
};

void PrintTo(const Cabecalho& p, std::ostream* os)
{
    *os << p.nome;
}

class RetornoCabecalho : public RetornoTest, public ::testing::WithParamInterface<Cabecalho> {};

TEST_P(RetornoCabecalho, IsCheckedForKindAgencyAndAccountInThatOrder)
{
    const Cabecalho& c = GetParam();
    // The host's header is in browse here, so the request for edit shows.
    GravaArquivo(arquivo(), c.conteudo);
    janela = std::make_unique<JanelaRetorno>(*demo.connection, c.conta, arquivo(), false);
    if (!c.aviso) {
        RetornoCustodiaChequeBradesco(*janela);
        EXPECT_TRUE(prompts.shown.empty());
        return;
    }
    EXPECT_THROW(RetornoCustodiaChequeBradesco(*janela), db::Abort);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, *c.aviso);
    EXPECT_EQ(prompts.shown[0].icon, ui::MessageIcon::Warning);
    esperaNadaImportado();
}

const QByteArray kUmCheque = "\r\n" + LinhaCheque(kCmc7Cheque1, "0000000001001") + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, RetornoCabecalho,
    ::testing::Values(
        Cabecalho{"Vazio", QByteArray(), 1, &kLayout},
        Cabecalho{"SoQuebraDeLinha", "\r\n", 1, &kLayout},
        Cabecalho{"OutroTipo", CabecalhoRetorno("1234", "0000012345", "CNAB ") + kUmCheque, 1, &kLayout},
        Cabecalho{"TipoDepoisDaAgencia", CabecalhoRetorno("9999", "0000012345", "COMP") + kUmCheque, 1, &kLayout},
        Cabecalho{"TerminaNoTipo", CabecalhoRetorno().left(82) + kUmCheque, 1, nullptr},
        Cabecalho{"CurtoAntesDoTipo", CabecalhoRetorno().left(80), 1, &kLayout},
        Cabecalho{"OutraAgencia", CabecalhoRetorno("4321") + kUmCheque, 1, &kAgencia},
        Cabecalho{"ContaSemZeros", CabecalhoRetorno("1234", "12345     ") + kUmCheque, 1, &kConta},
        Cabecalho{"OutraConta", CabecalhoRetorno("1234", "0000054321") + kUmCheque, 1, &kConta},
        Cabecalho{"ContaComBrancos", CabecalhoRetorno("1234", "     12345") + kUmCheque, 1, &kConta},
        // Agency 123 must be written 0123.
        Cabecalho{"Agencia0123", CabecalhoRetorno("0123", "0000098765"), 4, nullptr},
        Cabecalho{"AgenciaBranco123", CabecalhoRetorno(" 123", "0000098765"), 4, &kAgencia},
        Cabecalho{"Agencia123Branco", CabecalhoRetorno("123 ", "0000098765"), 4, &kAgencia}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- Cheque lines -------------------------------------------------------------------

struct CampoItem {
    const char* nome;
    QByteArray linha;
    int item;
};

void PrintTo(const CampoItem& p, std::ostream* os)
{
    *os << p.nome;
}

class RetornoItem : public RetornoTest, public ::testing::WithParamInterface<CampoItem> {};

TEST_P(RetornoItem, FindsTheCustodyItemOfTheLine)
{
    ASSERT_TRUE(importa(Junta({CabecalhoRetorno(), GetParam().linha, RodapeRetorno()})));
    EXPECT_EQ(itensDoRetorno(), QList<int>{GetParam().item});
    ASSERT_EQ(janela->itens().recordCount(), 1);
    janela->itens().first();
    EXPECT_EQ(janela->itens().fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).asInteger(), 50);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RetornoItem,
    ::testing::Values(
        CampoItem{"ZerosAEsquerda", LinhaCheque(kCmc7Cheque2, "0000000001002"), 1002},
        CampoItem{"ComBrancos", LinhaCheque(kCmc7Cheque2, "   1002      "), 1002},
        // The item field wins over the CMC-7 fields when it is filled.
        CampoItem{"ItemDeOutroCheque", LinhaCheque(kCmc7Cheque1, "0000000001003"), 1003},
        // Thirteen zeros, blanks or nothing: found by its CMC-7 fields.
        CampoItem{"TrezeZeros", LinhaCheque(kCmc7Cheque2, "0000000000000"), 1002},
        CampoItem{"TrezeBrancos", LinhaCheque(kCmc7Cheque3, "             "), 1003},
        CampoItem{"LinhaAcabaAntesDoItem", LinhaCheque(kCmc7Cheque1, "").left(53), 1001},
        CampoItem{"LinhaAcabaNoTipo", LinhaCheque(kCmc7Cheque1, "").left(51), 1001}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(RetornoTest, Cmc7LinesFindTheNewestCustodyItemOfTheCheque)
{
    executa(QStringLiteral("INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_ITEM (ID_CUSTODIA_CHEQUE_ITEM, ID_CUSTODIA_CHEQUE, "
                           "SEQUENCIAL_CHEQUE_PRE) VALUES (1500, 3, 2)"));
    ASSERT_TRUE(importa(Junta({CabecalhoRetorno(), LinhaCheque(kCmc7Cheque2, "")})));
    EXPECT_EQ(itensDoRetorno(), QList<int>{1500});
}

struct Recusa {
    const char* nome;
    QList<QByteArray> linhas; // after the header
    QByteArray detalhe;       // UTF-8
};

void PrintTo(const Recusa& p, std::ostream* os)
{
    *os << p.nome;
}

class RetornoRecusa : public RetornoTest, public ::testing::WithParamInterface<Recusa> {};

TEST_P(RetornoRecusa, CancelsEverythingTheImportAdded)
{
    QList<QByteArray> linhas{CabecalhoRetorno()};
    linhas << GetParam().linhas;
    EXPECT_FALSE(importa(Junta(linhas)));
    esperaRecusa(QString::fromUtf8(GetParam().detalhe));
}

const QByteArray kItem1001 = LinhaCheque(kCmc7Cheque1, "0000000001001");
const QByteArray kItem1002 = LinhaCheque(kCmc7Cheque2, "0000000001002");
// A CMC-7 line no cheque has.
const QByteArray kSemCheque = LinhaCheque("237123410180004045200000999995", "");
const QByteArray kDeslocada = " " + LinhaCheque(kCmc7Cheque1, "").left(60);

INSTANTIATE_TEST_SUITE_P(
    Cases, RetornoRecusa,
    ::testing::Values(
        Recusa{"TerceiraLinhaSemItem",
               {kItem1001, kItem1002, LinhaCheque(kCmc7Cheque3, "0000000999999")},
               "Item da custódia não encontrado: 999999. Linha: 4"},
        // Skipped lines count: the number is the line's number in the file.
        Recusa{"LinhasPuladasContam",
               {RodapeRetorno(), QByteArray(), kItem1001, LinhaCheque(kCmc7Cheque3, "0000000000077")},
               "Item da custódia não encontrado: 77. Linha: 5"},
        Recusa{"ItemComLetras", {LinhaCheque(kCmc7Cheque3, "00000000012AB")}, "Item da custódia não encontrado: 12AB. Linha: 2"},
        // Read as Windows-1252.
        Recusa{"ItemEmWindows1252", {LinhaCheque(kCmc7Cheque3, "000000012\xC7\x80")},
               "Item da custódia não encontrado: 12Ç€. Linha: 2"},
        Recusa{"ChequeNaoEncontrado",
               {kItem1001, kSemCheque},
               "Cheque não encontrado: " + kSemCheque.left(53).trimmed() + ". Linha: 3"},
        // A line is read at its own positions: shifted by a blank, its
        // CMC-7 fields no longer spell the cheque.
        Recusa{"LinhaDeslocada", {kDeslocada}, "Cheque não encontrado: " + kDeslocada.left(53).trimmed() + ". Linha: 2"},
        // Answered by return 1 before.
        Recusa{"ImportadoAntes",
               {kItem1001, LinhaCheque("237123410180004045200000123455", "0000000001004")},
               "Existem registros que já foram importados anteriormente. Linha: 3"},
        // Twice in one file, by number or once by number and once by CMC-7.
        Recusa{"DuasVezesNoArquivo", {kItem1001, kItem1002, kItem1001},
               "Existem registros que já foram importados anteriormente. Linha: 4"},
        Recusa{"PorNumeroEPorCmc7", {kItem1002, LinhaCheque(kCmc7Cheque2, "0000000000000")},
               "Existem registros que já foram importados anteriormente. Linha: 3"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(RetornoTest, TwoChequesSharingACmc7LineAreRefusedByName)
{
    executa(QStringLiteral("INSERT INTO NORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_CLIENTE_EMITENTE, "
                           "CODIGO_BARRA, NUMERO_CHEQUE, VALOR, DATA, VENCIMENTO) VALUES (6, 1, 2, "
                           "'341078950180002025600000555011', 202, 500, SYSDATE, SYSDATE)"));
    EXPECT_FALSE(importa(Junta({CabecalhoRetorno(), kItem1001, LinhaCheque(kCmc7Cheque2, "")})));
    esperaRecusa(QStringLiteral("Há mais de um cheque cadastrado com o CMC-7 341078950180002025600000555011. Linha: 3"));
}

// ---- Line ends ------------------------------------------------------------------------

struct Quebra {
    const char* nome;
    QByteArray arquivo;
};

void PrintTo(const Quebra& p, std::ostream* os)
{
    *os << p.nome;
}

class RetornoQuebra : public RetornoTest, public ::testing::WithParamInterface<Quebra> {};

TEST_P(RetornoQuebra, LinesEndAtCrLfLfOrCr)
{
    ASSERT_TRUE(importa(GetParam().arquivo));
    EXPECT_EQ(itensDoRetorno(), (QList<int>{1001, 1002}));
}

const QList<QByteArray> kDoisCheques{CabecalhoRetorno(), kItem1001, kItem1002, RodapeRetorno()};

INSTANTIATE_TEST_SUITE_P(
    Cases, RetornoQuebra,
    ::testing::Values(Quebra{"CrLf", Junta(kDoisCheques)}, Quebra{"Lf", Junta(kDoisCheques, "\n")},
                      Quebra{"Cr", Junta(kDoisCheques, "\r")},
                      Quebra{"Misturadas", CabecalhoRetorno() + "\n" + kItem1001 + "\r" + kItem1002 + "\r\n"},
                      Quebra{"SemQuebraNoFim", Junta(kDoisCheques).chopped(2)},
                      Quebra{"LinhasEmBrancoNoFim", Junta(kDoisCheques) + "\r\n\r\n\n"}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
