// Pasting the schematic clipboard through the document: designators drawn
// from the target's counters, one pasted group in every view of the page,
// drops that paste again or end the paste, and the ends of Esc.

#include <memory>
#include <string>
#include <vector>

#include "document/schematic_clipboard_instance.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/document/two_view_fixture.h"
#include "tests/schematic/key_flags.h"

namespace vel::testing {
namespace {

using Event = TCVelmoranthDoc::MouseEvent;
// Objects of this kind keep their pin ID in label 2. A paste replaces the copied ID with "#", and
// the Esc that ends the paste turns "#" into the lowest number free on the page, counting from 0.
constexpr int16_t kConnectorKind = 21;

// A hand-made object of `kind` with five labels, label `label` reading `text`.
std::unique_ptr<TCSchematicObject> Bare(int16_t kind, size_t label, const std::string& text) {
  // The kind is stored on the object and again in its record, so both are set and code reading
  // either one sees the same kind. The label count is set before the text because the label must
  // exist first; five labels allow indexes 0 to 4, and the graph box below uses 4.
  auto object = std::make_unique<TCSchematicObject>();
  object->objectKind = kind;
  object->record.objectKind = kind;
  object->record.SetLabelCount(5);
  object->record.LabelAt(label).text = text;
  return object;
}

// Views A and B show one page through separate managers, each with its own copy of the objects, so
// the tests check both. The clipboard page is shared by the tests and is emptied before and after
// each one. Pasted objects go to the end of the page, so the count taken before a paste is the
// index of the first pasted object.
class DocumentPasteTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    Held().DeleteAllObjects();
    // Cleared last, so that a later IsModified() reports what the test did and not what the setup
    // did.
    doc->SetModifiedFlag(false);
  }
  void TearDown() override { Held().DeleteAllObjects(); }
  static TCSchematicManager& Held() { return *GetSchematicClipboard().GetPage(); }
  // A resistor on the clipboard, designated `designator`.
  static void HoldResistor(const char* designator) {
    // A negative index means the copy was refused. A failed ASSERT leaves this helper but not the
    // calling test.
    ASSERT_GE(Held().AddObjectCopy(PlacedRecord(kResistorEntry, designator)), 0);
  }
  // A connector drawn as the resistor is, pin ID `id`.
  static TCSchematicObjectData ConnectorRecord(const char* id) {
    TCSchematicObjectData record = PlacedRecord(kResistorEntry, "");
    record.objectKind = kConnectorKind;
    record.LabelAt(2).text = id;
    return record;
  }
  const TCSchematicObject& At(HeadlessView* v, size_t index) {
    return v->GetManager()->GetObjectAt(index);
  }
  bool AnySelected(HeadlessView* v) const { return v->GetManager()->HasSelection(); }
};

TEST_F(DocumentPasteTest, RenumberingDrawsFromTheTargetsCountersAndMarksGraphsAndConnectors) {
  HoldResistor("R7");
  Held().AppendObject(Bare(TCVelmoranthDoc::kGraphBoxEntry, 4, "Active"));
  Held().AppendObject(Bare(kConnectorKind, 2, "5"));
  Held().AppendObject(Bare(TCVelmoranthDoc::kWireKind, 3, "net1"));
  // The clipboard's own objects are rewritten in place, with no paste needed. The resistor arrives
  // as R7 and becomes R1, because the number comes from the document's counter and the copied 7 is
  // dropped.
  doc->RenumberClipboardDesignators();
  EXPECT_EQ(Held().GetObjectAt(0).GetLabelText(3), "R1");
  EXPECT_EQ(Held().GetObjectAt(1).GetLabelText(4), "Inactive");
  EXPECT_EQ(Held().GetObjectAt(2).GetLabelText(2), "#");
  EXPECT_EQ(Held().GetObjectAt(3).GetLabelText(3), "net1") << "a wire keeps its net name";
  doc->RenumberClipboardDesignators();
  EXPECT_EQ(Held().GetObjectAt(0).GetLabelText(3), "R2") << "every paste draws anew";
}

