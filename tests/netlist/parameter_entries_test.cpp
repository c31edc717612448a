// The sweepable parameters a netlist gathers: "NONE" and the temperature
// first, an entry per part that the default library describes, the
// schematic's own parameter list last; entries of parts that are gone or
// left out of the netlist are dropped, kept ones keep their sweeps.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/data_folders.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/netlist/scoped_default_library.h"

namespace {

using vel::testing::DrawnCircuitFixture;

class ParameterEntriesTest : public DrawnCircuitFixture {
 protected:
  void TearDown() override {
    DropTestLibraries();
    DrawnCircuitFixture::TearDown();
  }
  void DropTestLibraries() { library_.reset(); }
  // The default library as the program reads it (the shipped one, or a
  // text of the test's own), read from a temporary copy and filed under
  // the default folder, where the netlister looks for it.
  void LoadDefaultLibrary(const std::string& text) {
    library_.emplace(folder_.File("lib/"), text);
    ASSERT_TRUE(library_->Loaded());
  }
  void LoadShippedLibrary() { LoadDefaultLibrary(vel::testing::ShippedDefaultLibraryText()); }
  static TCSelectParameter Entry(const std::string& name, int enabled = 0, double start = 1.0) {
    TCSelectParameter entry;
    entry.ComponentName = name;
    entry.Sweep.Enabled = enabled;
    entry.Sweep.Start = start;
    return entry;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TCSelectParameter& entry : netlist_.Setup().Parametric.Entries) {
      names.push_back(entry.ComponentName);
    }
    return names;
  }
  const TCSelectParameter& At(size_t index) const {
    return netlist_.Setup().Parametric.Entries.at(index);
  }
  static std::vector<std::string> ItemNames(const TCSpiceParameters* set) {
    std::vector<std::string> names;
    if (set != nullptr) {
      for (const TCNameValueData& item : set->items) names.push_back(item.name);
    }
    return names;
  }

  std::optional<vel::testing::ScopedDefaultLibrary> library_;
};

