// Page objects: their file form (record, base object, pin section), the
// rebuild on load, the faults a damaged page must survive, rubber bands,
// copies, selection looks and the index queries.

#include "schematic/schematic_object.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "libraries/velmoranth_data_base.h"
#include "platform/archive_exception.h"
#include "platform/byte_stream.h"
#include "schematic/rubber_band_pin_data.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_pin_object.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/schematic/component_record_samples.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// SetUp writes this width into entry 5 of the built-in table, so the expected pin offsets of a
// wire can be computed from a known number instead of from whatever the table holds.
constexpr int32_t kStubWidth = 12;

// Where two byte forms first part, for readable failures.
::testing::AssertionResult SameBytes(const Bytes& actual, const Bytes& expected) {
  // The common length is compared first, so a differing byte is reported by its index even when
  // the sizes differ too. The size message appears when one form is a prefix of the other.
  const size_t n = std::min(actual.size(), expected.size());
  for (size_t i = 0; i < n; ++i) {
    if (actual[i] != expected[i]) {
      return ::testing::AssertionFailure()
             << "bytes differ at " << i << ": " << int(actual[i]) << " vs " << int(expected[i]);
    }
  }
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure()
           << "sizes differ: " << actual.size() << " vs " << expected.size();
  }
  return ::testing::AssertionSuccess();
}

// The left operand is taken by value, so a caller's own bytes stay as they were unless it assigns
// the result back.
Bytes Append(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The base object's own form, as the drawn-object tests pin it.
Bytes BaseForm(const TCGraphicBitMapVectorObject& object) {
  // Copying into a value of the base type slices off whatever a derived object adds, so Store
  // writes just the base part even when a pin or a whole schematic object is passed in.
  TCGraphicBitMapVectorObject copy = object;
  return Store(copy);
}

// A pin is written as its base object, an int32 label count and the labels, while the object's own
// label count is a single byte. The pin's record is not part of this form: it travels in the
// record of the object that owns the pin.
Bytes PinObjectForm(const TCSchematicPinObject& pin) {
  ByteBuilder labels;
  labels.I32(int32_t(pin.pinLabels.size()));
  Bytes bytes = Append(BaseForm(pin), labels.bytes());
  for (const TCGraphicBitMapVectorObject& label : pin.pinLabels) {
    bytes = Append(bytes, BaseForm(label));
  }
  return bytes;
}

// The object's form assembled from its parts: record, base object, int32
// pin count and pins, ONE byte label count and labels.
Bytes ExpectedObjectForm(TCSchematicObject& object) {
  // The record is taken as it stands, but storing an object first copies the drawn pin texts into
  // the record. The two forms therefore agree only while the pin objects and the record's pins
  // hold the same texts.
  Bytes bytes = Append(Store(object.record), BaseForm(object));
  bytes = Append(bytes, ByteBuilder().I32(int32_t(object.pinObjects.size())).bytes());
  for (const TCSchematicPinObject& pin : object.pinObjects) bytes = Append(bytes, PinObjectForm(pin));
  // The cast keeps the low eight bits, so this form is right for up to 255 labels.
  bytes.push_back(uint8_t(object.labelObjects.size()));
  for (const TCGraphicBitMapVectorObject& label : object.labelObjects) {
    bytes = Append(bytes, BaseForm(label));
  }
  return bytes;
}

// Several objects one after another, as a page holds them; each load
// starts where the previous one stopped.
std::vector<TCSchematicObject> LoadSequence(const Bytes& bytes, size_t count) {
  vel::MemoryStream stream(bytes);
  vel::Archive ar(stream, vel::Archive::Mode::Load);
  std::vector<TCSchematicObject> objects(count);
  for (TCSchematicObject& object : objects) object.Serialize(ar);
  // An object that reads too little or too much puts the next one out of step, but the last object
  // has no successor to show it. This check covers that case.
  EXPECT_EQ(ar.BytesLeft(), 0u);
  return objects;
}

// Every part's rectangle computed, as drawing a placed object leaves it
// and as loading computes them again.
// Labels at (0, 0); pins where the object's own placement puts them, as a
// load places them again.
void ComputePartRects(TCSchematicObject& object) {
  for (TCGraphicBitMapVectorObject& label : object.labelObjects) label.CalcRect(0, 0);
  object.PlacePins();
}

// Gives a part as it stands after being placed at (320, 160). The object's own position and
// rectangle are set before those of its parts, because PlacePins works from the object's
// placement. Tests that compare the bytes of a fresh part with those of a loaded one rely on these
// steps having been run.
TCSchematicObject ResistorFrom(const TCSchematicObjectData& record) {
  TCSchematicObject object;
  // EXPECT is used because the ASSERT macros return from the function without a value and so do
  // not compile in one that returns an object.
  EXPECT_TRUE(object.CreateFromRecord(nullptr, record, 1.0f));
  object.screenPosition = {320, 160};
  object.CalcRect(320, 160);
  ComputePartRects(object);
  return object;
}

TCSchematicObject Resistor() { return ResistorFrom(vel::testing::ResistorRecord()); }

// Gives a finished wire of 100 units from (40, 80) to (140, 80), with five labels. Labels 2 and 3
// carry the texts that the tests look for, and label 3 is the one the wire info reports as its
// name.
TCSchematicObject HorizontalWire() {
  TCSchematicObject wire;
  wire.record.objectKind = TCSchematicObjectData::kWireObject;
  wire.record.componentKind = 8;
  wire.record.SetLabelCount(5);
  wire.record.LabelAt(2).text = "W1";
  wire.record.LabelAt(3).text = "NET7";
  vel::testing::CompleteExtension(wire.record);
  // The kind is held twice, in the record and in the object itself, and the two are set
  // separately. Setting one does not change the other, so keep them equal when building an object
  // by hand.
  wire.objectKind = TCSchematicObjectData::kWireObject;
  wire.drawingType = TCGraphicObject::kLineOrWire;
  wire.imageKind = TCGraphicObject::kVectorDrawing;
  const vel::ColorTriple& c = vel::GetGraphicSettings().colors.wire;
  EXPECT_TRUE(wire.CreateLine(40, 80, 140, 80, 1, c.normal, c.selected, c.highlight, 8));
  EXPECT_TRUE(wire.BuildLabelObjects(nullptr));
  // The end pins get their offsets from the line's width, height and direction, so the line has to
  // exist before they are made.
  EXPECT_TRUE(wire.MakeWireEndPins());
  wire.Deselect();  // as a finished wire is left
  ComputePartRects(wire);
  return wire;
}

// Gives each test registered classes, scoped settings and a recording screen, plus a known stub
// width. The database outlives a single test, so the changed width has to be put back afterwards
// or later tests would measure with it.
class SchematicObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    // This is a reference into the shared table, not a copy, so the old width must be saved before
    // the new one is written. Entry 5 has the same number as the kind of a wire's first end pin.
    TCSchematicObjectData& stub = GetVelmoranthDataBase().BuiltinEntryAt(5);
    savedStubWidth_ = stub.width;
    stub.width = kStubWidth;
  }
  void TearDown() override { GetVelmoranthDataBase().BuiltinEntryAt(5).width = savedStubWidth_; }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedRecordingScreen screen_;
  int16_t savedStubWidth_ = 0;
};

