/*
 * Maps the command ids of a waveform window to small handlers through one constant table, which
 * holds for each id its text, its action and its optional tests for enabled and checked. Running
 * and updating look the id up there first and fall back to the owner commands, then to the
 * forwarded ones. Most handlers reach the document or the page through the view and do nothing
 * when it is missing; several store the mode the document answers back in the view. The plot
 * commands share one routine, which computes a missing spectrum before showing it.
 */
#include "waveforms/document/waveform_view_commands.h"

#include <array>
#include <vector>

#include "dialogs/sheets/text_dialogs.h"
#include "document/result_list_commands.h"
#include "document/velmoranth_doc.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/guarded.h"
#include "platform/ui_services.h"
#include "results/model/output_waveform_data.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/records/schematic_object_data.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/waveform_graphics_manager.h"
#include "waveforms/document/waveform_forwarded_commands.h"
#include "waveforms/document/waveform_owner_commands.h"

namespace vel {
namespace {

namespace cmd = waveform_command;
using ScrollKey = TCOutputWaveformDoc::ScrollKey;

// Index of the built-in entry that carries the text to place; PlaceText both edits the entry and
// places it by this number.
constexpr int kTextEntry = 15;
constexpr const char* kPlacingText = "Placing text on the schematic";

TCOutputWaveformDoc* DocOf(const TCOutputWaveformViewPort& view) { return view.GetDocument(); }

// Null without a document or without a first run, so callers need only the one test.
TCOutputWaveformData* FirstRunOf(const TCOutputWaveformViewPort& view) {
  TCOutputWaveformDoc* doc = DocOf(view);
  return doc == nullptr ? nullptr : doc->GetFirstOwnerRun();
}

// These numbers are also positions in a run's record list and the template arguments in the table
// below: plot 10 is computed from plot 3, and plot 11 from plot 1.
constexpr int32_t kTransientPlot = 3;
constexpr int32_t kACPlot = 1;
constexpr int32_t kSpectrumPlot = 10;
constexpr int32_t kInverseSpectrumPlot = 11;

// The plot a computed one is worked out from; -1 for a plot the engine
// writes itself.
int32_t SourceOfComputedPlot(int32_t t) {
  if (t == kSpectrumPlot) return kTransientPlot;
  if (t == kInverseSpectrumPlot) return kACPlot;
  return -1;
}

// The first signal stands for the whole record: a record that exists but whose first signal has no
// values counts as empty.
bool HoldsPoints(const TCOutputWaveformData& run, int32_t t) {
  const int at = run.FindRecord(t);
  if (at < 0) return false;
  const std::vector<TCSignal>& signals = run.Records[size_t(at)].Signals;
  return !signals.empty() && !signals[0].Values.IsEmpty();
}

// A spectrum asked for before it was worked out is worked out from its
// source plot first, as the schematic's "Calculate FFT/IFFT Data" does:
// its graph then shows it rather than an empty frame.
void EnsureComputedPlot(TCOutputWaveformDoc& doc, const TCOutputWaveformData& run, int32_t t) {
  const int32_t source = SourceOfComputedPlot(t);
  // Leaves when the engine writes the plot itself, when its points are already there, or when the
  // source has none. For plot 10 this means that work starts only if record 10 is empty and record
  // 3 has points.
  if (source < 0 || HoldsPoints(run, t) || !HoldsPoints(run, source)) return;
  // The result needs its own slot: plot 10 requires at least 11 records, plot 11 at least 12.
  if (run.Records.size() <= size_t(t)) return;
  TCWaveformDataRuns* runs = doc.GetRuns();
  if (runs == nullptr) return;
  Ui().SetWaitCursor(true);
  try {
    runs->ComputeFFTAllRuns(t, source);
  } catch (...) {
    // The cursor is restored here as well, since an exception skips the normal reset below.
    Ui().SetWaitCursor(false);
    throw;
  }
  Ui().SetWaitCursor(false);
}

// The plot-type commands: the view shows plot type t, its graph made from
// the first owner run's record of t; the selectable ones first take the
// signal choice of the plot the view showed when t has none of its own.
void ShowPlot(TCOutputWaveformViewPort& view, int32_t t, bool carrySelection) {
  TCOutputWaveformDoc* doc = DocOf(view);
  TCOutputWaveformData* run = FirstRunOf(view);
  TCWaveformGraphicsManager* page = view.GetPage();
  if (doc == nullptr || run == nullptr || page == nullptr) return;
  // Read before SetPlotType overwrites it, because the signal choice is carried over from this
  // plot.
  const int32_t previous = view.GetPlotType();
  // A choice already made for t is kept. Otherwise, going from plot 3 to plot 1 calls
  // SelectDefaultSignals(1, 3); a previous type outside 0 to kNoPlotType - 1 has no choice to
  // give.
  if (carrySelection && !run->HasSelectedSignals(t) && previous >= 0 &&
      previous < TCOutputWaveformDoc::kNoPlotType) {
    if (TCWaveformDataRuns* runs = doc->GetRuns()) runs->SelectDefaultSignals(t, previous);
  }
  // Must precede the record lookup and the graph, so that a spectrum worked out just now is what
  // the graph is made from.
  EnsureComputedPlot(*doc, *run, t);
  view.SetPlotType(t);
  // Without a record the view still changes to plot type t, but no graph is added or updated.
  const int at = run->FindRecord(t);
  if (at >= 0) page->AddOrUpdateGraph(&run->Records[size_t(at)].Header);
}

// The table stores plain function addresses, so plot type and carrying are fixed at compile time:
// ShowPlotCommand<3, true> calls ShowPlot(view, 3, true).
template <int32_t T, bool Carry>
void ShowPlotCommand(TCOutputWaveformViewPort& view) {
  ShowPlot(view, T, Carry);
}

// Tests the page and the run as ShowPlot does, and also asks for a record, so an enabled command
// does not end in ShowPlot's early return.
template <int32_t T>
bool HasPlot(const TCOutputWaveformViewPort& view) {
  const TCOutputWaveformData* run = FirstRunOf(view);
  return view.GetPage() != nullptr && run != nullptr && run->HasRecord(T);
}


TCVelmoranthDoc* OwnerOf(const TCOutputWaveformViewPort& view) {
  TCOutputWaveformDoc* doc = DocOf(view);
  return doc != nullptr ? doc->GetOwnerDocument() : nullptr;
}
// The command id itself is the template argument and tells ShowResultList which list is wanted;
// the view's plot type and graphs are not touched.
template <int32_t Command>
void ShowResultListOf(TCOutputWaveformViewPort& view) {
  ShowResultList(OwnerOf(view), Command);
}
template <int32_t Command>
bool CanShowResultListOf(const TCOutputWaveformViewPort& view) {
  return view.GetPage() != nullptr && CanShowResultList(OwnerOf(view), Command);
}
bool HasPage(const TCOutputWaveformViewPort& view) { return view.GetPage() != nullptr; }
bool ShowsAPlot(const TCOutputWaveformViewPort& view) {
  return view.GetPage() != nullptr && view.GetPlotType() > 0;
}

// Rows with this action still claim their id: the command counts as handled and is not passed on
// to the owner or forwarded commands.
void Nothing(TCOutputWaveformViewPort&) {}

// The document decides which mode the view goes to. Both placing commands also call this to end
// whatever was under way before they start.
void Cancel(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) view.SetMode(doc->Cancel(&view));
}

void Delete(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) view.SetMode(doc->DeleteSelection(&view));
}

