#include "retorno_custodia_cheque_bradesco.h"

#include "custody/record_fields.h"
#include "custody/windows1252.h"
#include "platform/db/errors.h"
#include "platform/db/progress.h"
#include "platform/db/query.h"
#include "platform/ui/seams/prompts.h"
#include "session/database_name.h"
#include "session/database_routines.h"

#include <QCoreApplication>

#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace norva::custody {

namespace {

constexpr QLatin1String kDatabase = session::kDatabaseName;

// A line is read to its end, but only its first 250 characters, the width
// of the bank's records, are kept; every field the reader takes ends by
// position 144.
constexpr qsizetype kKeptLineWidth = 250;
constexpr qint64 kBlockSize = qint64{64} * 1024;

// Text of the file as a message shows it: a control character (a terminal
// escape, a NUL) is written as \xNN, never shown raw.
QString shownText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            shown += c;
    }
    return shown;
}

// The texts of the return's messages, verdicts and progress.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(norva::custody::Retorno)
};

[[noreturn]] void throwReadError(const QString& path, const QString& reason)
{
    const QString message =
        Texts::tr("Não foi possível ler o arquivo de retorno \"%1\": %2").arg(shownText(path), reason);
    throw std::runtime_error(message.toStdString());
}

// A UTF-8 check of a file fed block by block: whether it holds a valid
// character of more than one byte, and where its first byte is that is not
// UTF-8 (-1 when none). Blocks of plain ASCII are skipped word-wise.
struct Utf8Scan {
    bool multiByte = false;
    qint64 firstInvalid = -1;

    void feed(const char* data, qint64 size)
    {
        if (pending_ == 0 && !hasHighByte(data, size)) {
            offset_ += size;
            return;
        }
        for (qint64 i = 0; i < size; ++i, ++offset_)
            take(static_cast<unsigned char>(data[i]));
    }

    // A character cut off by the end of the file is not UTF-8 either.
    void finish()
    {
        if (pending_ > 0)
            invalid(start_);
        pending_ = 0;
    }

private:
    void invalid(qint64 at)
    {
        if (firstInvalid < 0)
            firstInvalid = at;
    }

    void take(unsigned char byte)
    {
        if (pending_ > 0) {
            if (byte >= low_ && byte <= high_) {
                low_ = 0x80;
                high_ = 0xBF;
                if (--pending_ == 0)
                    multiByte = true;
                return;
            }
            invalid(start_);
            pending_ = 0; // the byte starts afresh
        }
        if (byte < 0x80)
            return;
        start_ = offset_;
        low_ = 0x80;
        high_ = 0xBF;
        if (byte >= 0xC2 && byte <= 0xDF) {
            pending_ = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            pending_ = 2;
            if (byte == 0xE0)
                low_ = 0xA0; // no overlong form
            if (byte == 0xED)
                high_ = 0x9F; // no surrogate
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            pending_ = 3;
            if (byte == 0xF0)
                low_ = 0x90;
            if (byte == 0xF4)
                high_ = 0x8F;
        } else {
            invalid(offset_);
        }
    }

    qint64 offset_ = 0;
    qint64 start_ = 0; // of the character being read
    int pending_ = 0;  // continuation bytes still expected
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

// The lines of the return file, split at CR LF, LF or CR. A terminator at
// the very end does not start another line.
class ReturnFile {
public:
    explicit ReturnFile(const QString& path) : path_(path), file_(path)
    {
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists())
            throwReadError(path, Texts::tr("o arquivo não existe."));
        if (info.isDir())
            throwReadError(path, Texts::tr("o caminho é uma pasta, não um arquivo."));
        // A device or a FIFO may never end: only a regular file is read.
        if (!info.isFile())
            throwReadError(path, Texts::tr("não é um arquivo comum."));
        if (!file_.open(QIODevice::ReadOnly))
            throwReadError(path, file_.errorString());
        if (file_.isSequential())
            throwReadError(path, Texts::tr("não é um arquivo comum."));
        utf8_ = holdsMultiByteUtf8();
        size_ = file_.size();
    }

