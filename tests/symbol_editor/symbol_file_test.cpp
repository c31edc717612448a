// The `.sym` file: the selection record with its class tag, the view
// count, each view's state record, page and 44-byte frame placement, and
// the end marker 12345678.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "symbol_editor/symbol_file_view_record.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

namespace vel::testing {
namespace {

// Builds symbol files in memory, writes them to the fixture's temp folder and opens them through
// the template or through an editor document's own open command, then checks the selection, views,
// titles and messages. The two ways in differ on the symbol name: the template takes it from the
// path, the document's command keeps the stored one. Damaged files come from changing one field of
// the form at a time. The round trip alone starts from a real save, so it ties the writer to the
// reader.
constexpr int32_t kMarker = 12345678;

// The defaults make a valid file with one view, so a test sets just the field it is about.
struct HandMadeFile {
  std::string symbolName = "Amp";
  std::string folder = "C:\\Lib\\";
  int32_t views = 1;
  int32_t marker = kMarker;
  Point scroll{40, 24};
  float zoom = 1.0f;
  bool cutShort = false;
};

// The bytes of a symbol file as another writer makes them, field by field
// of the form; each page is an empty page at its zoom and scroll position.
std::string HandMadeBytes(const HandMadeFile& form) {
  MemoryStream stream;
  {
    // The archive has its own block and is flushed at the end of it, so it is finished before the
    // stream's bytes are taken.
    Archive ar(stream, Archive::Mode::Store);
    ar.WriteClass(TCComponentDataBaseData::StaticRuntimeClass());
    // The fields carry no names, so count and order are what the reader goes by. The 2 is what the
    // first test expects back as symbolFileIndex.
    for (int32_t value : {0, 2, 3, 0, 0, 0, 0}) ar << value;
    // Eleven texts, the last eight empty. The empty ones must be written too, or the view count
    // would be read from the wrong place.
    for (const std::string& text :
         {form.symbolName, std::string("Amps.qvm"), form.folder, std::string(), std::string(), std::string(),
          std::string(), std::string(), std::string(), std::string(), std::string()}) {
      ar << text;
    }
    // The loop below writes just as many records as this count says, so a file with 65 views is
    // refused for its count and not for missing data.
    ar << form.views;
    for (int32_t i = 0; i < form.views; ++i) {
      // The point (5, 6) is the one the first test finds again in m_lastPoint.
      ar << Point(5, 6) << int32_t(0) << std::string() << int32_t(0);
      for (Size size : {Size(8181, 8181), Size(128, 128), Size(8, 8), Size(0, 0), Size(0, 0)}) ar << size;
      TCSchematicManager page;
      page.SetSymbolEditorPage(true);
      page.SetZoom(form.zoom);
      page.SetScrollPosition(form.scroll);
      page.Serialize(ar);
      WindowPlacement placement = WindowPlacement::Default();
      // The left edge moves by one for each view, 10 for the first and 11 for the second, so a
      // test can tell whose placement a frame received.
      placement.normalPosition = Rect(10 + i, 20, 610, 420);
      WriteSymbolViewPlacement(ar, placement);
    }
    // Cutting the file short drops just the four bytes of the marker; the records before it stay
    // complete.
    if (!form.cutShort) ar << form.marker;
    ar.Flush();
  }
  // Built from a range and not from a C string, so zero bytes inside the file are kept.
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

class SymbolFileTest : public SymbolEditorTest {
 protected:
  // Returns the full path, which tests also look for in titles and messages.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = temp_.File(name);
    WriteFileBytes(path, bytes);
    return path;
  }
};

TEST_F(SymbolFileTest, AFileOfAnotherWriterOpensWithItsSelectionZoomAndNameFromTheFile) {
  HandMadeFile form;
  // A new view starts at zoom 2, so zoom 1 can only have come from the file.
  form.zoom = 1.0f;
  const std::string path = Write("Moved.sym", HandMadeBytes(form));
  TCSymbolEditorDoc* doc = template_.OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  // The framework's open names the symbol after the file.
  EXPECT_EQ(doc->Selection().symbolName, "Moved");
  EXPECT_EQ(doc->Selection().symbolFile, "Amps.qvm");
  EXPECT_EQ(doc->Selection().symbolFolder, "C:\\Lib\\");
  EXPECT_EQ(doc->Selection().symbolFileIndex, 2);
  TCSymbolEditorViewPort* view = doc->GetFirstView();
  ASSERT_NE(view->GetManager(), nullptr);
  EXPECT_FLOAT_EQ(view->GetManager()->GetZoom(), 1.0f);
  EXPECT_TRUE(view->GetManager()->IsSymbolEditorPage());
  EXPECT_EQ(view->ViewData().m_lastPoint, Point(5, 6));
  EXPECT_EQ(doc->GetTitle(), "Symbol Editor " + path);
  // The name changed from the stored "Amp" to "Moved" while opening, and that must not count as an
  // edit.
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(ui_.messages.empty());
  // The first view's scroll position comes back at its first paint.
  doc->DrawPage(view);
  // Both values are multiples of the line step 8, so rounding to it cannot change them.
  EXPECT_EQ(view->GetScrollPosition(), Point(40, 24));
}

TEST_F(SymbolFileTest, OurFileIsReadAndWrittenByteForByte) {
  AddSymbol(ResistorRecord(), "R");
  TCSymbolEditorDoc& doc = NewEditor();
  doc.Selection() = Selection("R");
  ASSERT_TRUE(TCSymbolEditorDoc::LoadSymbolIntoDrawing(doc.GetFirstView()->GetManager(), doc.Selection()));
  // Named after the symbol: the framework's open names the symbol after
  // the file.
  std::filesystem::create_directories(temp_.Path() / "a");
  // Two folders let both saves use the file name R.sym without sharing a path.
  std::filesystem::create_directories(temp_.Path() / "b");
  const std::string first = temp_.File("a/R.sym");
  ASSERT_TRUE(doc.OnSaveDocument(first));

  TCSymbolEditorDoc* reopened = template_.OpenDocumentFile(first);
  ASSERT_NE(reopened, nullptr);
  // If the template handed back the document already open, the comparisons below would set it
  // against itself.
  ASSERT_NE(reopened, &doc);
  EXPECT_EQ(reopened->GetFirstView()->GetManager()->GetObjectCount(),
            doc.GetFirstView()->GetManager()->GetObjectCount());
  const std::string second = temp_.File("b/R.sym");
  ASSERT_TRUE(reopened->OnSaveDocument(second));
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not two binary
  // files.
  EXPECT_TRUE(ReadFileBytes(second) == ReadFileBytes(first)) << "the second save differs";
}

TEST_F(SymbolFileTest, AWrongEndMarkerSaysInvalidFileAndKeepsWhatWasRead) {
  HandMadeFile form;
  // The marker has its full length and only its value is wrong, so the document still opens. With
  // the marker missing, as in the next test, the open fails.
  form.marker = 99;
  const std::string path = Write("Amp.sym", HandMadeBytes(form));
  TCSymbolEditorDoc* doc = template_.OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Invalid file"});
  EXPECT_EQ(doc->Selection().symbolFile, "Amps.qvm");
}

TEST_F(SymbolFileTest, AShortFileIsReportedAndChangesNothing) {
  TCSymbolEditorDoc& doc = NewEditor();
  // The file stores "Amp", so a record taken over before the end was reached would replace "Kept".
  doc.Selection() = Selection("Kept");
  HandMadeFile form;
  form.cutShort = true;
  const std::string path = Write("Short.sym", HandMadeBytes(form));
  ui_.QueueFileChoice(path);
  EXPECT_FALSE(doc.OnOpenSymbolFile());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find(path), std::string::npos);
  EXPECT_EQ(doc.Selection().symbolName, "Kept");
  EXPECT_EQ(doc.GetPathName(), "");
  // The framework's open leaves nothing behind either.
  EXPECT_EQ(template_.OpenDocumentFile(path), nullptr);
  // The one document left is the editor made at the start.
  EXPECT_EQ(template_.Documents().size(), 1u);
}

TEST_F(SymbolFileTest, TwoViewRecordsOpenASecondFrameAtItsPlacementAndScroll) {
  HandMadeFile form;
  form.views = 2;
  const std::string path = Write("Two.sym", HandMadeBytes(form));
  TCSymbolEditorDoc* doc = template_.OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->GetViews().size(), 2u);
  TCSymbolEditorViewPort* second = doc->GetViews()[1];
  EXPECT_EQ(second->GetFramePlacement().normalPosition, Rect(11, 20, 610, 420));
  // Checked without a paint, whereas the first view's position is checked after DrawPage.
  EXPECT_EQ(second->GetScrollPosition(), Point(40, 24));
  EXPECT_EQ(template_.ViewCount(), 2u);
}

