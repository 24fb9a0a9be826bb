#pragma once

// What every engine builds and gives each session, whatever the engine: the
// suite's schemas, its package routines, the SQL scripts a new database is
// made from, and the steps of a creation a test can stop at.

#include "routines.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace norva::server {

// The suite's schemas: NORVA, NORVA_FIN, NORVA_FIS and SYS. Every session
// this side opens is given them, so SCHEMA.TABLE names a table of the data
// file only for these.
QStringList suiteSchemas();

// The package routines every session has: NORVA.PKG_NORVA.*,
// NORVA.SET_NLS_PARAMETERS, NORVA.PKG_ERRO.MENSAGEM_ERRO,
// NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.*, NORVA_FIS.PKG_CONTABILIZACAO.*
// and SYS.SET_ROLE.
std::vector<RoutineDefinition> suiteRoutines();

// One of the server's SQL scripts (schema.sql, error_messages.sql,
// demo_data.sql); throws DatabaseError when it is missing.
QString serverScript(const QString& name);

// For tests: called with the name of each step of a creation as it ends
// ("schema", "error messages", "demo data", "password", "built"), so a test
// can stop or fail a creation at a chosen point. An empty hook removes it.
void setCreationStepHook(std::function<void(const QString& step)> hook);

// Reports a finished step of a creation to the hook.
void reportCreationStep(const QString& step);

} // namespace norva::server
