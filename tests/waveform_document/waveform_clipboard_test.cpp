// The clipboard and colour commands of a waveform page, the Q key, and the
// commands a waveform window hands on to its schematic.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "document/probe_settings.h"
#include "document/later_editor_hooks.h"
#include "document/program_options_link.h"
#include "document/schematic_clipboard_instance.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/dialog_results.h"
#include "platform/property_sheet.h"
#include "results/analysis/signal_analysis_sheet.h"
#include "platform/color.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/schematic_object_data.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_object.h"
#include "tests/support/dialog_answers.h"
#include "tests/waveform_document/waveform_document_fixture.h"
#include "waveforms/document/waveform_view_commands.h"

namespace vel::testing {
namespace {

using Event = TCOutputWaveformDoc::MouseEvent;

// Runs waveform page commands without a window and checks what they leave on the page, on the
// schematic clipboard and in the view's mode. A test makes a document with or without an owner
// schematic, drops graphs, selects them and then runs a command by its id; copy commands stay
// disabled until something is selected. Mode 4 is an object being placed, mode 5 a paste following
// the mouse, and 0 neither. An object still following the mouse already counts among the page's
// objects until Cancel takes it off. The clipboard, graphic settings and installed hooks are
// program-wide, so settings and hooks are put back at a test's end.
class WaveformClipboardTest : public WaveformDocumentTest {
 protected:
  ScopedBuiltinFixture started{BuiltinDrawings::Started};

  // One graph dropped on the first view of `graphs`; answers its index.
  static int32_t DropGraph(TCOutputWaveformDoc& graphs, Point at) {
    // The last point and the mouse press use the same place, so the graph is dropped where its
    // placing began. PlaceObject answers the mode it enters, 4.
    TCOutputWaveformViewPort* view = graphs.GetFirstView();
    view->ViewData().m_lastPoint = at;
    EXPECT_EQ(graphs.PlaceObject(view, TCSchematicObjectData::kGraphObject, -1), 4);
    graphs.RouteMouse(view, Event::kDown, 0, at);
    // Read before Cancel, which changes the page by taking off the copy that follows the mouse.
    const int32_t index = view->GetPage()->GetLastInsertedIndex();
    // The copy that follows the mouse after the drop goes.
    graphs.Cancel(view);
    return index;
  }

  // Lists the fourth label of each graph in page order. A copy still following the mouse is listed
  // too, which is how the paste tests see its name before it is dropped.
  static std::vector<std::string> DesignatorsOn(const TCWaveformGraphicsManager& page) {
    std::vector<std::string> designators;
    for (size_t i = 0; i < page.GetObjectCount(); ++i) {
      const TCSchematicObject& object = page.GetObjectAt(i);
      // Label 3 is read below, so an object needs at least four labels to be listed; other kinds
      // and shorter label lists are passed over.
      if (object.objectKind == TCSchematicObjectData::kGraphObject && object.record.LabelCount() > 3) {
        designators.push_back(object.record.LabelAt(3).text);
      }
    }
    return designators;
  }

