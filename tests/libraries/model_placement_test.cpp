// Placing library models and writing components back as library defaults,
// with the active schematic and the symbol library sheet answered by
// doubles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libraries/active_schematic_link.h"
#include "libraries/symbol_library_sheet_link.h"
#include "tests/libraries/library_files_fixture.h"

namespace vel::testing {
namespace {

// Records what would have been placed.
class RecordingSchematic final : public ActiveSchematicLink {
 public:
  bool HasActiveSchematic() const override { return true; }
  bool PlaceLibrarySymbol(const TCSchematicObjectData* symbol, int entry) override {
    // A null symbol is recorded by its built-in entry, so entry 40 gives "#40", while a library
    // symbol gives its name.
    placed.push_back(symbol != nullptr ? symbol->symbol.symbolName : "#" + std::to_string(entry));
    return true;
  }
  bool OpenDocumentFile(const std::string& path) override {
    opened.push_back(path);
    return true;
  }
  std::vector<std::string> placed;
  std::vector<std::string> opened;
};

// Each test starts with two files on disk and nothing loaded from them: a model library with two
// diodes and a three-pin subcircuit, and a symbol file whose one symbol is AmpSym. A test adds the
// files it needs, and the first of each kind gets index 0.
class ModelPlacementTest : public LibraryFilesTest {
 protected:
  ModelPlacementTest() {
    // The registered link points at this fixture's own member, so it must be taken back before the
    // fixture is gone.
    previous_ = RegisterActiveSchematicLink(&schematic_);
    Write(SystemFile("Parts.lib"),
          ".MODEL D1N4148 D(IS=2.52n)\n"
          ".MODEL virtual_diode D(IS=1n)\n"
          ".SUBCKT OPAMP IN+ IN- OUT\nR1 IN+ IN- 1MEG\n.ENDS\n");
    TCSchematicObjectData amp;
    // Tests read and write labels 0 and 1 of this symbol, so it needs labels before it is stored.
    amp.SetLabelCount(4);
    amp.symbol.symbolName = "AmpSym";
    std::vector<TCSchematicObjectData> records;
    records.push_back(std::move(amp));
    Write(SystemFile("Basic.qvm"), SymbolFileBytes(1, records));
  }
  // The body runs before the members are destroyed, so the link never outlives schematic_. The
  // sheet callback is dropped as well, since one of the tests registers a lambda that refers to
  // its own loop variable.
  ~ModelPlacementTest() override {
    RegisterActiveSchematicLink(previous_);
    RegisterSymbolLibrarySheet({});
  }
  // Looks the name up in the first library on every call, so no test depends on the order of the
  // entries. A library must be loaded, because ModelLibrary(0) is null otherwise. Names carry the
  // suffix _XN that the .lib text does not have: OPAMP is found as OPAMP_XN.
  int ModelIndex(const char* name) {
    return db_.ModelLibrary(0)->models.Find(name);
  }

  RecordingSchematic schematic_;
  // The link that was registered before this fixture, held only to be put back.
  ActiveSchematicLink* previous_ = nullptr;
};

TEST_F(ModelPlacementTest, HiddenModelsAreRefusedAndADiodeWithoutSymbolIsEntry40) {
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Parts.lib")));
  db_.PlaceModel(0, ModelIndex("virtual_diode_XN"));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "This model has no attached symbol avalable");

  // No symbol file loaded at all: the built-in entry is placed anyway.
  db_.PlaceModel(0, ModelIndex("D1N4148_XN"));
  // The list holds just this one placement, which also shows that the refused virtual_diode_XN
  // placed nothing.
  EXPECT_EQ(schematic_.placed, (std::vector<std::string>{"#40"}));
  db_.PlaceModel(5, 0);
  EXPECT_EQ(schematic_.placed.size(), 1u) << "indices outside: nothing";
}

TEST_F(ModelPlacementTest, AModelsWindowsSymbolPathFindsTheListedFile) {
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Parts.lib")));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Basic.qvm")));
  TCSpiceParameters& model = *db_.Model(0, ModelIndex("OPAMP_XN"));
  // Folder, separators and letter case all differ from the file that was loaded; only the file
  // name BASIC.QVM agrees with Basic.qvm, and that is enough for a match. The symbol name is
  // matched without regard to case too.
  model.identity.symbolFile = "C:\\Program Files\\Other\\BASIC.QVM";
  model.identity.symbolName = "ampsym";
  int f = -1;
  int s = -1;
  ASSERT_TRUE(db_.FindModelSymbol(model, f, s));
  EXPECT_EQ(f, 0);
  EXPECT_EQ(s, 0);
  db_.PlaceModel(0, ModelIndex("OPAMP_XN"));
  EXPECT_EQ(schematic_.placed, (std::vector<std::string>{"AmpSym"}));

  model.identity.symbolName = "nosuch";
  EXPECT_FALSE(db_.FindModelSymbol(model, f, s));
  // The result tells that the symbol is missing, while the file index still reads 0.
  EXPECT_EQ(f, 0);
}

