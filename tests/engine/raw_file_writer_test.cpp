// The raw writer and the plot map on their own: what goes into the file for
// each kind of plot, and the point count written in place.

#include <gtest/gtest.h>

#include "engine/raw_file_writer.h"
#include "engine/raw_plot_map.h"
#include "tests/engine/raw_test_reader.h"
#include "tests/support/temp_folder.h"

namespace vel::engine {
namespace {

// Each case hands MapPlot a plot's type, its name and its vectors, then checks whether the plot is
// kept and under which column names, in order.
TEST(RawPlotMapTest, KeepsWhatTheReaderKnowsInItsOrder) {
  struct Case {
    const char* why;
    const char* type;
    const char* name;
    std::vector<SourceVector> vectors;
    bool keep;
    std::vector<std::string> columns;
  };
  // Vectors are listed newest first, so creation order is the list read backwards. In the first
  // case v1#branch, out, time becomes time as the scale, then out, then v1#branch. Subcircuit
  // names lose the x of each level: x1.x2.n becomes V(1:2:n), and l.x1.l1#branch also loses its
  // leading device letter.
  const std::vector<Case> cases = {
      {"scale first, the rest in creation order", "tran1", "Transient Analysis",
       {{"v1#branch", true}, {"out", true}, {"time", true}}, true, {"time", "out", "v1#branch"}},
      {"noise keeps only its axis and noise vectors", "noise1", "Noise Spectral Density Curves",
       {{"inoise_spectrum", true}, {"onoise_r1", true}, {"frequency", true}}, true,
       {"frequency", "onoise_r1", "inoise_spectrum"}},
      {"integrated noise gets an axis", "noise2", "Integrated Noise",
       {{"inoise_total", true}, {"onoise_total", true}}, true, {"frequency", "onoise_total", "inoise_total"}},
      {"device quantities leave complex plots", "ac1", "AC Analysis",
       {{"@r1[i]", false}, {"out", false}, {"frequency", false}}, true, {"frequency", "out"}},
      {"hierarchy as the reader takes it", "op1", "Operating Point",
       {{"l.x1.l1#branch", true}, {"x1.x2.n", true}, {"x1.mid", true}, {"out", true}}, true,
       {"out", "V(1:mid)", "V(1:2:n)", "V(1:l1#branch)"}},
      {"sensitivity names stay", "sens1", "Sensitivity Analysis", {{"r.x1.r1", true}, {"v1", true}}, true,
       {"v1", "r.x1.r1"}},
      {"transfer function is left out", "tf1", "Transfer Function", {{"Transfer_function", true}}, false, {}},
      {"an unknown plot is left out", "pss1", "Periodic Steady State", {{"a", true}}, false, {}},
      {"a plot with only its axis is left out", "dc1", "DC transfer characteristic",
       {{"v-sweep", true}}, false, {}},
  };
  for (const Case& c : cases) {
    const RawPlotLayout layout = MapPlot(c.type, c.name, c.vectors);
    EXPECT_EQ(layout.keep, c.keep) << c.why;
    // For a plot left out only the keep flag counts; its columns are not checked.
    if (!c.keep) continue;
    std::vector<std::string> names;
    for (const RawColumn& column : layout.columns) names.push_back(column.name);
    EXPECT_EQ(names, c.columns) << c.why;
  }
  // The kind is the same in all three calls, so the number can come only from the frequency term
  // that ends the plot's name.
  EXPECT_EQ(ReaderPlotType(PlotKind::kDistortion, "DISTORTION - IM: f1-f2"), 5);
  EXPECT_EQ(ReaderPlotType(PlotKind::kDistortion, "DISTORTION - IM: f1+f2"), 6);
  EXPECT_EQ(ReaderPlotType(PlotKind::kDistortion, "DISTORTION - IM: 2f1-f2"), 7);
}

TEST(RawFileWriterTest, StreamedPlotGetsItsTrueCountInPlaceAndNoiseIsSquared) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("w.out");
  RawFileWriter writer;
  ASSERT_TRUE(writer.Open(path, false, nullptr));
  writer.SetTitle("t");
  // The layout puts time first, but the rows given to AddPoint stay in the order of this vector
  // list: {3, 2e-3} is out = 3 at time = 2e-3.
  const RawPlotLayout tran = MapPlot("tran1", "Transient Analysis", {{"out", true}, {"time", true}});
  // 1000 is only the plan. Three points follow, and EndPlot has to put 3 in the header; the blanks
  // after the number leave room to do so without moving the bytes behind it.
  writer.BeginPlot(tran, "today", 1000);
  // The header is on disk with the planned count before any point.
  EXPECT_NE(vel::testing::ReadFileBytes(path).find("No. Points: 1000                "), std::string::npos);
  const double re[3][2] = {{1, 0}, {2, 1e-3}, {3, 2e-3}};
  const double im[2] = {0, 0};
  for (const auto& row : re) writer.AddPoint(row, im);
  writer.EndPlot();
  const RawPlotLayout noise = MapPlot("noise1", "Noise Spectral Density Curves",
                                      {{"onoise_spectrum", true}, {"frequency", true}});
  // The second plot goes into the same file, so the count written in place must not disturb where
  // the next header lands.
  writer.BeginPlot(noise, "today", 0);
  const double n[2] = {3e-9, 1e3};
  writer.AddPoint(n, im);
  EXPECT_TRUE(writer.EndPlot());
  writer.Close();
  const vel::testing::RawFile raw = vel::testing::ReadRawFile(path);
  ASSERT_EQ(raw.error, "");
  ASSERT_EQ(raw.plots.size(), 2u);
  EXPECT_EQ(raw.plots[0].declared_points, 3);
  EXPECT_EQ(raw.plots[0].Real("out", 2), 3.0);
  // Only the noise column is squared: 3e-9 becomes 9e-18, while frequency stays 1e3.
  EXPECT_DOUBLE_EQ(raw.plots[1].Real("onoise_spectrum", 0), 9e-18);
  EXPECT_EQ(raw.plots[1].Real("frequency", 0), 1e3);
}

}  // namespace
}  // namespace vel::engine
