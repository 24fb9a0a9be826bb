/*
 * Turns the error number of a failed write into a translated sentence about the file.
 * sentenceFor() picks an untranslated literal, and fileWriteFailure() translates it on each call
 * and fills in the path. Only the fallback sentence has a place for the system's own text.
 */
#include "file_error_text.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace norva::db {

namespace {

// %1 is the file; %2, where present, the system's own text.
const char* sentenceFor(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        // The macro only marks the literal for extraction and returns it unchanged. Its context
        // must match the one passed to translate(), or the translation is not found.
        return QT_TRANSLATE_NOOP("norva::db::FileErrorText",
                                 "Não há espaço em disco para gravar o arquivo \"%1\"; nenhum arquivo foi gravado. "
                                 "Libere espaço no disco e tente de novo.");
    case EACCES:
    case EPERM:
        return QT_TRANSLATE_NOOP("norva::db::FileErrorText",
                                 "Sem permissão para gravar o arquivo \"%1\"; nenhum arquivo foi gravado. "
                                 "Escolha uma pasta em que você possa gravar.");
    case EROFS:
        return QT_TRANSLATE_NOOP("norva::db::FileErrorText",
                                 "A pasta do arquivo \"%1\" é somente leitura; nenhum arquivo foi gravado. Escolha "
                                 "outra pasta.");
    case ENOENT:
    case ENOTDIR:
        return QT_TRANSLATE_NOOP("norva::db::FileErrorText",
                                 "A pasta do arquivo \"%1\" não existe; nenhum arquivo foi gravado. Escolha uma pasta "
                                 "que exista.");
    case EISDIR:
        return QT_TRANSLATE_NOOP("norva::db::FileErrorText",
                                 "\"%1\" é uma pasta; nenhum arquivo foi gravado. Informe o nome de um arquivo.");
    case EIO:
        return QT_TRANSLATE_NOOP("norva::db::FileErrorText",
                                 "Erro de gravação no disco ao gravar o arquivo \"%1\"; nenhum arquivo foi gravado. "
                                 "Verifique o disco e tente de novo.");
    default:
        return QT_TRANSLATE_NOOP("norva::db::FileErrorText",
                                 "Não foi possível gravar o arquivo \"%1\" (%2); nenhum arquivo foi gravado.");
    }
}

} // namespace

QString fileWriteFailure(const QString& path, int errorNumber)
{
    const QString sentence = QCoreApplication::translate("norva::db::FileErrorText", sentenceFor(errorNumber));
    // Tested on the translated text, so a translation of the fallback must keep %2 for the
    // system's text to appear.
    if (!sentence.contains(QLatin1String("%2")))
        return sentence.arg(path);
    // Both values go into one arg() call, which replaces them in a single pass: a path such as
    // "a%2.txt" keeps its "%2". Chained calls would fill it with the error text.
    return sentence.arg(path, QString::fromLocal8Bit(std::strerror(errorNumber)));
}

} // namespace norva::db