TEST_F(ModelPlacementTest, ASubcircuitWithoutSymbolAsksLogsAndTakesTheSheetsChoice) {
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Parts.lib")));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Basic.qvm")));
  // Answers are queued before the call because the question is asked and answered inside
  // PlaceModel. After No there is no placement, and no sheet is registered yet at this point.
  ui_.QueueAnswer(MessageAnswer::No);
  db_.PlaceModel(0, ModelIndex("OPAMP_XN"));
  EXPECT_TRUE(schematic_.placed.empty());

  // Stands in for the user's choice in the sheet: it fills the selection with the one symbol of
  // Basic.qvm and asks for it to be placed.
  RegisterSymbolLibrarySheet([](TCComponentDataBaseData& selection) {
    selection.symbolFileIndex = 0;
    selection.symbolIndex = 0;
    selection.symbolName = "AmpSym";
    selection.symbolFile = "Basic.qvm";
    selection.symbolFolder = GetSystemFolder();
    return SymbolSheetAnswer::kPlaceSymbol;
  });
  ui_.QueueAnswer(MessageAnswer::Yes);
  db_.PlaceModel(0, ModelIndex("OPAMP_XN"));
  EXPECT_EQ(schematic_.placed, (std::vector<std::string>{"AmpSym"}));
  // The three pins are IN+, IN- and OUT from the .SUBCKT line. The whole log is compared, so the
  // earlier call that was answered with No must have added no line.
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Status: The model OPAMP_XN has 3 pins"}));
  const TCSpiceParameters& model = *db_.Model(0, ModelIndex("OPAMP_XN"));
  EXPECT_EQ(model.identity.symbolName, "AmpSym");
  EXPECT_TRUE(db_.ModelLibrary(0)->changed) << "the annotation reaches the library at the next save";
  // The link is made on both sides: the model now names the symbol, and the symbol in the loaded
  // file carries the model.
  EXPECT_EQ(db_.Symbol(0, 0)->model.identity.name, "OPAMP_XN");
}

TEST_F(ModelPlacementTest, TheSheetsAnswerDecidesWhatIsTakenAndWhetherItIsPlaced) {
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Basic.qvm")));
  const struct {
    SymbolSheetAnswer answer;
    int result;
  } cases[] = {{SymbolSheetAnswer::kCancel, 0}, {SymbolSheetAnswer::kOk, 1}, {SymbolSheetAnswer::kPlaceSymbol, 2}};
  // The library is added and removed again in each round, so it is library 0 every time, which
  // ModelIndex relies on.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Parts.lib")));
    // The lambda holds a reference to this round's case, so it may only be called within the
    // round; the next round registers its own.
    RegisterSymbolLibrarySheet([&c](TCComponentDataBaseData& selection) {
      selection.symbolFileIndex = 0;
      selection.symbolIndex = 0;
      selection.symbolName = "AmpSym";
      selection.symbolFile = "Basic.qvm";
      selection.symbolFolder = GetSystemFolder();
      return c.answer;
    });
    TCSpiceParameters& model = *db_.Model(0, ModelIndex("OPAMP_XN"));
    int f = -1;
    int s = -1;
    EXPECT_EQ(db_.SelectSymbolForModel(model, f, s), c.result);
    if (c.result == 0) {
      EXPECT_EQ(model.identity.symbolName, "") << "a cancelled sheet changes nothing";
      EXPECT_FALSE(db_.ModelLibrary(0)->changed);
    } else {
      EXPECT_EQ(f, 0);
      EXPECT_EQ(s, 0);
      EXPECT_EQ(model.identity.symbolName, "AmpSym");
      // The sheet hands over folder and file name separately, but the model keeps them joined as
      // one path.
      EXPECT_EQ(model.identity.symbolFile, SystemFile("Basic.qvm"));
    }
    ASSERT_TRUE(db_.RemoveModelLibrary(0));
  }
}

