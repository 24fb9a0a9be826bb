#include "remessa_custodia_cheque_bradesco.h"

#include "custody/record_fields.h"
#include "custody/windows1252.h"
#include "platform/db/errors.h"
#include "platform/db/output_file.h"
#include "platform/db/progress.h"
#include "platform/db/query.h"
#include "platform/ui/seams/prompts.h"
#include "platform/ui/window/display_text.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace norva::custody {

namespace {

constexpr int kRecordWidth = 250;
constexpr int kMaxNameLength = 21;

// The texts of the remittance's messages and progress.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(norva::custody::Remessa)
};

// The file's own name: the text after the last "/". Only "/" separates
// folders here; a backslash is part of the name.
QString namePart(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// Names of fields and records are given untranslated (marked for the
// translation files with QT_TRANSLATE_NOOP) and translated only for a
// refusal: a file's records are built by the thousand and name nothing
// unless one is refused.
struct Label {
    Label(const char* text, QStringList arguments = {}) : text(text), arguments(std::move(arguments)) {}

    const char* text; // untranslated, with %1, %2 for `arguments`
    QStringList arguments;

    QString translated() const
    {
        QString result = Texts::tr(text);
        for (const QString& argument : arguments)
            result = result.arg(argument);
        return result;
    }
};

// Names of the fields and records a refusal names.
namespace label {
constexpr const char* account = QT_TRANSLATE_NOOP("norva::custody::Remessa", "conta");
constexpr const char* agency = QT_TRANSLATE_NOOP("norva::custody::Remessa", "agência");
constexpr const char* batch = QT_TRANSLATE_NOOP("norva::custody::Remessa", "lote");
constexpr const char* batchNumber = QT_TRANSLATE_NOOP("norva::custody::Remessa", "lote %1");
constexpr const char* chequeCount = QT_TRANSLATE_NOOP("norva::custody::Remessa", "quantidade de cheques");
constexpr const char* chequeItem = QT_TRANSLATE_NOOP("norva::custody::Remessa", "cheque %1, item %2");
constexpr const char* chequeValue = QT_TRANSLATE_NOOP("norva::custody::Remessa", "valor do cheque");
constexpr const char* custodyBranch = QT_TRANSLATE_NOOP("norva::custody::Remessa", "filial da custódia");
constexpr const char* custodyCompany = QT_TRANSLATE_NOOP("norva::custody::Remessa", "código da empresa na custódia");
constexpr const char* custodyItem = QT_TRANSLATE_NOOP("norva::custody::Remessa", "item da custódia");
constexpr const char* issuerTaxNumber = QT_TRANSLATE_NOOP("norva::custody::Remessa", "CGC do emitente %1");
constexpr const char* line = QT_TRANSLATE_NOOP("norva::custody::Remessa", "linha");
constexpr const char* lineCount = QT_TRANSLATE_NOOP("norva::custody::Remessa", "total de linhas");
constexpr const char* totalValue = QT_TRANSLATE_NOOP("norva::custody::Remessa", "valor total");
} // namespace label

// A value that cannot be written as its field asks: the remittance is
// refused with a message naming the field, whose it is and the value.
[[noreturn]] void refuseValue(const Label& fieldLabel, const Label& ownerLabel, const QString& value, int width)
{
    const QString field = fieldLabel.translated();
    const QString owner = ownerLabel.translated();
    const QStringView text = trimBlanks(QStringView(value));
    const bool digitsOnly = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    QString reason = Texts::tr("não cabe nas %1 posições do campo").arg(width);
    if (value.startsWith(u'-'))
        reason = Texts::tr("é negativo");
    else if (!digitsOnly)
        reason = Texts::tr("não é formado só de algarismos");
    ui::showMessage(Texts::tr("Não foi possível gerar o arquivo de remessa: o valor %1 do campo %2 (%3) %4.")
                        .arg(value, field, owner, reason),
                    ui::MessageIcon::Error);
    throw db::Abort();
}

// One record being built: each field fitted as FormataCampo fits it (always
// cut) and encoded straight into Windows-1252 bytes. Numbers taken from the
// data are checked instead: only digits that fit, never cut.
class Record {
public:
    // `owner` names whose record it is in a refusal ("lote 5", "cheque ...").
    Record(char kind, Label owner) : owner_(std::move(owner))
    {
        bytes_.reserve(kRecordWidth + 2);
        bytes_.append(kind);
    }

    Record& alpha(QStringView value, int width) { return fit(value, u'A', width); }
    Record& numeric(QStringView value, int width) { return fit(value, u'N', width); }
    Record& zeros(int width) { return numeric(QStringView(), width); }

    // A number of the data: digits only, at most `width` of them. `shown`
    // is the value as the user knows it, for the message.
    Record& number(const QString& value, int width, const Label& field, const QString& shown = QString())
    {
        checkNumber(value, width, field, shown);
        return numeric(trimBlanks(QStringView(value)), width);
    }

    // Refuses, as number() does, a value that is not digits only or has
    // more than `width` of them; writes nothing.
    void checkNumber(const QString& value, int width, const Label& field, const QString& shown = QString()) const
    {
        const QStringView text = trimBlanks(QStringView(value));
        const bool digitsOnly = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digitsOnly || text.size() > width)
            refuseValue(field, owner_, shown.isEmpty() ? value : shown, width);
    }

    Record& literal(const char* text)
    {
        bytes_.append(text);
        return *this;
    }

    Record& blanks(int width)
    {
        bytes_.append(width, ' ');
        return *this;
    }

    // A date as "YYYYMMDD"; blanks when it is null.
    Record& yearMonthDay(const db::Field& field)
    {
        const QDate date = field.isNull() ? QDate() : field.asDateTime().date();
        return digits(date.isValid(), 8, "%04d%02d%02d", date.year(), date.month(), date.day());
    }

    // A time as "HHMMSS" (hours 00-23); blanks when it is null.
    Record& hourMinuteSecond(const db::Field& field)
    {
        const QDateTime value = field.isNull() ? QDateTime() : field.asDateTime();
        const QTime time = value.time();
        return digits(value.isValid(), 6, "%02d%02d%02d", time.hour(), time.minute(), time.second());
    }

    // The finished record with its CR LF.
    const QByteArray& line()
    {
        if (bytes_.size() != kRecordWidth)
            throw std::logic_error("registro de remessa fora da largura de 250 caracteres");
        bytes_.append("\r\n", 2);
        return bytes_;
    }

private:
    Record& fit(QStringView value, char16_t kind, int width)
    {
        const QStringView text = trimBlanks(value).left(width);
        const qsizetype padding = width - text.size();
        if (kind == u'N')
            bytes_.append(padding, '0');
        appendWindows1252(bytes_, text);
        if (kind == u'A')
            bytes_.append(padding, ' ');
        return *this;
    }

    Record& digits(bool valid, int width, const char* format, int a, int b, int c)
    {
        char text[40];
        const int n = valid ? std::snprintf(text, sizeof text, format, a, b, c) : 0;
        const int used = std::clamp(n, 0, width);
        bytes_.append(text, used);
        return blanks(width - used);
    }

    Label owner_;
    QByteArray bytes_;
};