void SelectEverything(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) view.SetMode(doc->SelectAll(&view));
}

void ZoomIn(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) doc->ZoomIn(&view);
}
void ZoomOut(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) doc->ZoomOut(&view);
}
bool CanZoomIn(const TCOutputWaveformViewPort& view) {
  const TCOutputWaveformDoc* doc = DocOf(view);
  return doc != nullptr && doc->CanZoomIn(&view);
}
bool CanZoomOut(const TCOutputWaveformViewPort& view) {
  const TCOutputWaveformDoc* doc = DocOf(view);
  return doc != nullptr && doc->CanZoomOut(&view);
}

// One handler serves all six scroll keys; the key is a template argument for the same reason as
// the plot type above.
template <ScrollKey K>
void ScrollKeyCommand(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) doc->ScrollByKey(&view, K);
}

void NewView(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) doc->OpenNewView(&view);
}

void RedrawActiveGraph(TCOutputWaveformViewPort& view) {
  if (TCWaveformGraphicsManager* page = view.GetPage()) page->RedrawActiveGraph();
}

void AutoScale(TCOutputWaveformViewPort& view) {
  if (TCWaveformGraphicsManager* page = view.GetPage()) page->AutoScaleActiveGraph();
}

void PlaceGraph(TCOutputWaveformViewPort& view) {
  TCOutputWaveformDoc* doc = DocOf(view);
  if (doc == nullptr || view.GetPage() == nullptr) return;
  // Ends the current operation first; the status text follows, so that it is not replaced by
  // anything Cancel shows.
  Cancel(view);
  Ui().SetStatusText(TCSchematicManager::EditingStatusText(410));
  doc->PlaceObject(&view, TCSchematicObjectData::kGraphObject, -1);
}

