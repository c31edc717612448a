// The waveform document without windows: the plot types its views are
// given after a run, surplus views closed, the loop-gain switch, test
// points and probes, and its owner's runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_object.h"
#include "simulation/records/analysis_setup.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/waveform_document/waveform_document_fixture.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/waveform_graphics_manager.h"

namespace vel::testing {
namespace {

class WaveformDocTest : public WaveformDocumentTest {
 protected:
  // The owner's views get plot types `types` (a new view for each beyond
  // the first).
  void GiveViews(TCOutputWaveformDoc& doc, const std::vector<int32_t>& types) {
    for (size_t i = 0; i < types.size(); ++i) {
      TCOutputWaveformViewPort* view =
          i == 0 ? doc.GetFirstView() : waveformTemplate.CreateDocumentFrame(doc);
      ASSERT_NE(view, nullptr);
      view->SetPlotType(types[i]);
    }
  }
};

TEST_F(WaveformDocTest, WithoutOwnerShowResultsOnlySetsTheTitle) {
  TCOutputWaveformDoc* doc = NewGraphDoc(nullptr);
  ASSERT_NE(doc, nullptr);
  doc->ShowResults("amp.out");
  EXPECT_EQ(doc->GetTitle(), "amp.out");
  EXPECT_EQ(PlotTypesOf(*doc), (std::vector<int32_t>{15}));
  EXPECT_EQ(doc->GetRuns(), &doc->OwnRuns());
  EXPECT_EQ(doc->GetFirstOwnerRun(), nullptr);
  EXPECT_FALSE(doc->CanToggleLoopGain());
  doc->ToggleLoopGain();  // does nothing, throws nothing
}

TEST_F(WaveformDocTest, AutomaticDisplayOffChangesOnlyTheTitle) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {1, 3});
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  GiveViews(*doc, {0, 2});
  ScopedGraphOptions::General().AutoDisplayGraphs = 0;
  doc->ShowResults("amp.out");
  EXPECT_EQ(doc->GetTitle(), "amp.out");
  EXPECT_EQ(PlotTypesOf(*doc), (std::vector<int32_t>{0, 2}));
}

TEST_F(WaveformDocTest, ACTransientAndPoleZeroGiveOneViewEachForACAndTransient) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {1, 3, 9});
  struct Case {
    std::vector<int32_t> before;
    std::vector<int32_t> after;
    size_t framesMade;
  };
  const Case cases[] = {
      {{15}, {1, 3}, 1},     // a new window: a new view for 3
      {{15, 3}, {1, 3}, 0},  // a view showing 3 is reused
      {{3, 1}, {1, 3}, 1},   // the first view always takes the first type
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.before));
    TCOutputWaveformDoc* doc = NewGraphDoc(owner);
    GiveViews(*doc, c.before);
    const size_t viewsBefore = waveformTemplate.ViewCount();
    doc->ShowResults("amp.out");
    EXPECT_EQ(doc->PlotTypeList(), (std::vector<int32_t>{1, 3}));
    // The third case: the view showing 1 is reused for 1 after the first
    // took it too, so 3 needs a new one.
    std::vector<int32_t> shown = PlotTypesOf(*doc);
    EXPECT_EQ(shown[0], 1);
    EXPECT_NE(std::find(shown.begin(), shown.end(), 3), shown.end());
    EXPECT_EQ(waveformTemplate.ViewCount() - viewsBefore, c.framesMade);
    if (c.before.size() == 1) {
      EXPECT_EQ(shown, c.after);
    }
  }
}

TEST_F(WaveformDocTest, SurplusViewsCloseInOrderButNeverTheLast) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {1, 3});
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  GiveViews(*doc, {0, 1, 2});
  doc->CloseSurplusViews();
  EXPECT_EQ(PlotTypesOf(*doc), (std::vector<int32_t>{1}));

  TCOutputWaveformDoc* all = NewGraphDoc(owner);
  GiveViews(*all, {0, 2, 4});
  all->CloseSurplusViews();
  EXPECT_EQ(PlotTypesOf(*all), (std::vector<int32_t>{4}));
}

