// The remittance file written from the host's own queries on a fresh demo
// database: batch 1 (account 12345-6, agency 1234, custody codes 4321/1)
// holds item 1001 (company issuer, 1234.56), 1002 (personal issuer, 500.00)
// and 1003 (no issuer, 89.90).

#include "custody/remessa_custodia_cheque_bradesco.h"
#include "custody_test_support.h"
#include "platform/db/errors.h"

#include <QDir>

#include <stdexcept>

using namespace norva;
using namespace norva::custody;
using namespace norva::custody_test;

namespace {

const QDateTime kEnvio(QDate(2024, 3, 14), QTime(9, 5, 7));

class RemessaTest : public CustodyTest {
protected:
    // Writes batch `lote` and returns the file's records.
    QList<QByteArray> escreve(double lote = 1, const QDateTime& envio = kEnvio)
    {
        JanelaRemessa janela(lote, envio, caminho(QStringLiteral("CUSTODIA.REM")));
        RemessaCustodiaChequeBradesco(janela);
        EXPECT_TRUE(janela.cheques().eof()) << "the query stands past its last row";
        return Registros(LeArquivo(janela.sNomeArquivo));
    }

    // The detail record of a custody item.
    static QByteArray detalhe(const QList<QByteArray>& registros, const QByteArray& item)
    {
        for (const QByteArray& r : registros) {
            if (r.startsWith('1') && Pos(r, 132, 144) == item.rightJustified(13, '0'))
                return r;
        }
        ADD_FAILURE() << "no detail for item " << item.constData();
        return QByteArray(250, ' ');
    }
};

TEST_F(RemessaTest, TwoChequesMakeFourRecordsNumberedOneToFour)
{
    executa(QStringLiteral("DELETE FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM WHERE ID_CUSTODIA_CHEQUE_ITEM = 1003"));
    JanelaRemessa janela(1, kEnvio, caminho(QStringLiteral("CUSTODIA.REM")));
    RemessaCustodiaChequeBradesco(janela);

    const QByteArray arquivo = LeArquivo(janela.sNomeArquivo);
    ASSERT_EQ(arquivo.size(), 4 * 252);
    const QByteArray tipos = "0119";
    for (qsizetype i = 0; i < 4; ++i) {
        const QByteArray linha = arquivo.mid(i * 252, 252);
        EXPECT_EQ(linha.right(2), QByteArray("\r\n")) << "record " << i + 1;
        EXPECT_FALSE(linha.left(250).contains('\r') || linha.left(250).contains('\n'));
        EXPECT_EQ(linha.at(0), tipos.at(i));
        EXPECT_EQ(Pos(linha, 181, 190), QByteArray::number(i + 1).rightJustified(10, '0'));
    }
    EXPECT_TRUE(janela.cheques().eof());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(RemessaTest, HeaderCarriesSendingTimeAccountAndCustodyCodes)
{
    const QByteArray h = escreve().first();
    EXPECT_EQ(Pos(h, 1, 1), "0");
    EXPECT_EQ(Pos(h, 2, 9), "20240314");
    EXPECT_EQ(Pos(h, 10, 17), "CUSTODIA");
    EXPECT_EQ(Pos(h, 18, 22), "00000");
    EXPECT_EQ(Pos(h, 23, 28), "004321");
    EXPECT_EQ(Pos(h, 29, 34), "090507");
    EXPECT_EQ(Pos(h, 35, 37), "237");
    EXPECT_EQ(Pos(h, 38, 42), "01234");
    EXPECT_EQ(Pos(h, 43, 55), "0000000012345");
    EXPECT_EQ(Pos(h, 56, 56), "6");
    EXPECT_EQ(Pos(h, 57, 57), " ");
    EXPECT_EQ(Pos(h, 58, 62), "00001");
    EXPECT_EQ(Pos(h, 63, 180), QByteArray(118, ' '));
    EXPECT_EQ(Pos(h, 181, 190), "0000000001");
    EXPECT_EQ(Pos(h, 191, 250), QByteArray(60, ' '));
}

TEST_F(RemessaTest, AfternoonHoursAreWrittenFrom13To23)
{
    const QByteArray h = escreve(1, QDateTime(QDate(2024, 12, 1), QTime(21, 45, 59))).first();
    EXPECT_EQ(Pos(h, 2, 9), "20241201");
    EXPECT_EQ(Pos(h, 29, 34), "214559");
}

TEST_F(RemessaTest, TrailerCountsChequesValueAndLines)
{
    const QList<QByteArray> registros = escreve();
    ASSERT_EQ(registros.size(), 5);
    const QByteArray& t = registros.last();
    EXPECT_EQ(Pos(t, 1, 1), "9");
    EXPECT_EQ(Pos(t, 2, 9), "20240314");
    EXPECT_EQ(Pos(t, 10, 17), "CUSTODIA");
    EXPECT_EQ(Pos(t, 18, 26), "000000003");
    EXPECT_EQ(Pos(t, 27, 43), "00000000000182446"); // 1234.56 + 500.00 + 89.90
    EXPECT_EQ(Pos(t, 44, 180), QByteArray(137, ' '));
    EXPECT_EQ(Pos(t, 181, 190), "0000000005");
    EXPECT_EQ(Pos(t, 191, 250), QByteArray(60, ' '));
    for (int i = 0; i < registros.size(); ++i)
        EXPECT_EQ(registros[i].size(), 250) << "record " << i + 1;
}

TEST_F(RemessaTest, DetailTakesTheCmc7FieldsValueAndDates)
{
    const QByteArray d = detalhe(escreve(), "1001");
    // Detail positions and the CMC-7 positions they come from.
    struct Origem {
        int primeira, ultima, cmc7, largura;
    };
    const Origem origens[] = {{2, 4, 9, 3},   {5, 7, 1, 3},   {8, 11, 4, 4}, {12, 12, 19, 1},
                              {25, 25, 8, 1}, {26, 31, 12, 6}, {32, 32, 30, 1}, {50, 50, 18, 1}};
    for (const Origem& o : origens)
        EXPECT_EQ(Pos(d, o.primeira, o.ultima), kCmc7Cheque1.mid(o.cmc7 - 1, o.largura)) << "position " << o.primeira;
    EXPECT_EQ(Pos(d, 13, 24), "00" + kCmc7Cheque1.mid(19, 10));
    EXPECT_EQ(Pos(d, 33, 49), "00000000000123456");
    EXPECT_EQ(Pos(d, 51, 58), "20240301");
    EXPECT_EQ(Pos(d, 59, 66), "20240415");
    EXPECT_EQ(Pos(d, 83, 105), QByteArray(23, '0'));
    EXPECT_EQ(Pos(d, 106, 112), "0000001");
    EXPECT_EQ(Pos(d, 113, 115), "000");
    EXPECT_EQ(Pos(d, 120, 131), "000000000001");
    EXPECT_EQ(Pos(d, 145, 180), QByteArray(36, ' '));
    EXPECT_EQ(Pos(d, 191, 250), QByteArray(60, ' '));
}

struct Emissor {
    const char* item;
    const char* numero; // positions 67-82
    const char* tipo;   // positions 116-119
};

void PrintTo(const Emissor& p, std::ostream* os)
{
    *os << p.item;
}

class RemessaEmissor : public RemessaTest, public ::testing::WithParamInterface<Emissor> {};

TEST_P(RemessaEmissor, IssuerNumberFollowsThePersonType)
{
    const QByteArray d = detalhe(escreve(), GetParam().item);
    EXPECT_EQ(Pos(d, 67, 82), GetParam().numero);
    EXPECT_EQ(Pos(d, 116, 119), GetParam().tipo);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemessaEmissor,
                         ::testing::Values(
                             // Company 11222333000181: 0 + 1-8, 0 + 9-12, 13-14.
                             Emissor{"1001", "0112223330000181", "0004"},
                             // Person 12345678909: 1-9, five zeros, 10-11.
                             Emissor{"1002", "1234567890000009", "0004"},
                             Emissor{"1003", "0000000000000000", "0006"}));

struct Digito {
    const char* stored; // nullptr: null
    char written;
};

void PrintTo(const Digito& p, std::ostream* os)
{
    *os << (p.stored ? p.stored : "null");
}

class RemessaDigito : public RemessaTest, public ::testing::WithParamInterface<Digito> {};

TEST_P(RemessaDigito, AccountDigitTakesOneCharacter)
{
    demo.connection->execute(QStringLiteral("UPDATE NORVA_FIN.CONTA_CORRENTE SET DIGITO = :1 "
                                            "WHERE SEQUENCIAL_CONTA_CORRENTE = 1"),
                             {GetParam().stored ? db::Value(GetParam().stored) : db::Value()});
    const QByteArray h = escreve().first();
    EXPECT_EQ(h.at(55), GetParam().written);
    EXPECT_EQ(h.size(), 250);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemessaDigito,
                         ::testing::Values(Digito{"X", 'X'}, Digito{"01", '0'}, Digito{"AB", 'A'}, Digito{" 7", '7'},
                                           Digito{nullptr, ' '}, Digito{"", ' '},
                                           // Written in Windows-1252; what it cannot hold becomes '?'.
                                           Digito{"\xC3\x87", '\xC7'}, Digito{"\xE2\x82\xAC", '\x80'},
                                           Digito{"\xCE\xA9", '?'}));

struct CodigoCurto {
    const char* codigo;
    char tipo; // position 50
};

void PrintTo(const CodigoCurto& p, std::ostream* os)
{
    *os << p.codigo;
}

class RemessaCodigoCurto : public RemessaTest, public ::testing::WithParamInterface<CodigoCurto> {};

TEST_P(RemessaCodigoCurto, ChequeTypeIsBlankWhenTheCodeEndsBeforeIt)
{
    demo.connection->execute(QStringLiteral("UPDATE NORVA_FIN.CHEQUE_PRE SET CODIGO_BARRA = :1 "
                                            "WHERE SEQUENCIAL_CHEQUE_PRE = 1"),
                             {db::Value(GetParam().codigo)});
    const QList<QByteArray> registros = escreve();
    for (const QByteArray& r : registros)
        EXPECT_EQ(r.size(), 250);
    EXPECT_EQ(detalhe(registros, "1001").at(49), GetParam().tipo);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemessaCodigoCurto,
                         ::testing::Values(CodigoCurto{"00134567018", ' '}, CodigoCurto{"00134567018000101", ' '},
                                           CodigoCurto{"001345670180001015", '5'}, CodigoCurto{"0", ' '}));

TEST_F(RemessaTest, EmptyBatchWritesZeroedHeaderAndTrailerOnly)
{
    executa(QStringLiteral("DELETE FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM WHERE ID_CUSTODIA_CHEQUE = 1"));
    const QList<QByteArray> registros = escreve();
    ASSERT_EQ(registros.size(), 2);
    const QByteArray& h = registros[0];
    EXPECT_EQ(Pos(h, 2, 9), "20240314");
    EXPECT_EQ(Pos(h, 23, 28), "000000");
    EXPECT_EQ(Pos(h, 38, 42), "00000");
    EXPECT_EQ(Pos(h, 43, 55), "0000000000000");
    EXPECT_EQ(Pos(h, 56, 56), " ");
    EXPECT_EQ(Pos(h, 58, 62), "00000");
    const QByteArray& t = registros[1];
    EXPECT_EQ(Pos(t, 1, 17), "920240314CUSTODIA");
    EXPECT_EQ(Pos(t, 18, 43), QByteArray(26, '0'));
    EXPECT_EQ(Pos(t, 181, 190), "0000000000");
    EXPECT_EQ(t.size(), 250);
}

TEST_F(RemessaTest, ReplacesAnOlderFileOfTheSameName)
{
    const QString arquivo = caminho(QStringLiteral("CUSTODIA.REM"));
    GravaArquivo(arquivo, "remessa anterior\r\n");
    JanelaRemessa janela(1, kEnvio, arquivo);
    RemessaCustodiaChequeBradesco(janela);
    EXPECT_EQ(LeArquivo(arquivo).size(), 5 * 252);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("CUSTODIA.REM")});
}

