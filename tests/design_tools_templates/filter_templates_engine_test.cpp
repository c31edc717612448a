// Designed filters in their templates, run in ngspice: the template
// loaded, the design's values written in, pasted into a document, a 1 V AC
// source at the input, netlisted by our netlister, and the response at the
// cut-off checked against the design.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "design_tools/records/filter_tables.h"
#include "design_tools/records/glorvanic_filter.h"
#include "document/headless_view.h"
#include "document/schematic_clipboard_instance.h"
#include "document/velmoranth_doc.h"
#include "libraries/model_data_base.h"
#include "libraries/model_types.h"
#include "netlist/model_lookup.h"
#include "netlist/net_list.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/records/analysis_setup.h"
#include "tests/design_tools/filter_oracles.h"
#include "tests/design_tools/filter_templates/filter_template_drawing.h"
#include "tests/design_tools/filter_templates/template_drawing_scope.h"
#include "tests/design_tools/filter_templates/template_page.h"
#include "tests/netlist/engine_run.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace {

using vel::Point;

// The shipped Default library, searched as the program's libraries search
// it: the templates' op-amps must be found by the model identity they carry.
class ShippedDefaultLibrary final : public TCNetlistModelLookup {
 public:
  // The result of loading is kept rather than checked here, so that a missing library shows up as
  // a failed expectation in Run, through Found.
  ShippedDefaultLibrary() {
    TCModelDataBaseData library;
    library.folder = VEL_DEFAULT_FOLDER;
    library.fileName = "Velmoranth.lib";
    loaded_ = library.LoadLibraryFile();
    models_.libraries.push_back(std::move(library));
  }
  const TCSpiceParameters* FindModel(const TCSpiceParameters& model) override {
    return models_.FindModelParameters(model, false);
  }
  bool Found() const { return loaded_; }

 private:
  TCModelDataBase models_;
  bool loaded_ = false;
};

TCSchematicObject* FindPart(TCSchematicManager& page, const std::string& designator) {
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    TCSchematicObject& object = page.GetObjectAt(i);
    // Label 3 carries the designator. Objects with fewer labels are passed over before it is read,
    // and the first match wins.
    if (!object.IsWire() && object.record.LabelCount() > 3 && object.record.LabelAt(3).text == designator) {
      return &object;
    }
  }
  return nullptr;
}

// The part must be on the page, because the result of FindPart is used without a test for null.
// Run makes sure that something was pasted before it calls this.
Point PinEnd(TCSchematicManager& page, const std::string& designator, size_t pin) {
  return vel::RectCentre(FindPart(page, designator)->GetPinRect(pin));
}

void NameNetAt(TCSchematicManager& page, Point at, const std::string& name) {
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    TCSchematicObject& wire = page.GetObjectAt(i);
    if (!wire.IsWire()) continue;
    for (size_t end = 0; end < 2; ++end) {
      // The point is widened to a rectangle of one unit, so that it can be tested against the end
      // rectangle of the wire. Both ends of each wire are tried, and every wire that touches the
      // point gets the name.
      if (vel::RectsMeet(vel::WireEndRect(wire, end), vel::Rect(at.x, at.y, at.x + 1, at.y + 1))) {
        wire.namedWire = 1;
        wire.record.LabelAt(vel::kWireNetLabel).text = name;
      }
    }
  }
  // Only wires touching the point were named above; this carries the name along to the wires
  // connected to them, so it has to come last.
  page.PropagateAllWireNames();
}

// The two vectors run in parallel, one entry for each sweep point. Both are empty when Run could
// not get a result, and callers test for that before using At.
struct Response {
  std::vector<double> frequency;
  std::vector<double> gainDb;  // of v(out) over the 1 V source
  double At(double f) const {
    size_t best = 0;
    for (size_t i = 1; i < frequency.size(); ++i) {
      // Distance is measured on a logarithmic scale, to match the octave sweep: f/2 and 2f are
      // equally far from f.
      if (std::abs(std::log(frequency[i] / f)) < std::abs(std::log(frequency[best] / f))) best = i;
    }
    // Neighbouring points lie a factor of 2^(1/32), about 1.022, apart, so this tolerance accepts
    // the exact point and rejects the one next to it.
    EXPECT_NEAR(frequency[best] / f, 1.0, 1e-6) << "no sweep point at " << f;
    return gainDb[best];
  }
};

