// Digital parts on analog nets: with automatic converters on, a digital
// input pin is fed through an A/D bridge and a digital output drives its
// net through a D/A bridge, the control file carries both bridge
// subcircuits, and only one of the transient, DC sweep and AC analyses
// remains. A buffer between the divider's nets runs in the program's
// engine.

#include <gtest/gtest.h>

#include <algorithm>

#include "netlist/model_lookup.h"
#include "tests/engine/engine_process.h"
#include "tests/netlist/drawn_circuit_fixture.h"

namespace {

using vel::testing::DrawnCircuitFixture;
using vel::testing::ReadFileBytes;

using vel::testing::SingleModelLibrary;

class MixedModeTest : public DrawnCircuitFixture {
 protected:
  void SetUp() override {
    DrawnCircuitFixture::SetUp();
    previous_ = InstallNetlistModelLookup(&library_);
  }
  void TearDown() override {
    InstallNetlistModelLookup(previous_);
    DrawnCircuitFixture::TearDown();
  }
  // The divider with R1 replaced by the buffer XU1 from "in" to "out".
  void DrawBufferedDivider() {
    DrawDivider();
    TCSchematicObjectData& u1 = parts_.at("R1")->record;
    u1.componentKind = 0;
    u1.modelKind = TCSchematicObjectData::kSubcircuitModel;
    u1.model.identity.kind = TCDataBaseIdInfo::kSubcircuit;
    u1.model.identity.keyword = "SUBCKT";
    u1.model.identity.name = "DBUF";
    u1.model.identity.modelType = "X";
    u1.model.hasValues = 1;
    u1.LabelAt(2).text = "DBUF";
    u1.LabelAt(3).text = "XU1";
    setup_.OutputSelect.AutoConverters = 1;
    setup_.ReRun.Reserved.Texts.at(11) = "5";
    setup_.ReRun.Reserved.Values.at(34) = 0.0f;
    setup_.ReRun.Reserved.Values.at(35) = 1.0f;
    setup_.ReRun.Reserved.Values.at(37) = 1e-9f;
  }
  // The divider with R1 replaced by the digital inverter A1 (model INV1)
  // from "in" to "out".
  void DrawDigitalInverter() {
    InstallNetlistModelLookup(&inverterLibrary_);
    DrawDivider();
    TCSchematicObjectData& a1 = parts_.at("R1")->record;
    a1.componentKind = 0;
    a1.modelKind = TCSchematicObjectData::kSpiceModel;
    a1.model.identity.kind = TCDataBaseIdInfo::kModel;
    a1.model.identity.name = "INV1";
    a1.model.identity.modelType = "d_inverter";
    a1.model.hasValues = 1;
    a1.LabelAt(2).text = "INV1";
    a1.LabelAt(3).text = "A1";
    ASSERT_GE(a1.pins.size(), 2u);
    ASSERT_FALSE(a1.pins[0].parts.empty());
    ASSERT_FALSE(a1.pins[1].parts.empty());
    setup_.OutputSelect.AutoConverters = 1;
    setup_.ReRun.Reserved.Texts.at(11) = "5";
    setup_.ReRun.Reserved.Values.at(34) = 0.0f;
    setup_.ReRun.Reserved.Values.at(37) = 1e-9f;
  }
  std::string Line(size_t index) const { return netlist_.Lines().at(index).Text; }
  bool HasLine(const std::string& text) const {
    const auto& lines = netlist_.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const TCNetListLine& line) { return line.Text == text; });
  }
  bool HasCard(const std::string& text) const {
    const auto& lines = netlist_.ControlLines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
  std::string Log() const { return ::testing::PrintToString(netlist_.Messages()); }

  SingleModelLibrary library_ = vel::testing::DigitalBufferLibrary();
  SingleModelLibrary inverterLibrary_{
      "INV1", {TCNameValueData("rise_delay", 1e-9), TCNameValueData("fall_delay", 1e-9)},
      "d_inverter"};
  TCNetlistModelLookup* previous_ = nullptr;
};

