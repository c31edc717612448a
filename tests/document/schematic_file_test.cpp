/*
 * Saves documents through the schematic file steps into a temporary folder, opens the files again
 * and compares what comes back, byte for byte or field by field. The fixture installs its own
 * TCSchematicFile for the length of a test, so that DoSave and OnOpenDocument work through it, and
 * puts the previous steps back afterwards. ReadCompoundContents takes the stream out of the
 * compound file and WriteCompoundContents writes a changed one, which is how several tests build
 * damaged files. A failed open is expected to leave a document with no managers.
 */
#include "document/schematic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/compound_file.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/document/document_fixture.h"
#include "tests/support/compound_sectors.h"
#include "tests/schematic/pin_nets.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

class SchematicFileTest : public DocumentTest {
 protected:
  // The installed pointer refers to file_, which is declared before previous_ and so is already
  // constructed when this initialiser runs. Swapping the two members would install an object that
  // doesn't exist yet.
  SchematicFileTest() : previous_(InstallSchematicFileSteps(&file_)) {}
  // The destructor body runs before the members are destroyed, so the pointer to file_ is
  // withdrawn while file_ still lives.
  ~SchematicFileTest() override { InstallSchematicFileSteps(previous_); }

  // Gives null when the open fails, which loses the document. Tests that inspect a document after
  // a failed open call MakeDocument themselves.
  TCVelmoranthDoc* Open(const std::string& path) {
    TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
    return doc->OnOpenDocument(path) ? doc : nullptr;
  }
  // These are the bytes of the whole compound file, container included, while ReadCompoundContents
  // gives only the stream within it. The characters are turned into uint8_t so that both can be
  // compared as the same type.
  static std::vector<uint8_t> FileBytes(const std::string& path) {
    const std::string text = ReadFileBytes(path);
    return {text.begin(), text.end()};
  }

  TempFolder folder;

 private:
  TCSchematicFile file_;
  TCSchematicFileSteps* previous_;
};

TEST_F(SchematicFileTest, SavedOpenedAndSavedAgainGivesTheSameFile) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  doc->Data().m_designatorCounters[3] = 17;
  doc->Data().m_symbolLibraryPath = "/lib/mine.sym";
  doc->Data().m_graphWindowCount = 2;
  WindowPlacement placement = WindowPlacement::Default();
  placement.showCommand = WindowPlacement::kShowMaximised;
  placement.normalPosition = Rect{10, 20, 810, 620};
  // The placement is set on the view because the save takes it from there; the open hands it back
  // through the document's FirstPagePlacement().
  FirstView(doc)->SetFramePlacement(placement);
  FirstView(doc)->SetMode(9);
  const std::string path = folder.File("amp.qvs");
  ASSERT_TRUE(doc->DoSave(path));

  // A new document's first save and every save after an open are the same.
  std::vector<std::vector<uint8_t>> saves{FileBytes(path)};
  // Each round saves over the path it has just opened, so the second round reads what the first
  // one wrote. A value that changes a little with each open and save would show up here even if
  // one round hid it.
  for (int round = 0; round < 2; ++round) {
    TCVelmoranthDoc* opened = Open(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Data().m_designatorCounters[3], 17);
    EXPECT_EQ(opened->Data().m_symbolLibraryPath, "/lib/mine.sym");
    EXPECT_EQ(opened->Data().m_graphWindowCount, 2);
    EXPECT_EQ(opened->FirstPagePlacement(), placement);
    EXPECT_EQ(FirstView(opened)->GetMode(), 9);
    EXPECT_FALSE(opened->IsLoadedInvalid());
    // The first draw applies the kept placement to the frame.
    FirstView(opened)->SetFramePlacement(opened->FirstPagePlacement());
    ASSERT_TRUE(opened->DoSave(path));
    saves.push_back(FileBytes(path));
  }
  // The first comparison shows that an open loses nothing the save wrote; the second shows that
  // the result stays stable.
  EXPECT_EQ(saves[0], saves[1]);
  EXPECT_EQ(saves[1], saves[2]);
}

// The index of the first byte where two files differ, for a readable failure.
size_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Only the common length is compared. {1, 2, 3} and {1, 9, 3} give 1, while {1, 2} and {1, 2, 3}
  // give 2, the shorter length, so a caller must compare the sizes as well.
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return i;
  }
  return n;
}

