// Faults inside document commands and the graph box sized to a new graph
// window.

#include <optional>
#include <stdexcept>

#include "libraries/velmoranth_data_base.h"
#include "platform/screen_metrics.h"
#include "tests/document/document_fixture.h"

namespace vel::testing {
namespace {

// A document whose managers cannot be made after the first: as when
// memory runs out in the middle of a command.
class FailingManagersDoc final : public TCVelmoranthDoc {
 public:
  // With both flags off the base class makes the manager, which the document's first page needs;
  // the test sets a flag only after that page exists.
  TCSchematicManager* CreatePageManager() override {
    if (throwNext) throw std::runtime_error("out of memory");
    if (refuseNext) return nullptr;
    return TCVelmoranthDoc::CreatePageManager();
  }
  bool throwNext = false;
  bool refuseNext = false;
};

TEST_F(DocumentTest, AFaultInAPageCommandIsLoggedAndLeavesNoFrameBehind) {
  FailingManagersDoc doc;
  TCVelmoranthViewPort* first = schematicTemplate.CreateDocumentFrame(doc);
  ASSERT_TRUE(doc.OnNewDocument());
  // One pass fails by exception, the other by a null manager. Both must leave the same state, but
  // only the exception is logged.
  for (bool throws : {true, false}) {
    doc.throwNext = throws;
    doc.refuseNext = !throws;
    ui.logLines.clear();
    EXPECT_EQ(doc.OpenPageInNewView(first), nullptr);
    EXPECT_EQ(doc.OnNewPage(first), nullptr);
    EXPECT_EQ(doc.OnCopyPage(first), nullptr);
    // One view, one manager and one page id are what the document began with, so each failed
    // command must have undone whatever it had added.
    EXPECT_EQ(schematicTemplate.ViewCount(), 1u) << throws;
    EXPECT_EQ(doc.GetManagers().size(), 1u) << throws;
    EXPECT_EQ(doc.GetPageIds().Entries().size(), 1u) << throws;
    if (throws) {
      // One line for each of the three commands; the log is cleared at the start of each pass.
      ASSERT_EQ(ui.logLines.size(), 3u);
      EXPECT_EQ(ui.logLines[0].title, "System error");
      EXPECT_EQ(ui.logLines[0].text, "out of memory");
    } else {
      EXPECT_TRUE(ui.logLines.empty());
    }
  }
  doc.throwNext = doc.refuseNext = false;
  // The document is local to this test, so its frame is closed before the document is destroyed.
  first->CloseFrame();
}

// Replaces the screen metrics for its own lifetime and puts the previous ones back on destruction.
// It cannot be copied, since a copy's destructor would restore them too early.
class FixedScreen final : public ScreenMetrics {
 public:
  explicit FixedScreen(Rect box) : box_(box), previous_(InstallScreenMetrics(this)) {}
  ~FixedScreen() override { InstallScreenMetrics(previous_); }
  FixedScreen(const FixedScreen&) = delete;
  FixedScreen& operator=(const FixedScreen&) = delete;
  std::optional<Rect> ScreenBox() const override { return box_; }

 private:
  Rect box_;
  const ScreenMetrics* previous_;
};

TEST_F(DocumentTest, TheGraphBoxFitsTheWindowAndComesBack) {
  FixedScreen screen({0, 0, 1600, 1200});
  TCVelmoranthDoc doc;
  // A reference into the shared library entry, so resizing the box shows here at once. The
  // original size is therefore copied out first.
  TCSchematicObjectData& box = GetVelmoranthDataBase().BuiltinEntryAt(2);
  const int16_t width = box.width;
  const int16_t height = box.height;
  const struct {
    Rect normal;
    int16_t width;
    int16_t height;
  } kCases[] = {
      // 600 - 64 - 1600 * 64 / 800 and 400 - 1200 * 64 / 600 - 64.
      {{0, 0, 600, 400}, 408, 208},
      {{100, 50, 700, 450}, 408, 208},
      // Never below 16 either way.
      {{0, 0, 50, 50}, 16, 16},
  };
  // For a 600 by 400 window: 600 - 64 - 128 = 408 and 400 - 128 - 64 = 208. The second window has
  // the same size at another position, so only size counts. A 50 by 50 window would go negative
  // and is held at 16.
  for (const auto& c : kCases) {
    WindowPlacement placement;
    placement.normalPosition = c.normal;
    doc.FitGraphBoxToWindow(placement);
    EXPECT_EQ(box.width, c.width);
    EXPECT_EQ(box.height, c.height);
    EXPECT_EQ(doc.GetSavedGraphBoxWidth(), width);
    EXPECT_EQ(doc.GetSavedGraphBoxHeight(), height);
    // Puts the saved size back, so each case starts from the library's own box.
    doc.ApplyPageFrameSize();
    EXPECT_EQ(box.width, width);
    EXPECT_EQ(box.height, height);
  }
}

TEST_F(DocumentTest, TheGraphBoxStaysWhenGraphsAreNotShownAutomatically) {
  FixedScreen screen({0, 0, 1600, 1200});
  GetVelmoranthGlobalData().ProgramOptions.General.AutoDisplayGraphs = 0;
  TCVelmoranthDoc doc;
  const int16_t width = GetVelmoranthDataBase().BuiltinEntryAt(2).width;
  WindowPlacement placement;
  // The same window gave 408 by 208 in the test above; here the option must keep the box
  // unchanged.
  placement.normalPosition = {0, 0, 600, 400};
  doc.FitGraphBoxToWindow(placement);
  EXPECT_EQ(GetVelmoranthDataBase().BuiltinEntryAt(2).width, width);
  // The options are global, so later tests would see the 0. The check above is an EXPECT, so this
  // line runs even when it fails.
  GetVelmoranthGlobalData().ProgramOptions.General.AutoDisplayGraphs = 1;
}

}  // namespace
}  // namespace vel::testing
