// The clipboard commands through the document: copy (the hovered object
// alone or the selection), cut on every copy of a page, the picture copy,
// circuit files that fail to read or write, and designators that stay
// unique whatever the counters say.

#include <filesystem>
#include <cctype>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "document/schematic_clipboard_instance.h"
#include "platform/recording_draw_context.h"
#include "schematic/page_drawing.h"
#include "schematic/records/zoom_table.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_object.h"
#include "tests/document/two_view_fixture.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

class DocumentClipboardTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    Zoom(a, 1.0f, {0, 0});
    Held().DeleteAllObjects();
    doc->SetModifiedFlag(false);
  }
  void TearDown() override { Held().DeleteAllObjects(); }
  static TCSchematicManager& Held() { return *GetSchematicClipboard().GetPage(); }
  // A resistor designated `designator` on both copies of the first page.
  void AddResistor(const char* designator) {
    for (HeadlessView* v : {a, b}) {
      ASSERT_GE(v->GetManager()->AddObjectCopy(PlacedRecord(kResistorEntry, designator)), 0);
    }
  }
  void SelectOnBoth(int32_t index) {
    for (HeadlessView* v : {a, b}) v->GetManager()->SelectObjectAt(index, false);
  }
  std::string Label(HeadlessView* v, size_t index, size_t label = 3) {
    return v->GetManager()->GetObjectAt(index).GetLabelText(label);
  }
  // Every designator of the document's first-page copy and the other page,
  // lower case; the test fails on the first repeat.
  void ExpectUniqueDesignators() {
    std::set<std::string> seen;
    doc->RebuildPageList();
    for (TCSchematicManager* page : doc->GetPages()) {
      for (size_t i = 0; i < page->GetObjectCount(); ++i) {
        const TCSchematicObject& object = page->GetObjectAt(i);
        if (object.GetKind() == TCVelmoranthDoc::kWireKind || object.record.LabelCount() <= 3) continue;
        std::string text = object.GetLabelText(3);
        if (text.empty()) continue;
        for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(seen.insert(text).second) << "two objects carry " << text;
      }
    }
  }
  TempFolder temp;
};

TEST_F(DocumentClipboardTest, CopyTakesTheHoveredObjectAloneElseTheSelectionInOrder) {
  AddResistor("R1");
  AddResistor("R2");
  const size_t n = CountA();
  SelectOnBoth(int32_t(n - 2));
  SelectOnBoth(int32_t(n - 1));
  struct Case {
    bool hover;
    std::vector<std::string> held;
  };
  for (const Case& c : {Case{true, {"R2"}}, Case{false, {"R1", "R2"}}}) {
    for (HeadlessView* v : {a, b}) {
      TCSchematicManager* page = v->GetManager();
      page->SetHoveredObject(c.hover ? &page->GetObjectAt(n - 1) : nullptr);
    }
    EXPECT_EQ(doc->CopySelection(b), b->GetMode());
    std::vector<std::string> held;
    for (size_t i = 0; i < Held().GetObjectCount(); ++i) {
      held.push_back(Held().GetObjectAt(i).GetLabelText(3));
    }
    EXPECT_EQ(held, c.held) << "hover " << c.hover;
    EXPECT_FALSE(doc->IsModified()) << "a copy changes no page";
  }
}

TEST_F(DocumentClipboardTest, CutLeavesOneCopyInTheClipboardAndNothingToUndelete) {
  AddResistor("R1");
  AddResistor("R2");
  SelectOnBoth(int32_t(CountA() - 2));
  EXPECT_EQ(doc->CutSelection(a), a->GetMode());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(CountA(), CountB());
  ASSERT_EQ(Held().GetObjectCount(), 1u);
  EXPECT_EQ(Held().GetObjectAt(0).GetLabelText(3), "R1");
  for (HeadlessView* v : {a, b}) {
    for (size_t i = 0; i < v->GetManager()->GetObjectCount(); ++i) EXPECT_NE(Label(v, i), "R1");
  }
  const size_t left = CountA();
  doc->Undelete(a);
  EXPECT_EQ(CountA(), left) << "a cut is not kept for Undelete";
  EXPECT_EQ(CountB(), left);
}

