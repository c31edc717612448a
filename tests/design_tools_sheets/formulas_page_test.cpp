// The formulas page on in-memory controls, as a user types and clicks: the
// read-only boxes for every selector of every group, a box losing the
// focus solving its own group, t and f tied in the slewing groups, "?"
// clicks reaching the record only at the next store, invalid text, and
// "&Update" solving every group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_tools/glorvanic_filter_property_page2.h"
#include "foundation/spice_value.h"
#include "platform/property_sheet.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using Page = TCGlorvanicFilterPropertyPage2;

// Drives the formulas page through in-memory controls, with no window on screen. A test opens the
// sheet with Open, then acts by Type, which sets a text and takes the focus away, or by Click,
// which sets the radios and sends the command. The results are read from the control texts and
// from the page's Formulars record. The last page remembered for the filter sheet is global state,
// so it is set to 0 before and after each test. Open has to come first, as Type and Click work on
// the controls of the run.
class FormulasPageTest : public ::testing::Test {
 protected:
  FormulasPageTest() {
    sheet_.AddPage(page_);
    GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastFilterSheetPage] = 0;
  }
  ~FormulasPageTest() override {
    GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastFilterSheetPage] = 0;
  }
  // A sheet that fails to open is recorded as a failure but does not stop the test. The reference
  // is to the controls of page 0, the one page added.
  vel::InMemoryControls& Open() {
    EXPECT_TRUE(run_.Open());
    return run_.Controls(0);
  }
  // The user types `text` into box `id` and moves on.
  void Type(int id, const char* text) {
    run_.Controls(0).SetText(id, text);
    sheet_.KillFocus(id);
  }
  // The command handler reads the radios as they stand, so the whole group is set first, with `id`
  // alone checked, and the command is sent last.
  void Click(const std::vector<int>& radios, int id) {
    for (int radio : radios) run_.Controls(0).SetCheck(radio, radio == id);
    sheet_.Command(id);
  }

  vel::testing::ScriptedUiServices ui_;
  vel::TCPropertySheet sheet_{"Glorvanic Filter"};
  Page page_;
  // Built from a reference to sheet_, so it must stay declared after it.
  vel::InMemorySheetRun run_{sheet_};
};

TEST_F(FormulasPageTest, OpensOnTheRecordWithItsUnknownsReadOnlyAndRemembersThePage) {
  EXPECT_EQ(page_.GetCaption(), "Electronic Formulas - Passive ");
  vel::InMemoryControls& c = Open();
  EXPECT_EQ(c.GetText(1406), "159.155K");
  EXPECT_EQ(c.GetText(1409), "6.28319m");
  EXPECT_TRUE(c.GetCheck(1439));
  EXPECT_TRUE(c.GetCheck(1456)) << "series unknown: impedance";
  for (int id : {1463, 1464, 1466, 1467}) EXPECT_FALSE(c.IsEnabled(id)) << "Q and bandwidth are never unknowns";
  // Opening the page writes 1 over the 0 from the constructor, although the page is the first and
  // only one in this sheet.
  EXPECT_EQ(GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastFilterSheetPage], 1);
}