  // Starts from a fresh state on each call, so nothing carries over between queries. The
  // expectation is that the view knows the id, which holds for a disabled command as well; a
  // failure prints the id.
  static CommandState StateOf(const TCOutputWaveformViewPort& view, int32_t id) {
    CommandState state;
    EXPECT_TRUE(UpdateWaveformCommand(view, id, state)) << id;
    return state;
  }
};

// Follows one graph through copy, paste, drop and Esc on a page with an owner. The page's count
// goes 1, 2 with the floating paste, 3 after the drop floats another, and back to 2 once Esc
// removes that one.
TEST_F(WaveformClipboardTest, APasteWithAnOwnerTakesTheOwnersNextDesignators) {
  TCVelmoranthDoc* owner = NewDocument();
  TCOutputWaveformDoc* graphs = NewGraphDoc(owner);
  TCOutputWaveformViewPort* view = graphs->GetFirstView();
  TCWaveformGraphicsManager& page = *view->GetPage();
  ASSERT_GE(DropGraph(*graphs, {200, 160}), 0);
  // Kept both as the base for the later counts and as the index of the first pasted object.
  const size_t placed = page.GetObjectCount();
  const std::vector<std::string> before = DesignatorsOn(page);
  ASSERT_EQ(before.size(), 1u);
  ASSERT_FALSE(before[0].empty());

  EXPECT_FALSE(StateOf(*view, waveform_command::kCopy).enabled) << "nothing selected";
  graphs->SelectAll(view);
  EXPECT_TRUE(StateOf(*view, waveform_command::kCopy).enabled);
  EXPECT_TRUE(RunWaveformCommand(*view, waveform_command::kCopy));
  EXPECT_TRUE(graphs->CanPaste());
  EXPECT_TRUE(StateOf(*view, waveform_command::kPaste).enabled);

  EXPECT_EQ(graphs->PasteAtPoint(view, {420, 300}), 5);
  EXPECT_EQ(view->GetMode(), 5);
  ASSERT_EQ(page.GetObjectCount(), placed + 1);
  // The drop leaves the copy and pastes a further one that follows the
  // mouse, each with a designator of its own.
  EXPECT_EQ(graphs->RouteMouse(view, Event::kDown, 0, {440, 320}), 5);
  ASSERT_EQ(page.GetObjectCount(), placed + 2);
  std::vector<std::string> after = DesignatorsOn(page);
  ASSERT_EQ(after.size(), 3u);
  // All three pairs are compared: the copy still floating must differ from the original as well as
  // from the copy just dropped.
  EXPECT_NE(after[1], after[0]);
  EXPECT_NE(after[2], after[1]);
  EXPECT_NE(after[2], after[0]);
  // Pasted objects come after those already on the page, so the old count is the index of the
  // dropped copy. Its fifth label holds the active state, and a pasted graph comes in inactive.
  const TCSchematicObject& pasted = page.GetObjectAt(placed);
  EXPECT_EQ(pasted.record.LabelAt(4).text, "Inactive");
  // Esc drops the copy still following the mouse.
  EXPECT_EQ(graphs->Cancel(view), 0);
  EXPECT_EQ(page.GetObjectCount(), placed + 1);
}

// Copies in one document and pastes in another, which works because both share the program's
// clipboard. Without an owner there is nothing to number from, so the same designator may stand on
// the page more than once.
TEST_F(WaveformClipboardTest, APasteWithoutOwnerKeepsTheHeldDesignators) {
  TCVelmoranthDoc* owner = NewDocument();
  TCOutputWaveformDoc* source = NewGraphDoc(owner);
  DropGraph(*source, {200, 160});
  // The source has an owner, so its graph has a designator to carry over. Using at() makes a page
  // without graphs throw here instead of reading past the end.
  const std::string designator = DesignatorsOn(*source->GetFirstView()->GetPage()).at(0);
  source->SelectAll(source->GetFirstView());
  source->CopySelection(source->GetFirstView());

  TCOutputWaveformDoc* lone = NewGraphDoc(nullptr);
  TCOutputWaveformViewPort* view = lone->GetFirstView();
  ASSERT_EQ(lone->PasteAtPoint(view, {100, 100}), 5);
  // Comparing the whole list also shows that the floating copy is the only graph on the new page.
  EXPECT_EQ(DesignatorsOn(*view->GetPage()), (std::vector<std::string>{designator}));
  lone->RouteMouse(view, Event::kDown, 0, {120, 120});
  // One entry is the dropped copy and the other is the next one following the mouse, both with the
  // held name.
  EXPECT_EQ(DesignatorsOn(*view->GetPage()), (std::vector<std::string>{designator, designator}));
  lone->Cancel(view);
}

TEST_F(WaveformClipboardTest, ADropFloatsAFurtherCopyOnlyWithRepeatPasting) {
  // A full copy of the settings, from which each case starts and which is put back at the end,
  // since later tests read the same settings.
  const GraphicSettings saved = GetGraphicSettings();
  struct Case {
    int32_t repeatPasting;
    int32_t modeAfterDrop;
    size_t floating;  // objects following the mouse after the drop
  };
  // With repeat pasting the page holds the original, the dropped copy and a floating one, 2 + 1 =
  // 3, and stays in mode 5. Without it the drop ends the paste at 2 objects and mode 0.
  for (const Case c : {Case{1, 5, 1}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.repeatPasting);
    GraphicSettings settings = saved;
    settings.draw.repeatPasting = c.repeatPasting;
    SetGraphicSettings(settings);
    TCOutputWaveformDoc* graphs = NewGraphDoc(nullptr);
    TCOutputWaveformViewPort* view = graphs->GetFirstView();
    DropGraph(*graphs, {200, 160});
    TCWaveformGraphicsManager& page = *view->GetPage();
    graphs->SelectAll(view);
    graphs->CopySelection(view);
    ASSERT_EQ(graphs->PasteAtPoint(view, {420, 300}), 5);
    EXPECT_EQ(graphs->RouteMouse(view, Event::kDown, 0, {440, 320}), c.modeAfterDrop);
    EXPECT_EQ(view->GetMode(), c.modeAfterDrop);
    EXPECT_EQ(page.GetObjectCount(), 2u + c.floating);
    // In the second case nothing is floating any more, so Cancel must leave both objects alone.
    graphs->Cancel(view);
    EXPECT_EQ(page.GetObjectCount(), 2u) << "the dropped copy stays";
  }
  SetGraphicSettings(saved);
}

TEST_F(WaveformClipboardTest, CutTakesTheSelectionOffThePageOntoTheClipboard) {
  TCOutputWaveformDoc* graphs = NewGraphDoc(nullptr);
  TCOutputWaveformViewPort* view = graphs->GetFirstView();
  DropGraph(*graphs, {200, 160});
  DropGraph(*graphs, {500, 400});
  TCWaveformGraphicsManager& page = *view->GetPage();
  ASSERT_EQ(page.GetObjectCount(), 2u);
  graphs->SelectAll(view);
  EXPECT_TRUE(RunWaveformCommand(*view, waveform_command::kCut));
  EXPECT_EQ(page.GetObjectCount(), 0u);
  TCSchematicManager* held = GetSchematicClipboard().GetPage();
  // The clipboard's page is a pointer, so it is checked before its objects are counted.
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetObjectCount(), 2u);
  // Paste with nothing selected pastes what is held.
  view->ViewData().m_lastPoint = {300, 300};
  // The command is given no point of its own, unlike PasteAtPoint, so the last mouse point is set
  // beforehand.
  EXPECT_TRUE(RunWaveformCommand(*view, waveform_command::kPaste));
  EXPECT_EQ(view->GetMode(), 5);
  // Both held graphs float together as one paste, taking the emptied page from 0 to 2. Cancel then
  // removes the pair and does not bring back what was cut.
  EXPECT_EQ(page.GetObjectCount(), 2u);
  graphs->Cancel(view);
  EXPECT_EQ(page.GetObjectCount(), 0u);
}

// One command does the work of a copy followed by a paste: the clipboard gets the single original
// and the page gets a second, floating graph. Cancel removes only the floating one.
TEST_F(WaveformClipboardTest, CopyWithPasteHoldsTheSelectionAndFloatsACopy) {
  TCOutputWaveformDoc* graphs = NewGraphDoc(nullptr);
  TCOutputWaveformViewPort* view = graphs->GetFirstView();
  DropGraph(*graphs, {200, 160});
  TCWaveformGraphicsManager& page = *view->GetPage();
  ASSERT_EQ(page.GetObjectCount(), 1u);
  EXPECT_FALSE(StateOf(*view, waveform_command::kCopyWithPaste).enabled) << "nothing selected";
  graphs->SelectAll(view);
  EXPECT_TRUE(StateOf(*view, waveform_command::kCopyWithPaste).enabled);
  view->ViewData().m_lastPoint = {400, 300};
  EXPECT_TRUE(RunWaveformCommand(*view, waveform_command::kCopyWithPaste));
  TCSchematicManager* held = GetSchematicClipboard().GetPage();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetObjectCount(), 1u);
  EXPECT_EQ(view->GetMode(), 5);
  EXPECT_EQ(page.GetObjectCount(), 2u) << "the original and the floating copy";
  graphs->Cancel(view);
  EXPECT_EQ(page.GetObjectCount(), 1u);
}

