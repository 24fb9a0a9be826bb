/*
 * Lays a report out band by band and paints it on a paged device. render runs the report's hook,
 * decides whether there is anything to print, sets the page up and hands over to a Renderer, which
 * starts a page, prints details while moving through the dataset and closes each page with its
 * footer. Bands are measured before they are painted, because wrapped text can make them taller,
 * and a running vertical position tells where the next one goes. Coordinates are layout pixels;
 * the painter's scale turns them into device units, and fonts are shrunk to match.
 */
#include "renderer.h"

#include "platform/ui/window/display_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace norva::report {

namespace {

DrawnTextWatcher& watcherSlot()
{
    static DrawnTextWatcher watcher;
    return watcher;
}

// Images have a stretch setting too, but paintImage handles it; only text can make a band grow.
bool stretches(const Item& item)
{
    const auto* text = dynamic_cast<const TextItem*>(&item);
    return text && text->stretch();
}

// The part of the item's width that lies on the band: a text never runs
// past the page's margins, it wraps inside them.
std::pair<double, double> spanOnBand(const Item& item, int bandWidth)
{
    // On a band 100 wide, an item from -10 to 120 gives left 0 and width 100. An item from 150 to
    // 180 lies outside and gives width 0, not a negative one.
    const double left = std::max(0, item.left());
    const double right = std::min(bandWidth, item.right());
    return {left, std::max(0.0, right - left)};
}

// The lines of a stretching text within a width: broken at blanks, and
// inside a word only when the word alone is wider than the width.
class WrappedText {
public:
    WrappedText(const QString& text, const QFont& font, QPaintDevice* device, double width, Qt::Alignment alignment)
        : layout_(lineSeparated(text), font, device)
    {
        QTextOption option(alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout_.setTextOption(option);
        layout_.beginLayout();
        for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
            // The width must be set before the height is read, since it decides where the line
            // breaks. Lines are stacked by their heights: three lines of 14 stand at 0, 14 and 28,
            // and the total is 42.
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height_));
            height_ += line.height();
        }
        layout_.endLayout();
    }

    double height() const { return height_; }
    const QTextLayout& layout() const { return layout_; }

private:
    // The text's own line breaks, as the layout knows them.
    static QString lineSeparated(QString text)
    {
        // The pair is replaced first; otherwise its carriage return would stay behind in the text.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        return text;
    }

    QTextLayout layout_;
    double height_ = 0;
};

// Puts the dataset back on the record it stood on, whatever the way out.
class CursorKeeper {
public:
    // A missing or closed dataset is remembered as -1, which the destructor takes as nothing to
    // restore.
    explicit CursorKeeper(db::Query* query)
        : query_(query), record_(query && query->active() ? query->recNo() : -1) {}
    ~CursorKeeper()
    {
        // The dataset may have been closed or have shrunk during printing. Record numbers count
        // from 0, so with 5 records 4 is the last one that can be restored.
        if (!query_ || !query_->active() || record_ < 0 || record_ >= query_->recordCount())
            return;
        // An exception must not leave a destructor, as that would end the program.
        try {
            query_->setRecNo(record_);
        } catch (...) {
            // The report is printed; a dataset that cannot move back stays where it is.
        }
    }
    CursorKeeper(const CursorKeeper&) = delete;
    CursorKeeper& operator=(const CursorKeeper&) = delete;

private:
    db::Query* query_;
    int record_;
};

// The state of one print run: create a new one for each run, since run() scales the painter and
// counts pages from 0.
class Renderer {
public:
    Renderer(Report& report, QPagedPaintDevice& device, QPainter& painter)
        : report_(report), device_(device), painter_(painter), printedAt_(QDateTime::currentDateTime()) {}

    int run();

private:
    void startPage();
    void finishPage();
    void printDetail();
    void printBand(Band* band);
    void printBand(Band& band, int height);
    int heightOf(const Band& band) const;
    void paintItem(const Band& band, const Item& item, int bandHeight);
    void paintText(const Band& band, const Item& item, const QString& text, int bandHeight);
    void paintWrapped(const Band& band, const Item& item, const QString& text, int bandHeight);
    void tell(const Band& band, const Item& item, const QRectF& box, const QRectF& line, const QString& text) const;
    void paintImage(const Image& image);
    void paintShape(const Shape& shape);
    QString textOf(const Item& item) const;
    QFont deviceFont(const QFont& font) const;
    int footerHeight() const;

    Report& report_;
    QPagedPaintDevice& device_;
    QPainter& painter_;
    // Taken once, so that the date and time are the same on all pages.
    QDateTime printedAt_;
    int page_ = 0;
    // Where the next band starts, from the top of the page. It moves on only after a band is fully
    // painted.
    int y_ = 0;
    int detailsOnPage_ = 0;
};

