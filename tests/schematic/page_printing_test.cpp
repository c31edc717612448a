// Printing a page: the print scale while printing, the zoom restored
// afterwards, and a PDF file through the Qt printer.

#include <gtest/gtest.h>

#include <QImage>
#include <QPointF>
#include <QProcess>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/qt/qt_draw_context.h"
#include "platform/recording_draw_context.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/ui/page_printer.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/temp_folder.h"

namespace {

using vel::DrawCallKind;
using vel::Point;

QImage PrintedWithoutSmoothing(TCSchematicManager& page, int dpi);

class PagePrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    previousScreen_ = vel::InstallScreenContext(measure_.get());
    vel::PageDrawSettings draw;
    draw.printableRect = {0, 0, 1000, 700};
    draw.printScaleFactor = 2.0f;
    vel::SetPageDrawSettings(draw);
    page_.SetZoom(0.5f);
    auto wire = std::make_unique<TCSchematicObject>();
    ASSERT_TRUE(wire->BeginWire(nullptr, {16, 16}, 0.5f));
    ASSERT_TRUE(wire->EndWire(nullptr, {80, 16}, false));
    wire->Deselect();
    page_.AppendObject(std::move(wire));
  }
  void TearDown() override {
    page_.SetView(nullptr);
    vel::InstallScreenContext(previousScreen_);
  }
  void Attach() {
    page_.SetView(&view_);
    page_.SetPageCanvas(&view_);
  }
  // The page as the screen draws it at the print scale (page units, the
  // whole outer frame with its margin on every side), into `bitmap`; the
  // page stays at the print scale until the caller sets its zoom back.
  ::testing::AssertionResult DrawAtPrintScale(vel::Bitmap& bitmap) {
    page_.ApplyZoom(vel::GetPageDrawSettings().printScaleFactor, 0);
    page_.ComputePageBorder();
    const vel::Rect outer = page_.GetOuterBorder();
    if (!bitmap.Create(outer.right + outer.left, outer.bottom + outer.top)) {
      return ::testing::AssertionFailure() << "no bitmap for the page";
    }
    std::unique_ptr<vel::DrawContext> screen = measure_->CreateBitmapContext(bitmap);
    if (screen == nullptr) return ::testing::AssertionFailure() << "no surface on the bitmap";
    page_.FillBackground(screen.get(), {0, 0, bitmap.Width(), bitmap.Height()});
    page_.DrawPageBorder(screen.get(), false);
    page_.DrawObjectsOffset(screen.get(), 0, 0);
    return ::testing::AssertionSuccess();
  }
  // A resistor R1 and the title block, on the page attached to its view.
  ::testing::AssertionResult PlaceTitleBlockAndResistor(size_t& resistor, size_t& titleBlock) {
    if (!page_.PlaceTitleBlock()) return ::testing::AssertionFailure() << "no title block";
    auto part = std::make_unique<TCSchematicObject>();
    if (!part->CreateFromRecord(nullptr, vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1"), 0.5f)) {
      return ::testing::AssertionFailure() << "no resistor";
    }
    part->DrawWithParts(nullptr, 60, 60, false);  // clear of the title block
    page_.AppendObject(std::move(part));
    resistor = page_.GetObjectCount() - 1;
    const int32_t found = page_.IndexOfTitleBlock();
    if (found < 0) return ::testing::AssertionFailure() << "the title block not found";
    titleBlock = size_t(found);
    Attach();
    return ::testing::AssertionSuccess();
  }

  // The title block and a resistor printed to a PDF and turned into a
  // picture, beside the screen drawing at the print scale, with the
  // printer's own mapping from page units to picture pixels and back.
  struct PrintBesideScreen {
    size_t symbol = 0, titleBlock = 0;
    QImage printed;
    vel::Bitmap screen;
    QTransform toPicture, toPage;
  };
  ::testing::AssertionResult PrintTitleBlockAndResistor(int dpi, PrintBesideScreen& out) {
    if (auto placed = PlaceTitleBlockAndResistor(out.symbol, out.titleBlock); !placed) return placed;
    out.printed = PrintedWithoutSmoothing(page_, dpi);
    if (out.printed.isNull())
      return ::testing::AssertionFailure() << "printed to a PDF and turned into a picture by pdftoppm";
    if (auto drawn = DrawAtPrintScale(out.screen); !drawn) return drawn;
    out.toPicture =
        vel::PdfPageToPaperPoints(page_.GetOuterBorder()) * QTransform::fromScale(dpi / 72.0, dpi / 72.0);
    out.toPage = out.toPicture.inverted();
    // About one picture pixel a page unit: a point may land a pixel either
    // way of where its ink is.
    if (std::abs(out.toPicture.m11() - 1.0) > 0.6)
      return ::testing::AssertionFailure() << "picture pixels a page unit: " << out.toPicture.m11();
    return ::testing::AssertionSuccess();
  }

  static bool Has(const vel::RecordingDrawContext& surface, const std::string& line) {
    const auto lines = surface.Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedFontSettings fonts_;
  vel::testing::ScopedPageDrawSettings draw_;
  std::unique_ptr<vel::QtDrawContext> measure_ = vel::QtDrawContext::ForMeasuring();
  vel::DrawContext* previousScreen_ = nullptr;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
  vel::testing::RecordingPageView view_;
  TCSchematicManager page_;
};

TEST_F(PagePrintingTest, PrintsAtThePrintScaleAndRestoresTheZoom) {
  Attach();
  const Point screenAt = page_.GetObjectAt(0).GetScreenPosition();
  vel::RecordingDrawContext printer;
  ASSERT_TRUE(page_.PrintPage(&printer));
  // At zoom 2 the frame starts two pitches (64) in: 960 x 640 page units.
  EXPECT_TRUE(Has(printer, "MoveTo 64 64"));
  EXPECT_TRUE(Has(printer, "LineTo 1984 64"));
  EXPECT_TRUE(Has(printer, "LineTo 1984 1344"));
  EXPECT_FALSE(printer.CallsOf(DrawCallKind::SetPixel).empty()) << "the wire printed";
  EXPECT_EQ(page_.GetZoom(), 0.5f);
  EXPECT_EQ(page_.GetObjectAt(0).zoom, 0.5f) << "objects back at the page's zoom";
  EXPECT_EQ(page_.GetObjectAt(0).GetScreenPosition(), screenAt);
  EXPECT_EQ(page_.GetOuterBorder(), (vel::Rect{16, 16, 496, 336}));
  EXPECT_EQ(view_.begun, 2) << "the view repainted at each zoom change";
  EXPECT_EQ(view_.ended, 2);
}

TEST_F(PagePrintingTest, WithoutAViewThePagePrintsAtItsOwnZoom) {
  vel::RecordingDrawContext printer;
  EXPECT_FALSE(page_.PrintPage(nullptr));
  ASSERT_TRUE(page_.PrintPage(&printer));
  EXPECT_TRUE(Has(printer, "MoveTo 16 16"));
  EXPECT_TRUE(Has(printer, "LineTo 496 16"));
  EXPECT_EQ(page_.GetZoom(), 0.5f);
}

TEST_F(PagePrintingTest, BothPrintStylesPrintTheObjects) {
  for (int32_t style : {0, 1}) {
    SCOPED_TRACE(style);
    vel::PageDrawSettings draw = vel::GetPageDrawSettings();
    draw.printStyle = style;
    vel::SetPageDrawSettings(draw);
    vel::RecordingDrawContext printer;
    ASSERT_TRUE(page_.PrintPage(&printer));
    EXPECT_FALSE(printer.CallsOf(DrawCallKind::SetPixel).empty());
  }
}

TEST_F(PagePrintingTest, ApplyZoomRefusesAZoomNoConversionCanUse) {
  Attach();
  page_.ApplyZoom(0.0f, 0);
  EXPECT_EQ(page_.GetZoom(), 0.5f);
  EXPECT_EQ(view_.begun, 0);
  page_.ApplyZoom(1.0f, 0);
  EXPECT_EQ(page_.GetZoom(), 1.0f);
  EXPECT_EQ(page_.GetObjectAt(0).zoom, 1.0f);
}

TEST_F(PagePrintingTest, PrintsToAPdfFileAndRestoresTheZoom) {
  Attach();
  const vel::testing::TempFolder folder;
  const std::string path = folder.File("page.pdf");
  ASSERT_TRUE(vel::PrintPageToPdf(page_, path));
  const std::string bytes = vel::testing::ReadFileBytes(path);
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 4), "%PDF");
  EXPECT_EQ(page_.GetZoom(), 0.5f);
  EXPECT_EQ(page_.GetObjectAt(0).zoom, 0.5f);
  EXPECT_FALSE(vel::PrintPageToPdf(page_, ""));
}

