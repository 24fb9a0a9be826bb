#pragma once

// A small list window over the demo banks, derived from TF_EntryGrid2 as a
// screen derives from it (query with cached updates and update object set
// in the constructor, a grid bound to the title sort, its own "&Novo" and
// print handlers), and a fixture that runs it on a fresh demo database
// with scripted prompts and the modal driver of the lookup tests.

#include "../lookups/lookup_fixture.h"
#include "support/test_database.h"
#include "support/test_routine.h"

#include "errors/erro.h"
#include "framework/forms/entry_grid2.h"
#include "module/module_application.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls/data_source.h"
#include "platform/ui/controls/elided_label.h"
#include "platform/ui/grid/data_grid.h"
#include "server/database_server.h"
#include "session/database_name.h"

#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace norva::test_support {

inline const QString kBancos = QStringLiteral("SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO\r\nORDER BY NOME\r\n");

class BancoList : public framework::TF_EntryGrid2 {
public:
    explicit BancoList(const QString& sql = kBancos)
    {
        setObjectName(QStringLiteral("F_Banco"));
        setWindowTitle(QStringLiteral("Bancos"));
        Q_Banco = new db::Query(this, session::kDatabaseName);
        Q_Banco->setObjectName(QStringLiteral("Q_Banco"));
        Q_Banco->setSql(sql);
        Q_Banco->setCachedUpdates(true);
        Upd_Banco = new db::UpdateSql(this);
        Upd_Banco->setInsertSql(
            QStringLiteral("INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (:CODIGO_BANCO, :NOME)"));
        Upd_Banco->setModifySql(QStringLiteral(
            "UPDATE NORVA_FIN.BANCO SET NOME = :NOME WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO AND NOME = :OLD_NOME"));
        Upd_Banco->setDeleteSql(QStringLiteral("DELETE FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
        Q_Banco->setUpdateObject(Upd_Banco);
        MainTable = Q_Banco;

        DS_Banco = new ui::DataSource(this, Q_Banco);
        DBGrid1 = new ui::DataGrid(ui::GridFlavour::DataGrid, clientArea());
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setColumns({
            {QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), 70, Qt::AlignRight | Qt::AlignVCenter},
            {QStringLiteral("NOME"), QStringLiteral("Nome"), 320},
        });
        DBGrid1->setDataSource(DS_Banco);
        clientLayout()->addWidget(DBGrid1);
        bindTitleClick(*DBGrid1);
    }

    void B_NovoClick() override { ++novoClicks; }
    void B_PrintClick() override
    {
        ++printClicks;
        Grid = printGrid;
        TF_EntryGrid2::B_PrintClick();
    }

    db::Query* Q_Banco;
    db::UpdateSql* Upd_Banco;
    ui::DataSource* DS_Banco;
    ui::DataGrid* DBGrid1;
    ui::DataGrid* printGrid = nullptr;
    int novoClicks = 0;
    int printClicks = 0;
};

class EntryGrid2Fixture : public LookupFixture {
protected:
    // The restriction function's answer for the session user; a null
    // Value makes it return null.
    void setRestriction(const char* function, const db::Value& answer)
    {
        norva::test_support::defineAnsweringRoutine(*session.host.connection,
                                                    QStringLiteral("NORVA.PKG_NORVA.") + QLatin1String(function), 0, answer);
    }

    // Shows the window and waits until it is active, as a user sees it.
    void show(BancoList& list)
    {
        list.show();
        QApplication::setActiveWindow(&list);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    }

    // A second session on the same database, as another user's window.
    std::unique_ptr<db::Connection> otherSession()
    {
        return norva::test_support::openTestDatabase(session.host.dir.path(), QStringLiteral("NORVA"));
    }

    // The text the error window showed last.
    static QString errorShown()
    {
        return module::F_Erro ? module::F_Erro->Memo1->toPlainText() : QString();
    }

    static QStringList names(db::Query& query)
    {
        QStringList shown;
        for (int row = 0; row < query.recordCount(); ++row)
            shown << query.valueAt(row, 1).toString();
        return shown;
    }

    static void moveTo(db::Query& query, int code)
    {
        query.first();
        while (!query.eof() && query.fieldByName(QStringLiteral("CODIGO_BANCO")).asInteger() != code)
            query.next();
        ASSERT_FALSE(query.eof()) << "bank " << code;
    }
};

} // namespace norva::test_support
