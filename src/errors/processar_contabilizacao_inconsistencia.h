#pragma once

// The review of the inconsistencies the online accounting found: a list of
// NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO with a count, and a report of it
// sent straight to the printer.

#include "framework/forms/single_form5.h"

#include <memory>

class QToolButton;

namespace norva::db {
class Query;
}
namespace norva::report {
class Report;
}
namespace norva::ui {
class DataGrid;
class DataSource;
}

namespace norva::errors {

class TF_ProcessarContabilizacaoInconsistencia : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    db::Query* Q_Inconsistencia;
    ui::DataSource* DS_Inconsistencia;
    ui::DataGrid* cxGrid1;
    QToolButton* B_Imprime;
    std::unique_ptr<report::Report> Relatorio;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate();
    virtual void B_ImprimeClick();
    void RelatorioBeforePrint();

protected:
    void retranslateUi() override;

private:
    void buildGrid();
    void buildReport();
    // The report's fixed texts in the interface language.
    void captionReport();
};

} // namespace norva::errors
