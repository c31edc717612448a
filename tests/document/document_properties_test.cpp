// Property editing from the page: what a double click or Q opens, and what
// OK and Cancel leave on every view of the page, in the library default
// and in the document's modified flag.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "dialogs/sheets/component_sheets.h"
#include "dialogs/sheets/connector_dialogs.h"
#include "dialogs/sheets/pin_info_dialog.h"
#include "document/component_editor_choice.h"
#include "document/later_editor_hooks.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "platform/property_sheet.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/document/two_view_fixture.h"

namespace vel::testing {
namespace {

using Event = TCVelmoranthDoc::MouseEvent;
constexpr uint32_t kPropsLeft = 1;

TEST(ComponentEditorChoiceTest, FirstMatchingRowWins) {
  struct Case {
    const char* why;
    int16_t objectKind;
    uint8_t componentKind;
    uint8_t modelKind;
    size_t pins;
    bool sourceData;
    ComponentEditorChoice expected;
  };
  using E = ComponentEditorKind;
  using S = ComponentSheet;
  const auto sheet = [](S s) { return ComponentEditorChoice{E::kSheet, s}; };
  const Case cases[] = {
      {"a resistor", 35, 4, 0, 2, false, sheet(S::kResistor)},
      {"five pins beat the kind", 35, 4, 0, 5, false, sheet(S::kSubcircuitLarge)},
      {"a solder blob opens nothing", 14, 4, 0, 2, false, {E::kNothing}},
      {"component kind 46 opens nothing", 50, 46, 0, 2, false, {E::kNothing}},
      {"a source without its record", 23, 21, 0, 2, false, {E::kMissingSourceData}},
      {"a DC voltage source", 23, 21, 3, 2, true, sheet(S::kSourceDc)},
      {"the current source of the same shape", 29, 27, 3, 2, true, sheet(S::kSourceDc)},
      {"a PWL current source", 33, 31, 3, 2, true, sheet(S::kSourcePwl)},
      {"a source with five pins is still a source", 23, 22, 3, 5, true, sheet(S::kSourceSine)},
      {"a source shape without a sheet", 23, 40, 3, 2, true, {E::kSourceWithoutSheet}},
      {"ground", 22, 15, 0, 1, false, {E::kConnector}},
      {"a sub-circuit pin connector", 21, 18, 0, 1, false, {E::kSubcircuitConnector}},
      {"an integrated capacitor", 60, 38, 0, 2, false, sheet(S::kValue)},
      {"an unlisted kind", 60, 99, 0, 2, false, sheet(S::kGenericModel)},
  };
  for (const Case& c : cases) {
    TCSchematicObjectData record;
    record.objectKind = c.objectKind;
    record.componentKind = c.componentKind;
    record.modelKind = c.modelKind;
    record.pins.resize(c.pins);
    if (c.sourceData) record.sourceData = std::make_unique<TCGeneratorData>();
    EXPECT_EQ(ChooseComponentEditor(record), c.expected) << c.why;
  }
}

class DocumentPropertiesTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    savedPages = GetVelmoranthGlobalData().Remembered;
    SetRepeatPasting(false);
    resistor = int32_t(CountA());
    ASSERT_EQ(doc->PlaceObject(a, Page(), 100, 40, kResistorEntry, 0), 4);
    ASSERT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kPropsLeft, 100, 40), 0);
    ASSERT_EQ(CountA(), size_t(resistor) + 1);
    // Where the part's body lies in view A (its drawn position).
    a->GetManager()->SelectObjectAt(resistor, false);
    ASSERT_TRUE(a->GetManager()->GetSelectedItemPosition(body));
    a->GetManager()->DeselectAll(false);
    doc->SetModifiedFlag(false);
  }
  void TearDown() override {
    GetVelmoranthGlobalData().Remembered = savedPages;
    TwoViewDocumentTest::TearDown();
  }
  // The resistor sheet answered by typing `value` as the resistance.
  void QueueResistance(const std::string& value, bool ok) {
    ui.QueueSheet([value, ok](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      if (sheet.GetActiveIndex() != 0 && !sheet.SetActivePage(0)) return kIdCancel;
      run.Controls(0).SetText(1061, value);
      if (!ok) {
        sheet.PressCancel();
        return kIdCancel;
      }
      sheet.PressOk();
      return sheet.GetResult();
    });
  }
  std::string ValueIn(HeadlessView* view) const {
    return view->GetManager()->GetObjectAt(size_t(resistor)).GetLabelText(2);
  }

  TCRememberedSettings savedPages;
  int32_t resistor = 0;
  Point body;
};

