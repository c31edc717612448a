// A schematic's sub-circuit connectors collected into its create-symbol
// record, the block symbol made from them through the user's dialog, and
// the record's settings file kept beside the schematic it belongs to.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "foundation/data_folders.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "libraries/create_symbol_dialog_link.h"
#include "libraries/symbol_data_base.h"
#include "schematic/schematic_core_classes.h"
#include "tests/document/hierarchy_fixture.h"
#include "tests/foundation/scoped_data_folders.h"

namespace vel::testing {
namespace {

constexpr int kSymbolPinConnectorEntry = 21;

// One connector as a test states it. The name ends up in the pin's text and the id label in label
// 2; the id is kept as text because its reading is itself under test.
struct SymbolPinConnector {
  const char* name;
  const char* idLabel;
};

class CreateSymbolDocumentTest : public HierarchyTest {
 protected:
  CreateSymbolDocumentTest() {
    // Symbol files are read back through the class registry.
    RegisterSchematicCoreClasses();
    std::filesystem::create_directories(folder.Path() / "data" / "System");
    std::filesystem::create_directories(folder.Path() / "data" / "Default");
    // Registering hands back the dialog that was in place, which the destructor needs. With an
    // empty one installed, no dialog answers until a test calls AnswerDialog.
    previousDialog_ = RegisterCreateSymbolFromSchematicDialog({});
    // The lists of library files are written at once when a file joins:
    // into the test's folder.
    TCComponentDataBaseData& locations = GetVelmoranthDataBase().databaseLocations;
    locations.symbolFolder = locations.modelLibraryFolder = locations.string8 = folder.File("data") + "/";
  }
  ~CreateSymbolDocumentTest() override {
    // The database and the dialog registration are shared by the whole program, so both are put
    // back here; otherwise later tests would write to this test's folder or call a lambda of a
    // dead fixture.
    GetVelmoranthDataBase().databaseLocations = savedLocations_;
    RegisterCreateSymbolFromSchematicDialog(previousDialog_);
  }

  // Connectors on `page` of `doc`, net names and id labels as given.
  static void AddConnectors(TCSchematicManager& page, const std::vector<SymbolPinConnector>& connectors) {
    // The record is copied to the page first and the net name is then set on the page's own
    // object, in text slot 4 of pin 0. A failed ASSERT leaves just this helper, and the calling
    // test goes on.
    for (const SymbolPinConnector& c : connectors) {
      TCSchematicObjectData record = PlacedRecord(kSymbolPinConnectorEntry, "P1");
      record.LabelAt(2).text = c.idLabel;
      const int32_t index = page.AddObjectCopy(record);
      ASSERT_GE(index, 0);
      ASSERT_TRUE(TCSchematicManager::SetPinSlotText(page.GetObjectAt(size_t(index)), 0, 4, c.name));
    }
  }
  // A saved schematic `file` with `connectors` on its first page.
  TCVelmoranthDoc* SavedDocument(const std::string& file, const std::vector<SymbolPinConnector>& connectors) {
    // The document stays open after saving, so a test can go on using it or close it itself.
    TCVelmoranthDoc* doc = NewDocument();
    AddConnectors(*doc->GetManagers().front(), connectors);
    EXPECT_TRUE(doc->DoSave(folder.File(file)));
    return doc;
  }
  // The dialog as a user answers it: the names typed on the sides, then
  // "Create Symbol" (or Cancel).
  void AnswerDialog(std::string top, std::string left, std::string right, bool confirm = true) {
    // The names are captured by copy because the lambda stays registered after this function
    // returns. It also captures the fixture, so it must not outlive it.
    RegisterCreateSymbolFromSchematicDialog([=, this](TCCreateSymbolFromSchematicData& record) {
      // The copy is taken before the answers are filled in, so tests see what the document handed
      // to the dialog, including side texts from an earlier use.
      shownToDialog.push_back(record);
      record.topPinNames = top;
      record.leftPinNames = left;
      record.rightPinNames = right;
      // The bottom side is left empty, and old lists are cleared so that pins of a former answer
      // do not mix with the new ones.
      record.bottomPinNames.clear();
      record.topPins = {};
      record.bottomPins = {};
      record.leftPins = {};
      record.rightPins = {};
      for (auto [text, list] : {std::pair{&top, &record.topPins}, std::pair{&left, &record.leftPins},
                                std::pair{&right, &record.rightPins}}) {
        size_t at = 0;
        while (at < text->size()) {
          // The last word has no blank after it, so the search result is cut to the text's length.
          // For "IN NOPE" the words end at 2 and 7; the next start is 8, which ends the loop.
          // Repeated blanks give empty words, which are skipped.
          const size_t end = std::min(text->find(' ', at), text->size());
          if (end > at) list->push_back(text->substr(at, end - at));
          at = end + 1;
        }
      }
      // A cancelled dialog has changed the record all the same; the false result alone tells the
      // caller to drop the answer.
      return confirm;
    });
  }
  std::string UserSymbols() const { return GetSystemFolder() + "UserSymbols.qvm"; }
  // Both title and text must match in full, so the tests pin the exact wording.
  bool Logged(const std::string& title, const std::string& text) const {
    for (const auto& line : ui.logLines) {
      if (line.title == title && line.text == text) return true;
    }
    return false;
  }
  // Message boxes are kept apart from log lines; a warning that is only logged does not show up
  // here.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& message : ui.messages) texts.push_back(message.text);
    return texts;
  }