TEST_F(DocumentClipboardTest, DeleteThenUndeleteActsOnBothViews) {
  AddResistor("R1");
  const size_t before = CountA();
  SelectOnBoth(int32_t(before - 1));
  doc->DeleteSelection(a);
  EXPECT_EQ(CountA(), before - 1);
  EXPECT_EQ(CountB(), before - 1);
  doc->Undelete(b);
  EXPECT_EQ(CountA(), before);
  EXPECT_EQ(CountB(), before);
}

TEST_F(DocumentClipboardTest, TwoPastesGiveIndependentGroupsWithTheirOwnDesignators) {
  AddResistor("R1");
  SelectOnBoth(int32_t(CountA() - 1));
  doc->CopySelection(a);
  const size_t before = CountA();
  EXPECT_EQ(doc->PasteClipboard(a, 100, 40), 5);
  EXPECT_EQ(doc->EndPaste(a), 0) << "Esc drops nothing";
  EXPECT_EQ(CountA(), before);
  EXPECT_EQ(doc->PasteClipboard(a, 100, 40), 5);
  EXPECT_EQ(doc->RouteMouseEvent(a, TCVelmoranthDoc::MouseEvent::kDown, Page(), 1, 140, 60), 5);
  EXPECT_EQ(doc->PasteClipboard(a, 300, 40), 5);
  doc->RouteMouseEvent(a, TCVelmoranthDoc::MouseEvent::kDown, Page(), 1, 300, 60);
  doc->EndPaste(a);
  ASSERT_GE(CountA(), before + 2);
  // The first drop and the last are parts of their own, where each was
  // dropped, under their own designators; the copied part keeps its own.
  const size_t last = CountA() - 1;
  const TCSchematicObject& first = a->GetManager()->GetObjectAt(before);
  const TCSchematicObject& second = a->GetManager()->GetObjectAt(last);
  EXPECT_NE(first.GetScreenPosition().x, second.GetScreenPosition().x);
  EXPECT_NE(Label(a, before), Label(a, last));
  for (size_t i = before; i <= last; ++i) EXPECT_NE(Label(a, i), "R1") << i;
  EXPECT_EQ(Label(a, before - 1), "R1");
  EXPECT_EQ(CountA(), CountB());
  ExpectUniqueDesignators();
}

