/*
 * Edits one default-account row: company, current account and bank history, each a code edit with
 * a look-up button and a read-only name beside it. A code is either typed or picked through
 * lookUp() and takePick(), and both ways end in the edit's exit handler, which has the columns
 * that depend on the code filled in. The controls are bound to the data source given to the
 * constructor, while the handlers work on MainTable through row(), so MainTable must be set before
 * they run. The write-off type is reached through a callback, called anew at each history look-up.
 */
#include "tipo_baixa_detalhe_conta_default.h"

#include "type_codes.h"

#include "framework/forms/record_description.h"
#include "framework/lookups/shared_lookups.h"
#include "framework/lookups/pesquisa_global.h"
#include "platform/db/query.h"
#include "platform/ui/controls/data_source.h"
#include "platform/ui/controls/db_check_box.h"
#include "platform/ui/controls/db_edit.h"
#include "platform/ui/controls/db_text.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/window/tool_buttons.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include <stdexcept>

namespace norva::writeoff {

namespace {

// The label is created without text; retranslateUi() supplies the caption, so a language change
// needs no rebuilding.
QLabel* rowLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// The data field name set here is also what takePick() later uses to find the column a pick is
// written to. The fixed width keeps the look-up buttons in line.
ui::DBEdit* codeEdit(const QString& name, const QString& field, ui::DataSource& source, QWidget* parent)
{
    auto* edit = new ui::DBEdit(parent);
    edit->setObjectName(name);
    edit->setDataSource(&source);
    edit->setDataField(field);
    edit->setFixedWidth(90);
    return edit;
}

QToolButton* lookupButton(const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(ui::glyphIcon(ui::Glyph::Search));
    // Clicked by the mouse or by F3 in its edit; the focus stays in the edit.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Read-only text of a display column, framed like an edit so the rows line up.
ui::DBText* shownText(const QString& name, const QString& field, ui::DataSource& source, QWidget* parent)
{
    auto* text = new ui::DBText(parent);
    text->setObjectName(name);
    text->setDataSource(&source);
    text->setDataField(field);
    text->setFrameShape(QFrame::StyledPanel);
    text->setFrameShadow(QFrame::Sunken);
    text->setMinimumHeight(21);
    text->setMinimumWidth(240);
    // The text can be neither selected nor focused by the mouse, which keeps the framed name from
    // behaving like an edit.
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    return text;
}

// Like the row labels, the box starts with an empty caption that retranslateUi() fills in.
ui::DBCheckBox* flagBox(const QString& name, const QString& field, ui::DataSource& source, QWidget* parent)
{
    auto* box = new ui::DBCheckBox(QString(), parent);
    box->setObjectName(name);
    box->setDataSource(&source);
    box->setDataField(field);
    return box;
}

} // namespace

// The rows must be built before retranslateUi(), which dereferences the labels, buttons and boxes
// that buildRows() creates. The callback is stored rather than its result, so the type's query may
// change, or be absent, between two look-ups.
TF_Tipo_Baixa_Detalhe_Conta_Default::TF_Tipo_Baixa_Detalhe_Conta_Default(QWidget* parent,
                                                                         ui::DataSource& DS_Conta_Default,
                                                                         std::function<db::Query*()> tipoBaixa)
    : TF_DetailGrid2(parent),
      tipoBaixa_(std::move(tipoBaixa))
{
    setObjectName(QStringLiteral("F_Tipo_Baixa_Detalhe_Conta_Default"));
    buildRows(DS_Conta_Default);
    retranslateUi();
    setClientSize(600, 215);

    ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    ui::connectGuarded(b_conta_corrente, &QToolButton::clicked, this, [this] { b_conta_correnteClick(); });
    ui::connectGuarded(b_historico_bancario, &QToolButton::clicked, this, [this] { b_historico_bancarioClick(); });

    // These handlers run when the user leaves an edit. takePick() calls the same methods directly,
    // so a typed code and a picked one fill in the dependent columns alike.
    setExitHandler(*DBEdit1, [this](QObject* sender) { DBEdit1Exit(sender); });
    setExitHandler(*DBEdit9, [this](QObject* sender) { DBEdit9Exit(sender); });
    setExitHandler(*DBEdit12, [this](QObject* sender) { DBEdit12Exit(sender); });
    // A record is described by its company code, account number and account name. The table
    // arrives as an argument, so the lambda holds no reference to a query.
    recordDescription = [](db::Query& table) {
        return framework::describeRecord(table, {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("NUMERO_CONTA"),
                                                 QStringLiteral("NOME_CONTA")});
    };
}

void TF_Tipo_Baixa_Detalhe_Conta_Default::retranslateUi()
{
    TF_DetailGrid2::retranslateUi();
    setWindowTitle(tr("Tipo Baixa Detalhe Conta Corrente Default"));
    Label1->setText(tr("Empresa"));
    SpeedButton1->setToolTip(tr("Pesquisa Empresa (F3)"));
    Label2->setText(tr("Conta Corrente"));
    b_conta_corrente->setToolTip(tr("Pesquisa Conta Corrente (F3)"));
    Label3->setText(tr("Banco"));
    Label4->setText(tr("Agência"));
    Label5->setText(tr("Histórico"));
    b_historico_bancario->setToolTip(tr("Pesquisa Histórico Bancário (F3)"));
    DBCheckBox1->setText(tr("Permite alteração"));
    DBCheckBox2->setText(tr("Permite alteração"));
}

void TF_Tipo_Baixa_Detalhe_Conta_Default::buildRows(ui::DataSource& source)
{
    QWidget* area = clientArea();
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(12, 14, 12, 12);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);

