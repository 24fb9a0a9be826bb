#pragma once

// Reads a PDF back with poppler's tools, so tests see what a person would:
// the text of each page, the words with their positions, the page size and
// a page as a picture.

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace norva::test_support {

inline QByteArray runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

// The text of the document, laid out as on the page; pages end in a form feed.
inline QString pdfText(const QString& path)
{
    return QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

inline QStringList pdfPages(const QString& path)
{
    QStringList pages = pdfText(path).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

inline QString pdfInfo(const QString& path, const QString& key)
{
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {path}));
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

inline int pdfPageCount(const QString& path)
{
    return pdfInfo(path, QStringLiteral("Pages")).toInt();
}

// Width and height in points.
inline QSizeF pdfPageSize(const QString& path)
{
    const QRegularExpression size(QStringLiteral("([0-9.]+) x ([0-9.]+) pts"));
    const auto match = size.match(pdfInfo(path, QStringLiteral("Page size")));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

struct PdfWord {
    int page;
    QString text;
    double xMin, yMin, xMax, yMax; // points from the page's top-left corner
};

inline std::vector<PdfWord> pdfWords(const QString& path)
{
    const QString html = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    std::vector<PdfWord> words;
    int page = 0;
    const QRegularExpression token(QStringLiteral(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString text = match.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        words.push_back({page, text, match.captured(1).toDouble(), match.captured(2).toDouble(),
                         match.captured(3).toDouble(), match.captured(4).toDouble()});
    }
    return words;
}

// The first word with that text on a page (1-based), or nothing.
inline const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text, int page = 1)
{
    for (const PdfWord& word : words) {
        if (word.page == page && word.text == text)
            return &word;
    }
    return nullptr;
}

// One page drawn at `dpi` dots per inch.
inline QImage pdfPageImage(const QString& path, int page, int dpi = 50)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// Pixels of a region that are not (nearly) white.
inline int inkedPixels(const QImage& image, const QRect& region)
{
    int count = 0;
    const QRect area = region.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 230 || c.green() < 230 || c.blue() < 230)
                ++count;
        }
    }
    return count;
}

} // namespace norva::test_support
