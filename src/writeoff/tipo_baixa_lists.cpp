/*
 * Describes three lists that depend on a write-off type as plain data and serves them with one
 * shared set of routines. An add goes from pickerStatement, which completes the search SQL,
 * through the shared F_PesquisaGlobal dialog to an insert; a remove goes from a confirmation to a
 * delete by row key. Both run their statement on a separate short-lived query and then reopen the
 * list, which would otherwise keep showing the old rows. The query passed in must come from the
 * same DependentList, because the key and description fields are looked up in it by name.
 */
#include "tipo_baixa_lists.h"

#include "framework/lookups/search_condition.h"
#include "framework/forms/record_description.h"
#include "framework/lookups/shared_lookups.h"
#include "framework/lookups/pesquisa_global.h"
#include "platform/db/field.h"
#include "platform/db/field_type.h"
#include "platform/db/query.h"
#include "platform/ui/seams/prompts.h"
#include "session/database_name.h"

#include <QCoreApplication>

#include <memory>
#include <stdexcept>

namespace norva::writeoff {

namespace {

// The statements of all three lists must spell the parameter this way, since it is found by name.
const QString kTypeParam = QStringLiteral("codigo_tipo_baixa");

// The type is declared explicitly because a null code carries no type of its own, and the
// parameter should be bound as a number in that case too.
void setTypeParam(db::Query& query, const db::Value& typeCode)
{
    db::Param& param = query.paramByName(kTypeParam);
    param.setDataType(db::FieldType::Float);
    param.setValue(typeCode);
}

// Runs one statement on a query of its own, freed on every path.
void execute(const QString& sql, const db::Value& typeCode, const char* valueName, const db::Value& value,
             db::FieldType valueType)
{
    auto statement = std::make_unique<db::Query>(nullptr, session::kDatabaseName);
    statement->setSql(sql);
    // The inserts use the type code, but the deletes identify their row by :id alone. Testing with
    // findParam lets one routine run both; for a delete the typeCode argument goes unused.
    if (statement->findParam(kTypeParam))
        setTypeParam(*statement, typeCode);
    db::Param& param = statement->paramByName(QLatin1String(valueName));
    param.setDataType(valueType);
    param.setValue(value);
    statement->execSql();
}

// The list's key of its current row; 0 for an empty list.
db::Value currentKey(db::Query& query, const QString& keyField)
{
    // A query that was never opened is treated like an empty one, so no field is read from it.
    if (!query.active() || query.isEmpty())
        return db::Value(0.0);
    const db::Field& key = query.fieldByName(keyField);
    // A null key also becomes 0, so the caller gets a number to bind in each case.
    return key.isNull() ? db::Value(0.0) : db::Value(key.asFloat());
}

} // namespace

// The description is built on the first call and shared afterwards. Its values are matched by
// position to the members of DependentList, so a new member there needs a value in the right place
// in all three lists. Here `searched` is empty because the picker compares U.NAME directly, and
// column 1, the user name, is stored as text; the number in column 2 is for display. The role test
// looks at direct grants, so a user who has NORVA_USER through another role is not offered.
const DependentList& usersList()
{
    static const DependentList list{
        QStringLiteral("SELECT * FROM NORVA_FIN.TIPO_BAIXA_USUARIO\n"
                       " WHERE CODIGO_TIPO_BAIXA = :codigo_tipo_baixa\n"
                       " ORDER BY USUARIO"),
        // A suite user is a database user granted the role NORVA_USER.
        QStringLiteral("SELECT U.NAME %1, U.USER# %2\n"
                       "  FROM SYS.USER$ U\n"
                       " WHERE EXISTS (SELECT 1 FROM SYS.SYSAUTH$ S, SYS.USER$ R\n"
                       "                WHERE S.GRANTEE# = U.USER#\n"
                       "                  AND S.PRIVILEGE# = R.USER#\n"
                       "                  AND R.NAME = 'NORVA_USER')\n"
                       "   AND NOT EXISTS (SELECT 1 FROM NORVA_FIN.TIPO_BAIXA_USUARIO T\n"
                       "                    WHERE T.USUARIO = U.NAME\n"
                       "                      AND T.CODIGO_TIPO_BAIXA = :codigo_tipo_baixa)\n"
                       "   AND U.NAME LIKE :WordSearch\n"
                       " ORDER BY U.NAME"),
        {QT_TRANSLATE_NOOP("norva::writeoff::DependentLists", "Usuário"),
         QT_TRANSLATE_NOOP("norva::writeoff::DependentLists", "Código")},
        QString(),
        1,
        false,
        QStringLiteral("insert into norva_fin.tipo_baixa_usuario \n"
                       "  (ID_TIPO_BAIXA_USUARIO, USUARIO, CODIGO_TIPO_BAIXA)\n"
                       "values (NORVA_FIN.SQ_TIPO_BAIXA_USUARIO.NEXTVAL, :picked, :codigo_tipo_baixa)"),
        QStringLiteral("DELETE norva_fin.tipo_baixa_usuario \n"
                       " WHERE ID_TIPO_BAIXA_USUARIO = :id"),
        QStringLiteral("ID_TIPO_BAIXA_USUARIO"),
        QT_TRANSLATE_NOOP("norva::writeoff::DependentLists", "Deseja excluir registro?"),
        {QStringLiteral("USUARIO")},
    };
    return list;
}

// The picker has three titled columns and a fourth, untitled one with the account key, which is
// why resultField is 4. The select has no company filter, so restricted accounts of other
// companies are listed and can be removed, though new ones come from the current company. Both
// statements use inner joins: an account without a matching agency appears in neither.
const DependentList& accountsList()
{
    static const DependentList list{
        QStringLiteral("SELECT T.*, C.NUMERO_CONTA, C.NOME NOME_CONTA,\n"
                       "       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA,\n"
                       "       B.CODIGO_BANCO || ' - ' || B.NOME BANCO\n"
                       "  FROM NORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE T, NORVA_FIN.CONTA_CORRENTE C,\n"
                       "       NORVA_FIN.AGENCIA A, NORVA_FIN.BANCO B\n"
                       " WHERE T.CODIGO_TIPO_BAIXA = :codigo_tipo_baixa\n"
                       "   AND C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
                       "   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
                       "   AND B.CODIGO_BANCO = A.CODIGO_BANCO\n"
                       " ORDER BY C.NUMERO_CONTA"),
        // Accounts of the current company only, whatever company the type's
        // other settings name.
        QStringLiteral("SELECT C.NUMERO_CONTA %1, C.NOME %2, A.NOME %3,\n"
                       "       C.SEQUENCIAL_CONTA_CORRENTE ROWID\n"
                       "  FROM NORVA_FIN.CONTA_CORRENTE C, NORVA_FIN.AGENCIA A\n"
                       " WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
                       "   AND C.CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA\n"
                       "   AND %4 LIKE :WordSearch\n"
                       "   AND NOT EXISTS (SELECT 1 FROM NORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE T\n"
                       "                    WHERE T.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE\n"
                       "                      AND T.CODIGO_TIPO_BAIXA = :codigo_tipo_baixa)\n"
                       " ORDER BY C.NUMERO_CONTA"),
        {QT_TRANSLATE_NOOP("norva::writeoff::DependentLists", "Conta"),
         QT_TRANSLATE_NOOP("norva::writeoff::DependentLists", "Nome"),
         QT_TRANSLATE_NOOP("norva::writeoff::DependentLists", "Agência")},
        framework::accentFreeUpper(QStringLiteral("C.NOME")),
        4,
        true,
        QStringLiteral("insert into norva_fin.tipo_baixa_conta_corrente \n"
                       "  (ID_TIPO_BAIXA_CONTA_CORRENTE, SEQUENCIAL_CONTA_CORRENTE, CODIGO_TIPO_BAIXA)\n"
                       "values (NORVA_FIN.SQ_TIPO_BAIXA_CONTA_CORRENTE.NEXTVAL, :picked, :codigo_tipo_baixa)"),
        QStringLiteral("DELETE norva_fin.tipo_baixa_conta_corrente \n"
                       " WHERE ID_TIPO_BAIXA_CONTA_CORRENTE = :id"),
        QStringLiteral("ID_TIPO_BAIXA_CONTA_CORRENTE"),
        QT_TRANSLATE_NOOP("norva::writeoff::DependentLists", "Deseja excluir registro?"),
        {QStringLiteral("NUMERO_CONTA"), QStringLiteral("NOME_CONTA")},
    };
    return list;
}

// The select's aliases are fixed Portuguese names that the grid columns and describedBy refer to,
// whereas the picker's titles are translated. Changing an alias means changing those places as
// well.
const DependentList& chargeSpeciesList()
{
    static const DependentList list{
        QStringLiteral("SELECT T.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\",\n"
                       "       T.ID_TIPO_BAIXA_ESPECIE_COBRANCA\n"
                       "  FROM NORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA T, NORVA_FIN.ESPECIE_COBRANCA E\n"
                       " WHERE T.CODIGO_TIPO_BAIXA = :codigo_tipo_baixa\n"
                       "   AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
                       " ORDER BY T.ID_ESPECIE_COBRANCA"),
        QStringLiteral("SELECT DISTINCT E.ID_ESPECIE_COBRANCA %1, E.DESCRICAO %2\n"
                       "  FROM NORVA_FIN.ESPECIE_COBRANCA E\n"
                       " WHERE %3 LIKE :WordSearch\n"
                       "   AND NOT EXISTS (SELECT 1 FROM NORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA T\n"
                       "                    WHERE T.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
                       "                      AND T.CODIGO_TIPO_BAIXA = :codigo_tipo_baixa)\n"
                       " ORDER BY E.ID_ESPECIE_COBRANCA"),
        {QT_TRANSLATE_NOOP("norva::writeoff::DependentLists", "Código"),
         QT_TRANSLATE_NOOP("norva::writeoff::DependentLists", "Descrição")},
        framework::accentFreeUpper(QStringLiteral("E.DESCRICAO")),
        1,
        true,
        QStringLiteral("INSERT INTO norva_fin.tipo_baixa_especie_cobranca( ID_TIPO_BAIXA_ESPECIE_COBRANCA, "
                       "CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA)\n"
                       "VALUES (NORVA_FIN.SQ_TIPO_BAIXA_ESPECIE_COBRANCA.NEXTVAL, :codigo_tipo_baixa, :picked)"),
        QStringLiteral("DELETE norva_fin.tipo_baixa_especie_cobranca \n"
                       " WHERE ID_TIPO_BAIXA_ESPECIE_COBRANCA = :id"),
        QStringLiteral("ID_TIPO_BAIXA_ESPECIE_COBRANCA"),
        QT_TRANSLATE_NOOP("norva::writeoff::DependentLists", "Deseja excluir o registro?"),
        {QStringLiteral("Código"), QStringLiteral("Descrição")},
    };
    return list;
}

// Each arg() call replaces the lowest-numbered marker left, so the order of the calls decides what
// goes where. For accountsList the three titles fill %1, %2 and %3, and the searched expression
// then lands in %4; usersList stops after %2. A translated title must not contain text such as %1,
// since the next call would replace it.
QString pickerStatement(const DependentList& list)
{
    QString statement = list.picker;
    for (const QString& title : list.pickerTitles) {
        const QString translated
            = QCoreApplication::translate("norva::writeoff::DependentLists", title.toUtf8().constData());
        // The title becomes a column alias in the SQL, so it is quoted to keep its accents and
        // mixed case.
        statement = statement.arg(framework::quotedName(translated));
    }
    return list.searched.isEmpty() ? statement : statement.arg(list.searched);
}

// The SQL is set once; later changes of type go through reopenList, which rebinds the parameter
// and leaves the text alone.
db::Query* createListQuery(QObject* owner, const DependentList& list)
{
    auto* query = new db::Query(owner, session::kDatabaseName);
    query->setSql(list.select);
    return query;
}

// Also serves as the first opening. The current row is not restored, so after an add or a remove
// the list starts afresh. A null code yields no rows because an SQL comparison with NULL is never
// true.
void reopenList(db::Query& query, const db::Value& typeCode)
{
    query.close();
    setTypeParam(query, typeCode);
    query.open();
}

// The new row is written at once and does not wait for the type's own save, so typeCode must
// belong to a type that is already stored.
bool addPicked(const DependentList& list, db::Query& query, const db::Value& typeCode)
{
    framework::TF_PesquisaGlobal* picker = framework::F_PesquisaGlobal;
    if (!picker)
        throw std::logic_error("The module's lookup dialog is not there");
    db::Query& lookup = *picker->Query;
    // The dialog and its query are shared, so whatever the previous user left in them is replaced
    // before opening. The type parameter is bound after setSql because it belongs to the new
    // statement.
    lookup.close();
    lookup.sql().clear();
    lookup.setSql(pickerStatement(list));
    setTypeParam(lookup, typeCode);
    picker->ResultField = list.resultField;
    picker->WordSearch = true;
    const db::Value picked = picker->Open();
    if (picked.isNull())
        return false;
    // The value must be bound in the form its column stores: a user name as text, an account or
    // species key as a number. Whole keys pass through a double exactly up to
    // 9,007,199,254,740,992.
    if (list.pickedIsNumber)
        execute(list.insert, typeCode, "picked", db::Value(picked.toDouble()), db::FieldType::Float);
    else
        execute(list.insert, typeCode, "picked", db::Value(picked.toString()), db::FieldType::String);
    // Reached only when the insert succeeded; if it throws, the list stays open with the rows it
    // had.
    reopenList(query, typeCode);
    return true;
}

// The row's description is read first, while the query is still open on it. Any answer but Yes
// leaves both the table and the list untouched.
bool removeCurrent(const DependentList& list, db::Query& query, const db::Value& typeCode)
{
    const QString description = framework::describeRecord(query, list.describedBy);
    const QString question = QCoreApplication::translate("norva::writeoff::DependentLists", list.removeQuestion);
    if (ui::prompts().question(question, description, false) != ui::Answer::Yes)
        return false;
    // The key is taken from the current row after the confirmation, so the query must not be moved
    // or reopened between the question and this line.
    execute(list.remove, typeCode, "id", currentKey(query, list.keyField), db::FieldType::Float);
    reopenList(query, typeCode);
    return true;
}

} // namespace norva::writeoff
