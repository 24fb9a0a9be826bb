/*
 * Writes typed text into a field as the user edits, and holds back text that is not a value yet.
 * userEdited() converts the text and writes it, or sets pending_ when more typing could complete
 * it; commit() settles a pending text on Return or when the focus leaves. showField() puts the
 * field's value back and clears pending_, so a waiting text must be committed before a refresh.
 */
#include "db_edit.h"

#include "platform/db/errors.h"
#include "platform/ui/window/display_text.h"

#include <QFocusEvent>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>

namespace norva::ui {

// Turns the whole text into one case; QLineEdit keeps what it returns.
class CaseValidator : public QValidator {
public:
    explicit CaseValidator(QObject* parent) : QValidator(parent) {}

    void setCharCase(DBEdit::CharCase charCase) { charCase_ = charCase; }

    State validate(QString& input, int& position) const override
    {
        if (charCase_ == DBEdit::CharCase::Upper)
            input = input.toUpper();
        else if (charCase_ == DBEdit::CharCase::Lower)
            input = input.toLower();
        // Changing the case can change the length, so the cursor is held within the new text.
        position = std::min(position, static_cast<int>(input.size()));
        return Acceptable;
    }

private:
    DBEdit::CharCase charCase_ = DBEdit::CharCase::Normal;
};

namespace {

// Whether more typing could turn `text` into a value of the field's type:
// the start of a number (as the user's language writes it), or of a date
// and time.
bool couldBecomeValid(db::FieldType type, const QString& text)
{
    // Checks the characters, not their order or count: "12/0" passes, and so does an empty text,
    // but "12a" does not.
    static const QRegularExpression dateTime(QStringLiteral("^[\\d/:\\s-]*$"));
    if (db::isNumericType(type) || type == db::FieldType::Boolean)
        return couldBecomeDisplayNumber(text);
    switch (type) {
    case db::FieldType::Date:
    case db::FieldType::Time:
    case db::FieldType::DateTime:
        return dateTime.match(text).hasMatch();
    default:
        return false;
    }
}

} // namespace

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent), DataControl(static_cast<QWidget&>(*this)), caseValidator_(new CaseValidator(this))
{
    // textEdited is not emitted by setText, so showing a field never writes it back.
    connect(this, &QLineEdit::textEdited, this, &DBEdit::userEdited);
    connect(this, &QLineEdit::returnPressed, this, &DBEdit::commit);
    refresh();
}

DBEdit::~DBEdit() = default;

void DBEdit::setCharCase(CharCase charCase)
{
    charCase_ = charCase;
    caseValidator_->setCharCase(charCase);
    setValidator(charCase == CharCase::Normal ? nullptr : caseValidator_);
    refresh();
}

bool DBEdit::commit()
{
    if (!pending_)
        return true;
    pending_ = false;
    const std::optional<db::Value> typed = typedValue(text());
    if (!typed) {
        refuse(tr("'%1' não é um número válido.").arg(text()));
        return false;
    }
    return write(*typed);
}

std::optional<db::Value> DBEdit::typedValue(const QString& text) const
{
    if (text.isEmpty())
        return db::Value();
    const db::Field* f = field();
    if (!f || !(db::isNumericType(f->dataType()) || f->dataType() == db::FieldType::Boolean))
        return db::Value(text);
    // Blanks alone in a numeric or Boolean field count as null, not as a bad number.
    if (text.trimmed().isEmpty())
        return db::Value();
    const std::optional<double> number = readDisplayNumber(text);
    if (!number)
        return std::nullopt;
    return db::Value(*number);
}

void DBEdit::userEdited(const QString& text)
{
    pending_ = false;
    const std::optional<db::Value> typed = typedValue(text);
    const db::Field* f = field();
    // A value the field accepts skips this branch. So "12/0" in a date field is written if coerce
    // takes it, and waits if coerce refuses it, because its characters could still grow into a
    // date.
    if (f && (!typed || !accepts(*typed)) && couldBecomeValid(f->dataType(), text)) {
        // Not a value yet: the record is being edited all the same.
        if (beginEdit())
            pending_ = true;
        return;
    }
    if (!typed) {
        refuse(tr("'%1' não é um número válido.").arg(text));
        return;
    }
    write(*typed);
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A menu popping up or another application taking over is no exit.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    // Has to come before refresh(), which would replace a waiting text with the field's value and
    // forget that it was pending.
    commit();
    refresh();
    emit exited();
}

void DBEdit::showField()
{
    QLineEdit::setReadOnly(isReadOnly());
    pending_ = false;
    const QString shown = ui::displayText(value());
    // setText moves the cursor to the end, so an equal text is left alone and the cursor stays
    // put.
    if (text() != shown)
        setText(shown);
}

} // namespace norva::ui
