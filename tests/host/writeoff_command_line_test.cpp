// norva-host tipos-baixa: the listing of the write-off types written to a
// PDF file by a script, with no display at all.

#include "host_process.h"
#include "support/pdf_reader.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using norva::test_support::HostRun;
using norva::test_support::runHost;

class WriteOffListingCommand : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(runHost({QStringLiteral("--db"), db(), QStringLiteral("init")}).status, 0); }

    QString db() const { return dir.filePath(QStringLiteral("db")); }
    QString path(const QString& name) const { return dir.filePath(name); }

    HostRun listing(const QStringList& arguments,
                    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        return runHost(QStringList{QStringLiteral("--db"), db(), QStringLiteral("tipos-baixa")} + arguments,
                       environment);
    }

    QTemporaryDir dir;
};

// No display and no Qt platform named: the command picks one that needs
// none. The listing is read from the database as it is now.
TEST_F(WriteOffListingCommand, WritesTheListingOfEveryTypeWithoutADisplay)
{
    const HostRun changed = runHost({QStringLiteral("--db"), db(), QStringLiteral("sql"),
                                     QStringLiteral("update norva_fin.tipo_baixa set descricao = 'LISTADO PELO HOST' "
                                                    "where codigo_tipo_baixa = 5;")});
    ASSERT_EQ(changed.status, 0) << changed.err.toStdString();

    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        bare.remove(QLatin1String(name));
    const QString pdf = path(QStringLiteral("tipos.pdf"));
    const HostRun run = listing({QStringLiteral("--pdf"), pdf}, bare);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(pdf)) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    const QString text = norva::test_support::pdfText(pdf);
    for (const char* expected : {"Listagem Tipos Baixa", "Tipo Baixa", "Descrição", "CHEQUE PRÉ-DATADO", "BANCO",
                                 "LISTADO PELO HOST", "CHEQUE DE TERCEIRO", "ENCONTRO DE CONTAS",
                                 "DEVOLUÇÃO INTEGRAL", "Compensação de Cheque de Terceiro"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("DESCONTO EM FOLHA"))) << "the description as it was";
}

// A name without an extension gets ".pdf", as the preview's save gives it,
// and the command says which file it wrote.
TEST_F(WriteOffListingCommand, SaysTheFileItWrote)
{
    const HostRun run = listing({QStringLiteral("--pdf"), path(QStringLiteral("listagem"))});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString written = path(QStringLiteral("listagem.pdf"));
    EXPECT_TRUE(run.out.contains(written)) << run.out.toStdString();
    EXPECT_EQ(norva::test_support::pdfPageCount(written), 1);
}

TEST_F(WriteOffListingCommand, WrongCommandLinesAreUsageErrors)
{
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const Case cases[] = {
        {{}, "Informe o arquivo PDF com --pdf."},
        {{QStringLiteral("--pdf")}, "Falta o valor de --pdf"},
        {{QStringLiteral("--pdf"), path(QStringLiteral("a.pdf")), QStringLiteral("mais")}, "Argumento a mais"},
        {{QStringLiteral("--pdf"), path(QStringLiteral("a.pdf")), QStringLiteral("--lote"), QStringLiteral("1")},
         "A opção --lote não se aplica ao comando tipos-baixa."},
    };
    for (const Case& c : cases) {
        const HostRun run = listing(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("tipos-baixa --pdf"))) << "the usage lists the command";
    }
    const HostRun elsewhere = runHost({QStringLiteral("--db"), db(), QStringLiteral("info"), QStringLiteral("--pdf"),
                                       path(QStringLiteral("a.pdf"))});
    EXPECT_EQ(elsewhere.status, 2);
    EXPECT_TRUE(elsewhere.err.contains(QStringLiteral("A opção --pdf não se aplica ao comando info.")))
        << elsewhere.err.toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("a.pdf"))));
}

// A file that cannot be written is a failure said plainly, never a success.
TEST_F(WriteOffListingCommand, AFileThatCannotBeWrittenFails)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("pasta.pdf"))));
    const struct {
        QString target;
        const char* why;
    } cases[] = {
        {path(QStringLiteral("falta/tipos.pdf")), "folder missing"},
        {path(QStringLiteral("pasta.pdf")), "a folder"},
    };
    for (const auto& c : cases) {
        const HostRun run = listing({QStringLiteral("--pdf"), c.target});
        EXPECT_EQ(run.status, 1) << c.why;
        EXPECT_TRUE(run.err.contains(QStringLiteral("A listagem não foi gravada em %1.").arg(c.target)))
            << c.why << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("falta/tipos.pdf"))));
}

// A list the database cannot read: the error window's text, exit 1, and no
// file that looks like a listing.
// The console renames the table, which on the server only its owner may.
TEST_F(WriteOffListingCommand, EmbeddedListThatCannotBeReadFailsWithTheDatabasesMessage)
{
    const HostRun renamed = runHost({QStringLiteral("--db"), db(), QStringLiteral("sql"),
                                     QStringLiteral("alter table norva_fin.tipo_baixa rename to tipo_baixa_velha;")});
    ASSERT_EQ(renamed.status, 0) << renamed.err.toStdString();
    const QString pdf = path(QStringLiteral("tipos.pdf"));
    const HostRun run = listing({QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Tabela ou visão inexistente: NORVA_FIN.TIPO_BAIXA")))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