class FilterTemplatesEngineTest : public ::testing::Test {
 protected:
  FilterTemplatesEngineTest() {
    InstallDeviceQuantityNames();
    // The members are already built when this body runs, so opAmps_ can be handed over. The lookup
    // it replaces is kept for the destructor to put back.
    previousLookup_ = InstallNetlistModelLookup(&opAmps_);
  }
  ~FilterTemplatesEngineTest() override {
    // Runs before the members are destroyed, so the global lookup no longer points at opAmps_ when
    // that goes away.
    InstallNetlistModelLookup(previousLookup_);
    SetDeviceQuantityNamesFunction(nullptr);
  }

  // The design placed in its template and swept from f/64 to 64 f, 32
  // points an octave (f/2, f and 2f among them).
  Response Run(TCGlorvanicFilter& filter) {
    Response response;
    EXPECT_TRUE(opAmps_.Found());
    // Must come before the template is loaded: the template name and the part values used below
    // are read from the designed filter. The caller's filter is changed, and the tests read its
    // poles afterwards.
    EXPECT_TRUE(filter.Design());
    // Loaded into the schematic clipboard, the values written in, and
    // pasted once into a new document with the template's designators.
    TCVelmoranthClipboard& clipboard = GetSchematicClipboard();
    EXPECT_TRUE(clipboard.LoadFromFile(std::string(VEL_SHIPPED_FILTERS_FOLDER) + "/" + filter.TemplateName));
    EXPECT_TRUE(clipboard.ApplyFilterValues(filter.PartValues()));
    TCVelmoranthDoc* doc = schematicTemplate_.OpenNewDocument();
    TCVelmoranthViewPort* view = doc->GetFirstView();
    view->GetManager()->SetZoom(1.0f);
    EXPECT_EQ(doc->PasteClipboardOnce(view, 2, 400, 300), 5);
    EXPECT_EQ(doc->RouteMouseEvent(view, TCVelmoranthDoc::MouseEvent::kDown, view->GetPageId(),
                                   TCSchematicManager::kLeftButton, 400, 300),
              0);
    // This clipboard is shared by the whole program, so it is emptied once the parts are in the
    // document and the next run does not find them there.
    clipboard.GetPage()->DeleteAllObjects();
    TCSchematicManager& page = *view->GetManager();
    // Ladders have an RLOAD and op-amp filters an X1, so either one shows that the paste worked.
    // Returning here also keeps PinEnd from looking for parts that are not there.
    if (FindPart(page, "RLOAD") == nullptr && FindPart(page, "X1") == nullptr) {
      ADD_FAILURE() << "nothing pasted";
      return response;
    }
    // Relies on the ladder methods being numbered from kLadderCLC upwards, after the op-amp
    // methods.
    const bool ladder = filter.Method >= TCGlorvanicFilter::kLadderCLC;
    // The first part in the signal path is the source resistor of a ladder, the series capacitor
    // of a high-pass or the series resistor of a low-pass. Its pin 0 is the input.
    const std::string first = ladder ? "RSOURCE" : filter.Type == TCGlorvanicFilter::kHighPass ? "C1" : "R1";
    const Point in = PinEnd(page, first, 0);
    // A ladder is measured at its load, an op-amp filter at pin index 4 of its last amplifier. The
    // names are indexed from 0, hence the count less one.
    const Point output = ladder ? PinEnd(page, "RLOAD", 0)
                                : PinEnd(page, vel::testing::TemplateOpAmpName(
                                                   vel::testing::TemplateOpAmpCount(filter.Order) - 1), 4);
    // The source at the free end of the input's wire.
    vel::testing::TemplatePage drawing(page);
    TCSchematicObject& source =
        drawing.Place(vel::testing::kTemplateDcSourceEntry, "VIN", 0, {in.x - 64, in.y}, "DC 0 AC 1");
    source.record.sourceData->dc.acText = "1";
    drawing.Ground(drawing.End("VIN", 1));
    drawing.Finish();
    // Gives the output net the fixed name that the v(out) lookup below depends on, whatever the
    // template. It must be done before the netlist is created.
    NameNetAt(page, output, "out");

    TCAnalysisSetup setup;
    setup.SpiceOptions.BuildDefaultOptions();
    const std::string base = folder_.File("filter");
    setup.SchematicPath = base + ".qvs";
    setup.NetlistFilePath = base + ".cir";
    setup.IncludeFiles = {base + ".lib", base + "Models.lib"};
    // The netlist is told to include this file, so an empty one is written for the simulator to
    // open.
    vel::testing::WriteFileBytes(base + ".lib", "");
    // Twelve octaves of 32 steps centred on the cut-off. For 1000 Hz the sweep runs from 15.625 Hz
    // to 64 kHz, with 500 Hz at step 160, 1000 Hz at step 192 and 2000 Hz at step 224.
    setup.AC.Sweep = TCSweepData{filter.Frequency / 64, filter.Frequency * 64, 32, TCSweepData::kOctave, 1};
    TCNetList netlist;
    // Saving is tried only if the netlist could be created; the netlister's messages are printed
    // if either step fails.
    EXPECT_TRUE(netlist.CreateNetlist({&page}, setup, nullptr) && netlist.SaveNetlist())
        << ::testing::PrintToString(netlist.Messages());
    const vel::testing::RawFile raw = vel::testing::RunNetlistInNgspice(folder_, setup.NetlistFilePath);
    EXPECT_TRUE(raw.error.empty()) << raw.error << vel::testing::ReadFileBytes(folder_.File("run.log"));
    const vel::testing::RawPlot* ac = raw.Find("AC");
    if (ac == nullptr) {
      ADD_FAILURE() << "no AC plot\n" << vel::testing::ReadFileBytes(setup.NetlistFilePath);
      return response;
    }
    for (size_t i = 0; i < ac->Points(); ++i) {
      response.frequency.push_back(ac->Real("frequency", i));
      // The source is 1 V, so the magnitude of the output is the gain itself, with no division
      // needed.
      response.gainDb.push_back(20 * std::log10(std::abs(ac->Complex("v(out)", i))));
    }
    return response;
  }

