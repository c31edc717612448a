// Waveform windows in a real MDI area on the offscreen platform: the
// results of a run give one frame per plot type with its graph drawn,
// events and keys reach the document's services, and closing the last
// frame writes the layout.

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "schematic/schematic_object.h"
#include "tests/document/document_fixture.h"
#include "tests/support/temp_folder.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/schematic_graph_windows.h"
#include "waveforms/document/waveform_graphics_manager.h"
#include "waveforms/document/waveform_view_commands.h"
#include "waveforms/ui/qt_waveform_template.h"
#include "waveforms/ui/qt_waveform_view.h"
#include "waveforms/waveform_graph_hooks.h"

namespace vel::testing {
namespace {

// Opens waveform windows in an MDI area, works them with keys, mouse moves and commands, and
// checks scroll bars, page objects and drawn pixels. Most tests save a schematic, fill run 0 with
// GiveShownRuns, call ShowResultGraphs and reach the Qt view through ViewOf; others use a bare
// view, a saved layout or a file without an owner. The order matters: runs are filled before the
// graphs are shown, windows are settled after they change, and Repaint comes before most reads of
// the backing image. The base fixture's ui object supplies the chosen colour and keeps the
// clipboard picture.
void SettleWaveformWindows() {
  QCoreApplication::processEvents();
  // Deferred deletions are not carried out by processEvents outside an event loop, so closed
  // frames and views would linger without this line.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

class QtWaveformViewTest : public DocumentTest {
 protected:
  // The hooks go in before any test shows results, and the area has a fixed size, so the frames
  // inside it have a known space to open in.
  QtWaveformViewTest() {
    InstallWaveformGraphs();
    area.resize(1200, 800);
    area.show();
  }

  // Run 0 of `doc`: an AC and a transient record, "out" shown in both.
  static void GiveShownRuns(TCVelmoranthDoc& doc) {
    TCWaveformDataRuns& runs = doc.Data().m_runs;
    runs.SetRunCount(1);
    TCOutputWaveformData& run = *runs.GetRun(0);
    run.Records.resize(TCOutputWaveformData::kRecordSlots);
    for (auto& record : run.Records) record.Header.PlotType = 15;
    // Slots 1 and 3 get the type equal to their index while the others stay at 15, which is why
    // the tests expect two views.
    for (int type : {1, 3}) {
      TCOutputWaveformDataRecord& record = run.Records[size_t(type)];
      record.Header.PlotType = type;
      TCSignal x, y;
      x.Name = type == 3 ? "time" : "frequency";
      y.Name = "out";
      y.MagnitudeDisplay = 0;
      for (int i = 1; i <= 200; ++i) {
        x.Values.values.push_back(1e-3 * i);
        // The sine runs to 0.05 * 200 = 10 radians, about one and a half periods, so the trace
        // both rises and falls.
        y.Values.values.push_back(std::sin(0.05 * i));
      }
      record.Signals = {x, y};
    }
    run.RebindRecords();
    run.LinkRecordsToRuns(&runs);
    // A second loop, because the displayed signals are rebuilt only once both records are filled
    // and the run is rebound and linked.
    for (int type : {1, 3}) run.Records[size_t(type)].Header.RebuildDisplayedSignals();
  }

  // Gives null for a null port or one that is not a Qt view, so callers can assert on the result.
  static QtWaveformView* ViewOf(TCOutputWaveformViewPort* view) {
    return dynamic_cast<QtWaveformView*>(view);
  }

  // Looks at every second pixel of every second row, a quarter of the image: a count of 100 stands
  // for roughly 400 pixels that are not white. An empty image gives 0.
  static int NonWhitePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); y += 2) {
      for (int x = 0; x < image.width(); x += 2) count += image.pixel(x, y) != qRgb(255, 255, 255);
    }
    return count;
  }

  // Declared before the template, which takes its address: members are destroyed in reverse order,
  // so the area outlives the template.
  QMdiArea area;
  QtWaveformTemplate waveformTemplate{&area};
  TempFolder folder;
};

