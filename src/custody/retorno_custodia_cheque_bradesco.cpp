#include "retorno_custodia_cheque_bradesco.h"

#include "custody/campos.h"
#include "custody/windows1252.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/prompts.h"
#include "session/database_routines.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace norva::custody {

namespace {

const QString kDatabase = QStringLiteral("Data_Base");

// Every field of the file lies within the first 144 characters; longer
// lines are read to their end but only this much of them is kept.
constexpr qsizetype kLarguraLida = 250;
constexpr qint64 kBloco = qint64{64} * 1024;

[[noreturn]] void FalhaArquivo(const QString& caminho, const QString& motivo)
{
    const QString mensagem =
        QStringLiteral("Não foi possível ler o arquivo de retorno \"%1\": %2").arg(caminho, motivo);
    throw std::runtime_error(mensagem.toStdString());
}

// The lines of the return file, split at CR LF, LF or CR. A terminator at
// the very end does not start another line.
class ArquivoRetorno {
public:
    explicit ArquivoRetorno(const QString& caminho) : caminho_(caminho), arquivo_(caminho)
    {
        const QFileInfo info(caminho);
        if (caminho.isEmpty() || !info.exists())
            FalhaArquivo(caminho, QStringLiteral("o arquivo não existe."));
        if (info.isDir())
            FalhaArquivo(caminho, QStringLiteral("o caminho é uma pasta, não um arquivo."));
        if (!arquivo_.open(QIODevice::ReadOnly))
            FalhaArquivo(caminho, arquivo_.errorString());
    }

    bool fim()
    {
        consomeLFPendente();
        return !disponivel();
    }

    QString proximaLinha()
    {
        consomeLFPendente();
        QByteArray linha;
        while (disponivel()) {
            const char* inicio = bloco_.constData() + pos_;
            const qsizetype resto = bloco_.size() - pos_;
            qsizetype fimLinha = 0;
            while (fimLinha < resto && inicio[fimLinha] != '\r' && inicio[fimLinha] != '\n')
                ++fimLinha;
            linha.append(inicio, std::min(fimLinha, kLarguraLida - linha.size()));
            if (fimLinha < resto) {
                pularLF_ = inicio[fimLinha] == '\r';
                pos_ += fimLinha + 1;
                break;
            }
            pos_ = bloco_.size();
        }
        return DecodeWindows1252(linha);
    }

private:
    // True when a byte is waiting, reading the next block when needed.
    bool disponivel()
    {
        if (pos_ < bloco_.size())
            return true;
        bloco_.resize(kBloco);
        const qint64 lidos = arquivo_.read(bloco_.data(), kBloco);
        if (lidos < 0)
            FalhaArquivo(caminho_, arquivo_.errorString());
        bloco_.resize(lidos);
        pos_ = 0;
        return lidos > 0;
    }

    // The LF of a CR LF whose CR ended the previous line.
    void consomeLFPendente()
    {
        if (!pularLF_)
            return;
        pularLF_ = false;
        if (disponivel() && bloco_[pos_] == '\n')
            ++pos_;
    }

