/*
 * Opens the module's windows on a throwaway database and saves a picture and the texts of each.
 * renderAll sets up one Renderer and one DemoSession, then calls the render functions in turn, and
 * each adds to the Renderer's shared result. Plain windows go straight to grab; modal ones are
 * started by their real opening call and met by a ui::ModalDriverScope callback, which prepares
 * and grabs them. The session has to exist first, because the windows query its database and the
 * lookups belong to the module. A window that never appears is recorded as an error line, and the
 * run goes on to the next.
 */
#include "screens.h"
#include "visible_texts.h"

#include "session/database_name.h"
#include "errors/erro.h"
#include "errors/processar_contabilizacao_inconsistencia.h"
#include "framework/forms/single_form5.h"
#include "framework/lookups/filtro_global.h"
#include "framework/lookups/pesquisa_global.h"
#include "framework/lookups/pesquisa_global2.h"
#include "framework/lookups/pesquisa_global5.h"
#include "framework/lookups/pesquisa_global5_report.h"
#include "framework/lookups/word_search_panel.h"
#include "module/module_application.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/connection.h"
#include "platform/report/preview_window.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"
#include "server/database_server.h"
#include "writeoff/tipo_baixa.h"
#include "writeoff/tipo_baixa_detalhe.h"
#include "writeoff/tipo_baixa_detalhe_conta_default.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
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
        // Pending show and layout events run first, so the texts and the picture describe the same
        // settled state.
        window.show();
        QApplication::processEvents();
        // Read before the picture is saved, so a window whose PNG cannot be written still gives
        // its texts.
        result.texts << visibleTexts(window, name);
        const QString path = QDir(folder_).filePath(name + QStringLiteral(".png"));
        // The ".png" suffix picks the format. save returns false, for instance, when the folder
        // does not exist, since it creates none.
        if (window.grab().save(path))
            result.files << path;
        else
            result.errors << QStringLiteral("Não foi possível gravar %1").arg(path);
    }

    // Runs work that shows a window modally and grabs the window instead,
    // after `prepare` has acted on it as a user would.
    void grabModal(const QString& name, const std::function<void()>& work,
                   const std::function<void(QDialog&)>& prepare = {})
    {
        // Tells after the work whether a window came, and keeps a second modal window from being
        // saved over the first under the same name.
        bool shown = false;
        ui::ModalDriverScope driver([&](QDialog& window) {
            if (shown)
                return;
            // Set before prepare runs: a dialog that prepare itself opens then returns at the test
            // above and is not grabbed.
            shown = true;
            window.show();
            QApplication::processEvents();
            // Acts on a window that is already shown, and before the grab, so the picture holds
            // the outcome of the clicks.
            if (prepare)
                prepare(window);
            grab(window, name);
        });
        // An exception becomes an error line under the window's name, and the windows after it are
        // still rendered. One thrown after the grab leaves both the file and the error.
        try {
            work();
        } catch (...) {
            result.errors << name + QStringLiteral(": ") + ui::exceptionMessage(std::current_exception());
        }
        // Tested apart from the catch: work that throws before its window appears gives two lines,
        // the exception and the missing window.
        if (!shown)
            result.errors << name + QStringLiteral(": a janela não foi mostrada");
    }

    QString path(const QString& file) const { return QDir(folder_).filePath(file); }

    // Grows over the whole run. Names must differ between grabs, as a repeated one would overwrite
    // the PNG and list its path twice.
    Rendered result;

private:
    QString folder_;
};

