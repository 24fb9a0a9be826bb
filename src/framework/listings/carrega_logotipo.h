#pragma once

// The company logo of the report pages' headers.

#include "platform/report/item.h"

#include <QImage>

namespace norva::framework {

// Puts the current company's logo into a page's logo image, once per report
// object: an enabled image whose tag is still 0 is marked (tag 1) and gets a
// copy of the logo, or no picture at all when the company has none or the
// logo cannot be read.
void CarregaLogotipo(report::Image* QRImage1);

// The neutral picture a page carries until the logo is loaded.
QImage placeholderLogo(int width, int height);

} // namespace norva::framework