TEST_F(MixedModeTest, DigitalPinsOnAnalogNetsAreBridged) {
  DrawBufferedDivider();
  setup_.Transient.Sweep.Enabled = 1;
  ASSERT_TRUE(Netlist()) << Log();
  const std::string ad = setup_.ReRun.MakeAutoADConverterName();
  const std::string da = setup_.ReRun.MakeAutoDAConverterName();
  EXPECT_EQ(ad, "5V_QV_Auto_A/D_XN");
  const int u1 = netlist_.FindComponentLine("XU1");
  ASSERT_GT(u1, 1);
  EXPECT_EQ(Line(size_t(u1)), "XU1 $in_1 $out_2 DBUF");
  // Each bridge stands before the part's own line.
  EXPECT_EQ(Line(size_t(u1) - 2), "XU1_0AutoAD in $in_1 " + ad);
  EXPECT_EQ(Line(size_t(u1) - 1), "XU1_1AutoAD $out_2 out " + da);
  EXPECT_TRUE(HasCard(".OPTIONS ADCV=5")) << ::testing::PrintToString(netlist_.ControlLines());
  for (const char* card :
       {".subckt 5V_QV_Auto_A/D_XN ain $dout", "c1 ain 0 1p", "a1 [ain] [$dout] adc",
        ".model adc adc_bridge(in_low=2.499 in_high=2.501 rise_delay=1n fall_delay=1n)",
        ".subckt 5V_QV_Auto_D/A_XN #din aout", "r1 1 aout 1", "a1 [#din] [1] dac",
        ".model dac dac_bridge(out_low=0.0 out_high=5 t_rise=1n t_fall=1n)"}) {
    EXPECT_TRUE(HasCard(card)) << card << "\n" << ::testing::PrintToString(netlist_.ControlLines());
  }
}

TEST_F(MixedModeTest, WithoutConvertersNothingIsBridged) {
  DrawBufferedDivider();
  setup_.OutputSelect.AutoConverters = 0;
  ASSERT_TRUE(Netlist()) << Log();
  EXPECT_TRUE(HasLine("XU1 in out DBUF"));
  const auto& cards = netlist_.ControlLines();
  EXPECT_TRUE(std::none_of(cards.begin(), cards.end(), [](const std::string& card) {
    return card.rfind(".OPTIONS ADCV", 0) == 0 || card.find("adc_bridge") != std::string::npos;
  }));
}

// The engine runs one analysis of a mixed-mode circuit; each analysis
// switched off is named in the log.
TEST_F(MixedModeTest, OneAnalysisRemainsAndEachSwitchedOffIsNamed) {
  struct Case {
    int tran, dc, ac;
    const char* expected;  // the analysis cards that remain, by keyword
    size_t warnings;
    int dc2 = 0, temperatureDc = 0;  // the DC card's other sweeps
  };
  for (const Case& c : {Case{1, 1, 1, ".TRAN", 3}, Case{0, 1, 1, ".DC", 2},
                        Case{0, 0, 1, ".AC", 1}, Case{0, 0, 0, ".OP", 0},
                        Case{1, 1, 0, ".TRAN", 3, 1}, Case{1, 0, 0, ".TRAN", 2, 0, 1},
                        Case{0, 0, 1, ".DC", 2, 1}, Case{0, 0, 1, ".DC", 2, 0, 1}}) {
    SCOPED_TRACE(c.expected);
    page_.DeleteAllObjects();
    parts_.clear();
    DrawBufferedDivider();
    setup_.DC.OperatingPoint = 1;
    setup_.Transient.Sweep.Enabled = c.tran;
    setup_.DC.Sweep1.Enabled = c.dc;
    setup_.DC.Source1 = "V1";
    setup_.AC.Sweep.Enabled = c.ac;
    setup_.DC.Sweep2.Enabled = c.dc2;
    setup_.DC.Source2 = "V1";
    setup_.Temperature.Sweep = TCSweepData(0, 50, 25, TCSweepData::kLinear, c.temperatureDc, 1);
    TCGeneratorData& v1 = *parts_.at("V1")->record.sourceData;
    v1.sourceKind = TCGeneratorData::kDCVoltage;
    v1.dc.dcText = "10";
    v1.dc.acText = "1";
    ASSERT_TRUE(Netlist()) << Log();
    std::vector<std::string> analyses;
    for (const std::string& card : netlist_.ControlLines()) {
      for (const char* keyword : {".TRAN", ".DC", ".AC", ".OP"}) {
        if (card.rfind(std::string(keyword) + " ", 0) == 0 || card == keyword) {
          analyses.push_back(keyword);
        }
      }
    }
    EXPECT_EQ(analyses, std::vector<std::string>{c.expected});
    const auto& messages = netlist_.Messages();
    EXPECT_EQ(size_t(std::count_if(messages.begin(), messages.end(),
                                   [](const std::string& m) {
                                     return m.find("Mixed-mode circuit") != std::string::npos;
                                   })),
              c.warnings)
        << Log();
  }
}

