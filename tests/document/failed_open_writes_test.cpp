// A schematic file that fails to open is damaged, or made to do harm: the
// paths it stores (workspace, run output, notes) were read before the
// fault. Neither the failed open nor the close after it writes anything,
// there or beside the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "document/schematic_file.h"
#include "document/velmoranth_doc.h"
#include "platform/compound_file.h"
#include "tests/document/document_fixture.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

// Every file under `root` with its bytes.
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
    if (item.is_regular_file()) files[item.path().string()] = ReadFileBytes(item.path().string());
  }
  return files;
}

class FailedOpenWritesTest : public DocumentTest {
 protected:
  FailedOpenWritesTest() : previous_(InstallSchematicFileSteps(&file_)) {}
  ~FailedOpenWritesTest() override { InstallSchematicFileSteps(previous_); }

  // A schematic at `name` whose stored working-file paths all lead into
  // the folder `elsewhere`, saved by this program and then cut short at
  // its last page, past the stored paths.
  std::string SteeringSchematic(const std::string& name) {
    const std::string path = folder.File(name);
    TCVelmoranthDoc* doc = NewDocument();
    EXPECT_NE(doc->OnNewPage(FirstView(doc)), nullptr);
    EXPECT_TRUE(doc->DoSave(path));
    const std::string target = elsewhere.File("victim");
    TCVelmoranthDocData& data = doc->Data();
    data.m_workspacePath = target + "ProjectWorkspace.jws";
    data.m_runOutputBase = target + ".out";
    data.m_notesPath = target + "Notes.txt";
    data.m_graphPath = target + "Graph.qvg";
    data.m_outputPath = target + ".out";
    EXPECT_TRUE(doc->DoSave(path));  // the same path: the names are stored as set
    doc->OnCloseDocument();
    std::vector<uint8_t> contents = ReadCompoundContents(path);
    contents.resize(contents.size() - 60);
    WriteCompoundContents(path, contents);
    return path;
  }

  TempFolder folder;
  TempFolder elsewhere;

 private:
  TCSchematicFile file_;
  TCSchematicFileSteps* previous_;
};

TEST_F(FailedOpenWritesTest, NeitherTheFailedOpenNorItsCloseWritesWhereTheFileSays) {
  const std::string path = SteeringSchematic("steered.qvs");
  // A run output there makes the close's run caches worth writing.
  WriteFileBytes(elsewhere.File("victim.out"), "output");
  const auto elsewhereBefore = FilesUnder(elsewhere.Path());
  const auto besideBefore = FilesUnder(folder.Path());

  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->OnOpenDocument(path));
  // What is left in memory names this file's companions, never the stored ones.
  EXPECT_EQ(doc->GetProjectWorkspaceFile().find(elsewhere.Path().string()), std::string::npos);
  doc->OnCloseDocument();

  EXPECT_EQ(FilesUnder(elsewhere.Path()), elsewhereBefore);
  EXPECT_EQ(FilesUnder(folder.Path()), besideBefore);
}

TEST_F(FailedOpenWritesTest, AnOpenedFileWritesItsWorkspaceBesideItselfNeverWhereItStoredIt) {
  // The same stored paths in a whole file: the open succeeds, the working
  // files follow the opened path.
  const std::string path = folder.File("whole.qvs");
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_TRUE(doc->DoSave(path));
  doc->Data().m_workspacePath = elsewhere.File("victimProjectWorkspace.jws");
  ASSERT_TRUE(doc->DoSave(path));
  doc->OnCloseDocument();
  const auto elsewhereBefore = FilesUnder(elsewhere.Path());

  TCVelmoranthDoc* opened = schematicTemplate.MakeDocument();
  ASSERT_TRUE(opened->OnOpenDocument(path));
  EXPECT_EQ(opened->GetProjectWorkspaceFile(), folder.File("wholeProjectWorkspace.jws"));
  opened->OnCloseDocument();
  EXPECT_EQ(FilesUnder(elsewhere.Path()), elsewhereBefore);
  EXPECT_TRUE(std::filesystem::exists(folder.File("wholeProjectWorkspace.jws")));
}

}  // namespace
}  // namespace vel::testing
