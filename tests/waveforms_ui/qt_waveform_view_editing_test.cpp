// A waveform view's window side: a resize followed by a mouse move fits the
// graph to the window only with "Lock graph size to window size", the
// right button asks for the window's menu at the pointer, and the clipboard
// keys reach the page.

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/document/document_fixture.h"
#include "tests/support/temp_folder.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/schematic_graph_windows.h"
#include "waveforms/document/waveform_graphics_manager.h"
#include "waveforms/ui/qt_waveform_template.h"
#include "waveforms/ui/qt_waveform_view.h"
#include "waveforms/waveform_graph_hooks.h"

namespace vel::testing {
namespace {

// Drives a results window with real Qt events and reads the outcome from the page's objects, the
// view's mode or a recorded menu request. Each test starts from OpenResults, which saves a
// schematic, gives it one transient run and shows its graphs; GraphWidth then tells the graph's
// size. Frame changes are followed by a settle, so that posted resizes and deletions are done
// before anything is read. The general options and the context menu handler outlive a test, so the
// fixture puts them back.
void SettleEditedWaveformWindows() {
  QCoreApplication::processEvents();
  // processEvents by itself leaves deleteLater requests pending outside an event loop, so they are
  // sent by hand. The second pass handles whatever the deletions posted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

class QtWaveformViewEditingTest : public DocumentTest {
 protected:
  // The options are copied by value before a test can write to them; the destructor copies them
  // back.
  QtWaveformViewEditingTest() : savedGeneral_(GetVelmoranthGlobalData().ProgramOptions.General) {
    InstallWaveformGraphs();
    area.resize(1200, 800);
    area.show();
  }
  ~QtWaveformViewEditingTest() override {
    // The handler is static and a test's lambda refers to its own local vector, so it must not
    // stay installed after the test.
    QtWaveformView::SetContextMenuHandler({});
    GetVelmoranthGlobalData().ProgramOptions.General = savedGeneral_;
  }

  // Run 0 of `doc` holds a transient record with "out" shown.
  static void GiveTransientRun(TCVelmoranthDoc& doc) {
    TCWaveformDataRuns& runs = doc.Data().m_runs;
    runs.SetRunCount(1);
    TCOutputWaveformData& run = *runs.GetRun(0);
    run.Records.resize(TCOutputWaveformData::kRecordSlots);
    // Every slot gets type 15 first; only slot 3 is then retyped, to the type equal to its index.
    for (auto& record : run.Records) record.Header.PlotType = 15;
    TCOutputWaveformDataRecord& record = run.Records[3];
    record.Header.PlotType = 3;
    TCSignal x, y;
    x.Name = "time";
    y.Name = "out";
    y.MagnitudeDisplay = 0;
    // Fifty points: x runs from 0.001 to 0.05 and y from 0.1 to 5.
    for (int i = 1; i <= 50; ++i) {
      x.Values.values.push_back(1e-3 * i);
      y.Values.values.push_back(0.1 * i);
    }
    record.Signals = {x, y};
    run.RebindRecords();
    run.LinkRecordsToRuns(&runs);
    record.Header.RebuildDisplayedSignals();
  }

  // The results window of a new schematic, its one frame at 700 x 500.
  QtWaveformView* OpenResults() {
    TCVelmoranthDoc* owner = NewDocument();
    // EXPECT rather than ASSERT, since gtest's ASSERT needs a function returning void. Failures
    // further down come back as null, which the tests assert on.
    EXPECT_TRUE(owner->DoSave(folder.File("lock.qvs")));
    GiveTransientRun(*owner);
    TCOutputWaveformDoc* graphs = ShowResultGraphs(*owner, {});
    if (graphs == nullptr) return nullptr;
    SettleEditedWaveformWindows();
    auto* view = dynamic_cast<QtWaveformView*>(graphs->GetFirstView());
    if (view == nullptr || view->GetFrame() == nullptr) return nullptr;
    // The frame leaves any maximised state before it is given its size.
    view->GetFrame()->showNormal();
    view->GetFrame()->setGeometry(0, 0, 700, 500);
    SettleEditedWaveformWindows();
    return view;
  }

  // Gives the record width of the first object of kind 2, or -1 when the page has none, so a check
  // for a width above 0 also catches a missing graph.
  static int GraphWidth(const QtWaveformView& view) {
    const TCWaveformGraphicsManager* page = view.GetPage();
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      if (object.objectKind == 2) return object.record.width;
    }
    return -1;
  }

  QMdiArea area;
  QtWaveformTemplate waveformTemplate{&area};
  TempFolder folder;

 private:
  TCProgramOptionsGeneral savedGeneral_;
};

TEST_F(QtWaveformViewEditingTest, AResizeFitsTheGraphAtTheNextMoveOnlyWhenLocked) {
  QtWaveformView* view = OpenResults();
  ASSERT_NE(view, nullptr);
  // A reference into the live options: the assignments below change what the view itself reads.
  int32_t& lock = GetVelmoranthGlobalData().ProgramOptions.General.LockGraphSize;

  lock = 0;
  const int unlocked = GraphWidth(*view);
  ASSERT_GT(unlocked, 0);
  // The same resize and move as in the locked part, so the lock is the only difference.
  view->GetFrame()->setGeometry(0, 0, 900, 500);
  SettleEditedWaveformWindows();
  QTest::mouseMove(view->viewport(), QPoint(40, 40));
  EXPECT_EQ(GraphWidth(*view), unlocked) << "not locked: the graph keeps its size";

  lock = 1;
  view->GetFrame()->setGeometry(0, 0, 800, 500);
  SettleEditedWaveformWindows();
  EXPECT_EQ(GraphWidth(*view), unlocked) << "the fit waits for the mouse";
  QTest::mouseMove(view->viewport(), QPoint(60, 60));
  const int fitted = GraphWidth(*view);
  EXPECT_NE(fitted, unlocked) << "locked: the move fits the graph to the window";
  EXPECT_LE(fitted, view->GetClientSize().cx - TCOutputWaveformDoc::kGraphWidthMargin);
  // A wider window gives a wider graph at the next move.
  view->GetFrame()->setGeometry(0, 0, 1100, 500);
  SettleEditedWaveformWindows();
  QTest::mouseMove(view->viewport(), QPoint(80, 80));
  const int wider = GraphWidth(*view);
  EXPECT_GT(wider, fitted);
  EXPECT_LE(wider, view->GetClientSize().cx - TCOutputWaveformDoc::kGraphWidthMargin);
  // Without a resize a move leaves the graph as it is.
  QTest::mouseMove(view->viewport(), QPoint(90, 90));
  EXPECT_EQ(GraphWidth(*view), wider);
}

TEST_F(QtWaveformViewEditingTest, TheRightButtonAsksForTheMenuAtThePointer) {
  QtWaveformView* view = OpenResults();
  ASSERT_NE(view, nullptr);
  std::vector<QPoint> asked;
  QtWaveformView::SetContextMenuHandler([&](QPoint at) { asked.push_back(at); });
  const QPoint local(120, 90);
  QContextMenuEvent byMouse(QContextMenuEvent::Mouse, local, view->viewport()->mapToGlobal(local));
  QCoreApplication::sendEvent(view->viewport(), &byMouse);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], view->viewport()->mapToGlobal(local));
  // The event carries (0, 0) for both positions, yet the menu is expected at the viewport's own
  // (5, 5), turned into global coordinates.
  QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
  QCoreApplication::sendEvent(view->viewport(), &byKey);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], view->viewport()->mapToGlobal(QPoint(5, 5)));
}

TEST_F(QtWaveformViewEditingTest, ClipboardKeysCopyAndPasteThePage) {
  QtWaveformView* view = OpenResults();
  ASSERT_NE(view, nullptr);
  TCWaveformGraphicsManager& page = *view->GetPage();
  const size_t before = page.GetObjectCount();
  // With an empty page the doubled count below would be 0 as well and prove nothing.
  ASSERT_GE(before, 1u);
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view->GetMode(), 1);
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  QTest::mouseMove(view->viewport(), QPoint(300, 200));
  QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
  // In mode 5 the pasted copies already count as page objects, so one graph has become two. Escape
  // takes them off again and returns to mode 0.
  EXPECT_EQ(view->GetMode(), 5);
  EXPECT_EQ(page.GetObjectCount(), 2 * before);
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_EQ(view->GetMode(), 0);
  EXPECT_EQ(page.GetObjectCount(), before);
}

}  // namespace
}  // namespace vel::testing
