// The rows of worst-case corner runs read from a corner's control-file
// lines, the model library each run reads, and the worst-case file they
// make, against files written by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "simulation/records/rerun_data_set.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

// A corner's lines as the netlister and the value lines give them: the
// title, model statements (one continued), a source wrapper, value lines.
const std::vector<std::string> kCornerLines = {
    "*** /tmp/amp.cir ***",
    ".MODEL QN NPN(BF=100)",
    "+ IS=1e-15",
    ".SUBCKT X_VPSWC_XN 1 2",
    "VPSWC 1 2 10",
    "R9 1 2 1k",
    ".ENDS",
    "* a comment",
    "",
    "r1 1K",
    "l1 4",
    "vpswc 10 DCVALUE DC",
    ".TEMP 50",
    "q1 1 2 3 QN",
};

TCReRunWCData FivePercent() {
  TCReRunWCData settings;
  settings.ResistorTolerance = settings.CapacitorTolerance = settings.SourceTolerance = 0.05;
  // A quarter keeps the inductor's corner values exact.
  settings.InductorTolerance = 0.25;
  settings.StrongTemperature = 125.0;
  settings.WeakTemperature = -40.0;
  settings.NominalTemperature = 27.0;
  return settings;
}

TEST(WorstCaseRowsTest, TwoCornersMakeTheFileWrittenByHand) {
  TempFolder folder;
  const std::string path = folder.File("ampWC.rrn");
  const std::string strong = "NN:NP:NnM:NpM:SRLC:SG:NX:NQRC:ST";
  const std::string weak = "NN:NP:NnM:NpM:WRLC:WG:NX:NQRC:WT";
  TCReRunDataSet file;
  for (const std::string& name : {strong, weak}) {
    TCReRunDataSet one;
    ASSERT_TRUE(one.BuildWorstCaseRun(kCornerLines, name, path, FivePercent())) << name;
    ASSERT_EQ(one.Runs.size(), 1u);
    // Appended by copy and by move alike.
    if (name == strong) {
      file.AppendRuns(one);
    } else {
      file.AppendRuns(std::move(one));
    }
  }
  ASSERT_TRUE(file.WriteRuns(path));
  const std::string strongLibrary = folder.File("ampWCNN%NP%NnM%NpM%SRLC%SG%NX%NQRC%ST.lib");
  const std::string weakLibrary = folder.File("ampWCNN%NP%NnM%NpM%WRLC%WG%NX%NQRC%WT.lib");
  const std::string expected = ".rerun " + strong + "\r\n" +
                               ".lib " + strongLibrary + "\r\n"
                               "r1 950 r \r\n"
                               "l1 3 l \r\n"
                               "vpswc 10.5 DCVALUE DC\r\n"
                               ".TEMP 125 \r\n"
                               ".rrend\r\n"
                               ".rerun " + weak + "\r\n" +
                               ".lib " + weakLibrary + "\r\n"
                               "r1 1.05k r \r\n"
                               "l1 5 l \r\n"
                               "vpswc 9.5 DCVALUE DC\r\n"
                               ".TEMP -40 \r\n"
                               ".rrend\r\n";
  EXPECT_EQ(ReadFileBytes(path), expected);
  // The library keeps the top-level lines that are neither element values
  // nor control cards, each ended CR LF.
  const std::string library = ".MODEL QN NPN(BF=100)\r\n+ IS=1e-15\r\nq1 1 2 3 QN\r\n";
  EXPECT_EQ(ReadFileBytes(strongLibrary), library);
  EXPECT_EQ(ReadFileBytes(weakLibrary), library);
}

TEST(WorstCaseRowsTest, TheCornerLettersOfTheNameDecide) {
  TempFolder folder;
  const std::string path = folder.File("ampWC.rrn");
  const struct {
    const char* name;
    double resistor, source, temperature;
  } cases[] = {
      {"NN:NP:NnM:NpM:NRLC:NG:NX:NQRC:NT", 1000.0, 10.0, 27.0},
      {"NN:NP:NnM:NpM:SRLC:WG:NX:NQRC:WT", 950.0, 9.5, -40.0},
      {"NN:NP:NnM:NpM:WRLC:NG:NX:NQRC:ST", 1050.0, 10.0, 125.0},
  };
  for (const auto& c : cases) {
    TCReRunDataSet one;
    ASSERT_TRUE(one.BuildWorstCaseRun(kCornerLines, c.name, path, FivePercent()));
    const std::vector<TCReRunData>& rows = one.Runs.at(0).Rows;
    ASSERT_EQ(rows.size(), 5u) << c.name;
    EXPECT_EQ(rows[0].Device, ".lib");
    EXPECT_EQ(rows[1].Device, "r1");
    EXPECT_DOUBLE_EQ(rows[1].Nominal, 1000.0);
    EXPECT_DOUBLE_EQ(rows[1].Value, c.resistor) << c.name;
    EXPECT_EQ(rows[3].Device, "vpswc");
    EXPECT_DOUBLE_EQ(rows[3].Value, c.source) << c.name;
    EXPECT_EQ(rows[4].Device, ".TEMP");
    EXPECT_DOUBLE_EQ(rows[4].Value, c.temperature) << c.name;
    EXPECT_DOUBLE_EQ(rows[4].Tolerance, 0.0);
  }
}

TEST(WorstCaseRowsTest, LibraryPathsAndUnwritableLibraries) {
  EXPECT_EQ(TCReRunDataSet::ModelLibraryPath("/x/ampWC.rrn", "SN:NP"), "/x/ampWCSN%NP.lib");
  TempFolder folder;
  const std::string missing = folder.File("no/such/folderWC.rrn");
  TCReRunDataSet one;
  EXPECT_FALSE(one.BuildWorstCaseRun(kCornerLines, "SN:NP", missing, FivePercent()));
  EXPECT_TRUE(TCReRunDataSet::WriteModelLibrary(folder.File("none.lib"), {})) << "no lines, no file";
  EXPECT_FALSE(std::filesystem::exists(folder.File("none.lib")));
}

}  // namespace
}  // namespace vel::testing
