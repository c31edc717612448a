// The label layout pass and the graph box sizing on a defined table, with
// the scale factor and entry sizes changed to reach the edge cases.

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/builtin/defined_table_fixture.h"

namespace vel::testing {
namespace {

class LabelLayoutPassTest : public DefinedTableTest {
 protected:
  // Only the definitions run here, not the names routine, so a block's label 1 is still empty when
  // a test calls the pass.
  LabelLayoutPassTest() { builtin::DefineBuiltinComponents(db_); }
  // An entry no family defines: four labels, 32 x 32.
  static constexpr int kPlainEntry = 165;
};

TEST_F(LabelLayoutPassTest, SizesAreScaledAndTruncatedTowardZero) {
  // With W = (x + width) * scale and H = (y + height) * scale, both cut toward zero, label 0 lands
  // at (W, 20 - H / 2) and each further label 20 more in y. For 33 x 31 at 1.5, W is 49 and H is
  // 46, so label 0 is at (49, -3) and label 4 at (49, 77).
  const struct {
    int width, height, x, y;
    float scale;
    vel::Point label0, label4;
  } cases[] = {
      {32, 32, 0, 0, 2.0f, {64, -12}, {64, 68}},   // the constructed size
      {33, 31, 0, 0, 1.5f, {49, -3}, {49, 77}},    // 49.5 -> 49, 46.5 -> 46, -23
      {33, 0, 0, -3, 1.5f, {49, 22}, {49, 102}},   // H = -4.5 -> -4, Y0 = 2
      {10, 10, 6, 0, 1.0f, {16, 15}, {16, 95}},    // the position adds to the size
  };
  for (const auto& c : cases) {
    TCSchematicObjectData& entry = db_.BuiltinEntryAt(kPlainEntry);
    // The entry has four labels by itself; a fifth is needed to reach the branch that sets a point
    // instead of anchor lists.
    entry.SetLabelCount(5);
    entry.width = int16_t(c.width);
    entry.height = int16_t(c.height);
    entry.secondPoint = {c.x, c.y};
    db_.drawingScale = c.scale;
    builtin::RunLabelLayoutPass(db_);
    const TCGraphicObjectData& label0 = entry.LabelAt(0);
    ASSERT_EQ(label0.LabelLocationCount(), 2u);
    for (size_t r = 0; r < 2; ++r) {
      ASSERT_EQ(label0.LabelLocationsAt(r).GetSize(), 4u);
      for (const vel::Point& point : label0.LabelLocationsAt(r).Points()) {
        EXPECT_EQ(point, c.label0) << c.width << "x" << c.height << " at scale " << c.scale;
      }
    }
    EXPECT_EQ(entry.LabelAt(3).LabelLocationsAt(1).At(2), (vel::Point{c.label0.x, c.label0.y + 60}));
    EXPECT_EQ(entry.LabelAt(4).firstPoint, c.label4);
    EXPECT_EQ(entry.LabelAt(4).LabelLocationCount(), 0u) << "labels from 4 have only their point";
  }
}

TEST_F(LabelLayoutPassTest, ModelNamesFollowLabelOneWithTheCornerSuffix) {
  builtin::RunLabelLayoutPass(db_);
  EXPECT_EQ(db_.BuiltinEntryAt(47).model.identity.name, "BSim3_3nmos_XN");
  EXPECT_EQ(db_.BuiltinEntryAt(116).model.identity.name, "XTAL_XN") << "already suffixed";
  EXPECT_EQ(db_.BuiltinEntryAt(119).model.identity.name, "") << "a block takes its still empty name";
}

TEST_F(LabelLayoutPassTest, AnEntryWithoutLabelsGetsNeitherModelNameNorAnchors) {
  TCSchematicObjectData& entry = db_.BuiltinEntryAt(kPlainEntry);
  // No labels at all is accepted and skipped, as there is no label 1 to name the model after. A
  // count of two, in the next test, is refused.
  entry.SetLabelCount(0);
  entry.model.identity.name = "Kept";
  builtin::RunLabelLayoutPass(db_);
  EXPECT_EQ(entry.model.identity.name, "Kept");
  EXPECT_EQ(entry.LabelLocationCount(), 0u);
}

TEST_F(LabelLayoutPassTest, TablesThePassCannotLayOutAreRefused) {
  db_.BuiltinEntryAt(kPlainEntry).SetLabelCount(2);
  EXPECT_THROW(builtin::RunLabelLayoutPass(db_), std::invalid_argument);
  // Back to a count the pass accepts, so that the second throw can come only from entry 2, the
  // graph box, which needs five labels.
  db_.BuiltinEntryAt(kPlainEntry).SetLabelCount(4);
  db_.BuiltinEntryAt(2).SetLabelCount(4);
  EXPECT_THROW(builtin::RunLabelLayoutPass(db_), std::invalid_argument);
}

TEST_F(LabelLayoutPassTest, FixedAnchorsOfThePassivesAndTheTitleBlock) {
  builtin::RunLabelLayoutPass(db_);
  const TCGraphicObjectData& value = db_.BuiltinEntryAt(37).LabelAt(2);
  EXPECT_EQ(value.LabelLocationsAt(0).At(0), (vel::Point{48, 48}));
  EXPECT_EQ(value.LabelLocationsAt(1).At(0), (vel::Point{48, 16}));
  EXPECT_EQ(value.LabelLocationsAt(1).At(2), (vel::Point{48, 16}));
  EXPECT_EQ(db_.BuiltinEntryAt(39).LabelAt(3).LabelLocationsAt(1).At(3), (vel::Point{-16, 12}));
  const TCSchematicObjectData& title = db_.BuiltinEntryAt(168);
  EXPECT_EQ(title.LabelAt(3).LabelLocationsAt(0).At(0), (vel::Point{1, 144}));
  EXPECT_EQ(title.LabelAt(25).LabelLocationsAt(0).At(0), (vel::Point{600, 444}));
  // Only the first point of the list is placed for this label; the second stays at the origin.
  EXPECT_EQ(title.LabelAt(25).LabelLocationsAt(0).At(1), (vel::Point{0, 0}));
  EXPECT_EQ(title.LabelLocationCount(), 2u);
}

TEST_F(LabelLayoutPassTest, TheGraphBoxHandleFollowsItsWidthAndNeverWraps) {
  // The definitions already give the graph box the anchored labels it needs, so it can be sized
  // without running the layout pass first. The handle lies at width - 32 and at the full height:
  // 200 x 120 gives (168, 120).
  db_.SizeWaveformEntry(200, 120);
  const TCSchematicObjectData& graph = db_.BuiltinEntryAt(2);
  EXPECT_EQ(graph.pins.at(0).firstPoint, (vel::Point{168, 120}));
  EXPECT_EQ(graph.LabelAt(3).LabelLocationsAt(0).At(0), (vel::Point{208, -102}));
  EXPECT_EQ(graph.LabelAt(4).LabelLocationsAt(0).At(0), (vel::Point{208, -128}));
  EXPECT_EQ(graph.LabelAt(1).LabelLocationsAt(0).At(0), (vel::Point{0, -40}));
  // A graph narrower than the handle's inset keeps a reachable handle.
  const struct {
    int width, handleX;
  } cases[] = {{32, 0}, {20, -12}, {16, -16}, {33, 1}};
  // The same rule holds below 32: a width of 20 gives 20 - 32 = -12. The handle's x must stay a
  // small negative number and not wrap to a large positive one.
  for (const auto& c : cases) {
    db_.SizeWaveformEntry(c.width, 50);
    EXPECT_EQ(graph.pins.at(0).firstPoint, (vel::Point{c.handleX, 50})) << "width " << c.width;
    EXPECT_EQ(graph.width, c.width);
  }
}

TEST_F(LabelLayoutPassTest, TheGraphBoxNeedsFiveAnchoredLabelsAndStaysAsItWasWithout) {
  // Nothing has been defined in this object, so entry 2 lacks the labels. The refusal has to come
  // before any change: the width is still 32 and no handle pin was added.
  TCVelmoranthDataBase fresh;
  EXPECT_THROW(fresh.SizeWaveformEntry(200, 120), std::invalid_argument);
  EXPECT_EQ(fresh.BuiltinEntryAt(2).width, 32);
  EXPECT_TRUE(fresh.BuiltinEntryAt(2).pins.empty());
}

}  // namespace
}  // namespace vel::testing