// The columns of the cheques' query a detail needs, looked up once; a
// missing one throws the data layer's error.
struct DetailColumns {
    explicit DetailColumns(db::Query& q)
        : barcode(q.fieldByName(QStringLiteral("CODIGO_BARRA"))),
          chequeValue(q.fieldByName(QStringLiteral("VALOR_CHEQUE"))),
          date(q.fieldByName(QStringLiteral("DATA"))),
          dueDate(q.fieldByName(QStringLiteral("VENCIMENTO"))),
          issuer(q.fieldByName(QStringLiteral("CODIGO_CLIENTE_EMITENTE"))),
          taxNumber(q.fieldByName(QStringLiteral("CGC"))),
          personType(q.fieldByName(QStringLiteral("TIPO_PESSOA"))),
          batchId(q.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE"))),
          itemId(q.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_ITEM"))),
          lineNumber(q.fieldByName(QStringLiteral("SEQUENCIAL_LINHA"))),
          amount(q.findField(QStringLiteral("VALOR")))
    {
    }

    db::Field& barcode;
    db::Field& chequeValue;
    db::Field& date;
    db::Field& dueDate;
    db::Field& issuer;
    db::Field& taxNumber;
    db::Field& personType;
    db::Field& batchId;
    db::Field& itemId;
    db::Field& lineNumber;
    // The cheque's value as a number, when the query gives it: a refusal
    // then names the value rather than its formatted text.
    db::Field* amount;
};

QString columnText(db::Query& q, const char* column)
{
    return q.fieldByName(QString::fromLatin1(column)).asString();
}

// The account fields come from the current (first) row of the cheques.
Record headerRecord(db::Query& batch, db::Query& cheques)
{
    const db::Field& sentAt = batch.fieldByName(QStringLiteral("DATA_ENVIO"));
    Record r('0', Label{label::batchNumber, {columnText(cheques, "ID_CUSTODIA_CHEQUE")}});
    r.yearMonthDay(sentAt).literal("CUSTODIA").numeric(u"0", 5);
    r.number(columnText(cheques, "CODIGO_EMPRESA_CUSTODIA"), 6, label::custodyCompany);
    r.hourMinuteSecond(sentAt).literal("237");
    r.number(columnText(cheques, "CODIGO_AGENCIA"), 5, label::agency);
    r.number(columnText(cheques, "NUMERO_CONTA"), 13, label::account);
    r.alpha(columnText(cheques, "DIGITO"), 1).blanks(1);
    r.number(columnText(cheques, "CODIGO_FILIAL_CUSTODIA"), 5, label::custodyBranch);
    r.blanks(118).literal("0000000001").blanks(60);
    return r;
}

// Positions 67-82: the issuer's taxpayer number in three parts. The number
// must be digits only (no dots, slash or dash) and no longer than a CNPJ
// (14) or a CPF (11): anything else is refused, naming the issuer.
void appendIssuer(Record& r, const DetailColumns& c)
{
    if (c.issuer.isNull()) {
        r.zeros(9).zeros(5).zeros(2);
        return;
    }
    const QString digits = trimBlanks(c.taxNumber.asString());
    const bool company = c.personType.asString() == u"J";
    r.checkNumber(digits, company ? 14 : 11, Label{label::issuerTaxNumber, {c.issuer.asString()}});
    const QStringView number(digits);
    if (company) {
        r.numeric(number.mid(0, 8), 9).numeric(number.mid(8, 4), 5).numeric(number.mid(12, 2), 2);
        return;
    }
    r.numeric(number.mid(0, 9), 9).zeros(5).numeric(number.mid(9, 2), 2);
}

Record detailRecord(const DetailColumns& c)
{
    const QString barcodeText = c.barcode.asString();
    const QStringView barcode(barcodeText);
    const QString batch = c.batchId.asString();
    Record r('1', Label{label::chequeItem, {barcodeText, c.itemId.asString()}});
    r.alpha(barcode.mid(8, 3), 3).alpha(barcode.mid(0, 3), 3).alpha(barcode.mid(3, 4), 4);
    r.alpha(barcode.mid(18, 1), 1).numeric(barcode.mid(19, 10), 12).alpha(barcode.mid(7, 1), 1);
    r.alpha(barcode.mid(11, 6), 6).alpha(barcode.mid(29, 1), 1);
    r.number(c.chequeValue.asString(), 17, label::chequeValue,
             c.amount ? ui::displayText(c.amount->value()) : QString());
    // The cheque type goes as it is; a code too short for it gives a
    // blank, so the record keeps its width.
    if (barcode.size() >= 18)
        r.alpha(barcode.mid(17, 1), 1);
    else
        r.blanks(1);
    r.yearMonthDay(c.date).yearMonthDay(c.dueDate);
    appendIssuer(r, c);
    r.zeros(3).zeros(20).number(batch, 7, label::batch).zeros(3);
    r.literal(c.issuer.isNull() ? "0006" : "0004");
    r.number(batch, 12, label::batch).number(c.itemId.asString(), 13, label::custodyItem);
    r.blanks(36).number(c.lineNumber.asString(), 10, label::line).blanks(60);
    return r;
}

// The counts are read from the current row of the cheques, the last one.
Record trailerRecord(db::Query& batch, db::Query& cheques)
{
    Record r('9', Label{label::batchNumber, {batch.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).asString()}});
    r.yearMonthDay(batch.fieldByName(QStringLiteral("DATA_ENVIO"))).literal("CUSTODIA");
    r.number(columnText(cheques, "QTDE_REGISTROS"), 9, label::chequeCount);
    r.number(columnText(cheques, "VALOR_TOTAL"), 17, label::totalValue).blanks(137);
    r.number(columnText(cheques, "TOTAL_LINHAS"), 10, label::lineCount).blanks(60);
    return r;
}

} // namespace

