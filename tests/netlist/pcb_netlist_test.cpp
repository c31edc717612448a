// PCB netlists of one drawn schematic in the six formats, each against the
// file written out by hand, and the faults of the export.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/scope_exit.h"
#include "netlist/pcb_export.h"
#include "netlist/pcb_merge.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/support/permission_checks.h"

#include <algorithm>

namespace {

using vel::testing::DrawnCircuitFixture;
using vel::testing::ReadFileBytes;
using vel::testing::WriteFileBytes;
using namespace vel::testing::netlist_entries;
using vel::testing::kResistorEntry;
using vel::testing::kGroundEntry;

class PcbNetlistTest : public DrawnCircuitFixture {
 protected:
  void SetUp() override {
    DrawnCircuitFixture::SetUp();
    std::filesystem::create_directories(folder_.File("data"));
  }

  // The divider (V1, R1, R2 on "in", "out" and ground) and a transistor
  // stage beside it: Q1's base on "out", RC touching its collector without
  // a wire and fed from "in", R3 (left out of the PCB netlist) from the
  // emitter to a ground it touches.
  void DrawBoard() {
    DrawDivider();
    DrawStage();
  }
  // The board without V1: a bare wire brings "in" to R1.
  void DrawBoardWithoutSource() {
    Place(kResistorEntry, "R1", {160, 96}, "1k");
    Place(kResistorEntry, "R2", {320, 160}, "3k", 1);
    Place(kGroundEntry, "G1", {192, 320});
    const vel::Point in = End("R1", 0) - vel::Point(64, 0);
    const vel::Point out = End("R1", 1) + vel::Point(128, 0);
    Wire({in, End("R1", 0)});
    Wire({End("R1", 1), out});
    Wire({{End("R2", 0).x, End("R1", 1).y}, End("R2", 0)});
    const int32_t bus = 288;
    Wire({End("R2", 1), {End("R2", 1).x, bus}});
    Wire({{End("G1", 0).x, bus}, {End("R2", 1).x, bus}});
    Wire({{End("G1", 0).x, bus}, End("G1", 0)});
    FinishDrawing();
    NameNetAt(in, "in");
    NameNetAt(out, "out");
    DrawStage();
  }
  void DrawStage() {
    const vel::Point out = End("R1", 1) + vel::Point(128, 0);
    PlaceWithPinAt(kNpnEntry, "Q1", 1, out + vel::Point(192, 0));
    Wire({out, End("Q1", 1)});
    PlaceWithPinAt(kResistorEntry, "R3", 0, End("Q1", 2), "100", 1);
    PlaceWithPinAt(kGroundEntry, "G2", 0, End("R3", 1));
    PlaceWithPinAt(kResistorEntry, "RC", 1, End("Q1", 0), "4k7", 1);
    Wire({End("RC", 0), {End("RC", 0).x, 16}, {End("R1", 0).x, 16}, End("R1", 0)});
    FinishDrawing();
    // Sources are left out of PCB netlists unless the user takes them in.
    if (parts_.count("V1") != 0) {
      SetPcbData("V1", "BAT", "CELL", false);
      parts_.at("V1")->record.extension.Values.at(0) = 1.0f;
    }
    SetPcbData("R1", "0805", "RES", false);
    SetPcbData("R2", "0805", "RES", false);
    SetPcbData("Q1", "TO92", "2N3904", true);
    SetPcbData("R3", "0603", "RES", false);
    parts_.at("R3")->record.extension.Values.at(0) = 0.0f;
    SetPcbData("RC", "1206", "RES", false);
  }
  // The divider with Q1 as a diode on "out": its collector and its base
  // both wired to the net, its emitter to the ground bus.
  void DrawDiodeConnectedBoard() {
    DrawDivider();
    const vel::Point out = End("R1", 1) + vel::Point(128, 0);
    PlaceWithPinAt(kNpnEntry, "Q1", 1, out + vel::Point(192, 0));
    Wire({out, End("Q1", 1)});
    Wire({End("Q1", 0), {End("Q1", 0).x, 32}, {out.x, 32}, out});
    const int32_t bus = 288;
    Wire({End("Q1", 2), {End("Q1", 2).x, bus}, {End("R2", 1).x, bus}});
    FinishDrawing();
    SetPcbData("V1", "BAT", "CELL", false);
    parts_.at("V1")->record.extension.Values.at(0) = 1.0f;
    SetPcbData("R1", "0805", "RES", false);
    SetPcbData("R2", "0805", "RES", false);
    SetPcbData("Q1", "TO92", "2N3904", true);
  }
  // Every wire named `from` renamed `to`.
  void RenameNet(const std::string& from, const std::string& to) {
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      TCSchematicObject& wire = page_.GetObjectAt(i);
      if (wire.IsWire() && wire.record.LabelAt(vel::kWireNetLabel).text == from) {
        wire.record.LabelAt(vel::kWireNetLabel).text = to;
      }
    }
  }
  void SetPcbData(const std::string& designator, const std::string& package,
                  const std::string& name, bool hasValues) {
    TCSchematicObjectData& record = parts_.at(designator)->record;
    record.extension.Texts.at(0) = package;
    record.extension.Texts.at(1) = name;
    record.model.hasValues = hasValues ? 1 : 0;
  }

  bool Export(int code) {
    netlist_.SetTopLevel(1);
    return netlist_.CreateNetlist(Pages(), setup_, nullptr, code);
  }
  std::string NetPath() { return folder_.File("circuit.net"); }
  std::string DefaultFolder() { return folder_.File("data/Default"); }
  // The .net files left in the data folder.
  std::vector<std::string> HierarchyFilesLeft() {
    std::vector<std::string> left;
    if (!std::filesystem::exists(DefaultFolder())) return left;
    for (const auto& entry : std::filesystem::directory_iterator(DefaultFolder())) {
      if (entry.path().extension() == ".net") left.push_back(entry.path().filename().string());
    }
    return left;
  }
  bool AnyMessageHolds(const std::string& part) { return AnyMessageIn(netlist_, part); }
  static bool AnyMessageIn(const TCNetList& netlist, const std::string& part) {
    const auto& messages = netlist.Messages();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(part) != std::string::npos; });
  }

  vel::testing::ScopedDataFolders dataFolders_{folder_.File("data"), {}};
};