// ---- construction ------------------------------------------------------------

TEST_F(SchematicObjectTest, ConstructedEmptyWithUnsetGraphState) {
  TCSchematicObject object;
  EXPECT_TRUE(object.pinObjects.empty());
  EXPECT_TRUE(object.labelObjects.empty());
  // Minus one means unset here, so zero remains usable as a real graph state value.
  for (int32_t state : object.graphState) EXPECT_EQ(state, -1);
  EXPECT_EQ(object.spareIntA, 0);
  EXPECT_EQ(object.spareIntB, 0);
  EXPECT_EQ(object.record.LabelCount(), TCSchematicObjectData::kInitialLabelCount);

  TCRubberBandPinData band;
  EXPECT_EQ(band.index, -1);
  EXPECT_EQ(band.wire, nullptr);
  EXPECT_EQ(band.end, 0);
}

// ---- file forms ----------------------------------------------------------------

TEST_F(SchematicObjectTest, AWireHasItsPinnedFormAndComesBackWithEndPinsFiveAndSix) {
  TCSchematicObject wire = HorizontalWire();
  ASSERT_EQ(wire.pinObjects.size(), 2u);
  // The expected form is built before the wire is stored, since storing may write to the wire's
  // record. Built afterwards, it would already include such changes.
  const Bytes expected = ExpectedObjectForm(wire);
  const Bytes stored = Store(wire);
  EXPECT_TRUE(SameBytes(stored, expected));

  TCSchematicObject loaded;
  Load(loaded, stored);
  EXPECT_TRUE(loaded.RebuiltOnLoad());
  ASSERT_EQ(loaded.GetPinCount(), 2u);
  ASSERT_EQ(loaded.record.pins.size(), 2u);
  // The kind is checked both in the record's pins and in the drawn pins, because a load has to
  // bring back both lists and they must agree index by index.
  EXPECT_EQ(loaded.record.pins[0].objectKind, 5);
  EXPECT_EQ(loaded.record.pins[1].objectKind, 6);
  EXPECT_EQ(loaded.pinObjects[0].GetKind(), 5);
  EXPECT_EQ(loaded.pinObjects[1].GetKind(), 6);
  EXPECT_EQ(loaded.record.pins[0].visible, 0);
  EXPECT_EQ(loaded.record.pins[1].visible, 0);
  // Offsets: (b, 0) and (w - b, 0) for a horizontal run of w page units.
  EXPECT_EQ(loaded.record.pins[0].firstPoint, vel::Point(kStubWidth, 0));
  // The second pin is set back by the stub width from the far end: a width of 100 gives the offset
  // (88, 0), while the first pin sits at (12, 0).
  EXPECT_EQ(loaded.record.pins[1].firstPoint, vel::Point(int32_t(loaded.width) - kStubWidth, 0));
  // The end markers stay: wires do not show their symbol name.
  EXPECT_EQ(loaded.GetLabelText(0), ".");
  EXPECT_EQ(loaded.GetLabelText(1), ".");
  // Storing the loaded wire again shows that the rebuild on load changed nothing that is saved,
  // which the single fields checked above could not show.
  EXPECT_TRUE(SameBytes(Store(loaded), stored));
}