TEST_F(DocumentPropertiesTest, OkWritesEveryViewTheLibraryDefaultAndTheModifiedFlag) {
  QueueResistance("4k7", true);
  doc->EditObjectAt(a, body.x, body.y, 0);
  ASSERT_EQ(ui.sheetCaptions, (std::vector<std::string>{"Resistor Properties"}));
  EXPECT_EQ(ValueIn(a), "4k7");
  EXPECT_EQ(ValueIn(b), "4k7");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(GetVelmoranthDataBase().BuiltinEntryAt(kResistorEntry).LabelAt(2).text, "4k7")
      << "the next resistor starts from it";
  EXPECT_TRUE(a->GetManager()->GetObjectAt(size_t(resistor)).record.model.items.empty())
      << "the placed part keeps no parameter values";
}

TEST_F(DocumentPropertiesTest, CancelLeavesObjectDefaultAndFlag) {
  const std::string before = ValueIn(a);
  const std::string defaultBefore =
      GetVelmoranthDataBase().BuiltinEntryAt(kResistorEntry).LabelAt(2).text;
  QueueResistance("10k", false);
  doc->EditObjectAt(b, body.x * 2, body.y * 2, 0);
  ASSERT_EQ(ui.sheetCaptions.size(), 1u) << "view B at zoom 1 shows it at twice the pixels";
  EXPECT_EQ(ValueIn(a), before);
  EXPECT_EQ(ValueIn(b), before);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(GetVelmoranthDataBase().BuiltinEntryAt(kResistorEntry).LabelAt(2).text, defaultBefore);
}

// Records which editor of a later layer the dispatch reached, and on what.
class LaterEditorRecorder {
 public:
  LaterEditorRecorder()
      : previous_(InstallLaterEditorListener([this](LaterEditor editor, const TCHitTestResult* hit) {
          calls.push_back({editor, hit != nullptr ? hit->objectIndex : -2});
        })) {}
  ~LaterEditorRecorder() { InstallLaterEditorListener(std::move(previous_)); }
  LaterEditorRecorder(const LaterEditorRecorder&) = delete;
  LaterEditorRecorder& operator=(const LaterEditorRecorder&) = delete;

  struct Call {
    LaterEditor editor;
    int32_t objectIndex;  // -2: no hit given
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;

 private:
  LaterEditorListener previous_;
};

TEST_F(DocumentPropertiesTest, EmptyAreaAndQOpenThePageOptionsAndCtrlOpensNoSheet) {
  using Call = LaterEditorRecorder::Call;
  const std::vector<std::string> options = {"Velmoranth Properties"};
  LaterEditorRecorder recorder;
  doc->EditObjectAt(a, 700, 500, 0);
  EXPECT_EQ(recorder.calls, (std::vector<Call>{{LaterEditor::kSchematicOptions, -2}})) << "empty area";
  EXPECT_EQ(ui.sheetCaptions, options) << "empty area opens the page's options";
  recorder.calls.clear();
  doc->EditObjectAt(a, body.x, body.y, 8);
  EXPECT_TRUE(recorder.calls.empty()) << "Ctrl on the part descends";
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, "Unable to decend into symbol, the file name is null")
      << "a resistor has no schematic";
  EXPECT_EQ(ui.sheetCaptions, options) << "Ctrl opens no sheet";
  ui.sheetCaptions.clear();
  doc->EditSelectionProperties(a);
  EXPECT_EQ(ui.sheetCaptions, options) << "nothing hovered or selected";
  EXPECT_EQ(recorder.calls, (std::vector<Call>{{LaterEditor::kSchematicOptions, -2}})) << "Q on nothing";
  recorder.calls.clear();
  ui.sheetCaptions.clear();
  a->GetManager()->SelectObjectAt(resistor, false);
  QueueResistance("2k2", true);
  doc->EditSelectionProperties(a);
  EXPECT_EQ(ui.sheetCaptions.size(), 1u);
  EXPECT_EQ(ValueIn(b), "2k2");
  EXPECT_TRUE(recorder.calls.empty()) << "the part's own sheet, no later editor";
}