TEST_F(WaveformDocTest, FFTAndCalculatorAreListedOnlyByOption) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {3, 10, 11, 12, 13});
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  EXPECT_EQ(doc->BuildPlotTypeList(), 3);
  EXPECT_EQ(doc->PlotTypeList(), (std::vector<int32_t>{3}));

  std::vector<float>& reserved = owner->GetAnalysisSetup()->ReRun.Reserved.Values;
  ASSERT_GT(reserved.size(), TCOutputWaveformDoc::kAutoFFTSlot);
  reserved[TCOutputWaveformDoc::kAutoFFTSlot] = 1.0f;
  ScopedGraphOptions::General().AutoUpdateMathData = 1;
  doc->BuildPlotTypeList();
  EXPECT_EQ(doc->PlotTypeList(), (std::vector<int32_t>{3, 10, 12}));
  EXPECT_EQ(doc->NextPlotType(), 10);
  EXPECT_EQ(doc->NextPlotType(), 12);
  EXPECT_EQ(doc->NextPlotType(), 15);

  // A list too short for the option reads as off.
  reserved.resize(TCOutputWaveformDoc::kAutoFFTSlot);
  doc->BuildPlotTypeList();
  EXPECT_EQ(doc->PlotTypeList(), (std::vector<int32_t>{3, 12}));
}

TEST_F(WaveformDocTest, LoopGainSwitchStepsAndMarksTheSchematicModified) {
  TCVelmoranthDoc* owner = NewDocument();
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  std::vector<float>& reserved = owner->GetAnalysisSetup()->ReRun.Reserved.Values;
  ASSERT_FALSE(reserved.empty());
  reserved[0] = 0.0f;
  owner->SetModifiedFlag(false);
  const float steps[] = {1.0f, 2.0f, 1.0f};
  for (float expected : steps) {
    doc->ToggleLoopGain();
    EXPECT_EQ(reserved[0], expected);
    EXPECT_EQ(doc->IsLoopGainChecked(), expected == 1.0f);
  }
  EXPECT_TRUE(owner->IsModified()) << "the switch would be lost on close";

  reserved.clear();
  EXPECT_FALSE(doc->CanToggleLoopGain());
  doc->ToggleLoopGain();
  EXPECT_TRUE(reserved.empty());
}

TEST_F(WaveformDocTest, AnOwnerWithoutRunsHasNoFirstRunAndShowsNothing) {
  TCVelmoranthDoc* owner = NewDocument();
  owner->Data().m_runs.DeleteAllRuns();
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  EXPECT_EQ(doc->GetFirstOwnerRun(), nullptr);
  EXPECT_EQ(doc->BuildPlotTypeList(), 15);
  doc->ShowResults("amp.out");
  doc->SelectPlotType(doc->GetFirstView(), 3);
  EXPECT_EQ(PlotTypesOf(*doc), (std::vector<int32_t>{15}));
}

TEST_F(WaveformDocTest, AGoneOwnerLeavesTheDocumentOnItsOwnRuns) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {3});
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  EXPECT_EQ(doc->GetRuns(), &owner->Data().m_runs);
  owner->OnCloseDocument();
  EXPECT_EQ(doc->GetOwnerDocument(), nullptr);
  EXPECT_EQ(doc->GetRuns(), &doc->OwnRuns());
}

TEST_F(WaveformDocTest, ShowResultsBuildsAGraphPerViewBoundToTheRun) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {1, 3});
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  TCTestPointData probe;
  doc->SetTestPoints({probe, probe});
  EXPECT_EQ(doc->GetTestPoints().size(), 2u);
  doc->ShowResults("amp.out");
  ASSERT_EQ(doc->CountViews(), 2u);
  for (TCOutputWaveformViewPort* view : doc->GetViews()) {
    ASSERT_NE(view->GetPage(), nullptr);
    EXPECT_EQ(view->GetPage()->GetObjectCount(), 1u) << "one graph on the page";
    EXPECT_EQ(view->GetPage()->GetRunData(), &owner->Data().m_runs);
  }
  // Shown again: the graphs are refreshed in place, not added.
  doc->ShowResults("amp.out");
  for (TCOutputWaveformViewPort* view : doc->GetViews()) {
    EXPECT_EQ(view->GetPage()->GetObjectCount(), 1u);
  }
}

