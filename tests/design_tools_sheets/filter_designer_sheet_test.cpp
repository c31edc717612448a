// The filter designer sheet on in-memory controls, as a user types and
// clicks: the boxes and lists at opening, which boxes each choice makes
// writable, a designed filter's poles and parts, the place buttons, what
// comes back after Cancel, and the page the sheet opens on.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "design_tools/filter_designer_sheet.h"
#include "foundation/spice_value.h"
#include "platform/dialog_results.h"
#include "platform/property_sheet.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/support/scripted_ui_services.h"

// Named apart: the test files of this program share one translation unit.
namespace filter_sheet {
namespace {

using DesignPage = TCGlorvanicFilterPropertyPage1;

int32_t& LastPage() {
  return GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastFilterSheetPage];
}

std::vector<std::string> Column(vel::InMemoryControls& c, int id) {
  std::vector<std::string> texts;
  for (const auto& row : c.ListRows(id)) texts.push_back(row.empty() ? std::string() : row[0]);
  return texts;
}

void Check(vel::InMemoryControls& c, std::span<const int> group, int id) {
  for (int radio : group) c.SetCheck(radio, radio == id);
}

class FilterDesignerSheetTest : public ::testing::Test {
 protected:
  FilterDesignerSheetTest() { LastPage() = 0; }
  ~FilterDesignerSheetTest() override { LastPage() = 0; }

  // The sheet opened on its own copies, as DoModal hands them to the pages.
  vel::InMemoryControls& Open() {
    sheet_.Page1().Filter.Copy(sheet_.Filter);
    sheet_.Page2().Formulars.Copy(sheet_.Formulars);
    EXPECT_TRUE(run_.Open());
    return run_.Controls(0);
  }
  // Radio `id` of `group` chosen by the user.
  void Click(std::span<const int> group, int id) {
    Check(run_.Controls(0), group, id);
    sheet_.Command(id);
  }
  void Type(int id, const char* text) { run_.Controls(0).SetText(id, text); }