TEST_F(SchematicObjectTest, WireEndPinsFollowTheDirectionOfTheWire) {
  struct Case {
    vel::Point from, to;
    vel::Point sign;  // expected signs of the second pin's offset
    const char* why;
  };
  const Case cases[] = {
      {{0, 0}, {0, 60}, {0, 1}, "vertical: no x run, y downward"},
      {{0, 60}, {60, 0}, {1, -1}, "rising to the right: quadrant 1"},
      {{0, 0}, {60, 60}, {1, 1}, "falling to the right: quadrant 4"},
  };
  for (const Case& c : cases) {
    TCSchematicObject wire;
    wire.objectKind = TCSchematicObjectData::kWireObject;
    wire.drawingType = TCGraphicObject::kLineOrWire;
    wire.imageKind = TCGraphicObject::kVectorDrawing;
    ASSERT_TRUE(wire.CreateLine(c.from.x, c.from.y, c.to.x, c.to.y, 1, vel::Color(), vel::Color(),
                                vel::Color(), 8));
    // ASSERT stops the test here on failure, because the next statement indexes the second pin,
    // which might not exist.
    ASSERT_TRUE(wire.MakeWireEndPins()) << c.why;
    const vel::Point second = wire.record.pins[1].firstPoint;
    // The stub width is taken off x in every direction, even when the wire has no x run. With
    // sizes equal to the runs, the vertical case gives (0 - 12, 60) = (-12, 60), the rising one
    // (60 - 12, -60) = (48, -60) and the falling one (48, 60). Y grows downward, so a rising wire
    // has a negative y offset.
    EXPECT_EQ(second, vel::Point(c.sign.x * wire.width - kStubWidth, c.sign.y * wire.height))
        << c.why << " direction " << wire.lineDirection;
  }
}

TEST_F(SchematicObjectTest, AComponentHasItsPinnedFormAndComesBackEqualInEverySavedField) {
  TCSchematicObject resistor = Resistor();
  // The page number, one selected pin label and one label that cannot be hit differ from what a
  // rebuild from the record alone would give. They survive only if the saved state of the parts is
  // applied after the rebuild.
  resistor.SetPageNumber(3);
  resistor.pinObjects[1].pinLabels[2].Select();
  resistor.labelObjects[3].hitTestable = 0;
  ASSERT_EQ(resistor.GetPinCount(), 2u);
  ASSERT_EQ(resistor.GetLabelObjectCount(), 11u);
  ASSERT_EQ(resistor.pinObjects[0].PinLabelCount(), 5u);

  const Bytes stored = Store(resistor);
  EXPECT_TRUE(SameBytes(stored, ExpectedObjectForm(resistor)));

  TCSchematicObject loaded;
  Load(loaded, stored);
  EXPECT_TRUE(loaded.RebuiltOnLoad());
  EXPECT_TRUE(SameBytes(Store(loaded), stored));
  EXPECT_EQ(loaded.GetPinCount(), 2u);
  EXPECT_EQ(loaded.record.pins, resistor.record.pins);
  // The drawn pin holds its own copy of the record's pin, so both copies are compared after the
  // load.
  EXPECT_EQ(loaded.pinObjects[1].pinRecord, resistor.record.pins[1]);
  EXPECT_EQ(loaded.GetLabelText(3), "R1");
  EXPECT_EQ(loaded.GetPinLabelText(1, 1), "2");
  EXPECT_TRUE(loaded.IsPinPartSelected(1, 2));
  EXPECT_EQ(loaded.pageName, "Page3");
  // The page number has to reach the innermost parts as well: this is a label of a pin of the
  // object.
  EXPECT_EQ(loaded.pinObjects[0].pinLabels[4].pageNumber, 3);
  EXPECT_EQ(loaded.drawingType, TCGraphicObject::kComponentSymbol);
}

