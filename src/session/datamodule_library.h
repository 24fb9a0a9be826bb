#pragma once

// The data module: the module's one connection object Database1 ("Data_Base",
// on which every query of the module runs) and the interface-language
// dispatcher. The host hands its session over through DBSync; the handshake
// parameters travel through "*BDE*" rows of norva.norva_session.

#include "platform/db/database.h"
#include "platform/ui/window/language_dispatcher.h"

#include <QObject>
#include <QString>

namespace norva::session {

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner);

    db::Database* Database1;
    ui::LanguageDispatcher* siLangDispatcher_Main;

    // Reads and deletes the handshake rows; returns the parameter list as
    // text, each line "name=value" ended by a carriage return and line feed.
    QString LeParametrosSessao();
    // Runs only when Database1 connects with its own parameters; its last
    // step makes the default company current through SetEmpresa.
    void Database1AfterConnect(db::Database& database);
    // Makes a company the session's current company.
    void SetEmpresa(double code);

    // Attaches Database1 to the host's handle and takes over the parameters
    // the host left on the session (closing every query open on it first).
    void attachHostSession(void* handle);

private:
    void DataModuleCreate();
};

} // namespace norva::session