QString FormataCampo(const QString& value, QChar kind, int width, bool cut)
{
    QString field = trimBlanks(value);
    if (kind == u'A' && field.size() < width)
        field = field.leftJustified(width, u' ');
    else if (kind == u'N' && field.size() < width)
        field = field.rightJustified(width, u'0');
    if (cut && field.size() > width)
        field.truncate(std::max(width, 0));
    return field;
}

bool NomeArquivoValido(const QString& fileName)
{
    return !trimBlanks(fileName).isEmpty() && fileName.size() <= kMaxNameLength;
}

void RemessaCustodiaChequeBradesco(TF_RemessaCustodiaCheque& window)
{
    if (!window.Q_MainTable || !window.Q_RemessaChequesCustodia)
        throw std::invalid_argument("A janela de remessa de custódia não informou Q_MainTable e Q_RemessaChequesCustodia.");
    if (!NomeArquivoValido(namePart(window.sNomeArquivo))) {
        ui::showMessage(Texts::tr("O nome do arquivo não pode exceder 21 caracteres"), ui::MessageIcon::Error);
        throw db::Abort();
    }
    db::Query& batch = *window.Q_MainTable;
    db::Query& cheques = *window.Q_RemessaChequesCustodia;

    // Whole or not there: a full disk, a failure or a cancel leaves no file.
    db::OutputFile file(window.sNomeArquivo);
    cheques.first();
    file.write(headerRecord(batch, cheques).line());
    const DetailColumns columns(cheques);
    // A cancel leaves the loop by Cancelled: the file is never moved into place.
    db::Progress progress(Texts::tr("Gravando o arquivo de remessa"), cheques.recordCount());
    qint64 written = 0;
    while (!cheques.eof()) {
        file.write(detailRecord(columns).line());
        cheques.next();
        progress.advance(++written);
    }
    file.write(trailerRecord(batch, cheques).line());
    file.commit();
}

} // namespace norva::custody
