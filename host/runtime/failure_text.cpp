#include "failure_text.h"

#include "host_error.h"
#include "host_texts.h"
#include "platform/db/errors.h"
#include "platform/db/connection.h"
#include "server/database_server.h"

#include <exception>
#include <new>

namespace norva::host {

namespace {

// A failure the host says in its own words: either of its texts in the raw
// text gives the message.
struct HostTranslation {
    const char* rawTexts[2]; // the second may be null
    const char* portuguese;
    const char* spanish;
    const char* english;
};

// The failures that can strike before the database's own translations can
// be read: the data file cannot be opened or read at all, or memory ran out.
const HostTranslation kHostTranslations[] = {
    {{"unable to open database file"},
     "Não foi possível abrir o arquivo do banco de dados. Verifique se a pasta existe e se você tem permissão de "
     "acesso a ela.",
     "No fue posible abrir el archivo de la base de datos. Verifique que la carpeta exista y que tenga permiso de "
     "acceso a ella.",
     "The database file could not be opened. Check that the folder exists and that you may access it."},
    {{"database disk image is malformed", "file is not a database"},
     "O arquivo do banco de dados está danificado. Restaure uma cópia de segurança; nada foi gravado.",
     "El archivo de la base de datos está dañado. Restaure una copia de seguridad; no se grabó nada.",
     "The database file is damaged. Restore a backup copy; nothing was saved."},
    {{"readonly database"},
     "O banco de dados está disponível somente para leitura. A alteração não foi gravada; peça permissão de "
     "gravação na pasta do banco de dados.",
     "La base de datos está disponible solo para lectura. El cambio no se grabó; pida permiso de escritura en la "
     "carpeta de la base de datos.",
     "The database is available for reading only. The change was not saved; ask for write permission on the "
     "database folder."},
    {{"database or disk is full"},
     "Não há espaço em disco para gravar os dados. Nada foi gravado; libere espaço no disco e tente de novo.",
     "No hay espacio en disco para grabar los datos. No se grabó nada; libere espacio en el disco e intente de "
     "nuevo.",
     "There is no disk space left to save the data. Nothing was saved; free some disk space and try again."},
    {{"disk I/O error"},
     "Erro de leitura ou gravação no disco do banco de dados. Nada foi gravado; verifique o disco e tente de novo.",
     "Error de lectura o escritura en el disco de la base de datos. No se grabó nada; verifique el disco e intente "
     "de nuevo.",
     "Read or write error on the database disk. Nothing was saved; check the disk and try again."},
    {{"bad_alloc", "out of memory"},
     "Não há memória suficiente para concluir a operação. Nada foi gravado; restrinja o comando (menos linhas ou "
     "colunas) e tente de novo.",
     "No hay memoria suficiente para concluir la operación. No se grabó nada; restrinja el comando (menos filas o "
     "columnas) e intente de nuevo.",
     "There is not enough memory to finish the operation. Nothing was saved; narrow the statement (fewer rows or "
     "columns) and try again."},
};

QString hostTranslation(const QString& raw)
{
    for (const HostTranslation& translation : kHostTranslations) {
        for (const char* text : translation.rawTexts) {
            if (text && raw.contains(QLatin1String(text)))
                return hostText(translation.portuguese, translation.spanish, translation.english);
        }
    }
    return QString();
}

} // namespace

QString memoryText()
{
    return hostTranslation(QStringLiteral("bad_alloc"));
}

QString currentFailureText()
{
    try {
        throw;
    } catch (const db::Abort&) {
        return QString();
    } catch (const db::DatabaseError& e) {
        return e.message();
    } catch (const HostError& e) {
        return e.message();
    } catch (const std::bad_alloc&) {
        return memoryText();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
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
        if (!translated.isEmpty())
            return translated;
    }
    const QString own = hostTranslation(raw);
    return own.isEmpty() ? raw : own;
}

void rethrowForUser(db::Connection* connection)
{
    try {
        throw;
    } catch (const db::DatabaseError& e) {
        const QString message = userFailureText(e.message(), connection);
        throw HostError(message, message == e.message() ? QString() : e.message());
    } catch (const std::bad_alloc&) {
        throw HostError(memoryText(), QStringLiteral("std::bad_alloc"));
    }
}

} // namespace norva::host