TEST_F(SchematicFileTest, APageWithPartsAndWiresSavesTheSameFileAfterAnOpen) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  TCSchematicManager& page = *doc->GetManagers().front();
  // Two resistors and a source, wired as a divider, with a wire ending on
  // the middle of another: the page passes cut it there and mark the dot.
  ASSERT_TRUE(page.InsertNewObject(200, 160, kResistorEntry, 0, nullptr));
  ASSERT_TRUE(page.InsertNewObject(420, 160, kResistorEntry, 0, nullptr));
  ASSERT_TRUE(page.InsertNewObject(120, 360, kSourceEntry, 0, nullptr));
  ASSERT_NE(page.AddWire(nullptr, 40, 480, 600, 480), nullptr);
  // This wire ends at (300, 480), inside the horizontal wire that runs from x 40 to 600 at y 480.
  // The next one meets that wire at its end, x 600, so both kinds of junction are saved.
  ASSERT_NE(page.AddWire(nullptr, 300, 160, 300, 480), nullptr);
  ASSERT_NE(page.AddWire(nullptr, 600, 160, 600, 480), nullptr);
  // The split comes first so that the ends it creates are there when the wire ends are marked.
  page.SplitAllWires();
  page.MarkWireEnds();
  // Saved as a user leaves it: nothing selected, which an open shows none.
  page.DeselectAll(false);
  size_t wires = 0;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) wires += page.GetObjectAt(i).IsWire();
  // Three wires were added and splitting can only raise the number, so three is the lower bound.
  // It keeps the test from passing on a page without wires.
  ASSERT_GE(wires, 3u);

  const std::string path = folder.File("divider.qvs");
  ASSERT_TRUE(doc->DoSave(path));
  const std::vector<uint8_t> saved = FileBytes(path);
  const std::vector<uint8_t> savedContents = ReadCompoundContents(path);
  TCVelmoranthDoc* opened = Open(path);
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(opened->GetManagers().front()->GetObjectCount(), page.GetObjectCount());
  ASSERT_TRUE(opened->DoSave(path));
  const std::vector<uint8_t> againContents = ReadCompoundContents(path);
  EXPECT_EQ(savedContents.size(), againContents.size());
  // A result equal to the shorter length means that no byte differs. On a failure the message
  // gives the offset in the stream, which the whole-file comparison below can't do so readably.
  EXPECT_EQ(FirstDifference(savedContents, againContents),
            std::min(savedContents.size(), againContents.size()));
  EXPECT_EQ(FileBytes(path), saved);
}

TEST_F(SchematicFileTest, PagesWithAndWithoutViewsComeBackAsSaved) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  HeadlessView* firstView = FirstView(doc);
  // A second view of page 0 and a new page 1, whose view is then closed.
  ASSERT_NE(doc->OpenPageInNewView(firstView), nullptr);
  TCVelmoranthViewPort* pageOne = doc->OnNewPage(firstView);
  ASSERT_NE(pageOne, nullptr);
  pageOne->CloseFrame();
  const size_t managers = doc->GetManagers().size();
  const std::string path = folder.File("pages.qvs");
  ASSERT_TRUE(doc->DoSave(path));

  TCVelmoranthDoc* opened = Open(path);
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(opened->GetManagers().size(), managers);
  // Two views of one page have a manager each, and both must come back under page number 0.
  EXPECT_EQ(ManagersOfPage(*opened, 0), 2);
  int viewless = 0;
  for (const auto& manager : opened->GetManagers()) viewless += manager->GetView() == nullptr;
  // The two managers of page 0 have views; whatever else was saved must come back without one.
  EXPECT_EQ(viewless, int(managers) - 2);
  // The pool lists page 0's name twice.
  int zeros = 0;
  for (const auto& entry : opened->GetPageIds().Entries()) zeros += entry.id == 0;
  EXPECT_EQ(zeros, 2);
}

