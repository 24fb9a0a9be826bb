/*
 * Shows the bound field's value as plain text, so markup characters in the data appear literally.
 */
#include "db_text.h"

#include "platform/ui/window/display_text.h"

namespace norva::ui {

DBText::DBText(QWidget* parent)
    : QLabel(parent), DataControl(static_cast<QWidget&>(*this))
{
    setTextFormat(Qt::PlainText);
    refresh();
}

void DBText::showField()
{
    setText(ui::displayText(value()));
}

} // namespace norva::ui
