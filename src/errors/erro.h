#pragma once

// The error window. Translate is the application's exception handler: it
// never shows the raw text of an error, it asks the database for the text
// to show and keeps the raw one for the copy command. Errors of the online
// accounting ("CTB_ONLINE") go to the inconsistency review instead.

#include "platform/ui/window/form.h"

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace norva::errors {

class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;
    // The raw message of the last error shown.
    QString sMensagemTecnica;

    void Translate(QObject* sender, std::exception_ptr error);
    void Copiarinformaestcnicas1Click();
    void SpeedButton1Click();

    // The lines the copy command puts on the clipboard.
    QString technicalText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool FormKeyPress(QKeyEvent& event) override;
    void retranslateUi() override;

private:
    void showTranslation(const QString& message);
    // Saves the inconsistencies and shows their review; when that fails the
    // original message is shown instead. The table is emptied after, and a
    // failure to empty it is shown too.
    void reviewInconsistencies(const QString& message);
};

} // namespace norva::errors