// ---- File name ------------------------------------------------------------------

struct Nome {
    const char* nome;
    bool aceito;
};

void PrintTo(const Nome& p, std::ostream* os)
{
    *os << p.nome;
}

class RemessaNome : public RemessaTest, public ::testing::WithParamInterface<Nome> {};

TEST_P(RemessaNome, TheFileNamePartHasAtMost21Characters)
{
    // Joined by hand: an empty name leaves the path ending in its separator.
    JanelaRemessa janela(1, kEnvio, pasta.path() + u'/' + QString::fromUtf8(GetParam().nome));
    if (GetParam().aceito) {
        RemessaCustodiaChequeBradesco(janela);
        EXPECT_EQ(Registros(LeArquivo(janela.sNomeArquivo)).size(), 5);
        EXPECT_TRUE(prompts.shown.empty());
        return;
    }
    EXPECT_THROW(RemessaCustodiaChequeBradesco(janela), db::Abort);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("O nome do arquivo não pode exceder 21 caracteres"));
    EXPECT_EQ(prompts.shown[0].icon, ui::MessageIcon::Error);
    EXPECT_EQ(prompts.shown[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(QDir(pasta.path()).isEmpty()) << "nothing is written";
    EXPECT_FALSE(janela.cheques().eof()) << "the query is not walked";
}

INSTANTIATE_TEST_SUITE_P(Cases, RemessaNome,
                         ::testing::Values(Nome{"CUSTODIA_20240314.REM", true}, Nome{"CUSTODIA_202403140.REM", false},
                                           Nome{"   ", false}, Nome{"", false},
                                           // A backslash separates folders too.
                                           Nome{"lote\\CUSTODIA_202403140.REM", false}));

TEST_F(RemessaTest, LongFolderWithShortNameIsAccepted)
{
    QString pastaLonga = pasta.path();
    for (int i = 0; i < 6; ++i)
        pastaLonga += QStringLiteral("/pasta_com_um_nome_bem_comprido_%1").arg(i);
    ASSERT_TRUE(QDir().mkpath(pastaLonga));
    JanelaRemessa janela(1, kEnvio, pastaLonga + QStringLiteral("/CUST.REM"));
    RemessaCustodiaChequeBradesco(janela);
    EXPECT_EQ(LeArquivo(janela.sNomeArquivo).size(), 5 * 252);
}

// ---- Failures -------------------------------------------------------------------

enum class Falha { SemItem, SemQuantidade, PastaInexistente, PastaEhArquivo, AlvoEhPasta };

struct FalhaCase {
    const char* nome;
    Falha falha;
};

void PrintTo(const FalhaCase& p, std::ostream* os)
{
    *os << p.nome;
}

class RemessaFalha : public RemessaTest, public ::testing::WithParamInterface<FalhaCase> {};

// A failure part-way leaves no new file and the older one as it was.
TEST_P(RemessaFalha, LeavesNoPartialFileAndTheOlderFileIntact)
{
    const QByteArray anterior = "remessa anterior\r\n";
    QString sql = host::remittanceChequesSql();
    QString arquivo = caminho(QStringLiteral("CUSTODIA.REM"));
    GravaArquivo(arquivo, anterior);

    switch (GetParam().falha) {
    case Falha::SemItem: // fails at the first detail, after the header
        ASSERT_TRUE(sql.contains(QStringLiteral(", I.ID_CUSTODIA_CHEQUE_ITEM")));
        sql.replace(QStringLiteral(", I.ID_CUSTODIA_CHEQUE_ITEM"), QString());
        break;
    case Falha::SemQuantidade: // fails at the trailer, after every detail
        ASSERT_TRUE(sql.contains(QStringLiteral("COUNT(1) OVER() QTDE_REGISTROS,")));
        sql.replace(QStringLiteral("COUNT(1) OVER() QTDE_REGISTROS,"), QString());
        break;
    case Falha::PastaInexistente:
        arquivo = caminho(QStringLiteral("nao_existe/CUSTODIA.REM"));
        break;
    case Falha::PastaEhArquivo:
        arquivo = caminho(QStringLiteral("CUSTODIA.REM/CUSTODIA.REM"));
        break;
    case Falha::AlvoEhPasta:
        ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("DESTINO.REM")));
        arquivo = caminho(QStringLiteral("DESTINO.REM"));
        break;
    }
    const QStringList antes = QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    JanelaRemessa janela(1, kEnvio, arquivo, sql);
    try {
        RemessaCustodiaChequeBradesco(janela);
        FAIL() << "no error";
    } catch (const db::DatabaseError& e) {
        EXPECT_LT(GetParam().falha, Falha::PastaInexistente) << e.what();
    } catch (const std::runtime_error& e) {
        EXPECT_GE(GetParam().falha, Falha::PastaInexistente) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(arquivo)) << e.what();
    }
    EXPECT_EQ(LeArquivo(caminho(QStringLiteral("CUSTODIA.REM"))), anterior);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), antes);
    EXPECT_TRUE(QDir(caminho(QStringLiteral("DESTINO.REM"))).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RemessaFalha,
                         ::testing::Values(FalhaCase{"SemItem", Falha::SemItem},
                                           FalhaCase{"SemQuantidade", Falha::SemQuantidade},
                                           FalhaCase{"PastaInexistente", Falha::PastaInexistente},
                                           FalhaCase{"PastaEhArquivo", Falha::PastaEhArquivo},
                                           FalhaCase{"AlvoEhPasta", Falha::AlvoEhPasta}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
