#include "schematic/ui/page_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>

#include "platform/qt/qt_draw_context.h"
#include "schematic/schematic_manager.h"

namespace vel {

bool PrintPageOn(TCSchematicManager& page, QPrinter& printer) {
  QtDrawContext context(static_cast<QPaintDevice&>(printer));
  if (!context.IsActive()) return false;
  return page.PrintPage(&context);
}

bool PrintPageToPdf(TCSchematicManager& page, const std::string& path) {
  if (path.empty()) return false;
  QPrinter printer(QPrinter::ScreenResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  return PrintPageOn(page, printer);
}

}  // namespace vel