// The first page is started before the dataset is looked at, so a run gives at least one page.
// Without a dataset the detail prints once; with a closed or empty one it does not print, and
// headers and footer stand alone.
int Renderer::run()
{
    // Layout pixels from here on.
    painter_.scale(device_.logicalDpiX() / kLayoutDpi, device_.logicalDpiY() / kLayoutDpi);

    startPage();
    db::Query* data = report_.dataSet();
    if (!data) {
        printDetail();
    } else if (data->active()) {
        for (data->first(); !data->eof(); data->next())
            printDetail();
    }
    finishPage();
    return page_;
}

// One detail band for the current record, on a new page when it does not
// fit above the footer (a page always takes at least one).
void Renderer::printDetail()
{
    Band* detail = report_.band(Band::Type::Detail);
    if (!detail || !detail->enabled())
        return;
    // The hook runs before the band is measured, because it may change texts or heights. It may
    // also switch the band off, hence the second test of enabled().
    if (detail->beforePrint)
        detail->beforePrint(*detail);
    if (!detail->enabled())
        return;
    const int height = heightOf(*detail);
    const int bottom = report_.pageHeight() - footerHeight();
    // With a page height of 1000 and a footer of 40, details may reach 960: at 900 a band of 60
    // still fits, one of 80 moves to a new page. The count keeps a band taller than the page from
    // starting new pages without end.
    if (y_ + height > bottom && detailsOnPage_ > 0) {
        // The dataset already stands on the record that did not fit, so data texts in this footer
        // and in the next page's headers show that record.
        finishPage();
        startPage();
    }
    printBand(*detail, height);
    ++detailsOnPage_;
}

void Renderer::startPage()
{
    // The painter's begin has already opened the first page; only later ones are asked for.
    if (page_ > 0)
        device_.newPage();
    // Counted before the headers are printed, so that a page number in them is the new page's.
    ++page_;
    y_ = 0;
    detailsOnPage_ = 0;
    printBand(report_.band(Band::Type::PageHeader));
    printBand(report_.band(Band::Type::ColumnHeader));
}

void Renderer::finishPage()
{
    Band* footer = report_.band(Band::Type::PageFooter);
    if (!footer)
        return;
    // Moves the footer down to the page's bottom edge: 960 for a height of 40 on a page of 1000.
    // If an oversized detail has already gone past that point, the footer follows it instead.
    y_ = std::max(y_, report_.pageHeight() - heightOf(*footer));
    printBand(footer);
}

int Renderer::footerHeight() const
{
    const Band* footer = report_.band(Band::Type::PageFooter);
    return footer && footer->enabled() ? heightOf(*footer) : 0;
}

// Runs the hook and measures the band, then leaves the painting to the other overload. printDetail
// calls that one directly, since it has run the hook itself and needs the height earlier to choose
// the page.
void Renderer::printBand(Band* band)
{
    if (!band || !band->enabled())
        return;
    if (band->beforePrint)
        band->beforePrint(*band);
    if (!band->enabled())
        return;
    printBand(*band, heightOf(*band));
}

void Renderer::printBand(Band& band, int height)
{
    painter_.save();
    // Items are painted in the band's own coordinates; the restore at the end undoes this shift
    // along with pens and fonts.
    painter_.translate(0, y_);
    const int width = band.width();
    // White is taken as bare paper and is not painted.
    if (band.color() != Qt::white)
        painter_.fillRect(QRectF(0, 0, width, height), band.color());
    if (band.frameTop()) {
        painter_.setPen(QPen(Qt::black, 1));
        painter_.drawLine(QPointF(0, 0), QPointF(width, 0));
    }
    // Items are painted in the band's order, so a later one covers an earlier one where they
    // overlap.
    for (const auto& item : band.items()) {
        if (item->enabled())
            paintItem(band, *item, height);
    }
    painter_.restore();
    y_ += height;
}

// The band's own height, or more when a stretching text needs more lines;
// the space the band leaves under such an item stays under its last line.
int Renderer::heightOf(const Band& band) const
{
    int height = band.height();
    for (const auto& item : band.items()) {
        if (!item->enabled() || !stretches(*item))
            continue;
        const double width = spanOnBand(*item, band.width()).second;
        // The font, device and width must match those in paintWrapped; otherwise the lines could
        // break differently there and be cut off by the clip.
        const WrappedText text(textOf(*item), deviceFont(band.fontOf(*item)), &device_, width, item->alignment());
        const int below = std::max(0, band.height() - item->bottom());
        // In a band of 20, an item at top 2 with height 14 has 4 left below. Text 42 high needs 2
        // + 42 + 4 = 48, while a single line of 14 keeps the band at 20. Rounding up keeps a
        // fraction of a pixel from being clipped.
        const int needed = item->top() + std::max(item->height(), static_cast<int>(std::ceil(text.height()))) + below;
        height = std::max(height, needed);
    }
    return height;
}

