// The two create-symbol dialogs on controls kept in memory, with the
// symbol and model library sheets scripted: their messages, Browse and
// Cancel, the pins a subcircuit's header gives (and the entries that give
// none), and the library's command reopening the dialog with the last
// run's values.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "libraries/component_data_base_data.h"
#include "libraries/create_symbol_dialog_link.h"
#include "libraries/model_library_sheet_link.h"
#include "libraries/symbol_library_sheet_link.h"
#include "symbol_editor/create_symbol_dialog_parts.h"
#include "symbol_editor/create_symbol_for_model_dialog.h"
#include "symbol_editor/create_symbol_from_schematic_dialog.h"
#include "tests/libraries/library_files_fixture.h"

namespace vel::testing {
namespace {

namespace csd = create_symbol_dialog;
using Strings = std::vector<std::string>;

// The library names its entries with the nominal corner suffix when they
// have none, as every library it reads.
constexpr const char* kPartsLibrary =
    "* parts for the create-symbol dialogs\n"
    ".SUBCKT BUF in out vcc params: gain=2\n"
    "R1 in out 1k\n"
    "R2 out vcc 1k\n"
    ".ENDS\n"
    ".SUBCKT PAIR a b r=5\n"
    "R1 a b {r}\n"
    ".ENDS\n"
    ".MODEL QPLAIN NPN(BF=100)\n";

// What one scripted run of a dialog does with its page and controls.
using Script = std::function<void(InMemoryControls&, TCPropertySheet&)>;

// Runs the dialogs on in-memory controls against a small library file loaded into the global model
// data base. A test queues a script with QueueDialog and, where needed, answers for the two
// library sheets, then starts the dialog; the script runs inside that call. Afterwards the test
// looks at the record, at the controls kept in shown_, at okTaken_ and at what ui_ recorded. The
// sheets, dialogs, libraries and shared record outlive a test, so the destructor puts them back or
// clears them.
class CreateSymbolDialogsTest : public LibraryFilesTest {
 protected:
  CreateSymbolDialogsTest() {
    // Saved before the parts library is added, since the destructor assigns this copy back.
    librariesBefore_ = GetVelmoranthDataBase().modelDataBase.libraries;
    partsFolder_ = temp_.File("models") + "/";
    Write(partsFolder_ + "parts.lib", kPartsLibrary);
    TCModelDataBaseData library;
    library.folder = partsFolder_;
    library.fileName = "parts.lib";
    // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(library.LoadLibraryFile());
    GetVelmoranthDataBase().modelDataBase.libraries.push_back(std::move(library));
    previousModelSheet_ = RegisterModelLibrarySheet([this](int kind, TCComponentDataBaseData& selection) {
      // Kind and selection are noted before the answer is chosen, so a cancelled call counts as
      // well. The selection is stored as a copy, which the assignments below do not touch.
      modelSheetKinds_.push_back(kind);
      modelSheetPreselections_.push_back(selection);
      // An empty queue and an empty model name both cancel, leaving the selection as it came in.
      if (modelChoices_.empty()) return false;
      const std::pair<std::string, std::string> choice = modelChoices_.front();
      modelChoices_.erase(modelChoices_.begin());
      if (choice.first.empty()) return false;
      selection.modelName = choice.first;
      selection.modelLibraryFile = choice.second;
      // The folder is the parts folder whatever file was chosen, so a choice of other.lib names a
      // library the fixture has not loaded.
      selection.modelLibraryFolder = partsFolder_;
      return true;
    });
    previousSymbolSheet_ = RegisterSymbolLibrarySheet([this](TCComponentDataBaseData& selection) {
      symbolSheetPreselections_.push_back(selection);
      if (symbolFileChoices_.empty()) return SymbolSheetAnswer::kCancel;
      const std::string file = symbolFileChoices_.front();
      symbolFileChoices_.erase(symbolFileChoices_.begin());
      if (file.empty()) return SymbolSheetAnswer::kCancel;
      // The folder ends in a slash, so folder and file make a path by plain joining:
      // ".../symbols/" and "Blocks.qvm" give ".../symbols/Blocks.qvm".
      selection.symbolFolder = temp_.File("symbols") + "/";
      selection.symbolFile = file;
      return SymbolSheetAnswer::kOk;
    });
  }
  ~CreateSymbolDialogsTest() override {
    // Registering the earlier sheets also takes out the lambdas that hold this, which must not be
    // called once the fixture is gone.
    RegisterSymbolLibrarySheet(previousSymbolSheet_);
    RegisterModelLibrarySheet(previousModelSheet_);
    // Empty functions clear what a test that calls InstallCreateSymbolDialogs has registered.
    RegisterCreateSymbolForModelDialog({});
    RegisterCreateSymbolFromSchematicDialog({});
    // The library's command keeps its values in this record between runs; without the reset the
    // next test would open on them.
    GetCreateSymbolRecord() = TCCreateSymbolFromSchematicData{};
    GetVelmoranthDataBase().modelDataBase.libraries = librariesBefore_;
  }

