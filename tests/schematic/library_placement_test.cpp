// Library entries placed on a headless page through the active-schematic
// link: the place command of the editing machine does the placing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "foundation/data_folders.h"
#include "libraries/create_symbol_dialog_link.h"
#include "libraries/headless_active_schematic.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/page_edit_router.h"
#include "schematic/records/point_helpers.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs each test on one empty page, with the process-wide model and symbol lists emptied for its
// use and put back afterwards. The order of the members matters: folders_ takes its root from
// temp_ and headless_ is built on router_, so each must be declared after the member it uses.
// Destruction then runs the other way round.
class LibraryPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    view_.clip = vel::Rect(0, 0, 2000, 1600);
    view_.Show(page_);
    router_.AddManager(&page_);
    // Registering hands back the link in force until now. It is kept because headless_ dies with
    // the fixture, and a registered pointer to it would dangle in the next test.
    previous_ = RegisterActiveSchematicLink(&headless_);
    TCVelmoranthDataBase& db = GetVelmoranthDataBase();
    // The lists are copied before they are cleared. With both empty, the first library or symbol
    // file a test adds gets index 0, which the tests below pass as a plain number.
    savedLibraries_ = db.modelDataBase.libraries;
    savedSymbols_ = db.symbolDataBase.files;
    db.modelDataBase.libraries.clear();
    db.symbolDataBase.files.clear();
    std::filesystem::create_directories(temp_.Path() / "data" / "System");
    std::filesystem::create_directories(temp_.Path() / "data" / "Default");
    // Listing a file saves the database files: into the test's own folder
    // (the built-in fixture puts the locations back).
    for (std::string* folder : {&db.databaseLocations.symbolFolder, &db.databaseLocations.modelLibraryFolder,
                                &db.databaseLocations.string8}) {
      *folder = GetDefaultFolder();
    }
  }
  // Undoes what SetUp changed in global state. A further list cleared in SetUp needs its own saved
  // copy and its own line here, or the tests that follow see it empty.
  void TearDown() override {
    RegisterActiveSchematicLink(previous_);
    TCVelmoranthDataBase& db = GetVelmoranthDataBase();
    db.modelDataBase.libraries = savedLibraries_;
    db.symbolDataBase.files = savedSymbols_;
  }

  vel::testing::TempFolder temp_;
  vel::testing::ScopedDataFolders folders_{temp_.File("data"), {}};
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

// The symbol list is still empty from SetUp, so the entry can only be placed from the model's own
// data, here a model of type "D". The two arguments of PlaceModel are both 0: one library holding
// one entry was added.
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
  // The object is already on the page although no button has been pressed: while placing is under
  // way it counts as a page object and follows the mouse.
  ASSERT_EQ(page_.GetObjectCount(), 1u);
  EXPECT_EQ(page_.GetObjectAt(0).record.objectKind, 40);
  EXPECT_EQ(router_.GetMode(), 4) << "placing goes on as the place command does";
}

TEST_F(LibraryPlacementTest, NothingIsPlacedForASymbolTheFileLacks) {
  TCSymbolDataBaseData file;
  file.fileName = "UserSymbols.qvm";
  GetVelmoranthDataBase().symbolDataBase.files.push_back(file);
  router_.MouseMove(0, 0, 400, 300);
  // The first argument picks the file and the second the symbol in it. This call asks for symbol 3
  // of a file that has none, the next for file 4 when one file is listed; both indexes must be
  // checked before use, and neither call may leave an object behind.
  GetVelmoranthDataBase().PlaceSymbolInActiveView(0, 3, 0);
  GetVelmoranthDataBase().PlaceSymbolInActiveView(4, 0, 0);
  EXPECT_EQ(page_.GetObjectCount(), 0u);
}

// A block with pins on all four sides: two left (the middle gap), one
// right, two top, one bottom.
TCCreateSymbolFromSchematicData BlockRequest(const std::string& symbolFile) {
  // The side lists refer to pins by name, so each name there must also stand in pinNames, and
  // pinIds runs parallel to pinNames. The sides hold 2 + 1 + 2 + 1 = 6 names, which puts each of
  // the six pins on exactly one side.
  TCCreateSymbolFromSchematicData request;
  request.symbolName = "Mixer";
  request.symbolFilePath = symbolFile;
  request.schematicPath = "/designs/mixer.qvs";
  request.modelName = "MIXER";
  request.pinNames = {"RF", "LO", "IF", "VCC", "EN", "GND"};
  request.pinIds = {0, 1, 2, 3, 4, 5};
  request.leftPins = {"RF", "LO"};
  request.rightPins = {"IF"};
  request.topPins = {"VCC", "EN"};
  request.bottomPins = {"GND"};
  return request;
}