TEST_F(WaveformClipboardTest, CopyToClipboardTakesTheWholeSelection) {
  TCOutputWaveformDoc* graphs = NewGraphDoc(nullptr);
  TCOutputWaveformViewPort* view = graphs->GetFirstView();
  DropGraph(*graphs, {200, 160});
  EXPECT_FALSE(StateOf(*view, waveform_command::kCopyPicture).enabled) << "nothing selected";
  graphs->SelectAll(view);
  ASSERT_TRUE(StateOf(*view, waveform_command::kCopyPicture).enabled);
  DropGraph(*graphs, {500, 400});
  // Selected again so that the selection takes in the graph dropped since the first SelectAll; the
  // clipboard is expected to hold both.
  graphs->SelectAll(view);
  // Noted before the command because, unlike the copy with paste, this one must not start a paste.
  const int32_t mode = view->GetMode();
  EXPECT_TRUE(RunWaveformCommand(*view, waveform_command::kCopyPicture));
  // The picture is drawn from the objects the program's clipboard then
  // holds (a page without a window draws none); the page keeps its own.
  TCSchematicManager* held = GetSchematicClipboard().GetPage();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetObjectCount(), 2u);
  EXPECT_EQ(view->GetPage()->GetObjectCount(), 2u);
  EXPECT_EQ(view->GetMode(), mode) << "the view keeps its mode";
}

