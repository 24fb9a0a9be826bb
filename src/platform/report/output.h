#pragma once

// The two ways a report leaves the program without a preview: a PDF file
// and a printer.

#include "renderer.h"

#include <QString>

class QPrinter;

namespace norva::report {

// The file a PDF is written to when the user chose `path`: a name without
// an extension gets ".pdf".
QString pdfFileName(const QString& path);

// Writes the report to a PDF file, whole or not at all (db::OutputFile):
// a full disk or a kill leaves no file, nor a short one, and an older file
// of that name as it was. Nothing is written when there is nothing to print
// (0 pages); a file that cannot be written is an error in the user's words.
PrintResult exportPdf(Report& report, const QString& path);

// Prints the report on a printer set up by the caller (or a print dialog);
// the report sets the page layout, the paper source and the document name.
PrintResult print(Report& report, QPrinter& printer);

} // namespace norva::report
