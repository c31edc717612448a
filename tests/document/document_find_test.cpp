// Find On Schematic over a page shown in two views: which objects each
// search type and match mode selects, that both copies of the page select
// the same (so a Delete after it leaves them equal), the "no match" line,
// Cancel, and the dialog offering the last choices again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/sheets/search_on_schematic_dialog.h"
#include "document/velmoranth_doc.h"
#include "libraries/velmoranth_data_base.h"
#include "results/model/output_waveform_data_header.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/document/two_view_fixture.h"

namespace vel::testing {
namespace {

using FindPage = TCSearchOnSchematicPage;

constexpr int kTypeButtons[] = {FindPage::kSymbolName, FindPage::kSpiceName, FindPage::kValue, FindPage::kDesignator,
                                FindPage::kNetName};

// The page every case searches: three resistors whose designators differ
// only by a digit and by blanks, a part drawn with too few labels to have
// a designator, a named wire, a free text and a graph.
void FillSearchedPage(TCSchematicManager& page) {
  const auto add = [&](TCSchematicObjectData record) {
    ASSERT_GE(page.AddObjectCopy(record), 0);
  };
  TCSchematicObjectData r1 = PlacedRecord(kResistorEntry, "R1");
  r1.LabelAt(1).text = "RMOD1";
  r1.LabelAt(2).text = "4k7";
  add(r1);
  TCSchematicObjectData r10 = PlacedRecord(kResistorEntry, "R10");
  r10.LabelAt(0).text = "Special";
  r10.LabelAt(2).text = "10k";
  add(r10);
  TCSchematicObjectData blanks = PlacedRecord(kResistorEntry, " R1 ");
  blanks.LabelAt(2).text = "1k";
  add(blanks);
  // Its designator label is missing: no search type that reads it may stop.
  TCSchematicObjectData shortPart = PlacedRecord(kCapacitorEntry, "C1");
  shortPart.SetLabelCount(2);
  add(shortPart);
  TCSchematicObject* wire = page.AddWire(nullptr, 0, 200, 96, 200);
  ASSERT_NE(wire, nullptr);
  TCSchematicManager::SetLabelText(*wire, 3, "vout");
  // A free text that reads like a designator, and a graph: neither is a
  // part, whatever the search.
  TCSchematicObjectData note = GetVelmoranthDataBase().BuiltinEntryAt(TCSchematicObjectData::kTextObject);
  note.objectKind = TCSchematicObjectData::kTextObject;
  note.vectorSymbol = 0;
  note.text = "R1";
  add(note);
  TCOutputWaveformDataHeader plot;
  plot.PlotType = 3;  // a transient
  ASSERT_TRUE(page.AddOrUpdateGraph(&plot));
}

// Label 3 of each selected object, in list order.
std::vector<std::string> SelectedDesignators(const TCSchematicManager& page) {
  std::vector<std::string> names;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page.GetObjectAt(i);
    if (object.IsSelected()) names.push_back(object.GetLabelText(3));
  }
  return names;
}

// Label 3 of every object, in list order: what a page holds.
std::vector<std::string> AllDesignators(const TCSchematicManager& page) {
  std::vector<std::string> names;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) names.push_back(page.GetObjectAt(i).GetLabelText(3));
  return names;
}

class DocumentFindTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    if (HasFatalFailure()) return;
    for (HeadlessView* view : {a, b}) {
      LentCanvas canvas(view->GetManager());
      FillSearchedPage(*view->GetManager());
    }
    SetPageMode(0);
    a->GetManager()->DeselectAll(false);
    b->GetManager()->DeselectAll(false);
    ASSERT_EQ(AllDesignators(*a->GetManager()), AllDesignators(*b->GetManager()));
  }
  // The dialog answered with `text`, search type `type` and match mode
  // `mode`; `seen` (when given) looks at the controls as they opened.
  void QueueSearch(const std::string& text, int32_t type, int32_t mode,
                   std::function<void(InMemoryControls&)> seen = nullptr) {
    ui.QueueSheet([=](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      InMemoryControls& controls = run.ActiveControls();
      if (seen) seen(controls);
      controls.SetText(FindPage::kText, text);
      for (int32_t i = 0; i < 5; ++i) controls.SetCheck(kTypeButtons[i], i == type);
      controls.SetCheck(FindPage::kExactText, mode == 0);
      controls.SetCheck(FindPage::kContainsText, mode == 1);
      return sheet.PressOk() ? kIdOk : kIdCancel;
    });
  }
  size_t NoMatchLines() const {
    size_t count = 0;
    for (const auto& line : ui.logLines) {
      count += line.title == "Search results" && line.text == "No match for text found.";
    }
    return count;
  }
};

