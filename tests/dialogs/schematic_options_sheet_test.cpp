// "Velmoranth Properties" on in-memory controls: OK at once gives the four
// records back unchanged (fields without controls and values no list or
// size box can show included), every control reaches its field, the range
// checks keep the user on "Draw Options", the colours and fonts pages, the
// spin arrows and the page the sheet opens on.
#include "dialogs/sheets/schematic_options_sheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/font_settings.h"
#include "platform/property_sheet.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/support/scripted_ui_services.h"

using vel::InMemoryControls;
using vel::InMemorySheetRun;
using vel::TCPropertySheet;
using vel::TCVelmoranthSchematicProperty;
using Fonts4 = vel::TCVelmoranthSchematicProperty4;

namespace {

constexpr size_t kPagePage = 0;
constexpr size_t kDrawPage = 1;
constexpr size_t kColourPage = 2;
constexpr size_t kFontPage = 3;

// Hands out a reference into the global data, so tests can both preset the page the sheet opens on
// and read the one it stored.
int32_t& LastPage() {
  return GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastSchematicOptionsPage];
}

// A record a user could have: every drawing field off its default (the
// spare ints carry other commands' switches), the default colours with
// their highlight pinks that no list row holds, and a size of 9.5 points.
std::unique_ptr<TCVelmoranthGlobalData> UserSettings() {
  auto s = std::make_unique<TCVelmoranthGlobalData>();
  s->PageData.pageNumber = 3;
  s->PageData.pageTitle = "Power";
  s->PageData.pageInfo = "line one\r\nline two";
  s->PageData.fileName = "/work/amp.qvs";
  s->Draw.GridSize = 16;
  s->Draw.SpareFlag = 7;
  s->Draw.SpareInt1 = 1;
  s->Draw.SpareInt6 = 12;
  s->Draw.SpareByte2 = 3;
  s->Draw.LabelOffset1Y = -24;
  s->Fonts.PointSizes[0] = 95;
  s->Fonts.Faces[4] = "DejaVu Serif";
  return s;
}

// Holds the input record, the scripted services and what the last run gave back. The remembered
// page lives in global data that outlasts a test, so it is put back to 0 before and after each
// one; without that a run would open on the page an earlier test left.
class SchematicOptionsSheetTest : public ::testing::Test {
 protected:
  SchematicOptionsSheetTest() : settings(UserSettings()) { LastPage() = 0; }
  ~SchematicOptionsSheetTest() override { LastPage() = 0; }

  // Runs `script` on a sheet filled from `settings` (OK pressed after it
  // unless it ended the sheet); answers the result, the sheet's settings
  // in `after`.
  int Run(const std::function<void(InMemorySheetRun&)>& script) {
    TCVelmoranthSchematicProperty sheet;
    sheet.SetSettings(*settings);
    ui.QueueSheet([&](TCPropertySheet& s) {
      InMemorySheetRun run(s);
      EXPECT_TRUE(run.Open());
      script(run);
      // A page can refuse OK and leave the sheet open; Cancel then ends it so that there is a
      // result to answer. With grid size "0" the script's own OK is refused, this one is refused
      // again, and Cancel closes the sheet.
      if (!s.IsEnded()) s.PressOk();
      if (!s.IsEnded()) s.PressCancel();
      return s.GetResult();
    });
    const int result = sheet.DoModal();
    // The sheet is local to this call, so its four records are copied out, after Cancel as well as
    // OK. Other members of `after` keep their defaults and say nothing about the run.
    after = std::make_unique<TCVelmoranthGlobalData>();
    after->PageData = sheet.GetSettings().PageData;
    after->Draw = sheet.GetSettings().Draw;
    after->Colors = sheet.GetSettings().Colors;
    after->Fonts = sheet.GetSettings().Fonts;
    return result;
  }

  // Messages pile up here over all runs of one test, so a loop that expects them has to clear them
  // between cases.
  vel::testing::ScriptedUiServices ui;
  std::unique_ptr<TCVelmoranthGlobalData> settings;
  std::unique_ptr<TCVelmoranthGlobalData> after;
};