TEST_F(DocumentClipboardTest, DesignatorsNeverRepeatWhateverTheCountersSay) {
  struct Case {
    const char* name;
    int32_t request;  // 0 an ordinary paste, 2 keeps free clipboard designators
    const char* onPage;
    const char* held;
  };
  const Case cases[] = {
      {"a label typed ahead of the counter", 0, "R1", "R9"},
      {"a paste from another schematic", 0, "R21", "R21"},
      {"request 2 with a taken designator", 2, "R22", "R22"},
      {"request 2 with a free designator", 2, "R23", "R17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Held().DeleteAllObjects();
    AddResistor(c.onPage);
    ASSERT_GE(Held().AddObjectCopy(PlacedRecord(kResistorEntry, c.held)), 0);
    const size_t before = CountA();
    if (c.request == 2) {
      EXPECT_EQ(doc->PasteClipboardOnce(a, 2, 100, 40), 5);
    } else {
      EXPECT_EQ(doc->PasteClipboard(a, 100, 40), 5);
    }
    ASSERT_EQ(CountA(), before + 1);
    if (c.request == 2 && std::string(c.held) == "R17") {
      EXPECT_EQ(Label(a, before), "R17");
    }
    doc->RouteMouseEvent(a, TCVelmoranthDoc::MouseEvent::kDown, Page(), 1, 140, 60);
    doc->EndPaste(a);
    ExpectUniqueDesignators();
  }
  // A label typed "R5" while the counter is lower: the next paste skips it.
  AddResistor("r5");
  doc->Data().m_designatorCounters.assign(doc->Data().m_designatorCounters.size(), 0);
  for (int i = 0; i < 6; ++i) {
    ASSERT_GE(Held().AddObjectCopy(PlacedRecord(kResistorEntry, "")), 0);
  }
  doc->RenumberClipboardDesignators();
  std::set<std::string> held;
  for (size_t i = 0; i < Held().GetObjectCount(); ++i) held.insert(Held().GetObjectAt(i).GetLabelText(3));
  EXPECT_EQ(held.count("R5"), 0u);
}

TEST_F(DocumentClipboardTest, APasteThatMendsDesignatorsKeepsConnectorIdsWhereAnOrdinaryOneClearsThem) {
  constexpr int kConnectorEntry = 21;
  constexpr size_t kPinId = 2;
  struct Case {
    int32_t request;  // 0 an ordinary paste, 2 one that mends designators only
    const char* pinId;
  };
  for (const Case& c : {Case{0, "#"}, Case{2, "7"}}) {
    SCOPED_TRACE(c.request);
    Held().DeleteAllObjects();
    // A connector drawn as the resistor is, pin ID 7.
    TCSchematicObjectData connector = PlacedRecord(kResistorEntry, "P1");
    connector.objectKind = kConnectorEntry;
    connector.LabelAt(kPinId).text = "7";
    ASSERT_GE(Held().AddObjectCopy(connector), 0);
    EXPECT_EQ(doc->PasteClipboardOnce(a, c.request, 100, 40), 5);
    EXPECT_EQ(Held().GetObjectAt(0).GetLabelText(kPinId), c.pinId);
    doc->EndPaste(a);
  }
}

TEST_F(DocumentClipboardTest, RestoredCopiedAndPlacedPartsDrawAgainWhenTheirDesignatorIsTaken) {
  // Undelete: the deleted part's designator was typed on another part since.
  AddResistor("R1");
  AddResistor("R2");
  SelectOnBoth(int32_t(CountA() - 1));
  doc->DeleteSelection(a);
  AddResistor("r2");
  doc->Undelete(a);
  EXPECT_EQ(CountA(), CountB());
  for (size_t i = 0; i < CountA(); ++i) EXPECT_EQ(Label(a, i), Label(b, i)) << i;
  ExpectUniqueDesignators();

  // A restored wire ending on another's middle: the page tidies its wires,
  // which moves the restored part below where the list ended before.
  for (HeadlessView* v : {a, b}) ASSERT_NE(v->GetManager()->AddWire(nullptr, 64, 320, 576, 320), nullptr);
  AddResistor("R3");
  AddResistor("R4");
  for (HeadlessView* v : {a, b}) ASSERT_NE(v->GetManager()->AddWire(nullptr, 320, 64, 320, 320), nullptr);
  SelectOnBoth(int32_t(CountA() - 2));
  SelectOnBoth(int32_t(CountA() - 1));
  doc->DeleteSelection(a);
  AddResistor("r4");
  doc->Undelete(a);
  EXPECT_EQ(CountA(), CountB());
  for (size_t i = 0; i < CountA(); ++i) EXPECT_EQ(Label(a, i), Label(b, i)) << i;
  ExpectUniqueDesignators();

  // Copy Page: the copy's parts are new parts.
  HeadlessView* copy = AsHeadless(doc->OnCopyPage(a));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetManager()->GetObjectCount(), CountA());
  ExpectUniqueDesignators();

  // Placing while the counter lags a typed label.
  doc->Data().m_designatorCounters.assign(doc->Data().m_designatorCounters.size(), 0);
  a->SetMode(0);
  b->SetMode(0);
  const int32_t mode = doc->PlaceObject(a, Page(), 200, 200, kResistorEntry, -1);
  ASSERT_EQ(mode, 4);
  doc->RouteMouseEvent(a, TCVelmoranthDoc::MouseEvent::kDown, Page(), 1, 200, 200);
  doc->RouteCancel(a);
  ExpectUniqueDesignators();
}

TEST_F(DocumentClipboardTest, RenumberDesignatorsIsEqualInBothViewsAndMarksTheDocument) {
  AddResistor("R7");
  AddResistor("R3");
  const size_t n = CountA();
  // Already modified: the titles are written again all the same.
  doc->SetModifiedFlag(true);
  a->SetFrameTitle("Schematic1");
  doc->RenumberReferenceDesignators(a);
  EXPECT_TRUE(doc->IsModified()) << "a close must not lose the new designators";
  EXPECT_NE(a->GetFrameTitle().find('*'), std::string::npos) << a->GetFrameTitle();
  EXPECT_EQ(Label(a, n - 2), "R1");
  EXPECT_EQ(Label(a, n - 1), "R2");
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(Label(a, i), Label(b, i)) << i;
}