TEST_F(QtWaveformViewTest, ResultsOpenOneDrawnFramePerPlotTypeAndCloseSavesTheLayout) {
  TCVelmoranthDoc* owner = NewDocument();
  ASSERT_TRUE(owner->DoSave(folder.File("amp.qvs")));
  GiveShownRuns(*owner);
  TCOutputWaveformDoc* graphs = ShowResultGraphs(*owner, {});
  ASSERT_NE(graphs, nullptr);
  SettleWaveformWindows();
  ASSERT_EQ(graphs->CountViews(), 2u);
  for (TCOutputWaveformViewPort* port : graphs->GetViews()) {
    QtWaveformView* view = ViewOf(port);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetFrame(), nullptr);
    EXPECT_NE(dynamic_cast<QtWaveformFrame*>(view->GetFrame()), nullptr);
    view->Repaint();
    EXPECT_GT(NonWhitePixels(view->GetBackingImage()), 100) << "the graph is drawn";
  }
  // The views stand in the order of their plot types, so GetFirstView is the view of type 1.
  EXPECT_EQ(graphs->GetViews()[0]->GetPlotType(), 1);
  EXPECT_EQ(graphs->GetViews()[1]->GetPlotType(), 3);

  // Keys: Right moves a page step, Down a line step; Esc in a probe mode
  // goes idle.
  QtWaveformView* view = ViewOf(graphs->GetFirstView());
  view->GetFrame()->showMaximized();
  SettleWaveformWindows();
  // Starting from the origin, the position after one Right and one Down is the two steps
  // themselves, 128 across and 8 down.
  view->ScrollTo({0, 0});
  QTest::keyClick(view, Qt::Key_Right);
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(view->GetScrollPosition(), (Point{128, 8}));
  // Mode 9 ends with the pointer's move alone; no key is pressed between the two calls.
  view->SetMode(9);
  QTest::mouseMove(view->viewport(), QPoint(50, 60));
  EXPECT_EQ(view->GetMode(), 0);
  // The zoom commands follow their limits.
  CommandState state;
  view->GetPage()->SetZoom(4.0f);
  // True means that the view knows the command; whether it may be used is told by state.enabled,
  // which is false at a zoom of 4.
  ASSERT_TRUE(view->OnUpdateCommand(waveform_command::kZoomIn, state));
  EXPECT_FALSE(state.enabled);
  view->GetPage()->SetZoom(1.0f);

  // Closing the last frame by hand closes the document, which writes the
  // layout.
  const std::string layout = owner->Data().m_graphPath;
  // Removed first, so that the file's presence at the end proves the close wrote it. A file that
  // is not there is no error for remove.
  std::filesystem::remove(layout);
  // The second view goes first, so that `view`, the first one, is still alive for the close below.
  graphs->GetViews()[1]->CloseFrame();
  SettleWaveformWindows();
  ASSERT_EQ(graphs->CountViews(), 1u);
  // Nothing reads `view` after this close, since its frame and document go with it.
  view->GetFrame()->close();
  SettleWaveformWindows();
  EXPECT_TRUE(waveformTemplate.Documents().empty());
  EXPECT_TRUE(std::filesystem::exists(layout));
}

