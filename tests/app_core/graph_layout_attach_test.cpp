// A graph layout no open schematic lists, opened while a top-level
// schematic is open, becomes that schematic's: registered as its graph
// window and reopened with its workspace when it lies beside the
// schematic. One the workspace names elsewhere is not reopened, so the
// workspace never decides which layout a close rewrites.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "document/companion_opener.h"
#include "document/document_windows_list_file.h"
#include "tests/app_core/app_fixture.h"
#include "tests/support/temp_folder.h"
#include "waveforms/document/headless_waveform_view.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/schematic_graph_windows.h"

namespace vel::testing {
namespace {

using List = TCDocumentWindowsList;

// Graph layouts open as the program's opener opens them; nothing else.
class GraphOpenerDouble final : public TCCompanionOpener {
 public:
  // Installing returns the opener that was there before. The destructor puts that one back, so a
  // second double made later must be destroyed before this one.
  GraphOpenerDouble() : previous_(InstallCompanionOpener(this)) {}
  ~GraphOpenerDouble() override { InstallCompanionOpener(previous_); }
  // A copy would run the destructor's restore a second time, taking the double out while the
  // original is still in use.
  GraphOpenerDouble(const GraphOpenerDouble&) = delete;
  GraphOpenerDouble& operator=(const GraphOpenerDouble&) = delete;
  TCAssociatedDocument* OpenCompanion(const std::string& path, int32_t kind, TCVelmoranthDoc& owner) override {
    // Recorded before the kind is looked at, so a request answered with null shows up in the list
    // too.
    opened.push_back(path);
    return kind == List::kGraphLayout ? vel::OpenGraphDocument(owner, path) : nullptr;
  }
  bool OpenFile(const std::string&) override { return false; }
  void NewTextFile() override {}
  std::vector<std::string> opened;

 private:
  TCCompanionOpener* previous_;
};

class GraphLayoutAttachTest : public AppTest {};

TEST_F(GraphLayoutAttachTest, AnUnlistedLayoutBecomesTheRootsAndReopensWithIt) {
  HeadlessWaveformTemplate layouts;
  GraphOpenerDouble opener;
  const std::string schematic = SavedSchematic("amp.qvs");
  const std::string layout = folder.File("other.qvg");
  {
    // The inner scope ends the writing document before the program opens the file, leaving only
    // the saved layout on disk.
    TCOutputWaveformDoc written;
    written.OnNewDocument();
    ASSERT_TRUE(written.OnSaveDocument(layout));
  }
  TCVelmoranthDoc* root = app.OpenDocumentFile(schematic);
  ASSERT_NE(root, nullptr);
  // A negative index means not listed. Without this check, the entry found after the open could
  // have been there from the start.
  ASSERT_LT(root->WindowsList().FindEntryByPath(layout), 0);
  ASSERT_TRUE(app.OpenFile(layout));
  ASSERT_EQ(layouts.Documents().size(), 1u);
  TCOutputWaveformDoc* graphs = layouts.Documents().front();
  // Zero is a valid index, the first entry, so the test is for not negative.
  const int entry = root->WindowsList().FindEntryByPath(layout);
  ASSERT_GE(entry, 0);
  EXPECT_EQ(root->WindowsList().Entries()[size_t(entry)].kind, List::kGraphLayout);
  EXPECT_EQ(root->WindowsList().FindDocument(layout), graphs);
  EXPECT_EQ(graphs->GetOwnerDocument(), root);

  // The close ends the layout's document as well, so neither `root` nor `graphs` is used after
  // this line.
  root->OnCloseDocument();
  EXPECT_TRUE(layouts.Documents().empty()) << "the layout closed with its schematic";
  std::vector<List::Entry> stored;
  ASSERT_TRUE(LoadWindowsList(
      [&] {
        const std::string bytes = ReadFileBytes(folder.File("ampProjectWorkspace.jws"));
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
      }(),
      stored));
  bool listedOpen = false;
  // Path, kind and open state must match in one and the same entry; `|=` keeps a match found
  // earlier when later entries differ.
  for (const List::Entry& item : stored) listedOpen |= item.path == layout && item.kind == List::kGraphLayout && item.open;
  EXPECT_TRUE(listedOpen);

  TCVelmoranthDoc* again = app.OpenDocumentFile(schematic);
  ASSERT_NE(again, nullptr);
  // The list is not cleared between the two opens, so a single path means one companion request
  // over the whole test.
  EXPECT_EQ(opener.opened, std::vector<std::string>{layout});
  ASSERT_EQ(layouts.Documents().size(), 1u);
  EXPECT_EQ(again->WindowsList().FindDocument(layout), layouts.Documents().front());
  EXPECT_EQ(layouts.Documents().front()->GetOwnerDocument(), again);
  again->OnCloseDocument();
}

TEST_F(GraphLayoutAttachTest, ALayoutTheWorkspaceNamesInAnotherFolderIsNeitherReopenedNorWritten) {
  HeadlessWaveformTemplate layouts;
  GraphOpenerDouble opener;
  const std::string schematic = SavedSchematic("amp.qvs");
  // A folder apart from the fixture's own, so the layout does not lie beside the schematic.
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  const std::string layout = elsewhere.filePath("kept.qvg").toStdString();
  {
    TCOutputWaveformDoc written;
    written.OnNewDocument();
    ASSERT_TRUE(written.OnSaveDocument(layout));
  }
  // An hour back: a rewrite shows in the time even within the same second.
  const auto stamped = std::filesystem::last_write_time(layout) - std::chrono::hours(1);
  // Stamped after the save, which would set a new time, and before the schematic opens.
  std::filesystem::last_write_time(layout, stamped);
  const std::string bytes = ReadFileBytes(layout);

  List::Entry named;
  named.path = layout;
  named.kind = List::kGraphLayout;
  // Marked open, as the first test found its layout stored, so that a refusal cannot come from a
  // closed entry.
  named.open = true;
  const std::vector<uint8_t> workspace = StoreWindowsList({named});
  // Must be in place before the schematic opens; "amp.qvs" goes with "ampProjectWorkspace.jws".
  WriteFileBytes(folder.File("ampProjectWorkspace.jws"), std::string(workspace.begin(), workspace.end()));

  TCVelmoranthDoc* root = app.OpenDocumentFile(schematic);
  ASSERT_NE(root, nullptr);
  // Empty means the opener was not even asked, which the missing document alone would not show.
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_TRUE(layouts.Documents().empty());
  const int entry = root->WindowsList().FindEntryByPath(layout);
  ASSERT_GE(entry, 0) << "the workspace keeps naming it";
  // The entry stays but its flag has gone from true to false.
  EXPECT_FALSE(root->WindowsList().Entries()[size_t(entry)].open);
  // The file is compared only after the close, the moment a listed layout could be rewritten.
  root->OnCloseDocument();

  EXPECT_EQ(ReadFileBytes(layout), bytes);
  // Rewriting the same bytes would pass the comparison above and fail here, with a time about an
  // hour later.
  EXPECT_EQ(std::filesystem::last_write_time(layout), stamped);
}

}  // namespace
}  // namespace vel::testing
