// "Glorvanic Filter" through the document, with the sheet answered by a
// script: what each answer keeps, the designed circuit placed from the
// shipped template with its values and designators, and the templates
// that are missing, damaged or lack a part.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "design_tools/records/electronic_formulars.h"
#include "design_tools/records/glorvanic_filter.h"
#include "document/filter_designer_link.h"
#include "document/schematic_clipboard_instance.h"
#include "platform/dialog_results.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_object.h"
#include "tests/document/two_view_fixture.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

constexpr int32_t kPasting = 5;
const std::string kShipped = VEL_SHIPPED_FILTERS_FOLDER;

// What the scripted sheet does: the settings it leaves in the filter and
// the formulas, the page it ends on and how it ends.
struct SheetAnswer {
  int result = kIdOk;
  int32_t request = 0;
  int32_t lastPage = 0;
  int32_t order = 2;
  int32_t type = TCGlorvanicFilter::kLowPass;
  int32_t approximation = TCGlorvanicFilter::kButterworth;
  double capacitance = 2e-9;  // typed on the formulas page
};

class DocumentFilterTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    Zoom(a, 1.0f, {0, 0});
    previousOpener_ = InstallFilterDesignerOpener({});
    savedFilter_.Copy(GetGlorvanicFilter());
    savedFormulars_.Copy(GetElectronicFormulars());
    GetGlorvanicFilter().Copy(TCGlorvanicFilter());
    GetElectronicFormulars().Copy(TCElectronicFormulars());
    std::filesystem::create_directories(Filters());
    std::filesystem::copy_file(kShipped + "OpAmp_LP2.jcl", Filters() / "OpAmp_LP2.jcl");
    Held().DeleteAllObjects();
    doc->SetModifiedFlag(false);
  }
  void TearDown() override {
    InstallFilterDesignerOpener(previousOpener_);
    GetGlorvanicFilter().Copy(savedFilter_);
    GetElectronicFormulars().Copy(savedFormulars_);
    LastPage() = 0;
    Held().DeleteAllObjects();
  }
  static TCSchematicManager& Held() { return *GetSchematicClipboard().GetPage(); }
  static int32_t& LastPage() {
    return GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastFilterSheetPage];
  }
  std::filesystem::path Filters() const { return temp.Path() / "System" / "VelmoranthFilters"; }

  // The next opening of the sheet answered as `answer` says: a
  // second-order filter at 1 kHz on 10k.
  void Answer(const SheetAnswer& answer) {
    InstallFilterDesignerOpener(
        [this, answer](TCGlorvanicFilter& filter, TCElectronicFormulars& formulars, int32_t& request) {
          ++openings_;
          filter.Order = answer.order;
          filter.Type = answer.type;
          filter.Approximation = answer.approximation;
          filter.Frequency = 1000;
          filter.ScalingResistance = 1e4;
          formulars.Capacitor.Capacitance = answer.capacitance;
          LastPage() = answer.lastPage;
          request = answer.request;
          return answer.result;
        });
  }
  int32_t Command() { return doc->OnGlorvanicFilter(a, a->GetPageId(), 0, 400, 300); }

  // The resistors and capacitors added to view a's page since it held
  // `before` objects, by designator, with their value label (the
  // template's supplies and op-amp are left out).
  std::map<std::string, std::string> Added(size_t before) {
    std::map<std::string, std::string> added;
    for (size_t i = before; i < CountA(); ++i) {
      const TCSchematicObject& object = a->GetManager()->GetObjectAt(i);
      if (object.IsWire() || object.record.LabelCount() <= 3) continue;
      const std::string designator = object.GetLabelText(3);
      if (designator.size() < 2 || (designator[0] != 'R' && designator[0] != 'C')) continue;
      added[designator] = object.GetLabelText(2);
    }
    return added;
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : ui.messages) texts.push_back(message.text);
    return texts;
  }
  // A held resistor, as a copy would leave it.
  void HoldResistor() {
    ASSERT_GE(Held().AddObjectCopy(PlacedRecord(kResistorEntry, "R77")), 0);
  }
  std::vector<std::string> HeldDesignators() {
    std::vector<std::string> held;
    for (size_t i = 0; i < Held().GetObjectCount(); ++i) held.push_back(Held().GetObjectAt(i).GetLabelText(3));
    return held;
  }

  TempFolder temp;
  ScopedDataFolders folders{temp.Path().string(), {}};
  int openings_ = 0;

 private:
  FilterDesignerOpener previousOpener_;
  TCGlorvanicFilter savedFilter_;
  TCElectronicFormulars savedFormulars_;
};

