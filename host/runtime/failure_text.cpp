/*
 * Turns the exception in flight, or an engine's raw error text, into words for the user. The
 * functions named current rethrow the exception inside a try block and pick the text by its type.
 * rethrowForUser does the same but throws the result on as a HostError, whose message and detail
 * those functions can read back further up. Raw engine text goes first to the database's own
 * translations, then to the table of host messages here, and is shown as it is when neither knows
 * it.
 */
#include "failure_text.h"

#include "host_error.h"
#include "platform/db/errors.h"
#include "platform/db/connection.h"
#include "server/database_server.h"

#include <QCoreApplication>

#include <exception>
#include <new>

namespace norva::host {

namespace {

// A failure the host says in its own words: either of its texts in the raw
// text gives the message.
struct HostTranslation {
    // Matched as a case-sensitive substring, so the engine may put more words around it.
    const char* rawTexts[2]; // the second may be null
    const char* message;     // marked for translation
};

// The failures that can strike before the database's own translations can
// be read: the data file cannot be opened or read at all, or memory ran out.
const HostTranslation kHostTranslations[] = {
    {{"unable to open database file"},
     QT_TRANSLATE_NOOP("norva::host::FailureText",
                       "Não foi possível abrir o arquivo do banco de dados. Verifique se a pasta existe e se você tem permissão de "
                       "acesso a ela.")},
    {{"database disk image is malformed", "file is not a database"},
     QT_TRANSLATE_NOOP("norva::host::FailureText",
                       "O arquivo do banco de dados está danificado. Restaure uma cópia de segurança; nada foi gravado.")},
    {{"readonly database"},
     QT_TRANSLATE_NOOP("norva::host::FailureText",
                       "O banco de dados está disponível somente para leitura. A alteração não foi gravada; peça permissão de "
                       "gravação na pasta do banco de dados.")},
    {{"database or disk is full"},
     QT_TRANSLATE_NOOP("norva::host::FailureText",
                       "Não há espaço em disco para gravar os dados. Nada foi gravado; libere espaço no disco e tente de novo.")},
    {{"disk I/O error"},
     QT_TRANSLATE_NOOP("norva::host::FailureText",
                       "Erro de leitura ou gravação no disco do banco de dados. Nada foi gravado; verifique o disco e tente de novo.")},
    {{"bad_alloc", "out of memory"},
     QT_TRANSLATE_NOOP("norva::host::FailureText",
                       "Não há memória suficiente para concluir a operação. Nada foi gravado; restrinja o comando (menos linhas ou "
                       "colunas) e tente de novo.")},
};

QString hostTranslation(const QString& raw)
{
    // The first entry with a matching text wins.
    for (const HostTranslation& translation : kHostTranslations) {
        for (const char* text : translation.rawTexts) {
            // Entries with one raw text leave the second pointer null through aggregate
            // initialisation, hence the test before the search.
            if (text && raw.contains(QLatin1String(text)))
                return QCoreApplication::translate("norva::host::FailureText", translation.message);
        }
    }
    return QString();
}

} // namespace

QString memoryText()
{
    // Goes through the table so that the wording for lack of memory stands in one place.
    return hostTranslation(QStringLiteral("bad_alloc"));
}

QString currentFailureText()
{
    try {
        // With no exception in flight this statement ends the process through std::terminate.
        throw;
    } catch (const db::Abort&) {
        return QString();
    } catch (const db::DatabaseError& e) {
        return e.message();
    } catch (const HostError& e) {
        // HostError and std::bad_alloc both derive from std::exception, so their handlers must
        // stay above that one; below it they would not be reached.
        return e.message();
    } catch (const std::bad_alloc&) {
        return memoryText();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("norva::host::FailureText", "Erro desconhecido.");
    }
}

QString currentFailureDetail()
{
    try {
        throw;
    } catch (const HostError& e) {
        return e.detail();
    } catch (...) {
        return QString();
    }
}

QString userFailureText(const QString& raw, db::Connection* connection)
{
    if (connection) {
        const QString translated = server::userErrorMessage(*connection, raw);
        // An empty translation means the database does not know the text, and the host's own table
        // is tried next.
        if (!translated.isEmpty())
            return translated;
    }
    const QString own = hostTranslation(raw);
    return own.isEmpty() ? raw : own;
}

void rethrowForUser(db::Connection* connection)
{
    try {
        // An exception that matches neither handler leaves the function from here, unchanged.
        throw;
    } catch (const db::DatabaseError& e) {
        const QString message = userFailureText(e.message(), connection);
        // The detail stays empty when no translation was found, so the same text is not shown
        // twice.
        throw HostError(message, message == e.message() ? QString() : e.message());
    } catch (const std::bad_alloc&) {
        throw HostError(memoryText(), QStringLiteral("std::bad_alloc"));
    }
}

} // namespace norva::host
