#pragma once

// The write-off type editor on a fresh demo database, opened as the list
// window opens it: Q_Tipo_Baixa with its events, a data source over it, and
// NovoRegistro or AlteraRegistro. Prompts are scripted. Windows shown
// modally (the editor, the look-ups, the default-account editor) are driven
// by actions queued per window name; a window with no action waiting is
// recorded and closed, and the error window is recorded with its text.

#include "framework/lookups/pesquisa_global.h"
#include "support/test_database.h"
#include "framework/lookups/pesquisa_global5.h"
#include "platform/db/query.h"
#include "platform/ui/controls/data_source.h"
#include "platform/ui/controls/db_edit.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"
#include "server/database_server.h"
#include "support/module_session.h"
#include "support/typing.h"
#include "support/window_script.h"
#include "writeoff/tipo_baixa_detalhe.h"
#include "writeoff/tipo_baixa_query.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace norva::test_support {

class TipoBaixaDetalheFixture : public ::testing::Test, protected WindowScript {
protected:
    using EditorAction = std::function<void(writeoff::TF_Tipo_Baixa_Detalhe&)>;

    TipoBaixaDetalheFixture()
        : promptsScope(prompts)
    {
        opener.setObjectName(QStringLiteral("F_Tipo_Baixa"));
        Q_Tipo_Baixa = writeoff::createTipoBaixaQuery(&opener);
        DS_Tipo_Baixa = new ui::DataSource(&opener, Q_Tipo_Baixa);
        Q_Tipo_Baixa->open();
        form = new writeoff::TF_Tipo_Baixa_Detalhe(&opener, *DS_Tipo_Baixa);
    }

    // The editor goes before the list's data source it is bound to, as the
    // list window releases it.
    ~TipoBaixaDetalheFixture() override { delete form; }


    void openNew(EditorAction action)
    {
        onShow(QStringLiteral("F_Tipo_Baixa_Detalhe"), [this, action](QDialog&) { action(*form); });
        form->NovoRegistro(*Q_Tipo_Baixa);
    }

    void openExisting(int code, EditorAction action)
    {
        moveTo(code);
        onShow(QStringLiteral("F_Tipo_Baixa_Detalhe"), [this, action](QDialog&) { action(*form); });
        form->AlteraRegistro(*Q_Tipo_Baixa);
    }

    void moveTo(int code)
    {
        for (Q_Tipo_Baixa->first(); !Q_Tipo_Baixa->eof(); Q_Tipo_Baixa->next()) {
            if (Q_Tipo_Baixa->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger() == code)
                return;
        }
        FAIL() << "no write-off type " << code;
    }

    void execute(const QString& sql) { session.host.connection->execute(sql); }
    void setCompany(int company)
    {
        session.host.connection->execute(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;"),
                                         {db::Value(company)});
    }
    // What another session sees: only committed rows.
    int committedCount(const QString& sql)
    {
        const auto other = norva::test_support::openTestDatabase(session.host.dir.path(), QStringLiteral("NORVA"));
        return other->queryValue(sql).toInt();
    }

    QString typeField(const char* name) const
    {
        return Q_Tipo_Baixa->fieldByName(QLatin1String(name)).value().toString();
    }

    // The first column of every row a query holds.
    static QStringList firstColumn(db::Query& query)
    {
        QStringList values;
        for (query.first(); !query.eof(); query.next())
            values << query.field(0).value().toString();
        return values;
    }
    static QStringList column(db::Query& query, const char* name)
    {
        QStringList values;
        for (query.first(); !query.eof(); query.next())
            values << query.fieldByName(QString::fromUtf8(name)).value().toString();
        return values;
    }

    // Confirms the row of a look-up whose first column shows `value`, or
    // fails when the look-up does not offer it.
    static void pick(ui::DataGrid& grid, QPushButton& ok, const QString& value)
    {
        db::Query& rows = *grid.dataSet();
        for (rows.first(); !rows.eof(); rows.next()) {
            if (rows.field(0).value().toString() == value) {
                QTest::mouseClick(&ok, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "the look-up does not offer " << value.toStdString();
    }

    static void typeInto(ui::DBEdit& edit, const QString& text) { test_support::typeInto(edit, text); }

    QStringList messages() const { return prompts.messages(); }
    QStringList questions() const
    {
        QStringList asked;
        for (const auto& shown : prompts.shown) {
            if (shown.kind == ui::ScriptedPrompts::Shown::Kind::Question)
                asked << shown.text;
        }
        return asked;
    }

    framework::TF_PesquisaGlobal& picker() { return *module::F_PesquisaGlobal; }
    framework::TF_PesquisaGlobal5& speciesLookup() { return *module::F_PesquisaGlobal5; }

    ModuleSession session;
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope;
    QWidget opener;
    db::Query* Q_Tipo_Baixa = nullptr;
    ui::DataSource* DS_Tipo_Baixa = nullptr;
    writeoff::TF_Tipo_Baixa_Detalhe* form = nullptr;
};

} // namespace norva::test_support