TEST_F(ModelPlacementTest, OpeningACircuitGoesToTheActiveSchematic) {
  EXPECT_TRUE(db_.OpenCircuitFile("/circuits", "amp.qvs"));
  // A folder that already ends in a slash gets no second one.
  EXPECT_TRUE(db_.OpenCircuitFile("/circuits/", "b.qvs"));
  EXPECT_EQ(schematic_.opened, (std::vector<std::string>{"/circuits/amp.qvs", "/circuits/b.qvs"}));
  // With no link registered the call still reports success, and the count below shows that the
  // recorder was not reached.
  RegisterActiveSchematicLink(nullptr);
  EXPECT_TRUE(db_.OpenCircuitFile("/circuits", "c.qvs"));
  EXPECT_EQ(schematic_.opened.size(), 2u);
}

TEST_F(ModelPlacementTest, SymbolPinIndexFindsRenamesAndStoresBack) {
  TCSchematicObjectData block;
  block.SetLabelCount(4);
  block.symbol.symbolName = "Block";
  block.pins.resize(2);
  // The pin's name is the text of its first part, so the parts must exist before the names are
  // set.
  for (TCSchematicPinData& pin : block.pins) pin.parts.resize(5);
  block.pins[0].parts[0].text = "IN";
  block.pins[1].parts[0].text = "OUT";
  std::vector<TCSchematicObjectData> records;
  records.push_back(std::move(block));
  Write(SystemFile("Blocks.qvm"), SymbolFileBytes(1, records));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Blocks.qvm")));
  const std::string path = SystemFile("Blocks.qvm");

  // The result -2 means that the symbol was not found, while -1 means that the symbol is there but
  // no pin has the name.
  EXPECT_EQ(db_.SymbolPinIndex(path, "nosuch", -1, "IN"), -2);
  EXPECT_EQ(db_.SymbolPinIndex(path, "block", -1, "out"), 1);
  // Index 9 is outside the two pins, so there is nothing to rename and the name is merely not
  // found.
  EXPECT_EQ(db_.SymbolPinIndex(path, "block", 9, "gnd"), -1);
  // The name is not found, but index 1 is a pin, so OUT is renamed to VOUT even though the call
  // returns -1. The next call depends on this: it finds "vout" at index 1.
  EXPECT_EQ(db_.SymbolPinIndex(path, "block", 1, "VOUT"), -1);
  EXPECT_EQ(db_.SymbolPinIndex(path, "block", -1, "vout"), 1);
  EXPECT_EQ(db_.Symbol(0, 0)->pins[1].parts[0].text, "VOUT");
}