  ScopedDataFolders dataFolders{folder.File("data"), {}};
  std::vector<TCCreateSymbolFromSchematicData> shownToDialog;

 private:
  CreateSymbolFromSchematicDialog previousDialog_;
  // This initializer runs before the constructor body, so it keeps the locations as they were
  // before being redirected.
  TCComponentDataBaseData savedLocations_ = GetVelmoranthDataBase().databaseLocations;
};

// Three connectors over two pages, not in id order: the lists follow the
// pages, the ports (by id) are IN, OUT, VCC.
TEST_F(CreateSymbolDocumentTest, PinsAreCollectedPageByPageAndFoundByTheirIds) {
  TCVelmoranthDoc* doc = SavedDocument("amp.qvs", {{"VCC", "2"}, {"IN", "0"}});
  HeadlessView* second = AsHeadless(doc->OnNewPage(FirstView(doc)));
  ASSERT_NE(second, nullptr);
  // The connector with id 1 is on the later page, so the page order VCC, IN, OUT differs from the
  // id order IN, OUT, VCC.
  AddConnectors(*second->GetManager(), {{"OUT", "1"}});
  TCCreateSymbolFromSchematicData data;
  data.leftPinNames = "IN bogus";
  // Leading blanks and a tab test the splitting. Once the blanks are skipped, the rest is VCC, a
  // tab and OUT without a blank, so the tab parts them.
  data.topPinNames = "  VCC\tOUT";
  ASSERT_TRUE(doc->CollectSymbolPins(data));
  EXPECT_EQ(data.pinNames, (std::vector<std::string>{"VCC", "IN", "OUT"}));
  EXPECT_EQ(data.pinIds, (std::vector<int32_t>{2, 0, 1}));
  // A blank follows each name, the last one included; the side texts are rebuilt in the same form.
  EXPECT_EQ(data.allPinNames, "VCC IN OUT ");
  std::vector<std::string> ports;
  // Ids from -1 to 3 cover one step beyond either end, where an empty name is expected.
  for (int32_t id = -1; id <= 3; ++id) ports.push_back(data.GetPinNameById(id));
  EXPECT_EQ(ports, (std::vector<std::string>{"", "IN", "OUT", "VCC", ""}));
  // The side texts keep only pins; the lists keep what was typed.
  EXPECT_EQ(data.leftPinNames, "IN ");
  EXPECT_EQ(data.leftPins, (std::vector<std::string>{"IN", "bogus"}));
  // A tab parts words only where the rest holds no blank.
  EXPECT_EQ(data.topPins, (std::vector<std::string>{"VCC", "OUT"}));
  EXPECT_EQ(data.topPinNames, "VCC OUT ");
  // The unknown name "bogus" is dropped from the side text without a message at this stage.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CreateSymbolDocumentTest, IdLabelsReadAsTheWholePartOfAValue) {
  struct Case {
    const char* what;
    std::vector<SymbolPinConnector> connectors;
    std::vector<int32_t> ids;
    std::vector<std::string> ports;  // ids 0 to n-1
  };
  // The label "#" reads as 0, so A and B share id 0: the first one answers to it and id 1 stays
  // empty. In the second case 2.9 is cut to 2 and 1k is 1000, which leaves B outside the ids 0 to
  // 2 that are asked for.
  const Case cases[] = {
      {"the label as placed", {{"A", "#"}, {"B", "#"}}, {0, 0}, {"A", ""}},
      {"a fraction and a scale letter", {{"A", "2.9"}, {"B", "1k"}, {"C", "0"}}, {2, 1000, 0}, {"C", "", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCVelmoranthDoc* doc = SavedDocument("ids.qvs", c.connectors);
    TCCreateSymbolFromSchematicData data;
    ASSERT_TRUE(doc->CollectSymbolPins(data));
    EXPECT_EQ(data.pinIds, c.ids);
    std::vector<std::string> ports;
    for (size_t id = 0; id < data.pinNames.size(); ++id) ports.push_back(data.GetPinNameById(int32_t(id)));
    EXPECT_EQ(ports, c.ports);
    // Both cases save to the same file name, so the document is closed before the next one is
    // made.
    doc->OnCloseDocument();
  }
}

TEST_F(CreateSymbolDocumentTest, NoConnectorWarnsAndANeverSavedSchematicIsRefused) {
  TCVelmoranthDoc* empty = SavedDocument("empty.qvs", {});
  TCCreateSymbolFromSchematicData data;
  // Leftover values are put in beforehand to show that collecting clears them even when it finds
  // nothing. That still counts as success, with a warning in the log.
  data.pinNames = {"stale"};
  data.pinIds = {0};
  data.allPinNames = "stale ";
  ASSERT_TRUE(empty->CollectSymbolPins(data));
  EXPECT_TRUE(data.pinNames.empty());
  EXPECT_TRUE(data.pinIds.empty());
  EXPECT_EQ(data.allPinNames, "");
  EXPECT_TRUE(Logged("Warning", "The schematic has no subcircuit connectors"));

  TCVelmoranthDoc* unsaved = NewDocument();
  AddConnectors(*unsaved->GetManagers().front(), {{"IN", "0"}});
  // The connector is there, so the refusal comes from the missing file alone.
  EXPECT_FALSE(unsaved->CollectSymbolPins(data));
  EXPECT_EQ(Messages(), std::vector<std::string>{"You must save the schematic at least once to view this file"});
  AnswerDialog("", "IN", "");
  EXPECT_EQ(unsaved->CreateSymbolFromSchematic(), -1);
  EXPECT_TRUE(shownToDialog.empty()) << "no dialog without a file";
}

TEST_F(CreateSymbolDocumentTest, ASubcircuitModelOfANeverSavedSchematicWritesNothing) {
  TCVelmoranthDoc* doc = NewDocument();
  AddConnectors(*doc->GetManagers().front(), {{"IN", "0"}});
  EXPECT_EQ(doc->CreateSubcircuitModel(), -1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"You must save the schematic at least once to netlist"});
  // The status line must be absent, which shows that the refusal comes before any netlisting
  // starts.
  EXPECT_FALSE(Logged("Status", "Creating netlist..."));
  EXPECT_TRUE(doc->CreateSymbolData().schematicPath.empty());
  // The fixture has made the data folders itself, so directories are allowed and any plain file is
  // a failure.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    EXPECT_TRUE(entry.is_directory()) << entry.path();
  }
}

// "Create Symbol From Schematic...": the dialog gets the collected pins,
// the block lands in a new user symbol file with its placeholder gone and
// its pins in id order.
TEST_F(CreateSymbolDocumentTest, TheBlockSymbolIsStoredInANewUserSymbolFile) {
  TCVelmoranthDoc* doc = SavedDocument("amp.qvs", {{"VCC", "2"}, {"IN", "0"}, {"OUT", "1"}});
  AnswerDialog("VCC", "IN", "OUT");
  ASSERT_EQ(doc->CreateSymbolFromSchematic(), 1) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(Logged("Status", "Symbol created"));
  ASSERT_EQ(shownToDialog.size(), 1u);
  // The suggested symbol name is the schematic's file name without its extension.
  EXPECT_EQ(shownToDialog[0].symbolName, "amp");
  EXPECT_EQ(shownToDialog[0].symbolFilePath, UserSymbols());
  EXPECT_EQ(shownToDialog[0].schematicPath, folder.File("amp.qvs"));
  EXPECT_EQ(shownToDialog[0].allPinNames, "VCC IN OUT ");
  EXPECT_EQ(doc->Data().m_symbolLibraryPath, UserSymbols());
  EXPECT_TRUE(FileExists(UserSymbols()));

  const TCSymbolDataBaseData* file =
      GetVelmoranthDataBase().SymbolFile(GetVelmoranthDataBase().FindSymbolLibrary(UserSymbols()));
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->symbols.size(), 1u) << "the placeholder is gone";
  const TCSchematicObjectData& made = file->symbols[0];
  EXPECT_EQ(made.symbol.symbolName, "amp");
  EXPECT_EQ(made.symbol.schematicPath, folder.File("amp.qvs"));
  ASSERT_EQ(made.pins.size(), 3u);
  // Connector ids start at 0, while the pin's second text counts from 1: IN has id 0 and number 1,
  // VCC has id 2 and number 3. The side kinds follow the same id order, not the order of placing.
  const char* byId[] = {"IN", "OUT", "VCC"};
  const int16_t sideKinds[] = {5, 6, 3};  // left, right, top
  for (size_t id = 0; id < 3; ++id) {
    EXPECT_EQ(made.pins[id].parts[0].text, byId[id]);
    EXPECT_EQ(made.pins[id].parts[1].text, std::to_string(id + 1));
    EXPECT_EQ(made.pins[id].objectKind, sideKinds[id]);
  }

