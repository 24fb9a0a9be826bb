/*
 * Fills in a new write-off type and decides whether an edited one may be saved. Both entry points
 * work directly on the fields of the query's current row; the save check runs from top to bottom,
 * and the first broken rule shows its message and throws, so later rules are not reached. Between
 * the checks it also rewrites fields: the type's label, its account, and the values that the
 * chosen type or flags rule out. A separate function compares the server's clock with the local
 * one.
 */
#include "tipo_baixa_rules.h"

#include "type_codes.h"

#include "platform/db/errors.h"
#include "platform/db/packed_date.h"
#include "platform/db/query.h"
#include "platform/ui/seams/prompts.h"
#include "session/database_name.h"
#include "session/database_routines.h"

#include <QCoreApplication>

#include <memory>

namespace norva::writeoff {

namespace {

using db::Query;
using db::Value;

bool flagSet(Query& q, const char* name)
{
    // Null counts as off, and so does a number other than exactly 1, such as 2.
    const db::Field& field = q.fieldByName(QLatin1String(name));
    return !field.isNull() && field.asFloat() == 1.0;
}

QString typeOf(Query& q) { return q.fieldByName(QStringLiteral("TIPO")).asString(); }

// The line breaks of a message as the suite's messages break them: CR LF.
// The translation files hold a plain line break.
QString withCrLf(QString text)
{
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

[[noreturn]] void refuse(const QString& message, ui::MessageIcon icon = ui::MessageIcon::Warning)
{
    // The message comes first because the exception carries no text of its own. Control never
    // returns to the caller, so the checks need no return after a refusal.
    ui::showMessage(message, icon);
    throw db::Abort();
}

void setFlags(Query& q, std::initializer_list<const char*> names, int value)
{
    for (const char* name : names)
        q.fieldByName(QLatin1String(name)).setAsInteger(value);
}

// The account of a number: the current company's first, then any company's.
Value accountOfNumber(double number)
{
    const QString table = QStringLiteral("norva_fin.conta_corrente");
    const QString column = QStringLiteral("sequencial_conta_corrente");
    const QString key = QStringLiteral("numero_conta");
    // The extra condition limits the first search to the current company. Only when it finds
    // nothing does the wider search run, and its result is handed on even if that is null too.
    const Value found = session::BuscaValor(table, column, key,
                                            QStringLiteral("codigo_empresa = norva.pkg_norva.get_empresa"),
                                            Value(number));
    if (!found.isNull())
        return found;
    return session::BuscaValor(table, column, key, QString(), Value(number));
}

// The type-level account follows the listed account number. Account numbers
// repeat between companies, so the account as loaded stays while its number
// is unchanged; a changed number takes the current company's account first.
void deriveTypeAccount(Query& q)
{
    const db::Field& number = q.fieldByName(QStringLiteral("NUMERO_CONTA"));
    // Looking the number up again without this test could move a type to another company's
    // account. If the row was loaded with another company's account 500 and still shows 500, that
    // account stays; typing 501 starts a new search.
    if (number.value() == number.oldValue())
        return;
    // An emptied number is searched for as 0, and the stored account takes whatever that search
    // gives.
    const double wanted = number.isNull() ? 0.0 : number.asFloat();
    q.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setValue(accountOfNumber(wanted));
}

bool isFullReturnType(Query& q)
{
    // The query has no owner, so the unique_ptr frees it on return and also when opening throws.
    // One parameter row naming this code is enough to block the save.
    auto parametros = std::make_unique<Query>(nullptr, session::kDatabaseName);
    parametros->sql().add(QStringLiteral("Select * From norva_fin.parametros"));
    parametros->sql().add(QStringLiteral(" Where codigo_baixa_dev_integral = :codigo"));
    parametros->paramByName(QStringLiteral("codigo"))
        .setAsFloat(q.fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asFloat());
    parametros->open();
    return parametros->recordCount() > 0;
}

} // namespace

void setNewTypeDefaults(Query& q)
{
    q.fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA"))
        .setAsFloat(session::ProximoSequencial(QStringLiteral("norva_fin.sq_tipo_baixa")));
    q.fieldByName(QStringLiteral("TIPO")).setAsString(QLatin1String(kChequePreDatado));
    setFlags(q, {"IMPRIME_CHEQUE_AVULSO", "UTILIZA_PERMISSAO_USUARIO", "UTILIZA_RESTRICAO_CONTA"}, 0);
    // PAGAR and RECEBER both start at 1, which suits the starting type "C". Changing a new type to
    // "A", "R" or "CD" therefore makes checkTypeBeforePost refuse it until the conflicting flag is
    // switched off.
    setFlags(q, {"PERMITE_ALTERAR_CONTA", "PERMITE_ALTERAR_HISTORICO", "PAGAR", "RECEBER", "CALCULAR_JURO"}, 1);
    setFlags(q,
             {"GERAR_CONTA_CORRENTE_COOPERADO", "ALTERA_EMPRESA_CHEQUE", "RECEBIMENTO_GRAOS",
              "EXIBIR_ALERTA_ADIANTAMENTO", "INFORMAR_NUMERO_RECIBO", "GERAR_ESTORNO_COMISSAO", "DEPOSITO_CHEQUE",
              "GERA_CONTA_CORRENTE_ENTIDADE"},
             0);
}

void checkTypeBeforePost(Query& q)
{
    // A description of spaces alone is refused as well, and since a new type gets no description
    // by default, the user has to supply one.
    if (q.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed().isEmpty())
        refuse(QCoreApplication::translate("norva::writeoff::Rules", "A Descrição não pode estar vazia, por favor preencha o campo!"));

    const QString type = typeOf(q);
    // DESCRICAO_TIPO is a display column that the table does not store, so it is set here to make
    // the row show the label of the type just chosen.
    q.fieldByName(QStringLiteral("DESCRICAO_TIPO")).setAsString(typeLabel(type));

    // This and the label are set before the remaining checks, so a later refusal leaves both
    // changes on the row being edited.
    deriveTypeAccount(q);

    if (isFullReturnType(q))
        refuse(QCoreApplication::translate("norva::writeoff::Rules", "Este Código de Baixa não pode ser alterado porque refere-se ao tipo de baixa de "
                              "devolução integral! "),
               ui::MessageIcon::Error);

    if (type == QLatin1String(kCompensacaoAdiantamentos) && flagSet(q, "RECEBER"))
        refuse(withCrLf(QCoreApplication::translate("norva::writeoff::Rules", "ATENÇÃO! O Tipo de Baixa \"Compensação de Adiantamentos\" deve ser \n"
                              "configurado somente para Operação de Contas a Pagar. Por favor verifique.")));

    if (type == QLatin1String(kCompensacaoRetencao) && flagSet(q, "PAGAR"))
        refuse(withCrLf(QCoreApplication::translate("norva::writeoff::Rules", "ATENÇÃO! O Tipo de Baixa \"Compensação com Comprovante de Retenção\" deve ser \n"
                              "configurado somente para Operação de Contas a Receber. Por favor verifique.")));

    // Unlike the two rules above, this one corrects the row without a message: type "T" with
    // RECEBER at 1 goes on with 0.
    if (type == QLatin1String(kChequeTerceiro) && flagSet(q, "RECEBER"))
        q.fieldByName(QStringLiteral("RECEBER")).setAsInteger(0);

    // With the flag off, an earlier choice of debit kind must not linger, so the stored key is
    // cleared along with the code and name shown for it. With the flag on, the type has to be "B"
    // and a code must be present: type "C" stops at the second branch, and "B" without a code at
    // the third.
    if (!flagSet(q, "GERA_CONTA_CORRENTE_ENTIDADE")) {
        q.fieldByName(QStringLiteral("CODIGO_ESPECIE_DEBITO")).clear();
        q.fieldByName(QStringLiteral("ESPECIE_COMISSAO_DEBITO")).clear();
        q.fieldByName(QStringLiteral("NOME_ESPECIE_DEBITO")).clear();
    } else if (type != QLatin1String(kBanco)) {
        refuse(QCoreApplication::translate("norva::writeoff::Rules", "Está marcado para Gerar Débito Conta Corrente(Entidade) mas o tipo de baixa é "
                              "diferente do permitido Banco "));
    } else if (q.fieldByName(QStringLiteral("CODIGO_ESPECIE_DEBITO")).asString().isEmpty()) {
        refuse(QCoreApplication::translate("norva::writeoff::Rules", "Informe a Espécie de Débito na aba \"Configurações\" em \"Títulos a Pagar\""));
    }

    // Only both flags together are refused; "CD" with neither set passes this check.
    if (type == QLatin1String(kEncontroContas) && flagSet(q, "PAGAR") && flagSet(q, "RECEBER"))
        refuse(QCoreApplication::translate("norva::writeoff::Rules", "Por favor selecione apenas uma Operação \"Pagar ou Receber\" na aba "
                              "\"Configurações\"."));
}

bool serverClockAgrees(const QDateTime& server, const QDateTime& local)
{
    // Both clocks are compared as they read, whatever zone each carries.
    constexpr qint64 kThreeHoursMs = 3 * 60 * 60 * 1000;
    // The difference is positive when the local clock is ahead. Server 12:00 and local 15:00 give
    // 10,800,000 ms, which still agrees; one millisecond more does not.
    const qint64 difference = db::zonelessDateTime(server).msecsTo(db::zonelessDateTime(local));
    return difference <= kThreeHoursMs && difference >= -kThreeHoursMs;
}

} // namespace norva::writeoff