TEST_F(DocumentPasteTest, RenumberingDrawsNoDesignatorForWires) {
  // A copy, not a reference, so it still holds the counters as they stood before the renumbering
  // calls.
  const std::vector<int32_t> counters = doc->Data().m_designatorCounters;
  for (const char* net : {"net1", ""}) {
    Held().DeleteAllObjects();
    Held().AppendObject(Bare(TCVelmoranthDoc::kWireKind, 3, net));
    doc->RenumberClipboardDesignators();
    EXPECT_EQ(Held().GetObjectAt(0).GetLabelText(3), net);
  }
  EXPECT_EQ(doc->Data().m_designatorCounters, counters) << "no counter moves for a wire";
}

TEST_F(DocumentPasteTest, APasteFloatsAtOnePagePositionAndEachDropPastesAgain) {
  HoldResistor("R7");
  Zoom(a, 0.5f, {-20, 0});
  const size_t before = CountA();
  EXPECT_EQ(doc->PasteClipboard(a, 100, 40), 5);
  EXPECT_EQ(b->GetMode(), 5);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(a->GetFrameTitle().empty());
  ASSERT_EQ(CountA(), before + 1);
  ASSERT_EQ(CountB(), before + 1);
  // Both copies lie at one page point, which is twice as far out on B's screen as on A's: (50, 20)
  // in A must be (100, 40) in B. Handing A's screen position to B unscaled would fail here.
  const Point pa = At(a, before).GetScreenPosition();
  EXPECT_EQ(Point(pa.x * 2, pa.y * 2), At(b, before).GetScreenPosition());
  EXPECT_EQ(At(a, before).GetLabelText(3), "R1");
  EXPECT_EQ(At(b, before).GetLabelText(3), "R1");

  doc->SetModifiedFlag(false);
  // The answer 5 means the page is still pasting. The drop fixes R1 in place and floats a second
  // copy, so the count goes from before + 1 to before + 2.
  EXPECT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kLeft, 140, 60), 5);
  EXPECT_TRUE(doc->IsModified()) << "a drop marks the document";
  for (HeadlessView* v : {a, b}) {
    ASSERT_EQ(v->GetManager()->GetObjectCount(), before + 2);
    EXPECT_EQ(At(v, before).GetLabelText(3), "R1");
    EXPECT_EQ(At(v, before + 1).GetLabelText(3), "R2") << "the next copy floats renumbered";
  }
  // Esc deletes the floating copy from both views.
  EXPECT_EQ(doc->RouteCancel(b), 0);
  // The paste was started from A and the Esc was sent to B, so this shows that ending it in one
  // view ends it in the page's other view too.
  EXPECT_EQ(a->GetMode(), 0);
  EXPECT_EQ(CountA(), before + 1);
  EXPECT_EQ(CountB(), before + 1);
  EXPECT_EQ(other->GetMode(), 7);
}

TEST_F(DocumentPasteTest, AOneShotPasteIsDroppedOnceAndLeavesThePageIdle) {
  HoldResistor("R7");
  const size_t before = CountA();
  EXPECT_EQ(doc->PasteClipboardOnce(a, 2, 100, 40), 5);
  EXPECT_TRUE(doc->IsModified()) << "the page gained parts: a close must ask";
  EXPECT_EQ(At(b, before).GetLabelText(3), "R7") << "request 2 keeps the clipboard's designators";
  // The manager's repeat flag is off just while the one-shot group floats. The drop must turn it
  // on again, or a later ordinary paste would also end at its first drop.
  EXPECT_FALSE(a->GetManager()->GetRepeatPaste());
  EXPECT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kLeft, 140, 60), 0);
  for (HeadlessView* v : {a, b}) {
    SCOPED_TRACE(v == a ? "A" : "B");
    EXPECT_EQ(v->GetMode(), 0);
    EXPECT_EQ(v->GetManager()->GetObjectCount(), before + 1);
    EXPECT_FALSE(AnySelected(v));
    EXPECT_TRUE(v->GetManager()->GetRepeatPaste()) << "set again for the next paste";
  }
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocumentPasteTest, WithRepeatPastingOffADropEndsThePaste) {
  HoldResistor("R7");
  // This is the user's setting, not the manager's one-shot flag tested above; with it off, an
  // ordinary paste also ends at its first drop.
  SetRepeatPasting(false);
  const size_t before = CountA();
  EXPECT_EQ(doc->PasteClipboard(b, 100, 40), 5);
  EXPECT_EQ(doc->RouteMouseEvent(b, Event::kDown, Page(), kLeft, 140, 60), 0);
  for (HeadlessView* v : {a, b}) {
    EXPECT_EQ(v->GetMode(), 0);
    EXPECT_EQ(v->GetManager()->GetObjectCount(), before + 1);
    EXPECT_FALSE(AnySelected(v));
  }
  // The ending drop pasted nothing more, so the next paste takes the next
  // designator instead of skipping one.
  EXPECT_EQ(doc->PasteClipboard(b, 200, 40), 5);
  // The first paste took R1. Had the ending drop drawn a designator for a copy that does not
  // float, this part would read R3.
  EXPECT_EQ(At(a, before + 1).GetLabelText(3), "R2");
}

