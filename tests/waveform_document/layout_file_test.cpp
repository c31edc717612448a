// The layout file byte for byte: a file written field by field from the
// file's table opens as its views and saves to the same bytes; damaged
// files are reported, keep what was read and are never saved over.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "schematic/schematic_manager.h"
#include "simulation/records/version_info.h"
#include "tests/support/permission_checks.h"
#include "tests/waveform_document/waveform_document_fixture.h"

namespace vel::testing {
namespace {

// Builds layout files in memory and opens them through the waveform template: whole, cut short,
// with a wrong marker or view count, or while frames are refused. WriteLayoutTable returns the
// bytes with the offsets of their records, so a test knows what a cut leaves readable. Most tests
// then close the document and compare the file on disk with the bytes first written: a whole
// layout must come out identical, and a damaged one must not be overwritten.
struct LayoutViewSpec {
  int32_t plotType;
  Point scroll;
  WindowPlacement placement;
};

// The bytes of a layout file with `views`, and where each record ends.
struct LayoutBytes {
  std::string bytes;
  // The first entry is the end of the header (version, title and view count), followed by one
  // entry for each view; two views give three entries.
  std::vector<size_t> recordEnds;
  size_t markerAt = 0;
};

// Only the flags, show command and normal position are set; the other fields keep their defaults.
// PlacementAt(40, 30, 1) gives the rectangle (40, 30, 640, 430).
WindowPlacement PlacementAt(int32_t left, int32_t top, uint32_t show) {
  WindowPlacement p;
  p.flags = 0;
  p.showCommand = show;
  p.normalPosition = Rect{left, top, left + 600, top + 400};
  return p;
}

// `count` is passed apart from `views` so that the header can claim a number of views the file
// does not hold.
LayoutBytes WriteLayoutTable(const std::vector<LayoutViewSpec>& views, int32_t count,
                             uint32_t marker = 12345678) {
  MemoryStream stream;
  LayoutBytes out;
  {
    Archive ar(stream, Archive::Mode::Store);
    TCVersionInfo version;
    version.Copy(GetVelmoranthGlobalData().VersionInfo);
    version.Serialize(ar);
    ar << std::string("c:\\work\\amp.out");
    ar << count;
    // The offset is taken while the archive is still open, which relies on each write having
    // reached the stream by then.
    out.recordEnds.push_back(stream.Bytes().size());
    for (const LayoutViewSpec& spec : views) {
      TCVelmoranthViewData data;
      data.ApplyViewDefaults();
      data.m_lastPoint = Point{40, 56};
      data.m_pageName = "Graph Page";
      data.Serialize(ar);
      ar << spec.plotType;
      TCSchematicManager page;
      page.SetPageExtent(8181, 8181);
      page.SetScrollPosition(spec.scroll);
      // Extent, scroll and this flag must equal what a page in an open view saves, or the byte
      // comparison after a round trip fails.
      page.Settings().viewAttached = 1;
      page.Serialize(ar);
      const WindowPlacement& p = spec.placement;
      // The order of these fields is the file's order, and the reader depends on it.
      ar << p.length << p.flags << p.showCommand << p.minPosition.x << p.minPosition.y
         << p.maxPosition.x << p.maxPosition.y << p.normalPosition.left << p.normalPosition.top
         << p.normalPosition.right << p.normalPosition.bottom;
      out.recordEnds.push_back(stream.Bytes().size());
    }
    out.markerAt = stream.Bytes().size();
    ar << marker;
  }
  out.bytes.assign(stream.Bytes().begin(), stream.Bytes().end());
  return out;
}

// The views differ in plot type, scroll and placement, so a swap or a mix-up between them shows.
// The vector is static because callers keep references into it.
const std::vector<LayoutViewSpec>& TwoViews() {
  static const std::vector<LayoutViewSpec> views = {
      {1, Point{16, 24}, PlacementAt(0, 0, 3)},
      {3, Point{128, 64}, PlacementAt(40, 30, 1)},
  };
  return views;
}

class LayoutFileTest : public WaveformDocumentTest {};

TEST_F(LayoutFileTest, TwoViewsOpenAsTwoFramesAndSaveToTheSameBytes) {
  const LayoutBytes table = WriteLayoutTable(TwoViews(), 2);
  const std::string path = folder.File("ampGraph.qvg");
  WriteFileBytes(path, table.bytes);

  TCOutputWaveformDoc* doc = waveformTemplate.OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->IsLoadedDamaged());
  EXPECT_EQ(doc->GetTitle(), "c:\\work\\amp.out");
  ASSERT_EQ(doc->CountViews(), 2u);
  EXPECT_EQ(PlotTypesOf(*doc), (std::vector<int32_t>{1, 3}));
  for (size_t i = 0; i < 2; ++i) {
    TCOutputWaveformViewPort* view = doc->GetViews()[i];
    EXPECT_EQ(view->GetFramePlacement(), TwoViews()[i].placement) << i;
    ASSERT_NE(view->GetPage(), nullptr);
    EXPECT_EQ(view->GetPage()->GetScrollPosition(), TwoViews()[i].scroll) << i;
    EXPECT_EQ(view->ViewData().m_pageName, "Graph Page");
  }
  // The later view scrolled to its page's position as it was read.
  EXPECT_EQ(doc->GetViews()[1]->GetScrollPosition(), (Point{128, 64}));

