#include "remessa_custodia_cheque_bradesco.h"

#include "custody/campos.h"
#include "custody/windows1252.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/prompts.h"

#include <QDateTime>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace norva::custody {

namespace {

constexpr int kLarguraRegistro = 250;
constexpr int kLarguraMaximaNome = 21;

// The text after the last folder or drive separator.
QString ParteNome(const QString& caminho)
{
    qsizetype separador = std::max(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\'));
    if (separador < 0 && caminho.size() >= 2 && caminho[1] == u':' && caminho[0].isLetter())
        separador = 1;
    return caminho.mid(separador + 1);
}

[[noreturn]] void FalhaArquivo(const QString& acao, const QString& caminho, const QString& motivo)
{
    const QString mensagem = QStringLiteral("Não foi possível %1 o arquivo \"%2\": %3").arg(acao, caminho, motivo);
    throw std::runtime_error(mensagem.toStdString());
}

// One record being built: each field fitted as FormataCampo fits it (always
// cut) and encoded straight into Windows-1252 bytes.
class Registro {
public:
    explicit Registro(char tipo)
    {
        bytes_.reserve(kLarguraRegistro + 2);
        bytes_.append(tipo);
    }

    Registro& A(QStringView valor, int tamanho) { return ajusta(valor, u'A', tamanho); }
    Registro& N(QStringView valor, int tamanho) { return ajusta(valor, u'N', tamanho); }
    Registro& zeros(int tamanho) { return N(QStringView(), tamanho); }

    Registro& constante(const char* texto)
    {
        bytes_.append(texto);
        return *this;
    }

    Registro& brancos(int tamanho)
    {
        bytes_.append(tamanho, ' ');
        return *this;
    }

    // A date as "YYYYMMDD"; blanks when it is null.
    Registro& anoMesDia(const db::Field& campo)
    {
        const QDate data = campo.isNull() ? QDate() : campo.asDateTime().date();
        return digitos(data.isValid(), 8, "%04d%02d%02d", data.year(), data.month(), data.day());
    }

    // A time as "HHMMSS" (hours 00-23); blanks when it is null.
    Registro& horaMinutoSegundo(const db::Field& campo)
    {
        const QDateTime valor = campo.isNull() ? QDateTime() : campo.asDateTime();
        const QTime hora = valor.time();
        return digitos(valor.isValid(), 6, "%02d%02d%02d", hora.hour(), hora.minute(), hora.second());
    }

    // The finished record with its CR LF.
    const QByteArray& linha()
    {
        if (bytes_.size() != kLarguraRegistro)
            throw std::logic_error("registro de remessa fora da largura de 250 caracteres");
        bytes_.append("\r\n", 2);
        return bytes_;
    }

private:
    Registro& ajusta(QStringView valor, char16_t tipo, int tamanho)
    {
        const QStringView texto = TrimBlanks(valor).left(tamanho);
        const qsizetype resto = tamanho - texto.size();
        if (tipo == u'N')
            bytes_.append(resto, '0');
        AppendWindows1252(bytes_, texto);
        if (tipo == u'A')
            bytes_.append(resto, ' ');
        return *this;
    }

    Registro& digitos(bool valido, int tamanho, const char* formato, int a, int b, int c)
    {
        char texto[40];
        const int n = valido ? std::snprintf(texto, sizeof texto, formato, a, b, c) : 0;
        const int usados = std::clamp(n, 0, tamanho);
        bytes_.append(texto, usados);
        return brancos(tamanho - usados);
    }

    QByteArray bytes_;
};

// The columns of the cheques' query a detail needs, looked up once; a
// missing one throws the data layer's error.
struct ColunasDetalhe {
    explicit ColunasDetalhe(db::Query& q)
        : codigoBarra(q.fieldByName(QStringLiteral("CODIGO_BARRA"))),
          valorCheque(q.fieldByName(QStringLiteral("VALOR_CHEQUE"))),
          data(q.fieldByName(QStringLiteral("DATA"))),
          vencimento(q.fieldByName(QStringLiteral("VENCIMENTO"))),
          codigoClienteEmitente(q.fieldByName(QStringLiteral("CODIGO_CLIENTE_EMITENTE"))),
          cgc(q.fieldByName(QStringLiteral("CGC"))),
          tipoPessoa(q.fieldByName(QStringLiteral("TIPO_PESSOA"))),
          idCustodiaCheque(q.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE"))),
          idCustodiaChequeItem(q.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_ITEM"))),
          sequencialLinha(q.fieldByName(QStringLiteral("SEQUENCIAL_LINHA")))
    {
    }

    db::Field& codigoBarra;
    db::Field& valorCheque;
    db::Field& data;
    db::Field& vencimento;
    db::Field& codigoClienteEmitente;
    db::Field& cgc;
    db::Field& tipoPessoa;
    db::Field& idCustodiaCheque;
    db::Field& idCustodiaChequeItem;
    db::Field& sequencialLinha;
};

QString Valor(db::Query& q, const char* coluna)
{
    return q.fieldByName(QString::fromLatin1(coluna)).asString();
}

// The account fields come from the current (first) row of the cheques.
Registro Cabecalho(db::Query& lote, db::Query& cheques)
{
    const db::Field& dataEnvio = lote.fieldByName(QStringLiteral("DATA_ENVIO"));
    Registro r('0');
    r.anoMesDia(dataEnvio).constante("CUSTODIA").N(u"0", 5);
    r.N(Valor(cheques, "CODIGO_EMPRESA_CUSTODIA"), 6).horaMinutoSegundo(dataEnvio).constante("237");
    r.N(Valor(cheques, "CODIGO_AGENCIA"), 5).N(Valor(cheques, "NUMERO_CONTA"), 13);
    r.A(Valor(cheques, "DIGITO"), 1).brancos(1).N(Valor(cheques, "CODIGO_FILIAL_CUSTODIA"), 5);
    r.brancos(118).constante("0000000001").brancos(60);
    return r;
}

// Positions 67-82: the issuer's taxpayer number in three parts.
void Emitente(Registro& r, const ColunasDetalhe& c)
{
    if (c.codigoClienteEmitente.isNull()) {
        r.zeros(9).zeros(5).zeros(2);
        return;
    }
    const QString numero = c.cgc.asString();
    const QStringView cgc(numero);
    if (c.tipoPessoa.asString() == u"J") {
        r.N(cgc.mid(0, 8), 9).N(cgc.mid(8, 4), 5).N(cgc.mid(12, 2), 2);
        return;
    }
    r.N(cgc.mid(0, 9), 9).zeros(5).N(cgc.mid(9, 2), 2);
}

Registro Detalhe(const ColunasDetalhe& c)
{
    const QString codigoBarra = c.codigoBarra.asString();
    const QStringView barra(codigoBarra);
    const QString lote = c.idCustodiaCheque.asString();
    Registro r('1');
    r.A(barra.mid(8, 3), 3).A(barra.mid(0, 3), 3).A(barra.mid(3, 4), 4).A(barra.mid(18, 1), 1);
    r.N(barra.mid(19, 10), 12).A(barra.mid(7, 1), 1).A(barra.mid(11, 6), 6).A(barra.mid(29, 1), 1);
    r.N(c.valorCheque.asString(), 17);
    // The cheque type goes as it is; a code too short for it gives a
    // blank, so the record keeps its width.
    if (barra.size() >= 18)
        r.A(barra.mid(17, 1), 1);
    else
        r.brancos(1);
    r.anoMesDia(c.data).anoMesDia(c.vencimento);
    Emitente(r, c);
    r.zeros(3).zeros(20).N(lote, 7).zeros(3);
    r.constante(c.codigoClienteEmitente.isNull() ? "0006" : "0004");
    r.N(lote, 12).N(c.idCustodiaChequeItem.asString(), 13).brancos(36);
    r.N(c.sequencialLinha.asString(), 10).brancos(60);
    return r;
}

// The counts are read from the current row of the cheques, the last one.
Registro Rodape(db::Query& lote, db::Query& cheques)
{
    Registro r('9');
    r.anoMesDia(lote.fieldByName(QStringLiteral("DATA_ENVIO"))).constante("CUSTODIA");
    r.N(Valor(cheques, "QTDE_REGISTROS"), 9).N(Valor(cheques, "VALOR_TOTAL"), 17).brancos(137);
    r.N(Valor(cheques, "TOTAL_LINHAS"), 10).brancos(60);
    return r;
}

// The file being written: a temporary file beside the target, moved into
// place by conclui(); destroyed before that, it is removed.
class ArquivoRemessa {
public:
    explicit ArquivoRemessa(const QString& caminho) : caminho_(caminho), arquivo_(caminho)
    {
        if (!arquivo_.open(QIODevice::WriteOnly))
            FalhaArquivo(QStringLiteral("criar"), caminho_, arquivo_.errorString());
    }

    void escreve(Registro registro)
    {
        const QByteArray& linha = registro.linha();
        if (arquivo_.write(linha) != linha.size())
            FalhaArquivo(QStringLiteral("gravar"), caminho_, arquivo_.errorString());
    }

    void conclui()
    {
        if (!arquivo_.commit())
            FalhaArquivo(QStringLiteral("gravar"), caminho_, arquivo_.errorString());
    }

private:
    QString caminho_;
    QSaveFile arquivo_;
};

} // namespace

QString FormataCampo(const QString& valor, QChar tipo, int tamanho, bool corta)
{
    QString campo = TrimBlanks(valor);
    if (tipo == u'A' && campo.size() < tamanho)
        campo = campo.leftJustified(tamanho, u' ');
    else if (tipo == u'N' && campo.size() < tamanho)
        campo = campo.rightJustified(tamanho, u'0');
    if (corta && campo.size() > tamanho)
        campo.truncate(std::max(tamanho, 0));
    return campo;
}

bool NomeArquivoValido(const QString& nomeArquivo)
{
    return !TrimBlanks(nomeArquivo).isEmpty() && nomeArquivo.size() <= kLarguraMaximaNome;
}

void RemessaCustodiaChequeBradesco(TF_RemessaCustodiaCheque& window)
{
    if (!window.Q_MainTable || !window.Q_RemessaChequesCustodia)
        throw std::invalid_argument("A janela de remessa de custódia não informou Q_MainTable e Q_RemessaChequesCustodia.");
    if (!NomeArquivoValido(ParteNome(window.sNomeArquivo))) {
        ui::showMessage(QStringLiteral("O nome do arquivo não pode exceder 21 caracteres"), ui::MessageIcon::Error);
        throw db::Abort();
    }
    db::Query& lote = *window.Q_MainTable;
    db::Query& cheques = *window.Q_RemessaChequesCustodia;

    ArquivoRemessa arquivo(window.sNomeArquivo);
    cheques.first();
    arquivo.escreve(Cabecalho(lote, cheques));
    const ColunasDetalhe colunas(cheques);
    while (!cheques.eof()) {
        arquivo.escreve(Detalhe(colunas));
        cheques.next();
    }
    arquivo.escreve(Rodape(lote, cheques));
    arquivo.conclui();
}

} // namespace norva::custody