// A label's text set on the page (the designator written when a part is
// placed, a name or value a pass writes) gives the label the picture size
// and rectangle of its new text: the same as a part built from a record
// that holds that text, as placing or opening the page builds it. A
// renamed part kept its old text's size, was drawn clipped and was saved
// otherwise than the same page opened again.
TEST_F(SchematicObjectTest, ALabelTextSetOnThePageMeasuresAsAPartBuiltWithIt) {
  struct Case {
    const char* text;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"R1000", "a longer text"},
      {"R", "a shorter text"},
  };
  for (const Case& c : cases) {
    TCSchematicObject renamed = Resistor();
    TCSchematicObjectData record = vel::testing::ResistorRecord();
    size_t shown = 0;
    for (size_t i = 0; i < renamed.record.LabelCount(); ++i) {
      // Hidden labels keep their sample text on both sides, so the final comparison still covers
      // them without a new text.
      if (renamed.record.LabelAt(i).visible == 0) continue;
      ++shown;
      // The same text goes two ways: onto the finished part here, and into a record from which a
      // second part is built below. The record must be complete before that build, because the
      // labels are measured during it.
      TCSchematicManager::SetLabelText(renamed, i, c.text);
      record.LabelAt(i).text = c.text;
    }
    // Without this guard a sample with no visible labels would leave both parts unchanged, and the
    // test would pass without testing anything.
    ASSERT_GT(shown, 0u) << "the resistor shows labels";
    TCSchematicObject built = ResistorFrom(record);
    ASSERT_EQ(renamed.labelObjects.size(), built.labelObjects.size());
    for (size_t i = 0; i < built.labelObjects.size(); ++i) {
      EXPECT_EQ(renamed.GetLabelText(i), built.GetLabelText(i)) << c.why << ", label " << i;
      // The whole base form is compared, not just the text, so a stale size left over from the old
      // text shows up as a differing byte.
      EXPECT_TRUE(SameBytes(BaseForm(renamed.labelObjects[i]), BaseForm(built.labelObjects[i])))
          << c.why << ", label " << i;
    }
  }
}

// With no screen surface no picture is made for a new text, as a load
// makes none: the text alone changes.
TEST_F(SchematicObjectTest, ALabelTextSetWithoutAScreenChangesTheTextAlone) {
  TCSchematicObject resistor = Resistor();
  // The resistor is built while the screen is still installed, so its labels already have measured
  // sizes. The call returns the previous context, which is kept in order to put it back.
  const vel::DrawContext* screen = vel::InstallScreenContext(nullptr);
  // This is a copy, not a reference, so it keeps the size the label had before the text changes.
  const TCGraphicBitMapVectorObject before = resistor.labelObjects[3];
  TCSchematicManager::SetLabelText(resistor, 3, "R1000");
  // The screen goes back before the checks, so nothing after this point runs without one. The cast
  // is needed because the pointer comes back const but is taken as non-const.
  vel::InstallScreenContext(const_cast<vel::DrawContext*>(screen));
  EXPECT_EQ(resistor.GetLabelText(3), "R1000");
  EXPECT_EQ(resistor.labelObjects[3].width, before.width);
  EXPECT_EQ(resistor.labelObjects[3].hitTestable, before.hitTestable);
}