void Renderer::paintItem(const Band& band, const Item& item, int bandHeight)
{
    switch (item.kind()) {
    case Item::Kind::Label:
    case Item::Kind::DataText:
    case Item::Kind::SysData:
        paintText(band, item, textOf(item), bandHeight);
        return;
    case Item::Kind::Image:
        paintImage(static_cast<const Image&>(item));
        return;
    case Item::Kind::Shape:
        paintShape(static_cast<const Shape&>(item));
        return;
    }
}

void Renderer::paintText(const Band& band, const Item& item, const QString& text, int bandHeight)
{
    if (stretches(item)) {
        paintWrapped(band, item, text, bandHeight);
        return;
    }
    const QFont font = deviceFont(band.fontOf(item));
    painter_.setFont(font);
    const QFontMetricsF metrics(font, &device_);

    // Where the text goes across: the item's own box, or a box as wide as
    // the text placed against the item's or the band's edge.
    double left = item.left();
    double width = item.width();
    const double advance = metrics.horizontalAdvance(text);
    // Take a text 45 wide in an item at left 100 with width 65. Auto-sized and right-aligned, it
    // starts at 100 + 65 - 45 = 120. Centred on a band 700 wide, it starts at 327.5 and the item's
    // own left is ignored.
    if (item.autoSize() || item.alignToBand()) {
        width = advance;
        const double from = item.alignToBand() ? 0 : item.left();
        const double span = item.alignToBand() ? band.width() : item.width();
        if (item.alignment() & Qt::AlignRight)
            left = from + span - width;
        else if (item.alignment() & Qt::AlignHCenter)
            left = from + (span - width) / 2;
        else
            left = from;
    }
    const QRectF box(left, item.top(), width, item.height());
    if (!item.transparent())
        painter_.fillRect(box, item.color());
    // Text may run below a short box (descenders), never past its sides.
    const QRectF textBox(left, item.top(), width, std::max<double>(item.height(), bandHeight - item.top()));
    painter_.setPen(Qt::black);
    painter_.drawText(textBox, static_cast<int>(item.alignment()) | Qt::AlignTop, text);

    // Where the characters stand, for the watcher. In a fixed box at left 10 with width 100, a
    // right-aligned text 40 wide starts at 70; for a box fitted to its text this equals the box's
    // left.
    double lineLeft = left;
    if (item.alignment() & Qt::AlignRight)
        lineLeft = left + width - advance;
    else if (item.alignment() & Qt::AlignHCenter)
        lineLeft = left + (width - advance) / 2;
    tell(band, item, textBox, QRectF(lineLeft, item.top(), advance, metrics.height()), text);
}

// A stretching text: its lines within the part of the item that lies on
// the band, down to the band's (grown) bottom; nothing painted outside.
void Renderer::paintWrapped(const Band& band, const Item& item, const QString& text, int bandHeight)
{
    const auto [left, width] = spanOnBand(item, band.width());
    const QRectF box(left, item.top(), width, bandHeight - item.top());
    if (width <= 0)
        return;
    if (!item.transparent())
        painter_.fillRect(box, item.color());
    const WrappedText wrapped(text, deviceFont(band.fontOf(item)), &device_, width, item.alignment());
    painter_.save();
    // Intersecting keeps a clip that is already set; the save and restore around it keep this one
    // from reaching the next items.
    painter_.setClipRect(box, Qt::IntersectClip);
    painter_.setPen(Qt::black);
    wrapped.layout().draw(&painter_, box.topLeft());
    painter_.restore();

    const QTextLayout& layout = wrapped.layout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // The pieces are cut from the layout's own text, in which line breaks have become line
        // separator characters.
        tell(band, item, box, line.naturalTextRect().translated(box.topLeft()),
             layout.text().mid(line.textStart(), line.textLength()));
    }
}

void Renderer::tell(const Band& band, const Item& item, const QRectF& box, const QRectF& line,
                    const QString& text) const
{
    const DrawnTextWatcher& watcher = watcherSlot();
    if (!watcher)
        return;
    // Adding y_ turns band coordinates into page coordinates. This holds because printBand
    // advances y_ only after its items are painted.
    watcher({page_, band.objectName(), item.objectName(), box.translated(0, y_), line.translated(0, y_), text});
}

