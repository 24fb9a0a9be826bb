#pragma once

// The interface language the session chose: 1 Portuguese, 2 Spanish, 3
// English. Setting it switches the process's translations
// (interface_language.h), so every window of the module and of the host
// reads in that language.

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
