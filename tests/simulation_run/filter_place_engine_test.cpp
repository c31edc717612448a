// "Glorvanic Filter" with the real sheet answered by a script: a refused
// "&Place Filter" followed by Cancel places nothing, and a designed ladder
// placed by the command runs through F5 and the engine to the response its
// approximation promises.

#include <cmath>
#include <complex>
#include <filesystem>
#include <sstream>
#include <string>

#include "design_tools/filter_designer_sheet.h"
#include "design_tools/records/electronic_formulars.h"
#include "design_tools/records/glorvanic_filter.h"
#include "document/filter_designer_link.h"
#include "document/schematic_clipboard_instance.h"
#include "schematic/schematic_clipboard.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/simulation_run/drawn_engine_fixture.h"

namespace {

using namespace vel::testing;
using vel::Point;
using DesignPage = TCGlorvanicFilterPropertyPage1;

class FilterPlaceEngineTest : public DrawnSchematicEngineTest {
 protected:
  FilterPlaceEngineTest() : DrawnSchematicEngineTest("filter.qvs"), previousOpener_(vel::InstallFilterDesignerOpener({})) {
    InstallFilterDesigner();
    savedFilter_.Copy(GetGlorvanicFilter());
    GetGlorvanicFilter().Copy(TCGlorvanicFilter());
    LastPage() = 0;
    const std::filesystem::path filters = data_.Path() / "System" / "VelmoranthFilters";
    std::filesystem::create_directories(filters);
    std::filesystem::copy_file(std::string(VEL_SHIPPED_FILTERS_FOLDER) + "LCRb_LP5.jcl", filters / "LCRb_LP5.jcl");
  }
  ~FilterPlaceEngineTest() override {
    vel::InstallFilterDesignerOpener(previousOpener_);
    GetGlorvanicFilter().Copy(savedFilter_);
    LastPage() = 0;
    GetSchematicClipboard().GetPage()->DeleteAllObjects();
  }
  static int32_t& LastPage() {
    return GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastFilterSheetPage];
  }
  static void Choose(vel::TCPropertySheet& sheet, vel::InMemoryControls& c, std::span<const int> group, int id) {
    for (int radio : group) c.SetCheck(radio, radio == id);
    sheet.Command(id);
  }
  int32_t Command() {
    TCVelmoranthViewPort* view = doc_->GetFirstView();
    return doc_->OnGlorvanicFilter(view, view->GetPageId(), 0, 400, 300);
  }
  Point PinEnd(const std::string& designator, size_t pin) {
    for (size_t i = 0; i < page_->GetObjectCount(); ++i) {
      TCSchematicObject& object = page_->GetObjectAt(i);
      if (!object.IsWire() && object.record.LabelCount() > 3 && object.record.LabelAt(3).text == designator) {
        return vel::RectCentre(object.GetPinRect(pin));
      }
    }
    ADD_FAILURE() << "no " << designator << " on the page";
    return {};
  }
  const TCSignal* AcSignal(const std::string& name) {
    TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(0);
    const int index = run != nullptr ? run->FindRecord(1) : -1;
    if (index < 0) return nullptr;
    for (const TCSignal& signal : run->Records[size_t(index)].Signals) {
      if (signal.Name == name) return &signal;
    }
    return nullptr;
  }
  static double Magnitude(const TCSignal& signal) {
    return signal.PolarForm != 0 ? signal.Values.values.at(0)
                                 : std::abs(std::complex<double>(signal.Values.values.at(0), signal.Values2.values.at(0)));
  }

  TempFolder data_;
  ScopedDataFolders folders_{data_.Path().string(), {}};

 private:
  vel::FilterDesignerOpener previousOpener_;
  TCGlorvanicFilter savedFilter_;
};

// The user types a value the page cannot read and presses "&Place Filter":
// the OK is refused, and the Cancel that follows must not place anything.
TEST_F(FilterPlaceEngineTest, ACancelAfterARefusedPlacePlacesNothing) {
  ui_.QueueSheet([](vel::TCPropertySheet& sheet) {
    vel::InMemorySheetRun run(sheet);
    if (!run.Open()) return vel::kIdCancel;
    run.Controls(0).SetText(DesignPage::kOrder, "5");
    run.Controls(0).SetText(DesignPage::kFrequency, "abc");
    sheet.Command(DesignPage::kPlaceFilter);
    if (sheet.IsEnded()) return sheet.GetResult();
    sheet.PressCancel();
    return sheet.GetResult();
  });
  const size_t before = page_->GetObjectCount();
  EXPECT_EQ(Command(), 0);
  EXPECT_EQ(page_->GetObjectCount(), before);
  EXPECT_EQ(GetGlorvanicFilter().Order, 1) << "nothing of a cancelled sheet is kept";
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Invalid value");
}

