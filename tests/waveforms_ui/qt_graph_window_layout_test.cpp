// Graph windows as the program shows them, behind tabs in a real MDI area
// on the offscreen platform, each painted by the toolkit: a new window and
// one brought back from its saved layout show their whole graph, its box
// and labels inside the window and no two labels over each other, at any
// window size; after a fit and a zoom the trace is drawn over the new box.

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/font.h"
#include "platform/draw_context.h"
#include "platform/qt/qt_draw_context.h"
#include "foundation/font_settings.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "schematic/page_drawing.h"
#include "schematic/records/graphic_settings.h"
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

// Until the toolkit has laid the frames out and painted what is shown.
void SettleTabbedWindows() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QCoreApplication::processEvents();
}

constexpr int kACPlot = 1;
// The title, the date and the plot's name: the graph's first labels.
constexpr size_t kHeaderRows = 3;
constexpr int kTransientPlot = 3;
// The graph's name ("W1") and its state ("Active").
constexpr size_t kNameLabel = 3;
constexpr size_t kStateLabel = 4;

class QtGraphWindowLayoutTest : public DocumentTest {
 protected:
  QtGraphWindowLayoutTest()
      : screen_(QtDrawContext::ForMeasuring()), previousScreen_(InstallScreenContext(screen_.get())) {
    InstallWaveformGraphs();
    // The page frame shown, as the program starts.
    PageDrawSettings frame = previousPage_;
    frame.drawWaveformBorder = 1;
    SetPageDrawSettings(frame);
    // As the program's main window has it.
    area.setViewMode(QMdiArea::TabbedView);
  }

  // Run 0 of `doc`: an AC sweep over six decades, its output shown as
  // magnitude and phase (two y axes), and a transient, "out" shown.
  static void GiveShownRuns(TCVelmoranthDoc& doc) {
    TCWaveformDataRuns& runs = doc.Data().m_runs;
    runs.SetRunCount(1);
    TCOutputWaveformData& run = *runs.GetRun(0);
    run.Records.resize(TCOutputWaveformData::kRecordSlots);
    for (auto& record : run.Records) record.Header.PlotType = 15;
    for (int type : {kACPlot, kTransientPlot}) {
      TCOutputWaveformDataRecord& record = run.Records[size_t(type)];
      record.Header.PlotType = type;
      TCSignal x, y;
      x.Name = type == kTransientPlot ? "time" : "frequency";
      y.Name = "out";
      y.MagnitudeDisplay = 0;
      for (int i = 0; i <= 120; ++i) {
        if (type == kACPlot) {
          const double f = 10.0 * std::pow(10.0, i / 20.0);
          x.Values.values.push_back(f);
          const double w = f / 1e5;
          y.Values.values.push_back(1.0 / std::sqrt(1.0 + w * w));
          y.Values2.values.push_back(-std::atan(w));
        } else {
          x.Values.values.push_back(20e-6 * i / 120.0);
          y.Values.values.push_back(0.6 * (1.0 - std::exp(-double(i) / 30.0)));
        }
      }
      // The texts a run's records carry above the plot.
      record.Header.PlotName = type == kACPlot ? "AC Analysis" : "Transient Analysis";
      record.Header.GraphHint = "Date: Fri Dec 18 06:41:50  2026";
      if (type == kACPlot) {
        record.Header.XLogarithmic = 1;
        y.PhaseDisplay = 0;
      }
      record.Signals = {x, y};
    }
    run.RebindRecords();
    run.LinkRecordsToRuns(&runs);
    for (int type : {kACPlot, kTransientPlot}) run.Records[size_t(type)].Header.RebuildDisplayedSignals();
  }

  static QtWaveformView* ViewOf(TCOutputWaveformViewPort* view) { return dynamic_cast<QtWaveformView*>(view); }

  static const TCSchematicObject* GraphOf(const QtWaveformView& view) {
    const TCWaveformGraphicsManager* page = view.GetPage();
    for (size_t i = 0; page != nullptr && i < page->GetObjectCount(); ++i) {
      if (page->GetObjectAt(i).GetKind() == TCSchematicObjectData::kGraphObject) return &page->GetObjectAt(i);
    }
    return nullptr;
  }

