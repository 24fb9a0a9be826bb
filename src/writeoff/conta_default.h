#pragma once

// Q_Conta_Default, the default accounts of a write-off type (one bank account
// and bank history per company), with its update object UpdateSQL1, the
// defaults of a new row and the checks of its save. The type's editor owns
// the query; the default-account editor edits its rows. Also the statements
// and look-ups that fill the row's display columns when a code is typed.

#include "platform/db/value.h"

#include <QString>

#include <functional>

class QObject;

namespace norva::db {
class Query;
}

namespace norva::writeoff {

// The write-off type row being edited (the type editor's MainTable).
using TipoBaixaSource = std::function<db::Query*()>;

// The statements of Q_Conta_Default and UpdateSQL1.
QString contaDefaultSelect();
QString contaDefaultInsert();
QString contaDefaultModify();
QString contaDefaultDelete();

// Makes Q_Conta_Default (owned by `owner`, the type's editor) on the
// session's database: parameter codigo_tipo_baixa, cached updates,
// UpdateSQL1, Q_Conta_DefaultAfterInsert and Q_Conta_DefaultBeforePost bound
// by name; both read the type through `tipoBaixa`. Not opened.
db::Query* createContaDefaultQuery(QObject* owner, TipoBaixaSource tipoBaixa);

// Q_Conta_DefaultAfterInsert: a key from the sequence, the type's code, both
// "Permite alteração" flags cleared.
void setNewContaDefaultDefaults(db::Query& contaDefault, db::Query& tipoBaixa);

// Q_Conta_DefaultBeforePost: refuses (error box, OK, silent abort) a history
// bound to this type, for a type A a history that is not demonstrative, and
// a second row of the type for the same company.
void checkContaDefaultBeforePost(db::Query& contaDefault, db::Query& tipoBaixa);

// The leave handlers' work on the current row of Q_Conta_Default.
// RAZAO_SOCIAL_EMPRESA of CODIGO_EMPRESA; null when there is no such company.
void fillCompanyName(db::Query& contaDefault);
// NOME_CONTA, BANCO, AGENCIA and SEQUENCIAL_CONTA_CORRENTE of the account of
// NUMERO_CONTA in the row's company (the current company when empty); all
// four emptied when there is none.
void fillAccountDetails(db::Query& contaDefault);
// After the company changed: when the row's account (by its key) is not
// one of the row's company, the account details are read again for the
// number shown, so a row never keeps another company's account.
void followCompanyWithAccount(db::Query& contaDefault);
// DESCRICAO_HISTORICO_BANCARIO of CODIGO_HISTORICO_BANCARIO; null when there
// is no such history.
void fillHistoryDescription(db::Query& contaDefault);

// The look-up statements, for TF_PesquisaGlobal (search word :WordSearch).
// Company: "Empresa", "Razão Social"; result column 1.
QString companyLookupSql();
// Account of the company :empresa (0: the current company): "Conta",
// "Nome", "Agência"; result column 1.
QString accountLookupSql();
// History of the type :codigo_tipo_baixa, leaving out the histories bound to
// it and, for a type A, the ones that are not demonstrative: "Histórico",
// "Código"; result column 2.
QString historyLookupSql(bool demonstrativeOnly);

// The company of a row as the account statements take it: 0 (the current
// company) for an empty company.
double companyParameter(db::Query& contaDefault);

} // namespace norva::writeoff
