// The page manager as a page: its defaults, the page record and its load,
// and the schematic clipboard's circuit files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libraries/schematic_clipboard_link.h"
#include "platform/archive_exception.h"
#include "schematic/circuit_files.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_page_view.h"
#include "tests/schematic/component_record_samples.h"
#include "tests/schematic/windowed_page_view.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

using vel::testing::WindowedPageView;

// Exercises a page manager from its defaults through storing and loading to the clipboard and
// circuit files built on the same page record. Tests build pages from sample resistors, store them
// to bytes and load those into another page, then compare counts, designators or the bytes
// themselves. The page record is the settings followed by an object count and the objects, and
// several tests alter or cut just one of these. Tests that change the graphic settings or the
// registered clipboard keep the former value and put it back at their end, since both outlive the
// test's own objects.
class SchematicManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSchematicCoreClasses(); }

  // Starts from the shared sample record and changes only the second point and label 3. Label 3
  // holds the designator, which the tests read back to tell which object they have.
  static std::unique_ptr<TCSchematicObject> Resistor(vel::Point where, const char* designator) {
    auto object = std::make_unique<TCSchematicObject>();
    object->record = vel::testing::ResistorRecord();
    object->record.secondPoint = where;
    object->record.LabelAt(3).text = designator;
    return object;
  }

  // The bytes of a page holding two objects, as a saved page holds them
  // (objects once stored and loaded, the way every page gets them).
  static Bytes TwoObjectPage() {
    TCSchematicManager page;
    page.GetPageData().pageTitle = "Two";
    page.AppendObject(Resistor({320, 160}, "R1"));
    page.AppendObject(Resistor({640, 160}, "R2"));
    // Byte-for-byte comparisons start from these bytes, so the page goes through one store and
    // load first; a freshly built object need not store the same way as a loaded one.
    TCSchematicManager settled;
    Load(settled, Store(page));
    return Store(settled);
  }
};

TEST_F(SchematicManagerTest, NewPageHasItsDefaults) {
  const TCSchematicManager page;
  EXPECT_EQ(page.Settings().zoom, 0.5f);
  EXPECT_EQ(page.GetZoom(), 0.5f);
  // A new page's index does not come from its zoom: the table lookup gives 6 for 0.5. Loading a
  // page works the index out again.
  EXPECT_EQ(page.GetZoomIndex(), 8);
  EXPECT_EQ(page.GetPageExtent(), vel::Size(1024, 1024));
  EXPECT_EQ(page.GetActiveGraphName(), "W1");
  EXPECT_EQ(page.GetObjectCount(), 0u);
  EXPECT_FALSE(page.IsShown());
  EXPECT_EQ(page.GetPageNumber(), 0);
  EXPECT_EQ(page.GetCurrentObject(), nullptr);
  EXPECT_TRUE(page.GetRepeatPaste());
  EXPECT_FALSE(page.IsSymbolEditorPage());
  EXPECT_FALSE(page.IsPreviewPage());
  EXPECT_EQ(page.GetActiveCursorMark(), 1);
}

TEST_F(SchematicManagerTest, PinNumberPoolStartsWithABlockOfSixtyFour) {
  TCSchematicManager page;
  EXPECT_EQ(page.PinNumberPool().BlockSize(), 64);
  // Numbers are handed out from 0, so 0 is a valid pin number and cannot stand for "none".
  EXPECT_EQ(page.PinNumberPool().Take(), 0);
}

TEST_F(SchematicManagerTest, ZeroZoomReadsAsOneAndStaysStored) {
  TCSchematicManager page;
  // The stored zoom and the zoom read through GetZoom can differ: only the getter turns 0 into 1,
  // so code that takes the zoom from Settings has to expect 0.
  page.SetZoom(0.0f);
  EXPECT_EQ(page.GetZoom(), 1.0f);
  EXPECT_EQ(page.Settings().zoom, 0.0f);  // a raw store
  // 4 lies above the zoom table's last step and still comes back unchanged; the setter does not
  // snap to the table.
  page.SetZoom(4.0f);
  EXPECT_EQ(page.GetZoom(), 4.0f);
}

TEST_F(SchematicManagerTest, ViewSetsTheShownByteAndItsAbsenceClearsIt) {
  TCSchematicManager page;
  WindowedPageView view;
  page.SetView(&view);
  EXPECT_EQ(page.GetView(), &view);
  EXPECT_TRUE(page.IsShown());
  page.SetView(nullptr);
  EXPECT_FALSE(page.IsShown());
}

