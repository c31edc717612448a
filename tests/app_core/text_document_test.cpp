// Text documents without their window: every byte value comes back from a
// save as it was read, a binary engine output cannot be saved, a failed
// save keeps the old file, the title follows the path and the modified
// mark, and the window's commands reach the linked schematic.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/core/velmoranth_text_doc.h"
#include "app/core/windows_1252.h"
#include "document/companion_opener.h"
#include "simulation/records/analysis_setup.h"
#include "tests/document/document_fixture.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

// CR LF lines holding every byte value but NUL and the line breaks.
std::string EveryByteLines() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) {
    if (b == '\r' || b == '\n') continue;
    bytes.push_back(char(b));
    if (b % 32 == 0) bytes += "\r\n";
  }
  return bytes + "\r\n";
}

class TextDocumentTest : public DocumentTest {
 protected:
  TempFolder folder;
};

TEST_F(TextDocumentTest, EveryByteValueSurvivesAnEditAndASave) {
  const std::string file = folder.File("bytes.cir");
  WriteFileBytes(file, EveryByteLines());
  TCVelmoranthTextDoc doc;
  ASSERT_TRUE(doc.Open(file));
  EXPECT_FALSE(doc.IsReadOnly());
  // Through the window's characters and back, as an edit that changes
  // nothing leaves it.
  doc.SetText(EncodeWindows1252(DecodeWindows1252(doc.Text())));
  EXPECT_TRUE(doc.IsModified());
  const std::string copy = folder.File("copy.cir");
  ASSERT_TRUE(doc.Save(copy));
  EXPECT_EQ(ReadFileBytes(copy), EveryByteLines());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetPathName(), copy);
}

TEST_F(TextDocumentTest, ABinaryFileOpensReadOnly) {
  const std::string file = folder.File("run.out");
  const std::string bytes = std::string("Binary:\n") + '\0' + "\x01\x02" + '\0';
  WriteFileBytes(file, bytes);
  TCVelmoranthTextDoc doc;
  ASSERT_TRUE(doc.Open(file));
  EXPECT_TRUE(doc.IsReadOnly());
  doc.TextChanged();
  EXPECT_FALSE(doc.Save());
  EXPECT_EQ(ReadFileBytes(file), bytes);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Unable to save file " + file);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(TextDocumentTest, AFailedSaveKeepsTheOldFileAndTheModifiedMark) {
  const std::string file = folder.File("notes.txt");
  WriteFileBytes(file, "old\r\n");
  TCVelmoranthTextDoc doc;
  ASSERT_TRUE(doc.Open(file));
  doc.SetText("new\n");
  EXPECT_FALSE(doc.Save(folder.File("no such folder/notes.txt")));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetPathName(), file);
  EXPECT_EQ(ReadFileBytes(file), "old\r\n");
  EXPECT_EQ(ui.messages.at(0).text, "Unable to save file " + folder.File("no such folder/notes.txt"));
}

TEST_F(TextDocumentTest, TheTitleIsThePathWithAMarkWhileModified) {
  std::vector<std::string> titles;
  TCVelmoranthTextDoc doc;
  TCVelmoranthTextDoc::WindowHooks hooks;
  hooks.setTitle = [&](const std::string& t) { titles.push_back(t); };
  doc.SetWindowHooks(hooks);
  doc.SetTitle("Text1");
  EXPECT_EQ(doc.GetTitle(), "Text1") << "an unsaved document keeps the title it was given";
  doc.SetText("a line\n");
  EXPECT_EQ(doc.GetTitle(), "Text1");
  const std::string file = folder.File("new.txt");
  ASSERT_TRUE(doc.Save(file));
  EXPECT_EQ(doc.GetTitle(), file);
  doc.TextChanged();
  EXPECT_EQ(doc.GetTitle(), file + "*");
  EXPECT_EQ(titles.back(), file + "*");
  EXPECT_EQ(ReadFileBytes(file), "a line\r\n");
}

