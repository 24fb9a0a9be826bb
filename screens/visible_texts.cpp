/*
 * Walks the widgets of one window and turns the texts a user can read into tab-separated lines.
 * visibleTexts feeds a Collector the title and the window's own actions, then each descendant that
 * belongs to the same window. Menus give their entries even while hidden; other widgets count only
 * when they would be visible. The texts all pass through Collector::add, which drops blank ones
 * and keeps each on one line, and repeated lines are removed at the end.
 */
#include "visible_texts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>

namespace norva::screens {

namespace {

class Collector {
public:
    explicit Collector(const QString& windowName) : windowName_(windowName) {}

    void add(const QObject& owner, const QString& text)
    {
        // Lets callers pass hints and placeholders without testing them, as most may be unset.
        if (text.trimmed().isEmpty())
            return;
        QString line = text;
        // Carriage returns go first, so a "\r\n" pair ends up as a single "\n" mark.
        line.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        // An unnamed object is listed by its class name, so the middle column is not left blank.
        const QString name = owner.objectName().isEmpty() ? QString::fromLatin1(owner.metaObject()->className())
                                                          : owner.objectName();
        lines << windowName_ + QLatin1Char('\t') + name + QLatin1Char('\t') + line;
    }

    void addWidget(const QWidget& widget)
    {
        // Taken before the data test: the hint of a data-bound control is a caption even though
        // its content is not.
        add(widget, widget.toolTip());
        if (isDataControl(widget))
            return;
        if (auto* label = qobject_cast<const QLabel*>(&widget))
            add(widget, plainText(label->text(), label->textFormat()));
        else if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
            add(widget, button->text());
        else if (auto* group = qobject_cast<const QGroupBox*>(&widget))
            add(widget, group->title());
        else if (auto* edit = qobject_cast<const QLineEdit*>(&widget))
            add(widget, edit->placeholderText());
        else if (auto* tabs = qobject_cast<const QTabWidget*>(&widget))
            addTabs(*tabs);
        else if (auto* combo = qobject_cast<const QComboBox*>(&widget))
            addChoices(*combo);
        else if (auto* list = qobject_cast<const QListWidget*>(&widget))
            addChoices(*list);
        else if (auto* view = qobject_cast<const QTableView*>(&widget))
            addColumnTitles(*view);
    }

    void addActions(const QWidget& widget)
    {
        for (const QAction* action : widget.actions()) {
            if (action->isSeparator())
                continue;
            add(*action, action->text());
            // Qt derives an unset hint from the caption: "&Imprime" gives "Imprime", which equals
            // the plain caption, so the empty string is passed and add drops it. Only a hint of
            // its own makes a second line.
            add(*action, action->toolTip() != plainCaption(action->text()) ? action->toolTip() : QString());
            if (action->menu())
                addActions(*action->menu());
        }
    }

    QStringList lines;

private:
    // A data-bound control shows the record: only its caption (a check
    // box's) is ours.
    static bool isDataControl(const QWidget& widget)
    {
        // The test is on the qualified name of the object's own class, so a new data control must
        // keep this prefix to be left out.
        const QString className = QString::fromLatin1(widget.metaObject()->className());
        return className.startsWith(QLatin1String("norva::ui::DB")) && !qobject_cast<const QAbstractButton*>(&widget);
    }

    static QString plainCaption(QString text) { return text.remove(QLatin1Char('&')); }

    static QString plainText(const QString& text, Qt::TextFormat format)
    {
        if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
            return text;
        // A document strips the markup, so a bold Total is listed as plain Total.
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }

    void addTabs(const QTabWidget& tabs)
    {
        for (int i = 0; i < tabs.count(); ++i) {
            // Captions of all visible tabs are listed, but the widgets on a page not in front are
            // skipped by visibleTexts, so a window needs a pass per tab for those.
            if (!tabs.isTabVisible(i))
                continue;
            add(tabs, tabs.tabText(i));
            add(tabs, tabs.tabToolTip(i));
        }
    }

    void addChoices(const QComboBox& combo)
    {
        for (int i = 0; i < combo.count(); ++i)
            add(combo, combo.itemText(i));
    }

    void addChoices(const QListWidget& list)
    {
        for (int i = 0; i < list.count(); ++i)
            add(list, list.item(i)->text());
    }

    void addColumnTitles(const QTableView& view)
    {
        const QAbstractItemModel* model = view.model();
        // Without a model there are no titles, and with the header hidden nobody sees them.
        if (!model || view.horizontalHeader()->isHidden())
            return;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (!view.isColumnHidden(column))
                add(view, model->headerData(column, Qt::Horizontal).toString());
        }
    }

    QString windowName_;
};

} // namespace

QStringList visibleTexts(const QWidget& window, const QString& windowName)
{
    Collector collector(windowName);
    collector.add(window, window.windowTitle());
    collector.addActions(window);
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Windows of their own (a child dialog) are walked apart.
        const QWidget* owner = widget->parentWidget();
        // Compares the window of the parent, not of the widget: a menu is a window itself and
        // would otherwise be dropped here. The widgets inside a child dialog stop at this test,
        // the dialog itself at isWindow below.
        if (!owner || owner->window() != &window)
            continue;
        if (auto* menu = qobject_cast<const QMenu*>(widget)) {
            // A context menu is hidden until asked for: its entries count.
            collector.addActions(*menu);
            continue;
        }
        if (auto* bar = qobject_cast<const QMenuBar*>(widget)) {
            collector.addActions(*bar);
            continue;
        }
        // isVisibleTo asks whether the widget would show along with the window, so the answer does
        // not depend on the window being on screen.
        if (widget->isWindow() || !widget->isVisibleTo(&window))
            continue;
        collector.addWidget(*widget);
        collector.addActions(*widget);
    }
    // The same action can be reached from a menu and from a widget; the first line stays and the
    // order is kept.
    collector.lines.removeDuplicates();
    return collector.lines;
}

} // namespace norva::screens
