#pragma once
// Printing a page through the Qt printer: to a PDF file, or to a printer
// the caller has set up.

#include <string>

class QPrinter;
class TCSchematicManager;

namespace vel {

// Prints the page on `printer` (already set up: output, page size,
// resolution). False when the printer cannot start a page or the page
// does not print.
bool PrintPageOn(TCSchematicManager& page, QPrinter& printer);

// Prints the page as one landscape A4 page of a PDF file at `path`, at
// screen resolution so that page units stay close to screen pixels.
bool PrintPageToPdf(TCSchematicManager& page, const std::string& path);

}  // namespace vel