TEST_F(SchematicObjectTest, StoringPutsTheDrawnPinTextsBackIntoTheRecord) {
  TCSchematicObject resistor = Resistor();
  // This changes the drawn pin's copy of its record and leaves the object's record behind. Store
  // must bring the two together before it writes the record, since the pin form in the file has no
  // record of its own.
  resistor.pinObjects[0].pinRecord.parts[TCSchematicPinData::kVoltage].text = "1.5V";
  const Bytes stored = Store(resistor);
  // The object that was stored is changed as well, not just the bytes, so storing is not a
  // read-only operation.
  EXPECT_EQ(resistor.record.pins[0].parts[TCSchematicPinData::kVoltage].text, "1.5V");
  TCSchematicObject loaded;
  Load(loaded, stored);
  EXPECT_EQ(loaded.GetPinLabelText(0, TCSchematicPinData::kVoltage), "1.5V");
}

TEST_F(SchematicObjectTest, LoadingShowsTheSymbolNameInLabelZeroExceptOnWiresAndGraphs) {
  struct Case {
    int16_t objectKind;
    bool showsSymbolName;
    const char* why;
  };
  const Case cases[] = {
      {47, true, "a component names its symbol"},
      {15, true, "a text object is no wire or graph either"},
      {TCSchematicObjectData::kGraphObject, false, "a graph's label 0 is its own"},
      {TCSchematicObjectData::kWireObject, false, "a wire's label 0 is its end marker"},
  };
  for (const Case& c : cases) {
    TCSchematicObject object;
    object.record.objectKind = c.objectKind;
    object.record.componentKind = 21;
    object.record.symbol.symbolName = "Opamp";
    // The typed text differs from the symbol name, so the result shows which of the two the load
    // left in label 0. For a component the typed text is replaced, and for a graph or a wire it
    // stays.
    object.record.LabelAt(0).text = "typed";
    object.objectKind = c.objectKind;
    TCSchematicObject loaded;
    Load(loaded, Store(object));
    EXPECT_EQ(loaded.GetLabelText(0), c.showsSymbolName ? "Opamp" : "typed") << c.why;
  }
}

TEST_F(SchematicObjectTest, ATextObjectKeepsItsTextAsTyped) {
  TCSchematicObjectData record;
  record.objectKind = TCSchematicObjectData::kTextObject;
  record.componentKind = 21;
  record.text = "Gain stage 2";
  TCSchematicObject text;
  ASSERT_TRUE(text.CreateFromRecord(nullptr, record, 1.0f));
  // The drawing type was not set by the test: CreateFromRecord chose it from the record's object
  // kind.
  EXPECT_EQ(text.drawingType, TCGraphicObject::kFreeText);
  TCSchematicObject loaded;
  Load(loaded, Store(text));
  EXPECT_EQ(loaded.GetText(), "Gain stage 2");
}

// ---- damaged and unusual pages -------------------------------------------------

TEST_F(SchematicObjectTest, AnObjectWithoutLabelsLoadsAndTheNextObjectStillLoads) {
  TCSchematicObject bare;
  bare.record.objectKind = 47;
  bare.record.componentKind = 21;  // no label list the load fix-ups would restore
  bare.record.SetLabelCount(0);
  // A load normally writes the symbol name into label 0. Here there is a name to write but no
  // label to take it, so the load must check the label count first.
  bare.record.symbol.symbolName = "Bare";
  TCSchematicObject resistor = Resistor();

  const Bytes page = Append(Store(bare), Store(resistor));
  std::vector<TCSchematicObject> loaded = LoadSequence(page, 2);
  EXPECT_EQ(loaded[0].record.LabelCount(), 0u);
  EXPECT_EQ(loaded[0].GetLabelText(0), "");
  // The resistor comes back unchanged only if the object before it read exactly its own bytes.
  EXPECT_TRUE(SameBytes(Store(loaded[1]), Store(resistor)));
}

TEST_F(SchematicObjectTest, AnObjectThatCannotBeRebuiltStillReadsItsPinSection) {
  // An object kind beyond the built-in table cannot be rebuilt; its pins
  // and labels must still be read past so the page stays in step.
  TCSchematicObject stray = Resistor();
  // Both kinds are changed after the resistor was built, so the file still carries a full set of
  // two pins and eleven labels behind a kind that the load cannot rebuild.
  stray.record.objectKind = 900;
  stray.objectKind = 900;
  TCSchematicObject wire = HorizontalWire();

  const Bytes page = Append(Store(stray), Store(wire));
  std::vector<TCSchematicObject> loaded = LoadSequence(page, 2);
  EXPECT_FALSE(loaded[0].RebuiltOnLoad());
  EXPECT_EQ(loaded[0].imageReady, 0) << "an object that was not rebuilt has no picture";
  // With the rebuild refused, these counts can come only from the pin section in the file.
  EXPECT_EQ(loaded[0].GetPinCount(), 2u);
  EXPECT_EQ(loaded[0].GetLabelObjectCount(), 11u);
  EXPECT_TRUE(loaded[1].RebuiltOnLoad());
  EXPECT_TRUE(SameBytes(Store(loaded[1]), Store(wire)));
}

