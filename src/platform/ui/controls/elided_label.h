#pragma once

// A one-line label that shows as much of its text as fits, ending in "…"
// when cut, and the whole text as its tool tip. For status lines that quote
// what the user typed (a filter's criterion), which can be any length.

#include <QLabel>

namespace norva::ui {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString fullText_;
};

} // namespace norva::ui
