#pragma once

// A banded report: a page setup, a dataset and the bands printed for it
// (page header, column header, one detail band per record, page footer).
// Positions are layout pixels, 96 per inch, measured from the top-left
// corner of the printable area inside the margins.

#include "band.h"

#include "platform/db/query.h"

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace norva::report {

inline constexpr double kLayoutDpi = 96.0;

// Millimetres in layout pixels, truncated as the page's bands are.
int layoutPixels(double millimetres);

class Report {
public:
    // The tray a printer takes its paper from.
    enum class OutputBin { First, Automatic };

    // A4, portrait, margins of 10 mm, "Arial" 10 point.
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QPageSize& pageSize() const { return pageSize_; }
    void setPageSize(const QPageSize& size) { pageSize_ = size; }
    QPageLayout::Orientation orientation() const { return orientation_; }
    // Turning the page widens (or narrows) every band with it.
    void setOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }
    bool isLandscape() const { return orientation_ == QPageLayout::Landscape; }
    // Left, top, right and bottom margins in millimetres.
    const QMarginsF& margins() const { return margins_; }
    void setMargins(const QMarginsF& millimetres) { margins_ = millimetres; }
    // The page as printers and PDF writers take it.
    QPageLayout pageLayout() const;

    // The printable width and height of the page in layout pixels; every
    // band is as wide as the page's printable width.
    int bandWidth() const;
    int pageHeight() const;

    const QFont& font() const { return font_; }
    void setFont(const QFont& font) { font_ = font; }

    db::Query* dataSet() const { return dataSet_.data(); }
    void setDataSet(db::Query* dataSet) { dataSet_ = dataSet; }
    // Whether a report over an empty dataset still prints its page.
    bool printIfEmpty() const { return printIfEmpty_; }
    void setPrintIfEmpty(bool on) { printIfEmpty_ = on; }
    // The caption of the preview window.
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    OutputBin outputBin() const { return outputBin_; }
    void setOutputBin(OutputBin bin) { outputBin_ = bin; }

    // The band of that type (the first, if several), or nothing.
    Band* band(Band::Type type) const;
    Band* findBand(const QString& objectName) const;
    // An item of any band, by name.
    Item* findItem(const QString& objectName) const;
    Band& addBand(Band::Type type, const QString& objectName);
    const std::vector<std::unique_ptr<Band>>& bands() const { return bands_; }

    // Runs once before the first page is printed.
    std::function<void(Report&)> beforePrint;

private:
    QPageSize pageSize_{QPageSize::A4};
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QMarginsF margins_{10, 10, 10, 10};
    QFont font_;
    QPointer<db::Query> dataSet_;
    bool printIfEmpty_ = false;
    QString title_;
    OutputBin outputBin_ = OutputBin::First;
    std::vector<std::unique_ptr<Band>> bands_;
};

} // namespace norva::report
