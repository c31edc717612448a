/*
 * Checks how MakeGraphicSettings turns a drawing record and a colour record into the settings the
 * view reads. New records are compared with default settings, then marked words are followed to
 * their places, and last the editing switches are flipped one at a time to catch words wired to
 * the wrong setting.
 */
#include "schematic/records/graphic_settings_from_records.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

// The caller passes a name because a failure is reported at these lines, which are the same for
// every triple.
void ExpectSameTriple(const ColorTriple& a, const ColorTriple& b, const char* what) {
  EXPECT_EQ(a.normal, b.normal) << what;
  EXPECT_EQ(a.selected, b.selected) << what;
  EXPECT_EQ(a.highlight, b.highlight) << what;
}

// The view's defaults and the records' defaults were written down
// separately; filling the view from new records must change nothing.
TEST(GraphicSettingsFromRecordsTest, NewRecordsGiveTheViewsDefaults) {
  const GraphicSettings made = MakeGraphicSettings(TCVelmoranthDrawData(), TCVelmoranthColorData());
  const GraphicSettings defaults;
  EXPECT_EQ(made.draw.gridSize, defaults.draw.gridSize);
  EXPECT_EQ(made.draw.placeOnGrid, defaults.draw.placeOnGrid);
  EXPECT_EQ(made.draw.selectionBoxEnclosesAll, defaults.draw.selectionBoxEnclosesAll);
  EXPECT_EQ(made.draw.hideLabelsOnMove, defaults.draw.hideLabelsOnMove);
  EXPECT_EQ(made.draw.fastestDrawing, defaults.draw.fastestDrawing);
  EXPECT_EQ(made.draw.wireGrabDistance, defaults.draw.wireGrabDistance);
  EXPECT_EQ(made.draw.connectionDotSize, defaults.draw.connectionDotSize);
  EXPECT_EQ(made.draw.symbolEditorGridSize, defaults.draw.symbolEditorGridSize);
  EXPECT_EQ(made.draw.symbolEditorGrabDistance, defaults.draw.symbolEditorGrabDistance);
  EXPECT_EQ(made.colors.pageBackground, defaults.colors.pageBackground);
  EXPECT_EQ(made.colors.gridDots, defaults.colors.gridDots);
  ExpectSameTriple(made.colors.component, defaults.colors.component, "component");
  EXPECT_EQ(made.colors.pin, defaults.colors.pin);
  ExpectSameTriple(made.colors.label, defaults.colors.label, "label");
  ExpectSameTriple(made.colors.pinLabel, defaults.colors.pinLabel, "pin label");
  ExpectSameTriple(made.colors.text, defaults.colors.text, "text");
  ExpectSameTriple(made.colors.wire, defaults.colors.wire, "wire");
  EXPECT_EQ(made.colors.blackWhitePrinting, defaults.colors.blackWhitePrinting);
}

TEST(GraphicSettingsFromRecordsTest, EveryWordReachesItsPlace) {
  // The three numbers differ from one another, so two exchanged grid or grab words would show.
  TCVelmoranthDrawData draw;
  draw.GridSize = 16;
  draw.GrabDistance = 5;
  draw.SymbolEditorGrabDistance = 3;
  draw.HideLabelsOnMove = 0;
  TCVelmoranthColorData colors;
  // Each colour word holds its own index, so an expected Color(12) below says directly that word
  // 12 belongs there.
  for (size_t i = 0; i < TCVelmoranthColorData::kColorCount; ++i) colors.Colors[i] = uint32_t(i);
  const GraphicSettings made = MakeGraphicSettings(draw, colors);
  EXPECT_EQ(made.draw.gridSize, 16);
  EXPECT_EQ(made.draw.wireGrabDistance, 5);
  EXPECT_EQ(made.draw.symbolEditorGrabDistance, 3);
  EXPECT_EQ(made.draw.hideLabelsOnMove, 0);
  EXPECT_EQ(made.colors.pageBackground, Color(0));
  EXPECT_EQ(made.colors.gridDots, Color(1));
  EXPECT_EQ(made.colors.component.highlight, Color(4));
  EXPECT_EQ(made.colors.pin, Color(5));
  // The label colours start at word 8, not straight after the pin's word 5, so positions cannot be
  // found by counting the settings' fields.
  EXPECT_EQ(made.colors.label.normal, Color(8));
  EXPECT_EQ(made.colors.pinLabel.selected, Color(12));
  EXPECT_EQ(made.colors.text.normal, Color(14));
  EXPECT_EQ(made.colors.wire.highlight, Color(19));
  // The last word checked is kept as a plain number, not as a Color.
  EXPECT_EQ(made.colors.blackWhitePrinting, 20);
}

// The editing switches the mouse handlers read: each record word turned
// away from its default moves its own setting and no other.
TEST(GraphicSettingsFromRecordsTest, EditingSwitchesFollowTheirOwnWords) {
  // Member pointers pair a record word with the setting it should reach, so one loop can serve all
  // the switches. A new switch needs only another row in the table.
  struct Switch {
    const char* name;
    int32_t TCVelmoranthDrawData::*word;
    int32_t GraphicDrawSettings::*setting;
  };
  const Switch switches[] = {
      {"Rubberband", &TCVelmoranthDrawData::Rubberband, &GraphicDrawSettings::rubberband},
      {"Move components in grid steps", &TCVelmoranthDrawData::MoveInGridSteps,
       &GraphicDrawSettings::moveInGridSteps},
      {"Repeat pasting", &TCVelmoranthDrawData::RepeatPasting, &GraphicDrawSettings::repeatPasting},
      {"Draw only orthogonal wires", &TCVelmoranthDrawData::OrthogonalWires,
       &GraphicDrawSettings::wireAxisLock},
  };
  const TCVelmoranthDrawData defaults;
  const GraphicSettings fromDefaults = MakeGraphicSettings(defaults, TCVelmoranthColorData());
  for (const Switch& flipped : switches) {
    TCVelmoranthDrawData draw;
    // Flips relative to the default, whatever that is: nonzero becomes 0 and 0 becomes 1. A fixed
    // value could equal the default and prove nothing.
    draw.*flipped.word = defaults.*flipped.word != 0 ? 0 : 1;
    const GraphicSettings made = MakeGraphicSettings(draw, TCVelmoranthColorData());
    for (const Switch& other : switches) {
      // Only the flipped switch is expected to take the new value; the others must still hold
      // their defaults. With four switches, each flip is checked against all four settings, so a
      // crossed pair fails in both of its rounds.
      const int32_t expected = other.word == flipped.word ? draw.*other.word : defaults.*other.word;
      EXPECT_EQ(made.draw.*other.setting, expected) << flipped.name << " -> " << other.name;
      // Ties the settings to the record's defaults, so the comparison above starts from a known
      // state.
      EXPECT_EQ(fromDefaults.draw.*other.setting, defaults.*other.word) << other.name;
    }
  }
}

}  // namespace
}  // namespace vel
