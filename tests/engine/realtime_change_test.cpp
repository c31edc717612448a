// The pieces of a value change during a marching run: the front end's
// device names as ngspice knows them, a source's function, ngspice's
// printout of its arguments and the command that sets one of them.

#include <gtest/gtest.h>

#include "engine/realtime_change.h"

namespace vel::engine {
namespace {

TEST(RealtimeChangeTest, FrontEndNamesBecomeNgspiceNames) {
  const struct {
    const char* front_end;
    const char* ngspice;
  } cases[] = {
      {"r2", "r2"},           {"R2", "r2"},         {"r3:x1", "r.x1.r3"},
      {"v1:x1:x2", "v.x1.x2.v1"}, {"c4:X1.X2", "c.x1.x2.c4"}, {":x1", ""},
      {"r3:", ""},            {"r3:x1::x2", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NgspiceDeviceName(c.front_end), c.ngspice) << c.front_end;
}

// An element of the very name at the deck's top level comes first; a
// definition's own element of that name does not count.
TEST(RealtimeChangeTest, AFlatElementOfTheNameBeatsTheSubcircuitForm) {
  const std::vector<std::string> flat = {"R3:X1 title", "V1 in 0 1", "R3:X1 in 0 1k"};
  const std::vector<std::string> nested = {"t", "X1 a sub", ".subckt sub a", "r3:x1 a 0 1k", ".ends", "R2 a 0 1"};
  const struct {
    const std::vector<std::string>* lines;
    const char* name;
    const char* expected;
  } cases[] = {
      {&flat, "r3:x1", "r3:x1"}, {&flat, "R3:X1", "r3:x1"},   {&flat, "r2", "r2"},
      {&nested, "r3:x1", "r.x1.r3"}, {&nested, "R2", "r2"}, {&flat, "r4:x1", "r.x1.r4"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveDeviceName(*c.lines, c.name), c.expected) << c.name;
}

TEST(RealtimeChangeTest, TheSourceFunctionComesFromItsLine) {
  const std::vector<std::string> lines = {
      "title",  "V1 in 0 PULSE(0 5 1u 1n 1n 5u 10u)", "v2 a 0 sin (0 1 1k)", "I3 b 0 DC 1m",
      "V4 c 0 dc 0 ac 1 EXP(0 1 1u 1u 2u 1u)", "R1 in 0 1k", "V5 d 0 SFFM(0, 1, 1k, 2, 100)",
  };
  EXPECT_EQ(SourceFunctionOf(lines, "v1"), "pulse");
  EXPECT_EQ(SourceFunctionOf(lines, "V2"), "sin");
  EXPECT_EQ(SourceFunctionOf(lines, "i3"), "");
  EXPECT_EQ(SourceFunctionOf(lines, "v4"), "exp");
  EXPECT_EQ(SourceFunctionOf(lines, "v5"), "sffm");
  EXPECT_EQ(SourceFunctionOf(lines, "v9"), "");
  // The title line is no element.
  EXPECT_EQ(SourceFunctionOf({"v1 0 PULSE(0 1)"}, "v1"), "");
}

TEST(RealtimeChangeTest, ArgumentsAreReadFromNgspicesPrintout) {
  // ngspice's own printout of a pulse, which wraps after five values.
  const std::string printed =
      "@v1[pulse] = (  0.000000e+00\t5.000000e+00\t1.000000e-06\t1.000000e-09\t1.000000e-09\n"
      "\t5.000000e-06\t1.000000e-05\t)\n";
  EXPECT_EQ(PrintedValues(printed), (std::vector<double>{0, 5, 1e-6, 1e-9, 1e-9, 5e-6, 1e-5}));
  EXPECT_TRUE(PrintedValues("Error: no such parameter\n").empty());
}

TEST(RealtimeChangeTest, OneArgumentChangesTheOthersStay) {
  EXPECT_EQ(FunctionArgumentAlter("v1", "pulse", {0, 5, 1e-6}, 1, 8), "alter @v1[pulse] = [ 0 8 1e-06 ]");
  // An argument past those given: the missing ones are ngspice's default 0.
  EXPECT_EQ(FunctionArgumentAlter("v.x1.v1", "sin", {0, 1}, 3, 2e-3), "alter @v.x1.v1[sin] = [ 0 1 0 0.002 ]");
  EXPECT_EQ(FunctionArgumentAlter("v1", "pulse", {0}, -1, 1), "");
}

// The index comes from the channel: past the function's own arguments it
// is refused, and it never sizes anything.
TEST(RealtimeChangeTest, AnIndexPastTheFunctionsArgumentsIsRefused) {
  const struct {
    const char* function;
    int index;
    bool taken;
  } cases[] = {
      // ngspice's pulse has the number of pulses last, its sffm the
      // carrier's and the signal's phase.
      {"pulse", 7, true},  {"pulse", 8, false}, {"pulse", 12, false}, {"pulse", 2147483647, false},
      {"sin", 5, true},    {"sin", 6, false},   {"exp", 5, true},     {"exp", 6, false},
      {"sffm", 6, true},   {"sffm", 7, false},  {"pwl", 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FunctionArgumentAlter("v1", c.function, {0, 5}, c.index, 1).empty(), !c.taken)
        << c.function << " " << c.index;
}

}  // namespace
}  // namespace vel::engine
