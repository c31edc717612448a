// Built-in parts placed with their shipped default models, netlisted and
// run in the program's engine, against values worked out by hand from the
// device equations and the figures the libraries give: the switching
// diode's forward drop near 1 mA, the small-signal NPN's current gain at
// its test point, the precision op-amp as a follower, the digital AND
// gate's truth table through the automatic bridges, and the transformer's
// voltage ratio from its K, L1 and L2, the controlled sources of the
// functional library by their gains, and the parts whose models ship with
// their figures (motors, lamp, optocoupler, Darlington, gain block, RC line,
// a transformer with one centre tap).

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "tests/netlist/builtin_parts_fixture.h"

namespace vel::testing {
namespace {

constexpr int kPrecisionOpAmpEntry = 68;
constexpr int kDigitalAndEntry = 73;
constexpr int kTwoWindingTransformerEntry = 67;
constexpr int kVoltageControlledCurrentEntry = 61;
constexpr int kCurrentControlledCurrentEntry = 62;

// The thermal voltage at the engine's 27 C.
const double kThermalVoltageAt27 = 1.380649e-23 * 300.15 / 1.602176634e-19;

class BuiltinPartValuesTest : public BuiltinPartsFixture {
 protected:
  // The operating point of the placed part's circuit; empty on a failure.
  const RawPlot* Run(RawFile& raw) {
    if (!Netlist()) {
      ADD_FAILURE() << ::testing::PrintToString(netlist_.Messages());
      return nullptr;
    }
    raw = RunXspiceOnCircuit();
    if (!raw.error.empty() || raw.plots.empty()) {
      ADD_FAILURE() << raw.error << "\n" << Log();
      return nullptr;
    }
    return &raw.plots.front();
  }
  // The secondary's AC voltage over the primary's at the sweep's first
  // point, the transformer's K, L1 and L2 set first unless `k` is null.
  void ExpectWindingRatio(TCSchematicObject* transformer, const char* k, const char* l1, const char* l2,
                          const char* primaryHigh, const char* primaryLow, const char* secondaryHigh,
                          const char* secondaryLow, double ratio) {
    ASSERT_NE(transformer, nullptr);
    if (k != nullptr) {
      transformer->record.LabelAt(4).value = k;
      transformer->record.LabelAt(5).value = l1;
      transformer->record.LabelAt(6).value = l2;
    }
    RawFile raw;
    ASSERT_NE(Run(raw), nullptr);
    const RawPlot* ac = raw.Find("AC");
    ASSERT_NE(ac, nullptr);
    const std::complex<double> primary = ac->Complex(primaryHigh, 0) - ac->Complex(primaryLow, 0);
    const std::complex<double> secondary = ac->Complex(secondaryHigh, 0) - ac->Complex(secondaryLow, 0);
    EXPECT_NEAR(std::abs(secondary) / std::abs(primary), ratio, 0.01 * ratio);
  }
  // A parameter of the part's library model.
  double ModelValue(const TCSchematicObject& part, const char* name) {
    const TCSpiceParameters* model = GetVelmoranthDataBase().FindModelParameters(part.record.model);
    if (model == nullptr) {
      ADD_FAILURE() << "no model " << part.record.model.identity.name;
      return 0.0;
    }
    TCSpiceParameters copy = *model;
    double value = 0.0;
    EXPECT_TRUE(copy.GetValue(name, value)) << name;
    return value;
  }
};

TEST_F(BuiltinPartValuesTest, TheDiodeDropsWhatItsEquationGivesNearOneMilliampere) {
  // 1.62 V through 1k: close to 1 mA through the diode.
  const TCSchematicObject* diode =
      PlaceAndWire(netlist_entries::kDiodeEntry, {{"DC 1.62", "1k"}, {"DC 0", "1"}});
  ASSERT_NE(diode, nullptr);
  RawFile raw;
  const RawPlot* op = Run(raw);
  ASSERT_NE(op, nullptr);
  const double current = (1.62 - op->Real("p0", 0)) / 1e3;
  const double drop = op->Real("p0", 0) - op->Real("p1", 0);
  ASSERT_NEAR(current, 1e-3, 0.05e-3);
  const double is = ModelValue(*diode, "IS"), n = ModelValue(*diode, "N"), rs = ModelValue(*diode, "RS");
  EXPECT_NEAR(drop, n * kThermalVoltageAt27 * std::log(1 + current / is) + current * rs, 1e-4);
  EXPECT_NEAR(drop, 0.62, 0.01) << "the figure the library states at 1 mA";
}

TEST_F(BuiltinPartValuesTest, TheNpnHasTheCurrentGainOfItsModelAtItsTestPoint) {
  // About 10 uA into the base from 5 V through 430k; the collector at 5 V
  // through 100 ohm, the emitter on ground.
  const TCSchematicObject* npn =
      PlaceAndWire(netlist_entries::kNpnEntry, {{"DC 5", "100"}, {"DC 5", "430k"}, {"DC 0", "1"}});
  ASSERT_NE(npn, nullptr);
  RawFile raw;
  const RawPlot* op = Run(raw);
  ASSERT_NE(op, nullptr);
  const double vc = op->Real("p0", 0), vb = op->Real("p1", 0), ve = op->Real("p2", 0);
  const double ib = (5 - vb) / 430e3, ic = (5 - vc) / 100;
  // The Gummel-Poon equations at the junction voltages inside the series
  // resistances.
  auto p = [&](const char* name) { return ModelValue(*npn, name); };
  const double vt = kThermalVoltageAt27;
  const double vbe = vb - ve - ib * p("RB") - (ib + ic) * p("RE");
  const double vbc = vb - vc - ib * p("RB") + ic * p("RC");
  const double ibe = p("IS") * (std::exp(vbe / (p("NF") * vt)) - 1);
  const double ibc = p("IS") * (std::exp(vbc / (p("NR") * vt)) - 1);
  const double leakC = p("ISC") * (std::exp(vbc / (p("NC") * vt)) - 1);
  const double base = ibe / p("BF") + p("ISE") * (std::exp(vbe / (p("NE") * vt)) - 1) + ibc / p("BR") + leakC;
  const double q1 = 1 / (1 - vbc / p("VAF") - vbe / p("VAR"));
  const double q2 = ibe / p("IKF") + ibc / p("IKR");
  const double qb = q1 * (1 + std::sqrt(1 + 4 * q2)) / 2;
  const double collector = (ibe - ibc) / qb - ibc / p("BR") - leakC;
  EXPECT_NEAR(ic / ib, collector / base, 0.01 * collector / base);
  EXPECT_GT(ic / ib, 150);
  EXPECT_LT(ic / ib, 300);
}

TEST_F(BuiltinPartValuesTest, TheOpAmpFollowerFollowsItsInputByItsOffsetAndBias) {
  // The input from 1 V through 1k; the inverting input on the output,
  // which drives 10k; the supplies at +-15 V.
  const TCSchematicObject* amp =
      PlaceAndWire(kPrecisionOpAmpEntry, {{"DC 1", "1k"}, {"DC 0", "", 4}, {"DC 15", "1"}, {"DC -15", "1"}, {"DC 0", "10k"}});
  ASSERT_NE(amp, nullptr);
  RawFile raw;
  const RawPlot* op = Run(raw);
  ASSERT_NE(op, nullptr);
  // The library's figures: 10 uV offset (the output low by it), 15 nA bias
  // drawn through the 1k, open-loop gain 1.8 million into 50 ohm.
  const double input = 1 - 15e-9 * 1e3 - 10e-6;
  const double gain = 1.8e6 * 10e3 / (10e3 + 50);
  EXPECT_NEAR(op->Real("p4", 0), input * gain / (1 + gain), 2e-6);
}

TEST_F(BuiltinPartValuesTest, TheDigitalAndGateKeepsItsTruthTableThroughTheBridges) {
  const struct {
    const char* in1;
    const char* in2;
    bool high;
  } rows[] = {{"DC 0.0", "DC 0.0", false}, {"DC 5", "DC 0.0", false}, {"DC 0.0", "DC 5", false},
              {"DC 5", "DC 5", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.in1) + ", " + row.in2);
    ASSERT_NE(PlaceAndWire(kDigitalAndEntry, {{row.in1, "1k"}, {row.in2, "1k"}, {"DC 0", "100k"}}), nullptr);
    RawFile raw;
    const RawPlot* op = Run(raw);
    ASSERT_NE(op, nullptr);
    const double out = op->Real("p2", 0);
    if (row.high) {
      EXPECT_GT(out, 2.5);
    } else {
      EXPECT_NEAR(out, 0.0, 1e-3);
    }
  }
}

TEST_F(BuiltinPartValuesTest, TheTransformerRatioFollowsItsKL1AndL2) {
  const struct {
    const char* k;
    const char* l1;
    const char* l2;
    double ratio;  // K sqrt(L2 / L1)
  } cases[] = {{nullptr, nullptr, nullptr, 0.99}, {".5", "4m", "1m", 0.25}};
  // 100 kHz, where the primary's reactance dwarfs the 1 ohm that feeds it;
  // the secondary open but for 1 Mohm.
  setup_.AC.Sweep = TCSweepData{1e5, 1e6, 1, TCSweepData::kDecade, 1};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    TCSchematicObject* transformer = PlaceAndWire(
        kTwoWindingTransformerEntry, {{"DC 0 AC 1", "1"}, {"DC 0", "1"}, {"DC 0", "1Meg"}, {"DC 0", "1"}});
    ExpectWindingRatio(transformer, c.k, c.l1, c.l2, "p0", "p1", "p2", "p3", c.ratio);
  }
}

