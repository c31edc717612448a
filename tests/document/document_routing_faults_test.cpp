// A fault inside one view's copy of the page while an event, the wire
// command, a placement or a paste is routed: it is logged, nothing escapes,
// every view of the page ends in one mode and every copy stays equal.

#include <functional>
#include <stdexcept>

#include "document/schematic_clipboard_instance.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_page_view.h"
#include "tests/document/two_view_fixture.h"
#include "tests/schematic/key_flags.h"

namespace vel::testing {
namespace {

using Event = TCVelmoranthDoc::MouseEvent;

// A page manager whose drawing, wire command and insertion all fail, as a
// damaged page might.
class FaultyManager final : public TCSchematicManager {
 public:
  void Redraw() override { throw std::runtime_error("page cannot be drawn"); }
  int32_t BeginWireMode() override { throw std::runtime_error("wire refused"); }
  bool InsertNewObject(int32_t, int32_t, int, int32_t, const TCSchematicObjectData*) override {
    throw std::runtime_error("object refused");
  }
};

// A window that fails when asked whether it still exists.
class FaultyWindow final : public SchematicPageView {
 public:
  bool HasWindow() const override { throw std::runtime_error("window lost"); }
};

class DocumentRoutingFaultTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    GetSchematicClipboard().GetPage()->DeleteAllObjects();
  }
  void TearDown() override { GetSchematicClipboard().GetPage()->DeleteAllObjects(); }
};

TEST_F(DocumentRoutingFaultTest, AFaultInOneViewIsLoggedAndLeavesThePageInOneMode) {
  struct Case {
    const char* what;
    int32_t mode;
    std::function<int32_t(TCVelmoranthDoc&, HeadlessView*, int32_t page)> route;
  };
  const Case cases[] = {
      {"finishing a move", 2,
       [](TCVelmoranthDoc& d, HeadlessView* v, int32_t page) {
         return d.RouteMouseEvent(v, Event::kUp, page, 0, 100, 40);
       }},
      {"the wire command", 0,
       [](TCVelmoranthDoc& d, HeadlessView* v, int32_t page) {
         return d.RouteWireCommand(v, page, 100, 40);
       }},
      {"a placement", 0,
       [](TCVelmoranthDoc& d, HeadlessView* v, int32_t page) {
         return d.PlaceObject(v, page, 100, 40, kResistorEntry, 0);
       }},
      {"a paste", 0,
       [](TCVelmoranthDoc& d, HeadlessView* v, int32_t) { return d.PasteClipboard(v, 100, 40); }},
  };
  ASSERT_GE(GetSchematicClipboard().GetPage()->AddObjectCopy(PlacedRecord(kResistorEntry, "R7")), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FaultyManager faulty;
    FaultyWindow window;
    const size_t before = CountA();
    {
      // A is routed first and succeeds; B, after it, fails.
      ScopedStandInManager standIn(b, faulty);
      faulty.SetView(&window);
      SetPageMode(c.mode);
      ui.logLines.clear();
      EXPECT_EQ(c.route(*doc, a, Page()), c.mode);
      EXPECT_EQ(b->GetMode(), c.mode);
      faulty.SetView(nullptr);
    }
    ASSERT_FALSE(ui.logLines.empty());
    EXPECT_EQ(ui.logLines.back().title, "System error");
    EXPECT_EQ(a->GetMode(), c.mode);
    EXPECT_EQ(CountA(), before) << "the copy done is undone";
    EXPECT_FALSE(a->GetManager()->HasSelection());
    EXPECT_EQ(other->GetMode(), 7);
    doc->RouteCancel(a);
  }
}

}  // namespace
}  // namespace vel::testing
