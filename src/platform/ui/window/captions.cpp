/*
 * Puts a window's captions in the active language and does so again at each change. Attaching
 * applies the table once, then moves it into a lambda connected to the dispatcher's signal. Each
 * entry finds its target by object name and is written with the setter that fits the target's
 * class. The dispatcher is held in a static QPointer, so it reads as null once destroyed.
 */
#include "captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>

namespace norva::ui {

namespace {

QPointer<LanguageDispatcher>& dispatcherSlot()
{
    static QPointer<LanguageDispatcher> dispatcher;
    return dispatcher;
}

void setText(QObject& target, const QString& text)
{
    // A child widget of another class, such as a line edit, matches no branch and keeps its text.
    if (auto* button = qobject_cast<QAbstractButton*>(&target))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(&target))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(&target))
        group->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(&target))
        action->setText(text);
    else if (auto* widget = qobject_cast<QWidget*>(&target); widget && widget->isWindow())
        widget->setWindowTitle(text);
}

void setHint(QObject& target, const QString& text)
{
    if (auto* widget = qobject_cast<QWidget*>(&target))
        widget->setToolTip(text);
    else if (auto* action = qobject_cast<QAction*>(&target))
        action->setToolTip(text);
}

} // namespace

const QString& Caption::in(int language) const
{
    // An empty translation falls through: language 3 with no English text gives the Portuguese
    // one.
    if (language == 2 && !spanish.isEmpty())
        return spanish;
    if (language == 3 && !english.isEmpty())
        return english;
    return portuguese;
}

void CaptionTable::apply(QWidget& window, int language) const
{
    for (const Caption& caption : captions_) {
        QObject* target = caption.objectName.isEmpty()
                              ? &window
                              : window.findChild<QObject*>(caption.objectName);
        if (!target)
            continue;
        if (caption.property == CaptionProperty::Hint)
            setHint(*target, caption.in(language));
        else
            setText(*target, caption.in(language));
    }
}

LanguageDispatcher* languageDispatcher()
{
    return dispatcherSlot().data();
}

void setLanguageDispatcher(LanguageDispatcher* dispatcher)
{
    dispatcherSlot() = dispatcher;
}

void attachCaptions(QWidget& window, CaptionTable table)
{
    LanguageDispatcher* dispatcher = languageDispatcher();
    table.apply(window, dispatcher ? dispatcher->activeLanguage() : 1);
    if (!dispatcher)
        return;
    // The window is the context object, so its destruction ends the connection before the captured
    // reference can dangle.
    QObject::connect(dispatcher, &LanguageDispatcher::languageChanged, &window,
                     [&window, table = std::move(table)](int language) { table.apply(window, language); });
}

} // namespace norva::ui
