// The small database routines, against a fresh demo database attached as
// the host attaches it.

#include "module/module_application.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "session/database_routines.h"
#include "session/datamodule_library.h"
#include "support/demo_database.h"

#include <gtest/gtest.h>

using namespace norva;
using namespace norva::session;
using norva::db::Value;

namespace {

// Gives a test its own database and a started module attached to it. GoogleTest builds a new
// fixture object for each test, so rows added or deleted in one are not seen by the next. The host
// member is built before SetUp and destroyed after TearDown, so it outlives the module's shutdown.
class RoutinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module::startUp();
        // The module works on the host's own connection, so what a test writes through
        // host.connection is seen by the routines without a commit.
        module::DBSync(host.connection->handle());
    }
    void TearDown() override
    {
        // This also runs after the test that resets host.connection, so nothing here may use that
        // pointer.
        module::LibExit();
        module::unload();
    }

    void addCompany(int code, const QString& name)
    {
        host.connection->execute(QStringLiteral("insert into norva_fis.empresa (codigo_empresa, razao_social) "
                                                "values (:c, :n)"),
                                 {Value(code), Value(name)});
    }

    test_support::DemoDatabase host;
};

TEST_F(RoutinesTest, ServerClockFollowsTheServer)
{
    // The server's DATE is the wall-clock reading, without a zone.
    const QDateTime local = Value(QDateTime::currentDateTime()).dateTime();
    // The two clocks are read one after the other, so up to 5 seconds either way are accepted.
    EXPECT_LE(std::abs(DataHoraServidor().secsTo(local)), 5);
    host.connection->setClockOffsetSeconds(3 * 3600);
    // The direction matters: secsTo is positive when the server is ahead. With an offset of 3 *
    // 3600 = 10800 seconds, results from 10795 to 10805 pass; a server put behind by as much would
    // give about -10800 and fail.
    EXPECT_NEAR(local.secsTo(DataHoraServidor()), 3 * 3600, 5);
}

TEST_F(RoutinesTest, NextSequenceNumbersGrowAndSurviveBlanks)
{
    const double first = ProximoSequencial(QStringLiteral("norva_fin.sq_tipo_baixa"));
    const double second = ProximoSequencial(QStringLiteral("  NORVA_FIN.SQ_TIPO_BAIXA  "));
    // Both spellings must reach the same sequence, whatever the letter case and outer blanks. Only
    // growth is required, not first + 1, so a gap between the numbers is allowed.
    EXPECT_GT(second, first);
}

// A name as the caller gives it and the whole message expected for it, compared for equality.
struct BadSequence {
    const char* given;
    const char* message;
};

class ProximoSequencialFailure : public RoutinesTest, public ::testing::WithParamInterface<BadSequence> {};