    qint64 size() const { return size_; }
    // The first line holding bytes that are not UTF-8 in a file that also
    // holds UTF-8 characters; 0 when the file is one or the other.
    qint64 mixedEncodingLine() const { return mixedLine_; }
    // Bytes taken so far, the last line's included (with the LF that
    // follows its CR, not read yet).
    qint64 position() const
    {
        return std::min(size_, file_.pos() - block_.size() + pos_ + (skipLf_ ? 1 : 0));
    }

    bool atEnd()
    {
        consumePendingLf();
        return !available();
    }

    QString nextLine()
    {
        consumePendingLf();
        // Usually the whole line lies in the block read: decoded from there.
        if (available()) {
            const char* start = block_.constData() + pos_;
            const qsizetype remaining = block_.size() - pos_;
            const qsizetype lineEnd = endOfLine(start, remaining);
            if (lineEnd < remaining) {
                skipLf_ = start[lineEnd] == '\r';
                pos_ += lineEnd + 1;
                return decoded(start, std::min(lineEnd, keptBytes()));
            }
        }
        QByteArray line;
        while (available()) {
            const char* start = block_.constData() + pos_;
            const qsizetype remaining = block_.size() - pos_;
            const qsizetype lineEnd = endOfLine(start, remaining);
            line.append(start, std::min(lineEnd, keptBytes() - line.size()));
            if (lineEnd < remaining) {
                skipLf_ = start[lineEnd] == '\r';
                pos_ += lineEnd + 1;
                break;
            }
            pos_ = block_.size();
        }
        return decoded(line.constData(), line.size());
    }

private:
    // The length of the line's text at the start of the bytes: up to the
    // first CR or LF, or all of them.
    static qsizetype endOfLine(const char* start, qsizetype size)
    {
        const auto* lf = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(size)));
        const qsizetype limit = lf ? lf - start : size;
        const auto* cr = static_cast<const char*>(std::memchr(start, '\r', static_cast<std::size_t>(limit)));
        return cr ? cr - start : limit;
    }

    QString decoded(const char* bytes, qsizetype size) const
    {
        if (utf8_)
            return codePoints(QString::fromUtf8(bytes, size)).left(kKeptLineWidth);
        return decodeWindows1252(bytes, size);
    }

    // Positions count characters: a character beyond the 16-bit range (an
    // emoji) takes two UTF-16 units, and is kept as one U+FFFD instead, so
    // every later field stays at its position.
    static QString codePoints(QString text)
    {
        const auto surrogate = [](QChar c) { return c.isHighSurrogate(); };
        if (std::none_of(text.cbegin(), text.cend(), surrogate))
            return text;
        QString kept;
        kept.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                kept += QChar(QChar::ReplacementCharacter);
                ++i;
                continue;
            }
            kept += text[i];
        }
        return kept;
    }

    // A UTF-8 character takes up to four bytes: enough are kept for the
    // record's width in characters.
    qsizetype keptBytes() const { return utf8_ ? 4 * kKeptLineWidth : kKeptLineWidth; }

    // Whether the file is UTF-8 holding at least one character of more than
    // one byte, as an editor saves it. Such a file is read as UTF-8, so
    // positions count characters; a file without one as Windows-1252, one
    // byte one position. A file with both UTF-8 characters and bytes that
    // are not UTF-8 is neither for sure: its fields could be read shifted,
    // so the import refuses it, naming the first such line.
    bool holdsMultiByteUtf8()
    {
        Utf8Scan scan;
        QByteArray block(kBlockSize, Qt::Uninitialized);
        for (;;) {
            const qint64 bytesRead = file_.read(block.data(), kBlockSize);
            if (bytesRead < 0)
                throwReadError(path_, file_.errorString());
            if (bytesRead == 0)
                break;
            scan.feed(block.constData(), bytesRead);
        }
        scan.finish();
        if (scan.multiByte && scan.firstInvalid >= 0)
            mixedLine_ = lineOfOffset(scan.firstInvalid);
        if (!file_.seek(0))
            throwReadError(path_, file_.errorString());
        return scan.multiByte && scan.firstInvalid < 0;
    }

    // The 1-based line of the byte at `offset`, counting lines as
    // nextLine() does (CR LF, LF or CR end a line).
    qint64 lineOfOffset(qint64 offset)
    {
        if (!file_.seek(0))
            throwReadError(path_, file_.errorString());
        qint64 line = 1;
        char previous = 0;
        QByteArray block(kBlockSize, Qt::Uninitialized);
        for (qint64 at = 0; at < offset;) {
            const qint64 bytesRead = file_.read(block.data(), std::min(kBlockSize, offset - at));
            if (bytesRead <= 0)
                break;
            for (qint64 i = 0; i < bytesRead; ++i) {
                const char c = block[i];
                if (c == '\r' || (c == '\n' && previous != '\r'))
                    ++line;
                previous = c;
            }
            at += bytesRead;
        }
        return line;
    }

    // True when a byte is waiting, reading the next block when needed.
    bool available()
    {
        if (pos_ < block_.size())
            return true;
        block_.resize(kBlockSize);
        const qint64 bytesRead = file_.read(block_.data(), kBlockSize);
        if (bytesRead < 0)
            throwReadError(path_, file_.errorString());
        block_.resize(bytesRead);
        pos_ = 0;
        return bytesRead > 0;
    }

    // The LF of a CR LF whose CR ended the previous line.
    void consumePendingLf()
    {
        if (!skipLf_)
            return;
        skipLf_ = false;
        if (available() && block_[pos_] == '\n')
            ++pos_;
    }

    QString path_;
    QFile file_;
    QByteArray block_;
    qsizetype pos_ = 0;
    bool skipLf_ = false;
    bool utf8_ = false;
    qint64 size_ = 0;
    qint64 mixedLine_ = 0;
};