TEST_F(SchematicOptionsSheetTest, OkAtOnceGivesEveryRecordBackUnchangedWhicheverPagesWereShown) {
  const std::vector<std::vector<size_t>> cases = {
      {},  // pages never shown keep their copies
      // Shown pages read their controls back: the pinks, the 9.5 points,
      // the spare fields and the page's own record must survive that.
      {kDrawPage, kColourPage, kFontPage},
  };
  for (const std::vector<size_t>& shown : cases) {
    // A failing ASSERT leaves only the script: Run still presses OK and copies the records, and
    // the test is marked as failed.
    ASSERT_EQ(Run([&](InMemorySheetRun& run) {
                for (size_t page : shown) ASSERT_TRUE(run.Sheet().SetActivePage(page));
              }),
              vel::kIdOk);
    EXPECT_TRUE(after->PageData == settings->PageData) << shown.size();
    EXPECT_TRUE(after->Draw == settings->Draw) << shown.size();
    EXPECT_TRUE(after->Colors == settings->Colors) << shown.size();
    EXPECT_TRUE(after->Fonts == settings->Fonts) << shown.size();
    EXPECT_TRUE(ui.messages.empty());
  }
  EXPECT_EQ(ui.sheetCaptions.front(), "Velmoranth Properties");
}

TEST_F(SchematicOptionsSheetTest, EveryControlOfTheFirstTwoPagesReachesItsField) {
  // `field` brings any kind of field to one number. The text rows compare inside the lambda and
  // answer 1 for a match, which is why their `expected` is 1.
  struct Case {
    size_t page;
    int id;
    const char* text;  // null: a check box, turned over
    std::function<int64_t(const TCVelmoranthGlobalData&)> field;
    int64_t expected;  // the field after OK
  };
  using G = const TCVelmoranthGlobalData&;
  // A check box row expects the opposite of what `settings` holds: DisplayGrid goes in set and
  // comes back 0, OrthogonalWires goes in clear and comes back 1.
  const std::vector<Case> cases = {
      {kPagePage, 1008, "7", [](G s) { return s.PageData.pageNumber; }, 7},
      {kPagePage, 1010, "Amplifier", [](G s) { return int64_t(s.PageData.pageTitle == "Amplifier"); }, 1},
      {kPagePage, 1011, "a\nb", [](G s) { return int64_t(s.PageData.pageInfo == "a\nb"); }, 1},
      {kDrawPage, 1027, "40", [](G s) { return s.Draw.GridSize; }, 40},
      {kDrawPage, 1036, nullptr, [](G s) { return s.Draw.DisplayGrid; }, 0},
      {kDrawPage, 1037, nullptr, [](G s) { return s.Draw.PlaceOnGrid; }, 0},
      {kDrawPage, 1040, nullptr, [](G s) { return s.Draw.Rubberband; }, 0},
      {kDrawPage, 1039, nullptr, [](G s) { return s.Draw.OrthogonalWires; }, 1},
      {kDrawPage, 1038, nullptr, [](G s) { return s.Draw.MoveInGridSteps; }, 1},
      {kDrawPage, 1028, "11", [](G s) { return s.Draw.GrabDistance; }, 11},
      {kDrawPage, 1152, nullptr, [](G s) { return s.Draw.SelectionEnclosesAll; }, 0},
      {kDrawPage, 1153, nullptr, [](G s) { return s.Draw.HideLabelsOnMove; }, 0},
      {kDrawPage, 1154, nullptr, [](G s) { return s.Draw.FastestDrawing; }, 1},
      {kDrawPage, 1155, nullptr, [](G s) { return s.Draw.DrawSchematicBorder; }, 0},
      {kDrawPage, 1459, nullptr, [](G s) { return s.Draw.DrawWaveformBorder; }, 0},
      {kDrawPage, 1472, nullptr, [](G s) { return s.Draw.ConnectionDots; }, 0},
      {kDrawPage, 1473, "12", [](G s) { return s.Draw.ConnectionDotSize; }, 12},
      {kDrawPage, 1156, nullptr, [](G s) { return s.Draw.RepeatPasting; }, 0},
      {kDrawPage, 1029, "6", [](G s) { return s.Draw.SymbolEditorGridSize; }, 6},
      {kDrawPage, 1030, "3", [](G s) { return s.Draw.SymbolEditorGrabDistance; }, 3},
      {kDrawPage, 1501, nullptr, [](G s) { return s.Draw.FloatingLabelsSchematic; }, 1},
      {kDrawPage, 1502, nullptr, [](G s) { return s.Draw.FloatingLabelsGraphs; }, 1},
      {kDrawPage, 1505, "-5", [](G s) { return s.Draw.LabelOffset1X; }, -5},
      {kDrawPage, 1506, "-41", [](G s) { return s.Draw.LabelOffset1Y; }, -41},
      {kDrawPage, 1503, "9", [](G s) { return s.Draw.LabelOffset2X; }, 9},
      {kDrawPage, 1504, "17", [](G s) { return s.Draw.LabelOffset2Y; }, 17},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Run([&](InMemorySheetRun& run) {
                // The page has to be shown before its controls are changed, since a page never
                // shown hands back its copy of the record instead of its controls.
                ASSERT_TRUE(run.Sheet().SetActivePage(c.page));
                InMemoryControls& controls = run.Controls(c.page);
                if (c.text != nullptr) {
                  controls.SetText(c.id, c.text);
                } else {
                  controls.SetCheck(c.id, !controls.GetCheck(c.id));
                }
              }),
              vel::kIdOk)
        << c.id;
    EXPECT_EQ(c.field(*after), c.expected) << c.id;
    // Everything else came back as it went in; field 13 too.
    EXPECT_EQ(after->Draw.SpareFlag, 7) << c.id;
    EXPECT_EQ(after->Draw.SpareInt1, 1) << c.id;
    EXPECT_TRUE(after->Colors == settings->Colors) << c.id;
  }
}