TEST_F(DocumentClipboardTest, ClipboardFilesThatFailKeepTheClipboardAndSaySo) {
  constexpr int kCapacitorEntry = 37;
  ASSERT_GE(Held().AddObjectCopy(PlacedRecord(kResistorEntry, "R4")), 0);
  ASSERT_GE(Held().AddObjectCopy(PlacedRecord(kCapacitorEntry, "C4")), 0);
  // What each held object is, in order: its kind and every label but the
  // designator, which a paste draws again.
  const auto heldObjects = [] {
    std::vector<std::vector<std::string>> objects;
    for (size_t i = 0; i < Held().GetObjectCount(); ++i) {
      const TCSchematicObject& object = Held().GetObjectAt(i);
      std::vector<std::string> texts{std::to_string(object.GetKind())};
      for (size_t k = 0; k < object.record.LabelCount(); ++k) {
        if (k != 3) texts.push_back(object.GetLabelText(k));
      }
      objects.push_back(std::move(texts));
    }
    return objects;
  };
  const std::vector<std::vector<std::string>> saved = heldObjects();
  ASSERT_EQ(saved.size(), 2u);
  const std::string good = temp.File("good.jcl");
  ui.QueueFileChoice(good);
  doc->OnSaveClipboard();
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_TRUE(std::filesystem::exists(good));
  EXPECT_EQ(ui.fileChoosers.back().filter, "Velmoranth Clipboard Files (*.jcl)| *.jcl||");
  EXPECT_EQ(ui.fileChoosers.back().defaultExtension, "jcl");

  const std::string damaged = temp.File("damaged.jcl");
  const std::string bytes = ReadFileBytes(good);
  WriteFileBytes(damaged, bytes.substr(0, bytes.size() / 2));
  const std::string unwritable = temp.File("no-such-folder/clip.jcl");
  for (const std::string& path : {temp.File("missing.jcl"), damaged}) {
    SCOPED_TRACE(path);
    ui.messages.clear();
    const size_t before = CountA();
    ui.QueueFileChoice(path);
    doc->OnLoadToClipboard(a, {100, 40});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find(path), std::string::npos);
    ASSERT_EQ(Held().GetObjectCount(), 2u) << "what was copied stays";
    EXPECT_EQ(Held().GetObjectAt(0).GetLabelText(3), "R4");
    EXPECT_EQ(heldObjects(), saved);
    EXPECT_EQ(CountA(), before) << "nothing is pasted";
  }
  ui.messages.clear();
  ui.QueueFileChoice(unwritable);
  doc->OnSaveClipboard();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find(unwritable), std::string::npos);

  // Read back whole, the file replaces the clipboard and floats in the
  // view that asked.
  Held().DeleteAllObjects();
  const size_t before = CountB();
  ui.QueueFileChoice(good);
  doc->OnLoadToClipboard(b, {100, 40});
  EXPECT_EQ(heldObjects(), saved) << "the same objects in the same order";
  EXPECT_EQ(b->GetMode(), 5);
  EXPECT_EQ(CountB(), before + 2);
}