// A number written with at least `digits` digits, zero-filled.
QString zeroPadded(const db::Field& field, int digits)
{
    const double value = std::round(field.isNull() ? 0.0 : field.asFloat());
    const QString text = QString::number(std::fabs(value), 'f', 0).rightJustified(digits, u'0');
    return value < 0 ? QStringLiteral("-") + text : text;
}

[[noreturn]] void refuseHeader(TF_RetornoCustodiaChequeDetalhe& window, const QString& message)
{
    ui::showMessage(message, ui::MessageIcon::Warning);
    window.MainTable->edit();
    throw db::Abort();
}

[[noreturn]] void refuseLine(TF_RetornoCustodiaChequeDetalhe& window, const QString& detail, qint64 lineNumber)
{
    ErroImportacao(window, Texts::tr("%1. Linha: %2").arg(detail).arg(lineNumber));
    throw db::Abort();
}

void checkHeader(TF_RetornoCustodiaChequeDetalhe& window, const QString& line)
{
    db::Query& mainTable = *window.MainTable;
    if (trimBlanks(fieldAt(line, 78, 5)) != u"COMPE")
        refuseHeader(window, Texts::tr("O Arquivo que está sendo importado não satisfaz o layout de retorno. "
                                       "Por favor verifique!"));
    if (trimBlanks(fieldAt(line, 48, 4)) != zeroPadded(mainTable.fieldByName(QStringLiteral("CODIGO_AGENCIA")), 4))
        refuseHeader(window, Texts::tr("O Arquivo que está sendo importado pertence a outra Agência. "
                                       "Por favor verifique!"));
    if (trimBlanks(fieldAt(line, 56, 10)) != zeroPadded(mainTable.fieldByName(QStringLiteral("NUMERO_CONTA")), 10))
        refuseHeader(window, Texts::tr("O Arquivo que está sendo importado não pertence a Conta Corrente "
                                       "informada. Por favor verifique a Conta!"));
}