// Sends both ways of making a block symbol through the same steps: create, save, forget, reload,
// compare, place. A field that is lost in the file or a pin that moves when placed shows up under
// the name of the way that made it.
TEST_F(LibraryPlacementTest, BlockSymbolsStoredInTheUserFileReloadEqualAndPlaceTheirPinsAsLaidOut) {
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const std::string file = GetSystemFolder() + "UserSymbols.qvm";
  const struct {
    const char* what;
    bool (*create)(TCVelmoranthDataBase&, const TCCreateSymbolFromSchematicData&);
  } creators[] = {
      {"for a schematic",
       [](TCVelmoranthDataBase& d, const TCCreateSymbolFromSchematicData& r) {
         return d.CreateSymbolFromSchematic(r);
       }},
      {"for a model",
       [](TCVelmoranthDataBase& d, const TCCreateSymbolFromSchematicData& r) {
         // This way takes no request argument; it reads the global record, which is filled first.
         // The registered callback stands in for the dialog and answers true, as if the user had
         // accepted. Callback and record are reset afterwards, so nothing carries over into later
         // calls.
         GetCreateSymbolRecord() = r;
         RegisterCreateSymbolForModelDialog([](TCCreateSymbolFromSchematicData&) { return true; });
         const bool made = d.CreateSymbolForModel();
         RegisterCreateSymbolForModelDialog({});
         GetCreateSymbolRecord() = TCCreateSymbolFromSchematicData{};
         return made;
       }},
  };
  for (const auto& creator : creators) {
    SCOPED_TRACE(creator.what);
    // Brings the second round to the same start as the first. Without removing the file from disk
    // and from the list, the symbol made by the first way could be read back and compared in place
    // of the new one. Removing a file that does not exist is no error, so the first round passes
    // too.
    router_.Cancel();
    page_.DeleteAllObjects();
    db.symbolDataBase.files.clear();
    std::filesystem::remove(file);
    ASSERT_TRUE(creator.create(db, BlockRequest(file)));
    ASSERT_GE(db.FindSymbolLibrary(file), 0);
    // A copy, not a reference: the list that owns the symbol is cleared below, before the
    // comparison.
    const TCSchematicObjectData made = *db.Symbol(db.FindSymbolLibrary(file), 0);
    ASSERT_TRUE(db.SymbolFile(db.FindSymbolLibrary(file))->SaveSymbolFile());

    // Read back from disk, as the next start lists it.
    db.symbolDataBase.files.clear();
    ASSERT_TRUE(db.AddSymbolFile(file));
    // The index is looked up again, since the list was emptied and refilled after the earlier
    // lookup.
    const int f = db.FindSymbolLibrary(file);
    ASSERT_GE(f, 0);
    ASSERT_EQ(db.SymbolFile(f)->symbols.size(), 1u) << "the placeholder is gone";
    const TCSchematicObjectData& back = db.SymbolFile(f)->symbols[0];
    EXPECT_EQ(back.symbol.symbolName, "Mixer");
    EXPECT_EQ(back.symbol.schematicPath, made.symbol.schematicPath);
    EXPECT_EQ(back.modelKind, made.modelKind);
    EXPECT_EQ(back.componentKind, made.componentKind);
    EXPECT_EQ(back.model.identity.name, made.model.identity.name);
    EXPECT_EQ(back.width, made.width);
    EXPECT_EQ(back.height, made.height);
    EXPECT_EQ(back.secondPoint, made.secondPoint);
    EXPECT_EQ(back.pins, made.pins);
    EXPECT_EQ(back.symbol.lines, made.symbol.lines);
    EXPECT_EQ(back.vectorSymbol, 1);
    // A load gives records of this component kind their fifth label slot.
    ASSERT_GE(back.LabelCount(), made.LabelCount());
    for (size_t i = 0; i < made.LabelCount(); ++i) {
      EXPECT_EQ(back.LabelAt(i).text, made.LabelAt(i).text) << "label " << i;
      EXPECT_EQ(back.LabelAt(i).visible, made.LabelAt(i).visible) << "label " << i;
    }

    router_.MouseMove(0, 0, 400, 304);
    db.PlaceSymbolInActiveView(f, 0, 0);
    ASSERT_EQ(page_.GetObjectCount(), 1u) << "the block follows the mouse";
    EXPECT_EQ(router_.GetMode(), 4);
    router_.MouseMove(0, 0, 608, 496);
    router_.ButtonDown(0, TCSchematicManager::kLeftButton, 608, 496);
    router_.ButtonUp(0, 0, 608, 496);
    router_.Cancel();
    // Counted after Cancel, so the number covers just what the click left on the page.
    ASSERT_EQ(page_.GetObjectCount(), 1u) << "dropped once";
    EXPECT_TRUE(ui_.messages.empty());

    const TCSchematicObject& placed = page_.GetObjectAt(0);
    EXPECT_EQ(placed.record.symbol.symbolName, "Mixer");
    ASSERT_EQ(placed.pinObjects.size(), made.pins.size());
    // Pins are compared by their offset from the block's own screen position, so the check does
    // not depend on where exactly the drop put the block. Each stored pin offset is scaled by the
    // page zoom first, and pinObjects must keep the order of the stored pins.
    const vel::Point origin = placed.GetScreenPosition();
    const float zoom = page_.GetZoom();
    for (size_t i = 0; i < made.pins.size(); ++i) {
      SCOPED_TRACE(made.pins[i].parts[0].text);
      const vel::Point at = placed.pinObjects[i].screenPosition;
      EXPECT_EQ(at.x - origin.x, vel::ScaleCoordinate(made.pins[i].firstPoint.x, zoom));
      EXPECT_EQ(at.y - origin.y, vel::ScaleCoordinate(made.pins[i].firstPoint.y, zoom));
    }
  }
}

// The block stands for "/designs/mixer.qvs", and the page's document path differs from it in
// letter case alone. It must still count as the same schematic, so the refusal has to compare
// paths without regard to case.
TEST_F(LibraryPlacementTest, ABlockStandingForThePagesOwnSchematicIsRefused) {
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  ASSERT_TRUE(db.CreateSymbolFromSchematic(BlockRequest(GetSystemFolder() + "UserSymbols.qvm")));
  headless_.SetDocumentPath("/DESIGNS/Mixer.QVS");
  router_.MouseMove(0, 0, 400, 304);
  db.PlaceSymbolInActiveView(0, 0, 0);
  EXPECT_EQ(page_.GetObjectCount(), 0u);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Invalid recussive symbol");

  headless_.SetDocumentPath("/designs/other.qvs");
  db.PlaceSymbolInActiveView(0, 0, 0);
  EXPECT_EQ(page_.GetObjectCount(), 1u) << "another schematic takes it";
}

}  // namespace