  // Saved to another file first, so that the document's own file is still untouched when closing
  // writes it.
  const std::string copy = folder.File("copy.qvg");
  ASSERT_TRUE(doc->OnSaveDocument(copy));
  EXPECT_EQ(ReadFileBytes(copy), table.bytes);
  doc->OnCloseDocument();
  EXPECT_EQ(ReadFileBytes(path), table.bytes) << "closing writes the same layout";
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LayoutFileTest, ShortFilesAreReportedKeepWhatWasReadAndStayOnDisk) {
  const LayoutBytes table = WriteLayoutTable(TwoViews(), 2);
  std::vector<size_t> cuts;
  // At every record's end and inside every record, and every 13th byte.
  for (size_t end : table.recordEnds) {
    cuts.push_back(end);
    cuts.push_back(end - 1);
    // Offsets are unsigned, so a record ending within the first 20 bytes would wrap round here.
    if (end > 20) cuts.push_back(end - 20);
  }
  // Halfway through the four bytes of the marker: both views are whole and only the end is
  // missing.
  cuts.push_back(table.markerAt + 2);
  // Starts with 0, the empty file. The bound leaves out the full length, so each cut really
  // shortens the file.
  for (size_t cut = 0; cut < table.bytes.size(); cut += 13) cuts.push_back(cut);

  for (size_t cut : cuts) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    const std::string path = folder.File("cut.qvg");
    const std::string bytes = table.bytes.substr(0, cut);
    WriteFileBytes(path, bytes);
    // Cleared for each cut, so that the last line read below belongs to this file.
    ui.logLines.clear();
    TCOutputWaveformDoc* doc = waveformTemplate.OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsLoadedDamaged());
    ASSERT_FALSE(ui.logLines.empty());
    EXPECT_NE(ui.logLines.back().text.find("cut.qvg"), std::string::npos);
    // A cut header is named as such, never as a view.
    const std::string& report = ui.logLines.back().text;
    if (cut < table.recordEnds.front()) {
      EXPECT_NE(report.find(", header: "), std::string::npos) << report;
      EXPECT_EQ(report.find("view "), std::string::npos) << report;
    } else {
      // With the header whole, either wording is accepted: a cut exactly at the header's end
      // leaves a count that no remaining bytes can satisfy.
      EXPECT_TRUE(report.find("view ") != std::string::npos || report.find(", header: ") != std::string::npos)
          << report;
    }
    // Views read whole stay; a count the bytes left cannot hold makes no
    // frame at all.
    EXPECT_LE(doc->CountViews(), 2u);
    if (doc->CountViews() == 2) {
      EXPECT_EQ(doc->GetViews()[0]->GetPlotType(), 1);
    }
    // From this offset on both views were read completely, so a damaged marker must not cost
    // either of them.
    if (cut >= table.markerAt) {
      EXPECT_EQ(PlotTypesOf(*doc), (std::vector<int32_t>{1, 3}));
    }
    doc->OnCloseDocument();
    EXPECT_EQ(ReadFileBytes(path), bytes) << "never saved over";
  }
}

