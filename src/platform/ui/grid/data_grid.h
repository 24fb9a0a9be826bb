#pragma once

// A grid over the query of a data source: one row per record in view, one
// column per GridColumn. The column settings live in the model
// (QueryTableModel); the grid applies widths and visibility as the model
// tells. The current row follows the query's current record and the other
// way round. The grids of the module are lists: they show and select, they
// do not edit in place.

#include "platform/ui/controls/data_source.h"
#include "grid_column.h"

#include <QPointer>
#include <QTableView>

#include <vector>

class QLabel;

namespace norva::ui {

class QueryTableModel;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(GridFlavour flavour, QWidget* parent = nullptr);
    ~DataGrid() override;

    GridFlavour flavour() const { return flavour_; }

    DataSource* dataSource() const { return dataSource_.data(); }
    void setDataSource(DataSource* source);
    // The grid's dataset: its data source's query, or nothing.
    db::Query* dataSet() const;

    QueryTableModel* tableModel() const { return model_; }
    const std::vector<GridColumn>& columns() const;
    const GridColumn& column(int index) const;
    int columnCount() const;
    int addColumn(const GridColumn& column);
    void setColumns(std::vector<GridColumn> columns);
    void setColumnVisible(int index, bool visible);
    // The titles of the first columns, in order: a window puts them on in
    // its language.
    void setColumnTitles(const QStringList& titles);

    // Captions of the bands of a banded view, left to right.
    const QStringList& bands() const { return bands_; }
    void setBands(const QStringList& captions);

    // A read-only grid still selects; view-only mode sets it.
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // The column the cursor stands in (index into columns()).
    int selectedColumn() const;
    void setSelectedColumn(int index);

    // A footer line under the grid counting the rows, e.g. "Total:,0" shows
    // "Total: 1.234". An empty format removes the footer.
    void setFooterCountFormat(const QString& format);
    QString footerText() const;

signals:
    // A click on a column title (index into columns()).
    void titleClicked(int column);
    // A double click on a row.
    void rowDoubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;

private:
    void applyColumns();
    void applyColumn(int index);
    void syncFromDataSet();
    void updateFooter();
    int bandHeight() const;
    int footerHeight() const;
    int firstVisibleColumn() const;

    GridFlavour flavour_;
    QPointer<DataSource> dataSource_;
    QueryTableModel* model_;
    QStringList bands_;
    QString footerFormat_;
    QLabel* footer_ = nullptr;
    QWidget* bandStrip_ = nullptr;
    QMetaObject::Connection dataChanged_;
    QMetaObject::Connection dataSetChanged_;
    bool readOnly_ = true;
    bool syncing_ = false;
    bool laying_ = false;
};

} // namespace norva::ui