// pdftoppm run with `arguments`; false when it fails or is not done within
// 30 s (it is then ended).
bool RunPdfToPpm(const QStringList& arguments) {
  QProcess process;
  process.start("pdftoppm", arguments);
  if (!process.waitForStarted(30000)) return false;
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished(5000);
    ADD_FAILURE() << "pdftoppm did not finish within 30 s";
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The page printed to a PDF and turned into a picture of `dpi` dots an
// inch without smoothing (each pixel ink or paper); a null picture when
// either step fails.
QImage PrintedWithoutSmoothing(TCSchematicManager& page, int dpi) {
  const vel::testing::TempFolder folder;
  const std::string pdf = folder.File("page.pdf");
  if (!vel::PrintPageToPdf(page, pdf)) return {};
  const QString prefix = QString::fromStdString(folder.File("page"));
  if (!RunPdfToPpm({"-r", QString::number(dpi), "-gray", "-aa", "no", "-aaVector", "no", "-singlefile",
                    QString::fromStdString(pdf), prefix})) {
    return {};
  }
  return QImage(prefix + ".pgm");
}

// Which cells of a grid over `box` of `image` hold ink (any pixel clearly
// darker than the paper). With `slack`, ink up to that many pixels outside
// a cell counts for it too.
std::vector<bool> InkCells(const QImage& image, const QRect& box, int columns, int rows, int slack = 0) {
  std::vector<bool> ink(size_t(columns * rows), false);
  const auto cell = [](int at, int start, int length, int count) {
    return std::clamp(int(std::floor(double(at - start) * count / length)), 0, count - 1);
  };
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (qGray(image.pixel(x, y)) > 160) continue;
      for (int cy = cell(y - slack, box.top(), box.height(), rows);
           cy <= cell(y + slack, box.top(), box.height(), rows); ++cy) {
        for (int cx = cell(x - slack, box.left(), box.width(), columns);
             cx <= cell(x + slack, box.left(), box.width(), columns); ++cx) {
          ink[size_t(cy * columns + cx)] = true;
        }
      }
    }
  }
  return ink;
}

QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) <= 160) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The printed PDF, turned into a picture as a reader shows it, fills its
// paper with the page and puts ink where the screen drawing of the page
// at the print scale puts it.
TEST_F(PagePrintingTest, APrintedPageFillsThePaperAndMatchesTheScreenDrawing) {
  for (const auto& [from, to] : {std::pair<Point, Point>{{100, 100}, {900, 100}},
                                  std::pair<Point, Point>{{900, 100}, {900, 600}},
                                  std::pair<Point, Point>{{200, 300}, {600, 300}}}) {
    auto wire = std::make_unique<TCSchematicObject>();
    ASSERT_TRUE(wire->BeginWire(nullptr, from, 0.5f));
    ASSERT_TRUE(wire->EndWire(nullptr, to, false));
    wire->Deselect();
    page_.AppendObject(std::move(wire));
  }
  // Symbols from the start-up table: their lines print as the screen draws
  // them, not as broken dots.
  const size_t firstSymbol = page_.GetObjectCount();
  for (const auto& [entry, at] : {std::pair<int, Point>{vel::testing::kResistorEntry, {150, 200}},
                                  std::pair<int, Point>{vel::testing::kCapacitorEntry, {350, 200}}}) {
    auto part = std::make_unique<TCSchematicObject>();
    ASSERT_TRUE(part->CreateFromRecord(nullptr, vel::testing::PlacedRecord(entry, "X1"), 0.5f));
    part->DrawWithParts(nullptr, at.x, at.y, false);
    page_.AppendObject(std::move(part));
  }
  Attach();
  const vel::testing::TempFolder folder;
  const std::string pdf = folder.File("page.pdf");
  ASSERT_TRUE(vel::PrintPageToPdf(page_, pdf));
  const QString prefix = QString::fromStdString(folder.File("page"));
  ASSERT_TRUE(RunPdfToPpm({"-r", "60", "-gray", "-singlefile", QString::fromStdString(pdf), prefix}))
      << "pdftoppm (poppler-utils) turns the PDF into a picture";
  const QImage printed(prefix + ".pgm");
  ASSERT_FALSE(printed.isNull());

  vel::Bitmap bitmap;
  ASSERT_TRUE(DrawAtPrintScale(bitmap));
  const QImage drawn(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                     bitmap.Width() * 4, QImage::Format_RGB32);

  const QRect printedBox = InkBox(printed);
  const QRect drawnBox = InkBox(drawn);
  ASSERT_FALSE(printedBox.isEmpty());
  ASSERT_FALSE(drawnBox.isEmpty());
  // Fitted without distortion, the page fills the paper one way.
  EXPECT_TRUE(printedBox.width() > 0.9 * printed.width() || printedBox.height() > 0.9 * printed.height())
      << printedBox.width() << " x " << printedBox.height() << " on " << printed.width() << " x "
      << printed.height();
  EXPECT_NEAR(double(printedBox.width()) / printedBox.height(), double(drawnBox.width()) / drawnBox.height(), 0.03)
      << "the same shape as on screen";
  constexpr int kColumns = 48, kRows = 32;
  const std::vector<bool> printedInk = InkCells(printed, printedBox, kColumns, kRows);
  const std::vector<bool> drawnInk = InkCells(drawn, drawnBox, kColumns, kRows);
  int differing = 0, inked = 0;
  for (size_t i = 0; i < printedInk.size(); ++i) {
    differing += printedInk[i] != drawnInk[i];
    inked += drawnInk[i];
  }
  EXPECT_GT(inked, kColumns * 2) << "frame, zones and wires";
  EXPECT_LE(differing, inked / 20) << "cells inked on one and not the other";
  // Within each symbol's own rectangle the cells the screen inks are inked
  // on paper too. The grid on paper is laid over the printed ink's box, so
  // its cell edges fall up to a pixel away from where the page's own cell
  // edges land, and a 60-dpi pixel covers three page units: a one-unit line
  // lying on a cell's edge on screen (the capacitor's plates do) is inked
  // on paper in the pixel astride that edge, which may belong to the
  // neighbouring cell. So here printed ink one pixel beyond a cell counts
  // for it; a symbol printed as broken dots still misses whole cells.
  const std::vector<bool> printedNear = InkCells(printed, printedBox, kColumns, kRows, 1);
  for (size_t i = firstSymbol; i < page_.GetObjectCount(); ++i) {
    const vel::Rect area = page_.GetObjectAt(i).screenRect;
    int symbolInked = 0, symbolMissing = 0;
    for (int cy = 0; cy < kRows; ++cy) {
      for (int cx = 0; cx < kColumns; ++cx) {
        const int left = drawnBox.left() + cx * drawnBox.width() / kColumns;
        const int right = drawnBox.left() + (cx + 1) * drawnBox.width() / kColumns;
        const int top = drawnBox.top() + cy * drawnBox.height() / kRows;
        const int bottom = drawnBox.top() + (cy + 1) * drawnBox.height() / kRows;
        if (right <= area.left || left >= area.right || bottom <= area.top || top >= area.bottom) continue;
        const size_t cell = size_t(cy * kColumns + cx);
        symbolInked += drawnInk[cell];
        symbolMissing += drawnInk[cell] && !printedNear[cell];
      }
    }
    EXPECT_GT(symbolInked, 0) << "symbol " << i << " drawn on screen in " << area.left << "," << area.top << "," << area.right << "," << area.bottom;
    EXPECT_LE(symbolMissing, symbolInked / 10) << "symbol " << i << " printed whole";
  }
  page_.ApplyZoom(0.5f, 0);
}