// Of two parts at one point the one drawn last (on top) is the one a
// double click edits.
TEST_F(DocumentPropertiesTest, TheDoubleClickEditsThePartOnTop) {
  TCSchematicManager& page = *a->GetManager();
  // A second resistor on top of the first: it is the one edited.
  const auto upper = int32_t(CountA());
  ASSERT_EQ(doc->PlaceObject(a, Page(), 100, 40, kResistorEntry, 0), 4);
  ASSERT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kPropsLeft, 100, 40), 0);
  ASSERT_EQ(CountA(), size_t(upper) + 1);
  QueueResistance("91", true);
  doc->EditObjectAt(a, body.x, body.y, 0);
  EXPECT_EQ(page.GetObjectAt(size_t(upper)).GetLabelText(2), "91");
  EXPECT_NE(ValueIn(a), "91") << "the part below keeps its value";
}

TEST_F(DocumentPropertiesTest, QEditsTheHoveredObjectAndClearsTheMark) {
  doc->RouteMouseEvent(a, Event::kMove, Page(), 0, body.x, body.y);
  if (!a->GetManager()->IsHoverMarkShown()) GTEST_FAIL() << "no hover mark over the part";
  QueueResistance("68", true);
  doc->EditSelectionProperties(a);
  EXPECT_EQ(ValueIn(b), "68");
  EXPECT_FALSE(a->GetManager()->IsHoverMarkShown());
}

TEST_F(DocumentPropertiesTest, TheDoubleClickReachesTheEditorThroughTheView) {
  QueueResistance("330", true);
  a->SetMode(1);
  doc->EditObjectProperties(a, body.x, body.y, 0);
  EXPECT_EQ(ValueIn(b), "330");
  EXPECT_FALSE(a->GetManager()->IsHoverMarkShown());
}

// A double click on a pin opens the pin dialog on that pin; OK writes the
// pin into every view of the page and marks the document modified.
TEST_F(DocumentPropertiesTest, APinHitOpensThePinDialogAndOkWritesEveryView) {
  const TCSchematicObject& part = a->GetManager()->GetObjectAt(size_t(resistor));
  ASSERT_GT(part.GetPinCount(), 0u);
  const Point pinAt = part.pinObjects[0].screenRect.CenterPoint();
  ui.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    if (!run.Open()) return kIdCancel;
    run.Controls(0).SetText(TCPinInfoPage::kPinName, "IN");
    sheet.PressOk();
    return sheet.GetResult();
  });
  doc->EditObjectAt(a, pinAt.x, pinAt.y, 0);
  ASSERT_EQ(ui.sheetCaptions, (std::vector<std::string>{"Pin Properties"}));
  for (HeadlessView* view : {a, b}) {
    const TCSchematicObjectData& record = view->GetManager()->GetObjectAt(size_t(resistor)).record;
    EXPECT_EQ(record.PinAt(0).PartAt(TCSchematicPinData::kPinName).text, "IN");
  }
  EXPECT_TRUE(doc->IsModified());
}