    Label1 = rowLabel(QStringLiteral("Label1"), area);
    DBEdit1 = codeEdit(QStringLiteral("DBEdit1"), QStringLiteral("CODIGO_EMPRESA"), source, area);
    SpeedButton1 = lookupButton(QStringLiteral("SpeedButton1"), area);
    DBText1 = shownText(QStringLiteral("DBText1"), QStringLiteral("RAZAO_SOCIAL_EMPRESA"), source, area);

    Label2 = rowLabel(QStringLiteral("Label2"), area);
    DBEdit9 = codeEdit(QStringLiteral("DBEdit9"), QStringLiteral("NUMERO_CONTA"), source, area);
    b_conta_corrente = lookupButton(QStringLiteral("b_conta_corrente"), area);
    DBText2 = shownText(QStringLiteral("DBText2"), QStringLiteral("NOME_CONTA"), source, area);
    DBCheckBox1 = flagBox(QStringLiteral("DBCheckBox1"), QStringLiteral("PERMITE_ALTERAR_CONTA"), source, area);

    Label3 = rowLabel(QStringLiteral("Label3"), area);
    DBText3 = shownText(QStringLiteral("DBText3"), QStringLiteral("BANCO"), source, area);
    Label4 = rowLabel(QStringLiteral("Label4"), area);
    DBText4 = shownText(QStringLiteral("DBText4"), QStringLiteral("AGENCIA"), source, area);

    Label5 = rowLabel(QStringLiteral("Label5"), area);
    DBEdit12 = codeEdit(QStringLiteral("DBEdit12"), QStringLiteral("CODIGO_HISTORICO_BANCARIO"), source, area);
    b_historico_bancario = lookupButton(QStringLiteral("b_historico_bancario"), area);
    DBText5 = shownText(QStringLiteral("DBText5"), QStringLiteral("DESCRICAO_HISTORICO_BANCARIO"), source, area);
    DBCheckBox2 = flagBox(QStringLiteral("DBCheckBox2"), QStringLiteral("PERMITE_ALTERAR_HISTORICO"), source, area);