  // The graph's box in the window's pixels.
  static Rect BoxInWindow(const QtWaveformView& view, const TCSchematicObject& graph) {
    const Point at = graph.GetScreenPosition() - view.GetScrollPosition();
    const float z = graph.zoom;
    return {at.x, at.y, at.x + int32_t(float(graph.record.width) * z), at.y + int32_t(float(graph.record.height) * z)};
  }

  // Every label the graph shows, in the window's pixels: where the page
  // places it, as large as its text in the graph font at the graph's zoom;
  // the title, date and plot name rows above the box (labels 0 to 2) only
  // with `header`.
  static std::vector<std::pair<std::string, Rect>> PaintedLabels(const QtWaveformView& view,
                                                                 const TCSchematicObject& graph, bool header) {
    std::vector<std::pair<std::string, Rect>> labels;
    const Point origin = graph.GetScreenPosition() - view.GetScrollPosition();
    const LogFont& font = GetFontSettings().fonts[FontSlot::Graphs];
    for (size_t i = header ? 0 : kHeaderRows; i < graph.record.LabelCount(); ++i) {
      const TCGraphicObjectData& label = graph.record.LabelAt(i);
      if (label.visible == 0 || label.text.empty()) continue;
      const Point at = graph.LabelPlace(origin, i);
      const Size size = GetScaledTextExtent(label.text, font, graph.zoom);
      labels.emplace_back(label.text, Rect(at.x, at.y, at.x + size.cx, at.y + size.cy));
    }
    return labels;
  }