void Renderer::paintImage(const Image& image)
{
    // An item without a picture paints nothing, not even its background.
    if (image.picture().isNull())
        return;
    if (!image.transparent())
        painter_.fillRect(QRectF(image.rect()), image.color());
    if (image.stretch()) {
        painter_.drawImage(QRectF(image.rect()), image.picture());
        return;
    }
    // Without stretching, the picture keeps its size and the item's rectangle crops it: a 200 by
    // 100 picture in a 50 by 50 item shows its top left corner.
    painter_.save();
    painter_.setClipRect(QRectF(image.rect()));
    painter_.drawImage(QPointF(image.left(), image.top()), image.picture());
    painter_.restore();
}

void Renderer::paintShape(const Shape& shape)
{
    // Dividing by 2.0 keeps the half pixel: a shape at top 10 with height 1 is drawn at 10.5.
    const double y = shape.top() + shape.height() / 2.0;
    painter_.setPen(QPen(Qt::black, shape.penWidth()));
    painter_.drawLine(QPointF(shape.left(), y), QPointF(shape.right(), y));
}

QString Renderer::textOf(const Item& item) const
{
    switch (item.kind()) {
    case Item::Kind::Label:
        return static_cast<const Label&>(item).caption();
    case Item::Kind::DataText: {
        const auto& text = static_cast<const DataText&>(item);
        // The item's own dataset comes before the report's. The renderer advances only the
        // report's, so an item with another one shows the record that one stands on. A closed
        // dataset, no current record or an unknown field gives an empty text.
        db::Query* data = text.dataSet() ? text.dataSet() : report_.dataSet();
        if (!data || !data->active() || !data->hasCurrentRecord())
            return QString();
        const db::Field* field = data->findField(text.dataField());
        if (!field)
            return QString();
        return text.isAmount() ? ui::amountText(field->value()) : ui::displayText(field->value());
    }
    case Item::Kind::SysData:
        switch (static_cast<const SysData&>(item).data()) {
        case SysData::Data::DateTime:
            return printedAt_.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        case SysData::Data::Date:
            return printedAt_.toString(QStringLiteral("dd/MM/yyyy"));
        case SysData::Data::Time:
            return printedAt_.toString(QStringLiteral("HH:mm:ss"));
        case SysData::Data::PageNumber:
            return QString::number(page_);
        }
        break;
    case Item::Kind::Image:
    case Item::Kind::Shape:
        break;
    }
    return QString();
}

// The painter is scaled to layout pixels, so a font in points is shrunk by
// the same factor the device's resolution would otherwise add.
QFont Renderer::deviceFont(const QFont& font) const
{
    QFont scaled = font;
    // If kLayoutDpi were 96, a 10 point font on a 1200 dpi device would become 0.8 points, and the
    // painter's scale of 12.5 would bring it back to 10. Fonts sized in pixels report no point
    // size and are left alone, as the scale already treats them as layout pixels.
    if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * kLayoutDpi / device_.logicalDpiY());
    return scaled;
}

} // namespace

// Watches must end in the reverse order of their creation, since each puts back the watcher it
// found.
DrawnTextWatch::DrawnTextWatch(DrawnTextWatcher watcher)
    : previous_(std::move(watcherSlot()))
{
    watcherSlot() = std::move(watcher);
}

DrawnTextWatch::~DrawnTextWatch()
{
    watcherSlot() = std::move(previous_);
}

bool willPrint(const Report& report)
{
    const db::Query* data = report.dataSet();
    if (!data)
        return true;
    if (data->active() && !data->isEmpty())
        return true;
    return report.printIfEmpty();
}

PrintResult render(Report& report, QPagedPaintDevice& device)
{
    // Runs before the dataset is looked at, so the hook can still open it or change what will
    // print.
    if (report.beforePrint)
        report.beforePrint(report);
    // Remembers the record after the hook has run, and restores it on the early returns below too.
    // Declared before the painter, it is destroyed after it, when painting is over.
    CursorKeeper keeper(report.dataSet());
    if (!willPrint(report))
        return {};
    // Set before the painter begins, so that the first page already has this layout.
    if (!device.setPageLayout(report.pageLayout()))
        return {0, QCoreApplication::translate("norva::report::Renderer", "O dispositivo de impressão não aceita a página do relatório.")};
    QPainter painter;
    if (!painter.begin(&device))
        return {0, QCoreApplication::translate("norva::report::Renderer", "Não foi possível iniciar a impressão.")};
    Renderer renderer(report, device, painter);
    const int pages = renderer.run();
    // Ended explicitly because the destructor would drop a failure; the page count is returned
    // along with the error.
    if (!painter.end())
        return {pages, QCoreApplication::translate("norva::report::Renderer", "Não foi possível concluir a impressão.")};
    return {pages, QString()};
}

} // namespace norva::report