void PlaceText(TCOutputWaveformViewPort& view) {
  TCOutputWaveformDoc* doc = DocOf(view);
  if (doc == nullptr || view.GetPage() == nullptr) return;
  // A reference to the shared database entry, not a copy: PlaceObject receives only the index, so
  // the typed text must reach it through this entry.
  TCSchematicObjectData& entry = GetVelmoranthDataBase().BuiltinEntryAt(kTextEntry);
  TCAddText1 dialog;
  dialog.SetText(entry.text);
  // Leaving the dialog without OK returns before Cancel, so the entry and the operation under way
  // stay as they were.
  if (dialog.DoModal() != kIdOk) return;
  const std::string text = dialog.GetText();
  // Text that is empty or made up only of spaces, tabs and line ends is refused: the search then
  // finds no other character and answers npos.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
  // Kept as typed: the next text starts from it.
  entry.text = text;
  Cancel(view);
  doc->PlaceObject(&view, kTextEntry, -1);
  Ui().SetStatusText(kPlacingText);
}

void ClearWaveforms(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) doc->ClearAllWaveforms(&view);
}

// Handled as a double click at the view's last recorded point, so it concerns what lies there and
// not necessarily the selection.
void Properties(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) doc->OnDoubleClick(&view, view.ViewData().m_lastPoint, 0);
}

void ToggleLoopGain(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) doc->ToggleLoopGain();
}
bool CanToggleLoopGain(const TCOutputWaveformViewPort& view) {
  const TCOutputWaveformDoc* doc = DocOf(view);
  return doc != nullptr && doc->CanToggleLoopGain();
}
bool LoopGainChecked(const TCOutputWaveformViewPort& view) {
  const TCOutputWaveformDoc* doc = DocOf(view);
  return doc != nullptr && doc->IsLoopGainChecked();
}

void Cut(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) view.SetMode(doc->CutSelection(&view));
}
void Copy(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) view.SetMode(doc->CopySelection(&view));
}
// The paste goes to the view's last recorded point, the same one Properties uses.
void Paste(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) view.SetMode(doc->PasteAtPoint(&view, view.ViewData().m_lastPoint));
}
// The order matters: the paste needs what the copy has just stored, and the view ends in the mode
// that the paste answers.
void CopyWithPaste(TCOutputWaveformViewPort& view) {
  Copy(view);
  Paste(view);
}
void CopyPicture(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) view.SetMode(doc->CopyPageToClipboard(&view));
}
// Copy takes the hovered object alone, else the selection.
bool HasSelection(const TCOutputWaveformViewPort& view) {
  const TCWaveformGraphicsManager* page = view.GetPage();
  // A hovered object is enough to enable Cut, Copy and Copy With Paste, even when nothing is
  // selected.
  return page != nullptr && (page->HasSelection() || page->GetHoveredObject() != nullptr);
}
// The picture is of the whole selection.
bool HasPageSelection(const TCOutputWaveformViewPort& view) {
  const TCWaveformGraphicsManager* page = view.GetPage();
  return page != nullptr && page->HasSelection();
}
bool CanPaste(const TCOutputWaveformViewPort& view) {
  const TCOutputWaveformDoc* doc = DocOf(view);
  return view.GetPage() != nullptr && doc != nullptr && doc->CanPaste();
}