// A circuit file is opened as the user opens one: parts beyond what a
// paste can place at any view's zoom refuse the file, with a message, and
// keep what was copied; parts just within that reach paste at the largest
// zoom, each where the pointer and its offset from the first put it,
// held at the end of the range rather than wrapped to the other end.
TEST_F(DocumentClipboardTest, ACircuitFileIsPastedOnlyWhereItsPartsCanBePlaced) {
  constexpr int32_t kReach = int32_t(1) << 29;
  const auto writeCircuit = [this](const std::string& path, int32_t far) {
    Held().DeleteAllObjects();
    for (const Point at : {Point(far, far / 2), Point(-far, -far)}) {
      const int32_t index = Held().AddObjectCopy(PlacedRecord(kResistorEntry, "R5"));
      ASSERT_GE(index, 0);
      TCSchematicObject& object = Held().GetObjectAt(size_t(index));
      object.RescaleToZoom(1.0f);  // screen and page coordinates alike
      object.DrawWithParts(nullptr, at.x, at.y, false);
    }
    ASSERT_TRUE(GetSchematicClipboard().SaveToFile(path));
  };
  const std::vector<std::string> beyond = {temp.File("just-beyond.jcl"), temp.File("far-beyond.jcl")};
  writeCircuit(beyond[0], kReach + 64);
  writeCircuit(beyond[1], INT32_MAX - 40);
  const std::string within = temp.File("within.jcl");
  writeCircuit(within, kReach - 4096);
  Held().DeleteAllObjects();
  ASSERT_GE(Held().AddObjectCopy(PlacedRecord(kResistorEntry, "R4")), 0);

  for (const std::string& path : beyond) {
    SCOPED_TRACE(path);
    ui.messages.clear();
    const size_t before = CountB();
    ui.QueueFileChoice(path);
    doc->OnLoadToClipboard(b, {100, 40});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find(path), std::string::npos);
    ASSERT_EQ(Held().GetObjectCount(), 1u) << "what was copied stays";
    EXPECT_EQ(Held().GetObjectAt(0).GetLabelText(3), "R4");
    EXPECT_EQ(CountB(), before) << "nothing is pasted";
  }

  ui.messages.clear();
  Zoom(b, kLargestViewZoom, {0, 0});
  const size_t before = CountB();
  ui.QueueFileChoice(within);
  doc->OnLoadToClipboard(b, {100, 40});
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(CountB(), before + 2);
  const Point first = b->GetManager()->GetObjectAt(before).GetScreenPosition();
  const Point second = b->GetManager()->GetObjectAt(before + 1).GetScreenPosition();
  // The second part lies about 2^32 pixels up and left of the first at
  // this zoom: as far as the range reaches.
  EXPECT_LT(first.x, 1000);
  EXPECT_GT(first.x, -1000);
  EXPECT_EQ(second.x, INT32_MIN);
  EXPECT_EQ(second.y, INT32_MIN);
}

TEST_F(DocumentClipboardTest, ThePictureCopyIgnoresTheHoverAndFitsTheObjects) {
  AddResistor("R1");
  AddResistor("R2");
  const size_t n = CountA();
  SelectOnBoth(int32_t(n - 2));
  SelectOnBoth(int32_t(n - 1));
  TCSchematicManager* first = a->GetManager();
  first->SetHoveredObject(&first->GetObjectAt(n - 1));
  LentCanvas canvas(first);
  doc->CopySelectionToWindowsClipboard(a);
  ASSERT_EQ(Held().GetObjectCount(), 2u) << "the whole selection, never the hovered object";
  ASSERT_EQ(ui.clipboardImages, 1);
  Rect bounds;
  ASSERT_TRUE(Held().GetObjectsBounds(bounds));
  EXPECT_EQ(ui.clipboardImage.Width(), bounds.Width());
  EXPECT_EQ(ui.clipboardImage.Height(), bounds.Height());

  // Nothing held: no picture at all.
  Held().DeleteAllObjects();
  Bitmap picture;
  RecordingDrawContext reference;
  EXPECT_FALSE(GetSchematicClipboard().RenderBitmap(&reference, picture));
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// Net names on a page with two views: a T whose stem ends on the middle of
// the bar, which tidying splits into two wires.
class DocumentNetNamesTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    Zoom(a, 1.0f, {0, 0});
    for (HeadlessView* v : {a, b}) AddTee(*v->GetManager());
    doc->SetModifiedFlag(false);
  }
  static void AddTee(TCSchematicManager& page) {
    ASSERT_NE(page.AddWire(nullptr, 64, 320, 576, 320), nullptr);
    ASSERT_NE(page.AddWire(nullptr, 320, 64, 320, 320), nullptr);
  }
  // "Node<n>" with `low` <= n <= `high`.
  static bool InRange(const std::string& name, int low, int high) {
    for (int n = low; n <= high; ++n) {
      if (name == "Node" + std::to_string(n)) return true;
    }
    return false;
  }
  static std::vector<std::string> WireNames(TCSchematicManager& page) {
    std::vector<std::string> names;
    for (size_t i = 0; i < page.GetObjectCount(); ++i) {
      const TCSchematicObject& object = page.GetObjectAt(i);
      if (object.GetKind() == TCVelmoranthDoc::kWireKind) names.push_back(object.GetLabelText(3));
    }
    return names;
  }
};

