/*
 * Builds the query over the default accounts of one write-off type, together with its rules, the
 * look-ups' SQL and the routines that refresh its joined columns. createContaDefaultQuery ties the
 * statements to two events: a new row gets its number, type and flags right after the insert, and
 * each post first passes checkContaDefaultBeforePost. The fill routines touch the row only while
 * it is being edited, and write null where nothing is found. A row without a company travels as
 * company 0, which the account queries read as the session's current company.
 */
#include "conta_default.h"

#include "type_codes.h"

#include "framework/lookups/search_condition.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/seams/prompts.h"
#include "session/database_name.h"
#include "session/database_routines.h"

#include <QCoreApplication>

#include <memory>
#include <stdexcept>

namespace norva::writeoff {

namespace {

using db::Query;
using db::Value;

// A query for one statement, freed on every path.
std::unique_ptr<Query> temporaryQuery(const QString& sql)
{
    auto query = std::make_unique<Query>(nullptr, session::kDatabaseName);
    query->setSql(sql);
    return query;
}

// The value of a numeric column as a parameter: null stays null.
Value numberOf(Query& q, const char* name)
{
    // A column the query does not have gives null just as an empty one does, so a misspelt name
    // shows up as a null parameter and not as an error.
    const db::Field* field = q.findField(QLatin1String(name));
    if (!field || field->isNull())
        return {};
    return Value(field->asFloat());
}

void setFloatParam(Query& q, const char* name, const Value& value)
{
    db::Param& param = q.paramByName(QLatin1String(name));
    // The type is set even when the value is null, so the parameter is numeric in both cases.
    param.setDataType(db::FieldType::Float);
    param.setValue(value);
}

bool returnsRow(Query& q)
{
    // Only the presence of a row counts, so the column list of the statement does not matter; the
    // query is closed again so the caller has nothing to tidy up.
    q.open();
    const bool found = !q.isEmpty();
    q.close();
    return found;
}

// The message is shown here because the exception carries no text; the exception then stops the
// post. As this never returns, a rule placed after a call to it runs only when the earlier one
// passed.
[[noreturn]] void refuse(const QString& message)
{
    ui::showMessage(message, ui::MessageIcon::Error);
    throw db::Abort();
}

// A history whose own CODIGO_TIPO_BAIXA is this type (and names a type that
// exists) is the one settlement itself writes for the type: not a default.
bool historyBoundToType(Query& row)
{
    auto q = temporaryQuery(QStringLiteral("Select * From norva_fin.historico_bancario H \n"
                                           " Where H.codigo_tipo_baixa = :codigo_tipo_baixa\n"
                                           "   And H.codigo_historico_bancario = :codigo_historico_bancario\n"
                                           "   And Exists (Select 1 From norva_fin.tipo_baixa T\n"
                                           "                Where T.codigo_tipo_baixa = H.codigo_tipo_baixa)"));
    // With a null type or history the equality is never true in SQL, so no row comes back and the
    // rule does not object. A history bound to type 5 is refused under type 5 but accepted under
    // type 7.
    setFloatParam(*q, "codigo_tipo_baixa", numberOf(row, "CODIGO_TIPO_BAIXA"));
    setFloatParam(*q, "codigo_historico_bancario", numberOf(row, "CODIGO_HISTORICO_BANCARIO"));
    return returnsRow(*q);
}

// A history with a movement species that is not demonstrative (TIPO M).
// A history without species is not one.
bool historyNotDemonstrative(Query& row)
{
    // If species 3 and 8 are the ones of TIPO M, a history of species 5 comes back and is refused,
    // while one of species 3 does not. A null species does not come back either, because comparing
    // null with the list is neither true nor false.
    auto q = temporaryQuery(QStringLiteral("Select * From norva_fin.historico_bancario H \n"
                                           " Where H.codigo_historico_bancario = :codigo_historico_bancario\n"
                                           "   And H.codigo_especie_movimento Not In\n"
                                           "       (Select E.codigo_especie_movimento\n"
                                           "          From norva_fin.especie_movimento E\n"
                                           "         Where E.tipo = 'M')"));
    setFloatParam(*q, "codigo_historico_bancario", numberOf(row, "CODIGO_HISTORICO_BANCARIO"));
    return returnsRow(*q);
}

// Another row of the same type already names this company. Settlement
// suggests one account per company, so a second row would make the
// suggestion depend on whichever row the database happens to return.
bool companyAlreadyHasDefault(Query& row)
{
    const Value company = numberOf(row, "CODIGO_EMPRESA");
    // Rows without a company are outside this rule, which sets no limit on how many of them a type
    // has.
    if (company.isNull())
        return false;
    auto q = temporaryQuery(QStringLiteral("Select 1 From norva_fin.tipo_baixa_conta_default D\n"
                                           " Where D.codigo_tipo_baixa = :codigo_tipo_baixa\n"
                                           "   And D.codigo_empresa = :codigo_empresa\n"
                                           "   And D.id_tipo_baixa_conta_default <> :id_tipo_baixa_conta_default"));
    setFloatParam(*q, "codigo_tipo_baixa", numberOf(row, "CODIGO_TIPO_BAIXA"));
    setFloatParam(*q, "codigo_empresa", company);
    // Leaves the row itself out, or changing an existing default would find its own saved copy and
    // be refused. It relies on the number given at insert: with a null here, the <> test would
    // never be true and no duplicate would be found.
    setFloatParam(*q, "id_tipo_baixa_conta_default", numberOf(row, "ID_TIPO_BAIXA_CONTA_DEFAULT"));
    return returnsRow(*q);
}

Query& typeRow(const TipoBaixaSource& tipoBaixa)
{
    // The source is asked at each event, so the rules work on the type current at that moment. A
    // missing source and one that returns null end alike, in a logic_error: this is a mistake in
    // the calling code, not something to tell the user.
    Query* type = tipoBaixa ? tipoBaixa() : nullptr;
    if (!type)
        throw std::logic_error("Q_Conta_Default: no write-off type is being edited");
    return *type;
}

} // namespace

QString contaDefaultSelect()
{
    // Only the company is outer-joined: a default without one still appears, with a null name. The
    // other joins are inner, so a row whose history, account, branch or bank cannot be found is
    // left out of the list. The joined names are the columns that the fill routines refresh while
    // the user edits.
    return QStringLiteral(
        "SELECT D.*,\n"
        "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
        "       H.DESCRICAO DESCRICAO_HISTORICO_BANCARIO,\n"
        "       C.NUMERO_CONTA, C.NOME NOME_CONTA,\n"
        "       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA,\n"
        "       B.CODIGO_BANCO || ' - ' || B.NOME BANCO\n"
        "  FROM NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT D, NORVA_FIS.EMPRESA E, NORVA_FIN.HISTORICO_BANCARIO H,\n"
        "       NORVA_FIN.CONTA_CORRENTE C, NORVA_FIN.AGENCIA A, NORVA_FIN.BANCO B\n"
        " WHERE D.CODIGO_TIPO_BAIXA = :codigo_tipo_baixa\n"
        "   AND D.CODIGO_EMPRESA = E.CODIGO_EMPRESA(+)\n"
        "   AND D.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO\n"
        "   AND D.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE\n"
        "   AND C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA\n"
        "   AND A.CODIGO_BANCO = B.CODIGO_BANCO");
}

QString contaDefaultInsert()
{
    // Writes columns of the default-account table only. NUMERO_CONTA and the joined names are for
    // display; the account is stored by SEQUENCIAL_CONTA_CORRENTE, so that field must be right
    // before the row is posted.
    return QStringLiteral(
        "INSERT INTO NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT\n"
        "  (ID_TIPO_BAIXA_CONTA_DEFAULT, CODIGO_TIPO_BAIXA, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,\n"
        "   CODIGO_HISTORICO_BANCARIO, PERMITE_ALTERAR_CONTA, PERMITE_ALTERAR_HISTORICO)\n"
        "VALUES\n"
        "  (:ID_TIPO_BAIXA_CONTA_DEFAULT, :CODIGO_TIPO_BAIXA, :CODIGO_EMPRESA, :SEQUENCIAL_CONTA_CORRENTE,\n"
        "   :CODIGO_HISTORICO_BANCARIO, :PERMITE_ALTERAR_CONTA, :PERMITE_ALTERAR_HISTORICO)");
}

QString contaDefaultModify()
{
    // CODIGO_TIPO_BAIXA is not in the list, so this statement never moves a default to another
    // type.
    return QStringLiteral("UPDATE NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT SET\n"
                          "    CODIGO_EMPRESA = :CODIGO_EMPRESA,\n"
                          "    SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE,\n"
                          "    CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO,\n"
                          "    PERMITE_ALTERAR_CONTA = :PERMITE_ALTERAR_CONTA,\n"
                          "    PERMITE_ALTERAR_HISTORICO = :PERMITE_ALTERAR_HISTORICO\n"
                          "WHERE ID_TIPO_BAIXA_CONTA_DEFAULT = :OLD_ID_TIPO_BAIXA_CONTA_DEFAULT");
}

QString contaDefaultDelete()
{
    return QStringLiteral("DELETE FROM NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT\n"
                          "WHERE ID_TIPO_BAIXA_CONTA_DEFAULT = :OLD_ID_TIPO_BAIXA_CONTA_DEFAULT");
}

db::Query* createContaDefaultQuery(QObject* owner, TipoBaixaSource tipoBaixa)
{
    auto* query = new Query(owner, session::kDatabaseName);
    query->setObjectName(QStringLiteral("Q_Conta_Default"));
    query->setSql(contaDefaultSelect());
    query->paramByName(QStringLiteral("codigo_tipo_baixa")).setDataType(db::FieldType::Float);
    // The select joins six tables, so it cannot tell by itself which one to write to; the update
    // object below supplies the three statements for the cached changes.
    query->setCachedUpdates(true);

    auto* update = new db::UpdateSql(query);
    update->setObjectName(QStringLiteral("UpdateSQL1"));
    update->setInsertSql(contaDefaultInsert());
    update->setModifySql(contaDefaultModify());
    update->setDeleteSql(contaDefaultDelete());
    query->setUpdateObject(update);

    // Both closures hold their own copy of the source and call it when the event fires, not here,
    // so the query can be created before any type is being edited.
    query->afterInsert.bind(QStringLiteral("Q_Conta_DefaultAfterInsert"),
                            [tipoBaixa](Query& q) { setNewContaDefaultDefaults(q, typeRow(tipoBaixa)); });
    query->beforePost.bind(QStringLiteral("Q_Conta_DefaultBeforePost"),
                           [tipoBaixa](Query& q) { checkContaDefaultBeforePost(q, typeRow(tipoBaixa)); });
    return query;
}

void setNewContaDefaultDefaults(Query& contaDefault, Query& tipoBaixa)
{
    // Drawn at insert and not at post, because the duplicate check needs the number to tell this
    // row from the others. A row that is given up leaves a gap in the sequence.
    contaDefault.fieldByName(QStringLiteral("ID_TIPO_BAIXA_CONTA_DEFAULT"))
        .setAsFloat(session::ProximoSequencial(QStringLiteral("NORVA_FIN.SQ_TIPO_BAIXA_CONTA_DEFAULT")));
    // Ties the new row to the type being edited; the rules before the post read the type's code
    // from this field.
    contaDefault.fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA"))
        .setValue(tipoBaixa.fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).value());
    contaDefault.fieldByName(QStringLiteral("PERMITE_ALTERAR_CONTA")).setAsInteger(0);
    contaDefault.fieldByName(QStringLiteral("PERMITE_ALTERAR_HISTORICO")).setAsInteger(0);
}