// Positions 1-47 hold nothing but '9' (or nothing at all).
bool isTrailerLine(const QString& line)
{
    const QStringView start = trimBlanks(fieldAt(QStringView(line), 1, 47));
    return std::all_of(start.begin(), start.end(), [](QChar c) { return c == u'9'; });
}

// The account a return answers: the bank's (Bradesco, 237), the agency,
// the account and, when the header row carries it, the very account the
// host chose (so also its check digit), of the session's company. Another
// bank's or company's account with the same numbers is not it.
struct ReturnAccountKey {
    db::Value agency;
    db::Value account;
    db::Value accountKey; // SEQUENCIAL_CONTA_CORRENTE; null when not given
    db::Value company;    // the session's, read once; null: any
};

// FROM and WHERE of a custody item :ID in a batch of the return's account.
QStringList itemOfAccount(const ReturnAccountKey& key)
{
    QStringList lines = {
        QStringLiteral("FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM I"),
        QStringLiteral("JOIN NORVA_FIN.CUSTODIA_CHEQUE C ON C.ID_CUSTODIA_CHEQUE = I.ID_CUSTODIA_CHEQUE"),
        QStringLiteral("JOIN NORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("JOIN NORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"),
        QStringLiteral("WHERE I.ID_CUSTODIA_CHEQUE_ITEM = :ID"),
        QStringLiteral("  AND A.CODIGO_AGENCIA = :CODIGO_AGENCIA AND CC.NUMERO_CONTA = :NUMERO_CONTA"),
        QStringLiteral("  AND A.CODIGO_BANCO = 237"),
        QStringLiteral("  AND CC.CODIGO_EMPRESA = NVL(:CODIGO_EMPRESA, CC.CODIGO_EMPRESA)"),
    };
    if (!key.accountKey.isNull())
        lines << QStringLiteral("  AND CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE");
    return lines;
}

void bindAccount(db::Query& query, const ReturnAccountKey& key)
{
    query.paramByName(QStringLiteral("CODIGO_AGENCIA")).setValue(key.agency);
    query.paramByName(QStringLiteral("NUMERO_CONTA")).setValue(key.account);
    db::Param& company = query.paramByName(QStringLiteral("CODIGO_EMPRESA"));
    company.setDataType(db::FieldType::Float);
    company.setValue(key.company);
    if (!key.accountKey.isNull())
        query.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setValue(key.accountKey);
}

struct Cmc7Match {
    int chequeCount = 0; // cheques whose CMC-7 line the key spells
    db::Value item;      // the newest custody item of the one cheque
    QString barcode;     // that CMC-7 line
};

// The three look-ups of the cheque lines, each on a temporary query of its
// own, prepared once per import and opened again for every line.
class Lookups {
public:
    // Only items of custody batches of the return's own account answer it:
    // a return of one account never records another's cheques.
    explicit Lookups(const ReturnAccountKey& key)
    {
        item_.sql().setLines(QStringList{QStringLiteral("SELECT /*PRG #8804*/ I.ID_CUSTODIA_CHEQUE_ITEM")}
                             + itemOfAccount(key));
        bindAccount(item_, key);
        itemId_ = &item_.paramByName(QStringLiteral("ID"));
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
        // The newest item of a cheque found by its CMC-7 line must be of
        // the account too.
        inAccount_.sql().setLines(QStringList{QStringLiteral("SELECT COUNT(*) QUANTIDADE")} + itemOfAccount(key));
        bindAccount(inAccount_, key);
        count_.sql().setLines({
            QStringLiteral("SELECT /*PRG #8804*/ COUNT(*) QUANTIDADE"),
            QStringLiteral("FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM"),
            QStringLiteral("WHERE ID_CUSTODIA_CHEQUE_ITEM = :ID"),
        });
        countId_ = &count_.paramByName(QStringLiteral("ID"));
    }

    // The custody item of that number in a batch of the account, or null.
    db::Value item(const QString& number)
    {
        // Anything but digits names no item; the database would refuse to
        // compare it with a number (ORA-01722) rather than find nothing.
        const QString digits = number.trimmed();
        const bool whole = std::all_of(digits.begin(), digits.end(),
                                       [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!whole)
            return {};
        reopen(item_, *itemId_, db::Value(number));
        return item_.isEmpty() ? db::Value() : item_.field(0).value();
    }

    // The cheques whose CMC-7 line a cheque line spells.
    Cmc7Match chequeByCmc7(const QString& key)
    {
        reopen(cmc7_, cmc7_.paramByName(QStringLiteral("CODIGO_BARRA_TXT")), db::Value(key));
        Cmc7Match result;
        result.chequeCount = cmc7_.recordCount();
        if (result.chequeCount > 0) {
            result.barcode = cmc7_.fieldByName(QStringLiteral("CODIGO_BARRA")).asString();
            result.item = cmc7_.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_ITEM")).value();
        }
        return result;
    }

    // Whether the custody item belongs to a batch of the account.
    bool inAccount(const db::Value& item)
    {
        reopen(inAccount_, inAccount_.paramByName(QStringLiteral("ID")), item);
        return inAccount_.field(0).asInteger() > 0;
    }

    // Return items stored before this import for that custody item.
    int importedCount(const db::Value& item)
    {
        reopen(count_, *countId_, item);
        return count_.field(0).asInteger();
    }

private:
    static void reopen(db::Query& query, db::Param& parameter, const db::Value& value)
    {
        query.close();
        parameter.setValue(value);
        query.open();
    }

    db::Query item_{nullptr, kDatabase};
    db::Query cmc7_{nullptr, kDatabase};
    db::Query inAccount_{nullptr, kDatabase};
    db::Query count_{nullptr, kDatabase};
    // The per-line parameters, found once the statements are set.
    db::Param* itemId_ = nullptr;
    db::Param* countId_ = nullptr;
};

// The custody item a cheque line answers, or why the line is refused.
struct LineMatch {
    db::Value item;
    QString refusal;
};

LineMatch matchLine(Lookups& lookups, const QString& line)
{
    const QString number = RemoveZerosEsquerda(trimBlanks(fieldAt(QStringView(line), 132, 13)).toString());
    if (!number.isEmpty()) {
        db::Value item = lookups.item(number);
        if (item.isNull())
            return {db::Value(), Texts::tr("Item da custódia não encontrado: %1").arg(shownText(number))};
        return {item, QString()};
    }
    // Read at the line's own positions: blanks at its start are part of it.
    const QString key = fieldAt(line, 1, 53);
    const Cmc7Match cheque = lookups.chequeByCmc7(key);
    if (cheque.chequeCount > 1)
        return {db::Value(), Texts::tr("Há mais de um cheque cadastrado com o CMC-7 %1").arg(cheque.barcode)};
    if (cheque.chequeCount == 0 || cheque.item.isNull() || !lookups.inAccount(cheque.item))
        return {db::Value(), Texts::tr("Cheque não encontrado: %1").arg(shownText(trimBlanks(key)))};
    return {cheque.item, QString()};
}

void checkWindow(const TF_RetornoCustodiaChequeDetalhe& window)
{
    if (!window.MainTable || !window.Q_RetornoCustodia)
        throw std::invalid_argument("A janela de retorno de custódia não informou MainTable e Q_RetornoCustodia.");
    // Appending to a query without a cache would write each row at once.
    if (!window.Q_RetornoCustodia->active() || !window.Q_RetornoCustodia->cachedUpdates())
        throw std::invalid_argument("Q_RetornoCustodia deve estar aberta e com atualizações em cache.");
}

} // namespace

QString RemoveZerosEsquerda(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'0')
        ++i;
    return text.mid(i);
}

