#pragma once
// Printing a page through the Qt printer: to a PDF file, or to a printer
// the caller has set up.

#include <string>

#include "platform/geometry.h"

class QPrinter;
class QTransform;
class TCSchematicManager;

namespace vel {

// What takes the printed page (its outer frame at the print scale, with
// the frame's top-left margin kept on every side) to the paper's printable
// area of the given size in printer dots: scaled as large as it fits,
// without distortion, and centred.
QTransform PageToPaperTransform(const Rect& outerFrame, double paperWidth, double paperHeight);

// Prints the page on `printer` (already set up: output, page size,
// resolution), filling its printable area. False when the printer cannot
// start a page or the page does not print.
bool PrintPageOn(TCSchematicManager& page, QPrinter& printer);

// Prints the page as one landscape A4 page of a PDF file at `path`.
bool PrintPageToPdf(TCSchematicManager& page, const std::string& path);

// Where PrintPageToPdf puts a point of the printed page (page units at the
// print scale, `outerFrame` its outer frame then) on the PDF's paper: in
// points (1/72 inch) from the paper's top-left corner. The printer draws
// from the top-left corner of its printable area, inside the margins.
QTransform PdfPageToPaperPoints(const Rect& outerFrame);

}  // namespace vel