// The board's parts in page order: V1, R1, R2, Q1, R3 (left out), RC.
// Nets: "in", "out" and ground "0" from the wires in wire order, then
// Q1's collector (touching RC without a wire) and its emitter (touching
// only R3, which is left out) from the pins.
TEST_F(PcbNetlistTest, EachFormatIsWrittenAsByHand) {
  DrawBoard();
  const std::string protelParts =
      "[\r\nV1\r\nBAT\r\nDC 10\r\n\r\n\r\n]\r\n"
      "[\r\nR1\r\n0805\r\n1k\r\n\r\n\r\n]\r\n"
      "[\r\nR2\r\n0805\r\n3k\r\n\r\n\r\n]\r\n"
      "[\r\nQ1\r\nTO92\r\n2N3904\r\n\r\n\r\n]\r\n"
      "[\r\nRC\r\n1206\r\n4k7\r\n\r\n\r\n]\r\n";
  const std::string protelNets =
      "(\r\nin\r\nV1-1\r\nR1-1\r\nRC-1\r\n)\r\n"
      "(\r\nout\r\nR1-2\r\nR2-1\r\nQ1-2\r\n)\r\n"
      "(\r\n0\r\nV1-2\r\nR2-2\r\n)\r\n"
      "(\r\nNodeQ1_0\r\nQ1-1\r\nRC-2\r\n)\r\n"
      "(\r\nNodeQ1_2\r\nQ1-3\r\n)\r\n";
  struct Case {
    int code;
    std::string expected;
  };
  const Case cases[] = {
      {pcb_format::kGeneric,
       // Both ends named by their own pin numbers; on ground the other
       // end is "GND"; R3 keeps its place as two tabs.
       "V1\tCELL\tV1 1, R1 1\tV1 1, RC 1\tV1 2, GND\t\r\n"
       "R1\tRES\tR1 1, V1 1\tR1 1, RC 1\tR1 2, R2 1\tR1 2, Q1 2\t\r\n"
       "R2\tRES\tR2 1, R1 2\tR2 1, Q1 2\tR2 2, GND\t\r\n"
       "Q1\t2N3904\tQ1 1, RC 2\tQ1 2, R1 2\tQ1 2, R2 1\t\r\n"
       "\t\t\r\n"
       "RC\tRES\tRC 1, V1 1\tRC 1, R1 1\tRC 2, Q1 1\t\r\n"},
      {pcb_format::kOrcad,
       // Numbered by place, R3's number left out; every pin of Q1 listed,
       // the emitter alone on its net too. Flat mode: no closing line.
       "( {OrCAD PCB II Netlist Format}\r\n"
       " ( 00000001  BAT V1 DC 10\r\n  ( 1 in )\r\n  ( 2 0 )\r\n )\r\n"
       " ( 00000002 0805 R1 1k\r\n  ( 1 in )\r\n  ( 2 out )\r\n )\r\n"
       " ( 00000003 0805 R2 3k\r\n  ( 1 out )\r\n  ( 2 0 )\r\n )\r\n"
       " ( 00000004 TO92 Q1 2N3904\r\n  ( 1 NodeQ1_0 )\r\n  ( 2 out )\r\n  ( 3 NodeQ1_2 )\r\n )\r\n"
       " ( 00000006 1206 RC 4k7\r\n  ( 1 in )\r\n  ( 2 NodeQ1_0 )\r\n )\r\n"},
      {pcb_format::kEagle,
       "EAGLE Version 3.55\r\n\r\nNetlist " + NetPath() + "\r\n\r\nNet\tPart\tPad\tPin\tSheet \r\n\r\n"
       "in\tV1\t1\t+\t1\r\n\tR1\t1\t+\t1\r\n\tRC\t1\t+\t1\r\n\t\r\n\r\n"
       "out\tR1\t2\t-\t1\r\n\tR2\t1\t+\t1\r\n\tQ1\t2\tb\t1\r\n\t\r\n\r\n"
       "0\tV1\t2\t-\t1\r\n\tR2\t2\t-\t1\r\n\t\r\n\r\n"
       "NodeQ1_0\tQ1\t1\tc\t1\r\n\tRC\t2\t-\t1\r\n\t\r\n\r\n"
       "NodeQ1_2\tQ1\t3\te\t1\r\n\t\r\n\r\n"},
      {pcb_format::kProtel, protelParts + protelNets},
      {pcb_format::kTango,
       protelParts +
           "(\r\nin\r\nV1,1\r\nR1,1\r\nRC,1\r\n)\r\n"
           "(\r\nout\r\nR1,2\r\nR2,1\r\nQ1,2\r\n)\r\n"
           "(\r\n0\r\nV1,2\r\nR2,2\r\n)\r\n"
           "(\r\nNodeQ1_0\r\nQ1,1\r\nRC,2\r\n)\r\n"
           "(\r\nNodeQ1_2\r\nQ1,3\r\n)\r\n"},
      {pcb_format::kPCLogic,
       // The component name, then the value unless the part names itself
       // by its component name.
       "[\r\nV1\r\nBAT\r\nCELL\r\nDC 10\r\n\r\n]\r\n"
       "[\r\nR1\r\n0805\r\nRES\r\n1k\r\n\r\n]\r\n"
       "[\r\nR2\r\n0805\r\nRES\r\n3k\r\n\r\n]\r\n"
       "[\r\nQ1\r\nTO92\r\n2N3904\r\n\r\n\r\n]\r\n"
       "[\r\nRC\r\n1206\r\nRES\r\n4k7\r\n\r\n]\r\n" +
           protelNets},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(Export(c.code)) << ::testing::PrintToString(netlist_.Messages());
    EXPECT_EQ(ReadFileBytes(NetPath()), c.expected);
    // What the level hands the merge: its text, or for Generic its nets,
    // from which the merge of the level alone writes its text again.
    const std::string handed = ReadFileBytes(netlist_.PCBHierarchyFile());
    if (c.code == pcb_format::kGeneric) {
      std::istringstream in(handed);
      std::vector<std::string> lines;
      ASSERT_TRUE(ReadPCBLines(in, lines));
      EXPECT_EQ(MergePCBLines(c.code, lines), c.expected);
    } else {
      EXPECT_EQ(handed, c.expected);
    }
    EXPECT_EQ(netlist_.PcbFormat(), c.code);
  }
}

