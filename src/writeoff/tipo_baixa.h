#pragma once

// TF_Tipo_Baixa, the list of write-off types ("Tipos Baixa"). It owns the
// type record: Q_Tipo_Baixa and its data source DS_Tipo_Baixa, to which the
// type's editor binds every control, so the new-type defaults and the save
// checks (the query's events) run wherever a type is edited. The editor is
// created with the list and reused for every New and Alter.

#include "framework/forms/entry_grid2.h"

namespace norva::db {
class Query;
}

namespace norva::ui {
class DataGrid;
class DataSource;
}

namespace norva::writeoff {

class TF_Tipo_Baixa_Detalhe;

class TF_Tipo_Baixa : public framework::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Tipo_Baixa(QWidget* parent = nullptr);
    ~TF_Tipo_Baixa() override;

    db::Query* Q_Tipo_Baixa;
    ui::DataSource* DS_Tipo_Baixa;
    ui::DataGrid* DBGrid1;
    TF_Tipo_Baixa_Detalhe* F_Tipo_Baixa_Detalhe;

    void FormDestroy() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void DBGrid1DblClick();

protected:
    void retranslateUi() override;

private:
    void buildGrid();
    bool hasCurrentType() const;
};

} // namespace norva::writeoff
