// The merge of a hierarchy's PCB netlists, on hierarchy files written by
// hand: the root's text first, then each sub-schematic instance's.

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "netlist/pcb_export.h"
#include "netlist/pcb_merge.h"

namespace {

// Lines of a text whose lines end in CR LF.
std::vector<std::string> HierarchyLines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  EXPECT_TRUE(ReadPCBLines(in, lines));
  return lines;
}

std::string Merged(int code, const std::string& hierarchy) {
  const std::optional<std::string> merged = MergePCBLines(code, HierarchyLines(hierarchy));
  EXPECT_TRUE(merged.has_value());
  return merged.value_or("");
}

// The Protel root of a divider and an instance X1 of a sub-schematic that
// shares the net "out" and has a net "sub" of its own, twice.
const std::string kProtelRoot =
    "[\r\nR1\r\n0805\r\n1k\r\n\r\n\r\n]\r\n"
    "(\r\nin\r\nR1-1\r\n)\r\n"
    "(\r\nout\r\nR1-2\r\n)\r\n"
    "\r\n";
const std::string kProtelInstance =
    "[\r\nR5:X1\r\n0805\r\n2k\r\n\r\n\r\n]\r\n"
    "(\r\nout\r\nR5:X1-1\r\n)\r\n"
    "(\r\nsub\r\nR5:X1-2\r\n)\r\n";
const std::string kProtelSecondInstance =
    "[\r\nR5:X2\r\n0805\r\n2k\r\n\r\n\r\n]\r\n"
    "(\r\nsub\r\nR5:X2-2\r\n)\r\n";

TEST(PcbMergeTest, ProtelTangoAndPCLogicGatherComponentsThenNetsByName) {
  const std::string expected =
      "[\r\nR1\r\n0805\r\n1k\r\n\r\n\r\n]\r\n"
      "[\r\nR5:X1\r\n0805\r\n2k\r\n\r\n\r\n]\r\n"
      "[\r\nR5:X2\r\n0805\r\n2k\r\n\r\n\r\n]\r\n"
      "(\r\nin\r\nR1-1\r\n)\r\n"
      // The instance's pin joins the root's block of the same name.
      "(\r\nout\r\nR1-2\r\nR5:X1-1\r\n)\r\n"
      // Two instance nets no root net has: one block at the first's place.
      "(\r\nsub\r\nR5:X1-2\r\nR5:X2-2\r\n)\r\n";
  for (int code : {pcb_format::kProtel, pcb_format::kTango, pcb_format::kPCLogic}) {
    EXPECT_EQ(Merged(code, kProtelRoot + kProtelInstance + kProtelSecondInstance), expected) << code;
  }
}

// Texts that begin with a bracket are a part's value or a net's name, not
// the edge of a block: no net and no component line may go astray.
TEST(PcbMergeTest, TextsBeginningWithABracketStayInsideTheirBlocks) {
  const std::string root =
      "[\r\nR1\r\n0805\r\n(DNP)\r\n\r\n\r\n]\r\n"
      "[\r\nR2\r\n[SMD]\r\n)open\r\n\r\n\r\n]\r\n"
      "(\r\n[bus]\r\nR1-1\r\nR2-1\r\n)\r\n"
      "(\r\n(x)\r\nR1-2\r\n)\r\n";
  const std::string instance =
      "[\r\nR5:X1\r\n0805\r\n(DNP)\r\n\r\n\r\n]\r\n"
      "(\r\n[bus]\r\nR5:X1-1\r\n)\r\n"
      "(\r\n)x\r\nR5:X1-2\r\n)\r\n";
  const std::string expected =
      "[\r\nR1\r\n0805\r\n(DNP)\r\n\r\n\r\n]\r\n"
      "[\r\nR2\r\n[SMD]\r\n)open\r\n\r\n\r\n]\r\n"
      "[\r\nR5:X1\r\n0805\r\n(DNP)\r\n\r\n\r\n]\r\n"
      "(\r\n[bus]\r\nR1-1\r\nR2-1\r\nR5:X1-1\r\n)\r\n"
      "(\r\n(x)\r\nR1-2\r\n)\r\n"
      "(\r\n)x\r\nR5:X1-2\r\n)\r\n";
  for (int code : {pcb_format::kProtel, pcb_format::kTango, pcb_format::kPCLogic}) {
    EXPECT_EQ(Merged(code, root + instance), expected) << code;
    EXPECT_EQ(Merged(code, root), root) << code;
  }
  // A net named by a lone bracket is still a name: the line after "(".
  EXPECT_EQ(Merged(pcb_format::kProtel, "(\r\n[\r\nR1-1\r\n)\r\n(\r\n[\r\nR5:X1-1\r\n)\r\n"),
            "(\r\n[\r\nR1-1\r\nR5:X1-1\r\n)\r\n");
}

