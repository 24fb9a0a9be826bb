/*
 * Checks that the demo database holds the data the windows need to show their different cases, and
 * that this data is consistent. The tests query the tables through a connection from the fixture
 * and compare sets, counts or single values; the logo is also checked as an image without a
 * database. The cheque tests recompute the check digits of the CMC-7 lines and follow the first
 * custody batch through its account, agency and issuers. Changing the demo data may therefore
 * require changing the expected values here.
 */
#include "server_test_support.h"

#include "server/demo_logo.h"

#include <QColor>
#include <QImage>
#include <QSet>

using namespace norva::server;
using namespace norva::server::testing;

namespace {

// Sets drop order and duplicates, so two lists compare by content, and a set smaller than its list
// reveals a repeated entry.
QSet<QString> toSet(const QStringList& list)
{
    return QSet<QString>(list.begin(), list.end());
}

TEST(DemoLogo, IsABitmapOfTheBandWithWhiteLetters)
{
    const QByteArray bytes = demoLogoBmp();
    // "BM" is the signature that opens a Windows bitmap file.
    ASSERT_TRUE(bytes.startsWith("BM"));

    QImage image;
    ASSERT_TRUE(image.loadFromData(bytes, "BMP"));
    const QColor navy(0x1f, 0x3a, 0x93);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));          // above the band
    EXPECT_EQ(image.pixelColor(2, image.height() / 2), navy);      // band, left of the text
    // Counts white pixels along the middle row of the image. The band alone would give 0 where it
    // covers the row, so the count depends on the letters drawn over it.
    int white = 0;
    for (int x = 0; x < image.width(); ++x)
        white += image.pixelColor(x, image.height() / 2) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(white, 5) << "the letters cross the middle line of the band";
}

TEST_F(DemoDatabaseTest, CompaniesCoverLogoNoLogoAndAgribusiness)
{
    auto connection = open();

    const QByteArray logo =
        scalar(*connection, QStringLiteral("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")).toBytes();
    QImage image;
    // No format is given, so Qt has to recognise the image from the stored bytes alone.
    EXPECT_TRUE(image.loadFromData(logo));
    EXPECT_FALSE(image.isNull());

    // Only companies 2 and 3 lack a logo; company 1, read above, is the one that has it.
    EXPECT_EQ(column(*connection, QStringLiteral("SELECT CODIGO_EMPRESA FROM NORVA_FIS.EMPRESA WHERE LOGOTIPO IS NULL "
                                                 "ORDER BY CODIGO_EMPRESA")),
              (QStringList{"2", "3"}));
    EXPECT_EQ(column(*connection, QStringLiteral("SELECT RAZAO_SOCIAL FROM NORVA_FIS.EMPRESA WHERE RAMO_ATIVIDADE = 'AGRI'")),
              QStringList{QStringLiteral("Agropecuária Sul")});
}

TEST_F(DemoDatabaseTest, EveryTypeCodeHasAWriteOffType)
{
    auto connection = open();
    const QStringList codes = {"C", "B", "N", "D", "F", "V", "P", "A", "R", "T", "CD"};
    // Equality works both ways: a code without a write-off type fails, and so does a type whose
    // code is not in the list.
    EXPECT_EQ(toSet(column(*connection, QStringLiteral("SELECT DISTINCT TIPO FROM NORVA_FIN.TIPO_BAIXA"))), toSet(codes));

    // The join gives a row only if the code kept in PARAMETROS exists in TIPO_BAIXA, so a dangling
    // code shows up as a null value.
    const Value reserved = scalar(*connection, QStringLiteral(
        "SELECT T.TIPO FROM NORVA_FIN.PARAMETROS P, NORVA_FIN.TIPO_BAIXA T "
        "WHERE T.CODIGO_TIPO_BAIXA = P.CODIGO_BAIXA_DEV_INTEGRAL"));
    EXPECT_FALSE(reserved.isNull()) << "PARAMETROS must name an existing type";
}

TEST_F(DemoDatabaseTest, EveryDependentListHasRows)
{
    const char* const tables[] = {
        "NORVA_FIN.TIPO_BAIXA_USUARIO",
        "NORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE",
        "NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT",
        "NORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA",
    };
    auto connection = open();
    // A table name cannot be a bound parameter, so it is put into the text; the names come from
    // the constant list above.
    for (const char* table : tables)
        EXPECT_GT(scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt64(), 0)
            << table;
}