// The fixture's run holds, per plot type, "time"/"frequency" and "out";
// -1 is the hidden display.
int32_t WaveformDocOutDisplay(TCVelmoranthDoc& owner, int plotType) {
  return owner.Data().m_runs.GetRun(0)->Records[size_t(plotType)].Signals[1].MagnitudeDisplay;
}

TCTestPointData WaveformDocProbeOf(const std::string& name) {
  TCTestPointData probe;
  probe.firstName = name;
  return probe;
}

// Test points are kept as given (a second list replaces the first) and,
// when the graphs are shown again, select their signals on every graph.
TEST_F(WaveformDocTest, TestPointsSelectTheirSignalsWhenTheGraphsAreShownAgain) {
  struct Case {
    const char* name;
    int32_t expected;
  };
  for (const Case c : {Case{"out", 0}, Case{"nowhere", -1}}) {
    SCOPED_TRACE(c.name);
    TCVelmoranthDoc* owner = NewDocument();
    GiveRuns(*owner, {1, 3});
    TCOutputWaveformDoc* doc = NewGraphDoc(owner);
    doc->SetTestPoints({WaveformDocProbeOf("first"), WaveformDocProbeOf("second")});
    doc->SetTestPoints({WaveformDocProbeOf(c.name)});
    EXPECT_EQ(doc->GetTestPoints(), std::vector<TCTestPointData>{WaveformDocProbeOf(c.name)});
    doc->ShowResults("amp.out");
    doc->ShowResults("amp.out");
    EXPECT_EQ(WaveformDocOutDisplay(*owner, 1), c.expected);
    EXPECT_EQ(WaveformDocOutDisplay(*owner, 3), c.expected);
  }
}

// A window whose page is still empty when a run's results come shows the
// marked node's trace at once, not only when the results are shown again.
TEST_F(WaveformDocTest, AWindowFirstOpenedByARunShowsTheMarkedTrace) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {3});
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  doc->SetTestPoints({WaveformDocProbeOf("out")});
  ASSERT_EQ(doc->GetFirstView()->GetPage()->GetObjectCount(), 0u);
  doc->ShowResults("rc.out");
  EXPECT_EQ(WaveformDocOutDisplay(*owner, 3), 0);
  TCWaveformGraphicsManager* page = doc->GetFirstView()->GetPage();
  ASSERT_EQ(page->GetObjectCount(), 1u);
  const TCSchematicObject& graph = page->GetObjectAt(0);
  ASSERT_GT(graph.firstTraceLine, 0);
  ASSERT_EQ(graph.vectorLines.size(), size_t(graph.firstTraceLine) + 1) << "one trace: the marked node's";
  EXPECT_GT(graph.vectorLines.back().points.size(), 1u);
}

// A probe shows its signal on the graphs of every view. ClearAutoGraphs
// hides the selection of every plot the run holds (the graphs share it)
// when the first view's graph is active, and keeps the graphs themselves;
// an inactive graph there clears nothing.
TEST_F(WaveformDocTest, AProbeShowsOnEveryViewAndClearAutoGraphsHidesItAgain) {
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active ? "active graph" : "inactive graph");
    TCVelmoranthDoc* owner = NewDocument();
    GiveRuns(*owner, {1, 3});
    TCOutputWaveformDoc* doc = NewGraphDoc(owner);
    doc->ShowResults("amp.out");
    ASSERT_EQ(doc->CountViews(), 2u);
    ASSERT_EQ(WaveformDocOutDisplay(*owner, 1), -1);
    ASSERT_EQ(WaveformDocOutDisplay(*owner, 3), -1);

    doc->ShowProbedSignal(WaveformDocProbeOf("nowhere"));
    EXPECT_EQ(WaveformDocOutDisplay(*owner, 1), -1) << "a probe naming no signal shows nothing";
    EXPECT_EQ(WaveformDocOutDisplay(*owner, 3), -1);

    doc->ShowProbedSignal(WaveformDocProbeOf("out"));
    EXPECT_EQ(WaveformDocOutDisplay(*owner, 1), 0);
    EXPECT_EQ(WaveformDocOutDisplay(*owner, 3), 0);
    for (TCOutputWaveformViewPort* view : doc->GetViews()) {
      EXPECT_GE(static_cast<HeadlessWaveformView*>(view)->RepaintCount(), 1);
    }

    TCWaveformGraphicsManager& firstPage = *doc->GetFirstView()->GetPage();
    if (!active) TCSchematicManager::SetLabelText(firstPage.GetObjectAt(0), 4, "Inactive");
    doc->ClearAutoGraphs();
    const int32_t expected = active ? -1 : 0;
    EXPECT_EQ(WaveformDocOutDisplay(*owner, 1), expected);
    EXPECT_EQ(WaveformDocOutDisplay(*owner, 3), expected);
    for (TCOutputWaveformViewPort* view : doc->GetViews()) {
      EXPECT_EQ(view->GetPage()->GetObjectCount(), 1u) << "the graphs stay";
    }
  }
}