// The example a newcomer opens first: a divider of a DC source and two
// resistors to ground, its value shown, nothing drawn over the title block.
TEST_F(SchematicFileTest, TheShippedDividerIsWiredAsADividerClearOfTheTitleBlock) {
  // Opened as the program opens it: on the drawings its start builds.
  const ScopedBuiltinFixture started(BuiltinDrawings::Started);
  TCVelmoranthDoc* doc = Open(std::string(VEL_SOURCE_DIR) + "/data/Examples/Divider.qvs");
  ASSERT_NE(doc, nullptr);
  TCSchematicManager& page = *doc->GetManagers().front();
  Rect titleBlock;
  // The title block can stand anywhere in the object order, so its rectangle is found in a pass of
  // its own before other objects are compared with it.
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page.GetObjectAt(i);
    if (object.GetKind() == TCSchematicObjectData::kTitleBlockObject) titleBlock = object.GetRectWithParts();
  }
  // Without a title block the overlap check below would have nothing to compare with and prove
  // nothing.
  ASSERT_FALSE(titleBlock.IsRectEmpty());
  std::map<std::string, PinRef> pins;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page.GetObjectAt(i);
    if (object.GetKind() == TCSchematicObjectData::kTitleBlockObject) continue;
    const Rect drawn = object.GetRectWithParts();
    // Wires are checked for overlap too, which is why this comes before the line that skips them.
    EXPECT_FALSE(RectsMeet(drawn, titleBlock)) << "object " << i << " of kind " << object.GetKind();
    if (object.IsWire() || object.GetPinCount() == 0) continue;
    const std::string name = object.GetKind() == kGroundEntry ? "GND" : object.GetLabelText(3);
    // Pins are named from 1 but indexed from 0: the second pin of R1 is "R1.2" and maps to {i, 1}.
    for (size_t p = 0; p < object.GetPinCount(); ++p) pins[name + "." + std::to_string(p + 1)] = {i, p};
    if (object.GetKind() == kSourceEntry) {
      // The DC level is the label the source shows: "DC=" and a value.
      ASSERT_GT(object.record.LabelCount(), 4u);
      EXPECT_NE(object.record.LabelAt(4).visible, 0);
      const std::string shown = object.GetLabelText(4);
      // Searching backwards from position 0 can match only at the start, so this is a test for the
      // prefix. "DC=5" passes it and has 4 characters, one more than the bare prefix.
      EXPECT_EQ(shown.rfind("DC=", 0), 0u) << shown;
      EXPECT_GT(shown.size(), 3u) << "a value follows the name";
    }
  }
  // Nets are sets within a set, so neither the order of the objects in the file nor that of the
  // pins in a net matters. An extra net or a stray pin fails as surely as a missing one.
  const std::set<Net> divider = {{"V1.1", "R1.1"}, {"R1.2", "R2.1"}, {"R2.2", "V1.2", "GND.1"}};
  EXPECT_EQ(PinNets(page, pins), divider);
}

TEST_F(SchematicFileTest, AWrongEndMarkerWarnsOnceAndOpens) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  const std::string path = folder.File("marker.qvs");
  ASSERT_TRUE(doc->DoSave(path));
  std::vector<uint8_t> contents = ReadCompoundContents(path);
  // The stream ends with the marker 12345678, or 0x00BC614E, low byte first. Flipping this bit of
  // the last byte makes it 0x40BC614E, so the length stays right and only the marker's value is
  // wrong.
  contents[contents.size() - 1] ^= 0x40;
  WriteCompoundContents(path, contents);
  // Counted after the save, so that the check below sees just the messages of the open.
  const size_t before = ui.messages.size();
  TCVelmoranthDoc* opened = Open(path);
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(ui.messages.size(), before + 1);
  EXPECT_EQ(ui.messages.back().text, "Invalid file");
  EXPECT_TRUE(opened->IsLoadedInvalid());
}