  // The whole graph is in the window: its box of a fair size, every label
  // painted inside, and no two labels over each other. The rows above the
  // box stack up from it, the title highest: the title row begins inside
  // the window, and ends inside it wherever the window is wide enough for
  // its text (a longer one runs on past its right edge).
  static void ExpectWholeGraphShown(const QtWaveformView& view) {
    const TCSchematicObject* graph = GraphOf(view);
    ASSERT_NE(graph, nullptr);
    const Size client = view.GetClientSize();
    const Rect box = BoxInWindow(view, *graph);
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.top, 0);
    EXPECT_LE(box.right, client.cx) << "the box ends inside the window";
    EXPECT_LE(box.bottom, client.cy);
    EXPECT_GE(box.Width() * 5, client.cx) << "not a small box in a large window";
    EXPECT_GE(box.Height() * 5, client.cy);
    EXPECT_GE(PaintedLabels(view, *graph, false).size(), 10u) << "axis values and captions are shown";
    const auto shown = PaintedLabels(view, *graph, true);
    ASSERT_GE(shown.size(), kHeaderRows);
    EXPECT_EQ(shown.front().first, TCOutputWaveformDataHeaderSettings().GraphTitle) << "the title row is shown";
    for (size_t i = 0; i < shown.size(); ++i) {
      const auto& [text, r] = shown[i];
      EXPECT_FALSE(r.IsRectEmpty()) << "\"" << text << "\" has a size";
      EXPECT_GE(r.left, 0) << text;
      EXPECT_GE(r.top, 0) << "\"" << text << "\" begins below the window's top edge";
      if (i >= kHeaderRows || r.Width() <= client.cx - TCOutputWaveformDoc::kGraphEdgeGap - RoomLeft(view)) {
        EXPECT_LE(r.right, client.cx) << "\"" << text << "\" ends inside the window";
      }
      EXPECT_LE(r.bottom, client.cy) << text;
    }
    ExpectClearOfThePageFrame(view, shown);
    // The graph's name and its state read as one row ("W1 Active").
    if (graph->record.LabelCount() > kStateLabel) {
      const Point origin = graph->GetScreenPosition() - view.GetScrollPosition();
      EXPECT_EQ(graph->LabelPlace(origin, kNameLabel).y, graph->LabelPlace(origin, kStateLabel).y)
          << "\"" << graph->record.LabelAt(kNameLabel).text << "\" and \""
          << graph->record.LabelAt(kStateLabel).text << "\" on one row";
    }
    const auto all = PaintedLabels(view, *graph, true);
    for (size_t a = 0; a < all.size(); ++a) {
      for (size_t b = a + 1; b < all.size(); ++b) {
        Rect both;
        EXPECT_FALSE(both.IntersectRect(all[a].second, all[b].second))
            << "\"" << all[a].first << "\" and \"" << all[b].first << "\" overlap: " << all[a].second.left << ","
            << all[a].second.top << " - " << all[a].second.right << "," << all[a].second.bottom << " against "
            << all[b].second.left << "," << all[b].second.top << " - " << all[b].second.right << ","
            << all[b].second.bottom;
      }
    }
  }

  // Where a label row may begin: right of the page frame's numbered strip
  // (and a gap clear of its inner line) when the frame is shown, else the
  // window's left edge a gap in.
  static int32_t RoomLeft(const QtWaveformView& view) {
    const int32_t gap = TCOutputWaveformDoc::kGraphEdgeGap;
    if (GetPageDrawSettings().drawWaveformBorder == 0 || view.GetPage() == nullptr) return gap;
    const int32_t step = int32_t(view.GetPage()->GetZoom() * float(GetGraphicSettings().draw.gridSize));
    return std::max(gap, 2 * step + gap - view.GetScrollPosition().x);
  }

  // With the page frame shown, its letter strip runs along the top of the
  // page and its number strip down the left, each one grid step (at the
  // page's zoom) deep inside the frame's outer line, which stands one grid
  // step in from the page's corner: every label lies right of and below
  // both, inside the frame's inner line.
  static void ExpectClearOfThePageFrame(const QtWaveformView& view,
                                        const std::vector<std::pair<std::string, Rect>>& labels) {
    if (GetPageDrawSettings().drawWaveformBorder == 0) return;
    const TCWaveformGraphicsManager* page = view.GetPage();
    ASSERT_NE(page, nullptr);
    const int32_t step = int32_t(page->GetZoom() * float(GetGraphicSettings().draw.gridSize));
    ASSERT_GT(step, 0);
    const Point scroll = view.GetScrollPosition();
    Rect outer = page->GetOuterBorder();
    outer.OffsetRect(Point(-scroll.x, -scroll.y));
    ASSERT_EQ(outer.left + scroll.x, step) << "the frame stands one grid step in";
    ASSERT_EQ(outer.top + scroll.y, step);
    const Rect letters(outer.left, outer.top, outer.right, outer.top + step);
    const Rect numbers(outer.left, outer.top, outer.left + step, outer.bottom);
    for (const auto& [text, r] : labels) {
      Rect meet;
      EXPECT_FALSE(meet.IntersectRect(r, letters)) << "\"" << text << "\" at " << r.left << "," << r.top << " - "
                                                   << r.right << "," << r.bottom << " meets the letter strip";
      EXPECT_FALSE(meet.IntersectRect(r, numbers)) << "\"" << text << "\" at " << r.left << "," << r.top << " - "
                                                   << r.right << "," << r.bottom << " meets the number strip";
      EXPECT_GE(r.left, outer.left + step) << "\"" << text << "\" begins inside the frame";
      EXPECT_GE(r.top, outer.top + step) << "\"" << text << "\" begins inside the frame";
    }
  }

  // The trace's points lie in the graph's box and run across most of it.
  static void ExpectTraceFillsTheBox(const QtWaveformView& view) {
    const TCSchematicObject* graph = GraphOf(view);
    ASSERT_NE(graph, nullptr);
    ASSERT_GT(graph->vectorLines.size(), size_t(graph->firstTraceLine)) << "a trace is built";
    const Point scroll = view.GetScrollPosition();
    const Rect box = BoxInWindow(view, *graph);
    int32_t left = INT32_MAX, right = INT32_MIN;
    size_t points = 0;
    for (size_t line = size_t(graph->firstTraceLine); line < graph->vectorLines.size(); ++line) {
      for (const TCDrawLineData& p : graph->vectorLines[line].points) {
        const Point at(p.x - scroll.x, p.y - scroll.y);
        ++points;
        EXPECT_TRUE(at.x >= box.left - 1 && at.x <= box.right + 1 && at.y >= box.top - 1 && at.y <= box.bottom + 1)
            << "trace point " << at.x << "," << at.y << " outside the box " << box.left << "," << box.top << " - "
            << box.right << "," << box.bottom;
        left = std::min(left, at.x);
        right = std::max(right, at.x);
      }
    }
    ASSERT_GT(points, 20u);
    EXPECT_GE(right - left, box.Width() * 9 / 10) << "the trace spans the box";
  }

  ~QtGraphWindowLayoutTest() override {
    SetPageDrawSettings(previousPage_);
    InstallScreenContext(previousScreen_);
  }

  // Texts are measured as the program measures them: without it every
  // label would have no size, and none could run into another.
  std::unique_ptr<QtDrawContext> screen_;
  DrawContext* previousScreen_;
  PageDrawSettings previousPage_ = GetPageDrawSettings();
  QMdiArea area;
  QtWaveformTemplate waveformTemplate{&area};
  TempFolder folder;
};