// The controlled sources take their library models from the functional
// library, as the model page's selection gives them; the engine runs them
// by their element lines, the gain their value label holds. Output pins
// p0 and p1 each on 1k to ground: the source draws its current out of p0
// and drives it into p1.
TEST_F(BuiltinPartValuesTest, TheFunctionalLibrarySourcesRunByTheirGains) {
  const struct {
    int entry;
    const char* controlDrive;
    double outputCurrent;  // worked out from the control and the gain 1
  } cases[] = {
      // 1 mV across the control pins (no current into them) times 1 S.
      {kVoltageControlledCurrentEntry, "DC 1m", 1e-3},
      // 1 V over 2k through the control pins' sensing source, times 1.
      {kCurrentControlledCurrentEntry, "DC 1", 0.5e-3},
  };
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    TCSchematicObject* source = PlaceAndWire(c.entry, {{"DC 0", "1k"}, {"DC 0", "1k"}, {c.controlDrive, "1k"}, {"DC 0", "1k"}});
    ASSERT_NE(source, nullptr);
    TCComponentDataBaseData selection;
    selection.modelLibraryFile = source->record.model.identity.fileName;
    selection.modelLibraryFolder = source->record.model.identity.folder;
    selection.modelLibraryIndex = library.FindModelLibrary(selection.modelLibraryFolder + selection.modelLibraryFile);
    const TCModelDataBaseData* functional = library.modelDataBase.Library(selection.modelLibraryIndex);
    ASSERT_NE(functional, nullptr) << selection.modelLibraryFile << " is loaded";
    EXPECT_EQ(functional->fileName, "Functional.lib");
    selection.modelIndex = functional->models.Find(source->record.model.identity.name);
    ASSERT_GE(selection.modelIndex, 0) << source->record.model.identity.name;
    ASSERT_TRUE(library.ApplySelectedModel(selection, source->record));
    EXPECT_NE(source->record.model.hasValues, 0);
    EXPECT_EQ(source->record.LabelAt(2).text, "1") << "the gain stays the value";
    RawFile raw;
    const RawPlot* op = Run(raw);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(ReadFileBytes(folder_.File("circuitModels.lib")).find(source->record.model.identity.name),
              std::string::npos)
        << "no statement of a type the engine has no model for";
    EXPECT_NEAR(op->Real("p0", 0), -1e3 * c.outputCurrent, 1e-6);
    EXPECT_NEAR(op->Real("p1", 0), 1e3 * c.outputCurrent, 1e-6);
  }
}

