#include "file_error_text.h"

#include <cerrno>
#include <cstring>

namespace norva::db {

QString fileWriteFailure(const QString& path, int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Não há espaço em disco para gravar o arquivo \"%1\"; nenhum arquivo foi gravado. "
                              "Libere espaço no disco e tente de novo.")
            .arg(path);
    case EACCES:
    case EPERM:
        return QStringLiteral("Sem permissão para gravar o arquivo \"%1\"; nenhum arquivo foi gravado. "
                              "Escolha uma pasta em que você possa gravar.")
            .arg(path);
    case EROFS:
        return QStringLiteral("A pasta do arquivo \"%1\" é somente leitura; nenhum arquivo foi gravado. "
                              "Escolha outra pasta.")
            .arg(path);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("A pasta do arquivo \"%1\" não existe; nenhum arquivo foi gravado. "
                              "Escolha uma pasta que exista.")
            .arg(path);
    case EISDIR:
        return QStringLiteral("\"%1\" é uma pasta; nenhum arquivo foi gravado. Informe o nome de um arquivo.")
            .arg(path);
    case EIO:
        return QStringLiteral("Erro de gravação no disco ao gravar o arquivo \"%1\"; nenhum arquivo foi gravado. "
                              "Verifique o disco e tente de novo.")
            .arg(path);
    default:
        return QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2); nenhum arquivo foi gravado.")
            .arg(path, QString::fromLocal8Bit(std::strerror(errorNumber)));
    }
}

} // namespace norva::db