TEST_F(DocumentNetNamesTest, UpdateNetNamesGivesBothViewsTheSameNamesOnTheSameWires) {
  doc->UpdateNetNames(a->GetManager(), true);
  EXPECT_EQ(CountA(), CountB()) << "every copy is tidied alike";
  const std::vector<std::string> names = WireNames(*a->GetManager());
  ASSERT_EQ(names.size(), 3u) << "the bar split where the stem ends";
  EXPECT_EQ(names, WireNames(*b->GetManager()));
  // One net: each unnamed wire drew a name from the counter, and the net
  // carries one of them on every wire.
  EXPECT_EQ(doc->NextReferenceDesignator(TCVelmoranthDoc::kWireKind, false), "Node4");
  EXPECT_TRUE(InRange(names[0], 1, 3)) << names[0];
  for (const std::string& name : names) EXPECT_EQ(name, names[0]);
  ASSERT_GE(ui.statusTexts.size(), 2u);
  EXPECT_EQ(ui.statusTexts[ui.statusTexts.size() - 2], "Updating net names ...");
  EXPECT_EQ(ui.statusTexts.back(), "Net names updated");
}

// The analysis lists are gathered from nets named as the pages name them:
// the set-up's gathering names unnamed wires first, without tidying.
TEST_F(DocumentNetNamesTest, GatheringTheAnalysisListsNamesUnnamedNetsFirst) {
  const size_t wiresBefore = WireNames(*a->GetManager()).size();
  doc->InitAnalysis();
  const std::vector<std::string> names = WireNames(*a->GetManager());
  EXPECT_EQ(names.size(), wiresBefore) << "nothing tidied";
  for (const std::string& name : names) EXPECT_NE(name, "Node?");
  EXPECT_EQ(names, WireNames(*b->GetManager()));
}

TEST_F(DocumentNetNamesTest, RenumberWiresStartsAgainAndReachesAPageNoViewShows) {
  AddTee(*other->GetManager());
  doc->UpdateAllNetNames(true);
  doc->UpdateAllNetNames(true);
  const std::vector<std::string> high = WireNames(*a->GetManager());
  // The second page is left without a view: its manager stays.
  TCSchematicManager* hidden = other->GetManager();
  other->SetManager(nullptr);
  doc->RenumberWires(a);
  EXPECT_TRUE(doc->IsModified());
  const std::vector<std::string> renamed = WireNames(*a->GetManager());
  // Named before: the first page's three wires from 1 to 3, the second's
  // from 4 to 6; named again, the same, the counter started anew.
  ASSERT_EQ(high.size(), 3u);
  for (const std::string& name : high) EXPECT_TRUE(InRange(name, 1, 3)) << name;
  ASSERT_EQ(renamed.size(), 3u);
  for (const std::string& name : renamed) EXPECT_TRUE(InRange(name, 1, 3)) << name;
  EXPECT_EQ(renamed, WireNames(*b->GetManager()));
  const std::vector<std::string> hiddenNames = WireNames(*hidden);
  ASSERT_EQ(hiddenNames.size(), 3u);
  for (const std::string& name : hiddenNames) EXPECT_TRUE(InRange(name, 4, 6)) << name;
  EXPECT_EQ(doc->NextReferenceDesignator(TCVelmoranthDoc::kWireKind, false), "Node7");
  std::set<std::string> all(renamed.begin(), renamed.end());
  for (const std::string& name : hiddenNames) {
    EXPECT_EQ(all.count(name), 0u) << "each page's nets are named apart: " << name;
  }
  other->SetManager(hidden);
}

}  // namespace
}  // namespace vel::testing
