// The application's own close and exit with an edited block schematic open
// below a top-level one: the block is asked about before its parent closes
// it, and Cancel keeps both open.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/app_core/app_fixture.h"

namespace fs = std::filesystem;

namespace vel::testing {
namespace {

using Answer = MessageAnswer;

// The fixture copies a top schematic and its block into the test's folder, opens the top, descends
// into block X1 and edits it. Each test queues the user's answer, closes through the application,
// and then compares the messages, the block's bytes on disk and the documents still open. The
// general options are global, so SetUp keeps a copy and TearDown puts it back once the documents
// are closed.
class AppBlockCloseTest : public AppTest {
 protected:
  void SetUp() override {
    saved_ = Options();
    Options().LoadLastOutputData = 0;
    // Copies are used because answering Yes writes the block. Both files go into one folder, where
    // descending from the top finds the block.
    for (const char* name : {"Hierarchy.qvs", "HierarchyFilter.qvs"}) {
      fs::copy_file(std::string(VEL_SOURCE_DIR) + "/data/Examples/" + name, folder.File(name));
    }
    top = folder.File("Hierarchy.qvs");
    block = folder.File("HierarchyFilter.qvs");
    blockBytes = ReadFileBytes(block);
  }
  void TearDown() override {
    // With the flags cleared, closing asks nothing, so no answer needs to be queued during the
    // clean-up.
    for (TCVelmoranthDoc* doc : schematicTemplate.Documents()) doc->SetModifiedFlag(false);
    // A top closes its blocks: the list is asked again after each close.
    for (size_t left = schematicTemplate.Documents().size(); left > 0; --left) {
      const std::vector<TCVelmoranthDoc*> open = schematicTemplate.Documents();
      if (open.empty()) break;
      TCVelmoranthDoc* doc = open.front();
      for (TCVelmoranthDoc* candidate : open) {
        // Prefers a document without a parent, as closing that one takes its blocks along. If none
        // is found, the first in the list is closed.
        if (candidate->GetParent() == nullptr) doc = candidate;
      }
      doc->OnCloseDocument();
    }
    // Comes after the closing, so that whatever closing wrote into the options is undone too.
    Options() = saved_;
  }
  static TCProgramOptionsGeneral& Options() { return GetVelmoranthGlobalData().ProgramOptions.General; }

  // The example open with its block X1 descended into and edited.
  TCVelmoranthDoc* OpenWithEditedBlock() {
    TCVelmoranthDoc* doc = app.OpenDocumentFile(top);
    EXPECT_NE(doc, nullptr);
    // A function that returns a value cannot use ASSERT, so a failure is recorded and null
    // returned. Callers have to check for null.
    if (doc == nullptr) return nullptr;
    TCSchematicManager* page = doc->GetManagers().front().get();
    TCHitTestResult hit;
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      // Label 3 holds the part's name, here "X1". The count is checked first because an object may
      // have fewer than four labels.
      if (object.record.LabelCount() > 3 && object.GetLabelText(3) == "X1") hit.objectIndex = int32_t(i);
    }
    hit.hitPart = 1;
    doc->DescendIntoSchematic(doc->GetFirstView()->GetManager(), doc->GetFirstView(), hit);
    TCVelmoranthDoc* child = BlockDocument();
    EXPECT_NE(child, nullptr);
    if (child == nullptr) return nullptr;
    EXPECT_EQ(child->GetParent(), doc);
    // A real change to the contents, so that a saved block differs from blockBytes. The flag set
    // next is what makes closing ask.
    child->GetManagers().front()->InsertNewObject(300, 300, kResistorEntry, 0, nullptr);
    child->SetModifiedFlag(true);
    ui.messages.clear();
    return doc;
  }
  // The block schematic opens through the template, not the host.
  TCVelmoranthDoc* BlockDocument() {
    for (TCVelmoranthDoc* doc : schematicTemplate.Documents()) {
      // Hidden documents do not count as open. Null therefore means that the block is closed,
      // which the tests use as their check.
      if (doc->GetPathName() == block && !doc->IsHidden()) return doc;
    }
    return nullptr;
  }

  std::string top;
  std::string block;
  std::string blockBytes;

 private:
  TCProgramOptionsGeneral saved_;
};

TEST_F(AppBlockCloseTest, ClosingTheTopAsksAboutTheEditedBlockFirst) {
  struct Case {
    const char* name;
    Answer answer;
    bool closed;
    bool blockSaved;
  };
  const Case cases[] = {
      {"Yes saves the block, then both close", Answer::Yes, true, true},
      {"No drops the block's edits, then both close", Answer::No, true, false},
      {"Cancel keeps both open", Answer::Cancel, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The Yes case has written its edits to the block, so each case begins by putting the original
    // bytes back.
    WriteFileBytes(block, blockBytes);
    TCVelmoranthDoc* doc = OpenWithEditedBlock();
    ASSERT_NE(doc, nullptr);
    ui.QueueAnswer(c.answer);
    EXPECT_EQ(app.Close(*doc), c.closed);
    // The block is the one asked about; the top itself was not edited.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Save changes to " + block + "?"});
    EXPECT_EQ(ReadFileBytes(block) != blockBytes, c.blockSaved);
    EXPECT_EQ(BlockDocument() != nullptr, !c.closed);
    // Two documents are the top and its block; there is no outcome where one of them closes alone.
    EXPECT_EQ(schematicTemplate.Documents().size(), c.closed ? 0u : 2u);
    if (!c.closed) {
      EXPECT_EQ(BlockDocument()->GetParent(), doc) << "still linked";
      // After Cancel both are still open. With the edit's flag cleared, the same close must go
      // through without a question.
      BlockDocument()->SetModifiedFlag(false);
      ui.messages.clear();
      EXPECT_TRUE(app.Close(*doc));
      EXPECT_TRUE(ui.messages.empty());
    }
  }
}

TEST_F(AppBlockCloseTest, TheExitAsksAboutTheEditedBlockAndRemembersTheTop) {
  // A marker for the field in which the exit stores the path of the schematic to reopen. It has to
  // survive the cancelled exit and be replaced by the completed one.
  Options().SpareText = "kept";
  TCVelmoranthDoc* doc = OpenWithEditedBlock();
  ASSERT_NE(doc, nullptr);
  ui.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(app.CloseAllSchematicsOnExit());
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Save changes to " + block + "?"});
  EXPECT_EQ(schematicTemplate.Documents().size(), 2u);
  EXPECT_EQ(ReadFileBytes(block), blockBytes);
  EXPECT_EQ(Options().SpareText, "kept") << "nothing closed";

  // The first question is dropped, so the check below proves that the second exit asked again, and
  // once.
  ui.messages.clear();
  ui.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(app.CloseAllSchematicsOnExit());
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Save changes to " + block + "?"});
  EXPECT_NE(ReadFileBytes(block), blockBytes) << "Yes saved the block";
  EXPECT_EQ(schematicTemplate.Documents().size(), 0u);
  // The block closed by its parent is not the schematic to reopen.
  EXPECT_EQ(Options().SpareText, top);
}

}  // namespace
}  // namespace vel::testing