// A ground renamed through its dialog names the wire at its pin after it
// in every view of the page, whether its body or its pin was edited (the
// pin through the connector pin's own naming).
TEST_F(DocumentPropertiesTest, AGroundEditRenamesItsWiresInEveryView) {
  struct Case {
    const char* what;
    bool atPin;
    const char* name;
  };
  const Case cases[] = {{"the body", false, "AGND"}, {"the pin", true, "DGND"}};
  const auto ground = int32_t(CountA());
  ASSERT_EQ(doc->PlaceObject(a, Page(), 300, 200, kGroundEntry, 0), 4);
  ASSERT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kPropsLeft, 300, 200), 0);
  ASSERT_EQ(CountA(), size_t(ground) + 1);
  ASSERT_EQ(CountB(), size_t(ground) + 1);
  const LentCanvas lentA(a->GetManager());
  const LentCanvas lentB(b->GetManager());
  // A wire from the ground's pin, in each view where that view shows it.
  const auto wire = int32_t(CountA());
  for (HeadlessView* view : {a, b}) {
    const Point pin = view->GetManager()->GetObjectAt(size_t(ground)).pinObjects.at(0).screenRect.CenterPoint();
    ASSERT_NE(view->GetManager()->AddWire(nullptr, pin.x, pin.y, pin.x, pin.y - 40), nullptr);
  }
  ASSERT_EQ(CountA(), size_t(wire) + 1);
  // Low in the ground's symbol, away from the wire that leaves its pin
  // upwards.
  const Rect groundRect = a->GetManager()->GetObjectAt(size_t(ground)).GetRectWithParts();
  const Point groundBody((groundRect.left + groundRect.right) / 2, groundRect.bottom - 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.sheetCaptions.clear();
    doc->SetModifiedFlag(false);
    const std::string name = c.name;
    ui.QueueSheet([name](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      run.Controls(0).SetText(TCConnectorPage::kName, name);
      sheet.PressOk();
      return sheet.GetResult();
    });
    if (c.atPin) {
      // The pin lies under the wire's end: its editor is given the pin's hit.
      TCHitTestResult pinHit;
      pinHit.objectIndex = ground;
      pinHit.hitPart = 4;
      pinHit.pinIndex = 0;
      doc->EditPin(a->GetManager(), a, pinHit);
    } else {
      doc->EditObjectAt(a, groundBody.x, groundBody.y, 0);
    }
    ASSERT_EQ(ui.sheetCaptions.size(), 1u) << "the ground's dialog opened";
    for (HeadlessView* view : {a, b}) {
      EXPECT_EQ(view->GetManager()->GetObjectAt(size_t(wire)).GetLabelText(kWireNetLabel), c.name)
          << (view == a ? "view A" : "view B");
      EXPECT_EQ(view->GetManager()->GetObjectAt(size_t(ground)).record.PinAt(0).PartAt(4).text, c.name);
    }
    EXPECT_TRUE(doc->IsModified());
  }
}

// A source that lost its source record cannot be edited: the user is told
// of an internal error and nothing changes.
TEST_F(DocumentPropertiesTest, ASourceWithoutItsRecordTellsOfAnInternalError) {
  const auto source = int32_t(CountA());
  ASSERT_EQ(doc->PlaceObject(a, Page(), 300, 200, kSourceEntry, 0), 4);
  ASSERT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kPropsLeft, 300, 200), 0);
  ASSERT_EQ(CountA(), size_t(source) + 1);
  a->GetManager()->GetObjectAt(size_t(source)).record.sourceData.reset();
  a->GetManager()->SelectObjectAt(source, false);
  Point at;
  ASSERT_TRUE(a->GetManager()->GetSelectedItemPosition(at));
  a->GetManager()->DeselectAll(false);
  doc->SetModifiedFlag(false);
  doc->EditObjectAt(a, at.x, at.y, 0);
  EXPECT_TRUE(ui.sheetCaptions.empty());
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, "Internal program error: Invalid Generater Pointer");
  EXPECT_FALSE(doc->IsModified());
}

// The engine channel of each document as a list of the changes posted on
// it while its engine lives.
struct PostedChange {
  const TCVelmoranthDoc* channel;
  std::string device;
  float value;
  int32_t extra;
  bool operator==(const PostedChange&) const = default;
};

