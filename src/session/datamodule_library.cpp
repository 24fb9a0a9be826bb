#include "datamodule_library.h"

#include "module_settings.h"
#include "platform/db/query.h"
#include "session/database_name.h"

#include <QLocale>

namespace norva::session {

namespace {

const QString kHandshakeMark = QStringLiteral("*BDE*");

// The driver settings Database1 starts with, until the host's parameters
// replace them. SHARED AUTOCOMMIT: each statement commits by itself when the
// module connects on its own.
QStringList initialParams()
{
    return {
        QStringLiteral("SERVER NAME=") + ModuleSettings::databaseFolder(),
        QStringLiteral("USER NAME=") + ModuleSettings::databaseUser(),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

QStringList splitLines(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// An Oracle quoted identifier: the password may hold any character without
// changing what the statement does.
QString quotedPassword(const QString& password)
{
    QString quoted = password;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner),
      Database1(new db::Database(kDatabaseName, this)),
      siLangDispatcher_Main(new ui::LanguageDispatcher(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1->setObjectName(QStringLiteral("Database1"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    Database1->setParams(initialParams());
    Database1->afterConnect = [this](db::Database& database) { Database1AfterConnect(database); };
    DataModuleCreate();
}

void TDataModule_Library::DataModuleCreate()
{
    // The grid pack's localiser and its translation file belong to the
    // original toolkit; Qt's widgets carry their own texts. The dispatcher
    // starts at 1 but leaves the process's language alone until DBSync
    // says the session's: the host may already speak it.
}

QString TDataModule_Library::LeParametrosSessao()
{
    db::Query session(nullptr, QStringLiteral("data_base"));
    session.setSql(QStringLiteral("select * from norva.norva_session where name like '*BDE*%' order by n_value"));
    session.open();
    QString text;
    for (; !session.eof(); session.next()) {
        QString name = session.fieldByName(QStringLiteral("NAME")).asString();
        name.remove(kHandshakeMark);
        text += name + u'=' + session.fieldByName(QStringLiteral("C_VALUE")).asString() + QStringLiteral("\r\n");
    }
    session.close();

    db::Query remove(nullptr, QStringLiteral("data_base"));
    remove.setSql(QStringLiteral("delete norva.norva_session where name like '*BDE*%'"));
    remove.execSql();
    return text;
}

void TDataModule_Library::Database1AfterConnect(db::Database& database)
{
    db::Query query(nullptr, kDatabaseName);
    query.setSql(QStringLiteral("SET ROLE NORVA_USER IDENTIFIED BY ") + quotedPassword(ModuleSettings::rolePassword()));
    query.execSql();

    query.setSql(QStringLiteral("BEGIN NORVA.SET_NLS_PARAMETERS; END;"));
    query.execSql();

    bool ok = false;
    const double company = QLocale().toDouble(database.paramValue(QStringLiteral("DEFAULT COMPANY")), &ok);
    SetEmpresa(ok ? company : 1);
}

void TDataModule_Library::SetEmpresa(double code)
{
    db::Query query(nullptr, kDatabaseName);
    query.setSql(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;"));
    query.paramByName(QStringLiteral("empresa")).setAsFloat(code);
    query.execSql();
}

void TDataModule_Library::attachHostSession(void* handle)
{
    Database1->closeDatasets();
    Database1->close();
    Database1->adoptHandle(handle);
    const QString params = LeParametrosSessao();
    Database1->releaseHandle();
    Database1->setParams(splitLines(params));
    Database1->adoptHandle(handle);

    bool ok = false;
    const int language = Database1->paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    siLangDispatcher_Main->setActiveLanguage(ok ? language : 1);
}

} // namespace norva::session
