// A graph layout made for a schematic without a window: written where
// asked, read back by a graph document as an empty layout titled with the
// schematic's output file, the graph box count started again, and nothing
// left open or listed.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "document/graph_file_link.h"
#include "tests/waveform_document/waveform_document_fixture.h"
#include "waveforms/document/graph_file_maker.h"

namespace vel::testing {
namespace {

constexpr size_t kGraphBoxClass = 22;

class GraphFileTest : public WaveformDocumentTest {
 protected:
  GraphFileTest() { previousMaker_ = InstallGraphFileMaker(&maker_); }
  ~GraphFileTest() override { InstallGraphFileMaker(previousMaker_); }

  TCVelmoranthDoc* SavedSchematic() {
    TCVelmoranthDoc* doc = NewDocument();
    EXPECT_TRUE(doc->DoSave(folder.File("amp.qvs")));
    doc->SetModifiedFlag(false);
    return doc;
  }

 private:
  TCLayoutGraphFileMaker maker_;
  TCGraphFileMaker* previousMaker_ = nullptr;
};

TEST_F(GraphFileTest, TheLayoutIsWrittenUnseenTitledWithTheOutputFile) {
  TCVelmoranthDoc* doc = SavedSchematic();
  doc->Data().m_designatorCounters.at(kGraphBoxClass) = 7;
  const std::string path = folder.File("hidden.qvg");
  ASSERT_TRUE(doc->CreateGraphFile(path));
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(waveformTemplate.FramesMade(), 0u) << "no window was shown";
  EXPECT_TRUE(waveformTemplate.Documents().empty()) << "nothing stays open";
  EXPECT_EQ(doc->WindowsList().FindEntry(path), nullptr) << "nor listed with the schematic";
  EXPECT_EQ(doc->Data().m_designatorCounters.at(kGraphBoxClass), 1);
  EXPECT_FALSE(doc->IsModified()) << "making a layout is no edit of the schematic";

  // A graph window opens it as the empty layout it is: one view, no graph.
  TCOutputWaveformDoc* reread = waveformTemplate.OpenDocumentFile(path);
  ASSERT_NE(reread, nullptr);
  EXPECT_FALSE(reread->IsLoadedDamaged());
  EXPECT_EQ(reread->GetTitle(), doc->Data().m_outputPath);
  EXPECT_EQ(reread->CountViews(), 1u);
  reread->DiscardOnClose();
  reread->OnCloseDocument();
}

// The schematic's own layout is made where it is missing when the
// schematic is saved; one already there is left as it is. Opening writes
// no layout: a schematic is opened without a trace beside it.
TEST_F(GraphFileTest, SavingMakesAMissingLayoutOpeningDoesNotAndNeitherMarksTheSchematic) {
  TCVelmoranthDoc* doc = NewDocument();
  doc->Data().m_designatorCounters.at(kGraphBoxClass) = 5;
  const std::string schematic = folder.File("amp.qvs");
  ASSERT_TRUE(doc->DoSave(schematic));
  const std::string layout = doc->Data().m_graphPath;
  EXPECT_TRUE(std::filesystem::exists(layout));
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->Data().m_designatorCounters.at(kGraphBoxClass), 1);
  EXPECT_EQ(waveformTemplate.FramesMade(), 0u);

  WriteFileBytes(layout, "kept");
  ASSERT_TRUE(doc->DoSave(schematic));
  EXPECT_EQ(ReadFileBytes(layout), "kept");

  std::filesystem::remove(layout);
  TCVelmoranthDoc* reopened = NewDocument();
  ASSERT_TRUE(reopened->OnOpenDocument(schematic));
  EXPECT_FALSE(std::filesystem::exists(layout));
  EXPECT_FALSE(reopened->IsModified()) << "a schematic just opened is unchanged";
  EXPECT_TRUE(waveformTemplate.Documents().empty()) << "nothing stays open";
}

TEST_F(GraphFileTest, NothingIsMadeWithoutGraphDocumentsOrAWritablePlace) {
  TCVelmoranthDoc* doc = SavedSchematic();
  struct Case {
    const char* why;
    bool withTemplate;
    std::string path;
  };
  const Case cases[] = {
      {"no graph documents", false, folder.File("none.qvg")},
      {"a folder that is not there", true, folder.File("missing/none.qvg")},
      {"no path", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCWaveformTemplate* previous = c.withTemplate ? nullptr : RegisterWaveformTemplate(nullptr);
    EXPECT_FALSE(doc->CreateGraphFile(c.path));
    if (!c.withTemplate) RegisterWaveformTemplate(previous);
    if (!c.path.empty()) {
      EXPECT_FALSE(std::filesystem::exists(c.path));
    }
  }
  // Without the maker at all the schematic cannot make one either.
  TCGraphFileMaker* installed = InstallGraphFileMaker(nullptr);
  EXPECT_FALSE(doc->CreateGraphFile(folder.File("none.qvg")));
  InstallGraphFileMaker(installed);
}

TEST_F(GraphFileTest, OnlyTheRootMakesOneAndShortCountersAreRefused) {
  TCVelmoranthDoc* root = SavedSchematic();
  TCVelmoranthDoc* child = NewDocument();
  child->SetParent(root);
  ASSERT_EQ(child->GetRootDocument(), root);
  EXPECT_FALSE(child->CreateGraphFile(folder.File("child.qvg")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("child.qvg")));

  root->Data().m_designatorCounters.resize(kGraphBoxClass);
  EXPECT_THROW(root->CreateGraphFile(folder.File("short.qvg")), std::invalid_argument);
  EXPECT_FALSE(std::filesystem::exists(folder.File("short.qvg")));
}

}  // namespace
}  // namespace vel::testing