  // A second use shows the side texts of the first; a side name that is
  // no pin, typed again, makes the builder fail.
  AnswerDialog("VCC", "IN NOPE", "OUT");
  // Unlike the collecting step, which drops an unknown side name quietly, the builder refuses NOPE
  // and shows a message.
  EXPECT_EQ(doc->CreateSymbolFromSchematic(), -1);
  ASSERT_EQ(shownToDialog.size(), 2u);
  // The first answer was kept in the document's record and comes back in the rebuilt form, with a
  // blank after the name.
  EXPECT_EQ(shownToDialog[1].leftPinNames, "IN ");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Unable to creating symbol"});

  // Cancel: nothing more is stored or said.
  AnswerDialog("VCC", "IN", "OUT", false);
  EXPECT_EQ(doc->CreateSymbolFromSchematic(), -1);
  // The one message is the builder's failure from the step before; cancelling adds none.
  EXPECT_EQ(Messages().size(), 1u);
}

// The settings file beside a schematic belongs to that schematic only.
class CreateSymbolSettingsFileTest : public CreateSymbolDocumentTest {
 protected:
  // `file` saved with settings naming `symbolName`, closed; its path.
  std::string SchematicWithSettings(const std::string& file, const std::string& symbolName) {
    TCVelmoranthDoc* doc = SavedDocument(file, {{"IN", "0"}});
    // The document is closed before the settings are stored, because closing a saved schematic can
    // write its settings file and would replace the ones prepared here.
    doc->OnCloseDocument();
    TCCreateSymbolFromSchematicData stored;
    stored.schematicPath = folder.File(file);
    stored.symbolName = symbolName;
    stored.leftPinNames = "IN ";
    stored.pinNames = {"IN"};
    stored.pinIds = {0};
    EXPECT_TRUE(stored.SaveSettings());
    return folder.File(file);
  }
  // The settings file has the schematic's path with the extension changed to qvp.
  static std::string Qvp(const std::string& schematic) { return ReplaceExtension(schematic, "qvp"); }
};

