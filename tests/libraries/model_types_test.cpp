/*
 * Checks how a model type name written in a library becomes a built-in entry number, a component
 * kind and a symbol file, and how those results fill schematic records. The first tests call
 * static lookups that need no database contents. The fixture tests then build on them: one group
 * prepares a built-in entry from a model, the next sets defaults in a symbol record, and the last
 * names the measurable quantities of a part. Each fixture test works on its own database object,
 * except the final one, which goes through the process-wide database and has to restore it.
 */
#include "libraries/model_types.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "schematic/records/component_label_services.h"
#include "schematic/schematic_core_classes.h"

namespace {

using DB = TCVelmoranthDataBase;

// ---- the fixed tables ------------------------------------------------------

// Each device type through both routes to a component kind: directly, and
// through the built-in entry it is placed as. Where the two differ, the
// difference is the library's own (noted per row) and both columns are
// checked as given.
struct DeviceTypeRow {
  std::string_view type;  // as a model library writes it
  // Zero means the type has no built-in entry, as for X and the empty type.
  int entry;
  // Kind found from the type name itself; a type the kind table doesn't hold gets 19, the generic
  // kind.
  int kindOfType;
  // Kind found from the entry number; -1 means the entry has no component kind, as for the graph
  // box and the wire.
  int kindOfEntry;
  std::string_view symbolFile;
  std::string_view note;
};

// The two kind columns must not be merged. NMF gives 40 by type, but its entry 55 gives 39; B
// gives 14 by type, but its entry 63 gives 7. Which route a caller takes therefore decides the
// kind that ends up in a record.
constexpr DeviceTypeRow kDeviceTypes[] = {
    {"R", 35, 4, 4, "Basic.qvm", "resistor"},
    {"L", 39, 6, 6, "Basic.qvm", "inductor"},
    {"C", 37, 5, 5, "Basic.qvm", "capacitor"},
    {"SW", 65, 10, 10, "Functional.qvm", "voltage switch"},
    {"CSW", 66, 10, 10, "Functional.qvm", "current switch"},
    {"T", 112, 42, 42, "Basic.qvm", "lossless line"},
    {"LTRA", 64, 9, 9, "Basic.qvm", "lossy line"},
    {"D", 40, 1, 1, "Diodes.qvm", "diode"},
    {"TST", 16, 16, 16, "", "probe marker has no library file"},
    {"NPN", 43, 2, 2, "Transistors.qvm", "bipolar"},
    {"PNP", 44, 2, 2, "Transistors.qvm", "bipolar"},
    {"NJF", 51, 39, 39, "Transistors.qvm", "JFET"},
    {"PJF", 52, 39, 39, "Transistors.qvm", "JFET"},
    {"NMOS", 49, 3, 3, "Transistors.qvm", "MOSFET"},
    {"PMOS", 50, 3, 3, "Transistors.qvm", "MOSFET"},
    {"NMF", 55, 40, 39, "Transistors.qvm", "MESFET entries share the JFET kind"},
    {"PMF", 56, 40, 39, "Transistors.qvm", "MESFET entries share the JFET kind"},
    {"B", 63, 14, 7, "", "behavioural source entry is a controlled source"},
    {"E", 59, 7, 7, "", "controlled sources"},
    {"G", 61, 7, 7, "", ""},
    {"H", 60, 7, 7, "", ""},
    {"F", 62, 7, 7, "", ""},
    {"S_XFER", 84, 33, 33, "Functional.qvm", "Laplace block"},
    {"URC", 182, 45, 45, "Basic.qvm", "uniform RC line"},
    {"CONT", 21, 15, 18, "", "the subcircuit pin connector"},
    {"A", 117, 19, 19, "", "generic code-model block"},
    {"X", 0, 20, 0, "", "subcircuits have no built-in entry"},
    {"", 0, 20, 0, "", "no type: subcircuit"},
    {"W", 2, 19, -1, "", "the graph box"},
    {"NODE", 13, 19, -1, "", "the wire"},
};

TEST(ModelTypesTest, DeviceTypesMapToEntriesKindsAndSymbolFiles) {
  for (const DeviceTypeRow& row : kDeviceTypes) {
    SCOPED_TRACE(std::string(row.type) + ": " + std::string(row.note));
    const std::string lower = [&] {
      std::string s(row.type);
      // The cast matters because std::tolower has undefined behaviour for negative values other
      // than EOF, which a plain char may hold.
      for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
      return s;
    }();
    EXPECT_EQ(DB::ModelTypeNameToBuiltinEntry(row.type), row.entry);
    EXPECT_EQ(DB::ModelTypeNameToBuiltinEntry(lower), row.entry) << "case does not matter";
    EXPECT_EQ(DB::ModelTypeToComponentKind(lower), row.kindOfType);
    EXPECT_EQ(DB::ModelTypeToComponentKind(row.type), row.kindOfType) << "case does not matter";
    EXPECT_EQ(DB::BuiltinEntryToComponentKind(row.entry), row.kindOfEntry);
    EXPECT_EQ(DB::BuiltinSymbolFileOfType(row.entry), row.symbolFile);
  }
}

// There are two different fallbacks: a type that is empty after trimming gives 0, while an unknown
// but non-empty type gives 117. "R " lands on 117 because its trailing blank makes it differ from
// "R".
TEST(ModelTypesTest, EntryTableTrimsOnTheLeftOnly) {
  struct Case {
    std::string_view type;
    int entry;
    const char* why;
  };
  const Case cases[] = {
      {"  nmos", 49, "leading blanks are dropped"},
      {"\tD", 40, "a leading tab too"},
      {"   ", 0, "only blanks is no type"},
      {"R ", 117, "a trailing blank is part of the type"},
      {"RES", 117, "the entry table knows no RES"},
      {"resistor", 117, "an unknown type is a generic block"},
      {"d_and", 117, "digital code models are generic blocks"},
      {"a", 117, "A itself"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DB::ModelTypeNameToBuiltinEntry(c.type), c.entry) << c.why;
  }
}

// Unlike the entry table, this one compares the name with its blanks: " r" gives 19, where "r"
// gives 4. A caller holding an untrimmed type can thus find the right entry and still get the
// generic kind here.
TEST(ModelTypesTest, ComponentKindTableDoesNotTrim) {
  struct Case {
    std::string_view type;
    int kind;
    const char* why;
  };
  const Case cases[] = {
      {" r", 19, "leading blank is not trimmed here"},
      {"r", 4, ""},
      {"potentiometer", 36, "types that only the kind table holds"},
      {"subcnt", 21, ""},
      {"VDC", 21, "voltage sources 21 to 26"},
      {"vsin", 22, ""},
      {"vpulse", 23, ""},
      {"vexp", 24, ""},
      {"vpwl", 25, ""},
      {"vsffm", 26, ""},
      {"idc", 27, "current sources 27 to 32"},
      {"isin", 28, ""},
      {"ipulse", 29, ""},
      {"iexp", 30, ""},
      {"ipwl", 31, ""},
      {"isffm", 32, ""},
      {"res", 19, "RES and CAP fall to the generic kind"},
      {"cap", 19, ""},
      {"unknown", 19, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DB::ModelTypeToComponentKind(c.type), c.kind) << c.type << " " << c.why;
  }
}

// The record's modelKind is tested before its type name. With a SPICE model " npn" is trimmed and
// gives 43; with the other kinds tried the same type is ignored and the answer is 0.
TEST(ModelTypesTest, ModelTypeOfARecordCountsOnlyForSpiceModels) {
  TCSchematicObjectData record;
  record.model.identity.modelType = " npn";
  record.modelKind = TCSchematicObjectData::kSpiceModel;
  EXPECT_EQ(DB::ModelTypeToBuiltinEntry(record), 43);
  // A braced list in a range-for needs elements of one type, hence the cast on 255, the value a
  // record holds when its model has a negative kind.
  for (uint8_t kind : {TCSchematicObjectData::kSubcircuitModel,
                       TCSchematicObjectData::kSchematicModel,
                       TCSchematicObjectData::kIndependentSource, uint8_t(255)}) {
    record.modelKind = kind;
    // Printed as int, since a uint8_t would appear in the message as a character.
    EXPECT_EQ(DB::ModelTypeToBuiltinEntry(record), 0) << int(kind);
  }
}

// The entries chosen sit at the ends of runs, where an off-by-one would show: 22 has no kind, 23
// is the first source with kind 21, 34 the last with kind 32, and 35 already is the resistor.
// Out-of-range numbers such as -1 and 100000 must give -1, while entry 0 gives kind 0.
TEST(ModelTypesTest, BuiltinEntryToComponentKindAtTheRangeEdges) {
  struct Case {
    int entry;
    int kind;
  };
  const Case cases[] = {
      {-1, -1}, {0, 0},   {1, -1},   {15, -1},  {16, 16},  {17, 15},  {20, 15},  {21, 18},
      {22, -1}, {23, 21}, {28, 26},  {34, 32},  {35, 4},   {36, 17},  {37, 5},   {38, 17},
      {39, 6},  {42, 1},  {43, 2},   {46, 2},   {47, 3},   {50, 3},   {51, 39},  {58, 39},
      {59, 7},  {63, 7},  {64, 9},   {65, 10},  {66, 10},  {67, 8},   {68, -1},  {72, 35},
      {81, 36}, {84, 33}, {87, 34},  {112, 42}, {117, 19}, {155, 6},  {168, -1}, {182, 45},
      {183, -1}, {100000, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DB::BuiltinEntryToComponentKind(c.entry), c.kind) << "entry " << c.entry;
  }
}

// The twelve source kinds lie in the same order as their entries, two apart: kind 21 is entry 23
// and kind 32 is entry 34. Inserting a source on one side alone would break the round trip.
TEST(ModelTypesTest, SourceKindsAndSourceEntriesRoundTrip) {
  for (int kind = 21; kind <= 32; ++kind) {
    const int entry = SourceKindToBuiltinEntry(kind);
    EXPECT_EQ(entry, kind + 2);
    EXPECT_EQ(DB::BuiltinEntryToComponentKind(entry), kind) << "and back";
    EXPECT_EQ(DB::BuiltinSymbolFileOfType(entry), "Generators.qvm");
  }
  // 20 and 33 are the direct neighbours of the source range. Their result, 24, maps back to kind
  // 22, so the round trip holds only for real source kinds.
  for (int kind : {-1, 0, 20, 33, 255}) {
    EXPECT_EQ(SourceKindToBuiltinEntry(kind), 24) << "not a source: the sine source " << kind;
  }
}

// Several files own more than one run of entries, so the rows go by file and not by number:
// Diodes.qvm covers 40 to 42 and also 89. An empty name means the entry has no symbol file, as on
// both sides of the subcircuit blocks at 118 and 138. File names are compared exactly, blanks
// included.
TEST(ModelTypesTest, BuiltinSymbolFilesAtTheRangeEdges) {
  struct Case {
    int entry;
    std::string_view file;
  };
  const Case cases[] = {
      {-1, ""},
      {0, ""},
      {22, ""},
      {23, "Generators.qvm"},
      {34, "Generators.qvm"},
      {35, "Basic.qvm"},
      {39, "Basic.qvm"},
      {40, "Diodes.qvm"},
      {42, "Diodes.qvm"},
      {89, "Diodes.qvm"},
      {43, "Transistors.qvm"},
      {58, "Transistors.qvm"},
      {59, ""},
      {63, ""},
      {67, "Transformers.qvm"},
      {139, "Transformers.qvm"},
      {147, "Transformers.qvm"},
      {148, ""},
      {68, "AmpsAndBuffers.qvm"},
      {71, "AmpsAndBuffers.qvm"},
      {73, "Digital.qvm"},
      {80, "Digital.qvm"},
      {174, "Digital.qvm"},
      {177, "Digital.qvm"},
      {82, "MixedMode.qvm"},
      {83, "MixedMode.qvm"},
      {98, "MixedMode.qvm"},
      {107, "MixedMode.qvm"},
      {108, ""},
      {178, "MixedMode.qvm"},
      {181, "MixedMode.qvm"},
      {95, "Discretes.qvm"},
      {97, "Discretes.qvm"},
      {116, "Discretes.qvm"},
      {151, "Discretes.qvm"},
      {153, "Discretes.qvm"},
      {109, "Vacume Tubes.qvm"},
      {111, "Vacume Tubes.qvm"},
      {156, "Vacume Tubes.qvm"},
      {164, "Vacume Tubes.qvm"},
      {169, "Vacume Tubes.qvm"},
      {171, "Vacume Tubes.qvm"},
      {118, ""},
      {119, "SubcircuitBlocks.qvm"},
      {137, "SubcircuitBlocks.qvm"},
      {138, ""},
      {165, "MotorsAndLamps.qvm"},
      {167, "MotorsAndLamps.qvm"},
      {168, ""},
      {182, "Basic.qvm"},
      {183, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DB::BuiltinSymbolFileOfType(c.entry), c.file) << "entry " << c.entry;
  }
}

// The whole prefix has to be present at the start of the name. "HELP_NOTES_1" is hidden but the
// shorter "help_note" is not, "QV_WC_X" is hidden but "qv_w" is not, and "myvirtual" stays visible
// because the match isn't at its start.
TEST(ModelTypesTest, HiddenModelNamesByPrefixIgnoringCase) {
  struct Case {
    std::string_view name;
    bool visible;
  };
  const Case cases[] = {
      {"VirtualResistor_XN", false}, {"HELP_NOTES_1", false}, {"Mixed_Mode_Demo", false},
      {"dummyplaceholder", false},   {"QV_WC_X", false},      {"qv_note7", false},
      {"2N2222_XN", true},           {"myvirtual", true},     {"help_note", true},
      {"qv_w", true},                {"", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DB::IsVisibleModelName(c.name), c.visible) << c.name;
  }
}

// ---- built-in entries and symbol records for a model ------------------------

TCSpiceParameters Model(std::string_view name, std::string_view type,
                        int32_t kind = TCDataBaseIdInfo::kModel) {
  TCSpiceParameters model;
  model.identity.name = name;
  model.identity.modelType = type;
  model.identity.kind = kind;
  // File and folder are the same as those of the library set up in
  // TheLibraryModelDecidesOverTheComponentsCopy, so that a model made here can be matched to its
  // stored counterpart. Change them in both places.
  model.identity.fileName = "parts.lib";
  model.identity.folder = "F\\";
  return model;
}

// Items are appended without a check for duplicates. For the resistor and capacitor cases it is
// the parameter's name that selects the kind, so the tests can give them all the value 1.0.
void AddItem(TCSpiceParameters& model, std::string_view name, double value) {
  TCNameValueData item;
  item.name = name;
  item.value = value;
  model.items.push_back(item);
}

// Supplies a database in which a few built-in entries carry recognisable label texts. GoogleTest
// builds a new fixture object for each test, so one test's preparation can't reach another; cases
// looped over inside one test do share the entries.
class ModelTypeEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs again for every test using this fixture, so registration has to tolerate being repeated
    // within one process.
    RegisterSchematicCoreClasses();
    // A few fixture entries: the built-in definitions are not part of
    // these tests. Labels mark what the preparation leaves alone.
    for (int entry : {16, 35, 40, 43, 49, 84, 117}) {
      // A reference into the database: the marks below are written to the stored entry, not to a
      // copy.
      TCSchematicObjectData& record = db.BuiltinEntryAt(entry);
      record.objectKind = int16_t(entry);
      record.symbol.symbolName = "entry" + std::to_string(entry);
      record.LabelAt(1).text = "old value";
      record.LabelAt(2).text = "old model";
      record.LabelAt(3).text = "X?";
    }
  }

  DB db;
};