// A level without parts, a sub-schematic instance or the root (which needs
// no source to be a board).
TEST_F(PcbNetlistTest, ALevelWithoutPartsGivesAnEmptyFileInEveryFormat) {
  for (int topLevel : {0, 1}) {
    netlist_.SetTopLevel(topLevel);
    for (int code : {1, 2, 4, 5, 6, 9}) {
      SCOPED_TRACE(::testing::Message() << "top level " << topLevel << ", code " << code);
      WriteFileBytes(NetPath(), "old");
      EXPECT_TRUE(netlist_.CreateNetlist(Pages(), setup_, nullptr, code, topLevel != 0 ? "" : "X1"))
          << ::testing::PrintToString(netlist_.Messages());
      EXPECT_EQ(ReadFileBytes(NetPath()), "");
    }
  }
  // The block formats merge an empty root into an empty file.
  for (int code : {pcb_format::kProtel, pcb_format::kTango, pcb_format::kPCLogic}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(Export(code)) << ::testing::PrintToString(netlist_.Messages());
    EXPECT_TRUE(netlist_.MergePCBSubNetlists(NetPath()));
    EXPECT_EQ(ReadFileBytes(NetPath()), "");
  }
}

// A board without any source (here the divider without V1) is a board all
// the same: each format lists what is left, as written out by hand.
TEST_F(PcbNetlistTest, ABoardWithoutSourcesIsExportedInEachFormat) {
  DrawBoardWithoutSource();
  const std::string protelNets =
      "(\r\nin\r\nR1-1\r\nRC-1\r\n)\r\n"
      "(\r\nout\r\nR1-2\r\nR2-1\r\nQ1-2\r\n)\r\n"
      "(\r\n0\r\nR2-2\r\n)\r\n"
      "(\r\nNodeQ1_0\r\nQ1-1\r\nRC-2\r\n)\r\n"
      "(\r\nNodeQ1_2\r\nQ1-3\r\n)\r\n";
  const std::string protelParts =
      "[\r\nR1\r\n0805\r\n1k\r\n\r\n\r\n]\r\n"
      "[\r\nR2\r\n0805\r\n3k\r\n\r\n\r\n]\r\n"
      "[\r\nQ1\r\nTO92\r\n2N3904\r\n\r\n\r\n]\r\n"
      "[\r\nRC\r\n1206\r\n4k7\r\n\r\n\r\n]\r\n";
  const std::pair<int, std::string> cases[] = {
      {pcb_format::kGeneric,
       // R2's ground pin has no other end left: no entry for it.
       "R1\tRES\tR1 1, RC 1\tR1 2, R2 1\tR1 2, Q1 2\t\r\n"
       "R2\tRES\tR2 1, R1 2\tR2 1, Q1 2\t\r\n"
       "Q1\t2N3904\tQ1 1, RC 2\tQ1 2, R1 2\tQ1 2, R2 1\t\r\n"
       "\t\t\r\n"
       "RC\tRES\tRC 1, R1 1\tRC 2, Q1 1\t\r\n"},
      {pcb_format::kOrcad,
       "( {OrCAD PCB II Netlist Format}\r\n"
       " ( 00000001  0805 R1 1k\r\n  ( 1 in )\r\n  ( 2 out )\r\n )\r\n"
       " ( 00000002 0805 R2 3k\r\n  ( 1 out )\r\n  ( 2 0 )\r\n )\r\n"
       " ( 00000003 TO92 Q1 2N3904\r\n  ( 1 NodeQ1_0 )\r\n  ( 2 out )\r\n  ( 3 NodeQ1_2 )\r\n )\r\n"
       " ( 00000005 1206 RC 4k7\r\n  ( 1 in )\r\n  ( 2 NodeQ1_0 )\r\n )\r\n"},
      {pcb_format::kEagle,
       "EAGLE Version 3.55\r\n\r\nNetlist " + NetPath() + "\r\n\r\nNet\tPart\tPad\tPin\tSheet \r\n\r\n"
       "in\tR1\t1\t+\t1\r\n\tRC\t1\t+\t1\r\n\t\r\n\r\n"
       "out\tR1\t2\t-\t1\r\n\tR2\t1\t+\t1\r\n\tQ1\t2\tb\t1\r\n\t\r\n\r\n"
       "0\tR2\t2\t-\t1\r\n\t\r\n\r\n"
       "NodeQ1_0\tQ1\t1\tc\t1\r\n\tRC\t2\t-\t1\r\n\t\r\n\r\n"
       "NodeQ1_2\tQ1\t3\te\t1\r\n\t\r\n\r\n"},
      {pcb_format::kProtel, protelParts + protelNets},
      {pcb_format::kTango,
       protelParts +
           "(\r\nin\r\nR1,1\r\nRC,1\r\n)\r\n"
           "(\r\nout\r\nR1,2\r\nR2,1\r\nQ1,2\r\n)\r\n"
           "(\r\n0\r\nR2,2\r\n)\r\n"
           "(\r\nNodeQ1_0\r\nQ1,1\r\nRC,2\r\n)\r\n"
           "(\r\nNodeQ1_2\r\nQ1,3\r\n)\r\n"},
      {pcb_format::kPCLogic,
       "[\r\nR1\r\n0805\r\nRES\r\n1k\r\n\r\n]\r\n"
       "[\r\nR2\r\n0805\r\nRES\r\n3k\r\n\r\n]\r\n"
       "[\r\nQ1\r\nTO92\r\n2N3904\r\n\r\n\r\n]\r\n"
       "[\r\nRC\r\n1206\r\nRES\r\n4k7\r\n\r\n]\r\n" +
           protelNets},
  };
  for (const auto& [code, expected] : cases) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(Export(code)) << ::testing::PrintToString(netlist_.Messages());
    EXPECT_EQ(ReadFileBytes(NetPath()), expected);
  }
}

TEST_F(PcbNetlistTest, AHierarchyFileThatCannotBeMadeKeepsTheOldNetlist) {
  DrawBoard();
  // A file where the data folder should be: nothing can be made inside it.
  std::filesystem::create_directories(folder_.File("data"));
  WriteFileBytes(DefaultFolder(), "not a folder");
  WriteFileBytes(NetPath(), "old");
  EXPECT_FALSE(Export(pcb_format::kProtel));
  EXPECT_TRUE(AnyMessageHolds("Error: Unable to write the PCB hierarchy file in "))
      << ::testing::PrintToString(netlist_.Messages());
  EXPECT_EQ(ReadFileBytes(NetPath()), "old");
  EXPECT_TRUE(netlist_.PCBHierarchyFile().empty());
}

