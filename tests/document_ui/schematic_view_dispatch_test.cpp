// The window's view hands its mouse events and Esc to the same input
// dispatch as the headless view: the program-wide last mouse point the
// library trees place at, probe mode kept, modes outside the table.

#include "document/active_schematic.h"
#include "tests/document_ui/schematic_view_fixture.h"

namespace vel::testing {
namespace {

constexpr int32_t kResistorCommand = 32845;
constexpr int kResistorKind = 35;

using SchematicViewDispatchTest = SchematicViewTest;

TEST_F(SchematicViewDispatchTest, TheLibraryTreesPlaceWhereTheWindowSawTheMouseLast) {
  Move(a, {240, 160});
  EXPECT_EQ(GetLastSchematicMousePoint(), Point(240, 160));
  const size_t before = Count(a);
  doc->PlaceLibrarySymbol(a, 0, 0, kResistorKind);
  ASSERT_EQ(Count(a), before + 1);
  EXPECT_EQ(a->GetMode(), 4);
  const Point fromTrees = a->GetManager()->GetObjectAt(before).GetScreenPosition();
  Key(a, Qt::Key_Escape);
  ASSERT_EQ(Count(a), before);
  // The menu command places at the view's own last point: the same spot.
  a->OnCommand(kResistorCommand);
  ASSERT_EQ(Count(a), before + 1);
  EXPECT_EQ(a->GetManager()->GetObjectAt(before).GetScreenPosition(), fromTrees);
  Key(a, Qt::Key_Escape);
}

TEST_F(SchematicViewDispatchTest, ProbeModeStaysAndUnknownModesTakeOnlyEsc) {
  a->SetMode(9);
  Move(a, {300, 300});
  EXPECT_EQ(a->GetMode(), 9) << "after a move";
  Key(a, Qt::Key_Escape);
  EXPECT_EQ(a->GetMode(), 9) << "after Esc";
  const size_t before = Count(a);
  a->SetMode(12);
  Move(a, {320, 320});
  Click(a, {330, 330});
  EXPECT_EQ(a->GetMode(), 12) << "no mouse routine in a mode outside the table";
  EXPECT_EQ(Count(a), before);
  Key(a, Qt::Key_Escape);
  EXPECT_EQ(a->GetMode(), 0) << "Esc treats it as idle";
}

}  // namespace
}  // namespace vel::testing