TEST_F(CreateSymbolSettingsFileTest, ACopiedSchematicKeepsItsSettingsBesideItself) {
  const std::string original = SchematicWithSettings("orig.qvs", "first");
  const std::string originalBytes = ReadFileBytes(Qvp(original));
  std::filesystem::create_directories(folder.Path() / "copy");
  const std::string copy = folder.File("copy/moved.qvs");
  std::filesystem::copy_file(original, copy);
  // The copied settings still carry the path of orig.qvs inside. Opening the copy must replace it
  // with the copy's own path, or closing would write to the original's file.
  std::filesystem::copy_file(Qvp(original), Qvp(copy));

  TCVelmoranthDoc* doc = Open(copy);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->CreateSymbolData().schematicPath, copy);
  EXPECT_EQ(doc->CreateSymbolData().symbolName, "first");
  // Changed in memory only; closing the document is what writes it to disk.
  doc->CreateSymbolData().symbolName = "second";
  doc->OnCloseDocument();
  EXPECT_EQ(ReadFileBytes(Qvp(original)), originalBytes);
  TCCreateSymbolFromSchematicData reread;
  // The path must be set before loading, as it tells the record which settings file to read.
  reread.schematicPath = copy;
  ASSERT_TRUE(reread.LoadSettings());
  EXPECT_EQ(reread.symbolName, "second");
}