// A fifth-order 0.5 dB Chebyshev LCL ladder between 50 ohm ends, designed
// and placed from the sheet, driven from an AC source at its input: at the
// cut-off the response is the ripple down from the matched half of the
// source.
TEST_F(FilterPlaceEngineTest, APlacedChebyshevLadderIsTheRippleDownAtItsCutOff) {
  ui_.QueueSheet([](vel::TCPropertySheet& sheet) {
    vel::InMemorySheetRun run(sheet);
    if (!run.Open()) return vel::kIdCancel;
    vel::InMemoryControls& c = run.Controls(0);
    Choose(sheet, c, DesignPage::kMethodRadios, DesignPage::kLadderLCL);
    Choose(sheet, c, DesignPage::kApproximationRadios, DesignPage::kChebyshev);
    c.SetText(DesignPage::kOrder, "5");
    c.SetText(DesignPage::kFrequency, "1Meg");
    c.SetText(DesignPage::kScalingResistance, "50");
    c.SetListSelection(DesignPage::kPassiveRipple, 2);
    sheet.Command(DesignPage::kCreateFilter);
    EXPECT_EQ(c.ListRows(DesignPage::kPoleZeros).size(), 5u);
    // Edit/Place: the template's own designators name the ends.
    sheet.Command(DesignPage::kEditPlaceFilter);
    return sheet.GetResult();
  });
  ASSERT_EQ(Command(), 5) << ::testing::PrintToString(ui_.messages.size());
  EXPECT_EQ(GetGlorvanicFilter().TemplateName, "LCRb_LP5.jcl");
  EXPECT_EQ(GetGlorvanicFilter().RippleText, "0.5");
  TCVelmoranthViewPort* view = doc_->GetFirstView();
  ASSERT_EQ(doc_->RouteMouseEvent(view, TCVelmoranthDoc::MouseEvent::kDown, view->GetPageId(),
                                  TCSchematicManager::kLeftButton, 400, 300),
            0);
  EXPECT_TRUE(ui_.messages.empty());

  const Point in = PinEnd("RSOURCE", 0);
  const Point out = PinEnd("RLOAD", 0);
  TCSchematicObject& source = Place(kSourceEntry, "VS", {in.x - 192, in.y + 64}, "DC 0 AC 1");
  source.record.sourceData->dc.acText = "1";
  Place(kGroundEntry, "GS", {in.x - 192, in.y + 256}, "");
  Wire({End("VS", 0), {End("VS", 0).x, in.y}, in});
  Wire({End("VS", 1), End("GS", 0)});
  Finish();
  NameNetAt(End("VS", 0), "src");
  NameNetAt(out, "out");

  TCAnalysisSetup& setup = Analysis();
  setup.DC.OperatingPoint = 0;
  setup.AC.Sweep = TCSweepData{1e6, 1e6, 1, TCSweepData::kLinear, 1};
  RunToTheEnd();
  EXPECT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
  const TCSignal* vOut = AcSignal("out");
  const TCSignal* vSource = AcSignal("src");
  ASSERT_NE(vOut, nullptr);
  ASSERT_NE(vSource, nullptr);
  const double gain = 20 * std::log10(2 * Magnitude(*vOut) / Magnitude(*vSource));
  EXPECT_NEAR(gain, -0.5, 0.02);

  // The designed inductors and capacitors reach the netlist as their
  // labels show them, at most six digits, never with the digits of a
  // last-place difference (6.0906000000000002n).
  std::istringstream netlist(ReadFileBytes(doc_->GetAnalysisSetup()->NetlistFilePath));
  int designed = 0;
  for (std::string line; std::getline(netlist, line);) {
    if (line.empty() || (line[0] != 'L' && line[0] != 'C')) continue;
    std::istringstream fields(line);
    std::string name, from, to, value;
    fields >> name >> from >> to >> value;
    ++designed;
    size_t digits = 0;
    for (char c : value) {
      if (c >= '0' && c <= '9') ++digits;
      else if (c != '.' && c != '-' && c != '+') break;
    }
    EXPECT_LE(digits, 6u) << line;
  }
  EXPECT_EQ(designed, 5) << "a fifth-order ladder";
}

}  // namespace