  vel::testing::ScriptedUiServices ui_;
  TCMasterGlorvanicFilterPropertySheet sheet_;
  vel::InMemorySheetRun run_{sheet_};
};

TEST_F(FilterDesignerSheetTest, OpensOnTheDefaultsWithBothListsEmptyUntilAFilterIsCreated) {
  EXPECT_EQ(sheet_.GetCaption(), "Glorvanic Filter");
  ASSERT_EQ(sheet_.GetPageCount(), 2u);
  EXPECT_EQ(sheet_.GetPage(0).GetCaption(), "Design and Place Filter");
  EXPECT_EQ(sheet_.GetPage(1).GetCaption(), "Electronic Formulas - Passive ");
  EXPECT_EQ(sheet_.GetPlaceRequest(), 0);
  LastPage() = 1;
  vel::InMemoryControls& c = Open();
  EXPECT_EQ(sheet_.GetActiveIndex(), 0u);
  EXPECT_EQ(LastPage(), 0) << "the design page was shown last";
  // 1/(2 pi) and 1, as engineering values.
  EXPECT_EQ(c.GetText(DesignPage::kFrequency), FormatSpiceValue(1 / (2 * M_PI)));
  EXPECT_EQ(c.GetText(DesignPage::kFrequency), "159.155m");
  EXPECT_EQ(c.GetText(DesignPage::kBandwidth), "1");
  EXPECT_EQ(c.GetText(DesignPage::kOrder), "1");
  EXPECT_TRUE(c.GetCheck(DesignPage::kButterworth));
  EXPECT_TRUE(c.GetCheck(DesignPage::kLowPass));
  EXPECT_TRUE(c.GetCheck(DesignPage::kTwoPoleOpAmp));
  for (int id : DesignPage::kDisabledRadios) EXPECT_FALSE(c.IsEnabled(id)) << id;
  for (int id : {DesignPage::kButterworth, DesignPage::kChebyshev, DesignPage::kBessel, DesignPage::kGaussian, DesignPage::kLowPass, DesignPage::kHighPass,
                 DesignPage::kTwoPoleOpAmp, DesignPage::kEqualRCOpAmp, DesignPage::kLadderCLC, DesignPage::kLadderLCL}) {
    EXPECT_TRUE(c.IsEnabled(id)) << id;
  }
  EXPECT_TRUE(c.ListRows(DesignPage::kPoleZeros).empty());
  EXPECT_TRUE(c.ListRows(DesignPage::kComponentValues).empty());
  // A radio stores and reformats, but designs nothing.
  Click(DesignPage::kApproximationRadios, DesignPage::kChebyshev);
  EXPECT_EQ(sheet_.Page1().Filter.Approximation, TCGlorvanicFilter::kChebyshev);
  EXPECT_TRUE(c.ListRows(DesignPage::kPoleZeros).empty());
  EXPECT_TRUE(c.ListRows(DesignPage::kComponentValues).empty());
}

// The Part's six rules, written out per case: which of the scaling R,
// scaling C, bandwidth and active ripple boxes are writable, and whether
// the passive ripple list is enabled.
TEST_F(FilterDesignerSheetTest, EachChoiceOfTypeMethodAndApproximationEnablesItsBoxes) {
  struct Row {
    int type, method, approximation;
    bool r, c, bandwidth, activeRipple, passiveRipple;
    const char* why;
  };
  const Row rows[] = {
      {0, 0, 0, true, false, false, false, false, "low pass: scaling R only"},
      {0, 1, 0, true, false, false, false, false, "low pass, equal RC"},
      {0, 2, 0, true, false, false, false, false, "low pass ladder, no ripple"},
      {0, 0, 1, true, false, false, true, false, "Chebyshev op-amp: active ripple"},
      {0, 1, 1, true, false, false, true, false, "Chebyshev equal RC: active ripple"},
      {0, 2, 1, true, false, false, false, true, "Chebyshev CLC ladder: passive ripple list"},
      {0, 3, 1, true, false, false, false, true, "Chebyshev LCL ladder: passive ripple list"},
      {0, 2, 3, true, false, false, false, true, "elliptic ladder ripples too"},
      {0, 0, 5, true, false, false, true, false, "inverse Chebyshev op-amp"},
      {0, 0, 2, true, false, false, false, false, "Bessel has no ripple"},
      {0, 3, 4, true, false, false, false, false, "Gaussian has no ripple"},
      {3, 0, 0, false, true, false, false, false, "high pass op-amp: scaling C only"},
      {3, 1, 0, true, false, false, false, false, "high pass equal RC: scaling R"},
      {3, 2, 0, true, false, false, false, false, "high pass CLC: scaling R"},
      {3, 3, 1, true, false, false, false, true, "high pass LCL Chebyshev"},
      {3, 0, 1, false, true, false, true, false, "high pass op-amp Chebyshev"},
      {3, 4, 0, false, false, false, false, false, "high pass state variable: neither"},
      {1, 0, 0, false, false, true, false, false, "band pass: bandwidth"},
      {2, 4, 1, false, false, true, true, false, "band reject, state variable, Chebyshev"},
      {4, 0, 0, false, false, false, false, false, "notch: nothing"},
  };
  vel::InMemoryControls& c = Open();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Check(c, DesignPage::kTypeRadios, DesignPage::kTypeRadios[row.type]);
    Check(c, DesignPage::kMethodRadios, DesignPage::kMethodRadios[row.method]);
    Click(DesignPage::kApproximationRadios, DesignPage::kApproximationRadios[row.approximation]);
    EXPECT_EQ(!c.IsReadOnly(DesignPage::kScalingResistance), row.r);
    EXPECT_EQ(!c.IsReadOnly(DesignPage::kScalingCapacitance), row.c);
    EXPECT_EQ(!c.IsReadOnly(DesignPage::kBandwidth), row.bandwidth);
    EXPECT_EQ(!c.IsReadOnly(DesignPage::kActiveRipple), row.activeRipple);
    EXPECT_EQ(c.IsEnabled(DesignPage::kPassiveRipple), row.passiveRipple);
    EXPECT_FALSE(c.IsReadOnly(DesignPage::kFrequency));
    EXPECT_FALSE(c.IsReadOnly(DesignPage::kOrder));
  }
}

