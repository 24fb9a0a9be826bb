#pragma once

// Typing into an edit as the user does: focus, select all, type (or
// Delete for an empty text), so the edit's own handling runs.

#include <QLineEdit>
#include <QTest>

namespace norva::test_support {

inline void typeInto(QLineEdit& edit, const QString& text)
{
    edit.setFocus();
    edit.selectAll();
    if (text.isEmpty())
        QTest::keyClick(&edit, Qt::Key_Delete);
    else
        QTest::keyClicks(&edit, text);
}

} // namespace norva::test_support