// A digital device model on analog nets: its input (by electrical type:
// 2 a digital input, 3 a digital output, 1 an analog output) is fed
// through an A/D bridge, its output drives through a D/A bridge; a pin
// typed as an analog input is fed like an input and the log names it.
TEST_F(MixedModeTest, ADigitalDeviceOnAnalogNetsIsBridgedByItsPinsDirections) {
  ASSERT_NO_FATAL_FAILURE(DrawDigitalInverter());
  TCSchematicObjectData& a1 = parts_.at("R1")->record;
  struct Case {
    uint8_t firstType, secondType;
    const char* firstName;
    bool secondFed;  // pin 1 an input too
    const char* second;  // the bridge nodes of pin 1
    bool warned;         // a pin without a direction is named
  };
  const std::string ad = setup_.ReRun.MakeAutoADConverterName();
  const std::string da = setup_.ReRun.MakeAutoDAConverterName();
  // Pin 0 an input by its type, then by its "#" name; pin 1 an output by
  // either output type, then an input by its type, then of no direction.
  for (const Case& c : {Case{2, 3, "", false, "XA1_1AutoAD $out_2 out ", false},
                        Case{2, 1, "", false, "XA1_1AutoAD $out_2 out ", false},
                        Case{3, 2, "#a", true, "XA1_1AutoAD out $out_2 ", false},
                        Case{2, 0, "", true, "XA1_1AutoAD out $out_2 ", true}}) {
    SCOPED_TRACE(c.second);
    a1.pins[0].parts[0].flagB = c.firstType;
    a1.pins[0].parts[0].text = c.firstName;
    a1.pins[1].parts[0].flagB = c.secondType;
    ASSERT_TRUE(Netlist()) << Log();
    EXPECT_TRUE(HasLine("XA1_0AutoAD in $in_1 " + ad)) << Log();
    EXPECT_TRUE(HasLine(c.second + (c.secondFed ? ad : da))) << Log();
    const int line = netlist_.FindComponentLine("A1");
    ASSERT_GT(line, 0);
    EXPECT_EQ(netlist_.Lines().at(size_t(line)).Text.rfind("A1 $in_1 $out_2 ", 0), 0u)
        << netlist_.Lines().at(size_t(line)).Text;
    EXPECT_TRUE(HasCard(".OPTIONS ADCV=5"));
    const auto& messages = netlist_.Messages();
    EXPECT_EQ(std::any_of(messages.begin(), messages.end(),
                          [](const std::string& m) {
                            return m.rfind("Netlist warning", 0) == 0 &&
                                   m.find("Pin 2") != std::string::npos &&
                                   m.find("of A1") != std::string::npos;
                          }),
              c.warned)
        << Log();
  }
}