TEST_P(ProximoSequencialFailure, SaysTheSequenceDoesNotExist)
{
    try {
        ProximoSequencial(QString::fromUtf8(GetParam().given));
        // FAIL records the failure and returns; it throws nothing, so the catch below cannot
        // swallow it.
        FAIL() << "no error for " << GetParam().given;
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProximoSequencialFailure,
    ::testing::Values(BadSequence{" NORVA_FIN.SQ_NADA ", "Sequence NORVA_FIN.SQ_NADA não existe!"},
                      BadSequence{"", "Sequence  não existe!"},
                      BadSequence{"dual; delete norva_fin.tipo_baixa", "Sequence dual; delete norva_fin.tipo_baixa não existe!"},
                      BadSequence{"norva_fin.sq_tipo_baixa.nextval from dual --",
                                  "Sequence norva_fin.sq_tipo_baixa.nextval from dual -- não existe!"}));

// Only a missing sequence is "not found": a session whose connection is
// gone says so, so nobody hunts for a sequence that exists.
TEST_F(RoutinesTest, ProximoSequencialReportsALostConnectionAsItself)
{
    host.connection.reset();
    try {
        ProximoSequencial(QStringLiteral("NORVA_FIN.SQ_TIPO_BAIXA"));
        FAIL() << "no error without a connection";
    } catch (const db::DatabaseError& e) {
        EXPECT_FALSE(e.message().contains(QStringLiteral("não existe"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST_F(RoutinesTest, NameOnlyMadeOfIdentifiersReachesTheDatabase)
{
    // Counted before the call and again after it: the exception alone would not show that the
    // delete inside the name was never run.
    const int types = host.count(QStringLiteral("select count(*) from norva_fin.tipo_baixa"));
    EXPECT_THROW(ProximoSequencial(QStringLiteral("dual; delete norva_fin.tipo_baixa")), db::DatabaseError);
    EXPECT_EQ(host.count(QStringLiteral("select count(*) from norva_fin.tipo_baixa")), types);
}

TEST_F(RoutinesTest, BuscaValorReturnsFirstColumnOfFirstRowOrNull)
{
    addCompany(901, QStringLiteral("PRIMEIRA"));
    addCompany(902, QStringLiteral("SEGUNDA"));
    host.connection->execute(QStringLiteral("update norva_fis.empresa set ramo_atividade = 'ZZZ' "
                                            "where codigo_empresa in (901, 902)"));
    // An empty fourth argument means no extra condition. The key is given as 901.0 and must still
    // find the row of code 901.
    EXPECT_EQ(BuscaValor(QStringLiteral("norva_fis.empresa"), QStringLiteral("razao_social"),
                         QStringLiteral("codigo_empresa"), QString(), Value(901.0))
                  .toString(),
              QStringLiteral("PRIMEIRA"));
    EXPECT_TRUE(BuscaValor(QStringLiteral("norva_fis.empresa"), QStringLiteral("razao_social"),
                           QStringLiteral("codigo_empresa"), QString(), Value(999999))
                    .isNull());
    // Several rows: the first one the database returns.
    const Value many = BuscaValor(QStringLiteral("norva_fis.empresa"), QStringLiteral("razao_social"),
                                  QStringLiteral("ramo_atividade"), QStringLiteral("codigo_empresa > 900"),
                                  Value(QStringLiteral("ZZZ")));
    // No order is asked for, so either name is right; the test must not depend on which row comes
    // first.
    EXPECT_TRUE(many.toString() == QLatin1String("PRIMEIRA") || many.toString() == QLatin1String("SEGUNDA"));
    // The extra condition narrows the key's rows.
    EXPECT_EQ(BuscaValor(QStringLiteral("norva_fis.empresa"), QStringLiteral("razao_social"),
                         QStringLiteral("ramo_atividade"), QStringLiteral("codigo_empresa = 902"),
                         Value(QStringLiteral("ZZZ")))
                  .toString(),
              QStringLiteral("SEGUNDA"));
}

TEST_F(RoutinesTest, ConfigurationValueOfTheFirstRow)
{
    // There is no where clause, so the value is the same whichever row is read as the first.
    host.connection->execute(QStringLiteral("update norva.config_norva set utiliza_cooperado = 1"));
    EXPECT_EQ(ValorConfiguracao(QStringLiteral("utiliza_cooperado")).toInt(), 1);
    // A column that does not exist must raise an error; null is kept for a table without rows, as
    // checked below.
    EXPECT_THROW(ValorConfiguracao(QStringLiteral("coluna_que_nao_existe")), db::DatabaseError);
    host.connection->execute(QStringLiteral("delete norva.config_norva"));
    EXPECT_TRUE(ValorConfiguracao(QStringLiteral("utiliza_cooperado")).isNull());
}

TEST_F(RoutinesTest, CurrentCompanyAndItsName)
{
    EXPECT_EQ(EmpresaAtual().toInt(), 0); // nothing made current yet
    module::DataModule_Library->SetEmpresa(1);
    EXPECT_EQ(EmpresaAtual().toInt(), 1);
    // toInt would give 1 for a floating-point 1.0 too, so the kind is checked on its own.
    EXPECT_EQ(EmpresaAtual().kind(), Value::Kind::Integer);
}

// A company code, passed as a double as the routine takes it, and the name expected for it.
struct NameCase {
    double code;
    const char* expected;
};

class NomeEmpresaCases : public RoutinesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NomeEmpresaCases, CapitalsOnlyForAToZ)
{
    // Added for all the cases, though only code 950 looks it up. The accented letter in the name
    // is there to show which letters are changed.
    addCompany(950, QStringLiteral("Agropecuária Sul"));
    EXPECT_EQ(NomeEmpresa(GetParam().code), QString::fromUtf8(GetParam().expected));
}

// Zero and negative codes stand for all companies. For 950 only the letters a to z are raised, so
// "á" stays small in "AGROPECUáRIA SUL". A code without a company gives an empty name and no
// error.
INSTANTIATE_TEST_SUITE_P(Cases, NomeEmpresaCases,
                         ::testing::Values(NameCase{0, "<Todas>"}, NameCase{-3, "<Todas>"},
                                           NameCase{950, "AGROPECUáRIA SUL"}, NameCase{987654, ""}));

TEST_F(RoutinesTest, LogoOfTheCurrentCompanyOrNothing)
{
    auto withLogo = host.connection->prepare(QStringLiteral(
        "select min(codigo_empresa) from norva_fis.empresa where logotipo is not null"));
    ASSERT_TRUE(withLogo->next());
    // Both codes are looked up instead of fixed, so the test needs demo data with at least one
    // company that has a logo and one that has none.
    const int logoCompany = withLogo->column(0).toInt();
    auto withoutLogo = host.connection->prepare(QStringLiteral(
        "select min(codigo_empresa) from norva_fis.empresa where logotipo is null"));
    ASSERT_TRUE(withoutLogo->next());
    const int plainCompany = withoutLogo->column(0).toInt();

    module::DataModule_Library->SetEmpresa(logoCompany);
    auto logo = LogotipoEmpresa();
    // Must stop the test on failure, since the next line dereferences the result.
    ASSERT_TRUE(logo);
    EXPECT_FALSE(logo->isNull());

    module::DataModule_Library->SetEmpresa(plainCompany);
    EXPECT_FALSE(LogotipoEmpresa());

    // Bytes that are no image give no logo and no error.
    host.connection->execute(QStringLiteral("update norva_fis.empresa set logotipo = :l where codigo_empresa = :c"),
                             {Value::blob(QByteArray("not an image")), Value(plainCompany)});
    // The plain company is still the current one, so the only change since the check above is that
    // its logo column is no longer null.
    EXPECT_FALSE(LogotipoEmpresa());
}

TEST_F(RoutinesTest, RecordChangedByStateAndField)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    addCompany(960, QStringLiteral("SEM RAMO"));
    // Declared before the query that points to it, so it is destroyed after the query.
    db::UpdateSql update;
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select codigo_empresa, razao_social, ramo_atividade, logotipo from norva_fis.empresa "
                            "where codigo_empresa = 960"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&update);
    EXPECT_FALSE(RegistroAlterado(&q)); // closed
    q.open();
    ASSERT_FALSE(q.isEmpty());

    q.edit();
    // Being in edit state is not a change by itself; some field has to differ from its old value.
    EXPECT_FALSE(RegistroAlterado(&q));
    q.fieldByName(QStringLiteral("RAMO_ATIVIDADE")).setAsString(QString()); // null to empty text
    EXPECT_FALSE(RegistroAlterado(&q));
    q.fieldByName(QStringLiteral("RAMO_ATIVIDADE")).setAsString(QStringLiteral("AGRI"));
    EXPECT_TRUE(RegistroAlterado(&q));
    // Drops the edit, so the append that follows starts without a pending change.
    q.cancel();

    q.append();
    EXPECT_FALSE(RegistroAlterado(&q)); // every field null
    q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).setAsString(QStringLiteral("NOVA"));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();

    // A modified blob shows whatever the state.
    q.edit();
    q.fieldByName(QStringLiteral("LOGOTIPO")).setValue(Value::blob(QByteArray("x")));
    q.post();
    // Confirms that the post ended the edit, so the true result below comes from the modified blob
    // and not from an edit still open.
    EXPECT_EQ(q.state(), db::Query::State::Browse);
    EXPECT_TRUE(RegistroAlterado(&q));
}

TEST(Espacos, RunsOfBlanks)
{
    // In Qt a null QString equals an empty one, so either result passes here. Zero and negative
    // lengths must both give no text instead of failing.
    EXPECT_EQ(Espacos(0), QString());
    EXPECT_EQ(Espacos(-5), QString());
    EXPECT_EQ(Espacos(118), QString(118, u' '));
}

} // namespace