TEST_F(SchematicObjectTest, APinCountBeyondTheFileIsRefusedBeforeAllocating) {
  TCSchematicObject object;
  object.record.componentKind = 21;
  Bytes bytes = Append(Store(object.record), BaseForm(object));
  // The record and base object are valid, so reading gets as far as the pin count. It claims
  // 2147483647 pins with a single byte left in the file, and must be checked against the remaining
  // bytes before the list is resized.
  bytes = Append(bytes, ByteBuilder().I32(0x7FFFFFFF).U8(0).bytes());
  TCSchematicObject loaded;
  EXPECT_THROW(Load(loaded, bytes), vel::ArchiveException);
  EXPECT_TRUE(loaded.pinObjects.empty());
}

TEST_F(SchematicObjectTest, TheOneByteLabelCountNeverWraps) {
  TCSchematicObject object;
  object.record.componentKind = 21;
  for (size_t i = 0; i < TCSchematicObject::kMaxLabelObjects; ++i) {
    ASSERT_TRUE(object.AddLabelObject(TCGraphicBitMapVectorObject()));
  }
  EXPECT_FALSE(object.AddLabelObject(TCGraphicBitMapVectorObject()));
  // Written as one byte, 256 would become 0. The labels would then follow a count of zero, and a
  // reader would take them for the next object.
  EXPECT_FALSE(object.SetLabelObjectCount(256));
  EXPECT_EQ(object.GetLabelObjectCount(), 255u);

  TCSchematicObject loaded;
  Load(loaded, Store(object));
  EXPECT_EQ(loaded.GetLabelObjectCount(), 255u);

  // A list grown past the count behind the object's back is refused whole.
  object.labelObjects.emplace_back();
  // The stream and archive are made by hand so that the stream can still be inspected after the
  // exception.
  vel::MemoryStream stream;
  vel::Archive ar(stream, vel::Archive::Mode::Store);
  // The count has to be checked before the first write. If it were checked at the labels, the
  // record and pins would already be in the stream as half an object.
  EXPECT_THROW(object.Serialize(ar), std::length_error);
  EXPECT_TRUE(stream.Bytes().empty());
}

// ---- queries -------------------------------------------------------------------

TEST_F(SchematicObjectTest, OutOfRangeQueriesAnswerEmpty) {
  TCSchematicObject resistor = Resistor();
  // A rectangle that is not empty is set first, so the answer for a valid pin can be told apart
  // from the empty answer for a missing one.
  resistor.pinObjects[0].screenRect = vel::Rect(1, 2, 3, 4);
  EXPECT_EQ(resistor.GetPinRect(0), vel::Rect(1, 2, 3, 4));
  EXPECT_EQ(resistor.GetPinRect(5), vel::Rect()) << "pin 5 of two pins";
  EXPECT_EQ(resistor.GetPinLabelText(0, 9), "") << "part 9 of five";
  EXPECT_EQ(resistor.GetPinLabelText(7, 0), "");
  EXPECT_EQ(resistor.GetLabelText(11), "");
  // This is the largest index, which a negative value turns into. A bounds check that adds one to
  // it would wrap to 0 and let it through, so the index itself must be compared with the size.
  EXPECT_EQ(resistor.GetLabelText(size_t(-1)), "");
  EXPECT_FALSE(resistor.IsLabelSelected(11));
  EXPECT_FALSE(resistor.IsPinSelected(2));
  EXPECT_FALSE(resistor.IsPinPartSelected(0, 5));
  EXPECT_FALSE(resistor.IsPinPartSelected(2, 0));
}

TEST_F(SchematicObjectTest, WireInfoIsNamedWithTheNetNameLabel) {
  TCSchematicObject wire = HorizontalWire();
  // Label 2 holds a different text, so a name taken from the wrong label would be noticed.
  EXPECT_EQ(wire.GetWireInfo().text, "NET7");
  EXPECT_EQ(wire.GetWireInfo().direction, TCGraphicBitMapVectorObject::kHorizontal);
}

// ---- looks, pages, copies --------------------------------------------------------