// OK on the design page and either place button: the designed values in
// the template's parts (R = 10k, C1 = sqrt(2)/(w R), C2 = 1/(sqrt(2) w R)),
// following the mouse in every view of the page; Edit/Place keeps the
// template's designators, the others give fresh ones beside the page's.
TEST_F(DocumentFilterTest, ADesignConfirmedOnTheDesignPageIsPlacedWithItsValues) {
  struct Case {
    const char* why;
    int result;
    int32_t request;
    bool keepsDesignators;
  };
  const Case cases[] = {
      {"OK", kIdOk, 0, false},
      {"Place Filter", kIdOk, 1, false},
      {"Edit/Place Filter", kIdOk, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The page already holds the template's first designators.
    const size_t before = CountA();
    ASSERT_GE(a->GetManager()->AddObjectCopy(PlacedRecord(kResistorEntry, "R1")), 0);
    ASSERT_GE(b->GetManager()->AddObjectCopy(PlacedRecord(kResistorEntry, "R1")), 0);
    a->SetMode(0);
    b->SetMode(0);
    Answer({.result = c.result, .request = c.request});
    EXPECT_EQ(Command(), kPasting);
    EXPECT_EQ(b->GetMode(), kPasting) << "every view of the page pastes";
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(MessageTexts());
    const std::map<std::string, std::string> added = Added(before + 1);
    ASSERT_EQ(added.size(), 4u);
    std::multiset<std::string> values;
    for (const auto& [designator, value] : added) values.insert(value);
    EXPECT_EQ(values, (std::multiset<std::string>{"10K", "10K", "22.5079n", "11.254n"}));
    if (c.keepsDesignators) {
      // R1 is taken: it alone is renumbered.
      EXPECT_FALSE(added.contains("R1"));
      for (const char* kept : {"C1", "R2", "C2"}) EXPECT_TRUE(added.contains(kept)) << kept;
      EXPECT_EQ(added.at("C1"), "22.5079n");
      EXPECT_EQ(added.at("C2"), "11.254n");
    } else {
      EXPECT_FALSE(added.contains("R1"));
    }
    // The drop leaves the page idle and the document changed.
    EXPECT_EQ(doc->RouteMouseEvent(a, TCVelmoranthDoc::MouseEvent::kDown, Page(), TCSchematicManager::kLeftButton,
                                   400, 300),
              0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(GetGlorvanicFilter().Order, 2);
    EXPECT_EQ(GetGlorvanicFilter().Parts.size(), 4u);
    EXPECT_DOUBLE_EQ(GetElectronicFormulars().Capacitor.Capacitance, 2e-9);
    // Next case on a fresh page.
    a->GetManager()->DeleteAllObjects();
    b->GetManager()->DeleteAllObjects();
    doc->SetModifiedFlag(false);
  }
}

// What an answer that places nothing keeps.
TEST_F(DocumentFilterTest, AnswersThatPlaceNothingKeepWhatTheyConfirm) {
  struct Case {
    const char* why;
    SheetAnswer answer;
    bool keepsFilter;
    bool keepsFormulas;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"Cancel without a request keeps nothing", {.result = kIdCancel}, false, false, {}},
      {"Cancel on the formulas page keeps nothing", {.result = kIdCancel, .lastPage = 1}, false, false, {}},
      {"OK on the formulas page keeps both, places nothing", {.lastPage = 1}, true, true, {}},
      {"a design that fails says so", {.type = TCGlorvanicFilter::kNotch}, true, true,
       {"Feature not currently supported"}},
      // Past the Bessel tables the design says so itself: once is enough.
      {"a design that reports its own failure is not reported again",
       {.order = 19, .approximation = TCGlorvanicFilter::kBessel}, true, true, {"Feature not currently supported"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    GetGlorvanicFilter().Copy(TCGlorvanicFilter());
    GetElectronicFormulars().Copy(TCElectronicFormulars());
    ui.messages.clear();
    const size_t before = CountA();
    a->SetMode(0);
    Answer(c.answer);
    EXPECT_EQ(Command(), 0);
    EXPECT_EQ(CountA(), before);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(GetGlorvanicFilter().Order, c.keepsFilter ? c.answer.order : 1);
    EXPECT_EQ(GetGlorvanicFilter().Type, c.keepsFilter ? c.answer.type : 0);
    EXPECT_DOUBLE_EQ(GetElectronicFormulars().Capacitor.Capacitance,
                     c.keepsFormulas ? 2e-9 : TCElectronicFormulars().Capacitor.Capacitance);
    EXPECT_EQ(MessageTexts(), c.messages);
  }
  EXPECT_EQ(openings_, 5);
}

// Templates that cannot be read: a missing one (Butterworth designs past
// the shipped orders), a damaged one and a truncated one. Each is named,
// nothing is placed and the clipboard keeps what it held.
TEST_F(DocumentFilterTest, ATemplateThatCannotBeReadIsNamedAndTheClipboardKept) {
  const std::string shipped = ReadFileBytes(kShipped + "OpAmp_LP2.jcl");
  struct Case {
    const char* why;
    int32_t order;
    std::string bytes;  // written over the order-2 template; empty: left alone
  };
  const Case cases[] = {
      {"no template for order 19", 19, {}},
      {"damaged", 2, std::string(shipped.size(), '\x7f')},
      {"truncated", 2, shipped.substr(0, shipped.size() / 2)},
  };
  HoldResistor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ui.messages.clear();
    if (!c.bytes.empty()) WriteFileBytes((Filters() / "OpAmp_LP2.jcl").string(), c.bytes);
    const size_t before = CountA();
    Answer({.request = 1, .order = c.order});
    EXPECT_EQ(Command(), 0);
    EXPECT_EQ(CountA(), before);
    const std::string path = GetFiltersFolder() + "OpAmp_LP" + std::to_string(c.order) + ".jcl";
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Unable to load specified filter schematic file " + path});
    EXPECT_EQ(HeldDesignators(), std::vector<std::string>{"R77"});
    EXPECT_FALSE(ui.waitCursor) << "the wait cursor is back";
  }
}

// A template without one of the designed parts is still placed, with the
// values that could be written, after one "Invalid Filter schematic".
TEST_F(DocumentFilterTest, ATemplateLackingAPartIsPlacedAfterOneMessage) {
  {
    TCVelmoranthClipboard& clipboard = GetSchematicClipboard();
    ASSERT_TRUE(clipboard.LoadFromFile(kShipped + "OpAmp_LP2.jcl"));
    TCSchematicManager& held = Held();
    bool removed = false;
    for (size_t i = 0; i < held.GetObjectCount() && !removed; ++i) {
      if (held.GetObjectAt(i).GetLabelText(3) != "C2") continue;
      TCSchematicManager::SetLabelText(held.GetObjectAt(i), 3, "CX");
      removed = true;
    }
    ASSERT_TRUE(removed);
    ASSERT_TRUE(clipboard.SaveToFile((Filters() / "OpAmp_LP2.jcl").string()));
    held.DeleteAllObjects();
  }
  const size_t before = CountA();
  Answer({.request = 2});
  EXPECT_EQ(Command(), kPasting);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Invalid Filter schematic"});
  const std::map<std::string, std::string> added = Added(before);
  EXPECT_FALSE(added.contains("C2"));
  EXPECT_EQ(added.at("CX"), "1n") << "the renamed part keeps its placeholder";
  ASSERT_TRUE(added.contains("C1"));
  EXPECT_EQ(added.at("C1"), "22.5079n");
}

TEST_F(DocumentFilterTest, PlacingTwiceGivesTwoSetsOfDesignators) {
  std::set<std::string> all;
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    const size_t before = CountA();
    Answer({.request = 1});
    ASSERT_EQ(Command(), kPasting);
    ASSERT_EQ(doc->RouteMouseEvent(a, TCVelmoranthDoc::MouseEvent::kDown, Page(), TCSchematicManager::kLeftButton,
                                   400 + 200 * time, 300),
              0);
    const std::map<std::string, std::string> added = Added(before);
    EXPECT_EQ(added.size(), 4u);
    for (const auto& [designator, value] : added) EXPECT_TRUE(all.insert(designator).second) << designator;
  }
  EXPECT_EQ(all.size(), 8u);
}

}  // namespace
}  // namespace vel::testing