// Q edits what the user points at, for a window whose schematic is there.
void EditSelected(TCOutputWaveformViewPort& view) {
  TCOutputWaveformDoc* doc = DocOf(view);
  TCVelmoranthDoc* owner = doc != nullptr ? doc->GetOwnerDocument() : nullptr;
  // An owner alone is not enough, its root must be there too; HasOwnerRoot asks the same before
  // enabling the key.
  if (owner == nullptr || owner->GetRootDocument() == nullptr) return;
  doc->EditSelectedItem(&view);
}
bool HasOwnerRoot(const TCOutputWaveformViewPort& view) {
  const TCOutputWaveformDoc* doc = DocOf(view);
  TCVelmoranthDoc* owner = doc != nullptr ? doc->GetOwnerDocument() : nullptr;
  return view.GetPage() != nullptr && owner != nullptr && owner->GetRootDocument() != nullptr;
}

void WaveformColour(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) doc->SetWaveformColour(&view);
}
void GraphBackgroundColour(TCOutputWaveformViewPort& view) {
  if (TCOutputWaveformDoc* doc = DocOf(view)) doc->SetGraphBackgroundColour(&view);
}

// Plot types whose record slots are taken directly: the run must hold
// the slot.
template <int32_t T>
bool HasPlotSlot(const TCOutputWaveformViewPort& view) {
  const TCOutputWaveformData* run = FirstRunOf(view);
  // HasPlot goes first because it rules out a null run before the record list is read. For plot 10
  // the list must then hold at least 11 entries.
  return HasPlot<T>(view) && run->Records.size() > size_t(T);
}

