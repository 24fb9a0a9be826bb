#pragma once

// A one-line edit of a field of the current record. It shows the field as the
// user's language writes it (numbers in their shortest form with the
// language's decimal separator, dates dd/mm/yyyy), reads typed numbers the
// same way, and
// writes into the field as the user types, so a post started from a tool
// button sees the text. A text the field cannot take yet but may after more
// typing (a date half written, a lone minus sign) waits until the focus
// leaves; any other refused text is reported at once and the field's value
// comes back.

#include "db_control.h"

#include <QLineEdit>

#include <optional>

namespace norva::ui {

class CaseValidator;

class DBEdit : public QLineEdit, public DataControl {
    Q_OBJECT
public:
    enum class CharCase { Normal, Upper, Lower };

    explicit DBEdit(QWidget* parent = nullptr);
    ~DBEdit() override;

    // The data control's read-only switch and state; QLineEdit's own
    // read-only flag follows them.
    using DataControl::isReadOnly;
    using DataControl::setReadOnly;

    CharCase charCase() const { return charCase_; }
    // Upper or Lower turns letters into that case as they are typed (and
    // shows the field's text in it).
    void setCharCase(CharCase charCase);

    // Writes a text still waiting for the field. A refusal is reported and
    // the field's value shown again. Returns false only on a refusal.
    bool commit();
    // Whether the text shown is waiting for the field.
    bool hasPendingText() const { return pending_; }

signals:
    // The focus left the edit; the text has reached the field before.
    void exited();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void showField() override;

private:
    void userEdited(const QString& text);
    // The value of a typed text for the field: null for an empty text, a
    // number for a numeric field (nothing when the text is no number as the
    // user's language writes it), the text itself otherwise.
    std::optional<db::Value> typedValue(const QString& text) const;

    CaseValidator* caseValidator_;
    CharCase charCase_ = CharCase::Normal;
    bool pending_ = false;
};

} // namespace norva::ui