TEST_F(LayoutFileTest, AWrongMarkerIsReportedWithAllViewsAndTheFileKept) {
  // One more than the default marker, with all else intact. This case is reported as a message to
  // the user, where the short files above are checked in the log.
  const LayoutBytes table = WriteLayoutTable(TwoViews(), 2, 12345679);
  const std::string path = folder.File("marker.qvg");
  WriteFileBytes(path, table.bytes);
  TCOutputWaveformDoc* doc = waveformTemplate.OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Invalid waveform signal data file");
  EXPECT_EQ(PlotTypesOf(*doc), (std::vector<int32_t>{1, 3}));
  doc->OnCloseDocument();
  EXPECT_EQ(ReadFileBytes(path), table.bytes);
}

TEST_F(LayoutFileTest, AViewCountTheBytesCannotHoldMakesNoFrame) {
  // The largest count, a negative one, and one more than the two views written.
  for (int32_t count : {int32_t(0x7fffffff), int32_t(-1), int32_t(3)}) {
    SCOPED_TRACE(count);
    const LayoutBytes table = WriteLayoutTable(TwoViews(), count);
    const std::string path = folder.File("huge.qvg");
    WriteFileBytes(path, table.bytes);
    const size_t viewsBefore = waveformTemplate.ViewCount();
    TCOutputWaveformDoc* doc = waveformTemplate.OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsLoadedDamaged());
    // Frames made must stay few whatever the header claims; the allowance of 3 is far below the
    // largest count.
    EXPECT_LE(waveformTemplate.ViewCount(), viewsBefore + 3);
    doc->OnCloseDocument();
    EXPECT_EQ(ReadFileBytes(path), table.bytes);
  }
}

TEST_F(LayoutFileTest, AFrameRefusedWhileReadingStopsTheReadAndKeepsTheFile) {
  const LayoutBytes table = WriteLayoutTable(TwoViews(), 2);
  const std::string path = folder.File("refused.qvg");
  WriteFileBytes(path, table.bytes);
  // Making and opening are separate steps here, so that frames can be refused between them. The
  // first view needs no new frame and stays; the second does, and the read stops at "view 2".
  TCOutputWaveformDoc* doc = waveformTemplate.MakeDocument();
  ASSERT_NE(doc, nullptr);
  waveformTemplate.SetFramesFail(true);
  ASSERT_TRUE(doc->OnOpenDocument(path));
  waveformTemplate.SetFramesFail(false);
  EXPECT_TRUE(doc->IsLoadedDamaged());
  EXPECT_EQ(doc->CountViews(), 1u);
  ASSERT_FALSE(ui.logLines.empty());
  EXPECT_NE(ui.logLines.back().text.find("view 2"), std::string::npos);
  doc->OnCloseDocument();
  EXPECT_EQ(ReadFileBytes(path), table.bytes);
}

TEST_F(LayoutFileTest, ASaveIntoAReadOnlyFolderKeepsTheOldFile) {
  const LayoutBytes table = WriteLayoutTable(TwoViews(), 2);
  const std::string path = folder.File("kept.qvg");
  WriteFileBytes(path, table.bytes);
  TCOutputWaveformDoc* doc = waveformTemplate.OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  // Changes what a save would write, so a file overwritten by mistake would differ from the
  // original bytes.
  doc->GetViews()[0]->SetPlotType(4);
  PermissionsBindThisThread bind;
  // Where permissions do not apply to the user the save would succeed, so the test is skipped
  // before the folder is changed.
  if (!bind.Bound()) GTEST_SKIP() << "folder permissions do not bind this user";
  ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
  EXPECT_FALSE(doc->OnSaveDocument(path));
  ASSERT_FALSE(ui.logLines.empty());
  EXPECT_NE(ui.logLines.back().text.find("Cannot save graph layout"), std::string::npos);
  chmod(folder.Path().c_str(), 0755);
  // Compared before the document closes, because closing may write the changed layout now that the
  // folder is writable again.
  EXPECT_EQ(ReadFileBytes(path), table.bytes);
  doc->OnCloseDocument();
}

TEST_F(LayoutFileTest, AMissingFileOpensNothing) {
  EXPECT_EQ(waveformTemplate.OpenDocumentFile(folder.File("none.qvg")), nullptr);
  // A failed open must also leave no document or view behind in the template.
  EXPECT_EQ(waveformTemplate.Documents().size(), 0u);
  EXPECT_EQ(waveformTemplate.ViewCount(), 0u);
}

}  // namespace
}  // namespace vel::testing