class RecordingRunner final : public TCDocumentRunner {
 public:
  RecordingRunner(const TCVelmoranthDoc& doc, std::vector<PostedChange>& posted, const bool& live)
      : doc_(doc), posted_(posted), live_(live) {}
  void Run(TCVelmoranthViewPort*, bool) override {}
  void RunDebugMode(TCVelmoranthViewPort*, bool) override {}
  void OnStopSimulation() override {}
  void TerminateEngine() override {}
  void OnPauseContinueSimulation() override {}
  void OnCreateNetlist() override {}
  bool IsRunActive() const override { return live_; }
  bool HasLiveEngine() override { return live_; }
  bool IsPaused() const override { return false; }
  void PostParameterChange(const std::string& device, float value, int32_t extra) override {
    // A runner posts whatever it is given: what reaches it is what the
    // document decided to send.
    posted_.push_back({&doc_, device, value, extra});
  }

 private:
  const TCVelmoranthDoc& doc_;
  std::vector<PostedChange>& posted_;
  const bool& live_;
};

class DocumentRealtimeChangeTest : public DocumentPropertiesTest {
 protected:
  void SetUp() override {
    DocumentPropertiesTest::SetUp();
    previousMaker = InstallRunnerMaker([this](TCVelmoranthDoc& owner) {
      return std::make_unique<RecordingRunner>(owner, posted, engineLive);
    });
    doc->GetAnalysisSetup()->Transient.RealTimeChanges = 1;
    // A run's road exists from its F5 on; an edit never makes one.
    EXPECT_NE(doc->GetRunner(), nullptr);
    designator = a->GetManager()->GetObjectAt(size_t(resistor)).GetLabelText(3);
    for (char& c : designator) c = char(std::tolower(static_cast<unsigned char>(c)));
  }
  void TearDown() override {
    InstallRunnerMaker(std::move(previousMaker));
    DocumentPropertiesTest::TearDown();
  }
  void ConfirmResistance(const std::string& value) {
    QueueResistance(value, true);
    doc->EditObjectAt(a, body.x, body.y, 0);
  }
  // A placed source with a source record of default texts; the caller
  // sets its component kind and texts.
  TCSchematicObject& PlaceSource(int32_t x, int32_t y) {
    const auto index = CountA();
    EXPECT_EQ(doc->PlaceObject(a, Page(), x, y, kSourceEntry, 0), 4);
    EXPECT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kPropsLeft, x, y), 0);
    EXPECT_EQ(CountA(), index + 1);
    TCSchematicObject& source = a->GetManager()->GetObjectAt(index);
    if (!source.record.sourceData) source.record.sourceData = std::make_unique<TCGeneratorData>();
    return source;
  }

  std::vector<PostedChange> posted;
  bool engineLive = true;
  std::string designator;
  TCRunnerMaker previousMaker;
};

TEST_F(DocumentRealtimeChangeTest, AConfirmedResistanceReachesTheLiveEngine) {
  doc->GetAnalysisSetup()->Transient.RealTimeChanges = 0;
  ConfirmResistance("3k");
  EXPECT_TRUE(posted.empty()) << "the option is off";
  doc->GetAnalysisSetup()->Transient.RealTimeChanges = 1;
  ConfirmResistance("0");
  EXPECT_TRUE(posted.empty()) << "a resistor of no value";
  engineLive = false;
  ConfirmResistance("4k7");
  EXPECT_TRUE(posted.empty()) << "no engine runs: nothing waits for the next one";
  engineLive = true;
  ConfirmResistance("2k");
  EXPECT_EQ(posted, (std::vector<PostedChange>{{doc, designator, 2000.0f, 0}}));
  // Only the property sheet's passive step skips a zero: a value sent
  // goes as it is.
  posted.clear();
  doc->SendParameterChange("R1", 0.0f, 0);
  EXPECT_EQ(posted, (std::vector<PostedChange>{{doc, "r1", 0.0f, 0}}));
}

TEST_F(DocumentRealtimeChangeTest, AnEditMakesNoRunRoad) {
  // The maker counts the run roads made: an edit with no run going on
  // asks for none.
  int made = 0;
  TCRunnerMaker recording = InstallRunnerMaker([&made](TCVelmoranthDoc&) -> std::unique_ptr<TCDocumentRunner> {
    ++made;
    return nullptr;
  });
  TCVelmoranthDoc* fresh = NewDocument();
  ASSERT_NE(fresh, nullptr);
  fresh->GetAnalysisSetup()->Transient.RealTimeChanges = 1;
  fresh->SendParameterChange("R1", 2000.0f, 0);
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(posted.empty());
  InstallRunnerMaker(std::move(recording));
}