  vel::testing::TemplateDrawingScope scope_;
  vel::testing::ScriptedUiServices ui_;
  HeadlessSchematicTemplate schematicTemplate_;
  vel::testing::TempFolder folder_;
  ShippedDefaultLibrary opAmps_;
  TCNetlistModelLookup* previousLookup_ = nullptr;
};

// Sets only the fields that all the tests share. The ripple keeps its default, and tests with a
// Chebyshev filter set it themselves.
TCGlorvanicFilter Filter(int method, int type, int approximation, int order, double f, double r, double c = 10e-9) {
  TCGlorvanicFilter filter;
  filter.Method = method;
  filter.Type = type;
  filter.Approximation = approximation;
  filter.Order = order;
  filter.Frequency = f;
  filter.ScalingResistance = r;
  filter.ScalingCapacitance = c;
  return filter;
}

constexpr int kLP = TCGlorvanicFilter::kLowPass;
constexpr int kHP = TCGlorvanicFilter::kHighPass;

TEST_F(FilterTemplatesEngineTest, OpAmpButterworthIsThreeDecibelsDownAtTheCutOff) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  const struct {
    int type;
    int order;
  } cases[] = {{kLP, 2}, {kLP, 5}, {kHP, 4}};
  for (const auto& c : cases) {
    TCGlorvanicFilter filter = Filter(TCGlorvanicFilter::kTwoPoleOpAmp, c.type, TCGlorvanicFilter::kButterworth,
                                      c.order, 1000, 10000);
    const Response r = Run(filter);
    // Run has already reported the failure, so the remaining cases still get their turn.
    if (r.gainDb.empty()) continue;
    // The passband level is read at the end of the sweep six octaves from the cut-off: the lowest
    // point for a low-pass, the highest for a high-pass. Comparing with it takes the gain of the
    // amplifiers out of the result.
    const double passband = c.type == kLP ? r.gainDb.front() : r.gainDb.back();
    // Half the power is 10 log10(0.5) = -3.01 dB, whatever the order.
    EXPECT_NEAR(r.At(1000) - passband, -3.01, 0.1) << filter.TemplateName;
  }
}

TEST_F(FilterTemplatesEngineTest, OpAmpChebyshevRipplesByItsDecibel) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  TCGlorvanicFilter filter =
      Filter(TCGlorvanicFilter::kTwoPoleOpAmp, kLP, TCGlorvanicFilter::kChebyshev, 4, 1000, 10000);
  filter.ActiveRipple = 1.0;
  const Response r = Run(filter);
  ASSERT_FALSE(r.gainDb.empty());
  // An even-order Chebyshev low-pass starts at the bottom of its ripple, so the lowest sweep point
  // is no reference here. The highest gain up to the cut-off is used, and the response at the
  // cut-off must lie one ripple, 1 dB, below it.
  double maximum = -1e9;
  // The small margin keeps the cut-off point itself in the range when its frequency is rounded
  // slightly above 1000.
  for (size_t i = 0; i < r.frequency.size() && r.frequency[i] <= 1000 * (1 + 1e-9); ++i) {
    maximum = std::max(maximum, r.gainDb[i]);
  }
  EXPECT_NEAR(maximum - r.At(1000), 1.0, 0.1);
}

