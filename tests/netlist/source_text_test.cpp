// Independent sources: the value text of every shape from its source
// record, with and without a document, and each shape as a voltage and a
// current source into 1k in ngspice against its formula.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "dialogs/records/generator_data.h"
#include "foundation/spice_value.h"
#include "netlist/source_spice_text.h"
#include "schematic/records/component_label_services.h"
#include "tests/engine/engine_process.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace {

using vel::testing::DrawnCircuitFixture;
using vel::testing::ReadFileBytes;
using Kind = TCGeneratorData::SourceKind;

// A document whose parameter "amp" is 2; any other text is read as a
// plain value.
class AmpDocument final : public ParameterExpressionContext {
 public:
  // Only the exact text "{amp}" is looked up; "1k" goes to the value parser and comes back as
  // 1000. An expected 2 in an amplitude can therefore only have come through the document.
  double EvaluateParameterExpression(std::string_view text) override {
    if (text == "{amp}") return 2.0;
    std::string plain(text);
    return ParseSpiceValueWithMeg(plain);
  }
  std::string FormatParameterList() override { return "amp=2"; }
};

// Sets just the three DC and AC texts: a DC kind gets DC 1 and AC 0, the others DC 0 and AC 1. The
// shape's own fields keep the defaults of TCGeneratorData, which the "just placed" rows below
// depend on.
TCGeneratorData PlacedSource(int32_t kind) {
  TCGeneratorData source;
  source.sourceKind = kind;
  const bool dcKind = kind == Kind::kDCVoltage || kind == Kind::kDCCurrent;
  source.dc.dcText = dcKind ? "1" : "0";
  source.dc.acText = dcKind ? "0" : "1";
  source.dc.phaseText = "0";
  return source;
}

// The empty-text rows show that the three texts are not treated alike. An empty DC is written as
// 0, an empty phase is left out after the AC value, and an empty AC takes the whole AC part with
// it, phase included.
TEST(SourceSpiceTextTest, EachShapeFromItsRecord) {
  struct Case {
    const char* name;
    std::function<void(TCGeneratorData&)> shape;
    int32_t kind;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"sine just placed", nullptr, Kind::kSineVoltage, "DC 0 AC 1 0 SIN 0 1 1k 0 0"},
      {"DC just placed", nullptr, Kind::kDCVoltage, "DC 1 AC 0 0"},
      {"pulse", nullptr, Kind::kPulseCurrent, "DC 0 AC 1 0 PULSE 0 10 0 1 1 48 100"},
      {"exponential", nullptr, Kind::kExponentialVoltage, "DC 0 AC 1 0 EXP 0 0 10 1 0 1"},
      {"SFFM", nullptr, Kind::kSFFMVoltage, "DC 0 AC 1 0 SFFM 0 1 1Meg 500m 1k"},
      {"PWL without points", nullptr, Kind::kPWLVoltage, "DC 0 AC 1 0 PWL"},
      {"PWL", [](TCGeneratorData& s) { s.pwl.points.pairs = {{0, 0}, {1e-3, 5}}; },
       Kind::kPWLCurrent, "DC 0 AC 1 0 PWL 0 0 1m 5"},
      {"never placed", [](TCGeneratorData& s) { s.sourceKind = 0; }, Kind::kDCVoltage,
       "DC 1 AC 0 0 "},
      // Typed texts are read as the program reads them: "1M" is mega here,
      // where SPICE would read milli.
      {"typed DC texts", [](TCGeneratorData& s) { s.dc.dcText = "1M"; s.dc.acText = "2.2u"; },
       Kind::kDCVoltage, "DC 1Meg AC 2.2u 0"},
      {"empty DC and phase", [](TCGeneratorData& s) { s.dc.dcText = ""; s.dc.phaseText = ""; },
       Kind::kDCVoltage, "DC 0 AC 0"},
      {"empty AC", [](TCGeneratorData& s) { s.dc.acText = ""; }, Kind::kDCVoltage, "DC 1"},
      {"expression left to the engine", [](TCGeneratorData& s) { s.dc.dcText = "{amp*2}"; },
       Kind::kDCVoltage, "DC {amp*2} AC 0 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The texts are filled in for the row's kind before `shape` changes the record. The "never
    // placed" row thus keeps the DC texts 1 and 0 while its kind becomes 0, and its expected text
    // ends in a space. A null `shape` leaves the record as made.
    TCGeneratorData source = PlacedSource(c.kind);
    if (c.shape) c.shape(source);
    EXPECT_EQ(GeneratorSpiceText(source, nullptr, 0), c.expected);
  }
}