// A second-order Butterworth Sallen-Key at 1 kHz on 10k: Q = 1/sqrt(2),
// so C1 = sqrt(2)/(w R) and C2 = 1/(sqrt(2) w R); the poles sit on the
// unit circle at 135 and 225 degrees.
TEST_F(FilterDesignerSheetTest, CreateFilterListsTheDesignedPartsAndPoles) {
  vel::InMemoryControls& c = Open();
  Type(DesignPage::kOrder, "2");
  Type(DesignPage::kFrequency, "1k");
  Type(DesignPage::kScalingResistance, "10k");
  sheet_.Command(DesignPage::kCreateFilter);
  const double w = 2 * M_PI * 1000;
  EXPECT_EQ(FormatSpiceValue(std::sqrt(2.0) / (w * 1e4)), "22.5079n");
  EXPECT_EQ(FormatSpiceValue(1 / (std::sqrt(2.0) * w * 1e4)), "11.254n");
  EXPECT_EQ(Column(c, DesignPage::kComponentValues),
            (std::vector<std::string>{"R1 = 10K", "C1 = 22.5079n", "R2 = 10K", "C2 = 11.254n"}));
  EXPECT_EQ(Column(c, DesignPage::kPoleZeros),
            (std::vector<std::string>{"Pole 1 = -707.107m + i707.107m", "Pole 2 = -707.107m - i707.107m"}));
  EXPECT_EQ(c.GetText(DesignPage::kFrequency), "1K");
  EXPECT_EQ(c.GetText(DesignPage::kScalingResistance), "10K");
  EXPECT_EQ(sheet_.Page1().Filter.TemplateName, "OpAmp_LP2.jcl");
}

// A failed design keeps the record's earlier parts (the record's rule),
// but the page does not show them beside poles they do not belong to.
TEST_F(FilterDesignerSheetTest, AFailedDesignShowsNoPartsOfAnEarlierOne) {
  vel::InMemoryControls& c = Open();
  Type(DesignPage::kOrder, "2");
  sheet_.Command(DesignPage::kCreateFilter);
  ASSERT_EQ(c.ListRows(DesignPage::kComponentValues).size(), 4u);
  // Notch has no synthesis: the design fails after its poles.
  Click(DesignPage::kTypeRadios, DesignPage::kNotch);
  sheet_.Command(DesignPage::kCreateFilter);
  EXPECT_TRUE(c.ListRows(DesignPage::kComponentValues).empty());
  EXPECT_EQ(sheet_.Page1().Filter.Parts.size(), 4u) << "the record keeps its parts";
  Click(DesignPage::kTypeRadios, DesignPage::kLowPass);
  sheet_.Command(DesignPage::kCreateFilter);
  EXPECT_EQ(c.ListRows(DesignPage::kComponentValues).size(), 4u);
}

TEST_F(FilterDesignerSheetTest, TheRippleListShowsTheRecordsTextsWithItsOwnSelected) {
  sheet_.Filter.RippleTexts = {"0.25", "0.5", "2.0"};
  sheet_.Filter.RippleText = "0.5";
  vel::InMemoryControls& c = Open();
  EXPECT_EQ(Column(c, DesignPage::kPassiveRipple), (std::vector<std::string>{"0.25", "0.5", "2.0"}));
  EXPECT_EQ(c.GetListSelection(DesignPage::kPassiveRipple), 1);
  // The user's choice is stored with its index.
  c.SetListSelection(DesignPage::kPassiveRipple, 2);
  sheet_.Command(DesignPage::kButterworth);
  EXPECT_EQ(sheet_.Page1().Filter.RippleText, "2.0");
  EXPECT_EQ(sheet_.Page1().Filter.PassiveRippleIndex, 2);
  // No selection stores index 0.
  c.SetListSelection(DesignPage::kPassiveRipple, -1);
  EXPECT_TRUE(sheet_.Page1().StoreSettings());
  EXPECT_EQ(sheet_.Page1().Filter.PassiveRippleIndex, 0);
}

