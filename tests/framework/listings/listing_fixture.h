#pragma once

// The module attached to a fresh demo database with company 1 current, and
// one grid over a query, as a browse window hands it to a listing.

#include "framework/listings/listagem.h"
#include "framework/listings/listagem5.h"
#include "module/module_application.h"
#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"
#include "session/database_name.h"
#include "session/datamodule_library.h"
#include "support/demo_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace norva::test_support {

inline ui::GridColumn gridColumn(const QString& field, const QString& title, int width, bool visible = true)
{
    ui::GridColumn c;
    c.fieldName = field;
    c.title = title;
    c.width = width;
    c.visible = visible;
    return c;
}

// A listing of either family built from the grid, as the browse form
// builds it, titled as the caller says.
inline std::unique_ptr<report::Report> buildListing(bool listing5, ui::DataGrid& grid, const QString& title = QString())
{
    auto build = [&](auto listing) -> std::unique_ptr<report::Report> {
        listing->CriaRelatorio(&grid);
        if (!title.isEmpty())
            listing->QRLabel1->setCaption(title);
        return listing;
    };
    if (listing5)
        return build(std::make_unique<framework::TF_Listagem5>());
    return build(std::make_unique<framework::TF_Listagem>());
}

class ListingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        module::startUp();
        module::DBSync(host.connection->handle());
        module::DataModule_Library->SetEmpresa(1);
    }

    void TearDown() override
    {
        grid.reset();
        source.reset();
        query.reset();
        module::LibExit();
        module::unload();
    }

    // A grid of the flavour over the statement, with the columns.
    ui::DataGrid& gridOver(const QString& sql, ui::GridFlavour flavour, std::vector<ui::GridColumn> columns,
                           bool open = true)
    {
        query = std::make_unique<db::Query>(nullptr, session::kDatabaseName);
        query->setSql(sql);
        if (open)
            query->open();
        source = std::make_unique<ui::DataSource>(nullptr, query.get());
        grid = std::make_unique<ui::DataGrid>(flavour);
        grid->setDataSource(source.get());
        grid->setColumns(std::move(columns));
        return *grid;
    }

    DemoDatabase host;
    std::unique_ptr<db::Query> query;
    std::unique_ptr<ui::DataSource> source;
    std::unique_ptr<ui::DataGrid> grid;
};

} // namespace norva::test_support