TEST_F(SchematicFileTest, DamagedFilesFailTheOpenAndLeaveNoManager) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  const std::string good = folder.File("good.qvs");
  ASSERT_TRUE(doc->DoSave(good));
  const std::vector<uint8_t> contents = ReadCompoundContents(good);

  std::vector<std::vector<uint8_t>> damaged;
  // The cuts leave nothing, less than the first four-byte number, half the stream, and everything
  // but the end marker. The last differs from a wrong marker: a wrong one only warns, a missing
  // one fails the open.
  for (size_t cut : {size_t(0), size_t(3), contents.size() / 2, contents.size() - 4}) {
    damaged.emplace_back(contents.begin(), contents.begin() + cut);
  }
  std::vector<uint8_t> withOle = contents;
  // The stream starts with the count of embedded objects as a four-byte number, low byte first, so
  // this turns 0 into 1 while the rest stays valid. A file that claims embedded objects is
  // refused.
  withOle[0] = 1;  // one embedded object
  damaged.push_back(withOle);
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string path = folder.File("bad" + std::to_string(i) + ".qvs");
    WriteCompoundContents(path, damaged[i]);
    // Made here and not through Open, because the checks need the document after its failure.
    TCVelmoranthDoc* opened = schematicTemplate.MakeDocument();
    EXPECT_FALSE(opened->OnOpenDocument(path));
    EXPECT_TRUE(opened->GetManagers().empty());
    EXPECT_EQ(FirstView(opened)->GetManager(), nullptr);
  }
  const std::string text = folder.File("text.qvs");
  // This one isn't a compound file at all, so it fails before there is a stream to read.
  WriteFileBytes(text, "not a schematic\n");
  TCVelmoranthDoc* opened = schematicTemplate.MakeDocument();
  EXPECT_FALSE(opened->OnOpenDocument(text));
  EXPECT_TRUE(opened->GetManagers().empty());
}

// The stream is read from the file as the pages are rebuilt: a sector
// found missing well into the load (in the second page) fails the open as
// a damaged file, with nothing of the pages read so far left behind, nor
// the frames made for them.
TEST_F(SchematicFileTest, AStreamMissingASectorPartWayThroughFailsTheOpen) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  TCSchematicManager& page = *doc->GetManagers().front();
  ASSERT_NE(doc->OnNewPage(FirstView(doc)), nullptr);
  for (int i = 0; i < 80; ++i) {
    // The first 40 resistors go to page 0 and the next 40 to page 1, each in rows of ten. For i =
    // 57 that is page 1, column 7 and row 1, so x = 940 and y = 220.
    TCSchematicManager& on = *doc->GetManagers()[size_t(i / 40)];
    ASSERT_TRUE(on.InsertNewObject(100 + 120 * (i % 10), 100 + 120 * (i % 40 / 10), kResistorEntry, 0, nullptr));
  }
  const std::string good = folder.File("good.qvs");
  ASSERT_TRUE(doc->DoSave(good));
  const size_t contentsSize = ReadCompoundContents(good).size();
  // Far past the first slices a load reads (64 KiB each).
  ASSERT_GT(contentsSize, size_t(256) * 1024);
  // The index is three quarters of the way through the 512-byte sectors. The stream is over 256
  // KiB, so it has at least 512 of them and the index is at least 384, which is byte 196608 or
  // three full 64 KiB slices into the stream.
  std::vector<uint8_t> moved = WithContentsSectorMovedToTheEnd(FileBytes(good), contentsSize / 512 * 3 / 4);
  const std::string path = folder.File("lost sector.qvs");
  // The moved sector now lies at the end of the file, so dropping 100 bytes damages that sector
  // and leaves the start of the stream readable.
  WriteFileBytes(path, std::string(moved.begin(), moved.end() - 100));
  // Cleared so that the count below covers this open alone.
  ui.logLines.clear();
  const size_t viewsBefore = schematicTemplate.ViewCount();
  TCVelmoranthDoc* opened = schematicTemplate.MakeDocument();
  EXPECT_FALSE(opened->OnOpenDocument(path));
  EXPECT_TRUE(opened->GetManagers().empty());
  EXPECT_EQ(FirstView(opened)->GetManager(), nullptr);
  EXPECT_EQ(opened->GetViews().size(), 1u);
  // The one view more is the first view that came with the new document. Frames made for pages
  // read before the failure would raise the count further.
  EXPECT_EQ(schematicTemplate.ViewCount(), viewsBefore + 1);
  ASSERT_EQ(ui.logLines.size(), 1u);
  EXPECT_NE(ui.logLines[0].text.find("damaged"), std::string::npos) << ui.logLines[0].text;
  // Whole again, the same file opens.
  WriteFileBytes(path, std::string(moved.begin(), moved.end()));
  TCVelmoranthDoc* again = Open(path);
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->GetManagers().size(), 2u);
  EXPECT_EQ(again->GetManagers().front()->GetObjectCount(), page.GetObjectCount());
}

