#include "schematic/ui/page_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QTransform>
#include <algorithm>

#include "platform/qt/qt_draw_context.h"
#include "schematic/schematic_manager.h"

namespace vel {

QTransform PageToPaperTransform(const Rect& outerFrame, double paperWidth, double paperHeight) {
  // The frame with the margin it keeps at its top left on every side.
  const double width = double(outerFrame.right) + std::max(outerFrame.left, 0);
  const double height = double(outerFrame.bottom) + std::max(outerFrame.top, 0);
  if (width <= 0 || height <= 0 || paperWidth <= 0 || paperHeight <= 0) return QTransform();
  const double scale = std::min(paperWidth / width, paperHeight / height);
  QTransform transform;
  transform.translate((paperWidth - width * scale) / 2, (paperHeight - height * scale) / 2);
  transform.scale(scale, scale);
  return transform;
}

bool PrintPageOn(TCSchematicManager& page, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  QtDrawContext context(painter);
  if (!context.IsActive()) return false;
  // The page is drawn in its own pixels at the print scale; the printer's
  // dots are far finer, so the drawing is scaled to fill the paper's
  // printable area, whatever the printer's resolution.
  const double paperWidth = printer.width();
  const double paperHeight = printer.height();
  return page.PrintPageFitted(&context, [&](const Rect& outerFrame) {
    painter.setTransform(PageToPaperTransform(outerFrame, paperWidth, paperHeight));
  });
}

namespace {

// The PDF's paper, and, when a path is given, its file.
void SetUpPdfPrinter(QPrinter& printer, const std::string& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  if (!path.empty()) printer.setOutputFileName(QString::fromStdString(path));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
}

}  // namespace

bool PrintPageToPdf(TCSchematicManager& page, const std::string& path) {
  if (path.empty()) return false;
  QPrinter printer(QPrinter::HighResolution);
  SetUpPdfPrinter(printer, path);
  return PrintPageOn(page, printer);
}

QTransform PdfPageToPaperPoints(const Rect& outerFrame) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPdfPrinter(printer, std::string());
  const int dots = printer.resolution();
  const QRect printable = printer.pageLayout().paintRectPixels(dots);
  QTransform transform = PageToPaperTransform(outerFrame, printer.width(), printer.height());
  transform *= QTransform::fromTranslate(printable.left(), printable.top());
  transform *= QTransform::fromScale(72.0 / dots, 72.0 / dots);
  return transform;
}

}  // namespace vel