void checkContaDefaultBeforePost(Query& contaDefault, Query& tipoBaixa)
{
    // The first rule that fails ends the check, so the user sees one message at a time.
    if (historyBoundToType(contaDefault))
        refuse(QCoreApplication::translate("norva::writeoff::Rules", "Histórico Bancário não permitido! "));

    // TIPO comes from the type's row in memory and not from the table, so a value changed there
    // but not yet saved already decides whether the history must be demonstrative.
    const QString type = tipoBaixa.fieldByName(QStringLiteral("TIPO")).asString();
    if (type == QLatin1String(kCompensacaoAdiantamentos) && historyNotDemonstrative(contaDefault))
        refuse(QCoreApplication::translate("norva::writeoff::Rules", "ATENÇÃO! O Histórico Bancário deve ser do Tipo Demosntrativo. "
                              "Por favor verifique. "));

    if (companyAlreadyHasDefault(contaDefault))
        refuse(QCoreApplication::translate("norva::writeoff::Rules", "ATENÇÃO! Esta Empresa já possui Conta Corrente Default neste Tipo de Baixa. "
                              "Por favor verifique. "));
}

double companyParameter(Query& contaDefault)
{
    // Null becomes 0, the value that the DECODE in the account queries replaces with the session's
    // company: no company gives 0 and so GET_EMPRESA, company 12 stays 12.
    const Value company = numberOf(contaDefault, "CODIGO_EMPRESA");
    return company.isNull() ? 0.0 : company.toDouble();
}