TEST_F(FilterDesignerSheetTest, ThePlaceButtonsEndTheSheetWithTheirRequestOnlyWithASheet) {
  struct Row {
    int button;
    int32_t request;
  };
  for (const Row& row : {Row{DesignPage::kPlaceFilter, 1}, Row{DesignPage::kEditPlaceFilter, 2}}) {
    SCOPED_TRACE(row.button);
    TCMasterGlorvanicFilterPropertySheet sheet;
    vel::InMemorySheetRun run(sheet);
    ASSERT_TRUE(run.Open());
    run.Controls(0).SetText(DesignPage::kOrder, "3");
    sheet.Command(row.button);
    EXPECT_TRUE(sheet.IsEnded());
    EXPECT_EQ(sheet.GetResult(), vel::kIdOk);
    EXPECT_EQ(sheet.Page1().GetPlaceRequest(), row.request);
    EXPECT_EQ(sheet.Page1().Filter.Order, 3) << "the page stored its settings when it was left";

    // A page on a sheet of its own: the button does nothing.
    DesignPage alone;
    vel::TCPropertySheet plain("plain");
    plain.AddPage(alone);
    vel::InMemorySheetRun plainRun(plain);
    ASSERT_TRUE(plainRun.Open());
    plain.Command(row.button);
    EXPECT_FALSE(plain.IsEnded());
    EXPECT_EQ(alone.GetPlaceRequest(), 0);
  }
}

// A box that holds no value refuses the OK: the sheet stays up, and the
// place request must not outlive the refusal.
TEST_F(FilterDesignerSheetTest, ARefusedPlaceLeavesNoRequest) {
  vel::InMemoryControls& c = Open();
  Type(DesignPage::kFrequency, "abc");
  sheet_.Command(DesignPage::kPlaceFilter);
  EXPECT_FALSE(sheet_.IsEnded());
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_EQ(ui_.messages.back().text, "Invalid value");
  EXPECT_EQ(sheet_.Page1().GetPlaceRequest(), 0);
  EXPECT_EQ(c.GetText(DesignPage::kFrequency), "abc") << "the user's text stays to be mended";
}

TEST_F(FilterDesignerSheetTest, CancelAfterEditsOnBothPagesHandsTheEditedCopiesBack) {
  sheet_.Formulars.Capacitor.Capacitance = 1e-6;
  ui_.QueueSheet([](vel::TCPropertySheet& shown) {
    vel::InMemorySheetRun run(shown);
    if (!run.Open()) return vel::kIdCancel;
    run.Controls(0).SetText(DesignPage::kOrder, "4");
    run.Controls(0).SetText(DesignPage::kFrequency, "2k");
    shown.SetActivePage(1);
    run.Controls(1).SetText(1403, "2n");
    shown.SetActivePage(0);
    shown.PressCancel();
    return shown.GetResult();
  });
  EXPECT_EQ(sheet_.DoModal(), vel::kIdCancel);
  EXPECT_EQ(sheet_.Filter.Order, 4);
  EXPECT_DOUBLE_EQ(sheet_.Filter.Frequency, 2000);
  EXPECT_DOUBLE_EQ(sheet_.Formulars.Capacitor.Capacitance, 2e-9);
  EXPECT_EQ(sheet_.GetPlaceRequest(), 0);
  EXPECT_EQ(LastPage(), 0) << "the design page was shown last";
}

TEST_F(FilterDesignerSheetTest, OpensOnThePageShownLast) {
  struct Row {
    int32_t last;
    size_t opened;
  };
  for (const Row& row : {Row{1, 1}, Row{0, 0}}) {
    SCOPED_TRACE(row.last);
    LastPage() = row.last;
    TCMasterGlorvanicFilterPropertySheet sheet;
    size_t opened = 99;
    ui_.QueueSheet([&opened](vel::TCPropertySheet& shown) {
      vel::InMemorySheetRun run(shown);
      if (!run.Open()) return vel::kIdCancel;
      opened = shown.GetActiveIndex();
      return shown.PressOk() ? vel::kIdOk : vel::kIdCancel;
    });
    EXPECT_EQ(sheet.DoModal(), vel::kIdOk);
    EXPECT_EQ(opened, row.opened);
    EXPECT_EQ(LastPage(), row.last);
    EXPECT_EQ(ui_.sheetCaptions.back(), "Glorvanic Filter");
  }
}

}  // namespace
}  // namespace filter_sheet