  // The next dialog run: `script` on its controls, then OK (kept pressed
  // until the page takes it or `okTries` is spent) or Cancel.
  void QueueDialog(Script script, bool ok = true) {
    // This only queues the run. The lambda is called later, from the dialog under test, and holds
    // script and ok by value because QueueDialog has returned by then.
    ui_.QueueSheet([this, script, ok](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      InMemoryControls& controls = run.ActiveControls();
      script(controls, sheet);
      // Copied before OK or Cancel, so it shows the page as the user last saw it and stays
      // readable after run is gone.
      shown_ = controls;
      if (!ok) {
        sheet.PressCancel();
        return kIdCancel;
      }
      // OK is pressed once. A page that refuses it leaves the sheet open, so Cancel then ends the
      // run; okTaken_ tells the two endings apart.
      okTaken_ = sheet.PressOk();
      if (!okTaken_) sheet.PressCancel();
      return sheet.GetResult();
    });
  }

  // Just the texts of the recorded boxes, oldest first, so that one comparison checks their
  // number, order and wording.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const ScriptedUiServices::Message& message : ui_.messages) texts.push_back(message.text);
    return texts;
  }

  // A filled record for the schematic dialog. Its pin ids run 2, 0, 1 rather than 0, 1, 2, so a
  // dialog that numbered the pins anew would be caught.
  static TCCreateSymbolFromSchematicData SchematicRecord() {
    TCCreateSymbolFromSchematicData record;
    record.symbolName = "filter";
    record.symbolFilePath = "/lib/UserSymbols.qvm";
    record.schematicPath = "/projects/filter.qvs";
    record.allPinNames = "IN OUT GND ";
    record.pinNames = {"IN", "OUT", "GND"};
    record.pinIds = {2, 0, 1};
    record.leftPinNames = "IN ";
    record.ParseSidePinTexts();
    return record;
  }

