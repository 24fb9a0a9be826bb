#pragma once

// The module started on a fresh demo database, with scripted prompts and a
// modal driver: the next window shown modally is made active and handed to
// the test's action; the error window, and windows shown when no action
// waits, are only recorded and closed.

#include "module/module_application.h"
#include "platform/db/connection.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"
#include "support/module_session.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace norva::test_support {

class LookupFixture : public ::testing::Test {
protected:
    using Action = std::function<void(QDialog&)>;

    LookupFixture()
        : promptsScope(prompts),
          driver([this](QDialog& window) { drive(window); })
    {
    }

    // The action runs on the next window shown modally.
    void onShow(Action action)
    {
        pending = std::move(action);
        shown = 0;
    }

    void drive(QDialog& window)
    {
        if (!pending || window.objectName() == QLatin1String("F_Erro")) {
            if (onNested)
                onNested();
            nested.push_back(window.objectName());
            return;
        }
        ++shown;
        Action action = std::move(pending);
        pending = nullptr;
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        action(window);
    }

    void execute(const QString& sql) { session.host.connection->execute(sql); }

    // Clicks the title of a grid column, as the user does.
    static void clickTitle(QTableView& grid, int column)
    {
        QHeaderView* header = grid.horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

    // A double click is a click and then the double-click event, as the
    // window system delivers it.
    static void clickCell(QTableView& grid, int row, int column, bool twice = false)
    {
        const QPoint at = grid.visualRect(grid.model()->index(row, column)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    }

    ModuleSession session;
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope;
    ui::ModalDriverScope driver;
    Action pending;
    int shown = 0;
    std::vector<QString> nested;
    // Runs as a window with no action waiting (the error window) is shown.
    std::function<void()> onNested;
};

} // namespace norva::test_support