TEST_F(WaveformClipboardTest, TheColourCommandsRecolourTheGraphUnderTheLastPoint) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {1});
  TCOutputWaveformDoc* graphs = NewGraphDoc(owner);
  TCOutputWaveformViewPort* view = graphs->GetFirstView();
  // Showing plot type 1 builds the page's graph from the owner's run, so no graph is dropped by
  // hand here.
  graphs->SelectPlotType(view, 1);
  TCWaveformGraphicsManager& page = *view->GetPage();
  ASSERT_EQ(page.GetObjectCount(), 1u);
  TCSchematicObject& graph = page.GetObjectAt(0);
  ASSERT_NE(graph.record.waveformHeader, nullptr);
  const Rect box = graph.GetRectWithParts();
  // The middle of the graph's box, parts included, is certain to lie on the graph; the colour
  // commands find their graph by this point, not by the selection.
  view->ViewData().m_lastPoint = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  const Color original = graph.record.waveformHeader->BackgroundColour;
  const Color chosen = Color::Rgb(12, 200, 34);
  // If the two colours were equal, the later check could not tell a recoloured graph from an
  // untouched one.
  ASSERT_NE(original, chosen);

  // An empty answer stands for Cancel in the chooser. The command still reports itself handled.
  ui.QueueColour(std::nullopt);
  EXPECT_TRUE(RunWaveformCommand(*view, waveform_command::kGraphBackgroundColour));
  EXPECT_EQ(graph.record.waveformHeader->BackgroundColour, original) << "Cancel changes nothing";
  ui.QueueColour(chosen);
  EXPECT_TRUE(RunWaveformCommand(*view, waveform_command::kGraphBackgroundColour));
  EXPECT_EQ(graph.record.waveformHeader->BackgroundColour, chosen);
  // One preset is recorded each time the chooser opens, so two runs give two entries, the
  // cancelled one included.
  ASSERT_EQ(ui.colourPresets.size(), 2u);
  EXPECT_EQ(ui.colourPresets[0], Color::Rgb(0, 0, 0)) << "the chooser starts at black";

  // Far from any graph the colour goes nowhere.
  view->ViewData().m_lastPoint = {box.right + 900, box.bottom + 900};
  ui.QueueColour(Color::Rgb(1, 2, 3));
  RunWaveformCommand(*view, waveform_command::kGraphBackgroundColour);
  EXPECT_EQ(graph.record.waveformHeader->BackgroundColour, chosen);

  // The trace colour: the chooser, from black, and Cancel changes nothing.
  TCSignal& signal = owner->Data().m_runs.GetRun(0)->Records[1].Signals[1];
  // Record 1 is the plot type the run was given; its signal 0 is the frequency vector and signal 1
  // the trace.
  const Color trace = signal.MagnitudeColour;
  view->ViewData().m_lastPoint = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  EXPECT_TRUE(StateOf(*view, waveform_command::kWaveformColour).enabled);
  // Counted just before the run, so the check is for exactly one more chooser whatever was opened
  // earlier.
  const size_t asked = ui.colourPresets.size();
  ui.QueueColour(std::nullopt);
  EXPECT_TRUE(RunWaveformCommand(*view, waveform_command::kWaveformColour));
  ASSERT_EQ(ui.colourPresets.size(), asked + 1);
  EXPECT_EQ(ui.colourPresets.back(), Color::Rgb(0, 0, 0));
  EXPECT_EQ(signal.MagnitudeColour, trace);
}