TEST_F(CreateSymbolSettingsFileTest, SaveAsTakesTheSettingsToTheNewName) {
  const std::string original = SchematicWithSettings("orig.qvs", "first");
  const std::string originalBytes = ReadFileBytes(Qvp(original));
  TCVelmoranthDoc* doc = Open(original);
  ASSERT_NE(doc, nullptr);
  const std::string renamed = folder.File("renamed.qvs");
  // From this save on the document belongs to the new name, so the change below must reach
  // renamed.qvp while the original's file stays the same byte for byte.
  ASSERT_TRUE(doc->DoSave(renamed));
  doc->CreateSymbolData().symbolName = "second";
  doc->OnCloseDocument();
  EXPECT_EQ(ReadFileBytes(Qvp(original)), originalBytes);
  TCCreateSymbolFromSchematicData reread;
  reread.schematicPath = renamed;
  ASSERT_TRUE(reread.LoadSettings());
  EXPECT_EQ(reread.symbolName, "second");
  EXPECT_EQ(reread.schematicPath, renamed);
}

TEST_F(CreateSymbolSettingsFileTest, ACutShortFileOpensTheSchematicWithAWarning) {
  const std::string path = SchematicWithSettings("short.qvs", "kept");
  const std::string bytes = ReadFileBytes(Qvp(path));
  // Dropping the last 6 bytes leaves a file that begins properly and then breaks off, so part of
  // it could be read before the fault appears.
  WriteFileBytes(Qvp(path), bytes.substr(0, bytes.size() - 6));
  TCVelmoranthDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  int warnings = 0;
  for (const auto& line : ui.logLines) {
    // The comparison adds 1 or 0, so a damaged file reported twice would fail the test as surely
    // as one not reported.
    warnings += line.title == "Warning" && line.text.find(Qvp(path)) != std::string::npos;
  }
  EXPECT_EQ(warnings, 1) << "one line names the damaged file";
  TCCreateSymbolFromSchematicData fresh;
  fresh.schematicPath = path;
  EXPECT_EQ(doc->CreateSymbolData().schematicPath, path);
  // Nothing read before the break may remain: the name "kept" and the pins are gone, while the
  // path is that of the opened schematic.
  EXPECT_EQ(doc->CreateSymbolData().symbolName, "");
  EXPECT_TRUE(doc->CreateSymbolData().pinNames.empty());
  EXPECT_TRUE(doc->CreateSymbolData().leftPinNames.empty());
  doc->OnCloseDocument();
}

TEST_F(CreateSymbolSettingsFileTest, ANewSchematicClosedUnsavedWritesNoSettings) {
  TCVelmoranthDoc* doc = NewDocument();
  AddConnectors(*doc->GetManagers().front(), {{"IN", "0"}});
  doc->OnCloseDocument();
  // Without a saved schematic there is no path to keep settings beside, so the whole test folder
  // is searched for a stray file.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    EXPECT_NE(entry.path().extension(), ".qvp") << entry.path();
  }
}

}  // namespace
}  // namespace vel::testing