TEST_F(FormulasPageTest, EverySelectorOfEveryGroupMakesItsBoxesReadOnly) {
  // `group` indexes Page::Groups(), `selector` indexes the radios of that group, and `readOnly`
  // holds the complete set of locked boxes, not just some of them.
  struct Row {
    size_t group;
    int selector;
    std::vector<int> readOnly;
  };
  // Frequency and time of a slewing group lock together, since each gives the other: both
  // selectors 1 and 2 lock 1423 and 1424. Selectors 4 and 5 of the last two groups share one
  // result box as well.
  const Row rows[] = {
      {0, 0, {1403}}, {0, 1, {1404}}, {0, 2, {1406}},
      {1, 0, {1407}}, {1, 1, {1408}}, {1, 2, {1409}},
      {2, 0, {1422}}, {2, 1, {1423, 1424}}, {2, 2, {1423, 1424}}, {2, 3, {1425}}, {2, 4, {1426}},
      {3, 0, {1432}}, {3, 1, {1433, 1434}}, {3, 2, {1433, 1434}}, {3, 3, {1435}}, {3, 4, {1436}},
      {4, 0, {1410, 1412, 1442, 1444}}, {4, 1, {1413, 1412, 1442, 1444}}, {4, 2, {1414, 1412, 1442, 1444}},
      {4, 3, {1411, 1412, 1442, 1444}}, {4, 4, {1415, 1412, 1442, 1444}}, {4, 5, {1415, 1412, 1442, 1444}},
      {5, 0, {1416, 1418, 1443, 1445}}, {5, 1, {1419, 1418, 1443, 1445}}, {5, 2, {1420, 1418, 1443, 1445}},
      {5, 3, {1417, 1418, 1443, 1445}}, {5, 4, {1421, 1418, 1443, 1445}}, {5, 5, {1421, 1418, 1443, 1445}},
  };
  vel::InMemoryControls& c = Open();
  for (const Row& row : rows) {
    const TCFormulaGroup& group = Page::Groups()[row.group];
    SCOPED_TRACE(::testing::Message() << group.title << " selector " << row.selector);
    Click(group.radios, group.radios[size_t(row.selector)]);
    // Boxes missing from the row are checked too, so a box left locked by the selector before is
    // caught: going from {2, 0} to {2, 1} must free 1422 while locking 1423 and 1424.
    for (const TCFormulaBox& box : group.boxes) {
      const bool expected = std::ranges::find(row.readOnly, box.id) != row.readOnly.end();
      EXPECT_EQ(c.IsReadOnly(box.id), expected) << box.label;
    }
  }
  EXPECT_TRUE(ui_.messages.empty());
}

// Storing covers the whole page but solving covers one group. The 2k in 1408 therefore reaches the
// record when 1403 is left, yet 1409 keeps 6.28319m, where solving at 2 kHz would give 12.5664m.
TEST_F(FormulasPageTest, ABoxLosingTheFocusStoresAndSolvesItsGroupOnly) {
  vel::InMemoryControls& c = Open();
  c.SetText(1408, "2k");  // an inductor frequency typed but not yet left
  Type(1403, "2n");
  EXPECT_EQ(c.GetText(1406), "79.5775K");
  EXPECT_EQ(page_.Formulars.Capacitor.Capacitance, 2e-9);
  EXPECT_EQ(page_.Formulars.Inductor.Frequency, 2000.0) << "stored with the page";
  EXPECT_EQ(c.GetText(1409), "6.28319m") << "but the inductor was not solved";
}

// The two are tied by t = 1 / (2 pi f): 1 kHz gives 159.155 us, and 1 ms gives 159.155 Hz. The
// first pair belongs to the capacitor group, the second to the inductor group.
TEST_F(FormulasPageTest, TheSlewingTimeFollowsItsFrequencyAndTheOtherWay) {
  vel::InMemoryControls& c = Open();
  Type(1423, "1k");
  EXPECT_EQ(c.GetText(1424), "159.155u");
  Type(1434, "1m");
  EXPECT_EQ(c.GetText(1433), "159.155");
  // With the current unknown, 1 uF at 10 V and 1 kHz.
  Click(Page::Groups()[2].radios, 1451);
  Type(1422, "1u");
  Type(1425, "10");
  // I = 2 pi f C V = 6283.19 * 1e-6 * 10 = 62.8319 mA. The 1 kHz is still there from the first
  // step of this test.
  EXPECT_EQ(c.GetText(1426), "62.8319m");
}