TEST_F(ParameterEntriesTest, EveryPartOfADescribedKindGetsAnEntryBetweenTheFixedOnesAndTheSchematics) {
  LoadShippedLibrary();
  DrawDivider();
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  ASSERT_EQ(Names(), (std::vector<std::string>{"NONE", ".TEMP", "V1", "R1", "R2", "SchParams"}));
  struct Case {
    size_t index;
    const char* model;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {0, "VirtualNoParameters_XN", {}},
      {1, "VirtualTemperature_XN", {"TEMP"}},
      {2, "VirtualDCSource_XN", {"DCVALUE", "ACVALUE", "PHASE", "IMD1", "IMD2"}},
      {3, "VirtualResistor_XN", {"R"}},
      {4, "VirtualResistor_XN", {"R"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const TCSpiceParameters* set = At(c.index).ParameterSet;
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->identity.name, c.model);
    EXPECT_EQ(ItemNames(set), c.items);
  }
  // A new entry starts on its set's first parameter.
  EXPECT_EQ(At(2).ParameterName, "DCVALUE");
  EXPECT_EQ(At(2).ParameterIndex, 0);
  // The schematic's entry lists the set-up's own parameters.
  EXPECT_EQ(At(5).ParameterSet, &netlist_.Setup().Parameters);
}

TEST_F(ParameterEntriesTest, KeptEntriesKeepTheirSweepsAndEntriesOfMissingPartsGo) {
  LoadShippedLibrary();
  DrawDivider();
  // R2 left out of the netlist: its entry goes with R9's, whose part is
  // gone; R1's sweep and the temperature's stay. R3, on no net, writes no
  // line but is a part of the schematic.
  parts_.at("R2")->record.extension.Values.resize(2, 1.0f);
  parts_.at("R2")->record.extension.Values[1] = 0.0f;
  Place(vel::testing::kResistorEntry, "R3", {640, 480}, "1k", 1);
  TCSelectParameter schematic = Entry("SchParams", 0, 7.0);
  schematic.Sweep.Kind = TCSweepData::kOctave;
  schematic.Sweep.SweepTarget = 3;
  TCSelectParameter old0 = Entry("NONE");
  TCSelectParameter temperature = Entry(".TEMP", 0, 50.0);
  TCSelectParameter r1 = Entry("R1", 1, 2000.0);
  r1.Sweep.Kind = TCSweepData::kDecade;
  r1.Sweep.SweepTarget = 4;
  r1.ParameterName = "R";
  // "NONE" takes the selected entry's sweep kind and target, the
  // schematic's own entry too; the selection follows its entry by name.
  struct Case {
    int32_t selected;
    const char* name;
    int32_t kind, target, selectedAfter;
  };
  for (const Case& c : {Case{4, "R1", TCSweepData::kDecade, 4, 2},
                        Case{5, "SchParams", TCSweepData::kOctave, 3, 5}}) {
    SCOPED_TRACE(c.name);
    setup_.Parametric.Entries = {old0, temperature, Entry("R9", 1), Entry("R2"), r1, schematic};
    setup_.Parametric.SelectedIndex = c.selected;
    setup_.Parametric.ComponentName = c.name;
    ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    ASSERT_EQ(Names(), (std::vector<std::string>{"NONE", ".TEMP", "R1", "V1", "R3", "SchParams"}));
    EXPECT_EQ(At(1).Sweep.Start, 50.0);
    EXPECT_EQ(At(2).Sweep.Enabled, 1);
    EXPECT_EQ(At(2).Sweep.Start, 2000.0);
    EXPECT_EQ(At(2).ParameterName, "R");
    ASSERT_NE(At(2).ParameterSet, nullptr);
    EXPECT_EQ(At(2).ParameterSet->identity.name, "VirtualResistor_XN");
    EXPECT_EQ(At(5).Sweep.Start, 7.0);
    EXPECT_EQ(At(0).Sweep.Kind, c.kind);
    EXPECT_EQ(At(0).Sweep.SweepTarget, c.target);
    EXPECT_EQ(netlist_.Setup().Parametric.SelectedIndex, c.selectedAfter);
  }
  EXPECT_EQ(netlist_.FindParameterEntry("R3"), 4);
  EXPECT_EQ(netlist_.FindParameterEntry("R9"), -1);
  EXPECT_EQ(netlist_.FindParameterEntry("r1"), -1);
}

// An entry of a part inside an instance ("R2:X1", R2 of the block X1's
// schematic; "R2:X1:X9" one level further down) names no part of these
// pages: it stays, sweep and all, while the block its path starts from
// is here, and goes with it. A path through a part that is no block
// leads nowhere.
TEST_F(ParameterEntriesTest, AnEntryInsideAnInstanceStaysWhileItsBlockIsHere) {
  LoadShippedLibrary();
  DrawDivider();
  TCSchematicObject& block = Place(vel::testing::kResistorEntry, "X1", {640, 480}, "HALF", 1);
  block.record.symbol.schematicPath = folder_.File("half.qvs");
  setup_.Parametric.Entries = {Entry("R2:X1", 1, 2000.0), Entry("R2:X1:X9", 1), Entry("R2:X7", 1),
                               Entry("R1:R2", 1)};
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const int kept = netlist_.FindParameterEntry("R2:X1");
  ASSERT_GE(kept, 0) << ::testing::PrintToString(Names());
  EXPECT_EQ(At(size_t(kept)).Sweep.Enabled, 1);
  EXPECT_EQ(At(size_t(kept)).Sweep.Start, 2000.0);
  EXPECT_GE(netlist_.FindParameterEntry("R2:X1:X9"), 0) << ::testing::PrintToString(Names());
  EXPECT_EQ(netlist_.FindParameterEntry("R2:X7"), -1) << "no block X7";
  EXPECT_EQ(netlist_.FindParameterEntry("R1:R2"), -1) << "R2 is no block";
}

TEST_F(ParameterEntriesTest, WithoutTheVirtualModelsOnlyThePartsAndTheSchematicEntryStay) {
  LoadDefaultLibrary(".MODEL VirtualResistor_XN SUBCKT_NOT_MODEL(R=1)\r\n\r\n"
                     ".SUBCKT VirtualTemperature_XN 1 2\r\nR1 1 2 1\r\n.ENDS\r\n\r\n");
  DrawDivider();
  setup_.Parametric.Entries = {Entry("R2", 1, 3.0)};
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  // A model of any type describes its kind; a subcircuit of a
  // description's name does not, nor does a model nobody wrote.
  ASSERT_EQ(Names(), (std::vector<std::string>{"R2", "R1", "SchParams"}));
  EXPECT_EQ(At(0).Sweep.Enabled, 1);
  EXPECT_EQ(At(0).Sweep.Start, 3.0);
  ASSERT_NE(At(0).ParameterSet, nullptr);
  EXPECT_EQ(ItemNames(At(0).ParameterSet), (std::vector<std::string>{"R"}));
}

TEST_F(ParameterEntriesTest, TheEntriesPointAtSetsThatOutliveTheNextNetlist) {
  LoadShippedLibrary();
  DrawDivider();
  ASSERT_TRUE(Netlist());
  const std::vector<TCSelectParameter> first = netlist_.Setup().Parametric.Entries;
  setup_.Parametric.Entries = first;
  ASSERT_TRUE(Netlist());
  DropTestLibraries();
  ASSERT_TRUE(Netlist());
  // The library is gone, the sets the first list points at are not.
  for (const TCSelectParameter& entry : first) {
    ASSERT_NE(entry.ParameterSet, nullptr) << entry.ComponentName;
    if (entry.ComponentName == "SchParams") continue;
    EXPECT_EQ(entry.ParameterSet->identity.name.rfind("Virtual", 0), 0u) << entry.ComponentName;
  }
}

}  // namespace

namespace {

// The output selection keeps what the netlist still holds, in any letter
// case and in each form a voltage is named, in a plain and in a worst-case
// run (whose quantity lists leave the sources out); the names of a
// deleted net and of a part that is gone go.
TEST_F(ParameterEntriesTest, TheOutputSelectionKeepsWhatTheNetlistHolds) {
  DrawDivider();
  const std::vector<std::string> valid = {"V(out)", "vm(OUT)", "VP(in)", "out",
                                          "I(V1)",  "R1[i]",   "v1[i]"};
  for (const int32_t mode : {0, int32_t(TCReRun::kModeWorstCase)}) {
    SCOPED_TRACE(mode);
    setup_.ReRun.Mode = mode;
    setup_.OutputSelect.Selected = valid;
    for (const char* gone : {"V(gone)", "VM(gone)", "gone", "R9[i]", "[i]"}) {
      setup_.OutputSelect.Selected.push_back(gone);
    }
    ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    EXPECT_EQ(netlist_.Setup().OutputSelect.Selected, valid);
  }
}

}  // namespace