// For a resistor the full model name goes to label 1, suffix included, and label 2 keeps its old
// text, with modelLabelSync at 0. Transistors and the other types in the next test work the other
// way round, with the name in label 2.
TEST_F(ModelTypeEntriesTest, ValueTypesFillLabelOneAndLeaveTheModelLabel) {
  const TCSpiceParameters resistor = Model("RPOLY_XN", "r");
  // Fatal on mismatch, because the checks that follow would otherwise read an entry nobody
  // prepared.
  ASSERT_EQ(db.BuiltinEntryForModel(resistor), 35);
  const TCSchematicObjectData& entry = db.BuiltinEntryAt(35);
  EXPECT_EQ(entry.model, resistor);
  EXPECT_EQ(entry.modelKind, 0);
  EXPECT_EQ(entry.componentKind, 4);
  EXPECT_EQ(entry.modelLabelSync, 0);
  EXPECT_EQ(entry.LabelAt(1).text, "RPOLY_XN");
  EXPECT_EQ(entry.LabelAt(2).text, "old model");
  EXPECT_EQ(entry.LabelAt(3).text, "X?");
}

// Label 2 gets the full name and label 1 the name without its corner suffix: "Q2N2222_XN" gives
// "Q2N2222". The "  nmos" case gets kind 3, which is the kind of entry 49; looking up the
// untrimmed type name would not find it.
TEST_F(ModelTypeEntriesTest, DeviceTypesShowTheModelNameWithAndWithoutCorner) {
  struct Case {
    TCSpiceParameters model;
    int entry;
    int componentKind;
    uint8_t modelKind;
    const char* why;
  };
  const Case cases[] = {
      {Model("Q2N2222_XN", "NPN"), 43, 2, 0, "bipolar"},
      {Model("Q2N2222_XN", "npn", TCDataBaseIdInfo::kSubcircuit), 43, 2, 1,
       "the model kind is the parameter set's kind"},
      {Model("Q2N2222_XN", "npn", TCDataBaseIdInfo::kNoModel), 43, 2, 255,
       "a negative kind keeps its low byte"},
      {Model("LAP_XN", "s_xfer"), 84, 33, 0, "Laplace block"},
      {Model("TP_XN", "tst"), 16, 16, 0, "the probe marker is a prepared entry too"},
      {Model("M1_XN", "  nmos"), 49, 3, 0, "leading blanks: entry found, shown by model"},
  };
  // The first three cases prepare entry 43 one after the other in the same database, so modelKind
  // has to go from 0 to 1 to 255. A preparation that kept an earlier value would fail here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_EQ(db.BuiltinEntryForModel(c.model), c.entry);
    const TCSchematicObjectData& entry = db.BuiltinEntryAt(c.entry);
    EXPECT_EQ(entry.componentKind, c.componentKind);
    EXPECT_EQ(entry.modelKind, c.modelKind);
    EXPECT_EQ(entry.modelLabelSync, 1);
    const std::string& name = c.model.identity.name;
    EXPECT_EQ(entry.LabelAt(2).text, name);
    // Drops the three characters of "_XN"; every model name in the table has to end in a suffix of
    // that length.
    EXPECT_EQ(entry.LabelAt(1).text, name.substr(0, name.size() - 3));
  }
}