TEST_F(DocumentPasteTest, APastedConnectorIsNumberedByTheEscThatEndsThePaste) {
  ASSERT_GE(Held().AddObjectCopy(ConnectorRecord("3")), 0);
  // A connector numbered 0 goes into both managers, which keeps the two copies of the page equal
  // and makes 0 a taken pin ID. The count is taken after this, so index `before` is the pasted
  // connector.
  for (HeadlessView* v : {a, b}) v->GetManager()->AppendObject(Bare(kConnectorKind, 2, "0"));
  const size_t before = CountA();
  EXPECT_EQ(doc->PasteClipboard(a, 100, 40), 5);
  EXPECT_EQ(At(a, before).GetLabelText(2), "#");
  EXPECT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kLeft, 140, 60), 5);
  // Esc removes the copy floating since the drop and then numbers the dropped connector. With 0
  // taken it gets 1; the 3 it had on the clipboard plays no part.
  EXPECT_EQ(doc->RouteCancel(a), 0);
  for (HeadlessView* v : {a, b}) {
    ASSERT_EQ(v->GetManager()->GetObjectCount(), before + 1);
    EXPECT_EQ(At(v, before).GetLabelText(2), "1") << "the lowest free pin ID, in every copy";
  }
}

// An Esc that found every connector numbered does not make the next one
// skip the look: the paste since has brought one without a number.
TEST_F(DocumentPasteTest, APastedConnectorIsNumberedAfterAnEscThatFoundAllNumbered) {
  ASSERT_GE(Held().AddObjectCopy(ConnectorRecord("3")), 0);
  for (HeadlessView* v : {a, b}) v->GetManager()->AppendObject(Bare(kConnectorKind, 2, "0"));
  // Each turn floats a resistor and takes it back with Esc while the appended connector already
  // reads "0". PlaceObject and RouteCancel answer the next mode, which the loop hands to A itself.
  for (int turn = 0; turn < 2; ++turn) {
    a->SetMode(doc->PlaceObject(a, Page(), 300, 200, kResistorEntry, 0));
    a->SetMode(doc->RouteCancel(a));
  }
  const size_t before = CountA();
  EXPECT_EQ(doc->PasteClipboard(a, 100, 40), 5);
  EXPECT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kLeft, 140, 60), 5);
  EXPECT_EQ(doc->RouteCancel(a), 0);
  for (HeadlessView* v : {a, b}) {
    ASSERT_EQ(v->GetManager()->GetObjectCount(), before + 1);
    EXPECT_EQ(At(v, before).GetLabelText(2), "1");
  }
}