TEST_F(SchematicOptionsSheetTest, GridAndDotSizesOutsideTheirRangesKeepTheUserOnDrawOptions) {
  struct Case {
    int id;
    const char* text;
    const char* message;  // null: accepted
  };
  // Each range is tried at both ends and one step beyond: 0 and 32766 are refused for 1027 while 1
  // and 32765 pass; -1 and 257 are refused for 1473 while 0 and 256 pass.
  const std::vector<Case> cases = {
      {1027, "0", "Please enter an integer between 1 and 32765."},
      {1027, "32766", "Please enter an integer between 1 and 32765."},
      {1027, "1", nullptr},
      {1027, "32765", nullptr},
      {1473, "257", "Please enter an integer between 0 and 256."},
      {1473, "-1", "Please enter an integer between 0 and 256."},
      {1473, "0", nullptr},
      {1473, "256", nullptr},
      // The other number fields take any integer.
      {1028, "-70000", nullptr},
  };
  for (const Case& c : cases) {
    ui.messages.clear();
    bool okTaken = true;
    // 99 differs from kDrawPage, so a script that stops before reading the active page cannot pass
    // a refused case.
    size_t stayedOn = 99;
    Run([&](InMemorySheetRun& run) {
      ASSERT_TRUE(run.Sheet().SetActivePage(kDrawPage));
      run.Controls(kDrawPage).SetText(c.id, c.text);
      okTaken = run.Sheet().PressOk();
      stayedOn = run.Sheet().GetActiveIndex();
      // Neither can the user leave for another page.
      if (!okTaken) {
        EXPECT_FALSE(run.Sheet().SetActivePage(kPagePage));
      }
    });
    if (c.message == nullptr) {
      EXPECT_TRUE(okTaken) << c.id << " " << c.text;
      EXPECT_TRUE(ui.messages.empty()) << c.id << " " << c.text;
      continue;
    }
    EXPECT_FALSE(okTaken) << c.id << " " << c.text;
    EXPECT_EQ(stayedOn, kDrawPage);
    ASSERT_FALSE(ui.messages.empty()) << c.id << " " << c.text;
    // Only the first message is compared: the attempted page change and the second OK from Run may
    // add more after it.
    EXPECT_EQ(ui.messages.front().text, c.message);
  }
}