// A type lookup that succeeds isn't enough. "a", "d_and" and "frob" resolve to 117, "w" to 2 and
// "node" to 13, yet all of them give 0 here, as do the types that have no entry.
TEST_F(ModelTypeEntriesTest, ModelsWithoutASuitableEntryGiveNoneAndChangeNothing) {
  for (const TCSpiceParameters& model :
       {Model("AMP", "X", TCDataBaseIdInfo::kSubcircuit), Model("GATE", "a"),
        Model("GATE", "d_and"), Model("WEIRD", "frob"), Model("W", "w"), Model("N", "node"),
        Model("", "")}) {
    EXPECT_EQ(db.BuiltinEntryForModel(model), 0) << model.identity.modelType;
  }
  // Entry 117 got its marks in SetUp, so the old text shows that it was rejected before anything
  // was written.
  EXPECT_EQ(db.BuiltinEntryAt(117).LabelAt(1).text, "old value") << "entry 117 is not prepared";
  // The result 0 means none, so record 0 must not be filled in as if it were a prepared entry.
  EXPECT_EQ(db.BuiltinEntryAt(0).model.identity.name, "");
}

// The argument is a reference to the very model that the call overwrites. Clearing the entry
// before copying the model would wipe the source too; the name and the single IS item are there to
// reveal such a loss.
TEST_F(ModelTypeEntriesTest, AnEntryMayBePreparedFromItsOwnModel) {
  TCSchematicObjectData& entry = db.BuiltinEntryAt(40);
  entry.model = Model("D1N4148_XN", "d");
  AddItem(entry.model, "IS", 2.5e-9);
  EXPECT_EQ(db.BuiltinEntryForModel(entry.model), 40);
  EXPECT_EQ(entry.model.identity.name, "D1N4148_XN");
  ASSERT_EQ(entry.model.items.size(), 1u);
  EXPECT_EQ(entry.LabelAt(2).text, "D1N4148_XN");
  EXPECT_EQ(entry.LabelAt(1).text, "D1N4148");
}

