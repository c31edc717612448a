// The label, wire, pin-label and text editors over a document with two
// views of its first page and one of a second: what each dialog shows,
// what OK writes into both copies of the page (and nowhere else), what the
// built-in default takes, which nets end up named by the user, and that
// Cancel changes nothing at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/sheets/test_point_dialog.h"
#include "dialogs/sheets/title_block_dialog.h"
#include "dialogs/sheets/wire_properties_dialog.h"
#include "document/automatic_net_name.h"
#include "document/schematic_file.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/property_sheet.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/records/test_point_data.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "waveforms/setup/waveform_prop_sheet.h"
#include "schematic/wire_connectivity.h"
#include "tests/document/two_view_fixture.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace label_edits {

// The table pins the rule down from its edges. A name is automatic when it is empty, or when it is
// "node" in any letter case from the first character on, followed by nothing but digits, possibly
// none. So "node" and "NODE7" pass, "anode" fails because the word does not start the name, and
// "Node12a" and "Node 1" fail on a character that is no digit.
TEST(AutomaticNetNameTest, OnlyWhatTheNamingGivesIsAutomatic) {
  const struct {
    const char* name;
    bool automatic;
  } cases[] = {
      {"", true},          {"Node12", true},        {"node", true},           {"NODE7", true},
      {"anode", false},    {"VNODE_OUT", false},    {"cathode_node", false},  {"Node12a", false},
      {"vout", false},     {"nod", false},          {"Node 1", false},        {" Node1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAutomaticNetName(c.name), c.automatic) << "'" << c.name << "'";
}

// Each view has a manager with its own list of objects, so an edit made through view a must be
// carried over to view b. The tests address both copies with one index, which works only while the
// two lists are filled in step.
class LabelEditsTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    resistor = AddOnPage(kResistorEntry);
    // A second resistor on the other page is the control: it shares the built-in entry with the
    // first, so an edit that reached too far would show up here.
    elsewhere = int32_t(other->GetManager()->AddObjectFromBuiltin(kResistorEntry));
    ASSERT_GE(elsewhere, 0);
    // Setting up the page must not count as an edit, because the tests read the modified flag as
    // the result of the dialog alone.
    doc->SetModifiedFlag(false);
  }
  // An object of `entry` added to both copies of the first page, at the
  // same place in each list.
  int32_t AddOnPage(int entry) {
    const int32_t index = a->GetManager()->AddObjectFromBuiltin(entry);
    // Equal indexes are a precondition of nearly all checks below, since the index returned here
    // is used on a and b alike.
    EXPECT_EQ(b->GetManager()->AddObjectFromBuiltin(entry), index);
    return index;
  }
  // Stands in for a mouse click by filling in what hit testing would report. The tests pass part 3
  // for a label, 2 for a wire, 1 for a whole component, 5 for a pin label, 6 for a free text and 9
  // for a graph. A label index of -1 means no label was hit.
  static TCHitTestResult Hit(int32_t index, int part, int label, std::string text) {
    TCHitTestResult hit;
    hit.objectIndex = index;
    hit.hitPart = part;
    hit.labelIndex = label;
    hit.text = std::move(text);
    return hit;
  }
  std::string LabelIn(HeadlessView* view, int32_t index, size_t label) const {
    return view->GetManager()->GetObjectAt(size_t(index)).GetLabelText(label);
  }
  // This is a reference into the live library table, so a caller that wants the value from before
  // an edit has to copy it out first.
  TCSchematicObjectData& Builtin(int entry) { return GetVelmoranthDataBase().BuiltinEntryAt(entry); }

  int32_t resistor = -1;
  int32_t elsewhere = -1;
};