TEST_F(WaveformClipboardTest, TheQKeyNeedsTheSchematicAndOpensTheSelectedGraphsSetup) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {1});
  // The null needs its cast because both entries of the braced list must have one type for the
  // loop to deduce it.
  for (TCVelmoranthDoc* ownerOrNone : {owner, static_cast<TCVelmoranthDoc*>(nullptr)}) {
    SCOPED_TRACE(ownerOrNone != nullptr ? "with owner" : "without owner");
    // Captions gather over both passes, so the first pass's sheet would otherwise be counted in
    // the second.
    ui.sheetCaptions.clear();
    TCOutputWaveformDoc* graphs = NewGraphDoc(ownerOrNone);
    TCOutputWaveformViewPort* view = graphs->GetFirstView();
    DropGraph(*graphs, {260, 180});
    EXPECT_TRUE(RunWaveformCommand(*view, waveform_command::kEditSelectedKey));
    EXPECT_TRUE(ui.sheetCaptions.empty()) << "nothing selected or hovered: nothing to edit";
    graphs->SelectAll(view);
    // The selection is the same in both passes, so the owner alone decides whether the key is
    // enabled.
    EXPECT_EQ(StateOf(*view, waveform_command::kEditSelectedKey).enabled, ownerOrNone != nullptr);
    // The sheet is cancelled: the graph stays as it was.
    ui.QueueSheet([](TCPropertySheet&) { return kIdCancel; });
    RunWaveformCommand(*view, waveform_command::kEditSelectedKey);
    if (ownerOrNone != nullptr) {
      EXPECT_EQ(ui.sheetCaptions, (std::vector<std::string>{"Waveform Setup"}));
    } else {
      EXPECT_TRUE(ui.sheetCaptions.empty());
    }
  }
}

