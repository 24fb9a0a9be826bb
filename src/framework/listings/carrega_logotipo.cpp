/*
 * Supplies the logo picture of a report page: a plain framed box at first, the company's own image
 * once printing starts.
 */
#include "carrega_logotipo.h"

#include "session/database_routines.h"

#include <QPainter>

namespace norva::framework {

void CarregaLogotipo(report::Image* QRImage1)
{
    if (!QRImage1 || !QRImage1->enabled() || QRImage1->tag() != 0)
        return;
    // Marked before the attempt, so a failed read is not repeated on later calls.
    QRImage1->setTag(1);
    QRImage1->clearPicture();
    try {
        if (const std::unique_ptr<QImage> logo = session::LogotipoEmpresa())
            QRImage1->setPicture(logo->copy());
    } catch (...) {
        // The page prints without a logo.
    }
}

QImage placeholderLogo(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(0xee, 0xee, 0xee));
    QPainter painter(&picture);
    painter.setPen(QColor(0xc0, 0xc0, 0xc0));
    // The outline is drawn one pixel beyond the given size, so a 146-wide picture needs 145 to
    // show its right edge.
    painter.drawRect(0, 0, width - 1, height - 1);
    return picture;
}

} // namespace norva::framework