    QString caminho_;
    QFile arquivo_;
    QByteArray bloco_;
    qsizetype pos_ = 0;
    bool pularLF_ = false;
};

// A number written with at least `digitos` digits, zero-filled.
QString ComZeros(const db::Field& campo, int digitos)
{
    const double valor = std::round(campo.isNull() ? 0.0 : campo.asFloat());
    const QString texto = QString::number(std::fabs(valor), 'f', 0).rightJustified(digitos, u'0');
    return valor < 0 ? QStringLiteral("-") + texto : texto;
}

[[noreturn]] void RecusaCabecalho(TF_RetornoCustodiaChequeDetalhe& window, const QString& mensagem)
{
    ui::showMessage(mensagem, ui::MessageIcon::Warning);
    window.MainTable->edit();
    throw db::Abort();
}

[[noreturn]] void Recusa(TF_RetornoCustodiaChequeDetalhe& window, const QString& detalhe, qint64 linha)
{
    ErroImportacao(window, detalhe + QStringLiteral(". Linha: ") + QString::number(linha));
    throw db::Abort();
}

void VerificaCabecalho(TF_RetornoCustodiaChequeDetalhe& window, const QString& cabecalho)
{
    db::Query& principal = *window.MainTable;
    if (TrimBlanks(Campo(cabecalho, 78, 5)) != u"COMPE")
        RecusaCabecalho(window, QStringLiteral("O Arquivo que está sendo importado não satisfaz o layout de retorno. "
                                               "Por favor verifique!"));
    if (TrimBlanks(Campo(cabecalho, 48, 4)) != ComZeros(principal.fieldByName(QStringLiteral("CODIGO_AGENCIA")), 4))
        RecusaCabecalho(window, QStringLiteral("O Arquivo que está sendo importado pertence a outra Agência. "
                                               "Por favor verifique!"));
    if (TrimBlanks(Campo(cabecalho, 56, 10)) != ComZeros(principal.fieldByName(QStringLiteral("NUMERO_CONTA")), 10))
        RecusaCabecalho(window, QStringLiteral("O Arquivo que está sendo importado não pertence a Conta Corrente "
                                               "informada. Por favor verifique a Conta!"));
}

// Positions 1-47 hold nothing but '9' (or nothing at all).
bool LinhaRodape(const QString& linha)
{
    const QString inicio = TrimBlanks(Campo(linha, 1, 47));
    return std::all_of(inicio.begin(), inicio.end(), [](QChar c) { return c == u'9'; });
}

struct ChequeCmc7 {
    int cheques = 0;     // cheques whose CMC-7 line the key spells
    db::Value item;      // the newest custody item of the one cheque
    QString codigoBarra; // that CMC-7 line
};

// The three look-ups of the cheque lines, each on a temporary query of its
// own, prepared once per import and opened again for every line.
class Consultas {
public:
    Consultas()
    {
        item_.sql().setLines({
            QStringLiteral("SELECT /*PRG #8804*/ ID_CUSTODIA_CHEQUE_ITEM"),
            QStringLiteral("FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM"),
            QStringLiteral("WHERE ID_CUSTODIA_CHEQUE_ITEM = :ID"),
        });
        // The database takes the positions of the line.
        cmc7_.sql().setLines({
            QStringLiteral("SELECT /*PRG #8804*/ CP.CODIGO_BARRA,"),
            QStringLiteral("       (SELECT MAX(I.ID_CUSTODIA_CHEQUE_ITEM) FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM I"),
            QStringLiteral("         WHERE I.SEQUENCIAL_CHEQUE_PRE = CP.SEQUENCIAL_CHEQUE_PRE) ID_CUSTODIA_CHEQUE_ITEM"),
            QStringLiteral("FROM NORVA_FIN.CHEQUE_PRE CP,"),
            QStringLiteral("     (SELECT SUBSTR(:CODIGO_BARRA_TXT, 1, 3) \"Comp. de Origem\","),
            QStringLiteral("             SUBSTR(:CODIGO_BARRA_TXT, 4, 3) \"Número do Banco\","),
            QStringLiteral("             SUBSTR(:CODIGO_BARRA_TXT, 7, 4) \"Número da Agência\","),
            QStringLiteral("             SUBSTR(:CODIGO_BARRA_TXT, 11, 1) \"C2\","),
            QStringLiteral("             SUBSTR(:CODIGO_BARRA_TXT, 14, 10) \"Número da Conta Corrente\","),
            QStringLiteral("             SUBSTR(:CODIGO_BARRA_TXT, 24, 1) \"C1\","),
            QStringLiteral("             SUBSTR(:CODIGO_BARRA_TXT, 25, 6) \"Número do cheque\","),
            QStringLiteral("             SUBSTR(:CODIGO_BARRA_TXT, 31, 1) \"C3\","),
            QStringLiteral("             SUBSTR(:CODIGO_BARRA_TXT, 51, 1) \"Tipo do Cheque\""),
            QStringLiteral("        FROM DUAL) L"),
            QStringLiteral("WHERE CP.CODIGO_BARRA = L.\"Número do Banco\" || L.\"Número da Agência\" || L.\"C2\""),
            QStringLiteral("   || L.\"Comp. de Origem\" || L.\"Número do cheque\" || L.\"Tipo do Cheque\""),
            QStringLiteral("   || L.\"C1\" || L.\"Número da Conta Corrente\" || L.\"C3\""),
        });
        quantidade_.sql().setLines({
            QStringLiteral("SELECT /*PRG #8804*/ COUNT(*) QUANTIDADE"),
            QStringLiteral("FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM"),
            QStringLiteral("WHERE ID_CUSTODIA_CHEQUE_ITEM = :ID"),
        });
    }

    // The custody item of that number, or null.
    db::Value item(const QString& numero)
    {
        abre(item_, QStringLiteral("ID"), numero);
        return item_.isEmpty() ? db::Value() : item_.field(0).value();
    }

    // The cheques whose CMC-7 line a cheque line spells.
    ChequeCmc7 chequeCmc7(const QString& chave)
    {
        abre(cmc7_, QStringLiteral("CODIGO_BARRA_TXT"), chave);
        ChequeCmc7 resultado;
        resultado.cheques = cmc7_.recordCount();
        if (resultado.cheques > 0) {
            resultado.codigoBarra = cmc7_.fieldByName(QStringLiteral("CODIGO_BARRA")).asString();
            resultado.item = cmc7_.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_ITEM")).value();
        }
        return resultado;
    }