// The inverter between the divider's nets: a low input drives the output
// high, out_high through the D/A bridge's resistance into R2; a high input
// drives it to 0 V.
TEST_F(MixedModeTest, AnInverterFedFromAnAnalogNetRunsInTheEngine) {
  ASSERT_NO_FATAL_FAILURE(DrawDigitalInverter());
  TCSchematicObjectData& a1 = parts_.at("R1")->record;
  a1.pins[0].parts[0].flagB = TCSchematicPinData::kDigitalInput;
  a1.pins[1].parts[0].flagB = TCSchematicPinData::kDigitalOutput;
  const double bridgeOhms = 1000.0, high = 5.0, r2 = 3000.0;
  setup_.ReRun.Reserved.Values.at(35) = float(bridgeOhms);
  parts_.at("V1")->record.LabelAt(2).text = "DC 0 PULSE 0 10 500n 1n 1n 1 2";
  setup_.Transient.Sweep.Enabled = 1;
  setup_.Transient.Sweep.Start = 0.0;
  setup_.Transient.Sweep.Stop = 1e-6;
  setup_.Transient.MaxStep = 1e-8;
  ASSERT_TRUE(Netlist()) << Log();
  const vel::testing::RawFile raw = RunXspiceOnCircuit();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("circuit.log"))
                                 << ReadFileBytes(folder_.File("circuit.cir"));
  ASSERT_FALSE(raw.plots.empty());
  const vel::testing::RawPlot& tran = raw.plots.front();
  size_t beforeStep = 0;
  for (size_t i = 0; i < tran.Points(); ++i) {
    if (tran.Real("time", i) < 400e-9) beforeStep = i;
  }
  ASSERT_GT(beforeStep, 0u);
  EXPECT_NEAR(tran.Real("out", beforeStep), high * r2 / (r2 + bridgeOhms), 1e-6)
      << ReadFileBytes(folder_.File("circuit.cir"));
  EXPECT_NEAR(tran.Real("out", tran.Points() - 1), 0.0, 1e-6);
}

TEST_F(MixedModeTest, ABufferFedFromAnAnalogNetRunsInTheEngine) {
  DrawBufferedDivider();
  // The input steps from 0 to 10 V at 100 ns.
  parts_.at("V1")->record.LabelAt(2).text = "DC 0 PULSE 0 10 100n 1n 1n 1 2";
  setup_.Transient.Sweep.Enabled = 1;
  setup_.Transient.Sweep.Start = 0.0;
  setup_.Transient.Sweep.Stop = 1e-6;
  setup_.Transient.MaxStep = 1e-8;
  ASSERT_TRUE(Netlist()) << Log();
  const vel::testing::RawFile raw = RunXspiceOnCircuit();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("circuit.log"))
                                 << ReadFileBytes(folder_.File("circuit.cir"));
  ASSERT_FALSE(raw.plots.empty());
  const vel::testing::RawPlot& tran = raw.plots.front();
  // 0 V in is a logic 0, the D/A bridge's low level; 10 V a logic 1: the
  // bridge drives 5 V through 1 ohm into R2's 3k.
  EXPECT_NEAR(tran.Real("out", 0), 0.0, 1e-9);
  EXPECT_NEAR(tran.Real("out", tran.Points() - 1), 5.0 * 3000.0 / 3001.0, 1e-6);
}

// A bridge needs its logic level: an A/D voltage that is empty, unreadable
// or not positive stops the netlist with an error that names it.
TEST_F(MixedModeTest, AnAdVoltageThatIsNotAPositiveValueIsANetlistError) {
  for (const char* voltage : {"", "volts", "0", "-5"}) {
    SCOPED_TRACE(voltage);
    page_.DeleteAllObjects();
    parts_.clear();
    DrawBufferedDivider();
    setup_.ReRun.Reserved.Texts.at(11) = voltage;
    setup_.Transient.Sweep.Enabled = 1;
    EXPECT_FALSE(Netlist());
    const auto& messages = netlist_.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
      return m.rfind("Netlist error", 0) == 0 && m.find("A/D voltage") != std::string::npos;
    })) << Log();
  }
  page_.DeleteAllObjects();
  parts_.clear();
  DrawBufferedDivider();
  setup_.ReRun.Reserved.Texts.at(11) = "3.3";
  ASSERT_TRUE(Netlist()) << Log();
  EXPECT_TRUE(HasCard(".OPTIONS ADCV=3.3")) << ::testing::PrintToString(netlist_.ControlLines());
  EXPECT_TRUE(HasCard(".model dac dac_bridge(out_low=0.0 out_high=3.3 t_rise=1n t_fall=1n)"))
      << ::testing::PrintToString(netlist_.ControlLines());
}

}  // namespace