// The graph fills the window less 136 across and 128 down; without the
// page border it takes 40 of those back. The oracle: the same graph on a
// second window resized to that rectangle directly. With the border shown
// the rows above the plot begin below the border's lettered strip, a gap
// clear of its inner line, and the plot gives up height for them.
TEST_F(WaveformDocTest, FitGraphToWindowLeavesTheMarginsAndTheBorderRoom) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {3});
  auto shown = [&] {
    TCOutputWaveformDoc* doc = NewGraphDoc(owner);
    doc->ShowResults("amp.out");
    TCOutputWaveformViewPort* view = doc->GetFirstView();
    EXPECT_EQ(view->GetPage()->GetObjectCount(), 1u);
    static_cast<HeadlessWaveformView*>(view)->SetClientSize({800, 600});
    return doc;
  };
  TCOutputWaveformDoc* fitted = shown();
  TCOutputWaveformDoc* resized = shown();
  ASSERT_EQ(fitted->GetFirstView()->GetPage()->GetObjectCount(), 1u);
  ASSERT_EQ(resized->GetFirstView()->GetPage()->GetObjectCount(), 1u);
  struct Case {
    int32_t border;
    Rect rect;
  };
  // Without the border first: the fit moves a graph down for the border's
  // strip, never back up.
  const Case cases[] = {{0, {0, 0, 800 - 136, 600 - 128 + 40}}, {1, {0, 0, 800 - 136, 600 - 128}}};
  for (const Case& c : cases) {
    PageDrawSettings draw = GetPageDrawSettings();
    draw.drawWaveformBorder = c.border;
    ScopedPageDrawSettings scoped(draw);
    fitted->FitGraphToWindow(fitted->GetFirstView());
    resized->GetFirstView()->GetPage()->ResizeGraphToRect(nullptr, c.rect);
    const TCWaveformGraphicsManager& page = *fitted->GetFirstView()->GetPage();
    const TCSchematicObject& graph = page.GetObjectAt(0);
    const TCSchematicObject& expected = resized->GetFirstView()->GetPage()->GetObjectAt(0);
    EXPECT_EQ(graph.record.width, expected.record.width) << c.border;
    if (c.border == 0) {
      EXPECT_EQ(graph.record.height, expected.record.height);
      continue;
    }
    EXPECT_LT(graph.record.height, expected.record.height);
    EXPECT_GT(graph.record.height, expected.record.height / 2);
    // One grid step from the page's top to the border, one more across
    // the lettered strip.
    const int32_t stripBottom = 2 * int32_t(page.GetZoom() * float(GetGraphicSettings().draw.gridSize));
    for (size_t row = 0; row < 3; ++row) {
      EXPECT_GE(graph.LabelPlace(graph.GetScreenPosition(), row).y, stripBottom + TCOutputWaveformDoc::kGraphEdgeGap)
          << graph.record.LabelAt(row).text;
    }
  }
}

