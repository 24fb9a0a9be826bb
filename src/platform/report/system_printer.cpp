/*
 * Prints a report on the printer the installed factory makes, or on the system's default one when
 * the factory slot is empty. The slot is shared by the whole process.
 */
#include "system_printer.h"

#include "output.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace norva::report {

namespace {

PrinterFactory& factorySlot()
{
    static PrinterFactory factory;
    return factory;
}

std::unique_ptr<QPrinter> defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace

void setPrinterFactory(PrinterFactory factory)
{
    factorySlot() = std::move(factory);
}

PrinterFactoryScope::PrinterFactoryScope(PrinterFactory factory)
    : previous_(std::move(factorySlot()))
{
    // The initialiser has already moved the old factory into previous_. Nested scopes must end in
    // reverse order for the right one to come back.
    factorySlot() = std::move(factory);
}

PrinterFactoryScope::~PrinterFactoryScope()
{
    factorySlot() = std::move(previous_);
}

PrintResult printOnDefaultPrinter(Report& report)
{
    // A factory that returns null ends in the same error as a missing default printer.
    std::unique_ptr<QPrinter> printer = factorySlot() ? factorySlot()() : defaultPrinter();
    if (!printer)
        return {0, QCoreApplication::translate("norva::report::SystemPrinter",
                                                      "Nenhuma impressora está instalada neste computador.")};
    return print(report, *printer);
}

} // namespace norva::report