TEST_F(DocumentFindTest, EachSearchSelectsTheSameObjectsOnBothCopies) {
  struct Case {
    const char* why;
    int32_t type;
    int32_t mode;
    const char* text;
    std::vector<std::string> selected;
  };
  const Case cases[] = {
      {"exact designator, any case; not R10 nor the one with blanks", 3, 0, "r1", {"R1"}},
      {"contains: the blanks no longer matter", 3, 1, "r1", {"R1", "R10", " R1 "}},
      {"the search text is trimmed, the labels are not", 3, 0, "  R1 ", {"R1"}},
      {"wires by net name", 4, 0, "VOUT", {"vout"}},
      {"a net name is never found as a designator", 3, 0, "vout", {}},
      {"a designator is never found as a net name", 4, 1, "r", {}},
      {"the SPICE name", 1, 0, "rmod1", {"R1"}},
      {"the value", 2, 0, "4K7", {"R1"}},
      {"the symbol name", 0, 0, "special", {"R10"}},
      {"an unknown type searches designators", 7, 0, "r10", {"R10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const size_t linesBefore = NoMatchLines();
    QueueSearch(c.text, c.type, c.mode);
    doc->OnFindOnSchematic(a);
    EXPECT_EQ(SelectedDesignators(*a->GetManager()), c.selected);
    EXPECT_EQ(SelectedDesignators(*b->GetManager()), c.selected);
    const int32_t mode = c.selected.empty() ? 0 : 1;
    EXPECT_EQ(a->GetMode(), mode);
    EXPECT_EQ(b->GetMode(), mode);
    EXPECT_EQ(other->GetMode(), 7) << "another page's view keeps its mode";
    EXPECT_EQ(NoMatchLines() - linesBefore, c.selected.empty() ? 1u : 0u);
  }
}

TEST_F(DocumentFindTest, DeleteAfterAFindChangesBothCopiesAlike) {
  QueueSearch("r1", 3, 1);
  doc->OnFindOnSchematic(b);
  const size_t before = CountA();
  SetPageMode(1);
  doc->DeleteSelection(a);
  EXPECT_EQ(CountA(), before - 3);
  EXPECT_EQ(AllDesignators(*a->GetManager()), AllDesignators(*b->GetManager()));
}

TEST_F(DocumentFindTest, CancelKeepsTheSelectionAndTheDialogKeepsTheLastChoices) {
  QueueSearch("R10", 3, 0, [](InMemoryControls& opened) {
    // The first search offers the designator and exact text.
    EXPECT_EQ(opened.GetText(FindPage::kText), "");
    EXPECT_TRUE(opened.GetCheck(FindPage::kDesignator));
    EXPECT_TRUE(opened.GetCheck(FindPage::kExactText));
    EXPECT_FALSE(opened.GetCheck(FindPage::kContainsText));
  });
  doc->OnFindOnSchematic(a);
  ASSERT_EQ(SelectedDesignators(*b->GetManager()), (std::vector<std::string>{"R10"}));

  // Nothing queued: the dialog is cancelled and nothing changes.
  doc->OnFindOnSchematic(a);
  EXPECT_EQ(SelectedDesignators(*a->GetManager()), (std::vector<std::string>{"R10"}));
  EXPECT_EQ(SelectedDesignators(*b->GetManager()), (std::vector<std::string>{"R10"}));
  EXPECT_EQ(a->GetMode(), 1);
  EXPECT_EQ(NoMatchLines(), 0u);

  QueueSearch("vout", 4, 1, [](InMemoryControls& opened) {
    EXPECT_EQ(opened.GetText(FindPage::kText), "R10");
    EXPECT_TRUE(opened.GetCheck(FindPage::kDesignator));
    EXPECT_TRUE(opened.GetCheck(FindPage::kExactText));
  });
  doc->OnFindOnSchematic(a);
  QueueSearch("x", 3, 0, [](InMemoryControls& opened) {
    EXPECT_EQ(opened.GetText(FindPage::kText), "vout");
    EXPECT_TRUE(opened.GetCheck(FindPage::kNetName));
    EXPECT_FALSE(opened.GetCheck(FindPage::kDesignator));
    EXPECT_TRUE(opened.GetCheck(FindPage::kContainsText));
  });
  doc->OnFindOnSchematic(a);
}

}  // namespace
}  // namespace vel::testing