TEST_F(SchematicObjectTest, SelectingHighlightsThePartsAndDeselectingRestoresAll) {
  TCSchematicObject resistor = Resistor();
  // The highlight is set beforehand so that selecting has to clear it. Otherwise the zero expected
  // below would hold even if Select left the pins alone.
  resistor.pinObjects[0].SetHighlight(true);
  resistor.Select();
  EXPECT_TRUE(resistor.IsSelected());
  EXPECT_EQ(resistor.labelObjects[4].highlighted, 1);
  // The labels of a pin follow the highlight of the object although the pin itself does not, so
  // the two have to be handled separately.
  EXPECT_EQ(resistor.pinObjects[1].pinLabels[0].highlighted, 1);
  EXPECT_EQ(resistor.pinObjects[0].highlighted, 0) << "pins take their normal look";
  EXPECT_EQ(resistor.pinObjects[0].currentColor, resistor.pinObjects[0].normalColor);

  resistor.Deselect();
  EXPECT_FALSE(resistor.IsSelected());
  EXPECT_EQ(resistor.labelObjects[4].highlighted, 0);
  EXPECT_EQ(resistor.pinObjects[1].pinLabels[0].highlighted, 0);
}

TEST_F(SchematicObjectTest, ACopyTakesEverythingButTheSpareInts) {
  TCSchematicObject resistor = Resistor();
  resistor.graphState = {1, 2, 3, 4, 5};
  resistor.nodeScratch = 77;
  // A value other than zero is needed here, because zero is also what a new object starts with.
  resistor.spareIntA = 9;
  TCRubberBandPinData band;
  band.wire = &resistor;
  // The band goes in before the copy is made, so the copy has to carry the contents of each pin's
  // list as well as the pins.
  resistor.pinObjects[0].rubberBands.push_back(band);

  TCSchematicObject copy(resistor);
  EXPECT_EQ(copy.graphState, resistor.graphState);
  EXPECT_EQ(copy.nodeScratch, 77);
  EXPECT_EQ(copy.spareIntA, 0);
  EXPECT_EQ(copy.pinObjects[0].rubberBands, resistor.pinObjects[0].rubberBands);
  EXPECT_EQ(copy.pinObjects[1].pinRecord, resistor.pinObjects[1].pinRecord);
  EXPECT_TRUE(SameBytes(Store(copy.record), Store(resistor.record)));
  ASSERT_EQ(copy.GetLabelObjectCount(), resistor.GetLabelObjectCount());
  EXPECT_EQ(copy.labelObjects[3].text, "R1");
  ASSERT_EQ(copy.pinObjects[0].PinLabelCount(), 5u);
  EXPECT_EQ(copy.pinObjects[0].pinLabels[3].text, "?A");
}

// ---- rubber bands --------------------------------------------------------------

TEST_F(SchematicObjectTest, RubberBandFormHoldsIndexWireEndAndPoint) {
  TCRubberBandPinData band;
  band.index = 4;
  band.end = 1;
  band.point = {-3, 9};
  // The fields have different values, and one coordinate is negative, so a swapped order or a lost
  // sign changes the bytes.
  const Bytes expected = ByteBuilder().I32(4).U16(0).I32(1).Pt(-3, 9).bytes();
  EXPECT_EQ(Store(band), expected) << "no wire: a null object reference";

  TCRubberBandPinData loaded;
  // The load reads the bytes built by hand, not the output of Store, so a mistake made alike in
  // writing and reading cannot cancel itself out.
  Load(loaded, expected);
  EXPECT_EQ(loaded, band);
}

TEST_F(SchematicObjectTest, ARubberBandReadWithItsWireKeepsThatWire) {
  TCSchematicObject wire = HorizontalWire();
  TCRubberBandPinData band;
  band.wire = &wire;
  band.end = 2;
  TCRubberBandPinData loaded;
  Load(loaded, Store(band));
  ASSERT_NE(loaded.wire, nullptr);
  // A loaded band owns the wire read with it through loadedWire, and the plain pointer refers to
  // that same object. A band set up in memory, as above, has just the plain pointer, and its wire
  // must be kept alive by someone else.
  EXPECT_EQ(loaded.loadedWire.get(), loaded.wire);
  EXPECT_TRUE(SameBytes(Store(*loaded.wire), Store(wire)));
  EXPECT_EQ(loaded.end, 2);
}

