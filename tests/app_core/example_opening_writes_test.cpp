// Opening a schematic writes nothing: each shipped example, copied into a
// folder of the test's own and opened as the program opens a file, with the
// "Files" pane listing it (which reads the schematics of its blocks), leaves
// every file of that folder as it was, the blocks' schematics included.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/core/file_tree_view.h"
#include "foundation/data_folders.h"
#include "libraries/panes/memory_library_tree.h"
#include "tests/app_core/app_fixture.h"
#include "tests/foundation/scoped_data_folders.h"

namespace fs = std::filesystem;

namespace vel::testing {
namespace {

// Every file under `root` with its bytes.
std::map<std::string, std::string> ExampleFilesUnder(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    if (item.is_regular_file()) files[item.path().string()] = ReadFileBytes(item.path().string());
  }
  return files;
}

class ExampleOpeningWritesTest : public AppTest {
 protected:
  ScopedDataFolders dataFolders{folder.File("data"), {}};
  MemoryLibraryTree tree;
  TCFileTreeView files{tree, host, [](const std::string&) { return true; }};
};

TEST_F(ExampleOpeningWritesTest, OpeningEachShippedExampleWritesNothing) {
  const fs::path examples = GetExamplesFolder();
  // Copies only, in the test's own folder: the shipped files stay untouched.
  ASSERT_EQ(examples.string().rfind(folder.Path().string(), 0), 0u) << examples;
  fs::create_directories(examples);
  std::vector<std::string> schematics;
  for (const auto& item : fs::directory_iterator(VEL_SHIPPED_EXAMPLES_FOLDER)) {
    if (!item.is_regular_file()) continue;
    fs::copy_file(item.path(), examples / item.path().filename());
    if (item.path().extension() == ".qvs") schematics.push_back((examples / item.path().filename()).string());
  }
  std::sort(schematics.begin(), schematics.end());
  ASSERT_GE(schematics.size(), 2u);
  const fs::path data = folder.File("data");
  // The pane lists the blocks' schematics under the one opened: at least one
  // example must have a block for the test to read one.
  bool blockListed = false;
  for (const std::string& path : schematics) {
    SCOPED_TRACE(path);
    const auto before = ExampleFilesUnder(data);
    TCVelmoranthDoc* doc = app.OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    files.Refresh();
    const std::vector<LibraryTreeControl::Item> tops = tree.Children(LibraryTreeControl::kNoItem);
    ASSERT_FALSE(tops.empty());
    for (LibraryTreeControl::Item item : tree.Children(tops.front())) {
      const std::string listed = tree.Text(item);
      if (listed.ends_with(".qvs") && listed != fs::path(path).filename().string()) blockListed = true;
    }
    const auto after = ExampleFilesUnder(data);
    std::vector<std::string> written;
    for (const auto& [file, bytes] : after) {
      const auto found = before.find(file);
      if (found == before.end() || found->second != bytes) written.push_back(file);
    }
    EXPECT_EQ(written, std::vector<std::string>{});
    EXPECT_EQ(after.size(), before.size());
    // Closing is another matter (the workspace is kept at every close).
    for (TCVelmoranthDoc* open : host.Documents()) open->OnCloseDocument();
  }
  EXPECT_TRUE(blockListed);
}

}  // namespace
}  // namespace vel::testing