// With a document "{amp}" is replaced by its value 2, whereas without one an expression passes
// through unchanged. A flag of 1 turns "AC 2 30" into "AC 0": the phase goes too, and the SIN part
// is untouched.
TEST(SourceSpiceTextTest, ADocumentEvaluatesTheTextsAndTheAcFlagSilencesAc) {
  AmpDocument document;
  TCGeneratorData source = PlacedSource(Kind::kSineVoltage);
  source.dc.acText = "2";
  source.dc.phaseText = "30";
  source.sine.amplitudeText = "{amp}";
  source.sine.frequencyText = "1k";
  EXPECT_EQ(GeneratorSpiceText(source, &document, 0), "DC 0 AC 2 30 SIN 0 2 1k 0 0");
  EXPECT_EQ(GeneratorSpiceText(source, &document, 1), "DC 0 AC 0 SIN 0 2 1k 0 0");
  // An empty DC text is written as 0 with a document as well, so the line does not change.
  source.dc.dcText = "";
  EXPECT_EQ(GeneratorSpiceText(source, &document, 1), "DC 0 AC 0 SIN 0 2 1k 0 0");
}

TEST(SourceSpiceTextTest, PwlPointsTheEngineRefusesAreNamed) {
  TCGeneratorData source = PlacedSource(Kind::kPWLVoltage);
  // GeneratorSpiceText still writes a bare "PWL" for this record; it is this check that reports
  // the empty list.
  EXPECT_EQ(PwlPointsFault(source), "has no PWL points");
  source.pwl.points.pairs = {{0, 0}, {1e-3, 1}, {1e-3, 2}};
  EXPECT_EQ(PwlPointsFault(source), "");  // an equal time is a step
  // Appends 0.5 ms after 1 ms, the first time that runs backwards. The message gives both times in
  // SPICE suffix form, 500u and 1m.
  source.pwl.points.pairs.push_back({0.5e-3, 0});
  EXPECT_EQ(PwlPointsFault(source), "has a PWL time (500u) before the one ahead of it (1m)");
  // Kinds other than PWL have no points to check and give an empty string, which means no fault.
  EXPECT_EQ(PwlPointsFault(PlacedSource(Kind::kSineVoltage)), "");
}

class SourceRunTest : public DrawnCircuitFixture {
 protected:
  // The source (entry = its kind) into R1 (1k) to ground; net "out".
  // Its designator's letter makes it a voltage or current source.
  void DrawSourceIntoLoad(const TCGeneratorData& source, const std::string& name) {
    // The source kind doubles as the number of the built-in drawing to place, so the kind must be
    // set before this is called.
    TCSchematicObjectData record = vel::testing::PlacedRecord(source.sourceKind, name.c_str());
    record.sourceData = std::make_unique<TCGeneratorData>(source);
    record.LabelAt(2).text = GeneratorSpiceText(source, nullptr, 0);
    PlaceRecord(std::move(record), name, {64, 160});
    Place(vel::testing::kResistorEntry, "R1", {320, 160}, "1k", 1);
    Place(vel::testing::kGroundEntry, "G1", {64, 320});
    // Two ground symbols tie the lower pins together through the ground net, so no wire between
    // them is needed.
    Place(vel::testing::kGroundEntry, "G2", {320, 320});
    Wire({End(name, 0), {End(name, 0).x, 96}, {End("R1", 0).x, 96}, End("R1", 0)});
    Wire({End(name, 1), End("G1", 0)});
    Wire({End("R1", 1), End("G2", 0)});
    FinishDrawing();
    NameNetAt(End("R1", 0), "out");
  }
  // The netlist in the program's own engine, as the run road starts it.
};

// Linear interpolation of a transient vector at time t.
double ValueAt(const vel::testing::RawPlot& plot, const std::string& name, double t) {
  // The vector is named by the caller because the two engines name it differently, "v(out)" and
  // "out". A time beyond the last point gives NAN and fails the comparison.
  const size_t n = plot.Points();
  for (size_t i = 1; i < n; ++i) {
    const double t0 = plot.Real("time", i - 1), t1 = plot.Real("time", i);
    if (t1 < t) continue;
    const double v0 = plot.Real(name, i - 1), v1 = plot.Real(name, i);
    return t1 == t0 ? v1 : v0 + (v1 - v0) * (t - t0) / (t1 - t0);
  }
  return NAN;
}

// PULSE 0.25 1 10u: low until its delay, then high for a second.
void SetSourceRunPulse(TCGeneratorData& s) {
  // Starts from a default pulse so that no earlier setting stays behind.
  s.pulse = TCPulseGeneratorData{};
  s.pulse.initialValue = 0.25;
  s.pulse.pulsedValue = 1.0;
  s.pulse.delay = 10e-6;
  s.pulse.riseTime = 1e-9;
  s.pulse.fallTime = 1e-9;
  // A width of 1 s and a period of 2 s lie far past the end of the run, so the pulse rises once at
  // 10 us and neither falls nor repeats. Samples at 5 us and 20 us stand clear of the 1 ns edge.
  s.pulse.pulseWidth = 1.0;
  s.pulse.period = 2.0;
}