// The rows share one resistor and run in order, each starting from what the last one left. The
// value goes from its default to "2k", then to "{Rtop*2}"; the refused "two k" and the later
// Cancel both leave "{Rtop*2}" standing. Reordering the rows changes what the final check must
// expect.
TEST_F(LabelEditsTest, EachLabelOpensItsDialogAndOkReachesBothCopiesAndTheDefault) {
  struct Case {
    const char* why;
    int label;
    std::optional<std::string> typed;  // nullopt: Cancel
    const char* caption;               // "": no dialog opens
    bool readOnly;
    // Tells whether the typed text ends up in the label. It is false for a refused value, a
    // read-only label, Cancel and a label that opens no dialog.
    bool changes;
  };
  const Case cases[] = {
      {"the value", 2, "2k", "Component Value", false, true},
      {"a braced value is read when the netlist is made", 2, "{Rtop*2}", "Component Value", false, true},
      {"a value that is no number is refused", 2, "two k", "Component Value", false, false},
      {"the designator", 3, "RLOAD", "Referance Designator", false, true},
      {"the SPICE name", 1, "RMOD", "Component Spice Name", false, true},
      {"the symbol name cannot change", 0, "Other", "Component Symbol Name", true, false},
      {"Cancel changes nothing", 2, std::nullopt, "Component Value", false, false},
      {"a parameter label of a part opens nothing", 5, "x", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const size_t label = size_t(c.label);
    const std::string before = LabelIn(a, resistor, label);
    // Copied into a string of its own before the dialog runs, because an accepted edit overwrites
    // the built-in entry.
    const std::string defaultBefore = Builtin(kResistorEntry).LabelAt(label).text;
    const std::string elsewhereBefore = LabelIn(other, elsewhere, label);
    doc->SetModifiedFlag(false);
    ui.sheetCaptions.clear();
    ui.messages.clear();
    auto shown = std::make_shared<std::vector<ShownOneText>>();
    const bool opens = *c.caption != '\0';
    // The row without a dialog queues no answer; it is judged by the caption list staying empty.
    if (opens) QueueOneTextAnswer(ui, c.typed, shown);
    doc->EditLabel(a->GetManager(), a, Hit(resistor, 3, c.label, before));
    if (!opens) {
      EXPECT_TRUE(ui.sheetCaptions.empty());
    } else {
      ASSERT_EQ(shown->size(), 1u);
      EXPECT_EQ(shown->back().caption, c.caption);
      // The dialog has to open with the label's current text, which for the second row is the "2k"
      // typed in the first.
      EXPECT_EQ(shown->back().text, before);
      EXPECT_EQ(shown->back().readOnly, c.readOnly);
    }
    const std::string expected = c.changes ? *c.typed : before;
    EXPECT_EQ(LabelIn(a, resistor, label), expected);
    EXPECT_EQ(LabelIn(b, resistor, label), expected) << "the second view of the page";
    EXPECT_EQ(LabelIn(other, elsewhere, label), elsewhereBefore) << "another page is untouched";
    EXPECT_EQ(Builtin(kResistorEntry).LabelAt(label).text, c.changes ? expected : defaultBefore)
        << "the built-in default follows an edit and only an edit";
    // OK on the read-only symbol name marks the document modified although the text stays the
    // same, hence the extra term for label 0. The refused value has label 2 and no change, so it
    // must leave the flag clear.
    EXPECT_EQ(doc->IsModified(), c.changes || (c.label == 0 && c.typed.has_value()));
    // The refused row is picked out by the word "refused" in its description, so that word must
    // stay if the text is reworded. The message has to quote the caption of the dialog it came
    // from.
    if (std::string(c.why).find("refused") != std::string::npos) {
      ASSERT_FALSE(ui.messages.empty());
      EXPECT_NE(ui.messages.back().text.find("\"Component Value\""), std::string::npos);
    }
  }
  // A resistor placed next starts from the edited value.
  const int32_t next = a->GetManager()->AddObjectFromBuiltin(kResistorEntry);
  // "{Rtop*2}" is the last value that was accepted; the refused text and the Cancel after it never
  // reached the default.
  EXPECT_EQ(LabelIn(a, next, 2), "{Rtop*2}");
}

TEST_F(LabelEditsTest, ATitleBlocksLaterLabelsOpenTheLabelDialog) {
  // Label 5 opens nothing on a resistor but is an ordinary editable label on a title block, so the
  // kind of object decides, not the index alone.
  const int32_t block = AddOnPage(kTitleBlockEntry);
  ASSERT_GE(block, 0);
  // Label 5 has to exist before it can be hit, which takes at least six labels.
  ASSERT_GT(a->GetManager()->GetObjectAt(size_t(block)).record.LabelCount(), 5u);
  auto shown = std::make_shared<std::vector<ShownOneText>>();
  QueueOneTextAnswer(ui, "Amplifier", shown);
  doc->EditLabel(a->GetManager(), a, Hit(block, 3, 5, LabelIn(a, block, 5)));
  ASSERT_EQ(shown->size(), 1u);
  EXPECT_EQ(shown->back().caption, "Label");
  EXPECT_FALSE(shown->back().readOnly);
  EXPECT_EQ(LabelIn(a, block, 5), "Amplifier");
  EXPECT_EQ(LabelIn(b, block, 5), "Amplifier");
}

// Three wires in a row make one net; a fourth stands apart.
class WireNameEditsTest : public LabelEditsTest {
 protected:
  // The first three wires meet end to end at (192,64) and (192,192), which is what joins them into
  // one net. The fourth lies at y = 400 and touches none of them, so a name that spreads must stop
  // short of it.
  void SetUp() override {
    LabelEditsTest::SetUp();
    lentA = std::make_unique<LentCanvas>(a->GetManager());
    lentB = std::make_unique<LentCanvas>(b->GetManager());
    for (HeadlessView* view : {a, b}) {
      TCSchematicManager& page = *view->GetManager();
      const int32_t first = int32_t(page.GetObjectCount());
      ASSERT_NE(page.AddWire(nullptr, 64, 64, 192, 64), nullptr);
      ASSERT_NE(page.AddWire(nullptr, 192, 64, 192, 192), nullptr);
      ASSERT_NE(page.AddWire(nullptr, 192, 192, 320, 192), nullptr);
      ASSERT_NE(page.AddWire(nullptr, 64, 400, 320, 400), nullptr);
      // Both passes write these members, and the tests then use the one set of indexes for both
      // views. That holds because the two pages have equally many objects before the first wire is
      // added.
      net = {first, first + 1, first + 2};
      apart = first + 3;
    }
    // Every wire starts with an automatic name of its own.
    for (HeadlessView* view : {a, b}) {
      for (int32_t w : {net[0], net[1], net[2], apart}) {
        TCSchematicObject& wire = view->GetManager()->GetObjectAt(size_t(w));
        ASSERT_TRUE(wire.IsWire());
        // The names differ from wire to wire, so a name that spread, or failed to spread, can be
        // told from the starting state.
        TCSchematicManager::SetLabelText(wire, kWireNetLabel, "Node" + std::to_string(w));
      }
    }
    doc->SetModifiedFlag(false);
  }
  void TearDown() override {
    // The canvases were built on the views' managers, so they are released before the base fixture
    // takes its own part down.
    lentA.reset();
    lentB.reset();
    LabelEditsTest::TearDown();
  }
  const TCSchematicObject& WireIn(HeadlessView* view, int32_t index) const {
    return view->GetManager()->GetObjectAt(size_t(index));
  }

  std::unique_ptr<LentCanvas> lentA, lentB;
  // Indexes of the three joined wires in drawing order, valid in both copies of the page.
  std::vector<int32_t> net;
  int32_t apart = -1;
};

// The rows build on each other. After "cathode_node" all three wires carry that name and the flag
// 1. "Node12" then changes only the clicked middle wire and sets its flag to 0, leaving flags 1,
// 0, 1, and the empty name after it leaves the same pattern.
TEST_F(WireNameEditsTest, TheLabelDialogNamesTheNetUnlessTheNameIsAutomatic) {
  struct Case {
    const char* name;
    bool spreads;  // over the whole net, marked named by the user
  };
  const Case cases[] = {{"VOUT", true}, {"anode", true}, {"cathode_node", true}, {"Node12", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.name + "'");
    auto shown = std::make_shared<std::vector<ShownOneText>>();
    QueueOneTextAnswer(ui, std::string(c.name), shown);
    const std::string before = LabelIn(a, net[1], kWireNetLabel);
    std::vector<uint8_t> namedBefore;
    // Read from view b although the click comes from view a; the copies agreed after the previous
    // row, so one set of flags serves for both.
    for (int32_t w : net) namedBefore.push_back(WireIn(b, w).namedWire);
    // The middle wire is clicked, so a spreading name has to travel along the net in both
    // directions.
    doc->EditLabel(a->GetManager(), a, Hit(net[1], 3, 3, before));
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ(shown->back().caption, "Wire Label");
    EXPECT_EQ(shown->back().prompt, "Node Name:");
    for (HeadlessView* view : {a, b}) {
      for (size_t i = 0; i < net.size(); ++i) {
        const TCSchematicObject& wire = WireIn(view, net[i]);
        const bool clicked = net[i] == net[1];
        // The text of the other two wires is checked only when the name spreads; for an automatic
        // name their flags are checked below instead.
        if (clicked || c.spreads) EXPECT_EQ(wire.GetLabelText(kWireNetLabel), c.name) << i;
        // An automatic name is handed back to the naming on the clicked
        // wire alone; the rest of the net keeps what it had.
        const int named = c.spreads ? 1 : clicked ? 0 : namedBefore[i];
        EXPECT_EQ(wire.namedWire, named) << i;
      }
      EXPECT_EQ(WireIn(view, apart).GetLabelText(kWireNetLabel), "Node" + std::to_string(apart));
      EXPECT_EQ(WireIn(view, apart).namedWire, 0);
    }
    // Automatic and empty names count as edits too, so the flag is cleared after each row for the
    // next one to set again.
    EXPECT_TRUE(doc->IsModified());
    doc->SetModifiedFlag(false);
  }
}

// Text is typed and OK is pressed, so this differs from Cancel: the answer does come back and has
// to be dropped because the label is read-only.
TEST_F(WireNameEditsTest, OkOnTheReadOnlyNodeVoltageChangesNothing) {
  auto shown = std::make_shared<std::vector<ShownOneText>>();
  QueueOneTextAnswer(ui, "typed anyway", shown);
  const std::string voltage = LabelIn(a, net[0], kWireValueLabel);
  doc->EditLabel(a->GetManager(), a, Hit(net[0], 3, 2, voltage));
  ASSERT_EQ(shown->size(), 1u);
  EXPECT_EQ(shown->back().prompt, "Node Voltage:");
  EXPECT_TRUE(shown->back().readOnly);
  for (HeadlessView* view : {a, b}) {
    for (int32_t w : net) EXPECT_EQ(WireIn(view, w).namedWire, 0) << "the net keeps its automatic name";
    EXPECT_EQ(WireIn(view, net[0]).GetLabelText(kWireValueLabel), voltage);
  }
  // Unlike OK on a part's read-only symbol name, OK on the node voltage leaves the modified flag
  // clear.
  EXPECT_FALSE(doc->IsModified());
}

// Here an automatic name goes to the whole net as well, where the label dialog keeps it to the
// clicked wire. Only the user-named flag still depends on the kind of name: "anode" sets it to 1
// on all three wires, "Node12" sets it back to 0.
TEST_F(WireNameEditsTest, WirePropertiesSpreadEveryNameAndMarkOnlyTheUsersOwn) {
  struct Case {
    const char* name;
    bool named;
  };
  const Case cases[] = {{"vout", true}, {"anode", true}, {"Node12", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.name + "'");
    const std::string name = c.name;
    // The queued function plays the user and runs later, inside EditWire, so it holds its own copy
    // of the name. If the sheet cannot be opened it answers Cancel, and the checks after the edit
    // then fail.
    ui.QueueSheet([name](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      run.Controls(0).SetText(TCWirePropertiesPage::kNetName, name);
      // The suffix "m" stands for milli, so "1.5m" must be stored as the number 0.0015 on each
      // wire of the net.
      run.Controls(0).SetText(TCWirePropertiesPage::kDesignerVoltage, "1.5m");
      sheet.PressOk();
      return sheet.GetResult();
    });
    doc->EditWire(a->GetManager(), a, Hit(net[2], 2, -1, ""));
    ASSERT_EQ(ui.sheetCaptions.back(), "Wire Properties");
    for (HeadlessView* view : {a, b}) {
      for (int32_t w : net) {
        const TCSchematicObject& wire = WireIn(view, w);
        EXPECT_EQ(wire.GetLabelText(kWireNetLabel), c.name) << w;
        EXPECT_EQ(wire.namedWire, c.named ? 1 : 0) << w;
        EXPECT_FLOAT_EQ(wire.record.extension.Values.at(TCWirePropertiesPage::kDesignerVoltageSlot), 1.5e-3f);
      }
      EXPECT_EQ(WireIn(view, apart).GetLabelText(kWireNetLabel), "Node" + std::to_string(apart));
    }
    // New wires start with the designer voltage, not the name.
    const TCSchematicObjectData& entry = Builtin(TCSchematicObjectData::kWireObject);
    // The wire entry in the library takes over the voltage but keeps an empty name; otherwise each
    // new wire would start out on the net that was edited last.
    EXPECT_FLOAT_EQ(entry.extension.Values.at(TCWirePropertiesPage::kDesignerVoltageSlot), 1.5e-3f);
    EXPECT_EQ(entry.LabelAt(kWireNetLabel).text, "");
  }
  // Cancel leaves the net and the table alone.
  const std::string entryName = Builtin(TCSchematicObjectData::kWireObject).LabelAt(kWireNetLabel).text;
  doc->SetModifiedFlag(false);
  // No answer is queued for this sheet, and the checks below expect that to act as Cancel. The
  // empty name they look for is the one the last row left on the net.
  doc->EditWire(a->GetManager(), a, Hit(net[0], 2, -1, ""));
  EXPECT_EQ(WireIn(b, net[0]).GetLabelText(kWireNetLabel), "");
  EXPECT_EQ(Builtin(TCSchematicObjectData::kWireObject).LabelAt(kWireNetLabel).text, entryName);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(LabelEditsTest, PinLabelsAndFreeTextsReachBothCopies) {
  // A pin's net name, trimmed.
  auto shown = std::make_shared<std::vector<ShownOneText>>();
  // The spaces on both sides are deliberate: "  in1 " has to arrive as "in1" in both copies.
  QueueOneTextAnswer(ui, "  in1 ", shown);
  TCHitTestResult pinHit = Hit(resistor, 5, 4, "");
  // Pin 1 and label 4 in the hit are the same pair that GetPinLabelText is asked for afterwards.
  pinHit.pinIndex = 1;
  doc->EditPinLabel(a->GetManager(), a, pinHit);
  ASSERT_EQ(shown->size(), 1u);
  EXPECT_EQ(shown->back().prompt, "Pin Net Name");
  for (HeadlessView* view : {a, b}) {
    EXPECT_EQ(view->GetManager()->GetObjectAt(size_t(resistor)).GetPinLabelText(1, 4), "in1");
  }
  EXPECT_TRUE(doc->IsModified());

  // A free text: an emptied text keeps the old one, Cancel too.
  TCSchematicObjectData noteRecord = Builtin(TCSchematicObjectData::kTextObject);
  // The record is a copy of the built-in entry, so filling it in leaves the library's own entry
  // alone.
  noteRecord.objectKind = TCSchematicObjectData::kTextObject;
  noteRecord.vectorSymbol = 0;
  noteRecord.text = "old note";
  const int32_t note = a->GetManager()->AddObjectCopy(noteRecord);
  ASSERT_GE(note, 0);
  ASSERT_EQ(b->GetManager()->AddObjectCopy(noteRecord), note);
  const struct {
    std::optional<std::string> typed;
    const char* after;
  } cases[] = {{"", "old note"}, {std::nullopt, "old note"}, {"gain stage", "gain stage"}};
  // The two rows that must keep "old note" come first; after "gain stage" is stored that text
  // would no longer be there to keep.
  for (const auto& c : cases) {
    QueueOneTextAnswer(ui, c.typed);
    doc->EditTextObject(a->GetManager(), a, Hit(note, 6, -1, ""));
    EXPECT_EQ(ui.sheetCaptions.back(), "Add Text");
    for (HeadlessView* view : {a, b}) EXPECT_EQ(view->GetManager()->GetObjectAt(size_t(note)).GetText(), c.after);
  }
}


// The graphs' side of a marker edit: which signal each graph was asked to
// show, and in which display format.
class RecordingGraphHooks final : public GraphWaveformHooks {
 public:
  // The graph is kept as an address for telling the two copies apart; the test compares it and
  // does not read through it.
  struct Selected {
    const TCSchematicObject* graph;
    std::string name;
    int32_t format;
  };
  bool UpdateFloatingCursors(TCSchematicObject&, Point, TCFloatingCursorData&, bool) const override { return false; }
  void ClearGraphSignals(TCSchematicObject&) const override {}
  bool SelectGraphSignal(TCSchematicObject& graph, const TCTestPointData& probe) const override {
    // Records the node name and the format number as they reach the graph, after the editor has
    // prepared them.
    selected.push_back({&graph, probe.firstName, probe.value1});
    return true;
  }
  // The hook functions are const, so the list they append to has to be mutable.
  mutable std::vector<Selected> selected;
};

// Installs the hooks for one scope and puts the earlier ones back at its end, even when an ASSERT
// returns early. Copying is ruled out because a second owner would restore the earlier hooks a
// second time.
class ScopedGraphHooks {
 public:
  explicit ScopedGraphHooks(const GraphWaveformHooks* hooks) : previous_(InstallGraphWaveformHooks(hooks)) {}
  ~ScopedGraphHooks() { InstallGraphWaveformHooks(previous_); }
  ScopedGraphHooks(const ScopedGraphHooks&) = delete;
  ScopedGraphHooks& operator=(const ScopedGraphHooks&) = delete;

 private:
  const GraphWaveformHooks* previous_;
};

TEST_F(LabelEditsTest, TheMarkerAndTheTitleBlockOpenTheirDialogsOnEveryCopy) {
  RecordingGraphHooks hooks;
  // Declared after the hooks, so it is destroyed first and the recording object outlives its own
  // installation.
  const ScopedGraphHooks installed(&hooks);
  std::vector<const TCSchematicObject*> graphs;
  for (HeadlessView* view : {a, b}) {
    TCOutputWaveformDataHeader plot;
    plot.PlotType = 3;  // a transient
    TCSchematicManager& page = *view->GetManager();
    ASSERT_TRUE(page.AddOrUpdateGraph(&plot));
    graphs.push_back(page.FindGraphByName(page.GetActiveGraphName()));
    ASSERT_NE(graphs.back(), nullptr);
  }
  // A reference to the library's live list, shared beyond this test, which is why its contents are
  // saved before being replaced.
  std::vector<std::string>& formats = GetVelmoranthDataBase().acDisplayFormats;
  // The library's formats come back however the test ends.
  const struct RestoredFormats {
    std::vector<std::string>& formats;
    std::vector<std::string> saved;
    ~RestoredFormats() { formats = saved; }
  } restored{formats, formats};
  // The position in this list is the format number. Counting from 0, "DbDegs" is entry 5, the
  // number the marker's sub-kind and the graph hook are checked against.
  formats = {"MAG", "DB", "DEGS", "RADS", "MagDegs", "DbDegs", "MagRads", "DbRads"};
  // A marker as placement leaves it, on both copies of the page.
  constexpr int16_t kMarkerKind = 16;
  // The marker is appended, so its index is the object count from before it was added.
  const auto marker = int32_t(a->GetManager()->GetObjectCount());
  for (HeadlessView* view : {a, b}) {
    auto object = std::make_unique<TCSchematicObject>();
    object->objectKind = kMarkerKind;
    object->record.objectKind = kMarkerKind;
    object->record.componentKind = 16;
    object->record.SetLabelCount(5);
    object->record.LabelAt(0).text = "MAG";
    object->record.LabelAt(3).text = "TP1";
    object->record.pins.resize(1);
    object->record.pins[0].parts.resize(TCSchematicPinData::kComponentPartCount);
    object->record.pins[0].parts[4].text = "Out";
    object->pinObjects.resize(1);
    // The pin object takes its copy of the pin record after the part's text is set, so that both
    // carry the node name "Out".
    object->pinObjects[0].pinRecord = object->record.pins[0];
    object->pinObjects[0].pinLabels.resize(TCSchematicPinData::kComponentPartCount);
    object->SetSubKind(0);
    ASSERT_TRUE(view->GetManager()->AddObject(std::move(object)));
  }
  ui.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    if (!run.Open()) return kIdCancel;
    // Sets all eight buttons explicitly so that exactly one ends up checked. Button 1218 is 5 past
    // the first, 1213, and so selects format 5, "DbDegs".
    for (int button = 1213; button <= 1220; ++button) run.Controls(0).SetCheck(button, button == 1218);
    sheet.PressOk();
    return sheet.GetResult();
  });
  doc->EditComponent(a->GetManager(), a, Hit(marker, 1, -1, ""));
  ASSERT_EQ(ui.sheetCaptions.back(), "Test Points");
  for (HeadlessView* view : {a, b}) {
    const TCSchematicObject& placed = view->GetManager()->GetObjectAt(size_t(marker));
    EXPECT_EQ(placed.GetSubKind(), 5);
    EXPECT_EQ(placed.GetLabelText(0), "DbDegs");
  }
  EXPECT_TRUE(doc->IsModified());
  // The graph of each copy shows the marker's node in its new format.
  for (const TCSchematicObject* shown : graphs) {
    // One matching request for each copy's graph is enough; further calls do no harm. The pin says
    // "Out" but the graph must be asked for "out", so the name is lowered on the way.
    const bool asked = std::any_of(hooks.selected.begin(), hooks.selected.end(), [&](const auto& s) {
      return s.graph == shown && s.name == "out" && s.format == 5;
    });
    EXPECT_TRUE(asked) << "the graph of a copy was not asked to show out as DbDegs";
  }

  const int32_t block = AddOnPage(kTitleBlockEntry);
  ASSERT_GE(block, 0);
  ASSERT_EQ(a->GetManager()->GetObjectAt(size_t(block)).record.LabelCount(), 26u);
  ui.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    if (!run.Open()) return kIdCancel;
    run.Controls(0).SetText(1489, "Power supply");
    // Control 1497 feeds label 19, and an emptied entry is stored there as a single space, not as
    // an empty string.
    run.Controls(0).SetText(1497, "");
    // Checking 1540 gives the title block sub-kind 1, the unlocked state tested below.
    run.Controls(0).SetCheck(1540, true);
    sheet.PressOk();
    return sheet.GetResult();
  });
  doc->EditComponent(a->GetManager(), a, Hit(block, 1, -1, ""));
  ASSERT_EQ(ui.sheetCaptions.back(), "Title Block");
  for (HeadlessView* view : {a, b}) {
    const TCSchematicObject& placed = view->GetManager()->GetObjectAt(size_t(block));
    EXPECT_EQ(placed.GetLabelText(1), "Power supply");
    EXPECT_EQ(placed.GetLabelText(19), " ");
    EXPECT_EQ(placed.GetSubKind(), 1) << "unlocked from the corner";
  }
  // Cancel leaves both alone.
  doc->SetModifiedFlag(false);
  // With no sheet answer queued this run has to behave as Cancel, so the title from the first edit
  // must survive and the flag stay clear.
  doc->EditComponent(a->GetManager(), a, Hit(block, 1, -1, ""));
  EXPECT_EQ(LabelIn(b, block, 1), "Power supply");
  EXPECT_FALSE(doc->IsModified());
}


