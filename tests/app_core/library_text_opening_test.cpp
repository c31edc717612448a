// The library panes' text files: linked to the first top-level schematic,
// with the wanted model selected; through the program's own text windows
// when there is no schematic.
#include "app/core/library_text_opening.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/companion_opener.h"
#include "document/document_windows_list.h"
#include "tests/app_core/app_fixture.h"

namespace vel::testing {
namespace {

class SelectingTextDouble final : public TCAssociatedDocument {
 public:
  void CloseAssociatedDocument() override {}
  bool SelectText(const std::string& text) override {
    selected.push_back(text);
    return true;
  }
  std::vector<std::string> selected;
};

class LibraryTextOpenerDouble final : public TCCompanionOpener {
 public:
  LibraryTextOpenerDouble() : previous_(InstallCompanionOpener(this)) {}
  ~LibraryTextOpenerDouble() override { InstallCompanionOpener(previous_); }
  LibraryTextOpenerDouble(const LibraryTextOpenerDouble&) = delete;
  LibraryTextOpenerDouble& operator=(const LibraryTextOpenerDouble&) = delete;

  TCAssociatedDocument* OpenCompanion(const std::string& path, int32_t, TCVelmoranthDoc& owner) override {
    owners.push_back(&owner);
    auto& window = windows[path];
    if (!window) window = std::make_unique<SelectingTextDouble>();
    return window.get();
  }
  bool OpenFile(const std::string&) override { return false; }
  void NewTextFile() override {}
  // As the program's text windows: a file that is not there opens nothing.
  TCAssociatedDocument* OpenPlainText(const std::string& path) override {
    plainOpens.push_back(path);
    return std::filesystem::exists(path) ? &plain : nullptr;
  }

  std::vector<TCVelmoranthDoc*> owners;
  std::map<std::string, std::unique_ptr<SelectingTextDouble>> windows;
  std::vector<std::string> plainOpens;
  SelectingTextDouble plain;

 private:
  TCCompanionOpener* previous_;
};

class LibraryTextOpeningTest : public AppTest {
 protected:
  std::string WrittenLibrary() {
    const std::string path = folder.File("parts.lib");
    WriteFileBytes(path, ".MODEL Q1 NPN\r\n.MODEL Q2 PNP\r\n");
    return path;
  }
  LibraryTextOpenerDouble opener_;
};

TEST_F(LibraryTextOpeningTest, TheFirstTopLevelSchematicOpensTheTextAndTheModelIsSelected) {
  EXPECT_EQ(FindFirstRootSchematic({}), nullptr);
  TCVelmoranthDoc* first = app.NewSchematic();
  TCVelmoranthDoc* second = app.NewSchematic();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(FindFirstRootSchematic(host.Documents()), first);

  const std::string path = WrittenLibrary();
  first->WindowsList().AddOrUpdateEntry(path, TCDocumentWindowsList::kModelLibrary, first, {}, "");
  TCAssociatedDocument* opened = OpenLibraryText(first, path, "Q2");
  ASSERT_EQ(opener_.owners, std::vector<TCVelmoranthDoc*>{first});
  ASSERT_EQ(opener_.windows.size(), 1u);
  EXPECT_EQ(opened, opener_.windows.begin()->second.get());
  EXPECT_EQ(opener_.windows.begin()->second->selected, std::vector<std::string>{"Q2"});
  EXPECT_TRUE(opener_.plainOpens.empty());

  EXPECT_EQ(OpenLibraryText(first, path, ""), opened);
  EXPECT_EQ(opener_.windows.begin()->second->selected.size(), 1u) << "a library alone selects nothing";
}

// A library the schematic does not list, or no schematic at all: a text
// window of its own, the model still selected.
TEST_F(LibraryTextOpeningTest, AnUnlistedLibraryOpensOnItsOwnAndAMissingFileNothing) {
  const std::string path = WrittenLibrary();
  TCVelmoranthDoc* schematic = app.NewSchematic();
  ASSERT_NE(schematic, nullptr);
  for (TCVelmoranthDoc* owner : {schematic, static_cast<TCVelmoranthDoc*>(nullptr)}) {
    EXPECT_EQ(OpenLibraryText(owner, path, "Q1"), &opener_.plain);
  }
  EXPECT_EQ(opener_.plainOpens, (std::vector<std::string>{path, path}));
  // Opened on its own for a schematic, the library is registered with it
  // as a model library, and so comes back with the schematic's workspace.
  const int entry = schematic->WindowsList().FindEntryByPath(path);
  ASSERT_GE(entry, 0);
  EXPECT_EQ(schematic->WindowsList().Entries()[size_t(entry)].kind, TCDocumentWindowsList::kModelLibrary);
  EXPECT_EQ(schematic->WindowsList().FindDocument(path), &opener_.plain);
  EXPECT_EQ(opener_.plain.selected, (std::vector<std::string>{"Q1", "Q1"}));
  EXPECT_TRUE(opener_.owners.empty());

  EXPECT_EQ(OpenLibraryText(schematic, folder.File("gone.lib"), "Q1"), nullptr);
  EXPECT_EQ(OpenLibraryText(nullptr, "", "Q1"), nullptr);
  EXPECT_EQ(opener_.plain.selected.size(), 2u);
}

}  // namespace
}  // namespace vel::testing