TEST_F(SchematicManagerTest, GridPitchFollowsThePageKindAndNeverDropsBelowOne) {
  // The graphic settings are shared by the whole program, so the copy taken here is put back
  // before the test ends.
  const vel::GraphicSettings saved = vel::GetGraphicSettings();
  TCSchematicManager page;
  EXPECT_EQ(page.GetGridPitch(), 32);
  page.SetSymbolEditorPage(true);
  EXPECT_EQ(page.GetGridPitch(), 4);
  vel::GraphicSettings zeroGrid = saved;
  zeroGrid.draw.symbolEditorGridSize = 0;  // snapping divides by the pitch
  vel::SetGraphicSettings(zeroGrid);
  EXPECT_EQ(page.GetGridPitch(), 1);
  vel::SetGraphicSettings(saved);
}

TEST_F(SchematicManagerTest, EmptyPageHasItsPinnedBytesAndRoundTrips) {
  TCSchematicManager page;
  page.GetPageData().fileName = "page.sch";
  // Written out by hand so that a change in the stored order or in a default shows up here. The
  // zoom 0.5 is 2 to the power -1 with no fraction bits, hence 0x3F000000. The object count
  // follows the settings directly and is present even when it is zero.
  const Bytes expected = ByteBuilder()
                             .I32(0).Str("").Str("")      // page data
                             .I32(0).U8(0)                // page number, not shown
                             .Pt(0, 0).Pt(0, 0).Pt(1024, 1024)
                             .U32(0x3F000000)             // zoom 0.5
                             .Pt(0, 0).Str("W1")
                             .I32(0)                      // no objects
                             .bytes();
  EXPECT_EQ(Store(page), expected);

  TCSchematicManager loaded;
  // An index of 0 is neither the new-page value (8) nor the expected one (6), so the 6 below can
  // only come from the load.
  loaded.SetZoomIndex(0);
  Load(loaded, expected);
  EXPECT_EQ(Store(loaded), expected);
  EXPECT_EQ(loaded.GetZoom(), 0.5f);
  EXPECT_EQ(loaded.GetZoomIndex(), 6);           // recomputed from the zoom
  EXPECT_EQ(loaded.GetPageData().fileName, "");  // a load never names the file
}

TEST_F(SchematicManagerTest, AnUnusableZoomLoadsAsOneWithItsIndex) {
  TCSchematicManager page;
  page.SetZoom(1e30f);
  TCSchematicManager loaded;
  Load(loaded, Store(page));
  EXPECT_EQ(loaded.Settings().zoom, 1.0f);
  // The index belongs to the replaced zoom: 1 gives 9, while a lookup of the stored 1e30 would
  // have given the fallback, 8.
  EXPECT_EQ(loaded.GetZoomIndex(), 9);
}

TEST_F(SchematicManagerTest, PageWithObjectsRoundTripsByteForByte) {
  const Bytes bytes = TwoObjectPage();
  TCSchematicManager loaded;
  Load(loaded, bytes);
  ASSERT_EQ(loaded.GetObjectCount(), 2u);
  EXPECT_EQ(loaded.GetObjectAt(0).record.LabelAt(3).text, "R1");
  EXPECT_EQ(loaded.GetObjectAt(1).record.LabelAt(3).text, "R2");
  EXPECT_EQ(Store(loaded), bytes);
}

TEST_F(SchematicManagerTest, LoadingAppendsBehindTheObjectsAlreadyOnThePage) {
  TCSchematicManager page;
  page.AppendObject(Resistor({0, 0}, "R9"));
  // Loading treats the two parts of a page differently: the settings, title included, are
  // replaced, while the objects are added. R9 stays at 0 and the loaded R1 and R2 take 1 and 2. A
  // caller that wants only the file's objects has to empty the page first.
  Load(page, TwoObjectPage());
  ASSERT_EQ(page.GetObjectCount(), 3u);
  EXPECT_EQ(page.GetObjectAt(0).record.LabelAt(3).text, "R9");
  EXPECT_EQ(page.GetObjectAt(2).record.LabelAt(3).text, "R2");
  EXPECT_EQ(page.GetPageData().pageTitle, "Two");
}

TEST_F(SchematicManagerTest, LoadedObjectsTakeThePageRunDataAndSymbolEditorFlag) {
  TCSchematicManager page;
  page.SetSymbolEditorPage(true);
  auto* runs = reinterpret_cast<TCWaveformDataRuns*>(&page);  // only compared
  // The run data and the symbol-editor flag are set before the load, because the objects take them
  // from the page as they are read.
  page.SetRunData(runs);
  Load(page, TwoObjectPage());
  ASSERT_EQ(page.GetObjectCount(), 2u);
  EXPECT_EQ(page.GetObjectAt(1).symbolEditor, 1);
  EXPECT_EQ(page.GetObjectAt(1).WaveformRuns(), runs);
}