TEST_F(SchematicFileTest, AFailedSaveLeavesTheOldFile) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  const std::string path = folder.File("keep.qvs");
  WriteFileBytes(path, "old bytes");
  // A document without managers has no page to write, which makes the save fail.
  doc->DeleteAllManagers();
  EXPECT_FALSE(doc->DoSave(path));
  // The old content must survive whole, so a save may not replace or empty the target before it is
  // known to succeed.
  EXPECT_EQ(ReadFileBytes(path), "old bytes");
  // The working file names the save would have written are not kept.
  EXPECT_EQ(doc->Data().m_netlistPath, "");
  EXPECT_EQ(doc->Data().m_runOutputBase, "");
  EXPECT_EQ(doc->Data().m_pAnalysisSetup->SchematicPath, "");
}

TEST_F(SchematicFileTest, StoredViewModesComeBackAsAViewCanHoldThem) {
  struct Case {
    int32_t stored;
    int32_t expected;  // -1: 1 when the page has a selection, else 0
  };
  // 0, 1 and 9 come back unchanged. The values tried between 1 and 9 depend on the selection, and
  // those outside the range, 10 and -3, become 0.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{9, 9}, Case{2, -1}, Case{5, -1}, Case{8, -1},
                       Case{10, 0}, Case{-3, 0}}) {
    SCOPED_TRACE(c.stored);
    TCVelmoranthDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    FirstView(doc)->SetMode(c.stored);
    const std::string path = folder.File("mode.qvs");
    ASSERT_TRUE(doc->DoSave(path));
    TCVelmoranthDoc* opened = Open(path);
    ASSERT_NE(opened, nullptr);
    // The selection is read from the opened page, since that is the one the open judges by: a
    // stored 5 gives 1 with a selection and 0 without.
    const int32_t expected =
        c.expected >= 0 ? c.expected : (opened->GetManagers().front()->HasSelection() ? 1 : 0);
    EXPECT_EQ(FirstView(opened)->GetMode(), expected);
  }
}

TEST_F(SchematicFileTest, ASymbolLibraryPathEndingInJrpComesBackEmpty) {
  for (const std::string& stored : {std::string("/lib/old.jrp"), std::string("/lib/OLD.JRP"),
                                    std::string("/lib/a.JrP"), std::string("/lib/keep.jrpx")}) {
    SCOPED_TRACE(stored);
    TCVelmoranthDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->Data().m_symbolLibraryPath = stored;
    const std::string path = folder.File("lib.qvs");
    ASSERT_TRUE(doc->DoSave(path));
    TCVelmoranthDoc* opened = Open(path);
    ASSERT_NE(opened, nullptr);
    // The ending is compared without regard to case and must be the whole extension: ".JRP" and
    // ".JrP" are dropped, while ".jrpx" is kept.
    EXPECT_EQ(opened->Data().m_symbolLibraryPath, stored == "/lib/keep.jrpx" ? stored : "");
  }
}

TEST_F(SchematicFileTest, AViewedManagerIsSavedFirstAndViewlessPagesRepeatThePlacement) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  HeadlessView* first = FirstView(doc);
  HeadlessView* second = AsHeadless(doc->OnNewPage(first));
  ASSERT_NE(second, nullptr);
  WindowPlacement placement = WindowPlacement::Default();
  placement.normalPosition = Rect{5, 6, 705, 506};
  second->SetFramePlacement(placement);
  second->SetMode(1);
  first->CloseFrame();  // page 0 keeps its manager, without a view
  const std::string path = folder.File("order.qvs");
  ASSERT_TRUE(doc->DoSave(path));
  // Page 0 was first before its view closed. After the save the viewed manager leads in the
  // document too, not just in the file, so positions in GetManagers() taken before a save may not
  // hold after it.
  ASSERT_NE(doc->GetManagers().front()->GetView(), nullptr);

  const std::vector<uint8_t> contents = ReadCompoundContents(path);
  // The stream ends with the viewless page's placement (a repeat of the
  // viewed one written before it) and the end marker.
  ASSERT_GE(contents.size(), 48u);
  // Puts a 32-bit number together with the low byte first, whatever the byte order of the machine.
  // Each byte is widened to unsigned before the shift so that the top one can't overflow a signed
  // int.
  auto wordAt = [&](size_t at) {
    return int32_t(uint32_t(contents[at]) | uint32_t(contents[at + 1]) << 8 |
                   uint32_t(contents[at + 2]) << 16 | uint32_t(contents[at + 3]) << 24);
  };
  // The marker takes the last 4 bytes and the placement the 44 before it: its own size, flags and
  // show command, two points, then the rectangle. So end - 44 holds the size 44, end - 16 the left
  // edge 5 and end - 4 the bottom edge 506.
  const size_t end = contents.size() - 4;
  EXPECT_EQ(wordAt(end), 12345678);
  EXPECT_EQ(wordAt(end - 44), 44);
  EXPECT_EQ(wordAt(end - 16), 5);
  EXPECT_EQ(wordAt(end - 4), 506);

  TCVelmoranthDoc* opened = Open(path);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->FirstPagePlacement(), placement);
  EXPECT_EQ(FirstView(opened)->GetMode(), 1);
  ASSERT_EQ(opened->GetManagers().size(), 2u);
  EXPECT_EQ(opened->GetManagers()[1]->GetView(), nullptr);
}