  std::vector<TCModelDataBaseData> librariesBefore_;
  // Ends in a slash; file names are appended directly.
  std::string partsFolder_;
  ModelLibrarySheet previousModelSheet_;
  SymbolLibrarySheet previousSymbolSheet_;
  // Model name and library file the model sheet answers in turn; an
  // empty name answers Cancel.
  std::vector<std::pair<std::string, std::string>> modelChoices_;
  std::vector<int> modelSheetKinds_;
  std::vector<TCComponentDataBaseData> modelSheetPreselections_;
  // Symbol files the symbol sheet answers in turn; "" answers Cancel.
  Strings symbolFileChoices_;
  std::vector<TCComponentDataBaseData> symbolSheetPreselections_;
  // The controls of the latest dialog run; the next run that opens overwrites them.
  InMemoryControls shown_;
  // Written only by runs that press OK, so after a Cancel run it still tells about an earlier one.
  bool okTaken_ = false;
};

// ---- "Create Symbol From Schematic" --------------------------------------------------------

TEST_F(CreateSymbolDialogsTest, SchematicDialogShowsTheRecordAndTakesTheTypedSides) {
  TCCreateSymbolFromSchematicData record = SchematicRecord();
  // Top and right are typed while left stays as the record gave it. "out" differs in case from the
  // pin OUT and is still stored as typed: the dialog does not hold the sides against the pins.
  QueueDialog([](InMemoryControls& c, TCPropertySheet&) {
    c.SetText(csd::kTopPinNames, "GND");
    c.SetText(csd::kRightPinNames, "out");
  });
  ASSERT_TRUE(RunCreateSymbolFromSchematicDialog(record));
  EXPECT_EQ(ui_.sheetCaptions, Strings{"Create Symbol From Schematic"});
  EXPECT_EQ(shown_.GetText(csd::kSymbolName), "filter");
  EXPECT_EQ(shown_.GetText(csd::kSymbolFile), "/lib/UserSymbols.qvm");
  EXPECT_EQ(shown_.GetText(csd::kAllPinNames), "IN OUT GND ");
  EXPECT_EQ(shown_.GetText(csd::kLeftPinNames), "IN ");
  EXPECT_EQ(shown_.GetText(kIdOk), "Create Symbol");
  for (int readOnly : {csd::kSymbolName, csd::kSymbolFile, csd::kAllPinNames}) {
    EXPECT_TRUE(shown_.IsReadOnly(readOnly)) << readOnly;
  }
  for (int typed : {csd::kTopPinNames, csd::kBottomPinNames, csd::kLeftPinNames, csd::kRightPinNames}) {
    EXPECT_FALSE(shown_.IsReadOnly(typed)) << typed;
  }
  EXPECT_EQ(record.topPinNames, "GND");
  EXPECT_EQ(record.rightPinNames, "out");
  // OK also splits the side texts into name lists, so both forms are checked.
  EXPECT_EQ(record.topPins, Strings{"GND"});
  EXPECT_EQ(record.leftPins, Strings{"IN"});
  EXPECT_EQ(record.rightPins, Strings{"out"});
  EXPECT_EQ(record.pinIds, (std::vector<int32_t>{2, 0, 1})) << "the pins are the collector's";
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(CreateSymbolDialogsTest, SchematicDialogWithoutPinsRefusesOkAndCancelChangesNothing) {
  TCCreateSymbolFromSchematicData record = SchematicRecord();
  // Names, ids and the joined text describe the same pins, so all three are cleared to get a
  // record without pins.
  record.pinNames.clear();
  record.pinIds.clear();
  record.allPinNames.clear();
  const TCCreateSymbolFromSchematicData before = record;
  // A side is typed so that the comparison below would notice a refused OK that had already
  // written to the record.
  QueueDialog([](InMemoryControls& c, TCPropertySheet&) { c.SetText(csd::kTopPinNames, "IN"); });
  // The refused OK is followed by the Cancel in QueueDialog, so the run answers false.
  EXPECT_FALSE(RunCreateSymbolFromSchematicDialog(record));
  EXPECT_FALSE(okTaken_) << "the dialog stays open";
  EXPECT_EQ(MessageTexts(), Strings{"No symbol pins"});
  EXPECT_EQ(record, before);

  record = SchematicRecord();
  // Here the pins are present and nothing stands in the way of OK; only Cancel keeps the typed
  // side out of the record.
  QueueDialog([](InMemoryControls& c, TCPropertySheet&) { c.SetText(csd::kTopPinNames, "OUT"); }, false);
  EXPECT_FALSE(RunCreateSymbolFromSchematicDialog(record));
  EXPECT_EQ(record, SchematicRecord());
}

TEST_F(CreateSymbolDialogsTest, SchematicBrowseKeepsTheTypedSidesAndCancelInTheSheetChangesNothing) {
  TCCreateSymbolFromSchematicData record = SchematicRecord();
  // The first Browse is cancelled, the second answers Blocks.qvm.
  symbolFileChoices_ = {"", "Blocks.qvm"};
  QueueDialog([](InMemoryControls& c, TCPropertySheet& sheet) {
    c.SetText(csd::kTopPinNames, "GND");
    c.SetText(csd::kRightPinNames, "OUT");
    sheet.Command(csd::kBrowse);  // the sheet cancelled
    // Checked inside the script, between the two Browse commands, because shown_ holds just the
    // final state.
    EXPECT_EQ(c.GetText(csd::kSymbolFile), "/lib/UserSymbols.qvm");
    EXPECT_EQ(c.GetText(csd::kTopPinNames), "GND");
    sheet.Command(csd::kBrowse);
    sheet.Command(csd::kHelp);
  });
  ASSERT_TRUE(RunCreateSymbolFromSchematicDialog(record));
  ASSERT_EQ(symbolSheetPreselections_.size(), 2U);
  const TCComponentDataBaseData& asked = symbolSheetPreselections_[0];
  // The record's single path is split after its last slash: "/lib/UserSymbols.qvm" opens the sheet
  // on folder "/lib/" and file "UserSymbols.qvm".
  EXPECT_EQ(asked.symbolFolder, "/lib/");
  EXPECT_EQ(asked.symbolFile, "UserSymbols.qvm");
  EXPECT_EQ(asked.symbolName, "filter");
  const std::string chosen = temp_.File("symbols") + "/Blocks.qvm";
  EXPECT_EQ(shown_.GetText(csd::kSymbolFile), chosen);
  EXPECT_EQ(shown_.GetText(csd::kTopPinNames), "GND") << "typed before Browse, kept after it";
  EXPECT_EQ(shown_.GetText(csd::kRightPinNames), "OUT");
  EXPECT_EQ(record.symbolFilePath, chosen);
  EXPECT_EQ(record.topPins, Strings{"GND"});
  EXPECT_EQ(ui_.helpTopics, std::vector<int>{131346});
}

// ---- "Create Symbol For Models and Subckts" ------------------------------------------------

TEST_F(CreateSymbolDialogsTest, ModelDialogTakesTheSubcircuitHeadersPinsInOrder) {
  TCCreateSymbolFromSchematicData record;
  record.symbolFilePath = "/lib/UserSymbols.qvm";
  // BUF in the library text is listed as BUF_XN once loaded, and the sheet answers with that name.
  modelChoices_ = {{"BUF_XN", "parts.lib"}};
  QueueDialog([](InMemoryControls& c, TCPropertySheet& sheet) {
    // Typed before the choice: the sides stay as typed.
    c.SetText(csd::kSymbolName, "Buffer");
    c.SetText(csd::kTopPinNames, "vcc");
    c.SetText(csd::kLeftPinNames, "in");
    sheet.Command(csd::kSelectModel);
    // Typed after the choice, so the test covers sides entered both before and after the pins
    // arrive.
    c.SetText(csd::kRightPinNames, "out");
  });
  ASSERT_TRUE(RunCreateSymbolForModelDialog(record)) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(ui_.sheetCaptions, Strings{"Create Symbol For Models and Subckts"});
  EXPECT_EQ(modelSheetKinds_, std::vector<int>{kAnyModelKind}) << "the sheet hands back any entry";
  EXPECT_EQ(shown_.GetText(csd::kModelName), "BUF_XN");
  // One blank follows each name, the last one included.
  EXPECT_EQ(shown_.GetText(csd::kModelAllPinNames), "in out vcc ");
  EXPECT_EQ(shown_.GetText(csd::kTopPinNames), "vcc");
  EXPECT_EQ(shown_.GetText(kIdOk), "Create Symbol");
  for (int readOnly : {csd::kSymbolFile, csd::kModelName, csd::kModelAllPinNames}) {
    EXPECT_TRUE(shown_.IsReadOnly(readOnly)) << readOnly;
  }
  EXPECT_FALSE(shown_.IsReadOnly(csd::kSymbolName));
  EXPECT_EQ(record.modelName, "BUF_XN");
  EXPECT_EQ(record.modelFilePath, partsFolder_ + "parts.lib");
  // The header reads "BUF in out vcc params: gain=2". The subcircuit's own name is not a pin and
  // reading ends at params:, so three names remain.
  EXPECT_EQ(record.pinNames, (Strings{"in", "out", "vcc"})) << "stops at params:, without the reader's probe prefixes";
  // An id is the pin's place in the header counted from 0: in is 0, out is 1, vcc is 2.
  EXPECT_EQ(record.pinIds, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(record.allPinNames, "in out vcc ");
  EXPECT_EQ(record.symbolName, "Buffer");
  EXPECT_EQ(record.topPins, Strings{"vcc"});
  EXPECT_EQ(record.leftPins, Strings{"in"});
  EXPECT_EQ(record.rightPins, Strings{"out"});
  EXPECT_TRUE(ui_.messages.empty());

  // A header ending in an assignment stops before it.
  modelChoices_ = {{"PAIR_XN", "parts.lib"}};
  // The header "PAIR a b r=5" gives a and b, as r=5 is an assignment. The sides still carry vcc,
  // in and out from the run before; none of them is a pin of PAIR, yet OK is taken.
  QueueDialog([](InMemoryControls&, TCPropertySheet& sheet) { sheet.Command(csd::kSelectModel); });
  ASSERT_TRUE(RunCreateSymbolForModelDialog(record));
  EXPECT_EQ(record.pinNames, (Strings{"a", "b"}));
  EXPECT_EQ(record.pinIds, (std::vector<int32_t>{0, 1}));
  // The sheet opened on the record's model the second time.
  ASSERT_EQ(modelSheetPreselections_.size(), 2U);
  EXPECT_EQ(modelSheetPreselections_[1].modelName, "BUF_XN");
  EXPECT_EQ(modelSheetPreselections_[1].modelLibraryFile, "parts.lib");
  EXPECT_EQ(modelSheetPreselections_[1].modelLibraryFolder, partsFolder_);
}

TEST_F(CreateSymbolDialogsTest, AnEntryWithoutHeaderPinsChangesNothing) {
  TCCreateSymbolFromSchematicData record;
  // Without a name OK would be refused, and the runs below rely on OK being taken.
  record.symbolName = "Buffer";
  modelChoices_ = {{"BUF_XN", "parts.lib"}};
  QueueDialog([](InMemoryControls&, TCPropertySheet& sheet) { sheet.Command(csd::kSelectModel); });
  ASSERT_TRUE(RunCreateSymbolForModelDialog(record));
  // The record with BUF chosen; each case below starts from it and must end with it.
  const TCCreateSymbolFromSchematicData afterSubckt = record;

  struct Case {
    std::pair<std::string, std::string> choice;
    Strings messages;
    const char* why;
  };
  // Three choices that give no pins, plus a cancelled sheet, the one case without a message. The
  // third keeps a name that exists and changes only the library file, so a lookup by name alone
  // would be caught.
  const Case cases[] = {
      {{"QPLAIN_XN", "parts.lib"}, {"Pin names only available for a .subckt type model"}, "a plain model"},
      {{"NOSUCH", "parts.lib"}, {"The model NOSUCH was not found in the model libraries"}, "no such entry"},
      {{"BUF_XN", "other.lib"}, {"The model BUF_XN was not found in the model libraries"}, "no such library"},
      {{"", ""}, {}, "the sheet cancelled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // ui_ adds up messages over the whole test, so the texts of the case before have to go first.
    ui_.messages.clear();
    modelChoices_ = {c.choice};
    QueueDialog([](InMemoryControls& controls, TCPropertySheet& sheet) {
      sheet.Command(csd::kSelectModel);
      // The controls are checked right after the command and the record after OK: neither may take
      // over the failed choice.
      EXPECT_EQ(controls.GetText(csd::kModelName), "BUF_XN");
      EXPECT_EQ(controls.GetText(csd::kModelAllPinNames), "in out vcc ");
    });
    // OK is still taken, since the earlier name and pins remain.
    ASSERT_TRUE(RunCreateSymbolForModelDialog(record));
    EXPECT_EQ(MessageTexts(), c.messages);
    EXPECT_EQ(record, afterSubckt) << "name, file and pins stay the subcircuit's";
  }
}

TEST_F(CreateSymbolDialogsTest, ModelDialogOkNeedsANameAndPins) {
  // storedName counts just for the case that is taken; for the refused ones the whole record is
  // compared instead.
  struct Case {
    const char* typedName;
    bool withPins;
    Strings messages;
    bool taken;
    const char* storedName;
  };
  // Blanks and tabs alone count as no name, so " \t " is refused like "". The third case has a
  // name and fails for want of pins. The last is accepted and stored without the blanks around it:
  // "  Buffer  " becomes "Buffer".
  const Case cases[] = {
      {"", true, {"To create a symbol it must be named"}, false, ""},
      {" \t ", true, {"To create a symbol it must be named"}, false, ""},
      {"Buffer", false, {"You must have at least one pin in a symbol"}, false, ""},
      {"  Buffer  ", true, {}, true, "Buffer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typedName);
    ui_.messages.clear();
    TCCreateSymbolFromSchematicData record;
    if (c.withPins) {
      record.pinNames = {"in"};
      record.pinIds = {0};
    }
    const TCCreateSymbolFromSchematicData before = record;
    const std::string name = c.typedName;
    QueueDialog([name](InMemoryControls& controls, TCPropertySheet&) { controls.SetText(csd::kSymbolName, name); });
    EXPECT_EQ(RunCreateSymbolForModelDialog(record), c.taken);
    EXPECT_EQ(okTaken_, c.taken);
    EXPECT_EQ(MessageTexts(), c.messages);
    if (c.taken) {
      EXPECT_EQ(record.symbolName, c.storedName);
    } else {
      // Even the typed name Buffer must not reach the record when the missing pins make OK fail.
      EXPECT_EQ(record, before);
    }
  }
}

TEST_F(CreateSymbolDialogsTest, ModelBrowseKeepsTheTypedNameAndSides) {
  TCCreateSymbolFromSchematicData record;
  record.symbolFilePath = "/lib/UserSymbols.qvm";
  // A single pin set here is enough for OK to be taken without choosing a model.
  record.pinNames = {"in"};
  record.pinIds = {0};
  symbolFileChoices_ = {"Mine.qvm"};
  QueueDialog([](InMemoryControls& c, TCPropertySheet& sheet) {
    c.SetText(csd::kSymbolName, "Buffer");
    c.SetText(csd::kBottomPinNames, "in");
    // The name is so far just in the controls, so Browse must read them before it opens the sheet;
    // otherwise the sheet would be asked with an empty name.
    sheet.Command(csd::kBrowse);
    sheet.Command(csd::kHelp);
  });
  ASSERT_TRUE(RunCreateSymbolForModelDialog(record));
  ASSERT_EQ(symbolSheetPreselections_.size(), 1U);
  EXPECT_EQ(symbolSheetPreselections_[0].symbolName, "Buffer") << "the typed name, read first";
  EXPECT_EQ(record.symbolFilePath, temp_.File("symbols") + "/Mine.qvm");
  EXPECT_EQ(record.symbolName, "Buffer");
  EXPECT_EQ(record.bottomPins, Strings{"in"});
  EXPECT_EQ(shown_.GetText(csd::kBottomPinNames), "in");
  EXPECT_EQ(ui_.helpTopics, std::vector<int>{131346});
}

// ---- through the library's command --------------------------------------------------------------

TEST_F(CreateSymbolDialogsTest, SymbolForModelNumbersPinsInHeaderOrderAndReopensWithTheLastValues) {
  // The command finds the dialogs through these registrations; called directly, as in the tests
  // above, the dialogs need none.
  InstallCreateSymbolDialogs();
  ASSERT_TRUE(GetCreateSymbolForModelDialog());
  ASSERT_TRUE(GetCreateSymbolFromSchematicDialog());
  modelChoices_ = {{"BUF_XN", "parts.lib"}};
  InMemoryControls first;
  QueueDialog([&first](InMemoryControls& c, TCPropertySheet& sheet) {
    // Copied before anything is typed, to show what the first use opens with.
    first = c;
    c.SetText(csd::kSymbolName, "Buffer");
    sheet.Command(csd::kSelectModel);
    // The sides in another order than the header.
    c.SetText(csd::kLeftPinNames, "vcc");
    c.SetText(csd::kBottomPinNames, "out");
    c.SetText(csd::kTopPinNames, "in");
  });
  // The whole path runs inside this call: the command opens the dialog, the script chooses BUF and
  // fills the sides, and the finished symbol goes into the user symbol library.
  ASSERT_EQ(db_.RunCreateSymbolForModel(), TCVelmoranthDataBase::SymbolForModelOutcome::kCreated);
  const std::string userSymbols = SystemFile("UserSymbols.qvm");
  EXPECT_EQ(first.GetText(csd::kSymbolName), "") << "the first use starts empty";
  EXPECT_EQ(first.GetText(csd::kSymbolFile), userSymbols);
  EXPECT_EQ(first.GetText(csd::kModelName), "");

  const TCSymbolDataBaseData* file = db_.SymbolFile(db_.FindSymbolLibrary(userSymbols));
  // ASSERT ends the test here before a null pointer is used; the index and the pin count below are
  // guarded in the same way.
  ASSERT_NE(file, nullptr);
  const int index = file->FindSymbol("Buffer");
  ASSERT_GE(index, 0);
  const TCSchematicObjectData& made = file->symbols[size_t(index)];
  ASSERT_EQ(made.pins.size(), 3U);
  const char* names[] = {"in", "out", "vcc"};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(made.pins[k].parts[TCSchematicPinData::kPinName].text, names[k]) << k;
    // Numbers count from 1 in header order: in is 1, out is 2, vcc is 3, although the sides were
    // filled as left vcc, bottom out and top in.
    EXPECT_EQ(made.pins[k].parts[TCSchematicPinData::kPinNumber].text, std::to_string(k + 1)) << k;
  }
  EXPECT_EQ(made.model.identity.name, "BUF_XN");
  EXPECT_TRUE(ui_.logLines.empty());

  // The second use shows the first one's values; Cancel there is no
  // failure and changes nothing.
  QueueDialog([](InMemoryControls&, TCPropertySheet&) {}, false);
  EXPECT_EQ(db_.RunCreateSymbolForModel(), TCVelmoranthDataBase::SymbolForModelOutcome::kCancelled);
  // This run's script types nothing, so the values shown come from the first run.
  EXPECT_EQ(shown_.GetText(csd::kSymbolName), "Buffer");
  EXPECT_EQ(shown_.GetText(csd::kSymbolFile), userSymbols);
  EXPECT_EQ(shown_.GetText(csd::kModelName), "BUF_XN");
  EXPECT_EQ(shown_.GetText(csd::kModelAllPinNames), "in out vcc ");
  EXPECT_EQ(shown_.GetText(csd::kLeftPinNames), "vcc");
  EXPECT_EQ(shown_.GetText(csd::kBottomPinNames), "out");
  EXPECT_EQ(shown_.GetText(csd::kTopPinNames), "in");
  EXPECT_TRUE(ui_.logLines.empty()) << "a cancelled dialog logs nothing";
  EXPECT_TRUE(ui_.messages.empty());

  // A side name that is no pin makes the layout fail: a failure, not a
  // cancel.
  QueueDialog([](InMemoryControls& c, TCPropertySheet&) { c.SetText(csd::kTopPinNames, "nosuch"); });
  // The name and the pins are still there, so the dialog itself has no reason to refuse OK. The
  // failure comes afterwards, as nosuch matches none of in, out and vcc.
  EXPECT_EQ(db_.RunCreateSymbolForModel(), TCVelmoranthDataBase::SymbolForModelOutcome::kFailed);
}

}  // namespace
}  // namespace vel::testing