TEST_F(DocumentPasteTest, APasteRefusedByOneViewLeavesNoViewWithTheGroup) {
  HoldResistor("R7");
  // A manager without a view refuses a paste. A could take the group by itself, so the checks
  // below show that a refusal in one view leaves both counts, the mode and the modified flag as
  // they were.
  b->GetManager()->SetView(nullptr);  // B's window has gone
  const size_t before = CountA();
  EXPECT_EQ(doc->PasteClipboard(a, 100, 40), 0);
  EXPECT_EQ(CountA(), before);
  EXPECT_EQ(CountB(), before);
  EXPECT_EQ(a->GetMode(), 0);
  EXPECT_TRUE(a->GetManager()->GetRepeatPaste());
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentPasteTest, ADropThatOneViewCannotPasteAgainEndsThePasteInEveryView) {
  HoldResistor("R7");
  const size_t before = CountA();
  EXPECT_EQ(doc->PasteClipboard(a, 100, 40), 5);
  // A pastes again first; B, whose window has gone, cannot.
  b->GetManager()->SetView(nullptr);
  // By now R1 is dropped in both views and A has its next floating copy. B's refusal must take
  // that copy back from A, so both end with before + 1 objects, while the completed drop still
  // marks the document.
  EXPECT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kLeft, 140, 60), 0);
  b->GetManager()->SetView(b);
  for (HeadlessView* v : {a, b}) {
    SCOPED_TRACE(v == a ? "A" : "B");
    EXPECT_EQ(v->GetMode(), 0);
    ASSERT_EQ(v->GetManager()->GetObjectCount(), before + 1) << "no copy keeps a floating group";
    EXPECT_EQ(At(v, before).GetLabelText(3), "R1");
    EXPECT_FALSE(AnySelected(v));
    EXPECT_TRUE(v->GetManager()->GetRepeatPaste());
  }
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocumentPasteTest, EscWithoutAManagerStillEndsTheSelectionOnThePagesOtherViews) {
  for (HeadlessView* v : {a, b}) v->GetManager()->AppendObject(Bare(kConnectorKind, 2, "#"));
  b->GetManager()->SelectAll();
  // Kept so the manager can be put back after the call; the checks on A's objects below go through
  // it.
  TCSchematicManager* own = a->GetManager();
  a->SetManager(nullptr);
  b->SetMode(1);
  EXPECT_EQ(doc->EndSelection(a), 0);
  a->SetManager(own);
  EXPECT_TRUE(ui.logLines.empty()) << "no fault: the missing manager draws nothing";
  EXPECT_FALSE(AnySelected(b));
  EXPECT_EQ(b->GetMode(), 0);
  EXPECT_EQ(At(b, CountB() - 1).GetLabelText(2), "0");
  EXPECT_EQ(At(a, CountA() - 1).GetLabelText(2), "0") << "a manager without a view keeps its copy equal";
}

// Ctrl+V with the pointer over a placed part (its hover mark shown):
// Rotate turns the pasted group, not the part under the pointer.
TEST_F(DocumentPasteTest, ATurnWhilePastingLeavesTheHoveredPartAlone) {
  size_t placedIndex = 0;
  ASSERT_NO_FATAL_FAILURE(PlaceHoveredResistor(&placedIndex));
  TCSchematicManager& page = *b->GetManager();
  const TCSchematicObject& placed = page.GetObjectAt(placedIndex);
  const Point placedAt = placed.GetScreenPosition();
  // Position and size are copied as values, because `placed` refers to the live object and would
  // show a turn on both sides of the comparison.
  const Size placedHalf = placed.halfSize;
  HoldResistor("R7");
  ASSERT_EQ(doc->PasteClipboard(b, 400, 300), 5);
  doc->RotateSelection(b);
  const TCSchematicObject& still = page.GetObjectAt(placedIndex);
  EXPECT_EQ(still.halfSize, placedHalf);
  EXPECT_EQ(still.GetScreenPosition(), placedAt);
  EXPECT_EQ(At(b, CountB() - 1).halfSize, Size(placedHalf.cy, placedHalf.cx)) << "the pasted copy turned";
}