// What the user last entered in a title block is what the next new
// schematic's title block starts with: the edit becomes the title block's
// default, as any part's edit becomes its kind's. The schematic edited
// keeps its own entries.
TEST_F(LabelEditsTest, ANewSchematicsTitleBlockStartsFromTheLastEntries) {
  const int32_t block = AddOnPage(kTitleBlockEntry);
  ASSERT_GE(block, 0);
  ui.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    if (!run.Open()) return kIdCancel;
    // The three controls 1489, 1491 and 1496 land in labels 1, 6 and 17, which is where the new
    // document is checked.
    run.Controls(0).SetText(1489, "Power supply");
    run.Controls(0).SetText(1491, "A. Designer");
    run.Controls(0).SetText(1496, "PS-01");
    sheet.PressOk();
    return sheet.GetResult();
  });
  doc->EditComponent(a->GetManager(), a, Hit(block, 1, -1, ""));
  ASSERT_EQ(LabelIn(a, block, 1), "Power supply");

  // Created after the edit, because a title block takes its defaults at the moment the new
  // schematic is made.
  TCVelmoranthDoc* next = NewDocument();
  ASSERT_NE(next, nullptr);
  const TCSchematicManager& page = *next->GetManagers().front();
  const int32_t title = page.IndexOfTitleBlock();
  ASSERT_GE(title, 0);
  const TCSchematicObject& started = page.GetObjectAt(size_t(title));
  const struct {
    size_t label;
    // Label 4 is not among the typed entries: it must hold the new document's own file name, not
    // something carried over from the edited one.
    const char* text;
  } kEntries[] = {{1, "Power supply"}, {6, "A. Designer"}, {17, "PS-01"}, {4, "Schematic.qvs"}};
  for (const auto& entry : kEntries) EXPECT_EQ(started.GetLabelText(entry.label), entry.text) << entry.label;
  EXPECT_EQ(LabelIn(a, block, 17), "PS-01");
}