// Checks each id on two windows, one without a schematic and one with, then runs a few of the
// commands to see what they reach. The owner has no results at first; they are given near the end
// to enable the FFT.
TEST_F(WaveformClipboardTest, ForwardedCommandsNeedTheSchematicAndLaterOnesStayDisabled) {
  TCVelmoranthDoc* owner = NewDocument();
  TCOutputWaveformDoc* lone = NewGraphDoc(nullptr);
  TCOutputWaveformDoc* owned = NewGraphDoc(owner);
  struct Case {
    int32_t id;
    bool withoutOwner;
    bool withOwner;
  };
  const Case cases[] = {
      {33300, true, true},    // New Text File
      {32780, false, true},   // the netlist
      {33178, false, true},   // the engine error log
      {33370, false, true},   // a report
      {33376, false, true},   // a report shown
      {33194, false, false},  // FFT: no transient or AC results
      // Run commands (the progress rate, a PCB netlist) go to the
      // schematic's runner, which this schematic has not.
      {33391, false, false},  {33226, false, false},
      {33415, false, true},   // the re-run files
      {33416, false, true},  {33417, false, true}, {33418, false, true}, {33421, false, true},
      {32877, false, true},   // the program options, shown for the owner's window
      {33386, false, true},   // the signal analysis sheet, on the root's settings
      {32983, false, true},   // the root's symbol file in the symbol editor
      {33382, true, true},    // Probe Mode: program-wide, with or without a schematic
      {33146, false, true},   // the test-point defaults, from the root's first window
  };
  std::vector<int> optionsPages;
  // The opener only notes the page asked for instead of showing the options. It holds a reference
  // to the local list, so the previous opener must be back before this test returns.
  const ProgramOptionsOpener previousOpener =
      InstallProgramOptionsOpener([&optionsPages](int page) { optionsPages.push_back(page); });
  for (const Case& c : cases) {
    EXPECT_EQ(StateOf(*lone->GetFirstView(), c.id).enabled, c.withoutOwner) << c.id;
    EXPECT_EQ(StateOf(*owned->GetFirstView(), c.id).enabled, c.withOwner) << c.id;
    // A disabled command is still the window's: it reaches no other window.
    if (!c.withoutOwner) {
      EXPECT_TRUE(RunWaveformCommand(*lone->GetFirstView(), c.id)) << c.id;
    }
  }
  // Probe Mode from a window without a schematic: the switch and its mark.
  const bool probing = ProbeModeOn();
  // The switch is flipped from one window and its mark read on the other, which shows both use a
  // single flag. Starting from off, the first run turns it on and the second, from the other
  // window, turns it off again, leaving the program as it was.
  EXPECT_TRUE(RunWaveformCommand(*lone->GetFirstView(), 33382));
  EXPECT_NE(ProbeModeOn(), probing);
  EXPECT_EQ(StateOf(*owned->GetFirstView(), 33382).checked, !probing);
  EXPECT_TRUE(RunWaveformCommand(*owned->GetFirstView(), 33382));
  EXPECT_EQ(ProbeModeOn(), probing);
  EXPECT_EQ(StateOf(*lone->GetFirstView(), 33382).checked, probing);
  // Without an owner the options are not this window's to show.
  EXPECT_TRUE(optionsPages.empty());
  // The loop above already ran this id on the window without an owner, so the single entry
  // expected next comes from this run alone.
  EXPECT_TRUE(RunWaveformCommand(*owned->GetFirstView(), 32877));
  EXPECT_EQ(optionsPages, std::vector<int>{-1});  // on the page last shown
  InstallProgramOptionsOpener(previousOpener);
  // The signal analysis sheet opens on the schematic's runs and settings.
  ui.sheetCaptions.clear();
  TCVelmoranthDoc* shownFor = nullptr;
  // The pointer stays null unless the sheet opened really is the analysis sheet, so the comparison
  // with the owner checks the sheet's kind as well as its document.
  ui.QueueSheet([&shownFor](TCPropertySheet& sheet) {
    if (auto* analysis = dynamic_cast<TCAnalysisMainPropPage*>(&sheet)) shownFor = analysis->Document;
    return kIdCancel;
  });
  EXPECT_TRUE(RunWaveformCommand(*owned->GetFirstView(), 33386));
  EXPECT_EQ(ui.sheetCaptions.size(), 1u);
  EXPECT_EQ(shownFor, owner);
  // Plot type 3 is the time-based record, a transient result, which is what the FFT command lacked
  // in the table above.
  GiveRuns(*owner, {3});
  EXPECT_TRUE(StateOf(*owned->GetFirstView(), 33194).enabled);
  EXPECT_TRUE(RunWaveformCommand(*owned->GetFirstView(), 33194));
  // The wait cursor must not stay on after the command returns.
  EXPECT_FALSE(ui.waitCursor);
}