TEST_F(SchematicOptionsSheetTest, TheSpinUpArrowRaisesTheNumberAndTheDownArrowLowersIt) {
  ASSERT_EQ(Run([](InMemorySheetRun& run) {
              TCPropertySheet& sheet = run.Sheet();
              // The arrow's own id steps up and kSpinDownOffset added to it steps down. The page
              // number starts at 3, so two steps up show 5 and one down leaves 4.
              sheet.Command(1007);
              sheet.Command(1007);
              EXPECT_EQ(run.Controls(kPagePage).GetText(1008), "5");
              sheet.Command(1007 + vel::kSpinDownOffset);
              ASSERT_TRUE(sheet.SetActivePage(kDrawPage));
              sheet.Command(1035);
              EXPECT_EQ(run.Controls(kDrawPage).GetText(1027), "17");
            }),
            vel::kIdOk);
  EXPECT_EQ(after->PageData.pageNumber, 4);
  EXPECT_EQ(after->Draw.GridSize, 17);
}

TEST_F(SchematicOptionsSheetTest, TheColourListsShowTheRecordAndAPickedRowBecomesItsColour) {
  // The background list (colour 0) and the wire list (colour 17).
  uint32_t picked = 0;
  ASSERT_EQ(Run([&](InMemorySheetRun& run) {
              ASSERT_TRUE(run.Sheet().SetActivePage(kColourPage));
              InMemoryControls& controls = run.Controls(kColourPage);
              EXPECT_EQ(controls.ListTopRow(1043), 5) << "scrolled on activation";
              const std::vector<InMemoryControls::ListRow>& rows = controls.ListRows(1043);
              ASSERT_GT(rows.size(), 10u);
              // Each list shows its colour selected: white for the page.
              EXPECT_EQ(rows.at(size_t(controls.GetListSelection(1043))).at(0), "#FFFFFF");
              EXPECT_EQ(controls.ListRows(1058).at(size_t(controls.GetListSelection(1058))).at(0), "#7F007F");
              // A pink no row holds shows the marker row, not a colour.
              EXPECT_EQ(controls.GetListSelection(1048), 0);
              const std::string text = rows.at(7).at(0);
              const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
              // The row text is #RRGGBB with red highest, while the record keeps red in the lowest
              // byte, so the outer bytes change places. A row "#7F0010" reads as 0x7F0010 and
              // becomes 0x10007F.
              picked = uint32_t(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16));
              controls.SetListSelection(1043, 7);
              controls.SetCheck(1543, true);
              // Leaving the page and coming back makes it activate again, now with row 7 selected;
              // the list must still start at row 5.
              ASSERT_TRUE(run.Sheet().SetActivePage(kPagePage));
              ASSERT_TRUE(run.Sheet().SetActivePage(kColourPage));
              EXPECT_EQ(controls.ListTopRow(1043), 5);
            }),
            vel::kIdOk);
  // Had row 7 held the colour already in the record, the next check would pass without anything
  // being stored.
  ASSERT_NE(picked, settings->Colors.Colors[0]);
  EXPECT_EQ(after->Colors.Colors[0], picked);
  EXPECT_EQ(after->Colors.Colors[20], 1u);
  // Stops short of entry 20, which takes the check box 1543 and not a list row.
  for (size_t i = 1; i < 20; ++i) EXPECT_EQ(after->Colors.Colors[i], settings->Colors.Colors[i]) << i;
  EXPECT_EQ(after->Colors.Colors[4], 0xFF64FFu);
}