// The module attached to a fresh demo database, as the host leaves it,
// speaking the language given.
class DemoSession {
public:
    explicit DemoSession(int language)
    {
        const QString password = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The value in the environment is the one the role is created with below, so the two
        // agree.
        qputenv("NORVA_ROLE_PASSWORD", password.toUtf8());
        const auto address = server::DatabaseAddress::folder(dir_.path());
        // Throws when the address already holds a database, which a new temporary folder does not.
        server::createDemoDatabase(address, password);
        connection_ = server::openDatabase(address, QStringLiteral("NORVA"));
        connection_->execute(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(1); END;"));
        // The language is stored as text in c_value ("2" for Spanish) and is in place before the
        // module starts on this connection.
        connection_->execute(QStringLiteral("insert into norva.norva_session (name, c_value, n_value) "
                                            "values ('*BDE*LANGUAGE', :1, 1)"),
                             {db::Value(QString::number(language))});
        module::startUp();
        // The module works on this session's own connection, which stays owned here and must
        // outlive the module's use of it.
        module::DBSync(connection_->handle());
    }
    // The body runs before the members are destroyed, so the module is shut down while its
    // connection is still open.
    ~DemoSession()
    {
        module::LibExit();
        module::unload();
    }

private:
    // Declared before the connection: members go in reverse order, so the database is closed
    // before its folder is deleted.
    QTemporaryDir dir_;
    std::unique_ptr<db::Connection> connection_;
};

void renderBaseWindow(Renderer& renderer)
{
    framework::TF_Single_Form5 form;
    renderer.grab(form, QStringLiteral("TF_Single_Form5"));
}

// The insert has to fail for the error window to appear; if it succeeded, grabModal would record
// that no window was shown.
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

// VALIDA raises its CTB_ONLINE error only while inconsistencies are pending. The demo data must
// therefore hold at least one, or the call returns quietly and there is no window to grab.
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

// The listing "&Imprime" prints on the write-off type list: its preview
// grabbed, and the preview's save writing it to listagem.pdf.
void renderListing(Renderer& renderer)
{
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope(prompts);
    writeoff::TF_Tipo_Baixa list;
    list.show(); // the list reads its rows when shown
    QApplication::processEvents();
    const QString pdf = renderer.path(QStringLiteral("listagem.pdf"));
    // Answers the preview's file question with the fixed path, so saving waits for no one.
    report::SaveFileChooserScope chooser([&pdf](QWidget*, const QString&) { return pdf; });
    renderer.grabModal(QStringLiteral("Visualizacao"), [&] { list.B_Print->click(); }, [](QDialog& window) {
        if (auto* preview = qobject_cast<report::PreviewWindow*>(&window))
            preview->saveAsPdf();
    });
    // A prompt counts as a failure even when the file exists, because none is expected on the way
    // to the listing.
    if (QFileInfo(pdf).isFile() && prompts.shown.empty())
        renderer.result.files << pdf;
    else
        renderer.result.errors << QStringLiteral("Não foi possível gravar %1").arg(pdf);
}

// Types a search text and runs the search as the user does.
void searchFor(framework::WordSearchPanel& panel, const QString& text)
{
    // Goes through the box and the button, so the search runs by the panel's own click handling.
    panel.searchEdit->setText(text);
    panel.searchButton->click();
}

void renderLookups(Renderer& renderer)
{
    // The lookup is the module's own instance, not one made here, so it is only there while a
    // DemoSession is alive.
    framework::TF_PesquisaGlobal& lookup = *module::F_PesquisaGlobal;
    lookup.Query->close();
    lookup.Query->setSql(QStringLiteral(
        "SELECT C.SEQUENCIAL_CONTA_CORRENTE CODIGO, C.NOME, C.NUMERO_CONTA CONTA, C.DIGITO, A.NOME AGENCIA\r\n"
        "FROM NORVA_FIN.CONTA_CORRENTE C, NORVA_FIN.AGENCIA A\r\n"
        "WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND UPPER(C.NOME) LIKE :WordSearch\r\n"
        "ORDER BY C.NOME"));
    lookup.ResultField = 1;
    lookup.WordSearch = true;
    renderer.grabModal(QStringLiteral("F_PesquisaGlobal"), [&] { lookup.Open(); }, [&](QDialog&) {
        lookup.searchEdit->setText(QStringLiteral("bra"));
        lookup.searchButton->click();
    });

    framework::TF_PesquisaGlobal2& lookup2 = *module::F_PesquisaGlobal2;
    // The search runs in prepare, so the picture shows its outcome and not the lookup as it first
    // opens.
    renderer.grabModal(
        QStringLiteral("F_PesquisaGlobal2"),
        [&] {
            lookup2.Open(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC FROM NORVA_FIS.EMPRESA"),
                         1, 2, 1, framework::pgWordSearch);
        },
        [&](QDialog&) { searchFor(*lookup2.searchPanel, QStringLiteral("a")); });

    framework::TF_PesquisaGlobal5& lookup5 = *module::F_PesquisaGlobal5;
    renderer.grabModal(
        QStringLiteral("F_PesquisaGlobal5"),
        [&] {
            lookup5.Open(QStringLiteral("SELECT ROWID, CODIGO_TIPO_BAIXA CODIGO, DESCRICAO, TIPO FROM NORVA_FIN.TIPO_BAIXA"),
                         2, 3, 3, framework::pgWordSearch, QStringLiteral("DESCRICAO"));
        },
        [&](QDialog&) { searchFor(*lookup5.searchPanel, QStringLiteral("de")); });

    // Multi-select, with the inactive types (in red) shown too.
    framework::TF_PesquisaGlobal5Report& report = *module::F_PesquisaGlobal5Report;
    // ATIVO is 0 for types 3 and 12 and 1 for the others. The fixed order by code keeps the row
    // numbers marked below on the same types from run to run.
    report.parametrosPesquisa.Sql = QStringLiteral(
        "SELECT 0 SEL, CODIGO_TIPO_BAIXA CODIGO, DESCRICAO, TIPO, "
        "CASE WHEN CODIGO_TIPO_BAIXA IN (3, 12) THEN 0 ELSE 1 END ATIVO "
        "FROM NORVA_FIN.TIPO_BAIXA ORDER BY CODIGO_TIPO_BAIXA");
    report.parametrosPesquisa.utilizaMultiplasSelecao = true;
    report.parametrosPesquisa.ResultField = 1;
    renderer.grabModal(QStringLiteral("F_PesquisaGlobal5Report"), [&] { report.Open(); }, [&](QDialog&) {
        // Clicked before the marks are set, so rows 1, 3 and 4 are counted on the list with the
        // inactive types in it.
        report.inactiveBox->click();
        ui::runGuarded(nullptr, [&] {
            for (int row : {1, 3, 4})
                report.toggleMark(row);
            report.query->setRecNo(4);
        });
    });
}

// Uses its own driver instead of grabModal because one modal run gives two pictures, one for each
// page of the window.
void renderFilter(Renderer& renderer)
{
    QWidget owner;
    // Owned by the widget above, which deletes it. The filter is declared later and so is
    // destroyed first, while the query still exists.
    auto* list = new db::Query(&owner, session::kDatabaseName);
    list->setSql(QStringLiteral("SELECT CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR, RECEBER FROM NORVA_FIN.TIPO_BAIXA\r\n"));
    list->open();
    framework::TF_FiltroGlobal filter;
    filter.SQL_MAINTABLE = list->sql().text();
    // Condition and order are filled in before Filtro opens the window, so it comes up with a
    // filter already built.
    filter.MemoWhere->setPlainText(QStringLiteral(" \"DESCRICAO\" like '%CHEQUE%' AND  \"PAGAR\" = 1"));
    // The quotes keep "DESCRICAO desc" together as one entry in spite of its space, giving two
    // sort entries.
    filter.setOrderCommaText(QStringLiteral("TIPO,\"DESCRICAO desc\""));
    bool shown = false;
    ui::ModalDriverScope driver([&](QDialog& window) {
        if (shown)
            return;
        shown = true;
        window.show();
        QApplication::processEvents();
        filter.ListFieldWhere->setCurrentRow(1);
        renderer.grab(window, QStringLiteral("F_FiltroGlobal"));
        // The same window is grabbed again on its second page, after the first picture is saved;
        // the different name keeps both files.
        filter.pages->setCurrentIndex(1);
        filter.ListFieldOrder->setCurrentRow(0);
        filter.ckDesc->setChecked(true);
        renderer.grab(window, QStringLiteral("F_FiltroGlobal_Classificacao"));
    });
    filter.Filtro(*list, false);
    if (!shown)
        renderer.result.errors << QStringLiteral("F_FiltroGlobal: a janela não foi mostrada");
}

// Scans from the first row, so the cursor's earlier place does not matter. Without a match the
// query is left at its end.
void moveToType(db::Query& types, int code)
{
    types.first();
    while (!types.eof() && types.fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger() != code)
        types.next();
}

// The write-off type list, its editor on each tab (on a demo type that has
// something to show there) and the default-account editor, opened from the
// "Banco" tab as the user opens it.
void renderWriteOffTypes(Renderer& renderer)
{
    // Messages (none expected) are answered, never left waiting offscreen.
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope(prompts);
    writeoff::TF_Tipo_Baixa list;
    // Also loads the rows, as the list reads them when shown; moveToType below needs them.
    renderer.grab(list, QStringLiteral("F_Tipo_Baixa"));
    writeoff::TF_Tipo_Baixa_Detalhe& editor = *list.F_Tipo_Baixa_Detalhe;
    using Tab = writeoff::TF_Tipo_Baixa_Detalhe::Tab;

    // Pairs each tab with the type code to open it on: Usuarios, for example, is grabbed on type
    // 4.
    const struct {
        Tab tab;
        const char* name;
        int type;
    } tabs[] = {{Tab::Configuracoes, "F_Tipo_Baixa_Detalhe_Configuracoes", 2},
                {Tab::Usuarios, "F_Tipo_Baixa_Detalhe_Usuarios", 4},
                {Tab::Banco, "F_Tipo_Baixa_Detalhe_Banco", 2},
                {Tab::EspeciesCobranca, "F_Tipo_Baixa_Detalhe_Cobranca", 1}};
    for (const auto& tab : tabs) {
        // The editor works on the query's current row, so the cursor moves first. For Banco it
        // goes to type 2, AlteraRegistro opens the editor, and showTab turns to the tab just
        // before the grab.
        moveToType(*list.Q_Tipo_Baixa, tab.type);
        renderer.grabModal(
            QLatin1String(tab.name), [&] { editor.AlteraRegistro(*list.Q_Tipo_Baixa); },
            [&](QDialog&) { editor.showTab(tab.tab); });
    }

    // The editor on "Banco", then its default-account editor on the first row.
    moveToType(*list.Q_Tipo_Baixa, 2);
    const QString name = QStringLiteral("F_Tipo_Baixa_Detalhe_Conta_Default");
    bool shown = false;
    // Called twice, one call inside the other: first for the editor, whose b_modificaClick then
    // opens the account editor and brings the second call. An early return on a flag, as in
    // grabModal, would not fit here.
    ui::ModalDriverScope driver([&](QDialog& window) {
        window.show();
        QApplication::processEvents();
        // The windows are told apart by address; any other dialog is shown but not grabbed.
        if (&window == &editor) {
            editor.showTab(Tab::Banco);
            ui::runGuarded(nullptr, [&] { editor.b_modificaClick(); });
        } else if (&window == editor.F_Tipo_Baixa_Detalhe_Conta_Default && !shown) {
            shown = true;
            renderer.grab(window, name);
        }
    });
    try {
        editor.AlteraRegistro(*list.Q_Tipo_Baixa);
    } catch (...) {
        renderer.result.errors << name + QStringLiteral(": ") + ui::exceptionMessage(std::current_exception());
    }
    // Also covers an editor that opened without its account editor following.
    if (!shown)
        renderer.result.errors << name + QStringLiteral(": a janela não foi mostrada");

    // The list with a filter on, as the user left it in the filter builder.
    list.ULTIMO_CRITERIO_Filtro = QStringLiteral("\"DESCRICAO\" like 'C%'");
    ui::runGuarded(nullptr, [&] { list.AplicaFiltro(QString()); });
    renderer.grab(list, QStringLiteral("F_Tipo_Baixa_Filtrado"));
    // Read last, so a message from any step above, the filter included, is reported as an error.
    for (const QString& message : prompts.messages())
        renderer.result.errors << QStringLiteral("F_Tipo_Baixa: ") + message;
}

} // namespace

// The folder must exist already. The order of the calls is the order of the files in the result,
// which is copied out before the session shuts the module down.
Rendered renderAll(const QString& folder, int language)
{
    Renderer renderer(folder);
    DemoSession session(language);
    renderBaseWindow(renderer);
    renderErrorWindow(renderer);
    renderReview(renderer);
    renderListing(renderer);
    renderLookups(renderer);
    renderFilter(renderer);
    renderWriteOffTypes(renderer);
    return renderer.result;
}

} // namespace norva::screens