TEST_F(SourceRunTest, EveryShapeAsVoltageAndCurrentSourceGivesItsFormula) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  using std::numbers::pi;
  // `at` is the time sampled and `expected` the formula's value there in volts or amperes. EXP at
  // 100 us is one time constant in, 1 - 1/e or about 0.632; SFFM at 30 us comes to about 0.918.
  struct Shape {
    const char* name;
    int32_t voltageKind;
    std::function<void(TCGeneratorData&)> set;
    double at;
    double expected;
  };
  const std::vector<Shape> shapes = {
      {"DC", Kind::kDCVoltage, [](TCGeneratorData& s) { s.dc.dcText = "0.75"; }, 5e-6, 0.75},
      {"SIN 0 1 1k", Kind::kSineVoltage, [](TCGeneratorData&) {}, 250e-6, 1.0},
      {"PULSE high", Kind::kPulseVoltage, SetSourceRunPulse, 20e-6, 1.0},
      {"PULSE low before its delay", Kind::kPulseVoltage, SetSourceRunPulse, 5e-6, 0.25},
      {"EXP 0 1 0 100u", Kind::kExponentialVoltage,
       [](TCGeneratorData& s) {
         s.exponential.pulsedValue = 1.0;
         s.exponential.riseDelay = 0.0;
         s.exponential.riseTimeConstant = 100e-6;
         s.exponential.fallDelay = 1.0;
       },
       100e-6, 1.0 - std::exp(-1.0)},
      {"PWL (0, 0), (1m, 5)", Kind::kPWLVoltage,
       [](TCGeneratorData& s) { s.pwl.points.pairs = {{0, 0}, {1e-3, 5}}; }, 0.5e-3, 2.5},
      {"SFFM 0 1 10k 0.5 1k", Kind::kSFFMVoltage,
       [](TCGeneratorData& s) { s.sffm.carrierFrequency = 10e3; },
       30e-6, std::sin(2 * pi * 10e3 * 30e-6 + 0.5 * std::sin(2 * pi * 1e3 * 30e-6))},
  };
  for (const Shape& shape : shapes) {
    // Each current kind is numbered six above the voltage kind of the same shape.
    for (const int32_t offset : {0, 6}) {
      SCOPED_TRACE(std::string(shape.name) + (offset != 0 ? " current" : " voltage"));
      // One fixture serves all the passes, so the previous drawing and its part table must go
      // before R1, G1 and G2 are placed again.
      page_.DeleteAllObjects();
      parts_.clear();
      TCGeneratorData source = PlacedSource(shape.voltageKind + offset);
      // Adding the offset before PlacedSource lets it recognise the DC current kind too. The AC
      // text is then emptied, which drops the AC part from the line, and only after that does the
      // row set its shape.
      source.dc.acText = "";
      shape.set(source);
      DrawSourceIntoLoad(source, offset != 0 ? "I1" : "V1");
      setup_.DC.OperatingPoint = 0;
      // The run goes a fifth past the sample, for example to 300 us for a sample at 250 us, so
      // that the interpolation has a point on either side.
      setup_.Transient.Sweep = TCSweepData{0.0, shape.at * 1.2, 0.0, TCSweepData::kLinear, 1};
      setup_.Transient.MaxStep = 100e-9;
      ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
      // ngspice itself, then the program's engine, which names a node's
      // vector by the node alone.
      for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "xspice" : "ngspice");
        // Both engines run the same netlist, made once above.
        const vel::testing::RawFile raw = own ? RunXspiceOnCircuit() : RunEngine();
        ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"))
                                       << ReadFileBytes(folder_.File("circuit.log"));
        const vel::testing::RawPlot* tran = raw.Find("Transient");
        ASSERT_NE(tran, nullptr);
        // A current source drives its current out of its first pin, through
        // the 1k load.
        const double scale = offset != 0 ? 1e3 : 1.0;
        // The magnitude is compared because the current source pulls the net negative. Its value
        // in amperes appears times 1000 across the 1k load, so 0.75 A is expected as 750 V, and
        // the tolerance grows with it from 1 mV to 1 V.
        EXPECT_NEAR(std::abs(ValueAt(*tran, own ? "out" : "v(out)", shape.at)),
                    scale * shape.expected, scale * 1e-3);
      }
    }
  }
}

}  // namespace

namespace {

// Needs no engine, so there is no skip: the backward time must stop the netlister itself, with the
// fault text from PwlPointsFault placed after the source's name.
TEST_F(SourceRunTest, APwlSourceTheEngineRefusesIsANetlistErrorNamingIt) {
  TCGeneratorData source = PlacedSource(Kind::kPWLVoltage);
  source.pwl.points.pairs = {{1e-3, 1}, {0.5e-3, 0}};
  DrawSourceIntoLoad(source, "V7");
  EXPECT_FALSE(Netlist());
  const auto& messages = netlist_.Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "Netlist error: Source V7 has a PWL time (500u) before the one ahead of it "
                      "(1m)"),
            messages.end())
      << ::testing::PrintToString(messages);
  // A refused netlist leaves no circuit file behind that an engine could be started on.
  EXPECT_FALSE(std::filesystem::exists(folder_.File("circuit.cir")));
}

}  // namespace