void ErroImportacao(TF_RetornoCustodiaChequeDetalhe& window, const QString& detail)
{
    ui::showMessage(Texts::tr("Não foi possível importar os dados do arquivo selecionado! %1").arg(detail),
                    ui::MessageIcon::Error);
    if (window.Q_RetornoCustodia)
        window.Q_RetornoCustodia->cancelUpdates();
    if (window.MainTable)
        window.MainTable->edit();
}

void RetornoCustodiaChequeBradesco(TF_RetornoCustodiaChequeDetalhe& window)
{
    checkWindow(window);
    db::Query& mainTable = *window.MainTable;
    db::Query& items = *window.Q_RetornoCustodia;
    const db::Value returnId = mainTable.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).value();

    ReturnFile file(mainTable.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString());
    if (file.mixedEncodingLine() > 0)
        refuseLine(window,
                   Texts::tr("O arquivo tem caracteres UTF-8 e também bytes que não são UTF-8; as posições dos "
                             "campos seriam lidas erradas. Salve o arquivo todo em UTF-8 ou todo em Windows-1252"),
                   file.mixedEncodingLine());
    qint64 lineNumber = 1;
    checkHeader(window, file.nextLine());

    // Items answered by earlier lines of this file: the database does not
    // see them until the cache is applied.
    QSet<QString> imported;
    const db::Field* accountKey = mainTable.findField(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"));
    // The session's company is read once, not by every line's look-up; 0
    // (no company made current) stands for all.
    const db::Value company = session::EmpresaAtual();
    Lookups lookups({mainTable.fieldByName(QStringLiteral("CODIGO_AGENCIA")).value(),
                     mainTable.fieldByName(QStringLiteral("NUMERO_CONTA")).value(),
                     accountKey ? accountKey->value() : db::Value(),
                     company.toInt() == 0 ? db::Value() : company});
    const bool checkOnly = window.checkOnly && window.lineVerdicts;
    // ProximoSequencial of the item key, through one query for the whole file.
    session::SequenceDraws draws(QStringLiteral("NORVA_FIN.SQ_CUSTODIA_RETORNO_ITEM"));
    db::Field& itemKey = items.fieldByName(QStringLiteral("ID_CUSTODIA_RETORNO_ITEM"));
    db::Field& itemReturn = items.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO"));
    db::Field& itemItem = items.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_ITEM"));
    db::Progress progress(Texts::tr("Lendo o arquivo de retorno"), file.size());
    while (!file.atEnd()) {
        const QString line = file.nextLine();
        ++lineNumber;
        try {
            progress.advance(file.position());
        } catch (const db::Cancelled&) {
            // Stopped by the user: as with a refused file, nothing of it stays.
            items.cancelUpdates();
            throw;
        }
        if (isTrailerLine(line))
            continue;
        LineMatch match = matchLine(lookups, line);
        const QString number = match.item.toString();
        if (match.refusal.isEmpty() && (imported.contains(number) || lookups.importedCount(match.item) != 0))
            match = {db::Value(), Texts::tr("Existem registros que já foram importados anteriormente")};
        if (window.lineVerdicts)
            window.lineVerdicts->push_back({lineNumber, match.item, match.refusal});
        if (!match.refusal.isEmpty()) {
            if (checkOnly)
                continue;
            refuseLine(window, match.refusal, lineNumber);
        }
        const db::Value item = match.item;
        imported.insert(number);
        if (checkOnly)
            continue;

        const double id = draws.next();
        items.append();
        itemKey.setAsFloat(id);
        itemReturn.setValue(returnId);
        itemItem.setValue(item);
        items.post();
    }
    if (!checkOnly)
        items.applyUpdates();
}

} // namespace norva::custody
