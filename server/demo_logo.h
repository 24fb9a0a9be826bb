#pragma once

// The demo company's logo: the word NORVA in white block letters on a navy
// band, as a BMP file's bytes (what NORVA_FIS.EMPRESA.LOGOTIPO holds).

#include <QByteArray>

namespace norva::server {

QByteArray demoLogoBmp();

} // namespace norva::server