TEST(PcbMergeTest, ARootWithoutInstancesKeepsItsLines) {
  const std::string root =
      "[\r\nR1\r\n0805\r\n1k\r\n\r\n\r\n]\r\n(\r\nin\r\nR1-1\r\n)\r\n(\r\nout\r\nR1-2\r\n)\r\n";
  EXPECT_EQ(Merged(pcb_format::kProtel, root), root);
  // OrCAD gains the closing line no level writes in flat mode.
  const std::string orcad =
      "( {OrCAD PCB II Netlist Format}\r\n ( 00000001  0805 R1 1k\r\n  ( 1 in )\r\n  ( 2 out )\r\n )\r\n";
  EXPECT_EQ(Merged(pcb_format::kOrcad, orcad), orcad + ")\r\n");
}

TEST(PcbMergeTest, ANetBlockOfOnlyItsNameGainsThePinsOfLaterBlocks) {
  const std::string hierarchy =
      "(\r\nbare\r\n)\r\n"
      "(\r\nbare\r\nR2:X1-1\r\nR3:X1-1\r\n)\r\n"
      // Two lines: no net at all.
      "(\r\n)\r\n"
      // Cut short by the end of the file: dropped.
      "(\r\nlost\r\nR9-1\r\n";
  EXPECT_EQ(Merged(pcb_format::kProtel, hierarchy), "(\r\nbare\r\nR2:X1-1\r\nR3:X1-1\r\n)\r\n");
}

TEST(PcbMergeTest, OrcadListsTheBlocksOfAllLevelsUnderOneHeaderAndCloses) {
  const std::string root =
      "( {OrCAD PCB II Netlist Format}\r\n ( 00000001  0805 R1 1k\r\n  ( 1 in )\r\n  ( 2 out )\r\n )\r\n";
  const std::string instance = " ( 00000001  0805 R5:X1 2k\r\n  ( 1 out )\r\n  ( 2 sub )\r\n )\r\n";
  EXPECT_EQ(Merged(pcb_format::kOrcad, root + instance), root + instance + ")\r\n");
}

// Generic levels hand the merge their components and the nets of their
// pins: the instance's port net "out" carries the root's name, its own
// net "sub:X1" the instance's id.
TEST(PcbMergeTest, GenericJoinsThePinsOfEveryLevelByNet) {
  const std::string root =
      "C\tR1\tRES\r\nP\tR1\t1\tin\r\nP\tR1\t2\tout\r\n"
      "C\tV1\tCELL\r\nP\tV1\t1\tin\r\nP\tV1\t2\t0\r\n";
  const std::string instance =
      "C\tR5:X1\tRES\r\nP\tR5:X1\t1\tout\r\nP\tR5:X1\t2\tsub:X1\r\n"
      "C\tR6:X1\tRES\r\nP\tR6:X1\t1\tsub:X1\r\nP\tR6:X1\t2\t0\r\n"
      // A part left off the board keeps its line.
      "C\t:X1\t\r\n";
  EXPECT_EQ(Merged(pcb_format::kGeneric, root + instance),
            "R1\tRES\tR1 1, V1 1\tR1 2, R5:X1 1\t\r\n"
            "V1\tCELL\tV1 1, R1 1\tV1 2, GND\t\r\n"
            "R5:X1\tRES\tR5:X1 1, R1 2\tR5:X1 2, R6:X1 1\t\r\n"
            "R6:X1\tRES\tR6:X1 1, R5:X1 2\tR6:X1 2, GND\t\r\n"
            ":X1\t\t\r\n");
  // A line that is no record (a level cut short) takes none of the pins
  // after it onto the component before it.
  EXPECT_EQ(Merged(pcb_format::kGeneric, "C\tR1\tRES\r\nP\tR1\t1\tin\r\nC\tR2\r\nP\tR2\t1\tin\r\n"
                                         "C\tR3\tRES\r\nP\tR3\t1\tin\r\n"),
            "R1\tRES\tR1 1, R3 1\t\r\nR3\tRES\tR3 1, R1 1\t\r\n");
  // A part's name holding a tab keeps the part and its pins on the board.
  EXPECT_EQ(Merged(pcb_format::kGeneric, "C\tR1\tRES\t1%\r\nP\tR1\t1\tin\r\nC\tR3\tRES\r\nP\tR3\t1\tin\r\n"),
            "R1\tRES\t1%\tR1 1, R3 1\t\r\nR3\tRES\tR3 1, R1 1\t\r\n");
}

