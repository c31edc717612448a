// "Glorvanic Filter" with the real sheet answered by a script: a refused
// "&Place Filter" followed by Cancel places nothing, and a designed ladder
// placed by the command runs through F5 and the engine to the response its
// approximation promises.

#include <cmath>
#include <complex>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "design_tools/filter_designer_sheet.h"
#include "design_tools/records/electronic_formulars.h"
#include "design_tools/records/glorvanic_filter.h"
#include "document/filter_designer_link.h"
#include "document/schematic_clipboard_instance.h"
#include "schematic/records/point_helpers.h"
#include "schematic/schematic_clipboard.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/record_bytes.h"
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
  // The sheet's next opening designs a fifth-order 0.5 dB Chebyshev LCL
  // ladder at 1 MHz between 50 ohm ends and asks Edit/Place (the
  // template's own designators name the ends).
  void DesignLadder() {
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
      sheet.Command(DesignPage::kEditPlaceFilter);
      return sheet.GetResult();
    });
  }
  int32_t Mouse(TCVelmoranthDoc::MouseEvent event, Point at, uint32_t flags = 0) {
    TCVelmoranthViewPort* view = doc_->GetFirstView();
    return doc_->RouteMouseEvent(view, event, view->GetPageId(), flags, at.x, at.y);
  }
  // How the page's wire ends lie: on a pin of a part, on another wire
  // only, or on nothing.
  struct WireEnds {
    int onPins = 0, onWires = 0, loose = 0;
    bool operator==(const WireEnds&) const = default;
  };
  WireEnds CountWireEnds() {
    WireEnds ends;
    for (size_t i = 0; i < page_->GetObjectCount(); ++i) {
      const TCSchematicObject& wire = page_->GetObjectAt(i);
      if (!wire.IsWire()) continue;
      for (size_t end = 0; end < 2; ++end) {
        const vel::Rect at = vel::WireEndRect(wire, end);
        bool pin = false, onWire = false;
        for (size_t k = 0; k < page_->GetObjectCount(); ++k) {
          const TCSchematicObject& other = page_->GetObjectAt(k);
          if (k == i) continue;
          if (other.IsWire()) onWire = onWire || vel::RectsMeet(at, other.WireRect());
          for (size_t p = 0; p < other.GetPinCount() && !other.IsWire(); ++p) {
            pin = pin || vel::RectsMeet(at, other.GetPinRect(p));
          }
        }
        (pin ? ends.onPins : onWire ? ends.onWires : ends.loose) += 1;
      }
    }
    return ends;
  }
  // Every wire as the page would build it again from what it stores: no
  // wire may lie elsewhere than it is drawn.
  std::vector<std::string> WiresStoredElsewhere() {
    std::vector<std::string> moved;
    for (size_t i = 0; i < page_->GetObjectCount(); ++i) {
      const TCSchematicObject& wire = page_->GetObjectAt(i);
      if (!wire.IsWire()) continue;
      const Point start(vel::ScaleCoordinate(wire.logicalPosition.x, wire.zoom),
                        vel::ScaleCoordinate(wire.logicalPosition.y, wire.zoom));
      const Point end(vel::ScaleCoordinate(wire.logicalEndPoint.x, wire.zoom),
                      vel::ScaleCoordinate(wire.logicalEndPoint.y, wire.zoom));
      if (start != wire.lineStart || end != wire.lineEnd) {
        moved.push_back(::testing::PrintToString(wire.lineStart) + "-" + ::testing::PrintToString(wire.lineEnd) +
                        " stored as " + ::testing::PrintToString(start) + "-" + ::testing::PrintToString(end));
      }
    }
    return moved;
  }
  // AC source VS at RSOURCE's free end, net "src"; RLOAD's top is "out";
  // one AC point at the designed cut-off; answers the response there
  // against the matched half of the source, in dB.
  double GainAtCutOff() {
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
    if (vOut == nullptr || vSource == nullptr) {
      ADD_FAILURE() << "no AC result for src and out";
      return 0.0;
    }
    return 20 * std::log10(2 * Magnitude(*vOut) / Magnitude(*vSource));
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

// The designed ladder placed by the command, driven from an AC source at
// its input: at the cut-off the response is the ripple down from the
// matched half of the source.
TEST_F(FilterPlaceEngineTest, APlacedChebyshevLadderIsTheRippleDownAtItsCutOff) {
  DesignLadder();
  ASSERT_EQ(Command(), 5) << ::testing::PrintToString(ui_.messages.size());
  EXPECT_EQ(GetGlorvanicFilter().TemplateName, "LCRb_LP5.jcl");
  EXPECT_EQ(GetGlorvanicFilter().RippleText, "0.5");
  ASSERT_EQ(Mouse(TCVelmoranthDoc::MouseEvent::kDown, {400, 300}, TCSchematicManager::kLeftButton), 0);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_NEAR(GainAtCutOff(), -0.5, 0.02);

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

// The placed ladder follows the pointer before it is dropped, on and off
// the grid: every wire end lies as it lies when the ladder is dropped
// where it appears (on the pins it joins in the template), where it is
// drawn and as the page stores it, and the engine gives the designed
// response.
TEST_F(FilterPlaceEngineTest, ALadderMovedBeforeItsDropKeepsItsWiresOnItsPins) {
  struct Case {
    const char* why;
    bool grid;
    std::vector<Point> path;  // the pointer's moves before the drop
  };
  const Case cases[] = {
      {"dropped where it appears", false, {{400, 300}}},
      {"moved off the grid's steps, no grid", false, {{410, 305}, {463, 331}, {537, 371}}},
      {"moved on the grid", true, {{380, 340}, {301, 405}, {250, 437}}},
  };
  std::optional<WireEnds> inPlace;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = c.grid ? 1 : 0;
    vel::SetGraphicSettings(settings);
    page_->DeleteAllObjects();
    parts_.clear();
    DesignLadder();
    ASSERT_EQ(Command(), 5);
    for (const Point& p : c.path) ASSERT_EQ(Mouse(TCVelmoranthDoc::MouseEvent::kMove, p), 5);
    ASSERT_EQ(Mouse(TCVelmoranthDoc::MouseEvent::kDown, c.path.back(), TCSchematicManager::kLeftButton), 0);
    Mouse(TCVelmoranthDoc::MouseEvent::kUp, c.path.back());
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(WiresStoredElsewhere(), std::vector<std::string>{});
    // Stored and read back, as a save and a reopen do, and every object
    // built again from its place on the page, as a change of zoom does.
    const Bytes stored = Store(*page_);
    page_->DeleteAllObjects();
    ASSERT_EQ(Load(*page_, stored), 0u);
    page_->RescaleObjects(2.0f);
    page_->RescaleObjects(1.0f);
    const WireEnds ends = CountWireEnds();
    if (!inPlace) {
      inPlace = ends;
      EXPECT_GT(ends.onPins, 10);
      EXPECT_LE(ends.loose, 1) << "only the input's lead is free";
    }
    EXPECT_EQ(ends, *inPlace) << ends.onPins << " on pins, " << ends.onWires << " on wires, " << ends.loose
                              << " free";
    EXPECT_NEAR(GainAtCutOff(), -0.5, 0.02);
  }
}

}  // namespace