TEST_F(SchematicFileTest, APageNumberThePoolRefusesGetsOneFreshNumber) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc->OpenPageInNewView(FirstView(doc)), nullptr);
  // Both managers show the same page and store the same number, 1048576, the first one above the
  // range that the checks below allow.
  for (const auto& manager : doc->GetManagers()) manager->Settings().pageNumber = 1 << 20;
  const std::string path = folder.File("numbers.qvs");
  ASSERT_TRUE(doc->DoSave(path));
  TCVelmoranthDoc* opened = Open(path);
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(opened->GetManagers().size(), 2u);
  const int32_t number = opened->GetManagers()[0]->GetPageNumber();
  EXPECT_GE(number, 0);
  EXPECT_LT(number, 1 << 20);
  // A refused number is replaced once for the page and not once for each manager. With two
  // different numbers the two views would no longer belong to one page.
  EXPECT_EQ(opened->GetManagers()[1]->GetPageNumber(), number);
  EXPECT_EQ(FirstView(opened)->GetPageId(), number);
}

TEST_F(SchematicFileTest, ARefusedPageNumberNeverTakesOneALaterPageStores) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  HeadlessView* first = FirstView(doc);
  ASSERT_NE(doc->OnNewPage(first), nullptr);
  ASSERT_NE(doc->OnNewPage(first), nullptr);
  ASSERT_EQ(doc->GetManagers().size(), 3u);
  // The first page's number is refused; the pages after it store 0 and 1,
  // the numbers a renumbering during the read would hand out first.
  doc->GetManagers()[0]->Settings().pageNumber = -7;
  doc->GetManagers()[1]->Settings().pageNumber = 0;
  doc->GetManagers()[2]->Settings().pageNumber = 1;
  const std::string path = folder.File("crafted.qvs");
  ASSERT_TRUE(doc->DoSave(path));

  TCVelmoranthDoc* opened = Open(path);
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(opened->GetManagers().size(), 3u);
  // The fresh number has to wait until the numbers of the later pages are known; 0 and 1 are taken
  // here, so the lowest it can be is 2.
  const int32_t fresh = opened->GetManagers()[0]->GetPageNumber();
  EXPECT_EQ(opened->GetManagers()[1]->GetPageNumber(), 0);
  EXPECT_EQ(opened->GetManagers()[2]->GetPageNumber(), 1);
  EXPECT_GE(fresh, 2);
  EXPECT_LT(fresh, 1 << 20);
  EXPECT_EQ(FirstView(opened)->GetPageId(), fresh);
  // One pool entry per page, each with its own number.
  std::vector<int32_t> ids;
  for (const auto& entry : opened->GetPageIds().Entries()) ids.push_back(entry.id);
  std::sort(ids.begin(), ids.end());
  // The ids are sorted first, so the order of the pool doesn't matter, and since fresh is at least
  // 2 it belongs last. A number left over from the refused page would make the list longer.
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, fresh}));
}