TEST_F(WaveformClipboardTest, PlaceTextFloatsTheTypedTextUnlessItIsBlank) {
  TCOutputWaveformDoc* graphs = NewGraphDoc(nullptr);
  TCOutputWaveformViewPort* view = graphs->GetFirstView();
  view->ViewData().m_lastPoint = {150, 150};
  // A copy of the built-in entry's text, since the last case overwrites the entry itself.
  const std::string before = GetVelmoranthDataBase().BuiltinEntryAt(15).text;
  struct Case {
    std::optional<std::string> typed;  // nullopt: Cancel
    bool places;
  };
  // The case that places comes last: it leaves the view in mode 4 and changes the entry, after
  // which neither the expected mode 0 nor the saved text would hold for a further case.
  const Case cases[] = {{std::nullopt, false}, {std::string(" \t "), false}, {std::string("  gain"), true}};
  for (const Case& c : cases) {
    QueueOneTextAnswer(ui, c.typed);
    const size_t objects = view->GetPage()->GetObjectCount();
    EXPECT_TRUE(RunWaveformCommand(*view, waveform_command::kPlaceText));
    EXPECT_EQ(view->GetMode(), c.places ? 4 : 0);
    // The typed text counts as an object while it still follows the mouse, so the last case goes
    // from 0 to 1 and the final Cancel brings it back to 0.
    EXPECT_EQ(view->GetPage()->GetObjectCount(), objects + (c.places ? 1u : 0u));
    // The entry keeps the text as typed (leading blanks too) for the next.
    EXPECT_EQ(GetVelmoranthDataBase().BuiltinEntryAt(15).text, c.places ? *c.typed : before);
  }
  // Checked first because back() on an empty list is undefined.
  ASSERT_FALSE(ui.statusTexts.empty());
  EXPECT_EQ(ui.statusTexts.back(), "Placing text on the schematic");
  graphs->Cancel(view);
  EXPECT_EQ(view->GetPage()->GetObjectCount(), 0u);
}

TEST_F(WaveformClipboardTest, ADoubleClickOnEmptySpaceOpensTheSchematicsPageOptions) {
  std::vector<LaterEditor> reached;
  // The listener writes to the local list by reference, so the previous one is installed again
  // before the list goes out of scope.
  const LaterEditorListener previous =
      InstallLaterEditorListener([&](LaterEditor editor, const TCHitTestResult*) { reached.push_back(editor); });
  TCOutputWaveformDoc* lone = NewGraphDoc(nullptr);
  // No graph was dropped on this page, so the point lies on empty space.
  lone->OnDoubleClick(lone->GetFirstView(), {4000, 4000}, 0);
  EXPECT_TRUE(reached.empty()) << "without a schematic nothing opens";
  TCVelmoranthDoc* owner = NewDocument();
  TCOutputWaveformDoc* owned = NewGraphDoc(owner);
  owned->OnDoubleClick(owned->GetFirstView(), {4000, 4000}, 0);
  // The whole list is compared, so the double click must reach the page options once and no other
  // editor.
  EXPECT_EQ(reached, (std::vector<LaterEditor>{LaterEditor::kSchematicOptions}));
  InstallLaterEditorListener(previous);
}

}  // namespace
}  // namespace vel::testing