// Every view record after the first opens a frame: a file naming
// thousands of views (all it takes is a few hundred bytes each) would
// bury the window under frames. Up to the bound they open; past it the
// file is refused with a message naming it, and nothing stays open.
TEST_F(SymbolFileTest, AFileNamingMoreViewsThanTheBoundIsRefused) {
  // The number is the test's own: if the reader's bound rises, the case with 65 views opens and
  // fails here.
  constexpr int32_t kMostViews = 64;
  struct Case {
    const char* why;
    int32_t views;
    bool opens;
  };
  const Case cases[] = {
      {"as many views as a symbol file holds", kMostViews, true},
      {"one view more", kMostViews + 1, false},
  };
  for (const Case& c : cases) {
    HandMadeFile form;
    form.views = c.views;
    const std::string path = Write("Views" + std::to_string(c.views) + ".sym", HandMadeBytes(form));
    // Taken anew for each case, so a refused file is measured against the views open just before
    // it.
    const size_t viewsBefore = template_.ViewCount();
    ui_.messages.clear();
    TCSymbolEditorDoc* doc = template_.OpenDocumentFile(path);
    EXPECT_EQ(doc != nullptr, c.opens) << c.why;
    if (doc != nullptr) {
      EXPECT_EQ(doc->GetViews().size(), size_t(c.views)) << c.why;
      EXPECT_TRUE(ui_.messages.empty()) << c.why;
      // Closed here so that its 64 views do not stay open during the next case.
      doc->OnCloseDocument();
    } else {
      ASSERT_EQ(ui_.messages.size(), 1u) << c.why;
      EXPECT_NE(ui_.messages[0].text.find(path), std::string::npos) << c.why;
      EXPECT_EQ(template_.ViewCount(), viewsBefore) << c.why;
    }
  }
}

