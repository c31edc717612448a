// Which run files a reopened schematic reads again.

#include "app/document_run_reloader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

// The first run has the plain name and later ones are numbered from 1, so three runs mean amp.out,
// amp1.out and amp2.out. In the gap case amp1.out is missing, so the count stops at 1 although
// amp2.out exists.
TEST(DocumentRunReloaderTest, RunsAreCountedUpToTheFirstMissingFile) {
  const struct {
    std::vector<std::string> files;
    int runCount;
    int expected;
    const char* why;
  } cases[] = {
      {{}, 3, 0, "no output at all"},
      {{"amp.out"}, 1, 1, "a single run"},
      {{"amp.out", "amp1.out", "amp2.out"}, 3, 3, "every run of a re-run set"},
      {{"amp.out", "amp1.out", "amp2.out"}, 2, 2, "never more than the schematic ran"},
      {{"amp.out", "amp2.out"}, 3, 1, "a gap ends the runs: run 2 never stands in for run 1"},
      {{"amp1.out"}, 2, 0, "without the base run nothing is read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // A new folder for each case keeps one case's files out of the next count.
    TempFolder folder;
    for (const std::string& name : c.files) WriteFileBytes(folder.File(name), "x");
    EXPECT_EQ(CountRunFilesPresent(folder.File("amp.out"), c.runCount), c.expected);
  }
}

// The name exists here, so a check for mere existence would count 1.
TEST(DocumentRunReloaderTest, AFolderIsNoRunFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("amp.out"));
  EXPECT_EQ(CountRunFilesPresent(folder.File("amp.out"), 1), 0);
}

}  // namespace
}  // namespace vel::testing
