#pragma once

// The printable items of a report band: labels, data texts bound to a field,
// system data (print time, page number), images and horizontal lines. Every
// item is placed in layout pixels (96 per inch) relative to its band.

#include "platform/db/query.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <Qt>

#include <optional>

namespace norva::report {

class Item {
public:
    enum class Kind { Label, DataText, SysData, Image, Shape };

    explicit Item(const QString& objectName) : objectName_(objectName) {}
    virtual ~Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    virtual Kind kind() const = 0;

    const QString& objectName() const { return objectName_; }

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int right() const { return left_ + width_; }
    int bottom() const { return top_ + height_; }
    QRect rect() const { return QRect(left_, top_, width_, height_); }
    void setLeft(int left) { left_ = left; }
    void setTop(int top) { top_ = top; }
    void setWidth(int width) { width_ = width; }
    void setHeight(int height) { height_ = height; }
    void setGeometry(int left, int top, int width, int height)
    {
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
    }

    // Horizontal placement of the content: Qt::AlignLeft, AlignRight or
    // AlignHCenter; other flags are ignored.
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment) { alignment_ = alignment & Qt::AlignHorizontal_Mask; }
    // The alignment is taken against the band's edges instead of the
    // item's own rectangle (a title at the right edge of the page).
    bool alignToBand() const { return alignToBand_; }
    void setAlignToBand(bool on) { alignToBand_ = on; }

    // An item without a font of its own prints in its band's font.
    const std::optional<QFont>& font() const { return font_; }
    void setFont(const QFont& font) { font_ = font; }
    void clearFont() { font_.reset(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // A text item as wide as its text, grown from the side it is aligned to.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }
    // An opaque item fills its rectangle with its colour first.
    bool transparent() const { return transparent_; }
    void setTransparent(bool on) { transparent_ = on; }
    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

private:
    QString objectName_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 65;
    int height_ = 17;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool alignToBand_ = false;
    std::optional<QFont> font_;
    bool enabled_ = true;
    bool autoSize_ = false;
    bool transparent_ = false;
    QColor color_ = Qt::white;
    int tag_ = 0;
};

// An item that prints a line of text, or several when it stretches.
class TextItem : public Item {
public:
    using Item::Item;

    // Word-wraps the text within the item's width (a word longer than the
    // width is broken where it must be) and grows the band so that every
    // line prints. Without it the text is cut at the item's sides.
    bool stretch() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; }

private:
    bool stretch_ = false;
};

// A fixed caption.
class Label : public TextItem {
public:
    explicit Label(const QString& objectName, const QString& caption = QString())
        : TextItem(objectName), caption_(caption) {}
    Kind kind() const override { return Kind::Label; }

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

private:
    QString caption_;
};

// The text of a field of a dataset, read at the record being printed.
class DataText : public TextItem {
public:
    explicit DataText(const QString& objectName) : TextItem(objectName) {}
    Kind kind() const override { return Kind::DataText; }

    // Without a dataset of its own the item reads the report's.
    db::Query* dataSet() const { return dataSet_.data(); }
    void setDataSet(db::Query* dataSet) { dataSet_ = dataSet; }
    const QString& dataField() const { return dataField_; }
    void setDataField(const QString& fieldName) { dataField_ = fieldName; }
    // Money: printed with two decimals and thousands separators.
    bool isAmount() const { return amount_; }
    void setAmount(bool amount) { amount_ = amount; }

private:
    QPointer<db::Query> dataSet_;
    QString dataField_;
    bool amount_ = false;
};

// A value the printing itself supplies.
class SysData : public TextItem {
public:
    enum class Data { DateTime, Date, Time, PageNumber };

    SysData(const QString& objectName, Data data) : TextItem(objectName), data_(data) {}
    Kind kind() const override { return Kind::SysData; }

    Data data() const { return data_; }
    void setData(Data data) { data_ = data; }

private:
    Data data_;
};

// A picture; stretched into the item's rectangle or drawn at its own size.
class Image : public Item {
public:
    explicit Image(const QString& objectName) : Item(objectName) {}
    Kind kind() const override { return Kind::Image; }

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture) { picture_ = picture; }
    void clearPicture() { picture_ = QImage(); }

    bool stretch() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; }

private:
    QImage picture_;
    bool stretch_ = true;
};

// A horizontal line across the item, drawn through the middle of its height.
class Shape : public Item {
public:
    explicit Shape(const QString& objectName) : Item(objectName) { setHeight(1); }
    Kind kind() const override { return Kind::Shape; }

    int penWidth() const { return penWidth_; }
    void setPenWidth(int width) { penWidth_ = width; }

private:
    int penWidth_ = 1;
};

} // namespace norva::report