void fillCompanyName(Query& contaDefault)
{
    if (!contaDefault.editing())
        return;
    // A code that matches no company gives null, which clears the name left by the earlier one.
    const Value name = session::BuscaValor(QStringLiteral("norva_fis.empresa"), QStringLiteral("razao_social"),
                                           QStringLiteral("codigo_empresa"), QString(),
                                           Value(companyParameter(contaDefault)));
    contaDefault.fieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).setValue(name);
}

void fillAccountDetails(Query& contaDefault)
{
    if (!contaDefault.editing())
        return;
    // Finds the account by the number on the row, within the row's company or, without one, the
    // session's. If several accounts match, the first row returned is used.
    auto q = temporaryQuery(
        QStringLiteral("SELECT C.NOME nome_conta, C.SEQUENCIAL_CONTA_CORRENTE,\n"
                       "       B.CODIGO_BANCO || ' - ' || B.NOME banco,\n"
                       "       A.CODIGO_AGENCIA || ' - ' || A.NOME agencia\n"
                       "  FROM NORVA_FIN.CONTA_CORRENTE C, NORVA_FIN.AGENCIA A, NORVA_FIN.BANCO B\n"
                       " WHERE C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA\n"
                       "   AND A.CODIGO_BANCO = B.CODIGO_BANCO\n"
                       "   AND C.NUMERO_CONTA = :numero_conta\n"
                       "   AND C.CODIGO_EMPRESA = DECODE(:empresa, 0, NORVA.PKG_NORVA.GET_EMPRESA, :empresa)"));
    const db::Field& number = contaDefault.fieldByName(QStringLiteral("NUMERO_CONTA"));
    db::Param& numberParam = q->paramByName(QStringLiteral("numero_conta"));
    numberParam.setDataType(db::FieldType::String);
    // A null number matches no account, as = is never true for null, so an emptied number clears
    // all the details below.
    numberParam.setValue(number.isNull() ? Value() : Value(number.asString()));
    setFloatParam(*q, "empresa", Value(companyParameter(contaDefault)));
    q->open();
    const bool found = !q->isEmpty();
    // Writes null when nothing was found, so the name, bank and branch of the earlier account
    // never stay beside a number they do not belong to.
    const auto take = [&](const char* target, const char* source) {
        contaDefault.fieldByName(QLatin1String(target))
            .setValue(found ? q->fieldByName(QLatin1String(source)).value() : Value());
    };
    take("NOME_CONTA", "nome_conta");
    take("BANCO", "banco");
    take("AGENCIA", "agencia");
    // The one of the four that is saved; the others are only shown.
    take("SEQUENCIAL_CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE");
    q->close();
}

