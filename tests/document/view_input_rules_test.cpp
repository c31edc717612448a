// The schematic view's small rules: the flags each mouse event carries, the
// pointer shape over the page and where a scroll lands on a zoomed page.

#include <optional>

#include <gtest/gtest.h>

#include "document/view_input_rules.h"

namespace vel {
namespace {

// Checks pure functions against tables of literal results, so no window or mouse is needed. Each
// table test builds its inputs by copying a base value and setting a field or two, then a loop
// compares every row and prints that row's reason when it fails. The expectations are nonfatal, so
// one run reports all wrong rows. No state is shared between the tests, and they may run in any
// order. The cursor and scroll tables also fix the order in which rules apply, since several rows
// satisfy more than one rule at once.
TEST(MouseFlagsTest, AltAndProbeModeAddTheProbeBitsOnlyWhereThePressAsks) {
  struct Case {
    const char* why;
    MouseKeys keys;
    MouseAction action;
    bool probeMode;
    uint32_t flags;
  };
  MouseKeys left;
  left.left = true;
  MouseKeys leftAlt = left;
  leftAlt.alt = true;
  MouseKeys shiftCtrl;
  shiftCtrl.shift = shiftCtrl.ctrl = true;
  // Both side buttons are held with the left one, yet only 0x01 is expected. In Win32 mouse flags
  // the side buttons are 0x20 and 0x40, the very bits used here for probing, so passing them
  // through would turn a plain click into a probe.
  MouseKeys sides = left;
  sides.side1 = sides.side2 = true;
  MouseKeys middleRight;
  middleRight.middle = middleRight.right = true;
  // Alt gives both probe bits only at a press: 0x01 + 0x20 + 0x40 = 0x61. On a move, release or
  // double click it adds 0x20 alone, giving 0x21. Probe Mode adds 0x20 at a press and nothing on a
  // move or release.
  const Case cases[] = {
      {"a plain press", left, MouseAction::kDown, false, 0x01},
      {"Probe Mode makes a press a probe", left, MouseAction::kDown, true, 0x21},
      {"Alt at a press sets both bits", leftAlt, MouseAction::kDown, false, 0x61},
      {"Alt with Probe Mode", leftAlt, MouseAction::kDown, true, 0x61},
      {"a move probes only for Alt", left, MouseAction::kMove, true, 0x01},
      {"Alt on a move", leftAlt, MouseAction::kMove, false, 0x21},
      {"Alt on a release", leftAlt, MouseAction::kUp, true, 0x21},
      {"Probe Mode leaves a release alone", left, MouseAction::kUp, true, 0x01},
      {"Alt on a double click", leftAlt, MouseAction::kDoubleClick, false, 0x21},
      {"keys pass as their bits", shiftCtrl, MouseAction::kMove, false, 0x0C},
      {"other buttons pass as their bits", middleRight, MouseAction::kMove, false, 0x12},
      {"side buttons never read as probe bits", sides, MouseAction::kDown, false, 0x01},
      {"nor on a move", sides, MouseAction::kMove, false, 0x01},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComposeMouseFlags(c.keys, c.action, c.probeMode), c.flags) << c.why;
  }
}

TEST(ViewCursorTest, ShapeFollowsModeKeysAndWhatIsHovered) {
  using C = ViewCursor;
  struct Case {
    const char* why;
    CursorSituation s;
    // An empty optional means the shape is left as it is, which differs from asking for the arrow.
    std::optional<C> cursor;
  };
  const auto at = [](int32_t mode, int32_t part = 0) {
    CursorSituation s;
    s.hasManager = true;
    s.mode = mode;
    s.hoverPart = part;
    return s;
  };
  // Mode 2 over nothing would give the grabbing hand, so an empty result shows that the manager is
  // checked first.
  auto noManager = at(2);
  noManager.hasManager = false;
  auto drag = at(2, 1);
  drag.libraryDrag = true;
  auto alt = at(0, 1);
  alt.alt = true;
  auto probeMode = at(1, 3);
  probeMode.probeMode = true;
  auto shiftNothing = at(4);
  shiftNothing.shift = true;
  auto shiftWire = at(0, 2);
  shiftWire.shift = true;
  auto shiftPin = at(0, 4);
  shiftPin.shift = true;
  // The same part number as a pin, 4, gives the diagonal sizing shape instead of the pencil once
  // the hovered object is a graph.
  auto graphCorner = at(0, 4);
  graphCorner.hoverIsGraph = true;
  // Shift alone over this wire gives the probe cross, so the plain probe here proves that Alt is
  // tested earlier.
  auto altShift = at(0, 2);
  altShift.alt = altShift.shift = true;
  auto shiftComponent = at(0, 1);
  shiftComponent.shift = true;
  // Precedence runs from the library drag through Alt, Probe Mode or mode 9, to Shift over
  // nothing, a wire or a pin. After that, wire modes 6 and 7 keep the pencil whatever is hovered,
  // and only then does the hovered part decide.
  const Case cases[] = {
      {"no manager: unchanged", noManager, std::nullopt},
      {"a library drag wins", drag, C::kCrossedArrows},
      {"Alt probes", alt, C::kProbe},
      {"Probe Mode probes", probeMode, C::kProbe},
      {"mode 9 probes", at(9, 1), C::kProbe},
      {"Shift over nothing", shiftNothing, C::kProbeCross},
      {"Shift over a wire", shiftWire, C::kProbeCross},
      {"Shift over a pin", shiftPin, C::kProbeCross},
      {"Alt comes before Shift", altShift, C::kProbe},
      {"Shift over a component changes nothing", shiftComponent, C::kPointingHand},
      {"moving over nothing", at(2), C::kGrabbingHand},
      {"placing over nothing", at(4), C::kPointingHand},
      {"pasting over nothing", at(5), C::kPointingHand},
      {"drawing a wire", at(6), C::kPencil},
      {"waiting for a wire", at(7), C::kPencil},
      {"idle over nothing", at(0), C::kArrow},
      {"selected over nothing", at(1), C::kArrow},
      {"over a component", at(0, 1), C::kPointingHand},
      {"over a wire", at(1, 2), C::kPointingHand},
      {"over a label", at(0, 3), C::kPointingHand},
      {"over a pin label", at(0, 5), C::kPointingHand},
      {"over a text", at(0, 6), C::kPointingHand},
      {"over a graph trace", at(0, 8), C::kPointingHand},
      {"over a pin", at(0, 4), C::kPencil},
      {"over a graph's resize corner", graphCorner, C::kSizeDiagonal},
      {"part 7", at(0, 7), C::kArrow},
      {"part 9", at(0, 9), C::kProbe},
      {"an unknown part", at(0, 12), C::kArrow},
      {"wire modes keep the pencil over objects", at(6, 1), C::kPencil},
      {"and while waiting", at(7, 3), C::kPencil},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseViewCursor(c.s), c.cursor) << c.why;
}

// The numbers are written out as literals so that reordering the enumerators cannot change them
// unnoticed. The arrow gives 0 rather than a number of its own.
TEST(ViewCursorTest, ProgramShapesKeepTheirResourceNumbers) {
  EXPECT_EQ(CursorResourceId(ViewCursor::kPencil), 172);
  EXPECT_EQ(CursorResourceId(ViewCursor::kPointingHand), 213);
  EXPECT_EQ(CursorResourceId(ViewCursor::kProbe), 241);
  EXPECT_EQ(CursorResourceId(ViewCursor::kGrabbingHand), 242);
  EXPECT_EQ(CursorResourceId(ViewCursor::kProbeCross), 243);
  EXPECT_EQ(CursorResourceId(ViewCursor::kCrossedArrows), 305);
  EXPECT_EQ(CursorResourceId(ViewCursor::kArrow), 0);
}

TEST(ViewScrollingTest, ExtentGrowsWithTheZoomUpToTheScrollBarLimit) {
  const Size total{8181, 8181};
  EXPECT_EQ(ZoomedScrollExtent(total, 1.0f), (Size{8181, 8181}));
  EXPECT_EQ(ZoomedScrollExtent(total, 2.0f), (Size{16362, 16362}));
  // 8181 * 0.5 is 4090.5, and the fraction is dropped rather than rounded up.
  EXPECT_EQ(ZoomedScrollExtent(total, 0.5f), (Size{4090, 4090})) << "truncated";
  EXPECT_EQ(ZoomedScrollExtent(total, 4.0f), (Size{32724, 32724}));
  // 8181 * 4.01 is about 32805, past 32767, the largest signed 16-bit value, so the extent stops
  // there; at 4.0 it still fits with 32724.
  EXPECT_EQ(ZoomedScrollExtent(total, 4.01f), (Size{32767, 32767}));
  EXPECT_EQ(ZoomedScrollExtent(total, 10.0f), (Size{32767, 32767}));
}

TEST(ViewScrollingTest, PositionsAreClampedToTheZoomedPageAndSnappedToTheLine) {
  const Size total{8181, 8181};
  const Size line{8, 8};
  struct Case {
    const char* why;
    Point wanted;
    float zoom;
    Point landed;
  };
  // The axes differ in order. At zoom 1, x 9000 is clamped to 8181 and then rounded down to 8176,
  // while y 9000 is already a multiple of 8 and is then clamped to 8181, so y can rest off the
  // line step. The step itself is not zoomed: at zoom 8, x ends at 32760, the last multiple of 8
  // below 32767, where a step of 64 would give 32704.
  const Case cases[] = {
      {"negative goes to the origin", {-20, -20}, 1.0f, {0, 0}},
      {"rounded down to the line", {13, 13}, 1.0f, {8, 8}},
      {"x clamped then rounded, y rounded then clamped", {9000, 9000}, 1.0f, {8176, 8181}},
      {"x one short of the end counts as the end; y rounds below it first", {8180, 8180},
       1.0f, {8176, 8176}},
      {"y rounded onto the end", {8184, 8184}, 1.0f, {8176, 8181}},
      {"just inside", {8179, 8179}, 1.0f, {8176, 8176}},
      {"a zoomed page reaches past the unzoomed size", {9000, 9000}, 2.0f, {9000, 9000}},
      {"and ends at its own extent", {20000, 20000}, 2.0f, {16360, 16362}},
      {"never past the scroll bar limit", {40000, 40000}, 8.0f, {32760, 32767}},
      {"a small zoom ends early", {5000, 5000}, 0.5f, {4088, 4090}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClampScrollPosition(c.wanted, total, line, c.zoom), c.landed) << c.why;
  }
}

}  // namespace
}  // namespace vel