    // Return items stored before this import for that custody item.
    int quantidadeImportada(const QString& item)
    {
        abre(quantidade_, QStringLiteral("ID"), item);
        return quantidade_.fieldByName(QStringLiteral("QUANTIDADE")).asInteger();
    }

private:
    static void abre(db::Query& consulta, const QString& parametro, const QString& valor)
    {
        consulta.close();
        consulta.paramByName(parametro).setAsString(valor);
        consulta.open();
    }

    db::Query item_{nullptr, kDatabase};
    db::Query cmc7_{nullptr, kDatabase};
    db::Query quantidade_{nullptr, kDatabase};
};

// The custody item a cheque line answers; refuses the file when none.
db::Value ItemDaLinha(TF_RetornoCustodiaChequeDetalhe& window, Consultas& consultas, const QString& texto,
                      qint64 linha)
{
    const QString numero = RemoveZerosEsquerda(TrimBlanks(Campo(texto, 132, 13)));
    if (!numero.isEmpty()) {
        db::Value item = consultas.item(numero);
        if (item.isNull())
            Recusa(window, QStringLiteral("Item da custódia não encontrado: ") + numero, linha);
        return item;
    }
    // Read at the line's own positions: blanks at its start are part of it.
    const QString chave = Campo(texto, 1, 53);
    const ChequeCmc7 cheque = consultas.chequeCmc7(chave);
    if (cheque.cheques > 1)
        Recusa(window, QStringLiteral("Há mais de um cheque cadastrado com o CMC-7 ") + cheque.codigoBarra, linha);
    if (cheque.cheques == 0 || cheque.item.isNull())
        Recusa(window, QStringLiteral("Cheque não encontrado: ") + TrimBlanks(chave), linha);
    return cheque.item;
}

void VerificaJanela(const TF_RetornoCustodiaChequeDetalhe& window)
{
    if (!window.MainTable || !window.Q_RetornoCustodia)
        throw std::invalid_argument("A janela de retorno de custódia não informou MainTable e Q_RetornoCustodia.");
    // Appending to a query without a cache would write each row at once.
    if (!window.Q_RetornoCustodia->active() || !window.Q_RetornoCustodia->cachedUpdates())
        throw std::invalid_argument("Q_RetornoCustodia deve estar aberta e com atualizações em cache.");
}

} // namespace

QString RemoveZerosEsquerda(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == u'0')
        ++i;
    return texto.mid(i);
}

void ErroImportacao(TF_RetornoCustodiaChequeDetalhe& window, const QString& detalhe)
{
    ui::showMessage(QStringLiteral("Não foi possível importar os dados do arquivo selecionado! ") + detalhe,
                    ui::MessageIcon::Error);
    if (window.Q_RetornoCustodia)
        window.Q_RetornoCustodia->cancelUpdates();
    if (window.MainTable)
        window.MainTable->edit();
}

void RetornoCustodiaChequeBradesco(TF_RetornoCustodiaChequeDetalhe& window)
{
    VerificaJanela(window);
    db::Query& principal = *window.MainTable;
    db::Query& itens = *window.Q_RetornoCustodia;
    const db::Value idRetorno = principal.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).value();

    ArquivoRetorno arquivo(principal.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString());
    qint64 linha = 1;
    VerificaCabecalho(window, arquivo.proximaLinha());

    // Items answered by earlier lines of this file: the database does not
    // see them until the cache is applied.
    QSet<QString> importados;
    Consultas consultas;
    while (!arquivo.fim()) {
        const QString texto = arquivo.proximaLinha();
        ++linha;
        if (LinhaRodape(texto))
            continue;
        const db::Value item = ItemDaLinha(window, consultas, texto, linha);
        const QString numero = item.toString();
        if (importados.contains(numero) || consultas.quantidadeImportada(numero) != 0)
            Recusa(window, QStringLiteral("Existem registros que já foram importados anteriormente"), linha);
        importados.insert(numero);

        const double id = session::ProximoSequencial(QStringLiteral("NORVA_FIN.SQ_CUSTODIA_RETORNO_ITEM"));
        itens.append();
        itens.fieldByName(QStringLiteral("ID_CUSTODIA_RETORNO_ITEM")).setAsFloat(id);
        itens.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setValue(idRetorno);
        itens.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_ITEM")).setValue(item);
        itens.post();
    }
    itens.applyUpdates();
}

} // namespace norva::custody
