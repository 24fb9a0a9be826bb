#pragma once

// Printing straight to the system's printer, without a preview. Which
// printer that is goes through one function, so tests and headless runs can
// print to a PDF file instead.

#include "renderer.h"

#include <functional>
#include <memory>

class QPrinter;

namespace norva::report {

// Makes the printer to print on; nothing when there is none.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;

// An empty factory puts the system's default printer back.
void setPrinterFactory(PrinterFactory factory);

// Installs a factory for one scope and puts the previous one back.
class PrinterFactoryScope {
public:
    explicit PrinterFactoryScope(PrinterFactory factory);
    ~PrinterFactoryScope();
    PrinterFactoryScope(const PrinterFactoryScope&) = delete;
    PrinterFactoryScope& operator=(const PrinterFactoryScope&) = delete;

private:
    PrinterFactory previous_;
};

// Prints the report on the default printer. A machine without a printer
// gets an error, not silence.
PrintResult printOnDefaultPrinter(Report& report);

} // namespace norva::report