// Brings the account in line with the row's company. If account 40 belongs to company 2, a row set
// to company 2 keeps it; set to company 3, the same account number is sought in company 3, and the
// details are cleared if it has none.
void followCompanyWithAccount(Query& contaDefault)
{
    if (!contaDefault.editing() || contaDefault.fieldByName(QStringLiteral("NUMERO_CONTA")).isNull())
        return;
    const Value account = numberOf(contaDefault, "SEQUENCIAL_CONTA_CORRENTE");
    if (!account.isNull()) {
        double company = companyParameter(contaDefault);
        // Does here what the DECODE does in the SQL. The two must agree, or an account found under
        // the session's company would be taken for another company's and sought again.
        if (company == 0.0)
            company = session::EmpresaAtual().toDouble();
        const Value accountCompany =
            session::BuscaValor(QStringLiteral("norva_fin.conta_corrente"), QStringLiteral("codigo_empresa"),
                                QStringLiteral("sequencial_conta_corrente"), QString(), account);
        // An account that is already right is kept as it is. One that no longer exists, or has no
        // company, gives null here and is sought again by its number.
        if (!accountCompany.isNull() && accountCompany.toDouble() == company)
            return;
    }
    fillAccountDetails(contaDefault);
}

void fillHistoryDescription(Query& contaDefault)
{
    if (!contaDefault.editing())
        return;
    // As with the company's name, a code that is not found clears the description.
    const Value description = session::BuscaValor(
        QStringLiteral("norva_fin.historico_bancario"), QStringLiteral("descricao"),
        QStringLiteral("codigo_historico_bancario"), QString(),
        Value(numberOf(contaDefault, "CODIGO_HISTORICO_BANCARIO").toDouble()));
    contaDefault.fieldByName(QStringLiteral("DESCRICAO_HISTORICO_BANCARIO")).setValue(description);
}

