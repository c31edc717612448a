// The control file's cards and the netlist's sections from set-ups as the
// setup sheet leaves them, and the control file written again for a run.

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/scope_exit.h"
#include "foundation/spice_value.h"
#include "tests/netlist/drawn_circuit_fixture.h"

namespace {

using vel::testing::DrawnCircuitFixture;
using vel::testing::ReadFileBytes;

// Each test draws the divider, changes the set-up or the parts' records, then runs Netlist(),
// which builds the netlist and saves its files in a temporary folder. Results are read back as
// control lines, messages or the bytes of the written files. DrawDivider() has to come first,
// because it fills the part map the tests look parts up in, and changes count only if made before
// the Netlist() or PrepareControlFile() call under test.
class ControlFileTest : public DrawnCircuitFixture {
 protected:
  // Compares whole lines, so trailing blanks count: the TEMP card ends in a blank, the METHOD card
  // does not.
  bool HasControlLine(const std::string& line) const {
    const auto& lines = netlist_.ControlLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(ControlFileTest, AnalysisCardsFollowTheSetup) {
  DrawDivider();
  parts_.at("V1")->record.sourceData->dc.acText = "1";
  // A decade sweep cannot begin at zero or end below it. The start of 0 and stop of -1 are
  // expected on the card as 1m and 1, with the 10 points kept.
  setup_.AC.Sweep = TCSweepData{0.0, -1.0, 10, TCSweepData::kDecade, 1};
  setup_.Transient.Sweep.Enabled = 1;
  setup_.Transient.Sweep.Start = 0;
  setup_.Transient.Sweep.Stop = 1e-3;
  setup_.Transient.MaxStep = 10e-6;
  setup_.Transient.UseInitialConditions = 1;
  setup_.Transient.PrintTransient = 1;
  auto& flags = setup_.SpiceOptions.FlagOptions;
  ASSERT_GE(flags.size(), 2u);
  flags[0].Name = "METHOD";
  // The leading blank and lower case are deliberate: the card must read METHOD=GEAR.
  flags[0].ValueText = " gear";
  flags[0].Include = 1;
  // A name that starts with a period and has no value is expected as a card of its own, without
  // .OPTIONS before it.
  flags[1].Name = ".PROBE";
  flags[1].ValueText = "";
  flags[1].Include = 1;
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_TRUE(HasControlLine(".OPTIONS TEMP=27 "));
  EXPECT_TRUE(HasControlLine(".OPTIONS METHOD=GEAR"));
  EXPECT_TRUE(HasControlLine(".PROBE"));
  EXPECT_TRUE(HasControlLine(".OP"));
  EXPECT_TRUE(HasControlLine(".AC DEC 10 1m 1"));
  EXPECT_TRUE(HasControlLine(".TRAN 10u 1m 0 10u  UIC"));
  EXPECT_TRUE(HasControlLine(".PRINT TRAN V(in)"));
  EXPECT_TRUE(HasControlLine(".PRINT TRAN I(V1)"));
}

TEST_F(ControlFileTest, NamesListsAndComponentLinesAreFoundByName) {
  DrawDivider();
  ASSERT_TRUE(Netlist());
  // The result is an index into Lines(). Zero means not found, as the wrong-case "r2" and the
  // absent "R9" show below.
  EXPECT_GT(netlist_.FindComponentLine("R2"), 0);
  EXPECT_EQ(netlist_.Lines().at(size_t(netlist_.FindComponentLine("R2"))).Text, "R2 out 0 3k ");
  EXPECT_EQ(netlist_.FindComponentLine("r2"), 0);
  EXPECT_EQ(netlist_.FindComponentLine("R9"), 0);
  EXPECT_TRUE(netlist_.IsPoleZeroNode("0"));
  EXPECT_TRUE(netlist_.IsPoleZeroNode("out"));
  EXPECT_FALSE(netlist_.IsPoleZeroNode(""));
  EXPECT_FALSE(netlist_.IsPoleZeroNode("OUT"));
  std::vector<std::string> outputs;
  for (const TCOutput& entry : netlist_.Setup().OutputNodes.Entries) outputs.push_back(entry.Name);
  // Sorted so that the check doesn't depend on the order in which outputs are gathered.
  std::sort(outputs.begin(), outputs.end());
  EXPECT_EQ(outputs, (std::vector<std::string>{"I(V1)", "V(0)", "V(in)", "V(out)"}));
  ASSERT_EQ(netlist_.Setup().Sources.Entries.size(), 1u);
  EXPECT_EQ(netlist_.Setup().Sources.Entries[0].Name, "V1");
}

TEST_F(ControlFileTest, TheControlFileIsWrittenAgainForARun) {
  DrawDivider();
  ASSERT_TRUE(Netlist());
  setup_.DC.OperatingPoint = 0;
  setup_.Transient.Sweep.Enabled = 1;
  // The set-up changed after the netlist was made, so this call alone must bring the new analyses
  // into both the lines and the file on disk.
  ASSERT_TRUE(netlist_.PrepareControlFile(Pages(), setup_, nullptr, 2));
  const std::string control = ReadFileBytes(folder_.File("circuitModels.lib"));
  std::string joined;
  for (const std::string& line : netlist_.ControlLines()) joined += line + "\r\n";
  EXPECT_EQ(control, joined);
  // The line ends on both sides matter: a bare ".OP" would also match the start of every .OPTIONS
  // card.
  EXPECT_EQ(control.find("\r\n.OP\r\n"), std::string::npos);
  EXPECT_NE(control.find("\r\n.TRAN "), std::string::npos);
}

TEST_F(ControlFileTest, TheNetlistReadsBackLineByLine) {
  DrawDivider();
  ASSERT_TRUE(Netlist());
  const std::string written = netlist_.SerializeRaw();
  TCNetList other;
  other.LoadRaw(written);
  EXPECT_EQ(other.SerializeRaw(), written);
  // Loading empty text leaves the lines already held as they were.
  other.LoadRaw("");
  EXPECT_EQ(other.SerializeRaw(), written);
}

TEST_F(ControlFileTest, ShortedSourcesAndMissingSourcesAreReported) {
  DrawDivider();
  // A second source across the first: each is reported shorted by the
  // other, and the netlist fails.
  Place(vel::testing::kSourceEntry, "V2", {64, 160}, "DC 5");
  EXPECT_FALSE(Netlist());
  const auto& shorted = netlist_.Messages();
  EXPECT_NE(std::find(shorted.begin(), shorted.end(), "Error: V1 is s/c by V2"), shorted.end())
      << ::testing::PrintToString(shorted);
  EXPECT_NE(std::find(shorted.begin(), shorted.end(), "Error: V2 is s/c by V1"), shorted.end());
  // Left out of the netlist, the second source shorts nothing.
  auto& v2 = parts_.at("V2")->record.extension.Values;
  // Grows the list without cutting a longer one. New entries are 1, so only entry 1, cleared next,
  // takes the part out.
  v2.resize(std::max<size_t>(v2.size(), 2), 1.0f);
  v2[1] = 0.0f;
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  // This only drops the map's pointer. The object stays on the page, so the loop below finds it by
  // its designator in label 3.
  parts_.erase("V1");
  // Without its source the divider cannot be simulated.
  for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
    if (page_.GetObjectAt(i).GetLabelText(3) == "V1") {
      page_.GetObjectAt(i).record.extension.Values.resize(2, 1.0f);
      page_.GetObjectAt(i).record.extension.Values[1] = 0.0f;  // not in the SPICE netlist
    }
  }
  EXPECT_FALSE(Netlist());
  EXPECT_EQ(netlist_.Messages().back(), "Error: No voltage or current sources on the schematic");
}

TEST_F(ControlFileTest, TheDeviceDesignerWritesItsLinesForSelectedParts) {
  DrawDivider();
  auto& run = setup_.ReRun.Reserved.Values;
  ASSERT_GT(run.size(), 33u);
  run[32] = 1.0f;  // designer run
  run[33] = 1.0f;  // MOSFETs left out: resistors are designed
  auto& r2 = parts_.at("R2")->record.extension.Values;
  r2.resize(std::max<size_t>(r2.size(), 6), 0.0f);
  r2[4] = 3.0f;  // a current to reach
  r2[5] = 0.001f;
  setup_.Transient.Sweep.Enabled = 1;
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const std::string cir = ReadFileBytes(folder_.File("circuit.cir"));
  // R2's 0.001f is slightly more than 0.001 once widened to double, hence 1.0000000474974513m,
  // written with its sign turned. R1 asks for no design and keeps its ordinary line.
  EXPECT_NE(cir.find("\r\nR1 in out 1k \r\nR$#R2 out 0 $R2 qvdesi $-1.0000000474974513m\r\n"),
            std::string::npos)
      << cir;
  EXPECT_GT(netlist_.FindComponentLine("R$#R2"), 0);
  // The cards end with the operating point.
  EXPECT_EQ(netlist_.ControlLines().at(netlist_.ControlLines().size() - 2), ".OP");
  // With resistors left out they are written as usual.
  run[33] = 2.0f;
  ASSERT_TRUE(Netlist());
  EXPECT_NE(ReadFileBytes(folder_.File("circuit.cir")).find("\r\nR2 out 0 3k \r\n"),
            std::string::npos);
}

// The shunt value and the design values are written with every digit
// they hold, even with one display digit.
TEST_F(ControlFileTest, ShuntAndDesignValuesKeepEveryDigit) {
  DrawDivider();
  auto& flags = setup_.SpiceOptions.FlagOptions;
  // Looked up by name, so the test doesn't depend on the option's place in the list.
  auto rshunt = std::find_if(flags.begin(), flags.end(),
                             [](const TCSpiceOptionsData& o) { return o.Name == "RSHUNT"; });
  ASSERT_NE(rshunt, flags.end());
  rshunt->Include = 1;
  rshunt->ValueText = "1.2345678Meg";
  auto& values = setup_.SpiceOptions.ValueOptions;
  ASSERT_GT(values.size(), 29u);
  values[29].Include = 1;
  // Entry 29 is written as qvdesv and entry 28 as qvdesi, with qvdesv first.
  values[29].Value = 1.2345678e-3;
  values[28].Include = 1;
  values[28].Value = -2.5e-7;
  auto& run = setup_.ReRun.Reserved.Values;
  ASSERT_GT(run.size(), 33u);
  run[32] = 1.0f;  // designer run
  const unsigned digits = GetSignificantDigits();
  SetSignificantDigits(1);
  const bool made = Netlist();
  // The digit count is global, so it is put back before the assertion, which would leave the test
  // early on failure and pass one digit on to later tests.
  SetSignificantDigits(digits);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_TRUE(HasControlLine(".OPTIONS RSHUNT=1.2345678MEG"))
      << ::testing::PrintToString(netlist_.ControlLines());
  const std::string cir = ReadFileBytes(folder_.File("circuit.cir"));
  EXPECT_NE(cir.find("\r\n*$#qvdesv=1.2345678e-003\r\n*$#qvdesi=-2.5e-007\r\n"),
            std::string::npos)
      << cir;
}

// Device quantities are saved as their type's first ones (a diode's
// current and power), and every one of them for an operating point.
TEST_F(ControlFileTest, DeviceQuantitiesAreSavedByTheirTypesFirstCount) {
  vel::testing::SingleModelLibrary library("D1N4148_XN", {}, "D");
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  // Runs even when an assertion ends the test early. Being declared after the library, it is
  // destroyed first, so the installed pointer never outlives the library.
  const vel::ScopeExit restore([previous] { InstallNetlistModelLookup(previous); });
  DrawDivider();
  PlaceWithPinAt(vel::testing::netlist_entries::kDiodeEntry, "D1", 0, End("R2", 0));
  PlaceWithPinAt(vel::testing::kGroundEntry, "G2", 0, End("D1", 1));
  for (const bool op : {false, true}) {
    SCOPED_TRACE(op);
    // Just one of the two analyses is on in each pass; SetUp() has already turned AC off.
    setup_.DC.OperatingPoint = op ? 1 : 0;
    setup_.Transient.Sweep.Enabled = op ? 0 : 1;
    ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    const std::string cir = ReadFileBytes(folder_.File("circuit.cir"));
    // Eight entries a line.
    const std::string diode = op ? "@D1[id] @D1[p] \r\n.SAVE @D1[gd] @D1[vd] " : "@D1[id] @D1[p] ";
    EXPECT_NE(cir.find("\r\n.SAVE @V1[i] @V1[p] @R1[i] @R1[p] @R2[i] @R2[p] " + diode + "\r\n"),
              std::string::npos)
        << cir;
  }
}

}  // namespace
