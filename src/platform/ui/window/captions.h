#pragma once

// The captions of one window in the three interface languages. A window
// lists its components by objectName; the table puts the active language's
// texts on them and again whenever the dispatcher switches language.

#include "language_dispatcher.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace norva::ui {

// Which text of a component a caption sets.
enum class CaptionProperty { Text, Hint };

struct Caption {
    QString objectName; // the window itself when empty
    QString portuguese;
    QString spanish;
    QString english;
    CaptionProperty property = CaptionProperty::Text;

    const QString& in(int language) const;
};

class CaptionTable {
public:
    void add(Caption caption) { captions_.push_back(std::move(caption)); }
    const std::vector<Caption>& captions() const { return captions_; }

    // Sets every listed component of the window to the language's text;
    // components the window does not have are passed over.
    void apply(QWidget& window, int language) const;

private:
    std::vector<Caption> captions_;
};

// The dispatcher windows attach to; set by the data module, may be empty.
LanguageDispatcher* languageDispatcher();
void setLanguageDispatcher(LanguageDispatcher* dispatcher);

// Applies the table now and at every change of language, for as long as the
// window lives.
void attachCaptions(QWidget& window, CaptionTable table);

} // namespace norva::ui