TEST_F(ModelPlacementTest, ApplySelectedSymbolByIndicesAndByNames) {
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Parts.lib")));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Basic.qvm")));
  TCComponentDataBaseData selection;
  selection.useIndices = 1;
  selection.symbolFileIndex = 0;
  selection.symbolIndex = 0;
  selection.symbolName = "AmpSym";
  selection.symbolFile = "Basic.qvm";
  selection.symbolFolder = GetSystemFolder();
  selection.modelLibraryIndex = 0;
  selection.modelIndex = ModelIndex("OPAMP_XN");
  selection.modelName = "OPAMP_XN";
  selection.modelLibraryFile = "Parts.lib";
  selection.modelLibraryFolder = GetSystemFolder();
  // This text ends up in label 0 of the component.
  selection.string10 = "U?";
  TCSchematicObjectData component;
  ASSERT_TRUE(db_.ApplySelectedSymbol(selection, component));
  EXPECT_EQ(component.symbol.symbolName, "AmpSym");
  EXPECT_EQ(component.model.identity.name, "OPAMP_XN");
  EXPECT_EQ(component.LabelAt(0).text, "U?");

  // The same selection is now resolved through its file, folder and names.
  selection.useIndices = 0;
  TCSchematicObjectData byName;
  ASSERT_TRUE(db_.ApplySelectedSymbol(selection, byName));
  EXPECT_EQ(byName.model.identity.name, "OPAMP_XN");

  // The indices left on another model (none was chosen in the sheet): the
  // model the selection names is taken, or the symbol keeps its own.
  selection.useIndices = 1;
  // The index now leads to the diode while modelName still says OPAMP_XN, and the name wins. The
  // check of the kind shows that the whole subcircuit model was taken and not just its name
  // written over the diode.
  selection.modelIndex = ModelIndex("D1N4148_XN");
  TCSchematicObjectData named;
  ASSERT_TRUE(db_.ApplySelectedSymbol(selection, named));
  EXPECT_EQ(named.model.identity.name, "OPAMP_XN");
  EXPECT_EQ(named.model.identity.kind, TCDataBaseIdInfo::kSubcircuit);
  TCSchematicObjectData ownModel;
  selection.modelName = "AMP_OWN";
  ASSERT_TRUE(db_.ApplySelectedSymbol(selection, ownModel));
  EXPECT_EQ(ownModel.model.identity.name, "AMP_OWN") << "a model no library holds stays the one named";
  selection.modelName = "OPAMP_XN";

  // Indices outside their lists (no model chosen, or no model library
  // loaded at all): a named model is still found by its name, or kept as
  // named; with no name there is nothing to place.
  const struct {
    int libraryIndex;
    int modelIndex;
    const char* modelName;
    bool placed;
    const char* placedModel;
  } outside[] = {{0, 99, "OPAMP_XN", true, "OPAMP_XN"},
                 {5, 0, "OPAMP_XN", true, "OPAMP_XN"},
                 {5, 0, "AMP_OWN", true, "AMP_OWN"},
                 {0, 99, "", false, ""}};
  for (const auto& c : outside) {
    SCOPED_TRACE(std::to_string(c.libraryIndex) + "/" + std::to_string(c.modelIndex) + " " + c.modelName);
    selection.modelLibraryIndex = c.libraryIndex;
    selection.modelIndex = c.modelIndex;
    selection.modelName = c.modelName;
    TCSchematicObjectData outsideComponent;
    ASSERT_EQ(db_.ApplySelectedSymbol(selection, outsideComponent), c.placed);
    if (c.placed) {
      EXPECT_EQ(outsideComponent.model.identity.name, c.placedModel);
    }
  }
  // The model part is made valid again, so that symbol index 7, in a file with one symbol, is the
  // only reason left to fail.
  selection.modelLibraryIndex = 0;
  selection.modelIndex = ModelIndex("OPAMP_XN");
  selection.modelName = "OPAMP_XN";
  selection.symbolIndex = 7;
  TCSchematicObjectData missing;
  EXPECT_FALSE(db_.ApplySelectedSymbol(selection, missing));
}

// With no model library loaded the model indices point nowhere, yet a
// symbol that names its own model is placed with it.
TEST_F(ModelPlacementTest, ASymbolWithItsOwnModelIsPlacedWithNoModelLibraryLoaded) {
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Basic.qvm")));
  // The test means something only while no library is loaded, so this is checked first.
  ASSERT_EQ(db_.ModelLibrary(0), nullptr);
  TCComponentDataBaseData selection;
  selection.useIndices = 1;
  selection.symbolName = "AmpSym";
  selection.symbolFile = "Basic.qvm";
  selection.symbolFolder = GetSystemFolder();
  selection.modelName = "AMP_OWN";
  TCSchematicObjectData component;
  ASSERT_TRUE(db_.ApplySelectedSymbol(selection, component));
  EXPECT_EQ(component.symbol.symbolName, "AmpSym");
  EXPECT_EQ(component.model.identity.name, "AMP_OWN");
}

TEST_F(ModelPlacementTest, ALibrarySymbolTakesAComponentsSettingsUnsaved) {
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Basic.qvm")));
  const std::string before = Read(SystemFile("Basic.qvm"));
  // This is a copy, so the change to its label reaches the library symbol only through the store
  // call.
  TCSchematicObjectData component = *db_.Symbol(0, 0);
  component.LabelAt(1).value = "changed";
  db_.StoreObjectAsLibraryDefault(component, false);
  EXPECT_EQ(db_.Symbol(0, 0)->LabelAt(1).value, "changed");
  EXPECT_EQ(Read(SystemFile("Basic.qvm")), before) << "stored, not saved";
}