TEST_F(SchematicManagerTest, ObjectCountsThatReadNothingOrCannotFit) {
  // The settings alone, without the object count that follows them in a page record, so each block
  // below can append a count of its own.
  const Bytes settings = Store(TCSchematicManager().Settings());
  {
    // Zero or less reads no objects.
    ByteBuilder bytes;
    for (uint8_t b : settings) bytes.U8(b);
    bytes.I32(-5);
    TCSchematicManager page;
    Load(page, bytes.bytes());
    EXPECT_EQ(page.GetObjectCount(), 0u);
  }
  {
    // A count far beyond the file is refused before any object is built.
    ByteBuilder bytes;
    for (uint8_t b : settings) bytes.U8(b);
    // Only four bytes follow a count of 2147483647, so it cannot be true.
    bytes.I32(0x7FFFFFFF).I32(0);
    TCSchematicManager page;
    try {
      Load(page, bytes.bytes());
      FAIL() << "an impossible object count loaded";
    } catch (const vel::ArchiveException& e) {
      // The kind matters: BadCount shows that the count itself was refused, where reading on until
      // the data ran out would give EndOfFile.
      EXPECT_EQ(e.kind(), vel::ArchiveException::Kind::BadCount);
    }
    EXPECT_EQ(page.GetObjectCount(), 0u);
  }
}

TEST_F(SchematicManagerTest, ATruncatedObjectKeepsTheObjectsBeforeIt) {
  Bytes bytes = TwoObjectPage();
  // Ten bytes off the end damage only the second object. R1 has been read in full and stays on the
  // page, while the unfinished R2 is not kept, so a caller that catches the exception holds a
  // partly loaded page.
  bytes.resize(bytes.size() - 10);
  TCSchematicManager page;
  EXPECT_THROW(Load(page, bytes), vel::ArchiveException);
  EXPECT_EQ(page.GetObjectCount(), 1u);
}

TEST_F(SchematicManagerTest, PageNumberIsStampedOnEveryObject) {
  TCSchematicManager page;
  page.AppendObject(Resistor({0, 0}, "R1"));
  // The number is kept on the page and on each object, so it has to be changed through this call
  // for the two to agree.
  EXPECT_TRUE(page.SetPageNumber(4));
  EXPECT_EQ(page.GetPageNumber(), 4);
  EXPECT_EQ(page.GetObjectAt(0).pageNumber, 4);
  // With one object, index 1 is just past the end and raises an exception.
  EXPECT_THROW(page.GetObjectAt(1), std::invalid_argument);
}

TEST_F(SchematicManagerTest, SettingsCopyLeavesTheTargetViewAndObjects) {
  TCSchematicManager source;
  source.SetZoom(1.5f);
  source.GetPageData().pageTitle = "Source";
  source.AppendObject(Resistor({0, 0}, "R1"));
  TCSchematicManager target;
  WindowedPageView view;
  // The target has a view and so counts as shown until the copy. The source has none, so its shown
  // byte of 0 replaces the target's while the view pointer stays; afterwards GetView and IsShown
  // no longer say the same.
  target.SetView(&view);
  target.Settings().CopyFrom(source.Settings());
  EXPECT_EQ(target.GetZoom(), 1.5f);
  EXPECT_EQ(target.GetPageData().pageTitle, "Source");
  EXPECT_EQ(target.GetView(), &view);
  EXPECT_EQ(target.GetObjectCount(), 0u);
  EXPECT_FALSE(target.IsShown());  // the shown byte is a stored field and is copied
}

// ---- the schematic clipboard and circuit files ------------------------------

TEST_F(SchematicManagerTest, ClipboardFileIsOnePageRecordAndLoadingReplacesThePage) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("filter.jcl");
  TCVelmoranthClipboard source;
  source.GetPage()->AppendObject(Resistor({320, 160}, "R1"));
  source.SetPageTitleAndInfo("Filter\nLowpass", "First order");
  ASSERT_TRUE(source.SaveToFile(path));
  // The file must equal the stored page exactly, with no header or trailer around it.
  const Bytes record = Store(*source.GetPage());
  EXPECT_EQ(vel::testing::ReadFileBytes(path), std::string(record.begin(), record.end()));

  TCVelmoranthClipboard target;
  target.GetPage()->AppendObject(Resistor({0, 0}, "R7"));
  // The object and the file name are planted so that the load's two effects can be told apart: R7
  // has to go, while the page's own file name has to stay.
  target.GetPage()->GetPageData().fileName = "elsewhere.jcl";
  // Registering returns the link that was there before. It is put back at the end because the
  // target is a local object and the registered pointer would outlive it.
  SchematicClipboardLink* previous = RegisterSchematicClipboardLink(&target);
  SchematicClipboardLink* link = GetSchematicClipboardLink();
  ASSERT_TRUE(link->LoadFromFile(path));
  EXPECT_EQ(link->PageTitle(), "Filter\nLowpass");
  EXPECT_EQ(link->PageInfo(), "First order");
  ASSERT_EQ(target.GetPage()->GetObjectCount(), 1u);  // emptied first
  EXPECT_EQ(target.GetPage()->GetObjectAt(0).record.LabelAt(3).text, "R1");
  EXPECT_EQ(target.GetPage()->GetPageData().fileName, "elsewhere.jcl");

  // A missing file and a folder that does not exist are reported as false, not as an exception.
  EXPECT_FALSE(link->LoadFromFile(folder.File("missing.jcl")));
  EXPECT_FALSE(link->SaveToFile(folder.File("no/such/folder/x.jcl")));
  RegisterSchematicClipboardLink(previous);
}