TEST_F(DemoDatabaseTest, ReferenceDataCoversTheCasesTheWindowsDistinguish)
{
    struct Case {
        const char* name;
        const char* countQuery;
    };
    // Each query counts the rows that show one case, and one row is enough, so demo data can be
    // added freely. In the shared account query the "<" between companies keeps a row from pairing
    // with itself and counts a pair once: the same number in companies 1 and 2 gives 1, not 2.
    const Case cases[] = {
        {"an account number shared by two companies",
         "SELECT COUNT(*) FROM NORVA_FIN.CONTA_CORRENTE A, NORVA_FIN.CONTA_CORRENTE B "
         "WHERE A.NUMERO_CONTA = B.NUMERO_CONTA AND A.CODIGO_EMPRESA < B.CODIGO_EMPRESA"},
        {"a history naming a write-off type",
         "SELECT COUNT(*) FROM NORVA_FIN.HISTORICO_BANCARIO WHERE CODIGO_TIPO_BAIXA IS NOT NULL"},
        {"a history with a demonstrative species",
         "SELECT COUNT(*) FROM NORVA_FIN.HISTORICO_BANCARIO H, NORVA_FIN.ESPECIE_MOVIMENTO E "
         "WHERE E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO AND E.TIPO = 'M'"},
        {"a history with neither type nor species",
         "SELECT COUNT(*) FROM NORVA_FIN.HISTORICO_BANCARIO WHERE CODIGO_TIPO_BAIXA IS NULL "
         "AND CODIGO_ESPECIE_MOVIMENTO IS NULL"},
        {"a selectable debit commission species",
         "SELECT COUNT(*) FROM NORVA_FIN.ESPECIE_COMISSAO WHERE OPERACAO = 'D' AND VISIBILIDADE_ACORDO = 1"},
        {"a hidden debit commission species",
         "SELECT COUNT(*) FROM NORVA_FIN.ESPECIE_COMISSAO WHERE OPERACAO = 'D' AND VISIBILIDADE_ACORDO = 0"},
        {"a credit commission species", "SELECT COUNT(*) FROM NORVA_FIN.ESPECIE_COMISSAO WHERE OPERACAO = 'C'"},
        {"charge species", "SELECT COUNT(*) FROM NORVA_FIN.ESPECIE_COBRANCA"},
        {"the Bradesco bank", "SELECT COUNT(*) FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"},
        {"a configuration row", "SELECT COUNT(*) FROM NORVA.CONFIG_NORVA WHERE UTILIZA_COOPERADO IS NOT NULL"},
        {"a pending accounting inconsistency", "SELECT COUNT(*) FROM NORVA_FIS.INCONSISTENCIA_PENDENTE"},
        {"a user with restrictions",
         "SELECT COUNT(*) FROM NORVA.RESTRICAO_USUARIO WHERE NO_INSERT = 1 OR NO_UPDATE = 1 OR NO_DELETE = 1"},
    };
    auto connection = open();
    // The name is printed on failure and tells which case the demo data has lost.
    for (const auto& [name, countQuery] : cases)
        EXPECT_GT(scalar(*connection, QString::fromLatin1(countQuery)).toInt64(), 0) << name;
}

TEST_F(DemoDatabaseTest, SuiteUsersAreThoseHoldingTheRole)
{
    // The statement of the user picker, without its search word.
    const QString holders = QStringLiteral(
        "SELECT U.NAME FROM SYS.USER$ U WHERE EXISTS (SELECT 1 FROM SYS.SYSAUTH$ A, SYS.USER$ R "
        "WHERE A.GRANTEE# = U.USER# AND A.PRIVILEGE# = R.USER# AND R.NAME = 'NORVA_USER') ORDER BY U.NAME");
    auto connection = open();
    // The list is exact and sorted by the query, so giving the role to another demo user, or
    // taking it from one, changes this expectation.
    EXPECT_EQ(column(*connection, holders), (QStringList{"ADMIN", "CONSULTA", "JOSE", "MARIA", "NORVA"}));
    // Roles and users share SYS.USER$; type 0 marks this entry as a role.
    EXPECT_EQ(scalar(*connection, QStringLiteral("SELECT TYPE# FROM SYS.USER$ WHERE NAME = 'NORVA_USER'")).toInt64(), 0);
}

// Modulo 10 with weights 2, 1, 2, ... from the right, as CMC-7 check digits.
int modulo10(const QString& digits)
{
    // Worked for "237", from the right: 7 * 2 = 14 adds 1 + 4 = 5, 3 * 1 adds 3 and 2 * 2 adds 4.
    // The sum is 12, and the check digit is 10 - 2 = 8.
    int sum = 0;
    int weight = 2;
    for (auto it = digits.crbegin(); it != digits.crend(); ++it) {
        const int product = it->digitValue() * weight;
        // Adds the digits of the product. The largest, 9 * 2 = 18, gives 9, so the two terms are
        // enough.
        sum += product / 10 + product % 10;
        weight = weight == 2 ? 1 : 2;
    }
    // The outer remainder matters when the sum is a multiple of 10: 20 gives 10 - 0 = 10, which
    // must become 0.
    return (10 - sum % 10) % 10;
}

