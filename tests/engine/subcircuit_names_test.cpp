// Names inside nested subcircuits: the engine's output of a deck with two
// levels of instances, read by the front end's own reader, must give every
// instance its X (the names probes look up), currents included.

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/engine_process.h"
#include "tests/results_reader/raw_read_test_base.h"
#include "tests/support/plot_types.h"

namespace vel::testing {
namespace {

class SubcircuitNamesTest : public RawReadTest {
 protected:
  const TCSignal* Find(const std::string& name) {
    for (const TCSignal& s : Record(kOp).Signals)
      if (s.Name == name) return &s;
    return nullptr;
  }
  std::string Names() {
    std::string text;
    for (const TCSignal& s : Record(kOp).Signals) text += s.Name + " ";
    return text;
  }
};

TEST_F(SubcircuitNamesTest, NestedInstancesReadBackWithEveryInstanceLetter) {
  // 10 V over R3 (1k, in x1) in series with R1 + R2 (1k + 1k, in x1.x2):
  // 5/3 mA; the middle of the inner divider sits at 10/3 V.
  const std::string deck =
      "nested instances\n"
      ".subckt inner a b\nR1 a m 1k\nR2 m b 1k\nL1 m b 1\n.ends\n"
      ".subckt outer a b\nR3 a c 1k\nVm c d 0\nX2 d b inner\n.ends\n"
      "V0 in 0 10\nX1 in 0 outer\n.op\n.end\n";
  WriteFileBytes(folder.File("nested.cir"), deck);
  ASSERT_EQ(RunXspice({"-r", folder.File("nested.out"), "-b", folder.File("nested.cir")}, folder.Path().string()),
            0)
      << ReadFileBytes(folder.File("nested.log"));
  ASSERT_TRUE(Read(ReadFileBytes(folder.File("nested.out")), "nested_read.out"));

  // The inductor shorts m to ground in the operating point: all 10 V drop
  // over R3 and R1, 5 mA through each, and the inner node m is at 0 V.
  struct Expected {
    const char* name;
    double value;
  };
  const Expected table[] = {
      {"in", 10.0}, {"X1:c", 5.0}, {"X1:d", 5.0}, {"X1:X2:m", 0.0}, {"X1:vm[i]", 5e-3}, {"X1:X2:l1[i]", 5e-3},
  };
  for (const Expected& e : table) {
    const TCSignal* s = Find(e.name);
    ASSERT_NE(s, nullptr) << e.name << " not among: " << Names();
    ASSERT_EQ(s->Values.values.size(), 1u) << e.name;
    EXPECT_NEAR(s->Values.values[0], e.value, 1e-9) << e.name;
  }
}

}  // namespace
}  // namespace vel::testing