// Operating points worked out from the figures each library statement
// gives. Pins are p0, p1, ... in pin order.
TEST_F(BuiltinPartValuesTest, ThePartsOfShippedDefaultsGiveTheirLibraryFigures) {
  using Drives = std::vector<PinDrive>;
  struct Case {
    int entry;
    const char* what;
    Drives drives;
    double (*measure)(const RawPlot& op);
    double expected;
    double tolerance;
  };
  const Case cases[] = {
      // 1 V through 1 + 1 ohm: at rest the motor's DC resistance is its
      // armature and the load of its back-EMF, RA + KE^2/B = 1 + 10 ohm.
      {165, "motor resistance", Drives{{"DC 1", "1"}, {"DC 0", "1"}},
       [](const RawPlot& op) { return (op.Real("p0", 0) - op.Real("p1", 0)) / (1 - op.Real("p0", 0)); }, 11.0,
       0.01},
      // The tacho gives KG * KE * I / B = 5 V per ampere of armature.
      {166, "tacho volts per armature ampere", Drives{{"DC 1", "1"}, {"DC 0", "1"}, {"DC 0", "1Meg"}, {"DC 0", "1"}},
       [](const RawPlot& op) { return (op.Real("p2", 0) - op.Real("p3", 0)) / (1 - op.Real("p0", 0)); }, 5.0,
       0.01},
      // 300 V through 10k: the arc holds about 100 V behind its 10k, so
      // (300 - 100.6) / 20k flows.
      {167, "lamp current", Drives{{"DC 300", "10k"}, {"DC 0", "1"}},
       [](const RawPlot& op) { return (300 - op.Real("p0", 0)) / 10e3; }, 9.97e-3, 0.1e-3},
      // Nearly 10 mA into the LED, the collector at 5 V through 100 ohm:
      // the phototransistor's base gets 5m of the LED current and BF 200
      // of that is 100 percent, a little more with the early voltage.
      {113, "current transfer ratio", Drives{{"DC 5", "390"}, {"DC 0", "1"}, {"DC 5", "100"}, {"DC 0", "1"}},
       [](const RawPlot& op) { return ((5 - op.Real("p2", 0)) / 100) / ((5 - op.Real("p0", 0)) / 390); }, 1.0,
       0.1},
      // Two base-emitter drops between base and emitter with 1 mA into the
      // base.
      {114, "Darlington base-emitter volts", Drives{{"DC 5", "10"}, {"DC 3.4", "2k"}, {"DC 0", "1"}},
       [](const RawPlot& op) { return op.Real("p1", 0) - op.Real("p2", 0); }, 1.4, 0.2},
      // 1 m of line is 1 kohm end to end, no current into its capacitance
      // at DC: 1 V over 1k, the line and 1k.
      {182, "RC line far end", Drives{{"DC 1", "1k"}, {"DC 0", "1k"}, {"DC 0", "1k"}},
       [](const RawPlot& op) { return op.Real("p1", 0); }, 1.0 / 3, 1e-6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(PlaceAndWire(c.entry, c.drives), nullptr);
    RawFile raw;
    const RawPlot* op = Run(raw);
    ASSERT_NE(op, nullptr);
    EXPECT_NEAR(c.measure(*op), c.expected, c.tolerance);
  }
}

// A primary of two coupled halves of L1/4 each: the whole primary is
// L1 (1 + K) / 2 and its mutual inductance with the secondary K sqrt(L1 L2),
// so an open secondary gives 2K / (1 + K) sqrt(L2 / L1).
TEST_F(BuiltinPartValuesTest, TheOneCentreTapTransformerRatioFollowsItsHalves) {
  constexpr int kOneCentreTapEntry = 172;
  const struct {
    const char* k;
    const char* l1;
    const char* l2;
    double ratio;
  } cases[] = {{nullptr, nullptr, nullptr, 2 * 0.99 / 1.99}, {".5", "4m", "1m", 2 * 0.5 / 1.5 * 0.5}};
  setup_.AC.Sweep = TCSweepData{1e5, 1e6, 1, TCSweepData::kDecade, 1};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    // The primary's ends fed, its tap open but for 1 Mohm; the secondary
    // open but for 1 Mohm.
    TCSchematicObject* transformer = PlaceAndWire(
        kOneCentreTapEntry, {{"DC 0 AC 1", "1"}, {"DC 0", "1Meg"}, {"DC 0", "1"}, {"DC 0", "1Meg"}, {"DC 0", "1"}});
    ExpectWindingRatio(transformer, c.k, c.l1, c.l2, "p0", "p2", "p3", "p4", c.ratio);
  }
}

}  // namespace
}  // namespace vel::testing
