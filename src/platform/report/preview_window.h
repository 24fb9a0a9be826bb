#pragma once

// The preview of a report: a maximized window showing the pages zoomed to
// fit, with commands to save them as a PDF file and to print them.

#include "report.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace norva::report {

// Asks where to save a PDF file; an empty text means the user gave up.
using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggestedPath)>;

// Replaces the file dialog of the save command; an empty function puts the
// file dialog back.
void setSaveFileChooser(SaveFileChooser chooser);

// Installs a chooser for one scope and puts the previous one back.
class SaveFileChooserScope {
public:
    explicit SaveFileChooserScope(SaveFileChooser chooser);
    ~SaveFileChooserScope();
    SaveFileChooserScope(const SaveFileChooserScope&) = delete;
    SaveFileChooserScope& operator=(const SaveFileChooserScope&) = delete;

private:
    SaveFileChooser previous_;
};

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(Report& report, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    QPrintPreviewWidget* view() const { return view_; }
    // Pages shown; known once the window has been shown.
    int pageCount() const;

    // The commands behind the buttons.
    void saveAsPdf();
    void printReport();

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintPages(QPrinter* printer);
    void retranslateUi();

    Report& report_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* view_;
    QPushButton* save_;
    QPushButton* print_;
    QPushButton* close_;
};

// Shows the report's preview modally. Returns false, showing nothing, when
// the report has nothing to print.
bool preview(Report& report, QWidget* parent = nullptr);

} // namespace norva::report
