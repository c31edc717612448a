// The start of the library object on a data folder of the test's own: the
// order of definitions, folders, names, saved table and drawings, and a
// table that stays the same over restarts.

#include <gtest/gtest.h>

#include <string>

#include "builtin/components/builtin_startup.h"
#include "tests/builtin/defined_table_fixture.h"

namespace vel::testing {
namespace {

class BuiltinStartupTest : public DefinedTableTest {
 protected:
  std::string SetupPath() const { return DefaultFile("Velmoranth.jdb"); }
  bool Start(TCVelmoranthDataBase& db) const {
    return builtin::StartLibraryObject(db, GetDataFolder(), SetupPath());
  }

  static std::string RecordBytes(const TCSchematicObjectData& entry) {
    TCSchematicObjectData copy(entry);
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::Store);
    copy.Serialize(ar);
    ar.Flush();
    return std::string(stream.Bytes().begin(), stream.Bytes().end());
  }
};

TEST_F(BuiltinStartupTest, AFirstStartNamesTheBlocksAfterTheirFolderAndKeepsTheDefinedPcbValue) {
  TCVelmoranthDataBase db;
  EXPECT_FALSE(Start(db)) << "no set-up file on a first start";
  const TCSchematicObjectData& block = db.BuiltinEntryAt(119);
  EXPECT_EQ(block.symbol.schematicPath, GetDefaultFolder() + "2PinBlock.qvs");
  EXPECT_EQ(block.symbol.libraryFolder, GetDefaultFolder());
  EXPECT_EQ(block.extension.Texts.at(1), "Generic2") << "taken before the names routine ran";
  for (size_t j = 0; j <= 2; ++j) EXPECT_EQ(block.LabelAt(j).text, "2PinBlock") << "label " << j;
  EXPECT_EQ(db.BuiltinEntryAt(137).symbol.schematicPath, GetDefaultFolder() + "20PinBlock.qvs");
  EXPECT_EQ(db.BuiltinEntryAt(90).symbol.schematicPath, "") << "a named part that is no block";
}

TEST_F(BuiltinStartupTest, DefiningTwiceGivesTheSameTableAsOnce) {
  TCVelmoranthDataBase once;
  DefineAndName(once);
  TCVelmoranthDataBase twice;
  DefineAndName(twice);
  DefineAndName(twice);
  for (int index = 0; index < TCVelmoranthDataBase::kBuiltinEntryCount; ++index) {
    EXPECT_EQ(RecordBytes(twice.BuiltinEntryAt(index)), RecordBytes(once.BuiltinEntryAt(index))) << index;
  }
}

TEST_F(BuiltinStartupTest, TheDrawingStepGivesDrawnEntriesTheirIndexAndLeavesTheUndrawnAlone) {
  TCVelmoranthDataBase db;
  Start(db);
  // 117 takes the ground's kind from its definition; 154 is shaped only
  // when the symbol editor hands it an arc.
  const struct {
    int entry;
    int objectKind;
  } cases[] = {{0, 0},     {2, 2},     {7, 7},   {13, 13},   {17, 0},    {35, 35}, {84, 84},
               {112, 112}, {117, 22},  {134, 0}, {138, 138}, {154, 0},   {168, 168}, {182, 0}};
  for (const auto& c : cases) EXPECT_EQ(db.BuiltinEntryAt(c.entry).objectKind, c.objectKind) << c.entry;
  ASSERT_EQ(db.acDisplayFormats.size(), 8u);
  EXPECT_EQ(db.AcDisplayFormat(db.BuiltinEntryAt(16).textFontChoice), "MagDegs");
  EXPECT_EQ(db.AcDisplayFormat(7), "DbRads");
}

// An entry whose drawing leaves a placeholder names the shipped model only
// where the library its table names holds it: here the transformer library
// holds the one-tap transformer alone, and the motor's library is missing.
TEST_F(BuiltinStartupTest, PlaceholderModelsGiveWayOnlyToModelsTheLibrariesHold) {
  Write(SystemFile("Transformers.lib"),
        ".SUBCKT TransformerOneCentertaped_XN P1 C1 N1 P2 N2\r\nL1 P1 N1 1m\r\nL2 P2 N2 1m\r\n.ENDS\r\n");
  Write(DefaultFile("VelmoranthModelList.txt"), "Transformers.lib\r\n");
  TCVelmoranthDataBase db;
  Start(db);
  const struct {
    int entry;
    const char* model;
    const char* label1;
  } cases[] = {
      {172, "TransformerOneCentertaped_XN", "TransformerOneCentertaped"},
      {173, "(NO_MODEL_ATTACHED)_XN", "(NO_MODEL_ATTACHED)"},
      {165, "V_XN", "Moter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(db.BuiltinEntryAt(c.entry).model.identity.name, c.model);
    EXPECT_EQ(db.BuiltinEntryAt(c.entry).LabelAt(1).text, c.label1);
  }
}

TEST_F(BuiltinStartupTest, TheGraphBoxIsSizedForItsDefinitionAndComesThroughTheScalePass) {
  TCVelmoranthDataBase db;
  Start(db);
  const TCSchematicObjectData& graph = db.BuiltinEntryAt(2);
  EXPECT_EQ(graph.width, 1000);
  EXPECT_EQ(graph.height, 700);
  ASSERT_EQ(graph.pins.size(), 1u);
  EXPECT_EQ(graph.pins[0].firstPoint, (vel::Point{968, 700}));
  EXPECT_EQ(graph.pins[0].visible, 0);
  EXPECT_EQ(db.BuiltinEntryAt(35).width, 128) << "drawings in page units after the start";
}

TEST_F(BuiltinStartupTest, ASavedTableReplacesEntriesButTheGraphBoxAndObjectKinds) {
  {
    TCVelmoranthDataBase first;
    Start(first);
    TCSchematicObjectData& resistor = first.BuiltinEntryAt(35);
    resistor.symbol.symbolName = "My Resistor";
    resistor.LabelAt(2).text = "4k7";
    first.BuiltinEntryAt(2).LabelAt(3).text = "Changed";
    first.BuiltinEntryAt(40).objectKind = 0;
    ASSERT_TRUE(first.SaveAll(SetupPath()));
  }
  TCVelmoranthDataBase db;
  EXPECT_TRUE(Start(db)) << ::testing::PrintToString(LogTexts());
  const TCSchematicObjectData& resistor = db.BuiltinEntryAt(35);
  EXPECT_EQ(resistor.symbol.symbolName, "My Resistor");
  EXPECT_EQ(resistor.LabelAt(2).text, "4k7");
  EXPECT_EQ(resistor.symbol.libraryFile, "Velmoranth.qvm");
  EXPECT_EQ(resistor.symbol.libraryFolder, GetDefaultFolder());
  EXPECT_EQ(db.BuiltinEntryAt(2).LabelAt(3).text, "W1") << "the graph box keeps its definition";
  EXPECT_EQ(db.BuiltinEntryAt(40).objectKind, 40) << "stored with kind 0, given its index again";
}

// Exit saves the table and the next start loads it. The first file holds
// the definitions as they are; loading applies the record's fix-ups
// (label counts by component kind, no model values for kinds 4 to 7), so
// the second file may differ from the first only there, and from then on
// the file stays the same.
TEST_F(BuiltinStartupTest, ThreeStartsWithExitSavesSettleAfterTheFirstLoad) {
  std::string files[3];
  TCVelmoranthDataBase defined;
  Start(defined);
  for (std::string& file : files) {
    TCVelmoranthDataBase db;
    Start(db);
    ASSERT_TRUE(db.SaveAll(SetupPath()));
    file = Read(db.BuiltinTablePath());
  }
  EXPECT_TRUE(SameBytes(files[2], files[1]));
  EXPECT_NE(files[1], files[0]);

  TCVelmoranthDataBase loaded;
  Start(loaded);
  int differing = 0;
  for (int i = 0; i < TCVelmoranthDataBase::kBuiltinEntryCount; ++i) {
    TCSchematicObjectData before(defined.BuiltinEntryAt(i));
    const TCSchematicObjectData& after = loaded.BuiltinEntryAt(i);
    if (RecordBytes(before) == RecordBytes(after)) continue;
    ++differing;
    const int kind = before.componentKind;
    EXPECT_TRUE(kind == 0 || kind == 4 || kind == 5 || kind == 6 || kind == 7 || kind == 19 || kind == 20)
        << "entry " << i << " of component kind " << kind << " changed by a load";
    before.SetLabelCount(after.LabelCount());
    before.model.hasValues = after.model.hasValues;
    EXPECT_EQ(RecordBytes(before), RecordBytes(after)) << "entry " << i << " differs beyond the fix-ups";
  }
  EXPECT_GT(differing, 0);
}

}  // namespace
}  // namespace vel::testing
