// The printer's module: libcups with its network and security libraries.
#include "platform/module_entries.h"
#include "platform/print/cups_printer.h"

#include <type_traits>

extern "C" void KorrimoDefaultPrinter(korrimo::PrinterLookup& out) {
  out = korrimo::OpenDefaultPrinter();
}

// The program calls it through the declared type.
static_assert(std::is_same_v<decltype(KorrimoDefaultPrinter), korrimo::DefaultPrinterEntry>);
