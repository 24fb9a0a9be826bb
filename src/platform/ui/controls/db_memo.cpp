/*
 * Keeps a multi-line editor and a field in step, writing the whole text at each change the user
 * makes. An emptied editor writes null.
 */
#include "db_memo.h"

#include "platform/ui/window/display_text.h"

namespace norva::ui {

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent), DataControl(static_cast<QWidget&>(*this))
{
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::userEdited);
    refresh();
}

void DBMemo::userEdited()
{
    // textChanged also fires for setPlainText, so without this check showing a record would write
    // to it.
    if (refreshing())
        return;
    const QString text = toPlainText();
    write(text.isEmpty() ? db::Value() : db::Value(text));
}

void DBMemo::showField()
{
    QPlainTextEdit::setReadOnly(isReadOnly());
    const QString shown = ui::displayText(value());
    // setPlainText resets the cursor and the undo history.
    if (toPlainText() != shown)
        setPlainText(shown);
}

} // namespace norva::ui
