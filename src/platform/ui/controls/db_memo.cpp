#include "db_memo.h"

namespace norva::ui {

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent), DataControl(static_cast<QWidget&>(*this))
{
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::userEdited);
    refresh();
}

void DBMemo::userEdited()
{
    if (refreshing())
        return;
    const QString text = toPlainText();
    write(text.isEmpty() ? db::Value() : db::Value(text));
}

void DBMemo::showField()
{
    QPlainTextEdit::setReadOnly(isReadOnly());
    const QString shown = value().toString();
    if (toPlainText() != shown)
        setPlainText(shown);
}

} // namespace norva::ui