TEST(PcbMergeTest, EagleKeepsOneHeaderAndMergesNetsByName) {
  const std::string header =
      "EAGLE Version 3.55\r\n\r\nNetlist /w/amp.net\r\n\r\nNet\tPart\tPad\tPin\tSheet \r\n\r\n";
  const std::string root =
      "in\tR1\t1\tA\t1\r\n\t\r\n\r\n"
      "out\tR1\t2\tB\t1\r\n\tR2\t1\tA\t1\r\n\t\r\n\r\n"
      "empty\t\r\n\r\n";
  const std::string instance =
      "out\tR5:X1\t1\tA\t1\r\n\t\r\n\r\n"
      "empty\tR6:X1\t2\tB\t1\r\n\t\r\n\r\n"
      "sub\tR5:X1\t2\tB\t1\r\n\t\r\n\r\n";
  EXPECT_EQ(Merged(pcb_format::kEagle, header + root + instance),
            header +
                "in\tR1\t1\tA\t1\r\n\t\r\n\r\n"
                "out\tR1\t2\tB\t1\r\n\tR2\t1\tA\t1\r\n\tR5:X1\t1\tA\t1\r\n\t\r\n\r\n"
                "empty\tR6:X1\t2\tB\t1\r\n\t\r\n\r\n"
                "sub\tR5:X1\t2\tB\t1\r\n\t\r\n\r\n");
  // The root alone comes back as it was written.
  EXPECT_EQ(Merged(pcb_format::kEagle, header + root), header + root);
}

TEST(PcbMergeTest, FormatsWithoutAMergeLeaveTheRootsText) {
  for (int code : {0, 3, 7, 8, 10}) {
    EXPECT_FALSE(MergePCBLines(code, HierarchyLines(kProtelRoot)).has_value()) << code;
  }
}

TEST(PcbMergeTest, ALineOfFiveThousandCharactersIsReadWhole) {
  const std::string longName(5000, 'n');
  const std::string hierarchy = "(\r\n" + longName + "\r\nR1-1\r\n)\r\n(\r\n" + longName + "\r\nR2:X1-1\r\n)\r\n";
  const std::vector<std::string> lines = HierarchyLines(hierarchy);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1].size(), 5000u);
  EXPECT_EQ(Merged(pcb_format::kProtel, hierarchy), "(\r\n" + longName + "\r\nR1-1\r\nR2:X1-1\r\n)\r\n");
}

TEST(PcbMergeTest, AppendNetPinsPutsThePinsBeforeTheClosingLine) {
  TCPCBFileArrayData array;
  array.Blocks.push_back({{"(", "out", "R1-2", ")"}});
  array.AppendNetPins(0, {{"(", "out", "R5:X1-1", "R6:X1-2", ")"}});
  EXPECT_EQ(array.Blocks[0].Lines, (std::vector<std::string>{"(", "out", "R1-2", "R5:X1-1", "R6:X1-2", ")"}));
  // Nothing from a block of two lines or to a block that is not there.
  array.AppendNetPins(0, {{"(", ")"}});
  array.AppendNetPins(3, {{"(", "out", "R7-1", ")"}});
  EXPECT_EQ(array.Blocks[0].Lines.size(), 6u);
}

// A stream that fails part way through, as a file whose disk goes away.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::ios_base::failure("read failed"); }

 private:
  std::string text_;
};

TEST(PcbMergeTest, AReadFailureIsNotTakenForTheEndOfTheFile) {
  FailingBuffer buffer("(\r\nin\r\nR1-1\r\n)\r\n(\r\nout");
  std::istream in(&buffer);
  std::vector<std::string> lines;
  EXPECT_FALSE(ReadPCBLines(in, lines));
}

}  // namespace