// Ink on the printed picture within `radius` pixels of `at`.
bool InkNear(const QImage& image, QPointF at, int radius) {
  const int cx = int(at.x()), cy = int(at.y());
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      if (image.valid(x, y) && qGray(image.pixel(x, y)) <= 160) return true;
    }
  }
  return false;
}

bool Inked(vel::Color colour) { return qGray(colour.Red(), colour.Green(), colour.Blue()) <= 160; }

// Whether `screen` inks a pixel within `radius` of `at` (page units).
bool ScreenInkNear(const vel::Bitmap& screen, QPointF at, int radius) {
  const int cx = int(at.x()), cy = int(at.y());
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      if (x >= 0 && y >= 0 && x < screen.Width() && y < screen.Height() && Inked(screen.GetPixel(x, y))) return true;
    }
  }
  return false;
}

// The lines of a symbol and of the title block land on the paper where the
// screen draws them: every point of their lines that the screen drawing at
// the print scale inks, taken through the printer's own mapping onto the
// PDF's paper, finds ink there. And the other way: the ink printed within
// the object's rectangle lies where the screen inks, so a print that inks
// more than the drawing (blocks of ink, lines doubled or displaced) fails
// as well as one that inks less.
TEST_F(PagePrintingTest, SymbolAndTitleBlockLinesPrintWhereTheScreenDrawsThem) {
  PrintBesideScreen print;
  ASSERT_TRUE(PrintTitleBlockAndResistor(200, print));
  const auto& [symbol, titleBlock, printed, screen, toPicture, toPage] = print;
  constexpr int kNear = 2;

  for (const size_t index : {symbol, titleBlock}) {
    SCOPED_TRACE(index == symbol ? "the resistor" : "the title block");
    const TCSchematicObject& object = page_.GetObjectAt(index);
    int shown = 0, printedToo = 0;
    for (const TCLineData& line : object.vectorLines) {
      for (const TCDrawLineData& p : line.points) {
        if (!Inked(screen.GetPixel(p.x, p.y))) continue;
        ++shown;
        printedToo += InkNear(printed, toPicture.map(QPointF(p.x + 0.5, p.y + 0.5)), kNear);
      }
    }
    EXPECT_GT(shown, 40) << "the screen draws the lines";
    EXPECT_GE(printedToo, shown - shown / 50) << "line points printed, of " << shown;

    // Each printed ink pixel in the object's rectangle, taken back onto the
    // page, finds screen ink within two units (a picture pixel is about one
    // unit, and either may land one off).
    const vel::Rect area = object.screenRect;
    const QRect onPaper =
        toPicture.mapRect(QRectF(area.left, area.top, area.Width(), area.Height())).toAlignedRect();
    int ink = 0, stray = 0;
    for (int y = onPaper.top(); y <= onPaper.bottom(); ++y) {
      for (int x = onPaper.left(); x <= onPaper.right(); ++x) {
        if (!printed.valid(x, y) || qGray(printed.pixel(x, y)) > 160) continue;
        ++ink;
        stray += !ScreenInkNear(screen, toPage.map(QPointF(x + 0.5, y + 0.5)), kNear);
      }
    }
    EXPECT_GT(ink, 0) << "printed ink in the rectangle";
    EXPECT_LE(stray, ink / 50) << "printed ink off the screen drawing, of " << ink;
  }
  page_.ApplyZoom(0.5f, 0);
}