// The edits saved and the file opened again: the value, the net's name
// with its user-named flags, and the title block with its unlocked mark
// come back.
TEST_F(WireNameEditsTest, EditsComeBackFromTheSavedFile) {
  QueueOneTextAnswer(ui, "2k");
  doc->EditLabel(a->GetManager(), a, Hit(resistor, 3, 2, LabelIn(a, resistor, 2)));
  QueueOneTextAnswer(ui, "vout");
  // An end wire is clicked here, and the name must still reach all three wires before the save.
  doc->EditLabel(a->GetManager(), a, Hit(net[0], 3, 3, LabelIn(a, net[0], kWireNetLabel)));
  const int32_t block = AddOnPage(kTitleBlockEntry);
  ASSERT_GE(block, 0);
  ui.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    if (!run.Open()) return kIdCancel;
    run.Controls(0).SetText(1489, "Power supply");
    run.Controls(0).SetCheck(1540, true);
    sheet.PressOk();
    return sheet.GetResult();
  });
  doc->EditComponent(a->GetManager(), a, Hit(block, 1, -1, ""));

  TempFolder folder;
  const std::string path = folder.File("edited.qvs");
  TCSchematicFile file;
  TCSchematicFileSteps* previous = InstallSchematicFileSteps(&file);
  ASSERT_TRUE(doc->DoSave(path));
  // The file is opened in a second document, so the values checked below come from what was
  // written, not from the objects just edited.
  TCVelmoranthDoc* reopened = schematicTemplate.MakeDocument();
  ASSERT_TRUE(reopened->OnOpenDocument(path));
  InstallSchematicFileSteps(previous);
  TCSchematicManager& page = *reopened->GetManagers().front();
  // The indexes from before the save are used again on the loaded page, so the test also relies on
  // the file keeping the order of objects.
  ASSERT_GT(page.GetObjectCount(), size_t(block));
  EXPECT_EQ(page.GetObjectAt(size_t(resistor)).GetLabelText(2), "2k");
  for (int32_t w : net) {
    EXPECT_EQ(page.GetObjectAt(size_t(w)).GetLabelText(kWireNetLabel), "vout") << w;
    EXPECT_EQ(page.GetObjectAt(size_t(w)).namedWire, 1) << w;
  }
  const TCSchematicObject& title = page.GetObjectAt(size_t(block));
  EXPECT_EQ(title.GetLabelText(1), "Power supply");
  EXPECT_EQ(title.GetSubKind(), 1) << "unlocked from the corner";
}


