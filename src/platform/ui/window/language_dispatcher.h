#pragma once

// The interface language of the module's windows: 1 Portuguese, 2 Spanish,
// 3 English. Windows attached to the dispatcher switch their captions when
// the active language changes.

#include <QObject>
#include <QStringList>

namespace norva::ui {

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LanguageDispatcher(QObject* parent = nullptr);

    const QStringList& languages() const { return languages_; }
    int activeLanguage() const { return active_; }
    // A number outside 1 to 3 selects Portuguese, the suite's own language.
    void setActiveLanguage(int language);

signals:
    void languageChanged(int language);

private:
    QStringList languages_;
    int active_ = 1;
};

} // namespace norva::ui