TEST_F(DocumentRealtimeChangeTest, SourcesSendTheValuesOfTheirShape) {
  TCSchematicObject& source = PlaceSource(300, 200);
  ASSERT_TRUE(source.record.sourceData);
  TCGeneratorData& data = *source.record.sourceData;
  std::string name = source.GetLabelText(3);
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  data.dc.dcText = "0";
  data.pulse = {};
  data.pulse.initialValueText = "1";
  data.pulse.pulsedValueText = "5";
  data.pulse.delayText = "0";
  data.pulse.riseTimeText = "2n";
  data.pulse.fallTimeText = "3n";
  data.pulse.pulseWidthText = "1u";
  data.pulse.periodText = "2.5u";
  data.sine = {};
  data.sine.offsetText = "0";
  data.sine.amplitudeText = "2";
  data.sine.frequencyText = "1k";
  data.sine.delayText = "0";
  data.sine.dampingText = "0";
  data.exponential = {};
  data.exponential.initialValueText = "0";
  data.exponential.pulsedValueText = "5";
  data.exponential.riseDelayText = "1u";
  data.exponential.riseTimeConstantText = "2u";
  data.exponential.fallDelayText = "10u";
  data.exponential.fallTimeConstantText = "3u";
  data.sffm.offset = 0.25;
  data.sffm.offsetText = "7";  // the stored number goes, not this text
  data.sffm.amplitudeText = "1";
  data.sffm.carrierFrequencyText = "1Meg";
  data.sffm.modulationIndexText = "0.5";
  data.sffm.signalFrequencyText = "1k";
  const struct {
    const char* why;
    uint8_t kind;
    std::vector<std::pair<float, int32_t>> sent;
  } cases[] = {
      {"a DC voltage of 0 V", 21, {{0.0f, -1}}},
      {"a DC current of 0 A", 27, {{0.0f, -1}}},
      {"a pulse: seven values, its zero delay too",
       23,
       {{1.0f, 0}, {5.0f, 1}, {0.0f, 2}, {2e-9f, 3}, {3e-9f, 4}, {1e-6f, 5}, {2.5e-6f, 6}}},
      {"a sine of offset 0: the zero goes", 22, {{0.0f, 0}, {2.0f, 1}, {1e3f, 2}, {0.0f, 3}, {0.0f, 4}}},
      {"an exponential current", 30,
       {{0.0f, 0}, {5.0f, 1}, {1e-6f, 2}, {2e-6f, 3}, {1e-5f, 4}, {3e-6f, 5}}},
      {"an SFFM source", 26, {{0.25f, 0}, {1.0f, 1}, {1e6f, 2}, {0.5f, 3}, {1e3f, 4}}},
      {"a piecewise-linear voltage", 25, {}},
      {"a piecewise-linear current", 31, {}},
      {"no source kind", 40, {}},
  };
  for (const auto& c : cases) {
    posted.clear();
    source.record.componentKind = c.kind;
    doc->SendSourceValues(&source);
    std::vector<PostedChange> expected;
    for (const auto& [value, index] : c.sent) expected.push_back({doc, name, value, index});
    EXPECT_EQ(posted, expected) << c.why;
  }
  posted.clear();
  source.record.sourceData.reset();
  doc->SendSourceValues(&source);
  doc->SendSourceValues(nullptr);
  EXPECT_TRUE(posted.empty()) << "no source record";
}

// A sub-schematic has no engine of its own: its parts go out on the root's
// channel, named with its instance id.
TEST_F(DocumentRealtimeChangeTest, ASubSchematicPartGoesOutOnTheRootsChannel) {
  TCVelmoranthDoc* child = NewDocument();
  ASSERT_NE(child, nullptr);
  child->SetParent(doc);
  child->SetHierarchicalId("X1");
  child->GetAnalysisSetup()->Transient.RealTimeChanges = 1;
  ASSERT_EQ(child->GetRootDocument(), doc);
  child->SendParameterChange("R3", 1500.0f, 0);
  EXPECT_EQ(posted, (std::vector<PostedChange>{{doc, "r3:x1", 1500.0f, 0}}));
  child->ClearParent();
}