// The bars run over the extent less the viewport, however the extent or
// the viewport changes, and the picture shows the page where they stand.
TEST_F(QtWaveformViewTest, TheBarsRunOverTheExtentLessTheViewport) {
  // A view on its own, with no document or template behind it, so only the scrolling is under
  // test.
  QtWaveformView view(nullptr);
  view.resize(500, 400);
  view.show();
  SettleWaveformWindows();
  const auto range = [&view] {
    return Point{view.horizontalScrollBar()->maximum(), view.verticalScrollBar()->maximum()};
  };
  QSize client = view.viewport()->size();
  ASSERT_FALSE(client.isEmpty());
  EXPECT_EQ(view.GetScrollSizes(), (Size{8181, 8181})) << "a new view scrolls over the whole page";
  // A bar's greatest value is the extent less the viewport: a viewport 480 wide would give 8181 -
  // 480 = 7701.
  EXPECT_EQ(range(), (Point{8181 - client.width(), 8181 - client.height()}));

  // One side is 300 larger than the viewport and the other 10 smaller, so the ranges come out as
  // 300 and 0, not -10.
  const Size extent{client.width() + 300, client.height() - 10};
  view.SetScrollSizes(extent);
  EXPECT_EQ(view.GetScrollSizes(), extent);
  EXPECT_EQ(range(), (Point{300, 0})) << "an extent the viewport holds does not scroll";
  for (QScrollBar* bar : {view.horizontalScrollBar(), view.verticalScrollBar()}) {
    EXPECT_EQ(bar->pageStep(), TCOutputWaveformViewPort::kPageStep);
    EXPECT_EQ(bar->singleStep(), TCOutputWaveformViewPort::kLineStep);
  }

  view.SetScrollPosition({120, 40});
  // 120 lies within 0 to 300 and is kept; 40 is cut to 0, because the vertical range is empty.
  EXPECT_EQ(view.GetScrollPosition(), (Point{120, 0})) << "each bar within its range";
  // The origin is the scroll position negated, while the clip box is the visible part in page
  // coordinates.
  EXPECT_EQ(view.GetViewportOrigin(), (Point{-120, 0}));
  EXPECT_EQ(view.GetClipBox(), (Rect{120, 0, 120 + client.width(), client.height()}));

  view.resize(view.width() - 100, view.height() - 50);
  SettleWaveformWindows();
  // The size is read again, as the earlier copy does not follow the resize. If the viewport
  // shrinks by the same 100 and 50, the ranges grow to 400 and 40, and the horizontal position of
  // 120 still fits.
  client = view.viewport()->size();
  ASSERT_LT(client.height(), extent.cy);
  EXPECT_EQ(range(), (Point{extent.cx - client.width(), extent.cy - client.height()}))
      << "a smaller viewport scrolls further";
  EXPECT_EQ(view.GetClipBox(), (Rect{120, 0, 120 + client.width(), client.height()}));
}

TEST_F(QtWaveformViewTest, TheFirstFramesMaximisedStateComesBackWithTheLayout) {
  TCVelmoranthDoc* owner = NewDocument();
  ASSERT_TRUE(owner->DoSave(folder.File("amp.qvs")));
  // The schematic's own window is a normal one: only the layout decides.
  WindowPlacement normal = WindowPlacement::Default();
  normal.showCommand = WindowPlacement::kShowNormal;
  FirstView(owner)->SetFramePlacement(normal);
  // The normal round comes second: it starts from a layout saved as maximised, so it passes only
  // if the layout was written anew.
  for (const bool maximised : {true, false}) {
    SCOPED_TRACE(maximised);
    TCOutputWaveformDoc* graphs = OnGraphicalDisplay(*owner);
    ASSERT_NE(graphs, nullptr);
    SettleWaveformWindows();
    QMdiSubWindow* frame = ViewOf(graphs->GetFirstView())->GetFrame();
    ASSERT_NE(frame, nullptr);
    if (maximised) {
      frame->showMaximized();
    } else {
      frame->showNormal();
    }
    SettleWaveformWindows();
    graphs->OnCloseDocument();
    SettleWaveformWindows();
    // With no document left open, the next OnGraphicalDisplay has to build its window again
    // instead of finding the old one.
    ASSERT_TRUE(waveformTemplate.Documents().empty());

    graphs = OnGraphicalDisplay(*owner);
    ASSERT_NE(graphs, nullptr);
    SettleWaveformWindows();
    // The frame is fetched again, because the earlier pointer belonged to the closed document.
    frame = ViewOf(graphs->GetFirstView())->GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->isMaximized(), maximised);
    graphs->OnCloseDocument();
    SettleWaveformWindows();
  }
}