struct LayoutCase {
  const char* name;
  int width;
  int height;
  bool restored;
};

TEST_F(QtGraphWindowLayoutTest, NewAndRestoredWindowsShowTheirWholeGraphAndFollowFitAndZoom) {
  const LayoutCase cases[] = {
      {"new, large", 1400, 900, false},
      {"new, smaller", 1000, 700, false},
      {"restored from its layout, large", 1400, 900, true},
      {"restored from its layout, smaller", 1000, 700, true},
      // Little room beside the frame's strips: the plot gives way, no label.
      {"new, small", 880, 600, false},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    area.resize(c.width, c.height);
    area.show();
    SettleTabbedWindows();
    TCVelmoranthDoc* owner = NewDocument();
    ASSERT_TRUE(owner->DoSave(folder.File(std::string("layout") + std::to_string(c.width) + (c.restored ? "r" : "n") +
                                          ".qvs")));
    GiveShownRuns(*owner);
    TCOutputWaveformDoc* graphs = ShowResultGraphs(*owner, {});
    ASSERT_NE(graphs, nullptr);
    SettleTabbedWindows();
    if (c.restored) {
      // The layout written at the close is what the workspace reopens; the
      // next run binds the reopened graphs again.
      for (TCOutputWaveformViewPort* port : graphs->GetViews()) {
        area.setActiveSubWindow(ViewOf(port)->GetFrame());
        SettleTabbedWindows();
      }
      graphs->OnCloseDocument();
      SettleTabbedWindows();
      graphs = OnGraphicalDisplay(*owner);
      ASSERT_NE(graphs, nullptr);
      SettleTabbedWindows();
      graphs = ShowResultGraphs(*owner, {});
      ASSERT_NE(graphs, nullptr);
      SettleTabbedWindows();
    }
    ASSERT_EQ(graphs->CountViews(), 2u);
    std::vector<std::string> titles;
    for (TCOutputWaveformViewPort* port : graphs->GetViews()) {
      QtWaveformView* view = ViewOf(port);
      ASSERT_NE(view, nullptr);
      SCOPED_TRACE(view->GetPlotType());
      area.setActiveSubWindow(view->GetFrame());
      SettleTabbedWindows();
      {
        SCOPED_TRACE("as first shown");
        ExpectWholeGraphShown(*view);
      }
      ExpectTraceFillsTheBox(*view);
      titles.push_back(view->GetFrame()->windowTitle().toStdString());

      // Auto scale and fit, then a zoom out: box, labels and trace follow.
      ASSERT_TRUE(view->OnCommand(waveform_command::kAutoScale));
      SettleTabbedWindows();
      {
        SCOPED_TRACE("after a fit");
        ExpectWholeGraphShown(*view);
      }
      ExpectTraceFillsTheBox(*view);
      const TCSchematicObject* graph = GraphOf(*view);
      ASSERT_NE(graph, nullptr);
      const int32_t before = BoxInWindow(*view, *graph).Width();
      ASSERT_TRUE(view->OnCommand(waveform_command::kZoomOut));
      SettleTabbedWindows();
      view->ScrollTo({0, 0});
      SettleTabbedWindows();
      EXPECT_LT(BoxInWindow(*view, *graph).Width(), before) << "the zoom shows the box smaller";
      ExpectTraceFillsTheBox(*view);
    }
    EXPECT_EQ(titles.size(), 2u);
    EXPECT_NE(titles.front(), titles.back()) << "each window's title names its graph";
    graphs->OnCloseDocument();
    SettleTabbedWindows();
  }
}

}  // namespace
}  // namespace vel::testing