TEST_F(FilterTemplatesEngineTest, OpAmpEqualRCFollowsItsPoles) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  const struct {
    int type;
    int approximation;
  } cases[] = {{kLP, TCGlorvanicFilter::kBessel}, {kHP, TCGlorvanicFilter::kGaussian}};
  for (const auto& c : cases) {
    TCGlorvanicFilter filter = Filter(TCGlorvanicFilter::kEqualRCOpAmp, c.type, c.approximation, 3, 1000, 10000);
    const Response r = Run(filter);
    if (r.gainDb.empty()) continue;
    std::vector<FilterPole> poles;
    for (const TCComplexPoleZero& p : filter.Poles) poles.push_back({p.Real, p.Imaginary});
    const double passband = c.type == kLP ? r.gainDb.front() : r.gainDb.back();
    // The poles describe a low-pass with its cut-off at w = 1. A high-pass is its mirror image, so
    // 1/w is used: at 2f it is compared with the low-pass at 0.5.
    const auto ideal = [&](double w) {
      return 20 * std::log10(double(vel::testing::AllPoleResponse(poles, c.type == kLP ? w : 1 / w)));
    };
    // The ideal curve is taken relative to its own level at the same end of the sweep, so both
    // sides of the comparison are differences from the passband.
    const double passbandIdeal = c.type == kLP ? ideal(1.0 / 64) : ideal(64);
    for (const double w : {0.5, 1.0, 2.0}) {
      EXPECT_NEAR(r.At(1000 * w) - passband, ideal(w) - passbandIdeal, 0.2) << filter.TemplateName << " at " << w;
    }
  }
}

TEST_F(FilterTemplatesEngineTest, LaddersBetweenFiftyOhms) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  const double f = 1e6;
  const struct {
    int method;
    int type;
    int approximation;
    int order;
    int rippleIndex;
    double expectedDb;  // 2 V(out)/V(source) at f; NAN: the pole row's ideal response
  } cases[] = {
      {TCGlorvanicFilter::kLadderCLC, kLP, TCGlorvanicFilter::kButterworth, 3, 3, -3.0103},
      {TCGlorvanicFilter::kLadderLCL, kHP, TCGlorvanicFilter::kChebyshev, 5, 2, -0.5},
      {TCGlorvanicFilter::kLadderCLC, kLP, TCGlorvanicFilter::kChebyshev, 4, 3, -1.0},
      {TCGlorvanicFilter::kLadderLCL, kLP, TCGlorvanicFilter::kBessel, 6, 3, NAN},
  };
  for (const auto& c : cases) {
    TCGlorvanicFilter filter = Filter(c.method, c.type, c.approximation, c.order, f, 50);
    filter.PassiveRippleIndex = c.rippleIndex;
    const Response r = Run(filter);
    if (r.gainDb.empty()) continue;
    // Between equal resistances, at most half the source voltage reaches the load, which is -6.02
    // dB. Adding 20 log10(2) brings a lossless passband to 0 dB. No passband level is subtracted,
    // so a loss in the ladder would show too.
    const double twice = 20 * std::log10(2.0);
    // NAN does not compare equal even to itself, so the rows without a fixed figure have to be
    // recognised by isnan.
    if (!std::isnan(c.expectedDb)) {
      EXPECT_NEAR(r.At(f) + twice, c.expectedDb, 0.02) << filter.TemplateName;
      continue;
    }
    std::vector<FilterPole> poles;
    for (const TCComplexPoleZero& p : filter.Poles) poles.push_back({p.Real, p.Imaginary});
    for (const double w : {0.5, 1.0, 2.0}) {
      // The one row that gets here is a low-pass, so w is used as it is, without the inversion a
      // high-pass would need.
      const double ideal = 20 * std::log10(double(vel::testing::AllPoleResponse(poles, w)));
      EXPECT_NEAR(r.At(f * w) + twice, ideal, 0.02) << filter.TemplateName << " at " << w;
    }
  }
}

}  // namespace