TEST_F(QtWaveformViewTest, CopyToClipboardPutsThePictureOfTheSelectionOnly) {
  TCVelmoranthDoc* owner = NewDocument();
  ASSERT_TRUE(owner->DoSave(folder.File("amp.qvs")));
  GiveShownRuns(*owner);
  TCOutputWaveformDoc* graphs = ShowResultGraphs(*owner, {});
  ASSERT_NE(graphs, nullptr);
  SettleWaveformWindows();
  QtWaveformView* view = ViewOf(graphs->GetFirstView());
  ASSERT_NE(view, nullptr);
  view->Repaint();
  // Nothing selected: the command waits, and puts nothing when given.
  CommandState state;
  ASSERT_TRUE(view->OnUpdateCommand(waveform_command::kCopyPicture, state));
  EXPECT_FALSE(state.enabled);
  // Given although disabled: the command itself has to refuse, not only its menu state.
  view->OnCommand(waveform_command::kCopyPicture);
  EXPECT_EQ(ui.clipboardImages, 0);

  graphs->SelectAll(view);
  ASSERT_TRUE(view->OnUpdateCommand(waveform_command::kCopyPicture, state));
  ASSERT_TRUE(state.enabled);
  ASSERT_TRUE(view->OnCommand(waveform_command::kCopyPicture));
  ASSERT_EQ(ui.clipboardImages, 1);
  ASSERT_EQ(view->GetPage()->GetObjectCount(), 1u) << "the page keeps its graph";
  const TCSchematicObject& graph = view->GetPage()->GetObjectAt(0);
  const float zoom = view->GetPage()->GetZoom();
  // The record holds the size at zoom 1, so it is scaled to compare with picture pixels: a width
  // of 600 at zoom 1.5 is 900.
  const int32_t graphWidth = int32_t(float(graph.record.width) * zoom);
  const int32_t graphHeight = int32_t(float(graph.record.height) * zoom);
  const Bitmap& picture = ui.clipboardImage;
  EXPECT_GE(picture.Width(), graphWidth) << "the graph's whole box";
  EXPECT_GE(picture.Height(), graphHeight);
  EXPECT_LT(picture.Width(), graphWidth + 400) << "the graph's picture, not the page's";
  EXPECT_LT(picture.Height(), graphHeight + 400);
  // The plot itself is in the picture: pixels of the trace's colour.
  const Color trace = owner->Data().m_runs.GetRun(0)->Records[1].Signals[1].MagnitudeColour;
  // Only exact matches count, so a pixel blended with its surroundings adds nothing.
  int tracePixels = 0;
  for (int32_t y = 0; y < picture.Height(); ++y) {
    for (int32_t x = 0; x < picture.Width(); ++x) tracePixels += picture.GetPixel(x, y) == trace;
  }
  EXPECT_GT(tracePixels, 100) << "the trace is drawn in the picture";
}

TEST_F(QtWaveformViewTest, AColourChosenOverADrawnTraceRecoloursItsSignalAndItsPixels) {
  TCVelmoranthDoc* owner = NewDocument();
  ASSERT_TRUE(owner->DoSave(folder.File("amp.qvs")));
  GiveShownRuns(*owner);
  TCOutputWaveformDoc* graphs = ShowResultGraphs(*owner, {});
  ASSERT_NE(graphs, nullptr);
  SettleWaveformWindows();
  QtWaveformView* view = ViewOf(graphs->GetFirstView());
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetPlotType(), 1);
  view->GetFrame()->showMaximized();
  SettleWaveformWindows();
  view->ScrollTo({0, 0});
  // The first move lays the page out for the window; the trace is read after it.
  QTest::mouseMove(view->viewport(), QPoint(5, 5));
  SettleWaveformWindows();
  view->Repaint();
  TCWaveformGraphicsManager* page = view->GetPage();
  ASSERT_EQ(page->GetObjectCount(), 1u);
  const TCSchematicObject& graph = page->GetObjectAt(0);
  ASSERT_GT(graph.firstTraceLine, 0);
  // Makes the subscript further down valid: firstTraceLine is an index into vectorLines.
  ASSERT_GT(graph.vectorLines.size(), size_t(graph.firstTraceLine)) << "the trace is built";
  // A reference to the live signal, so its colour can be read again after the command; `before` is
  // a copy and keeps the old one. Record 1 belongs to this view's plot type, and signal 1 is
  // "out".
  const TCSignal& out = owner->Data().m_runs.GetRun(0)->Records[1].Signals[1];
  const Color before = out.MagnitudeColour;
  const Color chosen = Color::Rgb(20, 160, 220);
  // If the two colours were equal, the checks below would pass without any recolouring.
  ASSERT_NE(before, chosen);
  const QRgb beforePixel = qRgb(before.Red(), before.Green(), before.Blue());
  const QRgb chosenPixel = qRgb(chosen.Red(), chosen.Green(), chosen.Blue());

  // The trace's pixels as the window shows them.
  const QImage shown = view->GetBackingImage();
  const Point scroll = view->GetScrollPosition();
  std::vector<QPoint> tracePixels;
  for (const TCDrawLineData& p : graph.vectorLines[size_t(graph.firstTraceLine)].points) {
    // Trace points are in page pixels; taking off the scroll position gives the place in the
    // window's picture.
    const QPoint at(p.x - scroll.x, p.y - scroll.y);
    // Points covered by something else or outside the picture are left out. The bounds are checked
    // first, as pixel() needs a valid position.
    if (shown.rect().contains(at) && shown.pixel(at) == beforePixel) tracePixels.push_back(at);
  }
  ASSERT_GT(tracePixels.size(), 20u) << "the trace is drawn where its points are";

  // The pointer rests on a drawn trace pixel inside the plot.
  QTest::mouseMove(view->viewport(), tracePixels[tracePixels.size() / 2]);
  // Queued before the command, which takes its colour from there.
  ui.QueueColour(chosen);
  ASSERT_TRUE(view->OnCommand(waveform_command::kWaveformColour));
  EXPECT_EQ(out.MagnitudeColour, chosen) << "the signal under the pointer takes the colour";
  view->Repaint();
  const QImage after = view->GetBackingImage();
  size_t recoloured = 0;
  for (const QPoint& at : tracePixels) recoloured += after.pixel(at) == chosenPixel;
  // Nine tenths in whole numbers: of 200 trace pixels at least 180 must have changed, which leaves
  // room for some being drawn over.
  EXPECT_GE(recoloured * 10, tracePixels.size() * 9) << "the trace is drawn in the chosen colour";
}

