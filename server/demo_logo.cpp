/*
 * Paints the letter patterns onto an in-memory image and encodes the result as BMP bytes. Sizes
 * all derive from the cell constant, so a larger cell must still fit the fixed canvas.
 */
#include "demo_logo.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <array>

namespace norva::server {

namespace {

// Letters as 5x7 cells drawn with rectangles: text would need fonts, and
// fonts need a running GUI application, which tests and tools do not have.
using Glyph = std::array<const char*, 7>;

constexpr std::array<Glyph, 5> norva = {{
    {"X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"},
    {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."},
    {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"},
    {"X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."},
    {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"},
}};

constexpr int width = 160;
constexpr int height = 48;
constexpr int cell = 3;
constexpr int letterWidth = 5 * cell;
constexpr int letterGap = 2 * cell;

// The fixed 7 by 5 bounds rely on every row string having at least five characters; cells other
// than X keep the background.
void drawGlyph(QPainter& painter, const Glyph& glyph, int left, int top)
{
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            if (glyph[static_cast<std::size_t>(row)][column] == 'X')
                painter.fillRect(left + column * cell, top + row * cell, cell, cell, Qt::white);
        }
    }
}

} // namespace

QByteArray demoLogoBmp()
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope destroys the painter, which ends its drawing before the image is saved.
        QPainter painter(&image);
        painter.fillRect(0, 6, width, height - 12, QColor(0x1f, 0x3a, 0x93));
        // No gap follows the last letter: 5 * (15 + 6) - 6 = 99, so left starts at (160 - 99) / 2
        // = 30 and top is (48 - 21) / 2 = 13.
        const int textWidth = static_cast<int>(norva.size()) * (letterWidth + letterGap) - letterGap;
        int left = (width - textWidth) / 2;
        const int top = (height - 7 * cell) / 2;
        for (const Glyph& glyph : norva) {
            drawGlyph(painter, glyph, left, top);
            left += letterWidth + letterGap;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace norva::server
