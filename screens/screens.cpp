#include "screens.h"

#include "session/database_name.h"
#include "errors/erro.h"
#include "errors/processar_contabilizacao_inconsistencia.h"
#include "framework/listings/listagem.h"
#include "framework/forms/single_form5.h"
#include "module/module_application.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/sqlite_connection.h"
#include "platform/report/output.h"
#include "platform/report/preview_window.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/modal.h"
#include "server/database_server.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace norva::screens {

namespace {

class Renderer {
public:
    explicit Renderer(const QString& folder) : folder_(folder) {}

    // Saves what the window shows now; the window is laid out first.
    void grab(QWidget& window, const QString& name)
    {
        window.show();
        QApplication::processEvents();
        const QString path = QDir(folder_).filePath(name + QStringLiteral(".png"));
        if (window.grab().save(path))
            result.files << path;
        else
            result.errors << QStringLiteral("Não foi possível gravar %1").arg(path);
    }

    // Runs work that shows a window modally and grabs the window instead.
    void grabModal(const QString& name, const std::function<void()>& work)
    {
        bool shown = false;
        ui::ModalDriverScope driver([&](QDialog& window) {
            if (shown)
                return;
            shown = true;
            grab(window, name);
        });
        try {
            work();
        } catch (...) {
            result.errors << name + QStringLiteral(": ") + ui::exceptionMessage(std::current_exception());
        }
        if (!shown)
            result.errors << name + QStringLiteral(": a janela não foi mostrada");
    }

    QString path(const QString& file) const { return QDir(folder_).filePath(file); }

    Rendered result;

private:
    QString folder_;
};

// The module attached to a fresh demo database, as the host leaves it.
class DemoSession {
public:
    DemoSession()
    {
        const QString password = QUuid::createUuid().toString(QUuid::WithoutBraces);
        qputenv("NORVA_ROLE_PASSWORD", password.toUtf8());
        server::createDemoDatabase(dir_.path(), password);
        connection_ = server::openDatabase(dir_.path(), QStringLiteral("NORVA"));
        connection_->execute(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(1); END;"));
        module::startUp();
        module::DBSync(connection_->handle());
    }
    ~DemoSession()
    {
        module::LibExit();
        module::unload();
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::sqlite::SqliteConnection> connection_;
};

void renderBaseWindow(Renderer& renderer)
{
    framework::TF_Single_Form5 form;
    renderer.grab(form, QStringLiteral("TF_Single_Form5"));
}

void renderErrorWindow(Renderer& renderer)
{
    renderer.grabModal(QStringLiteral("F_Erro"), [] {
        ui::runGuarded(nullptr, [] {
            db::Query insert(nullptr, session::kDatabaseName);
            insert.setSql(QStringLiteral("insert into norva_fis.empresa (codigo_empresa, razao_social) values (1, 'X')"));
            insert.execSql();
        });
    });
}

void renderReview(Renderer& renderer)
{
    renderer.grabModal(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [] {
        ui::runGuarded(nullptr, [] {
            db::Query check(nullptr, session::kDatabaseName);
            check.setSql(QStringLiteral("BEGIN NORVA_FIS.PKG_CONTABILIZACAO.VALIDA; END;"));
            check.execSql();
        });
    });
}

// A listing of the write-off types, as the browse window prints its grid.
void renderListing(Renderer& renderer)
{
    QWidget owner;
    auto* query = new db::Query(&owner, session::kDatabaseName);
    query->setSql(QStringLiteral("SELECT CODIGO_TIPO_BAIXA, DESCRICAO, TIPO FROM NORVA_FIN.TIPO_BAIXA "
                                 "ORDER BY CODIGO_TIPO_BAIXA"));
    query->open();
    auto* source = new ui::DataSource(&owner, query);
    auto* grid = new ui::DataGrid(ui::GridFlavour::DataGrid, &owner);
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    grid->setColumns({{QStringLiteral("CODIGO_TIPO_BAIXA"), QStringLiteral("Código"), 60,
                       Qt::AlignRight | Qt::AlignVCenter, centre},
                      {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 320, Qt::AlignLeft | Qt::AlignVCenter,
                       centre},
                      {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 60, centre, centre}});
    grid->setDataSource(source);

    framework::TF_Listagem listing;
    listing.CriaRelatorio(grid);
    listing.QRLabel1->setCaption(QStringLiteral("Listagem Tipos de Baixa"));
    const QString pdf = renderer.path(QStringLiteral("listagem.pdf"));
    const report::PrintResult printed = report::exportPdf(listing, pdf);
    if (printed.ok())
        renderer.result.files << pdf;
    else
        renderer.result.errors << printed.error;
    renderer.grabModal(QStringLiteral("Visualizacao"), [&] { report::preview(listing); });
}

} // namespace

Rendered renderAll(const QString& folder)
{
    Renderer renderer(folder);
    DemoSession session;
    renderBaseWindow(renderer);
    renderErrorWindow(renderer);
    renderReview(renderer);
    renderListing(renderer);
    return renderer.result;
}

} // namespace norva::screens
