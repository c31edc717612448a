/*
 * Compares the model data base with byte streams spelled out by hand through ByteBuilder, in both
 * directions. The fixture's sample sets fields that the byte form drops, such as tree items,
 * models and the working model, so a test can see whether a load resets or keeps them. Loading
 * into a new object and loading over a filled one therefore give different results, and both are
 * checked. The index lookups are tested on the same sample.
 */
#include "libraries/model_data_base.h"

#include <gtest/gtest.h>

#include "schematic/schematic_core_classes.h"
#include "tests/libraries/library_bytes.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::NewClass;
using vel::testing::Store;

class ModelDataBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSchematicCoreClasses(); }

  static TCModelDataBaseData Library(const std::string& name) {
    TCModelDataBaseData library;
    library.folder = "C:\\Models\\";
    library.fileName = name + ".lib";
    library.displayName = name;
    library.spareText = "s";
    library.selectedModelName = "Q1";
    library.selectedModelIndex = 4;
    library.treeItem = 9;
    library.models.entries.resize(3);
    // Only the last of the three entries is named, so reaching model 2 cannot be mistaken for
    // reaching a neighbour.
    library.models.entries[2].identity.name = "Q1_XN";
    return library;
  }

  static TCModelDataBase Sample() {
    TCModelDataBase db;
    db.name = "Models";
    db.selectedLibraryIndex = 1;
    db.workingModel.identity.name = "WORK_XN";
    db.libraries = {Library("A"), Library("B")};
    return db;
  }
};

TEST_F(ModelDataBaseTest, FileFormListsTheLibrariesWithoutTagsModelsOrTheWorkingModel) {
  TCModelDataBase db = Sample();
  ByteBuilder b;
  NewClass(b, "TCModelDataBase");
  b.Str("Models").I32(1).I32(2);
  b.Str("C:\\Models\\").Str("A.lib").Str("A").Str("s").Str("Q1").I32(4);
  b.Str("C:\\Models\\").Str("B.lib").Str("B").Str("s").Str("Q1").I32(4);
  EXPECT_EQ(Store(db), b.bytes());

  TCModelDataBase loaded;
  Load(loaded, b.bytes());
  TCModelDataBase expected = Sample();
  // The bytes hold no working model and no models, and loaded had none before, so both must come
  // out empty.
  expected.workingModel = TCSpiceParameters();
  for (TCModelDataBaseData& library : expected.libraries) {
    library.treeItem = 0;
    library.models.entries.clear();
  }
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(Store(loaded), b.bytes());
}

TEST_F(ModelDataBaseTest, ALibraryReadInPlaceKeepsItsModelsAndClearsItsTreeItem) {
  TCModelDataBaseData library = Library("A");
  const Bytes bytes = Store(library);
  // The target still holds its three models and tree item 9; the bytes carry neither, yet only the
  // tree item is reset.
  Load(library, bytes);
  EXPECT_EQ(library.treeItem, 0);
  EXPECT_EQ(library.models.entries.size(), 3u);
}

TEST_F(ModelDataBaseTest, AForeignTagLeavesTheDataBaseAsItWas) {
  ByteBuilder b;
  // The stream holds nothing but the class name of another class.
  NewClass(b, "TCSymbolDataBase");
  TCModelDataBase db = Sample();
  Load(db, b.bytes());
  EXPECT_EQ(db, Sample());
}

TEST_F(ModelDataBaseTest, IndexQueriesOutsideTheListsAnswerNull) {
  // Two libraries of three models each: 3 is outside both lists.
  TCModelDataBase db = Sample();
  EXPECT_EQ(db.Library(1)->Model(2)->identity.name, "Q1_XN");
  for (int index : {-1, 3, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(db.Library(index), nullptr);
    EXPECT_EQ(db.libraries[0].Model(index), nullptr);
  }
}

}  // namespace