// Columns are id, text, action, enabled test and checked test. A null enabled test means the
// command is available even without a page or document, so such an action must check for itself,
// as Cancel does; a null checked test means no check mark.
const std::array kTable = {
    WaveformCommandRow{cmd::kCancel, "&Cancel\tESC", &Cancel, nullptr, nullptr},
    WaveformCommandRow{cmd::kEscapeKey, "", &Cancel, nullptr, nullptr},
    WaveformCommandRow{cmd::kDelete, "&Delete\tDelete", &Delete, &HasPage, nullptr},
    WaveformCommandRow{cmd::kSelectAll, "Select A&ll\tCtrl+A", &SelectEverything, &HasPage, nullptr},
    WaveformCommandRow{cmd::kSelectAllKey, "Select &All\tCtrl +A", &SelectEverything, &HasPage, nullptr},
    WaveformCommandRow{cmd::kZoomIn, "Zoom &In\ti", &ZoomIn, &CanZoomIn, nullptr},
    WaveformCommandRow{cmd::kZoomOut, "Zoom &Out\to", &ZoomOut, &CanZoomOut, nullptr},
    WaveformCommandRow{cmd::kZoomArea, "Zoom Area", &Nothing, nullptr, nullptr},
    WaveformCommandRow{cmd::kZoomCenter, "&Zoom Center", &Nothing, nullptr, nullptr},
    WaveformCommandRow{cmd::kScrollRight, "", &ScrollKeyCommand<ScrollKey::kRight>, nullptr, nullptr},
    WaveformCommandRow{cmd::kScrollDown, "", &ScrollKeyCommand<ScrollKey::kDown>, nullptr, nullptr},
    WaveformCommandRow{cmd::kScrollUp, "", &ScrollKeyCommand<ScrollKey::kUp>, nullptr, nullptr},
    WaveformCommandRow{cmd::kScrollLeft, "", &ScrollKeyCommand<ScrollKey::kLeft>, nullptr, nullptr},
    WaveformCommandRow{cmd::kScrollPageUp, "", &ScrollKeyCommand<ScrollKey::kPageUp>, nullptr, nullptr},
    WaveformCommandRow{cmd::kScrollPageDown, "", &ScrollKeyCommand<ScrollKey::kPageDown>, nullptr, nullptr},
    WaveformCommandRow{cmd::kSelectDC, "Select &DC Graph", &ShowPlotCommand<0, true>, &HasPlot<0>, nullptr},
    WaveformCommandRow{cmd::kSelectAC, "Select &AC Graph", &ShowPlotCommand<1, true>, &HasPlot<1>, nullptr},
    WaveformCommandRow{cmd::kSelectTransient, "Select &Transient Graph", &ShowPlotCommand<3, true>,
                       &HasPlot<3>, nullptr},
    WaveformCommandRow{cmd::kSelectNoise, "Select &Noise Graph", &ShowPlotCommand<2, true>, &HasPlot<2>,
                       nullptr},
    WaveformCommandRow{cmd::kSelectFourier, "Select &Fourier Graph", &ShowPlotCommand<4, true>,
                       &HasPlot<4>, nullptr},
    // Sensitivity and pole-zero results are numbers: the owner schematic
    // shows them in its list dialogs.
    WaveformCommandRow{cmd::kSelectSensitivity, "Select &Sensitivity Graph", &ShowResultListOf<cmd::kSelectSensitivity>,
                       &CanShowResultListOf<cmd::kSelectSensitivity>,
                       nullptr},
    WaveformCommandRow{cmd::kSelectPoleZero, "Select &Pole-Zero Graph", &ShowResultListOf<cmd::kSelectPoleZero>,
                       &CanShowResultListOf<cmd::kSelectPoleZero>,
                       nullptr},
    WaveformCommandRow{cmd::kSelectDistortion2, "Select 2nd/F1-F2 Dist Graph", &ShowPlotCommand<5, false>,
                       &HasPlot<5>, nullptr},
    WaveformCommandRow{cmd::kSelectDistortion3, "Select 3rd/F1+F2 &Dist. Graph",
                       &ShowPlotCommand<6, false>, &HasPlot<6>, nullptr},
    WaveformCommandRow{cmd::kSelectDistortion2F1F2, "Select 2F1+F2 &Dist. Graph",
                       &ShowPlotCommand<7, false>, &HasPlot<7>, nullptr},
    WaveformCommandRow{cmd::kSelectFFT, "Select Transient to Frequency FFT", &ShowPlotCommand<10, false>,
                       &HasPlotSlot<10>, nullptr},
    WaveformCommandRow{cmd::kSelectInverseFFT, "Select AC to Time Domain FFT", &ShowPlotCommand<11, false>,
                       &HasPlotSlot<11>, nullptr},
    WaveformCommandRow{cmd::kNewView, "&New View", &NewView, &HasPage, nullptr},
    WaveformCommandRow{cmd::kMagnify, "View a smaller details of the signal\nMagnify Waveform ",
                       &RedrawActiveGraph, &ShowsAPlot, nullptr},
    WaveformCommandRow{cmd::kReduce, "View a larger details of the signal\nReduce Waveform",
                       &RedrawActiveGraph, &ShowsAPlot, nullptr},
    WaveformCommandRow{cmd::kScrollWaveLeft, "Scroll Waveform Left\nScroll Waveform Left",
                       &RedrawActiveGraph, &ShowsAPlot, nullptr},
    WaveformCommandRow{cmd::kScrollWaveRight, "Scroll Waveform Right\nScroll Waveform Right",
                       &RedrawActiveGraph, &ShowsAPlot, nullptr},
    WaveformCommandRow{cmd::kScrollWaveDown, "Scroll Waveform &Down\nScroll Waveform Down",
                       &RedrawActiveGraph, &ShowsAPlot, nullptr},
    WaveformCommandRow{cmd::kScrollWaveUp, "Scroll Waveform Up\nScroll Waveform Up", &RedrawActiveGraph,
                       &ShowsAPlot, nullptr},
    WaveformCommandRow{cmd::kAutoScale, "&Auto Scale/Fit Graph\ta", &AutoScale, &HasPage, nullptr},
    WaveformCommandRow{cmd::kPlaceGraph, "Place New &Graph", &PlaceGraph, &HasPage, nullptr},
    WaveformCommandRow{cmd::kPlaceText, "&Place Text...", &PlaceText, &HasPage, nullptr},
    WaveformCommandRow{cmd::kClearAllWaveforms, "Clear All Waveforms", &ClearWaveforms, &HasPage, nullptr},
    WaveformCommandRow{cmd::kLoopGainPlot, "Enable Loop Gain Plot", &ToggleLoopGain, &CanToggleLoopGain,
                       &LoopGainChecked},
    WaveformCommandRow{cmd::kProperties, "Properties\tq", &Properties, &HasPage, nullptr},
    WaveformCommandRow{cmd::kAltR, "", &Nothing, nullptr, nullptr},
    WaveformCommandRow{cmd::kAltT, "", &Nothing, nullptr, nullptr},
    WaveformCommandRow{cmd::kWaveformColour, "Change Waveform Colour", &WaveformColour, &HasPage, nullptr},
    WaveformCommandRow{cmd::kGraphBackgroundColour, "Change Graph Background Colour", &GraphBackgroundColour,
                       &HasPage, nullptr},
    WaveformCommandRow{cmd::kEditSelectedKey, "", &EditSelected, &HasOwnerRoot, nullptr},
    WaveformCommandRow{cmd::kCut, "Cu&t\tCtrl+X", &Cut, &HasSelection, nullptr},
    WaveformCommandRow{cmd::kCopy, "&Copy\tCtrl+C", &Copy, &HasSelection, nullptr},
    WaveformCommandRow{cmd::kCopyWithPaste, "Copy With Paste\tC", &CopyWithPaste, &HasSelection, nullptr},
    WaveformCommandRow{cmd::kPaste, "&Paste\tCtrl+V", &Paste, &CanPaste, nullptr},
    WaveformCommandRow{cmd::kCopyPicture, "Copy to Clipboard", &CopyPicture, &HasPageSelection, nullptr},
};

}  // namespace