TEST_F(SchematicFileTest, AFailedOpenRemovesTheFramesMadeForEarlierPages) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  HeadlessView* first = FirstView(doc);
  ASSERT_NE(doc->OnNewPage(first), nullptr);
  ASSERT_NE(doc->OnNewPage(first), nullptr);
  const std::string path = folder.File("three.qvs");
  ASSERT_TRUE(doc->DoSave(path));
  std::vector<uint8_t> contents = ReadCompoundContents(path);
  // The marker and the last placement take 48 of the 60 bytes, so the cut reaches 12 bytes into
  // the page record before them. The two earlier pages stay complete and are read before the
  // failure.
  contents.resize(contents.size() - 60);  // the last page cut short
  WriteCompoundContents(path, contents);

  const size_t viewsBefore = schematicTemplate.ViewCount();
  TCVelmoranthDoc* opened = schematicTemplate.MakeDocument();
  EXPECT_FALSE(opened->OnOpenDocument(path));
  EXPECT_TRUE(opened->GetManagers().empty());
  EXPECT_EQ(opened->GetViews().size(), 1u);
  EXPECT_EQ(FirstView(opened)->GetManager(), nullptr);
  // Only the new document's own first view is left of what the open made.
  EXPECT_EQ(schematicTemplate.ViewCount(), viewsBefore + 1);
}

// The run reloader as a script: records what it was asked.
class RecordingReloader final : public TCRunReloader {
 public:
  // Installs itself and remembers the reloader it replaces, which the destructor puts back.
  // Recorders therefore have to be destroyed in the reverse order of their making, as locals are.
  RecordingReloader() : previous_(InstallRunReloader(this)) {}
  ~RecordingReloader() override { InstallRunReloader(previous_); }
  // A copy wouldn't be installed, yet its destructor would put the previous reloader back and cut
  // off the one in use.
  RecordingReloader(const RecordingReloader&) = delete;
  RecordingReloader& operator=(const RecordingReloader&) = delete;
  bool ReloadRuns(TCVelmoranthDoc&, const std::string& base, int runCount) override {
    calls.emplace_back(base, runCount);
    return true;
  }
  std::vector<std::pair<std::string, int>> calls;

 private:
  TCRunReloader* previous_;
};

TEST_F(SchematicFileTest, RunsReloadFromTheOpenedPathNeverTheStoredBase) {
  RecordingReloader reloader;
  // This is a reference to the live program option, so the assignments below switch reloading on
  // and off for the opens that follow them.
  auto& option = GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData;
  const int32_t saved = option;
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  // The run count is stored in the file and must reach the reloader after the open, as the 3
  // checked below.
  doc->Data().m_runs.SetRunCount(3);
  const std::string path = folder.File("runs.qvs");
  ASSERT_TRUE(doc->DoSave(path));
  // A copy stores the original's run-output base; its runs come from
  // beside the copy.
  const std::string copy = folder.File("copy.qvs");
  WriteFileBytes(copy, ReadFileBytes(path));

  option = 1;
  TCVelmoranthDoc* opened = Open(copy);
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(reloader.calls.size(), 1u);
  // The file was saved as runs.qvs and then copied, so a base ending in "copy.out" can only come
  // from the path being opened.
  EXPECT_EQ(reloader.calls[0].first, folder.File("copy.out"));
  EXPECT_EQ(reloader.calls[0].second, 3);

  option = 0;
  ASSERT_NE(Open(path), nullptr);
  // With the option off the open makes no call, so the count stays at the one from before.
  EXPECT_EQ(reloader.calls.size(), 1u);
  option = saved;
}

TEST_F(SchematicFileTest, AStoredRunOutputBaseIsWrittenBackWhileWorkingFilesFollowThePath) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  const std::string original = folder.File("original.qvs");
  ASSERT_TRUE(doc->DoSave(original));
  // A copy carries the original's base; opened and saved under its own name
  // it keeps that base, while its working files are its own.
  const std::string copy = folder.File("copy.qvs");
  WriteFileBytes(copy, ReadFileBytes(original));
  TCVelmoranthDoc* opened = Open(copy);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->Data().m_runOutputBase, folder.File("copy.out"));
  EXPECT_EQ(opened->Data().m_netlistPath, folder.File("copy.cir"));
  // This save is what the test is about: it must write the base read from the file, not the
  // working one, or the next open would find "copy.out" stored.
  ASSERT_TRUE(opened->DoSave(copy));
  TCVelmoranthDoc* again = Open(copy);
  ASSERT_NE(again, nullptr);
  // The stored base is optional, so its presence is asserted before it is read.
  ASSERT_TRUE(again->Data().m_storedRunOutputBase.has_value());
  EXPECT_EQ(*again->Data().m_storedRunOutputBase, folder.File("original.out"));
  EXPECT_EQ(again->Data().m_runOutputBase, folder.File("copy.out"));
}

}  // namespace
}  // namespace vel::testing