TEST_F(FormulasPageTest, AnUnknownClickedReachesTheRecordOnlyAtTheNextStore) {
  vel::InMemoryControls& c = Open();
  Click(Page::Groups()[0].radios, 1437);
  EXPECT_TRUE(c.IsReadOnly(1403));
  EXPECT_FALSE(c.IsReadOnly(1406));
  EXPECT_EQ(page_.Formulars.Capacitor.Unknown, 2) << "the record is untouched";
  // Leaving the box stores the radios along with the texts, so the group is then solved for its
  // new unknown: C = 1 / (2 pi * 1000 * 159154.94), shown as 1n.
  Type(1406, "159.15494K");
  EXPECT_EQ(page_.Formulars.Capacitor.Unknown, 0);
  EXPECT_EQ(c.GetText(1403), "1n");
}

TEST_F(FormulasPageTest, TextThatIsNoValueIsReportedAndTheOldValueStays) {
  vel::InMemoryControls& c = Open();
  Type(1404, "abc");
  // An assertion, because the next line indexes the first message.
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Invalid value");
  EXPECT_EQ(c.GetText(1404), "1K");
  EXPECT_EQ(page_.Formulars.Capacitor.Frequency, 1000.0);
  EXPECT_TRUE(sheet_.PressOk()) << "the page is left all the same";
}

TEST_F(FormulasPageTest, UpdateSolvesEveryGroupForItsUnknown) {
  vel::InMemoryControls& c = Open();
  const struct {
    int radio;
    int box;
    const char* typed;
  } edits[] = {
      {1437, 1406, "159.15494K"},  // capacitor: C from Z
      {1441, 1409, "1"},           // inductor: f from Z = 1 ohm at 1 uH
      {1448, 1426, "2"},           // capacitor slewing: f from I
      {1427, 1435, "2"},           // inductor slewing: L from V
      {1454, 1412, "200K"},        // series: R from a Z above the reactance of 159.155K
      {1459, 1421, "1Meg"},        // parallel: R from the Fo entered
  };
  // Texts and radios are set directly, with no focus change and no command, so nothing is stored
  // or solved until the update below.
  for (const auto& e : edits) {
    c.SetText(e.box, e.typed);
    for (const TCFormulaGroup& group : Page::Groups()) {
      if (std::ranges::find(group.radios, e.radio) != group.radios.end()) {
        for (int radio : group.radios) c.SetCheck(radio, radio == e.radio);
      }
    }
  }
  sheet_.Command(Page::kUpdate);
  const TCElectronicFormulars& f = page_.Formulars;
  // The typed impedance is rounded to eight digits, which moves C by about 2e-17, well inside the
  // tolerance.
  EXPECT_NEAR(f.Capacitor.Capacitance, 1e-9, 1e-16);
  EXPECT_NEAR(f.Inductor.Frequency, 1.0 / (formulars::kTwoPi * 1e-6), 1e-3);
  // With I = 2 pi f C V and C times V equal to 1, a current of 2 gives f = 2 / (2 pi) = 0.3183 Hz.
  // The time has to be recomputed from that new frequency, to 0.5 s.
  EXPECT_NEAR(f.CapacitorSlew.Frequency, 2.0 / formulars::kTwoPi, 1e-12);
  EXPECT_NEAR(f.CapacitorSlew.Time, 1.0 / (formulars::kTwoPi * f.CapacitorSlew.Frequency), 1e-12);
  EXPECT_EQ(f.InductorSlew.Inductance, 2.0);
  // The impedance entered must survive the solving. Only an impedance above the reactance leaves a
  // real resistance: sqrt(200^2 - 159.155^2) is about 121 K.
  EXPECT_NEAR(f.SeriesLCR.Impedance, 200e3, 1e-6);
  EXPECT_NEAR(f.ParallelLCR.Resonance, 1e6, 1e-3);
  EXPECT_EQ(c.GetText(1407), "1u");
  EXPECT_EQ(c.GetText(1408), "159.155K");
  EXPECT_TRUE(ui_.messages.empty());
}

}  // namespace