TEST_F(SchematicObjectTest, ADeletedWireIsForgottenByEveryPin) {
  TCSchematicObject resistor = Resistor();
  TCSchematicObject dead = HorizontalWire();
  TCSchematicObject kept = HorizontalWire();
  for (TCSchematicPinObject& pin : resistor.pinObjects) {
    // The two wires have the same content, so a band can be matched to the deleted one only by
    // address. Each pin gets both, which shows that a removal neither stops at the first pin nor
    // takes the other band.
    for (TCSchematicObject* wire : {&dead, &kept}) {
      TCRubberBandPinData band;
      band.wire = wire;
      pin.rubberBands.push_back(band);
    }
  }
  // The wire is still alive at this point. Called before a wire is destroyed, this keeps the pins
  // from holding a pointer to freed memory.
  resistor.ForgetRubberBandWire(&dead);
  for (const TCSchematicPinObject& pin : resistor.pinObjects) {
    ASSERT_EQ(pin.rubberBands.size(), 1u);
    EXPECT_EQ(pin.rubberBands[0].wire, &kept);
  }
}

// ---- building from records ---------------------------------------------------------

TEST_F(SchematicObjectTest, PinObjectsFollowTheRecordsPins) {
  TCSchematicObject resistor = Resistor();
  ASSERT_EQ(resistor.GetPinCount(), resistor.record.pins.size());
  for (size_t i = 0; i < resistor.GetPinCount(); ++i) {
    const TCSchematicPinObject& pin = resistor.pinObjects[i];
    // Pin object i belongs to record pin i. Keep the two lists in the same order and of the same
    // length, since texts are carried between them on storing.
    EXPECT_EQ(pin.pinRecord, resistor.record.pins[i]);
    EXPECT_EQ(pin.hitTestable, resistor.record.pins[i].visible);
    EXPECT_EQ(pin.drawingType, TCGraphicObject::kPin);
    EXPECT_EQ(pin.rotation, 2) << "pins turn with their object";
    EXPECT_EQ(pin.PinLabelCount(), resistor.record.pins[i].parts.size());
  }
  TCSchematicObjectData stray = vel::testing::ResistorRecord();
  // Entries run from 0 to the count less one, so the count itself is the first kind outside the
  // table and must be refused.
  stray.objectKind = TCVelmoranthDataBase::kBuiltinEntryCount;
  TCSchematicObject object;
  EXPECT_FALSE(object.CreateFromRecord(nullptr, stray, 1.0f));
}

// A page load measures every object's labels on one surface of the
// screen's kind, not on one made anew for each object (making it costs
// as much as a small object's rebuild); the objects come back as the
// objects loaded one by one do.
TEST_F(SchematicObjectTest, APageLoadMeasuresOnOneSurfaceAndLoadsAsObjectByObject) {
  constexpr int32_t kObjects = 6;
  ByteBuilder page;
  // A page begins with an int32 object count, followed by the objects. The count is kept in a
  // separate buffer because LoadSequence reads the objects without it.
  page.I32(kObjects);
  Bytes objects;
  for (int32_t i = 0; i < kObjects; ++i) {
    TCSchematicObject resistor = Resistor();
    objects = Append(objects, Store(resistor));
  }
  const Bytes bytes = Append(page.bytes(), objects);
  std::vector<TCSchematicObject> oneByOne = LoadSequence(objects, size_t(kObjects));

  TCSchematicManager loaded;
  // Building the samples and loading them one by one also used this screen. Those calls are
  // cleared so that the count below covers the page load alone.
  screen_.Screen().ClearCalls();
  vel::MemoryStream stream(bytes);
  vel::Archive ar(stream, vel::Archive::Mode::Load);
  loaded.SerializeObjects(ar);
  EXPECT_EQ(ar.BytesLeft(), 0u);
  size_t measuringSurfaces = 0;
  for (const std::string& line : screen_.Screen().Lines()) {
    // Finding the text at position 0 makes this a test for a prefix, and the result adds 1 or 0.
    // The space at the end keeps a longer second number, such as 10, from matching.
    measuringSurfaces += line.rfind("CreateBitmapContext 1 1 ", 0) == 0;
  }
  // A surface made anew for each object would give at least six here.
  EXPECT_EQ(measuringSurfaces, 1u);
  ASSERT_EQ(loaded.GetObjectCount(), size_t(kObjects));
  for (size_t i = 0; i < oneByOne.size(); ++i) {
    EXPECT_TRUE(SameBytes(Store(loaded.GetObjectAt(i)), Store(oneByOne[i]))) << i;
  }
}

}  // namespace