// The span looks into the constant table, so it stays valid as long as the program runs.
std::span<const WaveformCommandRow> WaveformCommandTable() { return kTable; }

const WaveformCommandRow* FindWaveformCommand(int32_t id) {
  // The first row with the id wins, so a second row with the same id would never be reached.
  for (const WaveformCommandRow& row : kTable) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

bool RunWaveformCommand(TCOutputWaveformViewPort& view, int32_t id) {
  const WaveformCommandRow* row = FindWaveformCommand(id);
  // Owner commands are asked before forwarded ones, and the second is asked only if the first
  // refuses the id. An id unknown to both answers false, which leaves it to the caller.
  if (row == nullptr) return RunWaveformOwnerCommand(view, id) || RunWaveformForwardedCommand(view, id);
  GuardedRun([&] {
    // The enabled test is repeated at run time, because a command can arrive after the state shown
    // in the menu has changed.
    if (row->enabled == nullptr || row->enabled(view)) row->run(view);
  });
  // True even if the command was disabled: the id belongs to this window and should not be looked
  // for elsewhere.
  return true;
}

bool UpdateWaveformCommand(const TCOutputWaveformViewPort& view, int32_t id, CommandState& state) {
  const WaveformCommandRow* row = FindWaveformCommand(id);
  if (row == nullptr) {
    // Same order as in RunWaveformCommand, so the state shown comes from the handler that would
    // run the command.
    return UpdateWaveformOwnerCommand(view, id, state) || UpdateWaveformForwardedCommand(view, id, state);
  }
  // Without a test the command is enabled; without a checked test, the line below leaves it
  // unchecked.
  state.enabled = Guarded(false, [&] { return row->enabled == nullptr || row->enabled(view); });
  state.checked = Guarded(false, [&] { return row->checked != nullptr && row->checked(view); });
  return true;
}

}  // namespace vel