TEST_F(PcbNetlistTest, AnInstanceThatCannotJoinTheHierarchyFileSaysSo) {
  DrawBoard();
  ASSERT_TRUE(Export(pcb_format::kProtel)) << ::testing::PrintToString(netlist_.Messages());
  const std::string hierarchy = netlist_.PCBHierarchyFile();
  const std::string rootText = ReadFileBytes(hierarchy);
  TCAnalysisSetup subSetup;
  subSetup.Copy(setup_);
  subSetup.SchematicPath = folder_.File("sub.qvs");
  subSetup.NetlistFilePath = folder_.File("sub.cir");
  subSetup.IncludeFiles = {folder_.File("sub.lib"), folder_.File("subModels.lib")};
  TCNetList instance;
  instance.SetTopLevel(0);
  instance.SetPCBHierarchyFile(hierarchy);
  std::filesystem::permissions(hierarchy, std::filesystem::perms::owner_read);
  vel::ScopeExit unlock([&] { std::filesystem::permissions(hierarchy, std::filesystem::perms::owner_all); });
  vel::testing::PermissionsBindThisThread bind;
  if (!bind.Bound()) GTEST_SKIP() << "the file's permissions cannot bind this thread";
  EXPECT_FALSE(instance.CreateNetlist(Pages(), subSetup, nullptr, pcb_format::kProtel, "X1"));
  EXPECT_TRUE(AnyMessageIn(instance, "Error: Unable to write the PCB hierarchy file " + hierarchy))
      << ::testing::PrintToString(instance.Messages());
  EXPECT_EQ(ReadFileBytes(hierarchy), rootText);
}