TEST_F(ModelTypeEntriesTest, AnEntryWithTooFewLabelsIsCompletedNotFailed) {
  // The preparation writes label 2, which a list of one label doesn't hold, so the list must be
  // extended before the text is set.
  db.BuiltinEntryAt(43).SetLabelCount(1);
  EXPECT_EQ(db.BuiltinEntryForModel(Model("Q1_XN", "npn")), 43);
  EXPECT_EQ(db.BuiltinEntryAt(43).LabelCount(), TCSchematicObjectData::kInitialLabelCount);
  EXPECT_EQ(db.BuiltinEntryAt(43).LabelAt(2).text, "Q1_XN");
}

// What SetModelTypeDefaults leaves in a symbol record.
struct Defaults {
  int componentKind;
  // Stays at 5 for most types and grows to 6 for diodes and 11 for transistors, one more than the
  // highest label checked for them, 5 and 10.
  size_t labelCount;
  int hasValues;
  int flagA;  // of label 2
  int modelLabelSync;
};

// Inherits the database and adds a symbol whose fields hold marker values, so a default that is
// never written shows up as a mismatch.
class ModelTypeDefaultsTest : public ModelTypeEntriesTest {
 protected:
  // A symbol from a symbol file: five labels with marked texts.
  static TCSchematicObjectData Symbol(uint8_t modelKind = TCSchematicObjectData::kSpiceModel) {
    TCSchematicObjectData record;
    record.modelKind = modelKind;
    record.symbol.symbolName = "SYM";
    // No case expects kind 99, so it has to be replaced every time.
    record.componentKind = 99;
    record.LabelAt(1).text = "value";
    record.LabelAt(2).text = "model";
    // 7 is used here and in the two fields below because the expected values are just 0 and 1; an
    // expected 0 thus proves a write and not an untouched field.
    record.LabelAt(2).flagA = 7;
    record.modelLabelSync = 7;
    record.model.hasValues = 7;
    return record;
  }