// The pointer resting on a drawn trace puts the active cursor mark on the
// trace point it reads, and the window shows the mark there.
TEST_F(QtWaveformViewTest, TheFloatingCursorShowsItsMarkOnTheTrace) {
  // The mark is the built-in table's own drawing, as the program has it.
  ScopedBuiltinFixture started{BuiltinDrawings::Started};
  TCVelmoranthDoc* owner = NewDocument();
  ASSERT_TRUE(owner->DoSave(folder.File("mark.qvs")));
  GiveShownRuns(*owner);
  TCOutputWaveformDoc* graphs = ShowResultGraphs(*owner, {});
  ASSERT_NE(graphs, nullptr);
  SettleWaveformWindows();
  QtWaveformView* view = ViewOf(graphs->GetFirstView());
  ASSERT_NE(view, nullptr);
  view->GetFrame()->showMaximized();
  SettleWaveformWindows();
  view->ScrollTo({0, 0});
  // This first move lays the page out, so the trace points read below are still right when the
  // pointer moves onto them.
  QTest::mouseMove(view->viewport(), QPoint(5, 5));
  SettleWaveformWindows();
  view->Repaint();
  TCWaveformGraphicsManager* page = view->GetPage();
  ASSERT_EQ(page->GetObjectCount(), 1u);
  const TCSchematicObject& graph = page->GetObjectAt(0);
  // A negative firstTraceLine becomes a huge size_t and fails here too.
  ASSERT_GT(graph.vectorLines.size(), size_t(graph.firstTraceLine)) << "the trace is built";
  // Taken while the pointer is away from the trace, as the base for both pixel comparisons below.
  const QImage before = view->GetBackingImage();
  const Point scroll = view->GetScrollPosition();
  // A trace point well inside the plot, as the window shows it.
  const auto& points = graph.vectorLines[size_t(graph.firstTraceLine)].points;
  ASSERT_GT(points.size(), 40u);
  const TCDrawLineData& p = points[points.size() / 2];
  // Computed before the move; afterwards only `at` is used, not the reference `p` into the trace.
  const QPoint at(p.x - scroll.x, p.y - scroll.y);
  ASSERT_TRUE(before.rect().contains(at));

  QTest::mouseMove(view->viewport(), at);
  SettleWaveformWindows();
  const int32_t active = page->GetActiveCursorMark();
  ASSERT_TRUE(page->IsCursorMarkPlaced(active)) << "the cursor placed its mark";
  const TCSchematicObject* mark = page->GetCursorMark(active);
  ASSERT_NE(mark, nullptr);
  // The screen position is the corner of the mark's box, so half its size is added to reach the
  // centre. It is in page pixels, hence the scroll added to `at` in the comparisons, which allow 2
  // pixels either way.
  const Point centre = mark->GetScreenPosition() + mark->halfSize;
  EXPECT_LE(std::abs(centre.x - (at.x() + scroll.x)), 2);
  EXPECT_LE(std::abs(centre.y - (at.y() + scroll.y)), 2);
  // The mark's box differs from the picture before it came.
  const QImage shown = view->GetBackingImage();
  int changed = 0;
  // Covers the box from -halfSize to +halfSize inclusive: a half size of 4 by 4 gives 9 x 9 = 81
  // pixels. Those outside the window are skipped.
  for (int dy = -mark->halfSize.cy; dy <= mark->halfSize.cy; ++dy) {
    for (int dx = -mark->halfSize.cx; dx <= mark->halfSize.cx; ++dx) {
      const QPoint q(centre.x - scroll.x + dx, centre.y - scroll.y + dy);
      if (shown.rect().contains(q)) changed += shown.pixel(q) != before.pixel(q);
    }
  }
  EXPECT_GT(changed, 4) << "the mark is drawn on the window";
  // A full repaint keeps it.
  view->Repaint();
  const QImage repainted = view->GetBackingImage();
  int kept = 0;
  for (int dy = -mark->halfSize.cy; dy <= mark->halfSize.cy; ++dy) {
    for (int dx = -mark->halfSize.cx; dx <= mark->halfSize.cx; ++dx) {
      const QPoint q(centre.x - scroll.x + dx, centre.y - scroll.y + dy);
      // Compared with the picture from before the mark, not with `shown`, so the count tells that
      // the mark is still there.
      if (repainted.rect().contains(q)) kept += repainted.pixel(q) != before.pixel(q);
    }
  }
  EXPECT_GT(kept, 4) << "a repaint draws the mark again";
}