// The board twice: as the root and as a sub-schematic instance "X1" that
// writes beside a schematic of its own and extends the root's hierarchy
// file; the merge gathers both levels.
TEST_F(PcbNetlistTest, AnInstanceQualifiesItsDesignatorsAndTheMergeGathersBothLevels) {
  DrawBoard();
  TCAnalysisSetup subSetup;
  subSetup.Copy(setup_);
  subSetup.SchematicPath = folder_.File("sub.qvs");
  subSetup.NetlistFilePath = folder_.File("sub.cir");
  subSetup.IncludeFiles = {folder_.File("sub.lib"), folder_.File("subModels.lib")};
  struct Case {
    int code;
    std::string instanceText;  // what the instance writes beside its schematic
    std::string merged;        // the root's file after the merge
  };
  const Case cases[] = {
      {pcb_format::kProtel,
       "[\r\nV1:X1\r\nBAT\r\nDC 10\r\n\r\n\r\n]\r\n"
       "[\r\nR1:X1\r\n0805\r\n1k\r\n\r\n\r\n]\r\n"
       "[\r\nR2:X1\r\n0805\r\n3k\r\n\r\n\r\n]\r\n"
       "[\r\nQ1:X1\r\nTO92\r\n2N3904\r\n\r\n\r\n]\r\n"
       "[\r\nRC:X1\r\n1206\r\n4k7\r\n\r\n\r\n]\r\n"
       "(\r\nin:X1\r\nV1:X1-1\r\nR1:X1-1\r\nRC:X1-1\r\n)\r\n"
       "(\r\nout:X1\r\nR1:X1-2\r\nR2:X1-1\r\nQ1:X1-2\r\n)\r\n"
       "(\r\n0\r\nV1:X1-2\r\nR2:X1-2\r\n)\r\n"
       "(\r\nNodeQ1_0:X1\r\nQ1:X1-1\r\nRC:X1-2\r\n)\r\n"
       "(\r\nNodeQ1_2:X1\r\nQ1:X1-3\r\n)\r\n",
       "[\r\nV1\r\nBAT\r\nDC 10\r\n\r\n\r\n]\r\n"
       "[\r\nR1\r\n0805\r\n1k\r\n\r\n\r\n]\r\n"
       "[\r\nR2\r\n0805\r\n3k\r\n\r\n\r\n]\r\n"
       "[\r\nQ1\r\nTO92\r\n2N3904\r\n\r\n\r\n]\r\n"
       "[\r\nRC\r\n1206\r\n4k7\r\n\r\n\r\n]\r\n"
       "[\r\nV1:X1\r\nBAT\r\nDC 10\r\n\r\n\r\n]\r\n"
       "[\r\nR1:X1\r\n0805\r\n1k\r\n\r\n\r\n]\r\n"
       "[\r\nR2:X1\r\n0805\r\n3k\r\n\r\n\r\n]\r\n"
       "[\r\nQ1:X1\r\nTO92\r\n2N3904\r\n\r\n\r\n]\r\n"
       "[\r\nRC:X1\r\n1206\r\n4k7\r\n\r\n\r\n]\r\n"
       // Only ground joins the levels: the instance's own nets are its own.
       "(\r\nin\r\nV1-1\r\nR1-1\r\nRC-1\r\n)\r\n"
       "(\r\nout\r\nR1-2\r\nR2-1\r\nQ1-2\r\n)\r\n"
       "(\r\n0\r\nV1-2\r\nR2-2\r\nV1:X1-2\r\nR2:X1-2\r\n)\r\n"
       "(\r\nNodeQ1_0\r\nQ1-1\r\nRC-2\r\n)\r\n"
       "(\r\nNodeQ1_2\r\nQ1-3\r\n)\r\n"
       "(\r\nin:X1\r\nV1:X1-1\r\nR1:X1-1\r\nRC:X1-1\r\n)\r\n"
       "(\r\nout:X1\r\nR1:X1-2\r\nR2:X1-1\r\nQ1:X1-2\r\n)\r\n"
       "(\r\nNodeQ1_0:X1\r\nQ1:X1-1\r\nRC:X1-2\r\n)\r\n"
       "(\r\nNodeQ1_2:X1\r\nQ1:X1-3\r\n)\r\n"},
      {pcb_format::kOrcad,
       // No header line for an instance; R3's place still counts.
       " ( 00000001  BAT V1:X1 DC 10\r\n  ( 1 in:X1 )\r\n  ( 2 0 )\r\n )\r\n"
       " ( 00000002 0805 R1:X1 1k\r\n  ( 1 in:X1 )\r\n  ( 2 out:X1 )\r\n )\r\n"
       " ( 00000003 0805 R2:X1 3k\r\n  ( 1 out:X1 )\r\n  ( 2 0 )\r\n )\r\n"
       " ( 00000004 TO92 Q1:X1 2N3904\r\n  ( 1 NodeQ1_0:X1 )\r\n  ( 2 out:X1 )\r\n  ( 3 NodeQ1_2:X1 )\r\n )\r\n"
       " ( 00000006 1206 RC:X1 4k7\r\n  ( 1 in:X1 )\r\n  ( 2 NodeQ1_0:X1 )\r\n )\r\n",
       {}},
      {pcb_format::kEagle,
       // No header for an instance.
       "in:X1\tV1:X1\t1\t+\t1\r\n\tR1:X1\t1\t+\t1\r\n\tRC:X1\t1\t+\t1\r\n\t\r\n\r\n"
       "out:X1\tR1:X1\t2\t-\t1\r\n\tR2:X1\t1\t+\t1\r\n\tQ1:X1\t2\tb\t1\r\n\t\r\n\r\n"
       "0\tV1:X1\t2\t-\t1\r\n\tR2:X1\t2\t-\t1\r\n\t\r\n\r\n"
       "NodeQ1_0:X1\tQ1:X1\t1\tc\t1\r\n\tRC:X1\t2\t-\t1\r\n\t\r\n\r\n"
       "NodeQ1_2:X1\tQ1:X1\t3\te\t1\r\n\t\r\n\r\n",
       "EAGLE Version 3.55\r\n\r\nNetlist " + NetPath() + "\r\n\r\nNet\tPart\tPad\tPin\tSheet \r\n\r\n"
       "in\tV1\t1\t+\t1\r\n\tR1\t1\t+\t1\r\n\tRC\t1\t+\t1\r\n\t\r\n\r\n"
       "out\tR1\t2\t-\t1\r\n\tR2\t1\t+\t1\r\n\tQ1\t2\tb\t1\r\n\t\r\n\r\n"
       "0\tV1\t2\t-\t1\r\n\tR2\t2\t-\t1\r\n\tV1:X1\t2\t-\t1\r\n\tR2:X1\t2\t-\t1\r\n\t\r\n\r\n"
       "NodeQ1_0\tQ1\t1\tc\t1\r\n\tRC\t2\t-\t1\r\n\t\r\n\r\n"
       "NodeQ1_2\tQ1\t3\te\t1\r\n\t\r\n\r\n"
       "in:X1\tV1:X1\t1\t+\t1\r\n\tR1:X1\t1\t+\t1\r\n\tRC:X1\t1\t+\t1\r\n\t\r\n\r\n"
       "out:X1\tR1:X1\t2\t-\t1\r\n\tR2:X1\t1\t+\t1\r\n\tQ1:X1\t2\tb\t1\r\n\t\r\n\r\n"
       "NodeQ1_0:X1\tQ1:X1\t1\tc\t1\r\n\tRC:X1\t2\t-\t1\r\n\t\r\n\r\n"
       "NodeQ1_2:X1\tQ1:X1\t3\te\t1\r\n\t\r\n\r\n"},
      {pcb_format::kGeneric,
       "V1:X1\tCELL\tV1:X1 1, R1:X1 1\tV1:X1 1, RC:X1 1\tV1:X1 2, GND\t\r\n"
       "R1:X1\tRES\tR1:X1 1, V1:X1 1\tR1:X1 1, RC:X1 1\tR1:X1 2, R2:X1 1\tR1:X1 2, Q1:X1 2\t\r\n"
       "R2:X1\tRES\tR2:X1 1, R1:X1 2\tR2:X1 1, Q1:X1 2\tR2:X1 2, GND\t\r\n"
       "Q1:X1\t2N3904\tQ1:X1 1, RC:X1 2\tQ1:X1 2, R1:X1 2\tQ1:X1 2, R2:X1 1\t\r\n"
       ":X1\t\t\r\n"
       "RC:X1\tRES\tRC:X1 1, V1:X1 1\tRC:X1 1, R1:X1 1\tRC:X1 2, Q1:X1 1\t\r\n",
       // Every line again, the pins joined by net over both levels: only
       // ground is shared, so each ground pin has three partners.
       "V1\tCELL\tV1 1, R1 1\tV1 1, RC 1\tV1 2, GND\tV1 2, GND\tV1 2, GND\t\r\n"
       "R1\tRES\tR1 1, V1 1\tR1 1, RC 1\tR1 2, R2 1\tR1 2, Q1 2\t\r\n"
       "R2\tRES\tR2 1, R1 2\tR2 1, Q1 2\tR2 2, GND\tR2 2, GND\tR2 2, GND\t\r\n"
       "Q1\t2N3904\tQ1 1, RC 2\tQ1 2, R1 2\tQ1 2, R2 1\t\r\n"
       "\t\t\r\n"
       "RC\tRES\tRC 1, V1 1\tRC 1, R1 1\tRC 2, Q1 1\t\r\n"
       "V1:X1\tCELL\tV1:X1 1, R1:X1 1\tV1:X1 1, RC:X1 1\tV1:X1 2, GND\tV1:X1 2, GND\tV1:X1 2, GND\t\r\n"
       "R1:X1\tRES\tR1:X1 1, V1:X1 1\tR1:X1 1, RC:X1 1\tR1:X1 2, R2:X1 1\tR1:X1 2, Q1:X1 2\t\r\n"
       "R2:X1\tRES\tR2:X1 1, R1:X1 2\tR2:X1 1, Q1:X1 2\tR2:X1 2, GND\tR2:X1 2, GND\tR2:X1 2, GND\t\r\n"
       "Q1:X1\t2N3904\tQ1:X1 1, RC:X1 2\tQ1:X1 2, R1:X1 2\tQ1:X1 2, R2:X1 1\t\r\n"
       ":X1\t\t\r\n"
       "RC:X1\tRES\tRC:X1 1, V1:X1 1\tRC:X1 1, R1:X1 1\tRC:X1 2, Q1:X1 1\t\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(Export(c.code)) << ::testing::PrintToString(netlist_.Messages());
    const std::string rootText = ReadFileBytes(NetPath());
    TCNetList instance;
    instance.SetTopLevel(0);
    instance.SetPCBHierarchyFile(netlist_.PCBHierarchyFile());
    ASSERT_TRUE(instance.CreateNetlist(Pages(), subSetup, nullptr, c.code, "X1"))
        << ::testing::PrintToString(instance.Messages());
    EXPECT_EQ(ReadFileBytes(folder_.File("sub.net")), c.instanceText);
    // Generic lines name no nets: the levels hand the merge their nets
    // instead of their texts.
    if (c.code != pcb_format::kGeneric) {
      EXPECT_EQ(ReadFileBytes(netlist_.PCBHierarchyFile()), rootText + c.instanceText);
    }
    ASSERT_TRUE(netlist_.MergePCBSubNetlists(NetPath()));
    // OrCAD closes the list once.
    const std::string merged = c.code == pcb_format::kOrcad ? rootText + c.instanceText + ")\r\n" : c.merged;
    EXPECT_EQ(ReadFileBytes(NetPath()), merged);
    EXPECT_TRUE(HierarchyFilesLeft().empty());
  }
}

TEST_F(PcbNetlistTest, CodesWithoutAWriterWriteAnEmptyFileAndRefreshTheHierarchyFile) {
  DrawBoard();
  ASSERT_TRUE(Export(pcb_format::kProtel)) << ::testing::PrintToString(netlist_.Messages());
  const std::string protelHierarchy = netlist_.PCBHierarchyFile();
  ASSERT_FALSE(protelHierarchy.empty());
  EXPECT_EQ(ReadFileBytes(protelHierarchy), ReadFileBytes(NetPath()));
  for (int code : {3, 7, 8}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(Export(code)) << ::testing::PrintToString(netlist_.Messages());
    EXPECT_EQ(ReadFileBytes(NetPath()), "");
    ASSERT_FALSE(netlist_.PCBHierarchyFile().empty());
    EXPECT_EQ(std::filesystem::path(netlist_.PCBHierarchyFile()).parent_path(),
              std::filesystem::path(DefaultFolder()));
    EXPECT_EQ(ReadFileBytes(netlist_.PCBHierarchyFile()), "");
    EXPECT_EQ(HierarchyFilesLeft().size(), 1u) << "the last export's file replaces the one before";
    // No merge for these codes: the empty file stays, the hierarchy file goes.
    EXPECT_TRUE(netlist_.MergePCBSubNetlists(NetPath()));
    EXPECT_EQ(ReadFileBytes(NetPath()), "");
    EXPECT_TRUE(HierarchyFilesLeft().empty());
  }
}

TEST_F(PcbNetlistTest, TheMergeOfALevelAloneKeepsItsTextAndClosesOrcad) {
  DrawBoard();
  for (int code : {1, 2, 4, 5, 6, 9}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(Export(code)) << ::testing::PrintToString(netlist_.Messages());
    const std::string written = ReadFileBytes(NetPath());
    EXPECT_TRUE(netlist_.MergePCBSubNetlists(NetPath()));
    EXPECT_EQ(ReadFileBytes(NetPath()), code == pcb_format::kOrcad ? written + ")\r\n" : written);
    EXPECT_TRUE(HierarchyFilesLeft().empty());
    EXPECT_TRUE(netlist_.PCBHierarchyFile().empty());
  }
}

TEST_F(PcbNetlistTest, AStaleHierarchyFileOfAnotherExportIsNeitherReadNorTouched) {
  DrawBoard();
  std::filesystem::create_directories(DefaultFolder());
  const std::string stale = DefaultFolder() + "/Velmoranth.net";
  const std::string foreign = "[\r\nX9\r\nDIP\r\nX\r\n\r\n\r\n]\r\n(\r\nout\r\nX9-1\r\n)\r\n";
  WriteFileBytes(stale, foreign);
  ASSERT_TRUE(Export(pcb_format::kProtel)) << ::testing::PrintToString(netlist_.Messages());
  const std::string written = ReadFileBytes(NetPath());
  ASSERT_TRUE(netlist_.MergePCBSubNetlists(NetPath()));
  EXPECT_EQ(ReadFileBytes(NetPath()), written);
  EXPECT_EQ(ReadFileBytes(NetPath()).find("X9"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(stale), foreign);
  EXPECT_EQ(HierarchyFilesLeft(), std::vector<std::string>{"Velmoranth.net"});
}

TEST_F(PcbNetlistTest, AFolderThatCannotBeWrittenKeepsTheOldFileAndNamesIt) {
  DrawBoard();
  const std::string locked = folder_.File("locked");
  std::filesystem::create_directory(locked);
  const std::string net = locked + "/circuit.net";
  WriteFileBytes(net, "old");
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // The folder opens again however the test ends, a skip included.
  vel::ScopeExit unlock([&] { std::filesystem::permissions(locked, std::filesystem::perms::owner_all); });
  vel::testing::PermissionsBindThisThread bind;
  if (!bind.Bound()) GTEST_SKIP() << "the folder's permissions cannot bind this thread";
  // The control file is written elsewhere; only the .net lies in the
  // locked folder.
  setup_.NetlistFilePath = locked + "/circuit.cir";
  EXPECT_FALSE(Export(pcb_format::kProtel));
  EXPECT_TRUE(AnyMessageHolds("Error: Unable to write the PCB netlist " + net))
      << ::testing::PrintToString(netlist_.Messages());
  EXPECT_EQ(ReadFileBytes(net), "old");
  EXPECT_TRUE(HierarchyFilesLeft().empty()) << "no hierarchy file for a failed export";
}

TEST_F(PcbNetlistTest, AMergeThatCannotWriteLeavesTheWrittenFileWhole) {
  DrawBoard();
  const std::string locked = folder_.File("locked");
  std::filesystem::create_directory(locked);
  setup_.NetlistFilePath = locked + "/circuit.cir";
  const std::string net = locked + "/circuit.net";
  ASSERT_TRUE(Export(pcb_format::kOrcad)) << ::testing::PrintToString(netlist_.Messages());
  const std::string written = ReadFileBytes(net);
  ASSERT_FALSE(written.empty());
  {
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    vel::ScopeExit unlock([&] { std::filesystem::permissions(locked, std::filesystem::perms::owner_all); });
    vel::testing::PermissionsBindThisThread bind;
    if (!bind.Bound()) GTEST_SKIP() << "the folder's permissions cannot bind this thread";
    EXPECT_FALSE(netlist_.MergePCBSubNetlists(net));
  }
  EXPECT_TRUE(AnyMessageHolds("Error: Unable to write the PCB netlist " + net));
  EXPECT_EQ(ReadFileBytes(net), written) << "the old file stays whole, without a half-written merge";
  std::vector<std::string> siblings;
  for (const auto& entry : std::filesystem::directory_iterator(locked)) siblings.push_back(entry.path().filename().string());
  EXPECT_EQ(siblings, std::vector<std::string>{"circuit.net"});
  EXPECT_TRUE(HierarchyFilesLeft().empty()) << "the hierarchy file goes on every path";
}

// Q1's collector and base share "out": each of the two pins lists the
// other among the net's pins, and every net block and pin line holds both.
TEST_F(PcbNetlistTest, TwoPinsOfOnePartOnOneNetAreBothWritten) {
  DrawDiodeConnectedBoard();
  const std::string parts =
      "[\r\nV1\r\nBAT\r\nDC 10\r\n\r\n\r\n]\r\n"
      "[\r\nR1\r\n0805\r\n1k\r\n\r\n\r\n]\r\n"
      "[\r\nR2\r\n0805\r\n3k\r\n\r\n\r\n]\r\n"
      "[\r\nQ1\r\nTO92\r\n2N3904\r\n\r\n\r\n]\r\n";
  const std::string dashNets =
      "(\r\nin\r\nV1-1\r\nR1-1\r\n)\r\n"
      "(\r\nout\r\nR1-2\r\nR2-1\r\nQ1-1\r\nQ1-2\r\n)\r\n"
      "(\r\n0\r\nV1-2\r\nR2-2\r\nQ1-3\r\n)\r\n";
  const std::pair<int, std::string> cases[] = {
      {pcb_format::kGeneric,
       "V1\tCELL\tV1 1, R1 1\tV1 2, GND\tV1 2, GND\t\r\n"
       "R1\tRES\tR1 1, V1 1\tR1 2, R2 1\tR1 2, Q1 1\tR1 2, Q1 2\t\r\n"
       "R2\tRES\tR2 1, R1 2\tR2 1, Q1 1\tR2 1, Q1 2\tR2 2, GND\tR2 2, GND\t\r\n"
       "Q1\t2N3904\tQ1 1, R1 2\tQ1 1, R2 1\tQ1 1, Q1 2\t"
       "Q1 2, R1 2\tQ1 2, R2 1\tQ1 2, Q1 1\tQ1 3, GND\tQ1 3, GND\t\r\n"},
      {pcb_format::kOrcad,
       "( {OrCAD PCB II Netlist Format}\r\n"
       " ( 00000001  BAT V1 DC 10\r\n  ( 1 in )\r\n  ( 2 0 )\r\n )\r\n"
       " ( 00000002 0805 R1 1k\r\n  ( 1 in )\r\n  ( 2 out )\r\n )\r\n"
       " ( 00000003 0805 R2 3k\r\n  ( 1 out )\r\n  ( 2 0 )\r\n )\r\n"
       " ( 00000004 TO92 Q1 2N3904\r\n  ( 1 out )\r\n  ( 2 out )\r\n  ( 3 0 )\r\n )\r\n"},
      {pcb_format::kEagle,
       "EAGLE Version 3.55\r\n\r\nNetlist " + NetPath() + "\r\n\r\nNet\tPart\tPad\tPin\tSheet \r\n\r\n"
       "in\tV1\t1\t+\t1\r\n\tR1\t1\t+\t1\r\n\t\r\n\r\n"
       "out\tR1\t2\t-\t1\r\n\tR2\t1\t+\t1\r\n\tQ1\t1\tc\t1\r\n\tQ1\t2\tb\t1\r\n\t\r\n\r\n"
       "0\tV1\t2\t-\t1\r\n\tR2\t2\t-\t1\r\n\tQ1\t3\te\t1\r\n\t\r\n\r\n"},
      {pcb_format::kProtel, parts + dashNets},
      {pcb_format::kTango,
       parts +
           "(\r\nin\r\nV1,1\r\nR1,1\r\n)\r\n"
           "(\r\nout\r\nR1,2\r\nR2,1\r\nQ1,1\r\nQ1,2\r\n)\r\n"
           "(\r\n0\r\nV1,2\r\nR2,2\r\nQ1,3\r\n)\r\n"},
      {pcb_format::kPCLogic,
       "[\r\nV1\r\nBAT\r\nCELL\r\nDC 10\r\n\r\n]\r\n"
       "[\r\nR1\r\n0805\r\nRES\r\n1k\r\n\r\n]\r\n"
       "[\r\nR2\r\n0805\r\nRES\r\n3k\r\n\r\n]\r\n"
       "[\r\nQ1\r\nTO92\r\n2N3904\r\n\r\n\r\n]\r\n" +
           dashNets},
  };
  for (const auto& [code, expected] : cases) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(Export(code)) << ::testing::PrintToString(netlist_.Messages());
    EXPECT_EQ(ReadFileBytes(NetPath()), expected);
    // The merge of the level alone keeps both pins (OrCAD gains its close).
    ASSERT_TRUE(netlist_.MergePCBSubNetlists(NetPath()));
    EXPECT_EQ(ReadFileBytes(NetPath()), code == pcb_format::kOrcad ? expected + ")\r\n" : expected);
  }
}

// The board's own setting decides: a part kept out of the SPICE netlist
// stays on the board with the nodes it touches (a wire, a ground, a pin of
// a netlisted part), and leaves it only when it is itself left out.
TEST_F(PcbNetlistTest, APartOutOfTheSpiceNetlistStaysOnTheBoardByItsOwnSetting) {
  DrawBoard();
  const auto setIncluded = [this](const std::string& designator, float spice, float pcb) {
    auto& values = parts_.at(designator)->record.extension.Values;
    values.resize(std::max<size_t>(values.size(), 2), 1.0f);
    values[0] = pcb;
    values[1] = spice;
  };
  const auto inSpice = [this](const std::string& designator) {
    const auto& lines = netlist_.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const TCNetListLine& line) { return line.ElementName == designator; });
  };
  // RC (from "in" to Q1's collector, which it touches without a wire)
  // and R3 (from Q1's emitter, which it touches, to a ground it touches)
  // out of simulation; R3 taken onto the board.
  setIncluded("RC", 0.0f, 1.0f);
  setIncluded("R3", 0.0f, 1.0f);
  ASSERT_TRUE(Export(pcb_format::kProtel)) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_FALSE(inSpice("RC"));
  EXPECT_FALSE(inSpice("R3"));
  EXPECT_TRUE(inSpice("R2"));
  EXPECT_EQ(ReadFileBytes(NetPath()),
            "[\r\nV1\r\nBAT\r\nDC 10\r\n\r\n\r\n]\r\n"
            "[\r\nR1\r\n0805\r\n1k\r\n\r\n\r\n]\r\n"
            "[\r\nR2\r\n0805\r\n3k\r\n\r\n\r\n]\r\n"
            "[\r\nQ1\r\nTO92\r\n2N3904\r\n\r\n\r\n]\r\n"
            "[\r\nR3\r\n0603\r\n100\r\n\r\n\r\n]\r\n"
            "[\r\nRC\r\n1206\r\n4k7\r\n\r\n\r\n]\r\n"
            "(\r\nin\r\nV1-1\r\nR1-1\r\nRC-1\r\n)\r\n"
            "(\r\nout\r\nR1-2\r\nR2-1\r\nQ1-2\r\n)\r\n"
            "(\r\n0\r\nV1-2\r\nR2-2\r\nR3-2\r\n)\r\n"
            "(\r\nNodeQ1_0\r\nQ1-1\r\nRC-2\r\n)\r\n"
            "(\r\nNodeQ1_2\r\nQ1-3\r\nR3-1\r\n)\r\n");
  // Off the board as well: R2 leaves it, its nets keep the other pins.
  setIncluded("R2", 0.0f, 0.0f);
  ASSERT_TRUE(Export(pcb_format::kProtel)) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_FALSE(inSpice("R2"));
  const std::string bytes = ReadFileBytes(NetPath());
  EXPECT_EQ(bytes.find("R2"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("(\r\nout\r\nR1-2\r\nQ1-2\r\n)\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("(\r\n0\r\nV1-2\r\nR3-2\r\n)\r\n"), std::string::npos) << bytes;
}

// A part on the board only whose pins touch nothing gives each pin a node
// named after itself: in an instance that node is the instance's own, or
// the merge would join the part's pins of two instances.
TEST_F(PcbNetlistTest, TheUntouchedPinsOfABoardOnlyPartAreEachInstancesOwn) {
  DrawBoard();
  Place(kResistorEntry, "J1", {800, 640}, "1k");
  SetPcbData("J1", "HDR", "PIN", false);
  auto& values = parts_.at("J1")->record.extension.Values;
  values.resize(std::max<size_t>(values.size(), 2), 1.0f);
  values[0] = 1.0f;  // on the board
  values[1] = 0.0f;  // off the simulation
  ASSERT_TRUE(Export(pcb_format::kProtel)) << ::testing::PrintToString(netlist_.Messages());
  TCAnalysisSetup subSetup;
  subSetup.Copy(setup_);
  subSetup.SchematicPath = folder_.File("sub.qvs");
  subSetup.NetlistFilePath = folder_.File("sub.cir");
  subSetup.IncludeFiles = {folder_.File("sub.lib"), folder_.File("subModels.lib")};
  for (const std::string id : {"X1", "X2"}) {
    TCNetList instance;
    instance.SetTopLevel(0);
    instance.SetPCBHierarchyFile(netlist_.PCBHierarchyFile());
    ASSERT_TRUE(instance.CreateNetlist(Pages(), subSetup, nullptr, pcb_format::kProtel, id))
        << id << ::testing::PrintToString(instance.Messages());
  }
  ASSERT_TRUE(netlist_.MergePCBSubNetlists(NetPath()));
  const std::string merged = ReadFileBytes(NetPath());
  for (const std::string level : {"", ":X1", ":X2"}) {
    for (const int pin : {0, 1}) {
      const std::string block = "(\r\nNodeJ1_" + std::to_string(pin) + level + "\r\nJ1" + level + "-" +
                                std::to_string(pin + 1) + "\r\n)\r\n";
      EXPECT_NE(merged.find(block), std::string::npos) << block << "\n" << merged;
    }
  }
}

// A net named ")" would stand alone on the line after its block's "(" and
// read as the block's end: the merge would cut the block short and lose
// its pins. It is refused, naming the net, before anything is written.
TEST_F(PcbNetlistTest, ANetNamedByABracketIsRefusedNamingTheNet) {
  DrawBoard();
  for (const char* bracket : {")", "("}) {
    SCOPED_TRACE(bracket);
    RenameNet("out", bracket);
    WriteFileBytes(NetPath(), "old");
    for (int code : {1, 2, 4, 5, 6, 9}) {
      EXPECT_FALSE(Export(code)) << code;
      EXPECT_TRUE(AnyMessageHolds(std::string("Netlist error: The net \"") + bracket + "\" on page "))
          << ::testing::PrintToString(netlist_.Messages());
      EXPECT_EQ(ReadFileBytes(NetPath()), "old");
      EXPECT_TRUE(HierarchyFilesLeft().empty());
    }
    RenameNet(bracket, "out");
  }
  ASSERT_TRUE(Export(pcb_format::kProtel)) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_NE(ReadFileBytes(NetPath()).find("(\r\nout\r\nR1-2\r\nR2-1\r\nQ1-2\r\n)\r\n"), std::string::npos);
}

TEST_F(PcbNetlistTest, TextsThatWouldBreakTheLinesAreRefusedNamingThePart) {
  struct Case {
    const char* why;
    size_t text;  // 0 package, 1 component name
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {"a tab in the package", 0, "SM\tD", "Netlist error: Part R1: its package name holds a line break or a tab"},
      {"a line feed in the component name", 1, "RES\nX", "Netlist error: Part R1: its component name holds a line break or a tab"},
      {"a carriage return in the package", 0, "SMD\r", "Netlist error: Part R1: its package name holds a line break or a tab"},
  };
  DrawBoard();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCSchematicObjectData& record = parts_.at("R1")->record;
    const std::string kept = record.extension.Texts.at(c.text);
    record.extension.Texts.at(c.text) = c.value;
    WriteFileBytes(NetPath(), "old");
    EXPECT_FALSE(Export(pcb_format::kProtel));
    EXPECT_TRUE(AnyMessageHolds(c.message)) << ::testing::PrintToString(netlist_.Messages());
    EXPECT_EQ(ReadFileBytes(NetPath()), "old");
    record.extension.Texts.at(c.text) = kept;
  }
  // A text that is a lone bracket would read as the edge of a block.
  struct EdgeCase {
    const char* text;
    std::string* where;
    const char* message;
  };
  TCSchematicObjectData& r1 = parts_.at("R1")->record;
  const EdgeCase edges[] = {
      {"(", &r1.LabelAt(2).text, "Netlist error: Part R1: its value is only \"(\""},
      {"[", &r1.extension.Texts.at(0), "Netlist error: Part R1: its package name is only \"[\""},
      {"]", &r1.extension.Texts.at(1), "Netlist error: Part R1: its component name is only \"]\""},
      {")", &r1.LabelAt(2).text, "Netlist error: Part R1: its value is only \")\""},
  };
  for (const EdgeCase& c : edges) {
    SCOPED_TRACE(c.text);
    const std::string kept = *c.where;
    *c.where = c.text;
    WriteFileBytes(NetPath(), "old");
    EXPECT_FALSE(Export(pcb_format::kProtel));
    EXPECT_TRUE(AnyMessageHolds(c.message)) << ::testing::PrintToString(netlist_.Messages());
    EXPECT_EQ(ReadFileBytes(NetPath()), "old");
    *c.where = kept;
  }
  // The part left out of the PCB netlist is not looked at.
  parts_.at("R3")->record.extension.Texts.at(0) = "a\tb";
  EXPECT_TRUE(Export(pcb_format::kProtel)) << ::testing::PrintToString(netlist_.Messages());
}

}  // namespace
