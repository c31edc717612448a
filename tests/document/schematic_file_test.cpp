#include "document/schematic_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/compound_file.h"
#include "tests/document/document_fixture.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

class SchematicFileTest : public DocumentTest {
 protected:
  SchematicFileTest() : previous_(InstallSchematicFileSteps(&file_)) {}
  ~SchematicFileTest() override { InstallSchematicFileSteps(previous_); }

  TCVelmoranthDoc* Open(const std::string& path) {
    TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
    return doc->OnOpenDocument(path) ? doc : nullptr;
  }
  static std::vector<uint8_t> FileBytes(const std::string& path) {
    const std::string text = ReadFileBytes(path);
    return {text.begin(), text.end()};
  }

  TempFolder folder;

 private:
  TCSchematicFile file_;
  TCSchematicFileSteps* previous_;
};

TEST_F(SchematicFileTest, SavedOpenedAndSavedAgainGivesTheSameFile) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  doc->Data().m_designatorCounters[3] = 17;
  doc->Data().m_symbolLibraryPath = "/lib/mine.sym";
  doc->Data().m_graphWindowCount = 2;
  WindowPlacement placement = WindowPlacement::Default();
  placement.showCommand = WindowPlacement::kShowMaximised;
  placement.normalPosition = Rect{10, 20, 810, 620};
  FirstView(doc)->SetFramePlacement(placement);
  FirstView(doc)->SetMode(9);
  const std::string path = folder.File("amp.qvs");
  ASSERT_TRUE(doc->DoSave(path));

  // A new document's setup gains the option rows a load fills in; from
  // the first open on, every save of an unchanged document is the same.
  std::vector<std::vector<uint8_t>> saves;
  for (int round = 0; round < 2; ++round) {
    TCVelmoranthDoc* opened = Open(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Data().m_designatorCounters[3], 17);
    EXPECT_EQ(opened->Data().m_symbolLibraryPath, "/lib/mine.sym");
    EXPECT_EQ(opened->Data().m_graphWindowCount, 2);
    EXPECT_EQ(opened->FirstPagePlacement(), placement);
    EXPECT_EQ(FirstView(opened)->GetMode(), 9);
    EXPECT_FALSE(opened->IsLoadedInvalid());
    // The first draw applies the kept placement to the frame.
    FirstView(opened)->SetFramePlacement(opened->FirstPagePlacement());
    ASSERT_TRUE(opened->DoSave(path));
    saves.push_back(FileBytes(path));
  }
  EXPECT_EQ(saves[0], saves[1]);
}

TEST_F(SchematicFileTest, PagesWithAndWithoutViewsComeBackAsSaved) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  HeadlessView* firstView = FirstView(doc);
  // A second view of page 0 and a new page 1, whose view is then closed.
  ASSERT_NE(doc->OpenPageInNewView(firstView), nullptr);
  TCVelmoranthViewPort* pageOne = doc->OnNewPage(firstView);
  ASSERT_NE(pageOne, nullptr);
  pageOne->CloseFrame();
  const size_t managers = doc->GetManagers().size();
  const std::string path = folder.File("pages.qvs");
  ASSERT_TRUE(doc->DoSave(path));

  TCVelmoranthDoc* opened = Open(path);
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(opened->GetManagers().size(), managers);
  EXPECT_EQ(ManagersOfPage(*opened, 0), 2);
  int viewless = 0;
  for (const auto& manager : opened->GetManagers()) viewless += manager->GetView() == nullptr;
  EXPECT_EQ(viewless, int(managers) - 2);
  // The pool lists page 0's name twice.
  int zeros = 0;
  for (const auto& entry : opened->GetPageIds().Entries()) zeros += entry.id == 0;
  EXPECT_EQ(zeros, 2);
}

TEST_F(SchematicFileTest, AWrongEndMarkerWarnsOnceAndOpens) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  const std::string path = folder.File("marker.qvs");
  ASSERT_TRUE(doc->DoSave(path));
  std::vector<uint8_t> contents = ReadCompoundContents(path);
  contents[contents.size() - 1] ^= 0x40;
  WriteCompoundContents(path, contents);
  const size_t before = ui.messages.size();
  TCVelmoranthDoc* opened = Open(path);
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(ui.messages.size(), before + 1);
  EXPECT_EQ(ui.messages.back().text, "Invalid file");
  EXPECT_TRUE(opened->IsLoadedInvalid());
}

TEST_F(SchematicFileTest, DamagedFilesFailTheOpenAndLeaveNoManager) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  const std::string good = folder.File("good.qvs");
  ASSERT_TRUE(doc->DoSave(good));
  const std::vector<uint8_t> contents = ReadCompoundContents(good);

  std::vector<std::vector<uint8_t>> damaged;
  for (size_t cut : {size_t(0), size_t(3), contents.size() / 2, contents.size() - 4}) {
    damaged.emplace_back(contents.begin(), contents.begin() + cut);
  }
  std::vector<uint8_t> withOle = contents;
  withOle[0] = 1;  // one embedded object
  damaged.push_back(withOle);
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string path = folder.File("bad" + std::to_string(i) + ".qvs");
    WriteCompoundContents(path, damaged[i]);
    TCVelmoranthDoc* opened = schematicTemplate.MakeDocument();
    EXPECT_FALSE(opened->OnOpenDocument(path));
    EXPECT_TRUE(opened->GetManagers().empty());
    EXPECT_EQ(FirstView(opened)->GetManager(), nullptr);
  }
  const std::string text = folder.File("text.qvs");
  WriteFileBytes(text, "not a schematic\n");
  TCVelmoranthDoc* opened = schematicTemplate.MakeDocument();
  EXPECT_FALSE(opened->OnOpenDocument(text));
  EXPECT_TRUE(opened->GetManagers().empty());
}

TEST_F(SchematicFileTest, AFailedSaveLeavesTheOldFile) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  const std::string path = folder.File("keep.qvs");
  WriteFileBytes(path, "old bytes");
  doc->DeleteAllManagers();
  EXPECT_FALSE(doc->DoSave(path));
  EXPECT_EQ(ReadFileBytes(path), "old bytes");
}

}  // namespace
}  // namespace vel::testing
