/*
 * Pins down the byte form of circuit folders, the database that lists them and the single circuit,
 * along with their starting values. Expected bytes are built by hand and compared with what
 * storing writes. The same bytes are then loaded and stored again, so reading is held to the same
 * layout. Class registration comes before each test. The database form keeps only the names of
 * circuits, so their row texts are back at the initial ones after loading.
 */
#include "libraries/circuits_data_base.h"

#include <gtest/gtest.h>

#include "schematic/schematic_core_classes.h"
#include "tests/libraries/library_bytes.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

class CircuitsDataBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSchematicCoreClasses(); }

  // Fills in tree items and a row text that the database form leaves out, so the byte comparison
  // would show them if they were ever written.
  static TCCircuitsDataBaseData Folder(const std::string& title) {
    TCCircuitsDataBaseData folder;
    folder.folder = "C:\\Circuits\\";
    folder.title = title;
    folder.spareText = "sp";
    folder.storedInt = 5;
    folder.treeItem = 8;
    folder.circuits.resize(2);
    folder.circuits[0].name = "Amp";
    folder.circuits[0].SetRowText(TCCircuitsNameData::kCircuitTypeRow, "Audio");
    folder.circuits[0].treeItem = 3;
    folder.circuits[1].name = "Osc";
    return folder;
  }
};

TEST_F(CircuitsDataBaseTest, ANewCircuitHasItsFiveRowsWithTheirInitialTexts) {
  const TCCircuitsNameData circuit;
  struct Row {
    const char* name;
    const char* text;
  };
  const Row rows[] = {{"ID", "-1"},
                      {"Circuit Type", "(Unspecified type)"},
                      {"Circuit Name", "(Unspecified circuit name)"},
                      {"File Name", "(NULL)"},
                      {"Discription", "(NULL)"}};  // spelt as the circuit files have it
  ASSERT_EQ(circuit.rows.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(circuit.rows[size_t(i)].name, rows[i].name);
    EXPECT_EQ(circuit.RowText(i), rows[i].text);
  }
  // Rows run from 0 to 4. Outside that range reading gives an empty text and setting is refused
  // without touching the record.
  EXPECT_EQ(circuit.RowText(5), "");
  EXPECT_EQ(circuit.RowText(-1), "");
  TCCircuitsNameData changed;
  EXPECT_FALSE(changed.SetRowText(5, "x"));
  EXPECT_EQ(changed, circuit);
}

TEST_F(CircuitsDataBaseTest, FileFormKeepsOnlyCircuitNamesAndNoClassTags) {
  TCCircuitsDataBase db;
  db.spareStrings = {"s1", "s2"};
  db.spareTexts = {"t1", "t2", "t3"};
  db.spareInt = 42;
  db.folders = {Folder("Analog"), Folder("Digital")};
  ByteBuilder b;
  // The first list carries its count of 2, the three texts after it carry none. Then come the
  // number 42 and the count of folders.
  b.I32(2).Str("s1").Str("s2").Str("t1").Str("t2").Str("t3").I32(42).I32(2);
  for (const char* title : {"Analog", "Digital"}) {
    // Each folder starts with the count and names of its circuits, followed by its own texts and
    // number.
    b.I32(2).Str("Amp").Str("Osc").Str("C:\\Circuits\\").Str(title).Str("sp").I32(5);
  }
  EXPECT_EQ(Store(db), b.bytes());

  TCCircuitsDataBase loaded;
  Load(loaded, b.bytes());
  EXPECT_EQ(Store(loaded), b.bytes()) << "the database comes back byte for byte";
  ASSERT_EQ(loaded.folders.size(), 2u);
  EXPECT_EQ(loaded.folders[1].Path(), "C:\\Circuits\\Digital");
  const TCCircuitsNameData* amp = loaded.folders[0].Circuit(0);
  ASSERT_NE(amp, nullptr);
  EXPECT_EQ(amp->name, "Amp");
  TCCircuitsNameData fresh;
  fresh.name = "Amp";
  EXPECT_EQ(*amp, fresh) << "rows show their initial texts until the folder is scanned";
}

TEST_F(CircuitsDataBaseTest, AFreshDataBaseAndFolderCarryMinusOne) {
  EXPECT_EQ(TCCircuitsDataBase().spareInt, -1);
  EXPECT_EQ(TCCircuitsDataBaseData().storedInt, -1);
}

TEST_F(CircuitsDataBaseTest, ACircuitsOwnFormHoldsItsNameAndRowsAsNumbers) {
  TCCircuitsNameData circuit;
  circuit.name = "Amp";
  circuit.treeItem = 4;
  ByteBuilder b;
  // The 5 is the row count. The tree item set above does not appear.
  b.Str("Amp").I32(5);
  for (const char* name : {"ID", "Circuit Type", "Circuit Name", "File Name", "Discription"}) {
    b.U32(0).U32(0).Str(name);  // the row's number 0.0, then its name
  }
  EXPECT_EQ(Store(circuit), b.bytes());
  TCCircuitsNameData loaded;
  Load(loaded, b.bytes());
  EXPECT_EQ(Store(loaded), b.bytes());
  EXPECT_EQ(loaded.rows[1].name, "Circuit Type");
}

TEST_F(CircuitsDataBaseTest, IndexQueriesOutsideTheListsAnswerNull) {
  TCCircuitsDataBase db;
  db.folders = {Folder("Analog")};
  EXPECT_EQ(db.Folder(0)->Circuit(1)->name, "Osc");
  // For the single folder and its two circuits, 2 lies past both ends. The extreme values would
  // show an index check that overflows.
  for (int index : {-1, 2, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(db.Folder(index), nullptr);
    EXPECT_EQ(db.folders[0].Circuit(index), nullptr);
  }
}

}  // namespace