TEST_F(SchematicManagerTest, CircuitFilesAreReadAndWrittenBesideTheUsersClipboard) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("filter.jcl");
  TCVelmoranthClipboard source;
  source.GetPage()->AppendObject(Resistor({320, 160}, "R1"));
  source.SetPageTitleAndInfo("Filter\nLowpass", "First order");
  ASSERT_TRUE(source.SaveToFile(path));

  // The user's clipboard, registered as the schematic clipboard as the
  // program has it, holds a copy of its own; no circuit work touches it.
  TCVelmoranthClipboard users;
  // Content unlike the file's, R7 and its own file name, makes any use of this clipboard by the
  // circuit work visible.
  users.GetPage()->AppendObject(Resistor({0, 0}, "R7"));
  users.GetPage()->GetPageData().fileName = "mine.jcl";
  SchematicClipboardLink* previous = RegisterSchematicClipboardLink(&users);
  TCCircuitFiles files;
  std::string title, info;
  ASSERT_TRUE(files.ReadProperties(path, title, info));
  EXPECT_EQ(title, "Filter\nLowpass");
  EXPECT_EQ(info, "First order");
  // Writing the properties replaces the title and info only; the circuit's one object has to
  // remain in the file, which a separate clipboard confirms below.
  ASSERT_TRUE(files.WriteProperties(path, "Filter\nNotch", "50 Hz"));
  EXPECT_EQ(GetSchematicClipboardLink(), &users);
  ASSERT_EQ(users.GetPage()->GetObjectCount(), 1u);
  EXPECT_EQ(users.GetPage()->GetObjectAt(0).record.LabelAt(3).text, "R7");
  EXPECT_EQ(users.GetPage()->GetPageData().fileName, "mine.jcl");
  // The title was never set here, so the file's title showing up would mean the file had been read
  // into this clipboard.
  EXPECT_EQ(users.PageTitle(), "");

  TCVelmoranthClipboard check;
  ASSERT_TRUE(check.LoadFromFile(path));
  EXPECT_EQ(check.PageTitle(), "Filter\nNotch");
  EXPECT_EQ(check.PageInfo(), "50 Hz");
  EXPECT_EQ(check.GetPage()->GetObjectCount(), 1u);

  // A damaged file reads as none and is never written back.
  const std::string whole = vel::testing::ReadFileBytes(path);
  // Half the file cannot hold a whole page record, so the load breaks off partway. WriteProperties
  // then has to leave the file as it is, since storing what had been read would lose the rest.
  const std::string cut = whole.substr(0, whole.size() / 2);
  vel::testing::WriteFileBytes(path, cut);
  EXPECT_FALSE(files.ReadProperties(path, title, info));
  EXPECT_FALSE(files.WriteProperties(path, "x", "y"));
  EXPECT_EQ(vel::testing::ReadFileBytes(path), cut);
  EXPECT_FALSE(files.ReadProperties(folder.File("missing.jcl"), title, info));
  ASSERT_EQ(users.GetPage()->GetObjectCount(), 1u);
  RegisterSchematicClipboardLink(previous);
}

TEST_F(SchematicManagerTest, ClipboardWithoutItsPageReadsAndWritesNothing) {
  vel::testing::TempFolder folder;
  TCVelmoranthClipboard clipboard;
  // From here the clipboard has no page, and each call must cope with that: saving and loading
  // return false, and the title and info read as empty.
  clipboard.ReleasePage();
  EXPECT_FALSE(clipboard.SaveToFile(folder.File("x.jcl")));
  EXPECT_FALSE(clipboard.LoadFromFile(folder.File("x.jcl")));
  EXPECT_EQ(clipboard.PageTitle(), "");
  // With no page to hold them the texts are dropped, so the info still reads as empty afterwards.
  clipboard.SetPageTitleAndInfo("a", "b");
  EXPECT_EQ(clipboard.PageInfo(), "");
}

}  // namespace