TEST_F(SchematicOptionsSheetTest, TheFontRowsShowTheirFontsAndSelectFontTakesTheChoice) {
  vel::LogFont chosen = vel::PointFont(120, "DejaVu Sans");
  chosen.weight = vel::LogFont::kWeightBold;
  // A copy that is still bold but names no face, to see which parts of such a choice are taken.
  vel::LogFont faceless = chosen;
  faceless.SetFaceName("");
  // Answers are used up in the order the fonts are asked for. The script asks four times and only
  // three are queued; the checks after the run expect the last request to change nothing.
  ui.QueueFont(std::nullopt);                                // row 0: Cancel
  ui.QueueFont(vel::testing::ScriptedUiServices::FontChoice{chosen, 120});    // row 0
  ui.QueueFont(vel::testing::ScriptedUiServices::FontChoice{faceless, 105});  // row 3 (entry 4)
  ASSERT_EQ(Run([&](InMemorySheetRun& run) {
              ASSERT_TRUE(run.Sheet().SetActivePage(kFontPage));
              InMemoryControls& controls = run.Controls(kFontPage);
              EXPECT_EQ(controls.GetText(1050), "9.5");
              EXPECT_EQ(controls.GetText(1052), "14") << "entry 2";
              EXPECT_EQ(controls.GetText(1056), "DejaVu Serif") << "entry 4";
              // The boxes only display the choice; with both disabled, a font is changed through
              // its row's button and not by typing.
              for (const Fonts4::Row& row : Fonts4::kRows) {
                EXPECT_FALSE(controls.IsEnabled(row.faceId));
                EXPECT_FALSE(controls.IsEnabled(row.sizeId));
              }
              run.Sheet().Command(1047);
              EXPECT_EQ(controls.GetText(1050), "9.5") << "Cancel changes nothing";
              run.Sheet().Command(1047);
              EXPECT_EQ(controls.GetText(1053), "DejaVu Sans");
              EXPECT_EQ(controls.GetText(1050), "12");
              // This button belongs to row 3, whose record entry is 4: the row number is no index
              // into Faces, Fonts or PointSizes.
              run.Sheet().Command(1057);
              EXPECT_EQ(controls.GetText(1056), "DejaVu Serif");
              EXPECT_EQ(controls.GetText(1058), "10.5");
              // The second choice of row 0 would start from the font the
              // sheet was filled with, at the size shown now.
              run.Sheet().Command(1047);
            }),
            vel::kIdOk);
  // One preset is recorded for each request, the cancelled one included. Numbers 0, 1 and 3 come
  // from row 0 and number 2 from entry 4, so the size goes from 95 to 120 tenths between the first
  // and the last.
  ASSERT_EQ(ui.fontPresets.size(), 4u);
  EXPECT_EQ(ui.fontPresets[0].tenths, 95);
  EXPECT_TRUE(ui.fontPresets[0].font == settings->Fonts.Fonts[0]);
  EXPECT_TRUE(ui.fontPresets[2].font == settings->Fonts.Fonts[4]);
  EXPECT_EQ(ui.fontPresets[3].tenths, 120);
  EXPECT_TRUE(ui.fontPresets[3].font == settings->Fonts.Fonts[0]);

  EXPECT_EQ(after->Fonts.Faces[0], "DejaVu Sans");
  EXPECT_EQ(after->Fonts.PointSizes[0], 120);
  EXPECT_TRUE(after->Fonts.Fonts[0] == chosen);
  // An empty face keeps the old face and font but takes the size.
  EXPECT_EQ(after->Fonts.Faces[4], "DejaVu Serif");
  EXPECT_EQ(after->Fonts.PointSizes[4], 105);
  EXPECT_TRUE(after->Fonts.Fonts[4] == settings->Fonts.Fonts[4]);
  for (size_t slot : {1, 2, 3, 5}) {
    EXPECT_EQ(after->Fonts.PointSizes[slot], settings->Fonts.PointSizes[slot]) << slot;
  }
}

TEST_F(SchematicOptionsSheetTest, TheSheetOpensOnThePageLastShown) {
  // kPagePage comes last, so the run after the loop opens away from kDrawPage and the stored index
  // has to move from 0 to 1.
  for (size_t page : {kColourPage, kFontPage, kPagePage}) {
    LastPage() = int32_t(page);
    size_t opened = 99;
    Run([&](InMemorySheetRun& run) { opened = run.Sheet().GetActiveIndex(); });
    EXPECT_EQ(opened, page);
  }
  Run([](InMemorySheetRun& run) { ASSERT_TRUE(run.Sheet().SetActivePage(kDrawPage)); });
  EXPECT_EQ(LastPage(), int32_t(kDrawPage));
}

// Sizes come in tenths of a point: 200 drops its zero decimal and gives "20", 95 gives "9.5", and
// 8 keeps a leading zero as "0.8".
TEST(SchematicOptionsFontSizes, SizesShowWithOneDecimalWhereTheyHaveOne) {
  EXPECT_EQ(Fonts4::SizeText(200), "20");
  EXPECT_EQ(Fonts4::SizeText(95), "9.5");
  EXPECT_EQ(Fonts4::SizeText(8), "0.8");
  EXPECT_EQ(Fonts4::SizeText(0), "0");
}

}  // namespace