TEST_F(SymbolFileTest, OpenSymbolFileKeepsTheStoredNameAndOffersTheSymFilter) {
  TCSymbolEditorDoc& doc = NewEditor();
  const std::string path = Write("Renamed.sym", HandMadeBytes(HandMadeFile{}));
  ui_.QueueFileChoice(path);
  EXPECT_TRUE(doc.OnOpenSymbolFile());
  ASSERT_EQ(ui_.fileChoosers.size(), 1u);
  // Compared to the letter, including the two spaces before the bracket and the one after the bar.
  EXPECT_EQ(ui_.fileChoosers[0].filter, "Velmoranth Symbol Files  (*.sym)| *.sym");
  EXPECT_EQ(ui_.fileChoosers[0].defaultExtension, "sym");
  // The file is called Renamed.sym, yet the stored name stays, unlike after the template's open.
  EXPECT_EQ(doc.Selection().symbolName, "Amp");
  EXPECT_EQ(doc.GetPathName(), path);
  // Cancelled: nothing changes.
  ui_.QueueFileChoice(std::nullopt);
  EXPECT_FALSE(doc.OnOpenSymbolFile());
  EXPECT_EQ(doc.GetPathName(), path);
}

TEST_F(SymbolFileTest, TheTitleFollowsThePathAndTheModifiedMark) {
  TCSymbolEditorDoc& doc = NewEditor();
  // With no path the prefix keeps its trailing space.
  EXPECT_EQ(doc.GetTitle(), "Symbol Editor ");
  EXPECT_EQ(ViewOf(doc).GetFrameTitle(), "Symbol Editor ");
  doc.SetModifiedFlag(true);
  EXPECT_EQ(ViewOf(doc).GetFrameTitle(), "Symbol Editor *");
  doc.SetPathName("/lib/R.sym");
  // The star comes after the path, and setting a path does not clear the modified mark.
  EXPECT_EQ(ViewOf(doc).GetFrameTitle(), "Symbol Editor /lib/R.sym*");
  doc.SetModifiedFlag(false);
  EXPECT_EQ(doc.GetTitle(), "Symbol Editor /lib/R.sym");
}

}  // namespace
}  // namespace vel::testing