// A file rewritten under an open document (a new netlist, a run's output)
// is read again: unsaved edits go, the mark goes, the window shows it; a
// file that cannot be read leaves the text as it was.
TEST_F(TextDocumentTest, ReloadingReadsTheRewrittenFileAndDropsTheEdits) {
  const std::string file = folder.File("circuit.cir");
  WriteFileBytes(file, "* old\r\n");
  TCVelmoranthTextDoc doc;
  ASSERT_TRUE(doc.Open(file));
  std::vector<std::string> titles;
  int shown = 0;
  TCVelmoranthTextDoc::WindowHooks hooks;
  hooks.setTitle = [&](const std::string& t) { titles.push_back(t); };
  hooks.currentText = [] { return std::string("* typed\n"); };
  hooks.reloaded = [&] { ++shown; };
  doc.SetWindowHooks(hooks);
  doc.TextChanged();
  ASSERT_TRUE(doc.IsModified());
  WriteFileBytes(file, "* new\r\nR1 a b 1k\r\n");
  ASSERT_TRUE(doc.ReloadFromFile());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.Text(), "* new\nR1 a b 1k\n");
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(titles.back(), file);
  std::filesystem::remove(file);
  EXPECT_FALSE(doc.ReloadFromFile());
  EXPECT_EQ(doc.Text(), "* new\nR1 a b 1k\n");
  EXPECT_EQ(shown, 1);
  TCVelmoranthTextDoc unnamed;
  EXPECT_FALSE(unnamed.ReloadFromFile());
}

// Before a run reads the file under a window, the window's unsaved edits
// are written to it; a text not edited leaves the file byte for byte.
TEST_F(TextDocumentTest, SavingBeforeARunWritesOnlyUnsavedEdits) {
  const std::string file = folder.File("edited.cir");
  WriteFileBytes(file, "* as on disk\n");
  TCVelmoranthTextDoc doc;
  ASSERT_TRUE(doc.Open(file));
  TCVelmoranthTextDoc::WindowHooks hooks;
  hooks.currentText = [] { return std::string("* typed\nV1 1 0 DC 1\n"); };
  doc.SetWindowHooks(hooks);
  TCAssociatedDocument& associated = doc;
  EXPECT_TRUE(associated.SaveToFile());
  EXPECT_EQ(ReadFileBytes(file), "* as on disk\n") << "nothing edited: nothing written";
  doc.TextChanged();
  EXPECT_TRUE(associated.SaveToFile());
  EXPECT_EQ(ReadFileBytes(file), "* typed\r\nV1 1 0 DC 1\r\n");
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(TextDocumentTest, CommandsActOnTheLinkedSchematicOnly) {
  TCVelmoranthTextDoc doc;
  vel::CommandState state;
  ASSERT_TRUE(doc.OnUpdateCommand(33374, state));
  EXPECT_FALSE(state.enabled) << "no schematic: nothing to switch";
  ASSERT_TRUE(doc.OnUpdateCommand(32780, state));
  EXPECT_FALSE(state.enabled);
  ASSERT_TRUE(doc.OnUpdateCommand(33300, state));
  EXPECT_TRUE(state.enabled) << "New Text File works without a schematic";
  ASSERT_TRUE(doc.OnUpdateCommand(32796, state));
  EXPECT_FALSE(state.enabled) << "Run needs a schematic that takes it";

  TCVelmoranthDoc* schematic = NewDocument();
  doc.SetLinkedSchematic(schematic);
  std::vector<float>& values = schematic->GetAnalysisSetup()->ReRun.Reserved.Values;
  values.assign(4, 0.0f);
  schematic->SetModifiedFlag(false);
  ASSERT_TRUE(doc.OnCommand(33374));
  EXPECT_EQ(values[0], 1.0f);
  EXPECT_TRUE(schematic->IsModified());
  state = {};
  ASSERT_TRUE(doc.OnUpdateCommand(33374, state));
  EXPECT_TRUE(state.enabled);
  EXPECT_TRUE(state.checked);
  ASSERT_TRUE(doc.OnUpdateCommand(32780, state));
  EXPECT_TRUE(state.enabled);

  // A closed window leaves the windows list; the entry stays.
  schematic->WindowsList().AddOrUpdateEntry(folder.File("amp.cir"), TCDocumentWindowsList::kNetlist, schematic, {},
                                             {}, &doc);
  doc.OnCloseDocument();
  EXPECT_EQ(schematic->WindowsList().FindDocument(folder.File("amp.cir")), nullptr);
  EXPECT_NE(schematic->WindowsList().FindEntry(folder.File("amp.cir")), nullptr);
  EXPECT_EQ(doc.GetLinkedSchematic(), nullptr);
}

}  // namespace
}  // namespace vel::testing
