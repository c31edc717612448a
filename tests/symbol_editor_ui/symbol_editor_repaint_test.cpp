// The symbol editor's whole repaint, which sets the pixels of a symbol's
// lines and pins in batches straight on the window's picture and asks only
// the objects filed near the window, gives the very picture the page gives
// when every object is asked and every pixel is set one at a time: at each
// zoom, scrolled, and repainted again from the filed areas.

#include <QCoreApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <string>

#include "platform/bitmap.h"
#include "schematic/records/tracked_rect.h"
#include "symbol_editor/symbol_editor_commands.h"
#include "symbol_editor/ui/qt_symbol_editor_template.h"
#include "symbol_editor/ui/qt_symbol_editor_view.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

namespace vel::testing {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 300;

// The first pixel where the window's picture and the reference differ, or
// "" when they are the same.
std::string FirstDifference(const Bitmap& expected, const QImage& drawn) {
  if (drawn.width() != expected.Width() || drawn.height() != expected.Height()) {
    return "sizes differ: " + std::to_string(drawn.width()) + " x " + std::to_string(drawn.height());
  }
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const uint32_t want = expected.Bits()[size_t(y) * size_t(expected.Width()) + size_t(x)] & 0xFFFFFFu;
      const uint32_t got = drawn.pixel(x, y) & 0xFFFFFFu;
      if (want != got) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") expected " + std::to_string(want) +
               " drawn " + std::to_string(got);
      }
    }
  }
  return {};
}

class SymbolEditorRepaintTest : public SymbolEditorTest {
 protected:
  SymbolEditorRepaintTest() {
    area_.resize(kWidth + 200, kHeight + 200);
    area_.show();
    // Lines across and along each other, slanted ones, and pins with their
    // names and numbers on every side.
    TCSchematicObjectData symbol = ResistorRecord();
    symbol.symbol.lines = {TCLineData::Line({0, 0}, {96, 0}),   TCLineData::Line({96, 0}, {96, 64}),
                           TCLineData::Line({96, 64}, {0, 64}), TCLineData::Line({0, 64}, {0, 0}),
                           TCLineData::Line({0, 0}, {96, 64}),  TCLineData::Line({8, 60}, {90, 3}),
                           TCLineData::Line({48, 0}, {48, 64}), TCLineData::Line({20, 32}, {76, 32})};
    symbol.secondPoint = {96, 64};
    for (TCSchematicPinData& pin : symbol.pins) pin.secondPoint = symbol.secondPoint;
    AddSymbol(symbol, "Mesh");
  }
  ~SymbolEditorRepaintTest() override {
    for (TCSymbolEditorDoc* doc : editors_.Documents()) doc->OnCloseDocument();
    QCoreApplication::processEvents();
  }

  QtSymbolEditorView& OpenMesh() {
    TCSymbolEditorDoc* doc = editors_.OpenNewDocument();
    EXPECT_NE(doc, nullptr);
    auto* view = dynamic_cast<QtSymbolEditorView*>(doc->GetFirstView());
    view->ShowView();
    doc->EditSymbol(view, LibraryPath(), "Mesh");
    view->GetFrame()->resize(kWidth, kHeight);
    QCoreApplication::processEvents();
    return *view;
  }

  // The page drawn whole with every object asked and every pixel set one
  // at a time, on a picture of the window's size.
  static Bitmap Reference(QtSymbolEditorView& view) {
    TCSchematicManager& page = *view.GetManager();
    RecordingPageView recorder;
    recorder.symbolEditorView = true;
    recorder.clip = {0, 0, view.viewport()->width(), view.viewport()->height()};
    Bitmap picture;
    EXPECT_TRUE(picture.Create(recorder.clip.Width(), recorder.clip.Height()));
    recorder.lentPicture = &picture;
    // The areas the window's repaints filed no longer hold: every object is
    // asked where it paints.
    NoteDrawnGeometryChanged();
    page.SetPageCanvas(&recorder);
    page.Redraw();
    page.SetPageCanvas(view.GetPageCanvas());
    return picture;
  }

  QMdiArea area_;
  QtSymbolEditorTemplate editors_{&area_};
};

TEST_F(SymbolEditorRepaintTest, TheWholeRepaintIsThePictureOfEveryPixelSetAlone) {
  struct Case {
    const char* why;
    int zoomSteps;  // in (positive) or out from the starting zoom 2
    Point scroll;
    Point scrolledFrom;  // where the repaint before the last one was made
  };
  const Case cases[] = {
      {"zoom 2, unscrolled", 0, {0, 0}, {0, 0}},
      {"zoom 2, scrolled off the grid", 0, {37, 21}, {0, 0}},
      {"zoom 4, scrolled back from further on", 1, {52, 9}, {300, 200}},
      {"zoom 1, unscrolled after a scroll", -1, {0, 0}, {64, 64}},
      {"zoom 0.5, scrolled", -2, {40, 24}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    QtSymbolEditorView& view = OpenMesh();
    for (int i = 0; i < c.zoomSteps; ++i) RunSymbolEditorCommand(view, symbol_command::kZoomIn);
    for (int i = 0; i > c.zoomSteps; --i) RunSymbolEditorCommand(view, symbol_command::kZoomOut);
    view.ScrollTo(c.scrolledFrom.x, c.scrolledFrom.y);
    view.Repaint();
    view.ScrollTo(c.scroll.x, c.scroll.y);
    // The view holds the scroll to its steps; off the origin all the same.
    EXPECT_EQ(view.GetScrollPosition() == Point(0, 0), c.scroll == Point(0, 0));
    // The first repaint here draws from the areas filed at the last scroll;
    // the next one finds them out of date, asks every object and files
    // them again.
    for (const bool askEveryObject : {false, true}) {
      SCOPED_TRACE(askEveryObject ? "asking every object" : "from the filed areas");
      if (askEveryObject) NoteDrawnGeometryChanged();
      view.Repaint();
      const QImage drawn = view.GetBackingImage();
      const Bitmap expected = Reference(view);
      EXPECT_EQ(FirstDifference(expected, drawn), "");
    }
    view.GetDocument()->OnCloseDocument();
    QCoreApplication::processEvents();
  }
}

}  // namespace
}  // namespace vel::testing