  // Failures are reported at the lines in this helper, so callers that loop need a SCOPED_TRACE to
  // tell which case failed.
  static void ExpectDefaults(const TCSchematicObjectData& record, const Defaults& expected) {
    EXPECT_EQ(record.componentKind, expected.componentKind);
    EXPECT_EQ(record.LabelCount(), expected.labelCount);
    EXPECT_EQ(record.model.hasValues, expected.hasValues);
    EXPECT_EQ(record.LabelAt(2).flagA, expected.flagA);
    EXPECT_EQ(record.modelLabelSync, expected.modelLabelSync);
  }
};

// The kind comes from the type name and not from the built-in entry: "X" gives 20 here, although
// its entry 0 would give 0. These types have no label rules of their own, so both labels are
// filled from the model name.
TEST_F(ModelTypeDefaultsTest, ModelsShownByNameFollowTheModelName) {
  struct Case {
    TCSpiceParameters model;
    int componentKind;
    const char* why;
  };
  const Case cases[] = {
      {Model("OPAMP_XN", "X", TCDataBaseIdInfo::kSubcircuit), 20, "subcircuit"},
      {Model("GATE_XN", "d_and"), 19, "code model"},
      {Model("LAP_XN", "s_xfer"), 33, "a device type without label defaults"},
      {Model("VS_XN", "vsin"), 22, "a source type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCSchematicObjectData record = Symbol();
    db.SetModelTypeDefaults(record, &c.model);
    ExpectDefaults(record, {c.componentKind, 5, 1, 1, 1});
    EXPECT_EQ(record.model.identity.name, c.model.identity.name);
    EXPECT_EQ(record.LabelAt(2).text, c.model.identity.name);
    EXPECT_EQ(record.LabelAt(1).text, c.model.identity.name.substr(0, c.model.identity.name.size() - 3));
  }
}

// The record's own modelKind takes precedence over the type of the model passed in. Label 2 shows
// "SYM" from the symbol and not "AMP" from the model, and "r", normally kind 4, ends up as 0 as
// well.
TEST_F(ModelTypeDefaultsTest, ASchematicSymbolAlwaysGetsKindZero) {
  TCSchematicObjectData record = Symbol(TCSchematicObjectData::kSchematicModel);
  const TCSpiceParameters model = Model("AMP", "X", TCDataBaseIdInfo::kSubcircuitSchematic);
  db.SetModelTypeDefaults(record, &model);
  ExpectDefaults(record, {0, 5, 1, 1, 1});
  EXPECT_EQ(record.LabelAt(2).text, "SYM") << "a schematic's model label is its symbol name";

  TCSchematicObjectData resistorSymbol = Symbol(TCSchematicObjectData::kSchematicModel);
  const TCSpiceParameters resistor = Model("R1", "r");
  db.SetModelTypeDefaults(resistorSymbol, &resistor);
  EXPECT_EQ(resistorSymbol.componentKind, 0) << "even for a device type";
}

// Device types leave label 1 as the caller set it; where the model label
// follows the model, it shows label 1 with the corner suffix.
TEST_F(ModelTypeDefaultsTest, DeviceTypesTakeTheirLabelDefaults) {
  struct Case {
    TCSpiceParameters model;
    // Names of the items added to the model before the call; they separate the variants of
    // resistors and capacitors.
    std::vector<std::string_view> parameters;
    Defaults expected;
    // Label texts and names expected afterwards: label, name, text.
    std::vector<std::tuple<size_t, std::string_view, std::string_view>> labels;
    const char* why;
  };
  // A resistor is decided in steps. RSH with a temperature item such as TCC or TCEXP gives 43, RSH
  // alone 17, XR without RSH 19, and anything else, such as TC1 alone, the plain kind 4. A
  // capacitor with CJ gives 38, without it 5. An inductor ignores CJ and stays 6.
  const Case cases[] = {
      {Model("RS_XN", "r"), {"rsh", "tcc"}, {43, 5, 1, 1, 1}, {{2, "", "value_XN"}},
       "sheet resistance with a temperature term"},
      {Model("RS_XN", "res"), {"RSH", "tcexp"}, {43, 5, 1, 1, 1}, {}, "RES and upper case names"},
      {Model("RS_XN", "r"), {"rsh"}, {17, 5, 1, 0, 1}, {{2, "", "value_XN"}},
       "sheet resistance alone: semiconductor resistor"},
      {Model("RX_XN", "r"), {"xr"}, {19, 5, 1, 0, 1}, {}, "XR without RSH"},
      {Model("RX_XN", "r"), {"tc1"}, {4, 5, 0, 0, 0}, {{1, "", "value"}, {2, "", "1k"}},
       "a plain resistor model"},
      {Model("CJ_XN", "cap"), {"cj"}, {38, 5, 1, 0, 1}, {}, "semiconductor capacitor"},
      {Model("CX_XN", "c"), {}, {5, 5, 0, 0, 0}, {{2, "", "1n"}}, "a plain capacitor model"},
      {Model("LX_XN", "l"), {"cj"}, {6, 5, 0, 0, 0}, {{2, "", "1u"}}, "inductors ignore M"},
      {Model("M1_XN", "nmos"), {}, {3, 11, 1, 1, 1},
       {{4, "W", ""}, {5, "L", ""}, {6, "M", "1"}, {2, "", "value_XN"}, {1, "", "value"}},
       "MOSFET"},
      {Model("Q1_XN", "pnp"), {}, {2, 11, 1, 1, 1},
       {{6, "M", "1"}, {10, "Param", ""}, {2, "", "value_XN"}}, "bipolar"},
      {Model("J1_XN", "njf"), {}, {39, 11, 1, 1, 1}, {{6, "M", "1"}, {10, "Param", ""}}, "JFET"},
      {Model("Z1_XN", "pmf"), {}, {40, 11, 1, 1, 1}, {{6, "M", "1"}}, "MESFET"},
      {Model("D1_XN", "d"), {}, {1, 6, 1, 1, 1}, {{4, "A", ""}, {5, "Bv", ""}, {2, "", "value_XN"}},
       "diode"},
      {Model("T1_XN", "t"), {}, {42, 5, 0, 0, 1}, {{2, "", "value_XN"}}, "lossless line"},
      {Model("E1_XN", "e"), {}, {7, 5, 0, 0, 0}, {{1, "", "value"}, {2, "", "model"}},
       "controlled source: nothing further"},
      {Model("B1_XN", "b"), {}, {14, 5, 0, 0, 0}, {}, "behavioural source"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The case is const, so the items are added to a copy.
    TCSpiceParameters model = c.model;
    for (std::string_view name : c.parameters) AddItem(model, name, 1.0);
    TCSchematicObjectData record = Symbol();
    db.SetModelTypeDefaults(record, &model);
    ExpectDefaults(record, c.expected);
    EXPECT_EQ(record.model.identity.name, model.identity.name);
    for (const auto& [label, name, text] : c.labels) {
      // An empty name in the expectation means that the name isn't checked, not that the label
      // must be unnamed.
      if (!name.empty()) {
        EXPECT_EQ(record.LabelAt(label).name, name) << "label " << label;
      }
      // "value_XN" is label 1's "value" plus the suffix taken from a model name such as "RS_XN".
      // Plain R, C and L instead replace the "model" text in label 2 with 1k, 1n or 1u, and a
      // controlled source leaves it alone.
      EXPECT_EQ(record.LabelAt(label).text, text) << "label " << label;
    }
  }
}

// Defaults such as M = 1 go only into an empty label. Label 6 lies within the 11 labels that
// remain after the cut from 20, so its "4" must survive both the cut and the filling.
TEST_F(ModelTypeDefaultsTest, ALabelTextAlreadyGivenIsKept) {
  TCSchematicObjectData record = Symbol();
  record.SetLabelCount(20);
  record.LabelAt(6).text = "4";
  const TCSpiceParameters model = Model("M1_XN", "pmos");
  db.SetModelTypeDefaults(record, &model);
  EXPECT_EQ(record.LabelCount(), 11u) << "longer lists are cut to the type's count";
  EXPECT_EQ(record.LabelAt(6).text, "4");
}

// The bare copy has no items and by itself would give the plain resistor kind 4. Kind 43 can only
// come from the stored model of the same name, file and folder, whose RSH and TCA items mark it as
// sheet resistance with a temperature term.
TEST_F(ModelTypeDefaultsTest, TheLibraryModelDecidesOverTheComponentsCopy) {
  TCModelDataBaseData library;
  library.folder = "F\\";
  library.fileName = "parts.lib";
  TCSpiceParameters stored = Model("RS_XN", "r");
  AddItem(stored, "rsh", 100.0);
  AddItem(stored, "tca", 1e-3);
  library.models.entries.push_back(stored);
  // push_back stores a copy, so the model has to be in the library before this line.
  db.modelDataBase.libraries.push_back(library);

  TCSchematicObjectData record = Symbol();
  const TCSpiceParameters bare = Model("RS_XN", "r");
  db.SetModelTypeDefaults(record, &bare);
  ExpectDefaults(record, {43, 5, 1, 1, 1});
  // The library model is consulted for the decision only; its two items must not be copied into
  // the record.
  EXPECT_TRUE(record.model.items.empty()) << "the record keeps its own copy";
}

TEST_F(ModelTypeDefaultsTest, NoModelMeansTheRecordsOwnParameterSet) {
  TCSchematicObjectData record = Symbol();
  record.model = Model("D2_XN", "D");
  db.SetModelTypeDefaults(record, nullptr);
  ExpectDefaults(record, {1, 6, 1, 1, 1});
  EXPECT_EQ(record.model.identity.name, "D2_XN");

  // Passing the record's own model by address must work like passing null: the source is also the
  // target of the copy, and its name has to survive.
  TCSchematicObjectData own = Symbol();
  own.model = Model("Q3_XN", "npn");
  db.SetModelTypeDefaults(own, &own.model);
  ExpectDefaults(own, {2, 11, 1, 1, 1});
  EXPECT_EQ(own.model.identity.name, "Q3_XN");
}

TEST_F(ModelTypeDefaultsTest, ARecordWithoutLabelsIsCompletedNotFailed) {
  // One type shown by model name and two value types, since these fill label 2 in different ways
  // and each needs the list extended first.
  for (const char* type : {"X", "r", "l"}) {
    TCSchematicObjectData record = Symbol();
    record.SetLabelCount(0);
    const TCSpiceParameters model = Model("P_XN", type);
    db.SetModelTypeDefaults(record, &model);
    EXPECT_EQ(record.LabelCount(), TCSchematicObjectData::kInitialLabelCount) << type;
  }
}

// ---- device quantities -----------------------------------------------------

class DeviceQuantitiesTest : public ::testing::Test {
 protected:
  // Row 0 doubles as the answer for unknown types, so a real device type must not be placed there.
  // The second R row checks that the search stops at the first match, and EMPTY is a known type
  // without any quantities.
  void SetUp() override {
    db.deviceQuantityTable = {
        {0, "X", {}},
        {0, "R", {"i", "-i", "p"}},
        {0, "L", {"i", "-i", "p"}},
        {0, "NMOS", {"id", "is", "ig", "ib"}},
        {0, "EMPTY", {}},
        {0, "R", {"second", "row"}},
    };
  }

  // The pin count matters only for types that resolve to row 0, which get one current per pin.
  static TCSchematicObjectData Part(std::string_view type, size_t pinCount) {
    TCSchematicObjectData record;
    record.model.identity.modelType = type;
    record.pins.resize(pinCount);
    return record;
  }

  DB db;
};

// The name is upper-cased before the comparison, so table rows have to be written in upper case to
// be found. Zero stands for row 0 as well as for absent: "X" and "Q" give the same index.
TEST_F(DeviceQuantitiesTest, TypeNamesFindTheirFirstRowIgnoringCase) {
  struct Case {
    std::string_view name;
    int index;
    const char* why;
  };
  const Case cases[] = {
      {"R", 1, "first of two rows with the name"},
      {"r", 1, "upper-cased first"},
      {"nmos", 3, ""},
      {"X", 0, "row 0 itself"},
      {"", 0, "no type"},
      {"Q", 0, "absent"},
      {" R", 0, "not trimmed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(db.DeviceTypeIndexOfName(c.name), c.index) << c.name << " " << c.why;
    EXPECT_EQ(db.DeviceTypeIndexOf(Part(c.name, 2)), c.index) << c.name << " " << c.why;
  }
  const DB empty;
  // Zero comes back even though there is no row 0 here, so the index may not be used without
  // checking the table size.
  EXPECT_EQ(empty.DeviceTypeIndexOfName("R"), 0) << "an empty table knows no type";
}

// Row 0 yields an "i" for each pin: "Q" with three pins gives three, and "X" without pins gives an
// empty list that still counts as success. False is returned for a known type whose row has no
// names, and for a null record.
TEST_F(DeviceQuantitiesTest, QuantityNamesOfARecord) {
  struct Case {
    std::string_view type;
    size_t pins;
    bool result;
    std::vector<std::string> names;
    const char* why;
  };
  const Case cases[] = {
      {"r", 2, true, {"i", "-i", "p"}, "the row's names"},
      {"NMOS", 4, true, {"id", "is", "ig", "ib"}, ""},
      {"Q", 3, true, {"i", "i", "i"}, "absent type: one current per pin"},
      {"", 2, true, {"i", "i"}, "no type"},
      {"X", 0, true, {}, "row 0 without pins"},
      {"EMPTY", 2, false, {}, "a row without names"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.why);
    // The old content proves that the list is replaced and not appended to, including in the case
    // that returns false.
    std::vector<std::string> names{"stale"};
    const TCSchematicObjectData record = Part(c.type, c.pins);
    EXPECT_EQ(db.GetDeviceQuantityNames(&record, names), c.result);
    EXPECT_EQ(names, c.names);
  }
  std::vector<std::string> names{"stale"};
  EXPECT_FALSE(db.GetDeviceQuantityNames(nullptr, names));
  EXPECT_TRUE(names.empty());
}

TEST_F(DeviceQuantitiesTest, RecordsReachTheLibraryOnceInstalled) {
  // Starts from a fresh process-wide database, whatever ran earlier.
  ResetVelmoranthDataBase();
  // The record isn't handed a database, so the table has to be put into the process-wide one; the
  // fixture's own db would not be consulted.
  GetVelmoranthDataBase().deviceQuantityTable = db.deviceQuantityTable;
  InstallDeviceQuantityNames();
  TCSchematicObjectData record = Part("R", 2);
  record.LabelAt(3).text = "R7";
  std::vector<std::string> names;
  EXPECT_TRUE(record.GetQualifiedQuantityNames(names));
  // Label 3 supplies the part's name and each quantity follows in brackets: "R7" and "-i" become
  // "R7[-i]".
  EXPECT_EQ(names, (std::vector<std::string>{"R7[i]", "R7[-i]", "R7[p]"}));
  // Both the installed function and the database outlive this test, so they are undone here. The
  // checks above are non-fatal, which means this cleanup runs even when one of them fails.
  SetDeviceQuantityNamesFunction(nullptr);
  ResetVelmoranthDataBase();
}

}  // namespace
