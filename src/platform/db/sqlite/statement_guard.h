#pragma once

// What SQL text may do on a data file. Statements come from the program and
// from users (the console, a filter's criterion), and the engine cannot tell
// them apart, so every statement prepared from SQL text is held to the same
// rule: it works on the database's own tables and nothing else. It may not
// reach other files (ATTACH, VACUUM INTO), the engine's settings and internals
// (PRAGMA, fts3_tokenizer, virtual tables) or the transaction, which belongs
// to the data layer (BEGIN, COMMIT, ROLLBACK, SAVEPOINT, END). The engine's
// own statements (the data layer's transactions, its look-ups of a table's
// columns) run inside an EngineStatements scope and pass.
// A refusal fails the prepare with an ORA-01031 text naming what was refused;
// the error messages of the database say it to the user.

#include <QString>

struct sqlite3;

namespace norva::db::sqlite {

// Turns on the engine's defenses on a data file connection (defensive
// mode, no FTS3 tokenizer registration, no attached files) and installs the
// authorizer.
void installStatementGuard(sqlite3* db);

// The refusal of the last statement the guard refused on this thread, once;
// empty when there is none waiting.
QString takeStatementDenial();

// Throws the refusal of a statement the authorizer never sees (VACUUM),
// given the translated SQLite text.
void refuseUnguardedStatement(const QString& translatedSql);

// While one lives on this thread, the authorizer lets every statement pass:
// for the engine's own statements only, never for SQL text from outside.
class EngineStatements {
public:
    EngineStatements();
    ~EngineStatements();
    EngineStatements(const EngineStatements&) = delete;
    EngineStatements& operator=(const EngineStatements&) = delete;
};

} // namespace norva::db::sqlite
