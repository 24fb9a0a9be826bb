#pragma once

// How the lookups draw their rows: the selected row white on dark blue,
// another row red when its active flag is off (only while the dialog shows
// its active/inactive panel), black otherwise; and a check column that
// shows a mark as a check box (ticked when it reads "1").

#include <QStyledItemDelegate>

namespace norva::framework {

class LookupRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit LookupRowDelegate(QObject* parent = nullptr);

    // The grid column drawn as check boxes; -1 for none.
    void setCheckColumn(int column) { checkColumn_ = column; }
    int checkColumn() const { return checkColumn_; }
    // The grid column (usually hidden) holding the active flag; -1 for none.
    void setFlagColumn(int column) { flagColumn_ = column; }
    int flagColumn() const { return flagColumn_; }

    // The colour the text of a row that is not selected is drawn in.
    QColor textColour(const QModelIndex& index) const;

    static QColor selectedBackground() { return QColor(10, 36, 106); }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int checkColumn_ = -1;
    int flagColumn_ = -1;
};

} // namespace norva::framework
