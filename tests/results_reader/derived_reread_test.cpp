// A reread of a run whose AC plot gained a vector: the slot the earlier
// derived signal held now carries an engine vector, which the next
// computation must keep.

#include "tests/results_reader/raw_read_test_base.h"
#include "tests/support/plot_types.h"

namespace vel::testing {
namespace {

class DerivedRereadTest : public RawReadTest {
 protected:
  bool ReadPlain(const std::string& bytes) {
    path = folder.File("amp.out");
    WriteFileBytes(path, bytes);
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(5));
    EXPECT_GE(runs.Attach(1, &owner), 0);
    TCRawOutputReader reader(Run(), &plainReadServices);
    return reader.ReadRun(path, runs, &settings);
  }
  TCRawReadServices plainReadServices;
};

TEST_F(DerivedRereadTest, ARereadWithOneVectorMoreKeepsEveryEngineVector) {
  settings.DerivedSignalsEnabled = 1;
  settings.DerivedSignalKind = 1;
  settings.Text1 = "v1";
  settings.DerivedSignalA = "a";
  settings.DerivedSignalB = "0";
  // 2 V across a 1 kohm load: 2 mA out of the source's positive node.
  ASSERT_TRUE(ReadPlain(RawHeader("AC Analysis", "complex", {"frequency\tfrequency", "a\tvoltage", "v1#branch\tcurrent"},
                                  "1", "Binary:") +
                        Doubles({10.0, 0.0, 2.0, 0.0, -2e-3, 0.0})));
  ASSERT_EQ(Record(kAc).Signals.size(), 4u);
  EXPECT_EQ(Record(kAc).Signals[3].Name, "Impedance");

  ASSERT_TRUE(ReadPlain(RawHeader("AC Analysis", "complex",
                                  {"frequency\tfrequency", "a\tvoltage", "m\tvoltage", "v1#branch\tcurrent"}, "1",
                                  "Binary:") +
                        Doubles({10.0, 0.0, 2.0, 0.0, 1.0, 0.0, -2e-3, 0.0})));
  const std::vector<TCSignal>& signals = Record(kAc).Signals;
  ASSERT_EQ(signals.size(), 5u);
  EXPECT_EQ(signals[3].Derived, 0);
  EXPECT_NE(signals[3].Name, "Impedance");
  EXPECT_NEAR(signals[3].Values.values[0], 2e-3, 1e-12);
  EXPECT_EQ(signals[4].Name, "Impedance");
  EXPECT_NEAR(signals[4].Values.values[0], 1000.0, 1e-6);
}

}  // namespace
}  // namespace vel::testing