// A graph's setup confirmed in one view shows in the other view of the
// page too, not only in the one that asked.
TEST_F(LabelEditsTest, AGraphEditReachesBothViewsOfThePage) {
  // The graph box's drawing is the program's own.
  ScopedBuiltinFixture started(BuiltinDrawings::Started);
  auto run = std::make_unique<TCOutputWaveformData>();
  run->Records.resize(16);
  // The sixteen records get plot types 0 to 15, one of each, so a record is there for whichever of
  // these types the new graph box asks for.
  for (size_t i = 0; i < run->Records.size(); ++i) run->Records[i].Header.PlotType = int32_t(i);
  doc->Data().m_runs.Runs.push_back(std::move(run));
  const auto graph = int32_t(a->GetManager()->GetObjectCount());
  ASSERT_EQ(doc->PlaceObject(a, Page(), 300, 300, TCVelmoranthDoc::kGraphBoxEntry, -1), 4);
  // Placing through the document adds the box to both copies, so the index taken from view a is
  // good for view b as well.
  ASSERT_EQ(b->GetManager()->GetObjectCount(), size_t(graph) + 1);
  ASSERT_NE(a->GetManager()->GetObjectAt(size_t(graph)).record.waveformHeader, nullptr);
  ui.QueueSheet([](TCPropertySheet& sheet) {
    // The edit goes straight into the sheet's working copy of the record, without any controls. A
    // sheet of another type, or one without a waveform header, is answered with Cancel, and the
    // title checks then fail.
    auto* setup = dynamic_cast<TCMasterWaveformPropPages*>(&sheet);
    if (setup == nullptr || setup->RecordCopy.waveformHeader == nullptr) return kIdCancel;
    setup->RecordCopy.waveformHeader->GraphTitle = "Edited graph";
    return kIdOk;
  });
  doc->EditGraphObject(a->GetManager(), a, Hit(graph, 9, -1, ""));
  for (HeadlessView* view : {a, b}) {
    const TCSchematicObject& shown = view->GetManager()->GetObjectAt(size_t(graph));
    ASSERT_NE(shown.record.waveformHeader, nullptr);
    EXPECT_EQ(shown.record.waveformHeader->GraphTitle, "Edited graph") << (view == a ? "view A" : "view B");
  }
  EXPECT_TRUE(doc->IsModified());
}

}  // namespace label_edits
}  // namespace vel::testing
