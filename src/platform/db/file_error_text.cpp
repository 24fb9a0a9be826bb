#include "file_error_text.h"

#include <cerrno>
#include <cstring>

namespace norva::db {

namespace {

struct Sentence {
    const char* portuguese;
    const char* spanish;
    const char* english;

    QString in(int language) const
    {
        return QString::fromUtf8(language == 2 ? spanish : language == 3 ? english : portuguese);
    }
};

// %1 is the file; %2, where present, the system's own text.
Sentence sentenceFor(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return {"Não há espaço em disco para gravar o arquivo \"%1\"; nenhum arquivo foi gravado. "
                "Libere espaço no disco e tente de novo.",
                "No hay espacio en disco para grabar el archivo \"%1\"; no se grabó ningún archivo. "
                "Libere espacio en el disco e intente de nuevo.",
                "There is no disk space left to write the file \"%1\"; no file was written. "
                "Free some disk space and try again."};
    case EACCES:
    case EPERM:
        return {"Sem permissão para gravar o arquivo \"%1\"; nenhum arquivo foi gravado. "
                "Escolha uma pasta em que você possa gravar.",
                "Sin permiso para grabar el archivo \"%1\"; no se grabó ningún archivo. "
                "Elija una carpeta en la que pueda grabar.",
                "No permission to write the file \"%1\"; no file was written. "
                "Choose a folder you may write to."};
    case EROFS:
        return {"A pasta do arquivo \"%1\" é somente leitura; nenhum arquivo foi gravado. Escolha outra pasta.",
                "La carpeta del archivo \"%1\" es solo de lectura; no se grabó ningún archivo. Elija otra carpeta.",
                "The folder of the file \"%1\" is read-only; no file was written. Choose another folder."};
    case ENOENT:
    case ENOTDIR:
        return {"A pasta do arquivo \"%1\" não existe; nenhum arquivo foi gravado. Escolha uma pasta que exista.",
                "La carpeta del archivo \"%1\" no existe; no se grabó ningún archivo. Elija una carpeta que exista.",
                "The folder of the file \"%1\" does not exist; no file was written. Choose a folder that exists."};
    case EISDIR:
        return {"\"%1\" é uma pasta; nenhum arquivo foi gravado. Informe o nome de um arquivo.",
                "\"%1\" es una carpeta; no se grabó ningún archivo. Informe el nombre de un archivo.",
                "\"%1\" is a folder; no file was written. Give the name of a file."};
    case EIO:
        return {"Erro de gravação no disco ao gravar o arquivo \"%1\"; nenhum arquivo foi gravado. "
                "Verifique o disco e tente de novo.",
                "Error de escritura en el disco al grabar el archivo \"%1\"; no se grabó ningún archivo. "
                "Verifique el disco e intente de nuevo.",
                "A disk error occurred while writing the file \"%1\"; no file was written. "
                "Check the disk and try again."};
    default:
        return {"Não foi possível gravar o arquivo \"%1\" (%2); nenhum arquivo foi gravado.",
                "No fue posible grabar el archivo \"%1\" (%2); no se grabó ningún archivo.",
                "The file \"%1\" could not be written (%2); no file was written."};
    }
}

} // namespace

QString fileWriteFailure(const QString& path, int errorNumber, int language)
{
    const QString sentence = sentenceFor(errorNumber).in(language);
    if (!sentence.contains(QLatin1String("%2")))
        return sentence.arg(path);
    return sentence.arg(path, QString::fromLocal8Bit(std::strerror(errorNumber)));
}

} // namespace norva::db