    // Columns: caption, code, look-up button, name, "Permite alteração".
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(DBEdit1, 0, 1);
    grid->addWidget(SpeedButton1, 0, 2);
    grid->addWidget(DBText1, 0, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(DBEdit9, 1, 1);
    grid->addWidget(b_conta_corrente, 1, 2);
    grid->addWidget(DBText2, 1, 3);
    grid->addWidget(DBCheckBox1, 1, 4);
    // Bank and agency follow the account: shown under its name, not under
    // an edit of their own.
    grid->addWidget(Label3, 2, 0);
    // Spans columns 1 to 3, the width of code, button and name together, and leaves column 4 to
    // the check boxes.
    grid->addWidget(DBText3, 2, 1, 1, 3);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(DBText4, 3, 1, 1, 3);
    grid->addWidget(Label5, 4, 0);
    grid->addWidget(DBEdit12, 4, 1);
    grid->addWidget(b_historico_bancario, 4, 2);
    grid->addWidget(DBText5, 4, 3);
    grid->addWidget(DBCheckBox2, 4, 4);
    // Spare width goes to the name column. Rows 0 to 4 are in use, so stretching the empty row 5
    // takes up spare height and keeps the rows together at the top.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);

    // The chain follows the rows downwards, from a code to its check box. The look-up buttons are
    // left out because they accept no focus.
    setTabOrder(DBEdit1, DBEdit9);
    setTabOrder(DBEdit9, DBCheckBox1);
    setTabOrder(DBCheckBox1, DBEdit12);
    setTabOrder(DBEdit12, DBCheckBox2);
}

// Gives callers a reference they need not test: without a MainTable it throws instead of returning
// null.
db::Query& TF_Tipo_Baixa_Detalhe_Conta_Default::row() const
{
    db::Query* table = MainTable.data();
    if (!table)
        throw std::logic_error("F_Tipo_Baixa_Detalhe_Conta_Default: no default account is being edited");
    return *table;
}

void TF_Tipo_Baixa_Detalhe_Conta_Default::FormShow()
{
    // Set ahead of the base FormShow() so that the company edit is already known as the first
    // field when the base code runs.
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
}

// Plain F3 clicks the look-up button of the focused code edit and counts as handled. With a
// modifier, or with the focus elsewhere, such as on a check box, the key goes on to the base
// class.
bool TF_Tipo_Baixa_Detalhe_Conta_Default::FormKeyPress(QKeyEvent& event)
{
    if (event.key() == Qt::Key_F3 && event.modifiers() == Qt::NoModifier) {
        QWidget* focused = focusWidget();
        QToolButton* button = nullptr;
        if (focused == DBEdit1)
            button = SpeedButton1;
        else if (focused == DBEdit9)
            button = b_conta_corrente;
        else if (focused == DBEdit12)
            button = b_historico_bancario;
        if (button) {
            button->click();
            return true;
        }
    }
    return TF_DetailGrid2::FormKeyPress(event);
}

// Runs a search in the shared dialog and returns column resultField of the chosen row, or a null
// value when the dialog does not exist. Callers pass the result to takePick(), which ignores null.
db::Value TF_Tipo_Baixa_Detalhe_Conta_Default::lookUp(const QString& sql, int resultField,
                                                      const std::function<void(db::Query&)>& setParams)
{
    framework::TF_PesquisaGlobal* dialog = framework::F_PesquisaGlobal;
    if (!dialog)
        return {};
    db::Query& query = *dialog->Query;
    // The dialog's query is reused by each search, so it is closed and its old text cleared first.
    // The parameters come after the new SQL because the callbacks find them by name in that
    // statement.
    query.close();
    query.sql().clear();
    query.setSql(sql);
    if (setParams)
        setParams(query);
    dialog->ResultField = resultField;
    dialog->WordSearch = true;
    return dialog->Open();
}

// Writes a pick to the edit's column, then calls its exit handler by hand, since setting the field
// does not itself mean leaving the edit. For example, pick 12 for DBEdit1 sets CODIGO_EMPRESA to
// 12, and DBEdit1Exit() then works from that 12. Reversing the two steps would fill the names from
// the old code.
void TF_Tipo_Baixa_Detalhe_Conta_Default::takePick(ui::DBEdit& edit, const db::Value& pick,
                                                   void (TF_Tipo_Baixa_Detalhe_Conta_Default::*leave)(QObject*))
{
    // Tested before row() is called, so a search that yields nothing leaves the record alone and
    // cannot throw for want of a table.
    if (pick.isNull())
        return;
    // Only a record being edited takes a pick (a view-only opening does not).
    db::Query& table = row();
    if (!table.editing())
        return;
    table.fieldByName(edit.dataField()).setValue(pick);
    (this->*leave)(&edit);
}

void TF_Tipo_Baixa_Detalhe_Conta_Default::SpeedButton1Click()
{
    // The button takes no focus itself, so a mouse click has to move it to the edit the pick
    // belongs to.
    DBEdit1->setFocus();
    const db::Value pick = lookUp(companyLookupSql(), 1, nullptr);
    takePick(*DBEdit1, pick, &TF_Tipo_Baixa_Detalhe_Conta_Default::DBEdit1Exit);
}

void TF_Tipo_Baixa_Detalhe_Conta_Default::b_conta_correnteClick()
{
    DBEdit9->setFocus();
    // The search is limited to the row's company. The number is read before the dialog opens and
    // captured by value, so the callback does not depend on the row; without a table, row() throws
    // here and no dialog appears.
    const double company = companyParameter(row());
    const db::Value pick = lookUp(accountLookupSql(), 1, [company](db::Query& q) {
        db::Param& param = q.paramByName(QStringLiteral("empresa"));
        param.setDataType(db::FieldType::Float);
        param.setAsFloat(company);
    });
    takePick(*DBEdit9, pick, &TF_Tipo_Baixa_Detalhe_Conta_Default::DBEdit9Exit);
}

void TF_Tipo_Baixa_Detalhe_Conta_Default::b_historico_bancarioClick()
{
    DBEdit12->setFocus();
    // Both the callback and the query it returns may be missing; the search then runs with
    // demonstrativeOnly false. It is true only when the type's TIPO equals
    // kCompensacaoAdiantamentos.
    db::Query* type = tipoBaixa_ ? tipoBaixa_() : nullptr;
    const bool demonstrativeOnly =
        type && type->fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String(kCompensacaoAdiantamentos);
    const db::Field& code = row().fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA"));
    // A null code stays null instead of being turned into a number: code 7 is passed as 7.0, an
    // empty one as null.
    const db::Value typeCode = code.isNull() ? db::Value() : db::Value(code.asFloat());
    // The history code is taken from result column 2, whereas the company and account searches use
    // column 1.
    const db::Value pick = lookUp(historyLookupSql(demonstrativeOnly), 2, [typeCode](db::Query& q) {
        db::Param& param = q.paramByName(QStringLiteral("codigo_tipo_baixa"));
        // The type is stated explicitly because a null value carries no number to infer it from.
        param.setDataType(db::FieldType::Float);
        param.setValue(typeCode);
    });
    takePick(*DBEdit12, pick, &TF_Tipo_Baixa_Detalhe_Conta_Default::DBEdit12Exit);
}

// A change of company affects two things: its name, and then the account, which has to follow the
// new company. The sender is not used, so the call from takePick() and the edit's own exit do the
// same.
void TF_Tipo_Baixa_Detalhe_Conta_Default::DBEdit1Exit(QObject*)
{
    fillCompanyName(row());
    followCompanyWithAccount(row());
}

// Refreshes the columns that hang on the account number, from the row's current value.
void TF_Tipo_Baixa_Detalhe_Conta_Default::DBEdit9Exit(QObject*)
{
    fillAccountDetails(row());
}

// Refreshes the description from the history code now in the row; no other edit depends on it.
void TF_Tipo_Baixa_Detalhe_Conta_Default::DBEdit12Exit(QObject*)
{
    fillHistoryDescription(row());
}

} // namespace norva::writeoff