namespace {

// A look-up's column title in the interface language, as the alias the
// look-up shows it by.
QString titleAlias(const char* title)
{
    // Translated at each call, so a statement built before a change of language keeps its old
    // titles until it is built again. The title arrives as a variable, which Qt's text extraction
    // cannot read; that is why the callers mark each literal with QT_TRANSLATE_NOOP.
    return framework::quotedName(QCoreApplication::translate("norva::writeoff::Lookups", title));
}

} // namespace

QString companyLookupSql()
{
    // All markers are filled by one arg call: with a chain of calls, a "%1" inside a translated
    // title would be taken for a marker by the next call.
    return QStringLiteral("SELECT CODIGO_EMPRESA %1, RAZAO_SOCIAL %2\n"
                          "  FROM NORVA_FIS.EMPRESA\n"
                          " WHERE %3 LIKE :WordSearch\n"
                          " ORDER BY RAZAO_SOCIAL")
        .arg(titleAlias(QT_TRANSLATE_NOOP("norva::writeoff::Lookups", "Empresa")),
             titleAlias(QT_TRANSLATE_NOOP("norva::writeoff::Lookups", "Razão Social")),
             framework::accentFreeUpper(QStringLiteral("RAZAO_SOCIAL")));
}

QString accountLookupSql()
{
    // The company test is the one in fillAccountDetails; change both together, or the list could
    // offer an account that the search by number then fails to find.
    return QStringLiteral("SELECT C.NUMERO_CONTA %1, C.NOME %2, A.NOME %3\n"
                          "  FROM NORVA_FIN.CONTA_CORRENTE C, NORVA_FIN.AGENCIA A\n"
                          " WHERE C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA\n"
                          "   AND C.CODIGO_EMPRESA = DECODE(:empresa, 0, NORVA.PKG_NORVA.GET_EMPRESA, :empresa)\n"
                          "   AND %4 LIKE :WordSearch\n"
                          " ORDER BY C.NOME")
        .arg(titleAlias(QT_TRANSLATE_NOOP("norva::writeoff::Lookups", "Conta")),
             titleAlias(QT_TRANSLATE_NOOP("norva::writeoff::Lookups", "Nome")),
             titleAlias(QT_TRANSLATE_NOOP("norva::writeoff::Lookups", "Agência")),
             framework::accentFreeUpper(QStringLiteral("C.NOME")));
}

QString historyLookupSql(bool demonstrativeOnly)
{
    // Leaves out beforehand what checkContaDefaultBeforePost would refuse: the NOT EXISTS matches
    // historyBoundToType, so histories bound to the type being edited are not offered, while those
    // bound to another type are.
    QString sql = QStringLiteral(
        "SELECT H.DESCRICAO %1, H.CODIGO_HISTORICO_BANCARIO %2\n"
        "  FROM NORVA_FIN.HISTORICO_BANCARIO H\n"
        " WHERE %3 LIKE :WordSearch\n"
        "   AND NOT EXISTS (SELECT 1 FROM NORVA_FIN.TIPO_BAIXA T\n"
        "                    WHERE T.CODIGO_TIPO_BAIXA = H.CODIGO_TIPO_BAIXA\n"
        "                      AND T.CODIGO_TIPO_BAIXA = :codigo_tipo_baixa)\n")
                      .arg(titleAlias(QT_TRANSLATE_NOOP("norva::writeoff::Lookups", "Histórico")),
                           titleAlias(QT_TRANSLATE_NOOP("norva::writeoff::Lookups", "Código")),
                           framework::accentFreeUpper(QStringLiteral("H.DESCRICAO")));
    // The counterpart of historyNotDemonstrative, for types that accept only demonstrative
    // histories. A history without a species is not listed here, since null is never IN the list.
    if (demonstrativeOnly)
        sql += QStringLiteral("   AND H.CODIGO_ESPECIE_MOVIMENTO IN (SELECT E.CODIGO_ESPECIE_MOVIMENTO\n"
                              "                                       FROM NORVA_FIN.ESPECIE_MOVIMENTO E\n"
                              "                                      WHERE E.TIPO = 'M')\n");
    // Added last because the optional condition must stand before the ORDER BY.
    sql += QStringLiteral(" ORDER BY H.DESCRICAO");
    return sql;
}

} // namespace norva::writeoff
