#pragma once

// A small record editor over the demo banks (NORVA_FIN.BANCO), opened on a
// list query with cached updates as a browse window opens its editor, on a
// fresh demo database. Prompts are scripted; the next window shown modally
// is made active and handed to the test's action, and the error window is
// recorded with the text it showed.

#include "errors/erro.h"
#include "support/test_database.h"
#include "framework/forms/detail_grid2.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/connection.h"
#include "platform/ui/controls/data_source.h"
#include "platform/ui/controls/db_edit.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"
#include "server/database_server.h"
#include "session/database_name.h"
#include "support/module_session.h"
#include "support/typing.h"
#include "support/write_probe.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace norva::test_support {

// The derived editor: a code and a name edit, a grid of the banks, and
// counters of what the base ran.
class BancoEditor : public framework::TF_DetailGrid2 {
public:
    explicit BancoEditor(db::Query& banks)
    {
        setObjectName(QStringLiteral("F_Banco_Detalhe"));
        setWindowTitle(QStringLiteral("Banco"));
        source = new ui::DataSource(this, &banks);
        auto* codeLabel = new QLabel(QStringLiteral("Código"), clientArea());
        codeLabel->setGeometry(12, 14, 60, 16);
        DBEdit1 = new ui::DBEdit(clientArea());
        DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
        DBEdit1->setDataSource(source);
        DBEdit1->setDataField(QStringLiteral("CODIGO_BANCO"));
        DBEdit1->setGeometry(80, 12, 60, 21);
        auto* nameLabel = new QLabel(QStringLiteral("Nome"), clientArea());
        nameLabel->setGeometry(12, 42, 60, 16);
        DBEdit2 = new ui::DBEdit(clientArea());
        DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
        DBEdit2->setDataSource(source);
        DBEdit2->setDataField(QStringLiteral("NOME"));
        DBEdit2->setGeometry(80, 40, 300, 21);
        DBGrid1 = new ui::DataGrid(ui::GridFlavour::DataGrid, clientArea());
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setColumns({{QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código")},
                             {QStringLiteral("NOME"), QStringLiteral("Nome")}});
        DBGrid1->setDataSource(source);
        DBGrid1->setGeometry(12, 70, 510, 130);
        setExitHandler(*DBEdit2, [this](QObject* sender) { DBEdit2Exit(sender); });
    }

    ui::DataSource* source;
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;
    ui::DataGrid* DBGrid1;

    int shows = 0;
    int exits = 0;
    QString nameSeenOnExit;
    // Set to refuse the name on exit, as a validation does.
    bool refuseName = false;

    void DBEdit2Exit(QObject*)
    {
        ++exits;
        nameSeenOnExit = MainTable->fieldByName(QStringLiteral("NOME")).value().toString();
        if (!refuseName)
            return;
        ui::showMessage(QStringLiteral("Nome inválido."), ui::MessageIcon::Warning);
        throw db::Abort();
    }

protected:
    void FormShow() override
    {
        ++shows;
        FirstTabField = DBEdit2;
        TF_DetailGrid2::FormShow();
    }
};

class DetailGrid2Fixture : public ::testing::Test {
protected:
    using Action = std::function<void(BancoEditor&)>;

    DetailGrid2Fixture()
        : promptsScope(prompts),
          driver([this](QDialog& window) { drive(window); })
    {
        opener.setObjectName(QStringLiteral("F_Banco"));
        banks = new db::Query(&opener, session::kDatabaseName);
        banks->setSql(QStringLiteral("SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO ORDER BY CODIGO_BANCO"));
        banks->setCachedUpdates(true);
        auto* update = new db::UpdateSql(banks);
        update->setInsertSql(QStringLiteral(
            "INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (:CODIGO_BANCO, :NOME)"));
        update->setModifySql(QStringLiteral("UPDATE NORVA_FIN.BANCO SET CODIGO_BANCO = :CODIGO_BANCO, NOME = :NOME "
                                            "WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
        update->setDeleteSql(QStringLiteral("DELETE FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
        banks->setUpdateObject(update);
        banks->open();
        editor = new BancoEditor(*banks);
    }

    ~DetailGrid2Fixture() override { delete editor; }

    // The action runs on the editor the next time it is shown modally; a
    // showing with no action waiting closes at once.
    void onShow(Action action) { pending = std::move(action); }

    void drive(QDialog& window)
    {
        if (auto* errorWindow = dynamic_cast<errors::TF_Erro*>(&window)) {
            if (probe)
                probe->tryWrite();
            errorsShown.push_back(errorWindow->Memo1->toPlainText());
            return;
        }
        ++showings;
        if (!pending)
            return;
        Action action = std::move(pending);
        pending = nullptr;
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        action(static_cast<BancoEditor&>(window));
    }

    void execute(const QString& sql) { session.host.connection->execute(sql); }
    // What another session sees: only committed rows.
    int committedCount(const QString& where)
    {
        const auto other = norva::test_support::openTestDatabase(session.host.dir.path(), QStringLiteral("NORVA"));
        return other->queryValue(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.BANCO WHERE ") + where).toInt();
    }
    db::Database& database() { return banks->database(); }
    void restrictUpdates()
    {
        execute(QStringLiteral("INSERT INTO NORVA.RESTRICAO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
                               "VALUES ('NORVA', 0, 1, 0)"));
    }
    void grantUpdates() { execute(QStringLiteral("DELETE FROM NORVA.RESTRICAO_USUARIO WHERE USUARIO = 'NORVA'")); }

    // Moves the list to a bank by code.
    void moveTo(int code)
    {
        for (banks->first(); !banks->eof(); banks->next()) {
            if (banks->fieldByName(QStringLiteral("CODIGO_BANCO")).value().toInt() == code)
                return;
        }
        FAIL() << "no bank " << code;
    }

    QString field(const char* name) const
    {
        return banks->fieldByName(QString::fromLatin1(name)).value().toString();
    }

    QStringList questions() const
    {
        QStringList asked;
        for (const auto& shown : prompts.shown) {
            if (shown.kind == ui::ScriptedPrompts::Shown::Kind::Question)
                asked << shown.text;
        }
        return asked;
    }

    ModuleSession session;
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope;
    ui::ModalDriverScope driver;
    QWidget opener;
    db::Query* banks = nullptr;
    BancoEditor* editor = nullptr;
    Action pending;
    int showings = 0;
    std::vector<QString> errorsShown;
    // When set, tries a write of another session as the error window shows.
    WriteProbe* probe = nullptr;
};

} // namespace norva::test_support