// A failed ASSERT leaves only this helper, not the calling test, so the remaining cheques are
// still checked.
void expectValidCmc7(const QString& code)
{
    // The length comes first, since the checks below index up to position 29.
    ASSERT_EQ(code.size(), 30) << code.toStdString();
    for (const QChar c : code)
        ASSERT_TRUE(c.isDigit()) << code.toStdString();
    // Positions as 1-based in the bank's layout: C2 (8) checks clearing, cheque
    // and type (9-18); C1 (19) checks bank and agency (1-7); C3 (30) the account (20-29).
    EXPECT_EQ(code[7].digitValue(), modulo10(code.mid(8, 10))) << code.toStdString();
    // String indexes are one less than the layout's positions: C1 at position 19 is code[18], and
    // mid(0, 7) covers positions 1 to 7.
    EXPECT_EQ(code[18].digitValue(), modulo10(code.mid(0, 7))) << code.toStdString();
    EXPECT_EQ(code[29].digitValue(), modulo10(code.mid(19, 10))) << code.toStdString();
}

TEST_F(DemoDatabaseTest, EveryChequeHasAValidCmc7Line)
{
    auto connection = open();
    const QStringList codes = column(*connection, QStringLiteral("SELECT CODIGO_BARRA FROM NORVA_FIN.CHEQUE_PRE"));
    // With no cheques the loop would check nothing and the test would pass.
    ASSERT_FALSE(codes.isEmpty());
    for (const QString& code : codes)
        expectValidCmc7(code);
    EXPECT_EQ(toSet(codes).size(), codes.size()) << "a CMC-7 line identifies one cheque";
}

TEST_F(DemoDatabaseTest, FirstCustodyBatchHasTheThreeIssuerCasesAtABradescoAccount)
{
    auto connection = open();
    // The inner joins drop an item whose cheque, account or agency is missing, so the count of
    // three at the end checks those links too. The client needs a LEFT JOIN, because a cheque
    // without a registered issuer must stay in the result.
    auto statement = connection->prepare(QStringLiteral(
        "SELECT CP.CODIGO_CLIENTE_EMITENTE, CL.CGC, CL.TIPO_PESSOA, A.CODIGO_BANCO, CC.CODIGO_EMPRESA_CUSTODIA, "
        "CC.CODIGO_FILIAL_CUSTODIA, C.DATA_ENVIO, CP.VALOR, CP.DATA "
        "FROM NORVA_FIN.CUSTODIA_CHEQUE C "
        "JOIN NORVA_FIN.CUSTODIA_CHEQUE_ITEM I ON I.ID_CUSTODIA_CHEQUE = C.ID_CUSTODIA_CHEQUE "
        "JOIN NORVA_FIN.CHEQUE_PRE CP ON CP.SEQUENCIAL_CHEQUE_PRE = I.SEQUENCIAL_CHEQUE_PRE "
        "JOIN NORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE "
        "JOIN NORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA "
        "LEFT JOIN NORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = CP.CODIGO_CLIENTE_EMITENTE "
        "WHERE C.ID_CUSTODIA_CHEQUE = 1 ORDER BY I.ID_CUSTODIA_CHEQUE_ITEM"));

    QStringList issuers;
    while (statement->next()) {
        EXPECT_EQ(statement->column(3).toInt64(), 237);
        EXPECT_FALSE(statement->column(4).isNull());
        EXPECT_FALSE(statement->column(5).isNull());
        EXPECT_TRUE(statement->column(6).isNull()) << "the batch is not sent yet";
        EXPECT_TRUE(statement->column(8).isDateTime());
        // Without an issuer the tax number and person type are null as well, so the length check
        // below is skipped.
        if (statement->column(0).isNull()) {
            issuers << QStringLiteral("none");
            continue;
        }
        const QString taxId = statement->column(1).toString();
        const QString kind = statement->column(2).toString();
        // A company (J) has a CNPJ of 14 digits and a person a CPF of 11, both stored without
        // punctuation.
        EXPECT_EQ(taxId.size(), kind == QStringLiteral("J") ? 14 : 11) << taxId.toStdString();
        issuers << kind;
    }
    EXPECT_EQ(toSet(issuers), (QSet<QString>{"J", "F", "none"}));
    // The set shows that the three cases occur; the size shows that none occurs twice.
    EXPECT_EQ(issuers.size(), 3);
}

TEST_F(DemoDatabaseTest, ChequeValuesKeepTheirCents)
{
    auto connection = open();
    const Value value =
        scalar(*connection, QStringLiteral("SELECT VALOR FROM NORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = 1"));
    EXPECT_DOUBLE_EQ(value.toDouble(), 1234.56);
    const Value total = scalar(*connection, QStringLiteral(
        "SELECT SUM(CP.VALOR) FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM I, NORVA_FIN.CHEQUE_PRE CP "
        "WHERE CP.SEQUENCIAL_CHEQUE_PRE = I.SEQUENCIAL_CHEQUE_PRE AND I.ID_CUSTODIA_CHEQUE = 1"));
    // The sum is 1824.46. The tolerance absorbs binary rounding of the cents but is far smaller
    // than one cent.
    EXPECT_NEAR(total.toDouble(), 1234.56 + 500 + 89.90, 0.001);
}

} // namespace