// Temperature coefficients belong to the one part they were set on, also
// when a library symbol takes a part's settings.
TEST_F(ModelPlacementTest, ALibrarySymbolTakesNoTemperatureCoefficients) {
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Basic.qvm")));
  const struct {
    uint8_t componentKind;
    size_t tc1;
    size_t tc2;
    size_t kept;  // a device parameter the symbol does take
  } cases[] = {{4, 7, 8, 5}, {5, 8, 9, 7}, {6, 7, 8, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.componentKind));
    TCSchematicObjectData component = *db_.Symbol(0, 0);
    component.componentKind = c.componentKind;
    // Twelve labels cover the highest one used here, label 9.
    ASSERT_TRUE(component.SetLabelCount(12));
    for (size_t label : {c.tc1, c.tc2, c.kept}) {
      component.LabelAt(label).value = "100u";
      // The labels are made visible and given a value, so the checks below prove that both were
      // cleared and not just left at their defaults.
      component.LabelAt(label).visible = 1;
    }
    db_.StoreObjectAsLibraryDefault(component, false);
    const TCSchematicObjectData& symbol = *db_.Symbol(0, 0);
    EXPECT_EQ(symbol.componentKind, c.componentKind);
    for (size_t label : {c.tc1, c.tc2}) {
      ASSERT_LT(label, symbol.LabelCount());
      EXPECT_EQ(symbol.LabelAt(label).value, "") << "label " << label;
      EXPECT_EQ(symbol.LabelAt(label).visible, 0) << "label " << label;
    }
    ASSERT_LT(c.kept, symbol.LabelCount());
    EXPECT_EQ(symbol.LabelAt(c.kept).value, "100u");
  }
}

TEST_F(ModelPlacementTest, WithTheModelFlagTheComponentsModelGoesIntoItsLibraryToo) {
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Parts.lib")));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Basic.qvm")));
  const std::string before = Read(SystemFile("Parts.lib"));
  // Looks the model up again on each call, so it sees an entry that was replaced in the meantime.
  auto libraryIs = [&] {
    double is = 0;
    EXPECT_TRUE(db_.Model(0, ModelIndex("D1N4148_XN"))->GetValue("IS", is));
    return is;
  };
  TCSchematicObjectData component = *db_.Symbol(0, 0);
  // The component gets its own copy of the library model, so raising IS from 2.52e-9 to 9e-9
  // leaves the library alone until the component is stored with the flag.
  component.model = *db_.Model(0, ModelIndex("D1N4148_XN"));
  ASSERT_TRUE(component.model.SetValue("IS", 9e-9));

  db_.StoreObjectAsLibraryDefault(component, false);
  EXPECT_DOUBLE_EQ(libraryIs(), 2.52e-9) << "without the flag the library keeps its model";
  EXPECT_EQ(Read(SystemFile("Parts.lib")), before);

  db_.StoreObjectAsLibraryDefault(component, true);
  EXPECT_DOUBLE_EQ(libraryIs(), 9e-9);
  EXPECT_EQ(db_.ModelLibrary(0)->models.entries.size(), 3u) << "replaced, not added";
  double symbolIs = 0;
  ASSERT_TRUE(db_.Symbol(0, 0)->model.GetValue("IS", symbolIs));
  EXPECT_DOUBLE_EQ(symbolIs, 9e-9) << "the symbol takes the component as before";

  // The library stores its models to its file at once.
  TCModelDataBaseData reread;
  reread.folder = GetSystemFolder();
  reread.fileName = "Parts.lib";
  ASSERT_TRUE(reread.LoadLibraryFile());
  const int index = reread.models.Find("D1N4148_XN");
  ASSERT_GE(index, 0);
  double savedIs = 0;
  ASSERT_TRUE(reread.models.entries[static_cast<size_t>(index)].GetValue("IS", savedIs));
  EXPECT_DOUBLE_EQ(savedIs, 9e-9);
}

}  // namespace
}  // namespace vel::testing