// Texts print as their letters on white paper: within the box of each
// part label and each title block text, the printed picture inks where the
// screen drawing at the print scale draws the letters and leaves the rest
// as paper. A masked text picture written as a plain picture would print
// as a block of ink around its letters.
TEST_F(PagePrintingTest, TextsPrintAsTheirLettersOnWhitePaper) {
  PrintBesideScreen print;
  ASSERT_TRUE(PrintTitleBlockAndResistor(200, print));
  const auto& [symbol, titleBlock, printed, screen, toPicture, toPage] = print;

  for (const size_t index : {symbol, titleBlock}) {
    SCOPED_TRACE(index == symbol ? "the resistor's labels" : "the title block's texts");
    int texts = 0;
    for (const TCGraphicBitMapVectorObject& label : page_.GetObjectAt(index).labelObjects) {
      const vel::Rect box = label.PaintedRect();
      if (label.imageKind != TCGraphicObject::kTextImage || box.IsRectEmpty()) continue;
      // Letters: the screen's ink in the text's box.
      int letters = 0, lettersPrinted = 0;
      for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
          if (!Inked(screen.GetPixel(x, y))) continue;
          ++letters;
          lettersPrinted += InkNear(printed, toPicture.map(QPointF(x + 0.5, y + 0.5)), 1);
        }
      }
      if (letters == 0) continue;  // a label shown empty
      ++texts;
      SCOPED_TRACE(label.text);
      // Paper: each printed pixel inside the text's box is white unless the
      // screen inks its place or a point up to two units from it (a picture
      // pixel is about one unit, and a pixel may land one either way).
      const QRect area = toPicture.mapRect(QRectF(box.left, box.top, box.Width(), box.Height())).toAlignedRect();
      int pixels = 0, stray = 0;
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
          if (!printed.valid(x, y)) continue;
          ++pixels;
          stray += qGray(printed.pixel(x, y)) <= 160 &&
                   !ScreenInkNear(screen, toPage.map(QPointF(x + 0.5, y + 0.5)), 2);
        }
      }
      EXPECT_GE(lettersPrinted, letters - letters / 10) << "letters printed, of " << letters;
      EXPECT_LE(stray, pixels / 50) << "ink off the letters, of " << pixels << " pixels in the box";
    }
    EXPECT_GE(texts, 2) << "texts shown on screen";
  }
  page_.ApplyZoom(0.5f, 0);
}

}  // namespace