// A run's values on copied parts belong to the page that ran: pasted into
// a new schematic, which never ran, the parts and wires show no pin
// voltage, pin current, wire value or device power, while the page they
// were copied from keeps what its run wrote.
TEST_F(DocumentPasteTest, APasteIntoANewSchematicCarriesNoRunValues) {
  TCSchematicManager& ran = *a->GetManager();
  const size_t first = CountA();
  for (const auto& [entry, at] : {std::pair{kResistorEntry, Point{100, 80}},
                                  std::pair{kSourceEntry, Point{300, 80}}}) {
    ASSERT_EQ(doc->PlaceObject(a, Page(), at.x, at.y, entry, entry == kSourceEntry ? entry : 0), 4);
    // The drop fixes the part and floats another copy, which the Esc on the next line removes.
    // Each pass therefore adds one object, and the wire makes three.
    doc->RouteMouseEvent(a, Event::kDown, Page(), kLeft, at.x, at.y);
    doc->RouteCancel(a);
  }
  ASSERT_NE(ran.AddWire(nullptr, 64, 320, 576, 320), nullptr);
  ASSERT_EQ(CountA(), first + 3);
  // What an operating point and a power measurement leave on the page.
  for (size_t i = first; i < CountA(); ++i) {
    TCSchematicObject& object = ran.GetObjectAt(i);
    if (object.IsWire()) {
      TCSchematicManager::SetLabelText(object, kWireValueLabel, "0v");
      continue;
    }
    ASSERT_GE(object.GetPinCount(), 2u);
    for (size_t pin = 0; pin < object.GetPinCount(); ++pin) {
      TCSchematicManager::SetPinSlotText(object, pin, kPinVoltageSlot, "0v");
      TCSchematicManager::SetPinSlotText(object, pin, kPinCurrentSlot, "1.5ma");
    }
    ASSERT_GT(object.record.extension.Values.size(), 3u);
    object.record.extension.Values[3] = 2.5f;
  }
  // The selection is cleared first because CopySelection takes whatever is selected; the loop then
  // adds the two parts and the wire one by one.
  ran.DeselectAll(false);
  for (size_t i = first; i < CountA(); ++i) ran.SelectObjectAt(int32_t(i), true);
  doc->CopySelection(a);
  ASSERT_EQ(Held().GetObjectCount(), 3u);

  TCVelmoranthDoc* fresh = NewDocument();
  ASSERT_NE(fresh, nullptr);
  HeadlessView* view = FirstView(fresh);
  TCSchematicManager& page = *view->GetManager();
  // The manager needs its view before the paste, since one without a view refuses it.
  page.SetView(view);
  const size_t start = page.GetObjectCount();
  // A one-shot paste ends at its drop, so exactly the three copied objects remain and no floating
  // group disturbs the count.
  EXPECT_EQ(fresh->PasteClipboardOnce(view, 2, 200, 200), 5);
  fresh->RouteMouseEvent(view, Event::kDown, view->GetPageId(), kLeft, 220, 220);
  ASSERT_EQ(page.GetObjectCount(), start + 3);
  for (size_t i = start; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& pasted = page.GetObjectAt(i);
    SCOPED_TRACE(pasted.GetLabelText(3));
    if (pasted.IsWire()) {
      EXPECT_EQ(pasted.GetLabelText(kWireValueLabel), "V?") << "as a wire just drawn";
      continue;
    }
    for (size_t pin = 0; pin < pasted.GetPinCount(); ++pin) {
      EXPECT_EQ(TCSchematicManager::PinSlotText(pasted, pin, kPinVoltageSlot), "?V") << pin;
      EXPECT_EQ(TCSchematicManager::PinSlotText(pasted, pin, kPinCurrentSlot), "?A") << pin;
      // The placeholder must stand in the record's pin data as well as in the shown text;
      // otherwise a saved file would bring the old voltage back.
      EXPECT_EQ(pasted.record.pins.at(pin).parts.at(kPinVoltageSlot).text, "?V") << "saved as shown";
    }
    EXPECT_EQ(pasted.record.extension.Values.at(3), 0.0f);
  }
  // Clearing the values must touch the copies alone. This loop fails if the copy or the paste
  // wiped the objects they came from.
  for (size_t i = first; i < CountA(); ++i) {
    const TCSchematicObject& kept = ran.GetObjectAt(i);
    EXPECT_EQ(kept.IsWire() ? kept.GetLabelText(kWireValueLabel)
                            : TCSchematicManager::PinSlotText(kept, 0, kPinVoltageSlot),
              "0v")
        << "the page that ran keeps its values";
  }
}

}  // namespace
}  // namespace vel::testing