// One resistor's sheet confirmed with OK while more parts are selected:
// every selected resistor, on either page and whichever view selected it,
// takes its labels and flags but keeps its own designator; parts of
// another type are left alone; each changed value reaches the engine.
TEST_F(DocumentRealtimeChangeTest, AnEditReachesEverySelectedPartOfItsTypeInEveryCopy) {
  struct Added {
    const char* why;
    int entry;
    const char* designator;
    bool onOtherPage;
    bool extraLabel;
    bool selectedInB;  // else in view A (or the other page's view)
  };
  const Added added[] = {
      {"a resistor selected in the second view only", kResistorEntry, "R7", false, false, true},
      {"a resistor on the other page", kResistorEntry, "R8", true, false, false},
      {"a capacitor: another device type", kCapacitorEntry, "C1", false, false, false},
      {"a resistor with one label more", kResistorEntry, "R9", false, true, false},
  };
  std::vector<int32_t> index;
  for (const Added& p : added) {
    TCSchematicObjectData record = PlacedRecord(p.entry, p.designator);
    record.LabelAt(2).text = "1k";
    record.storedFlag = 0;
    if (p.extraLabel) record.SetLabelCount(record.LabelCount() + 1);
    std::vector<HeadlessView*> views = p.onOtherPage ? std::vector<HeadlessView*>{other} : std::vector<HeadlessView*>{a, b};
    const int32_t at = views.front()->GetManager()->AddObjectCopy(record);
    ASSERT_GE(at, 0) << p.why;
    for (HeadlessView* v : views) {
      if (v != views.front()) ASSERT_EQ(v->GetManager()->AddObjectCopy(record), at);
    }
    (p.selectedInB ? b : views.front())->GetManager()->SelectObjectAt(at, false);
    index.push_back(at);
  }
  a->GetManager()->SelectObjectAt(resistor, false);
  ConfirmResistance("2k");
  const auto label = [&](HeadlessView* v, size_t i, size_t l) {
    return v->GetManager()->GetObjectAt(size_t(index[i])).GetLabelText(l);
  };
  const auto record = [&](HeadlessView* v, size_t i) -> const TCSchematicObjectData& {
    return v->GetManager()->GetObjectAt(size_t(index[i])).record;
  };
  for (HeadlessView* v : {a, b}) {
    SCOPED_TRACE(v == a ? "view A" : "view B");
    EXPECT_EQ(label(v, 0, 2), "2k") << added[0].why;
    EXPECT_EQ(label(v, 0, 3), "R7") << "its own designator";
    EXPECT_EQ(record(v, 0).storedFlag, 1) << "the record's flags follow";
    EXPECT_EQ(label(v, 2, 2), "1k") << added[2].why;
    EXPECT_EQ(record(v, 2).storedFlag, 0) << added[2].why;
    EXPECT_EQ(label(v, 3, 2), "1k") << "no label changes with another label count";
    EXPECT_EQ(record(v, 3).storedFlag, 1) << "but the flags do";
  }
  EXPECT_EQ(label(other, 1, 2), "2k") << added[1].why;
  EXPECT_EQ(label(other, 1, 3), "R8");
  EXPECT_TRUE(doc->IsModified());
  // The engine hears of the edited part and of every part that took its
  // value, each once; never of the capacitor.
  const auto sent = [&](const std::string& device) {
    return std::count_if(posted.begin(), posted.end(), [&](const PostedChange& c) { return c.device == device; });
  };
  EXPECT_EQ(sent(designator), 1);
  EXPECT_EQ(sent("r7"), 1);
  EXPECT_EQ(sent("r8"), 1);
  EXPECT_EQ(sent("c1"), 0);
  for (const PostedChange& change : posted) {
    if (change.device != "r9") EXPECT_FLOAT_EQ(change.value, 2000.0f) << change.device;
  }
}

}  // namespace
}  // namespace vel::testing
