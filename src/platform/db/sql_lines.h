#pragma once

// The SQL text of a query as a list of lines, edited line by line (lookups
// and the browse form insert and cut lines at their markers). Every change
// tells the owner, which closes the query and parses its parameters again.

#include <QString>
#include <QStringList>

#include <functional>

namespace norva::db {

class SqlLines {
public:
    explicit SqlLines(std::function<void()> changed) : changed_(std::move(changed)) {}

    int count() const { return static_cast<int>(lines_.size()); }
    const QString& at(int index) const { return lines_.at(index); }
    const QStringList& lines() const { return lines_; }

    void clear();
    void add(const QString& line);
    void insert(int index, const QString& line);
    void removeAt(int index);
    void set(int index, const QString& line);

    // The lines joined, each ended by a carriage return and line feed;
    // joined once per change.
    const QString& text() const;
    // Replaces every line, splitting the text at its line breaks.
    void setText(const QString& text);
    void setLines(const QStringList& lines);

private:
    void notify();

    QStringList lines_;
    mutable QString text_;
    mutable bool textCurrent_ = false;
    std::function<void()> changed_;
};

} // namespace norva::db