// A new window fits its graph at its first drawing that has both a graph
// and room for it, and only then: later drawings keep a size the user set.
// The oracle: a second window of that size fitted directly.
TEST_F(WaveformDocTest, NewWindowFitsItsGraphOnceAtItsFirstDrawing) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {3});
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  TCOutputWaveformDoc* oracle = NewGraphDoc(owner);
  auto* view = static_cast<HeadlessWaveformView*>(doc->GetFirstView());
  auto graphOf = [](TCOutputWaveformDoc* d) -> const TCSchematicObject& {
    return d->GetFirstView()->GetPage()->GetObjectAt(0);
  };
  view->SetClientSize({800, 600});
  doc->FitGraphOnFirstDraw(view);  // no graph yet: it waits
  EXPECT_TRUE(view->GraphFitPending());
  doc->ShowResults("amp.out");
  oracle->ShowResults("amp.out");
  ASSERT_EQ(doc->GetFirstView()->GetPage()->GetObjectCount(), 1u);
  view->SetClientSize({100, 100});
  doc->FitGraphOnFirstDraw(view);  // no room yet: it waits
  EXPECT_TRUE(view->GraphFitPending());
  view->SetClientSize({900, 700});
  doc->FitGraphOnFirstDraw(view);
  EXPECT_FALSE(view->GraphFitPending());
  // As large as a fit of a window that size makes it (the test above).
  static_cast<HeadlessWaveformView*>(oracle->GetFirstView())->SetClientSize({900, 700});
  oracle->FitGraphToWindow(oracle->GetFirstView());
  EXPECT_EQ(graphOf(doc).record.width, graphOf(oracle).record.width);
  EXPECT_EQ(graphOf(doc).record.height, graphOf(oracle).record.height);
  const int16_t width = graphOf(doc).record.width;
  // The graph's name moved with the right edge, clear of the title.
  EXPECT_EQ(graphOf(doc).record.LabelAt(3).LabelLocationsAt(0).At(0).x, width + 8);
  // So did the hidden resize handle, 16 drawing units in from the corner.
  ASSERT_FALSE(graphOf(doc).record.pins.empty());
  const float inset = 16.0f * GetVelmoranthDataBase().drawingScale;
  EXPECT_EQ(graphOf(doc).record.pins[0].firstPoint,
            (Point{int32_t(float(width) - inset), graphOf(doc).record.height}));
  view->SetClientSize({400, 300});
  doc->FitGraphOnFirstDraw(view);
  EXPECT_EQ(graphOf(doc).record.width, width) << "fitted once only";
}

TEST_F(WaveformDocTest, GraphsOfNewWindowsKeepTheGraphBoxSize) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {1, 3});
  std::vector<int32_t> widths;
  for (int window = 0; window < 3; ++window) {
    TCOutputWaveformDoc* doc = NewGraphDoc(owner);
    doc->ShowResults("amp.out");
    for (TCOutputWaveformViewPort* view : doc->GetViews()) {
      ASSERT_EQ(view->GetPage()->GetObjectCount(), 1u);
      widths.push_back(view->GetPage()->GetObjectAt(0).record.width);
    }
  }
  for (int32_t width : widths) EXPECT_EQ(width, widths.front()) << "a graph never doubles the next";
}

TEST_F(WaveformDocTest, ScrollToClampsAndRoundsToTheLineStep) {
  struct Case {
    Point asked;
    Point taken;
  };
  const Case cases[] = {
      {{-5, 13}, {0, 8}},
      {{9000, 9000}, {8176, 8181}},
      {{8180, 8180}, {8176, 8176}},
      {{17, -3}, {16, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClampWaveformScroll(c.asked, Size{8181, 8181}), c.taken)
        << c.asked.x << "," << c.asked.y;
  }
  TCOutputWaveformDoc* doc = NewGraphDoc(nullptr);
  TCOutputWaveformViewPort* view = doc->GetFirstView();
  view->ScrollTo(Point{-5, 13});
  EXPECT_EQ(view->GetScrollPosition(), (Point{0, 8}));
  EXPECT_EQ(view->GetPage()->GetScrollPosition(), (Point{0, 8}));
}

}  // namespace
}  // namespace vel::testing