// A new graph window in a small area shows its whole graph: the graph is
// fitted to the window at its first drawing, less the margins.
TEST_F(QtWaveformViewTest, ANewWindowOpensWithItsGraphFittedToIt) {
  // Shrunk before the graphs are shown, so that the window opens in the small area already.
  area.resize(640, 480);
  SettleWaveformWindows();
  TCVelmoranthDoc* owner = NewDocument();
  ASSERT_TRUE(owner->DoSave(folder.File("fit.qvs")));
  GiveShownRuns(*owner);
  TCOutputWaveformDoc* graphs = ShowResultGraphs(*owner, {});
  ASSERT_NE(graphs, nullptr);
  SettleWaveformWindows();
  QtWaveformView* view = ViewOf(graphs->GetFirstView());
  ASSERT_NE(view, nullptr);
  const TCWaveformGraphicsManager* page = view->GetPage();
  ASSERT_EQ(page->GetObjectCount(), 1u);
  const TCSchematicObject& graph = page->GetObjectAt(0);
  const Size client = view->GetClientSize();
  // A client no wider than the margin would make the width limit below zero or negative.
  ASSERT_GT(client.cx, TCOutputWaveformDoc::kGraphWidthMargin);
  const float zoom = page->GetZoom();
  EXPECT_LE(int32_t(float(graph.record.width) * zoom), client.cx - TCOutputWaveformDoc::kGraphWidthMargin);
  EXPECT_LE(int32_t(float(graph.record.height) * zoom), client.cy - TCOutputWaveformDoc::kGraphHeightMargin + 40);
  // A graph of no width would meet both limits above without having been fitted.
  EXPECT_GT(graph.record.width, 0);
}

TEST_F(QtWaveformViewTest, AWindowWithoutOwnerOpensFromItsFileAlone) {
  TCOutputWaveformDoc* made = waveformTemplate.MakeDocument();
  ASSERT_NE(made, nullptr);
  const std::string path = folder.File("alone.qvg");
  ASSERT_TRUE(made->OnSaveDocument(path));
  // Closed before it is opened again, so the second document comes from the file.
  made->OnCloseDocument();
  SettleWaveformWindows();
  TCOutputWaveformDoc* opened = waveformTemplate.OpenDocumentFile(path);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetOwnerDocument(), nullptr);
  EXPECT_EQ(opened->CountViews(), 1u);
  QtWaveformView* view = ViewOf(opened->GetFirstView());
  ASSERT_NE(view, nullptr);
  // The command is accepted even though it has no plot to change to; the type read afterwards is
  // 15.
  EXPECT_TRUE(view->OnCommand(waveform_command::kSelectAC));
  EXPECT_EQ(view->GetPlotType(), 15) << "no owner: no plot to select";
}

}  // namespace
}  // namespace vel::testing
