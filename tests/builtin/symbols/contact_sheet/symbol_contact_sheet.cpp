// Draws every built-in drawing into one PNG to be looked at by eye: each
// entry placed as the program places it (in its first orientation) on its
// own cell at zoom 1 and painted by the page objects' own drawing, its
// frame in grey, its pins' connection points (where a wire joins them) as
// red dots, its reference point (position plus anchor) as a blue cross,
// and its index and name below. A red dot off the end of a drawn stub is
// a pin that does not turn with its drawing. Nothing compares pixels; this
// is for review. The graph box (2) and the text label (15) show only their
// reference point.
//
//   vel_symbol_contact_sheet <out.png>

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <memory>
#include <string>

#include "builtin/components/builtin_definitions.h"
#include "builtin/symbols/builtin_drawings.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/draw_context.h"
#include "platform/qt/qt_draw_context.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace {

constexpr int32_t kColumns = 8;
constexpr int32_t kCellWidth = 220;
constexpr int32_t kCellHeight = 220;
const vel::Color kWhite = vel::Color::Rgb(255, 255, 255);
const vel::Color kGrey = vel::Color::Rgb(170, 170, 170);
const vel::Color kRed = vel::Color::Rgb(230, 0, 0);
const vel::Color kBlue = vel::Color::Rgb(0, 0, 230);
const vel::Color kBlack = vel::Color::Rgb(0, 0, 0);

void Dot(vel::DrawContext& dc, vel::Point p, vel::Color colour) {
  dc.FillSolidRect({p.x - 2, p.y - 2, p.x + 3, p.y + 3}, colour);
}

void DrawCell(vel::DrawContext& dc, int index, vel::Point cell) {
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  const TCSchematicObjectData& entry = library.BuiltinEntryAt(index);
  // Most drawings lie right and below their position; a few reach left or
  // up from it, so the position sits a little in from the cell's corner.
  const vel::Point at{cell.x + 70, cell.y + 60};
  dc.SetPen(vel::Pen::Solid(kGrey));
  dc.SetBrush(vel::Brush::NullBrush());
  // The graph box is sized at run time, far beyond a cell; the text label
  // has no picture of its own.
  if (index != 2) dc.Rectangle({at.x + entry.drawingOffset.x, at.y + entry.drawingOffset.y,
                at.x + entry.drawingOffset.x + entry.width, at.y + entry.drawingOffset.y + entry.height});
  const vel::Point ref{at.x + entry.secondPoint.x, at.y + entry.secondPoint.y};
  if (index != 2 && index != 15) {
    TCSchematicObject object;
    if (object.CreateFromRecord(nullptr, entry, 1.0f)) {
      object.DrawWithParts(nullptr, at.x, at.y, true);
      object.DrawAt(&dc, at.x, at.y);
      for (size_t j = 0; j < object.GetPinCount(); ++j) {
        if (object.record.pins[j].visible != 0) Dot(dc, vel::RectCentre(object.GetPinRect(j)), kRed);
      }
    }
  }
  dc.SetPen(vel::Pen::Solid(kBlue));
  dc.MoveTo(ref.x - 5, ref.y);
  dc.LineTo(ref.x + 6, ref.y);
  dc.MoveTo(ref.x, ref.y - 5);
  dc.LineTo(ref.x, ref.y + 6);
  dc.SetTextColor(kBlack);
  dc.SetBkMode(vel::BackgroundMode::Transparent);
  dc.TextOut(cell.x + 4, cell.y + kCellHeight - 20, std::to_string(index) + " " + entry.symbol.symbolName);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <out.png>\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  RegisterSchematicCoreClasses();
  std::unique_ptr<vel::QtDrawContext> measure = vel::QtDrawContext::ForMeasuring();
  vel::DrawContext* previous = vel::InstallScreenContext(measure.get());
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  vel::builtin::DefineBuiltinComponents(library);
  vel::builtin::SetBuiltinNames(library);
  vel::builtin::RegisterBuiltinDrawingBuild();
  library.BuildBuiltinDrawings();

  const auto entries = vel::builtin::BuiltDrawingEntries();
  const int32_t rows = int32_t((entries.size() + kColumns - 1) / kColumns);
  QImage image(kColumns * kCellWidth, rows * kCellHeight, QImage::Format_RGB32);
  {
    vel::QtDrawContext dc(image);
    dc.FillSolidRect({0, 0, image.width(), image.height()}, kWhite);
    for (size_t i = 0; i < entries.size(); ++i) {
      const vel::Point cell{int32_t(i % kColumns) * kCellWidth, int32_t(i / kColumns) * kCellHeight};
      dc.SetPen(vel::Pen::Solid(vel::Color::Rgb(230, 230, 230)));
      dc.SetBrush(vel::Brush::NullBrush());
      dc.Rectangle({cell.x, cell.y, cell.x + kCellWidth, cell.y + kCellHeight});
      DrawCell(dc, entries[i], cell);
    }
  }
  vel::InstallScreenContext(previous);
  if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
