// Library entries placed on a headless page through the active-schematic
// link: the place command of the editing machine does the placing.

#include <gtest/gtest.h>

#include <vector>

#include "libraries/headless_active_schematic.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/page_edit_router.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/scripted_ui_services.h"

namespace {

class LibraryPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    view_.clip = vel::Rect(0, 0, 2000, 1600);
    view_.Show(page_);
    router_.AddManager(&page_);
    previous_ = RegisterActiveSchematicLink(&headless_);
    TCVelmoranthDataBase& db = GetVelmoranthDataBase();
    savedLibraries_ = db.modelDataBase.libraries;
    savedSymbols_ = db.symbolDataBase.files;
    db.modelDataBase.libraries.clear();
    db.symbolDataBase.files.clear();
  }
  void TearDown() override {
    RegisterActiveSchematicLink(previous_);
    TCVelmoranthDataBase& db = GetVelmoranthDataBase();
    db.modelDataBase.libraries = savedLibraries_;
    db.symbolDataBase.files = savedSymbols_;
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
  vel::testing::RecordingPageView view_;
  TCSchematicManager page_;
  vel::PageEditRouter router_;
  HeadlessActiveSchematic headless_{router_};
  ActiveSchematicLink* previous_ = nullptr;
  std::vector<TCModelDataBaseData> savedLibraries_;
  std::vector<TCSymbolDataBaseData> savedSymbols_;
};

TEST_F(LibraryPlacementTest, ADiodeModelWithoutSymbolIsPlacedAsEntry40WithNoSymbolFileLoaded) {
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  TCModelDataBaseData library;
  library.fileName = "Diodes.lib";
  TCSpiceParameters diode;
  diode.identity.kind = TCDataBaseIdInfo::kModel;
  diode.identity.keyword = "MODEL";
  diode.identity.modelType = "D";
  diode.identity.name = "D1N4148";
  diode.identity.fileName = "Diodes.lib";
  library.models.entries.push_back(diode);
  db.modelDataBase.libraries.push_back(library);

  router_.MouseMove(0, 0, 400, 300);
  db.PlaceModel(0, 0);
  ASSERT_EQ(page_.GetObjectCount(), 1u);
  EXPECT_EQ(page_.GetObjectAt(0).record.objectKind, 40);
  EXPECT_EQ(router_.GetMode(), 4) << "placing goes on as the place command does";
}

TEST_F(LibraryPlacementTest, NothingIsPlacedForASymbolTheFileLacks) {
  TCSymbolDataBaseData file;
  file.fileName = "UserSymbols.qvm";
  GetVelmoranthDataBase().symbolDataBase.files.push_back(file);
  router_.MouseMove(0, 0, 400, 300);
  GetVelmoranthDataBase().PlaceSymbolInActiveView(0, 3, 0);
  GetVelmoranthDataBase().PlaceSymbolInActiveView(4, 0, 0);
  EXPECT_EQ(page_.GetObjectCount(), 0u);
}

}  // namespace
