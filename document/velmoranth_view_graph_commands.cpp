// The graph commands of a schematic view: a graph placed on the schematic
// page shows one plot of the schematic's first run, is auto-scaled,
// recoloured and cleared as on a waveform page.

#include <optional>

#include "document/page_marks.h"
#include "document/result_list_commands.h"
#include "document/root_fft.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view.h"
#include "platform/color.h"
#include "platform/ui_services.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

constexpr int32_t kAutoScale = vel::view_command::kAutoScaleGraph;
constexpr int32_t kWaveformColour = 33354;
constexpr int32_t kGraphBackgroundColour = 33377;
constexpr int32_t kClearAllWaveforms = 33359;
constexpr int32_t kCalculateFFT = 33194;
constexpr int32_t kMagnify = 33083;
constexpr int32_t kReduce = 33084;
constexpr int32_t kScrollWaveLeft = 33077;
constexpr int32_t kScrollWaveRight = 33078;
constexpr int32_t kScrollWaveDown = 33082;
constexpr int32_t kScrollWaveUp = 33080;
constexpr int16_t kGraphKind = 2;
constexpr int32_t kTransientPlot = 3;
constexpr int32_t kACPlot = 1;
constexpr const char* kNotSupported = "Feature not currently supported";

// The plot-selection commands: plot type, whether the plot first takes the
// signal choice of the plot the view showed, and whether the graph shows
// the root schematic's runs rather than the page's own schematic's.
struct GraphSelection {
  int32_t id;
  int32_t plotType;
  bool carrySelection;
  bool rootRuns;
};
// Each row is matched by its id, so row order carries no meaning. For example, 33070 selects plot
// type 3, may carry the previous signal choice over and reads this document's own runs, while
// 33069 selects type 1 from the root document's runs.
constexpr GraphSelection kGraphSelections[] = {
    {33068, 0, true, false},   {33069, 1, true, true},    {33070, 3, true, false},  {33071, 2, true, false},
    {33072, 4, true, false},   {33165, 5, false, false},  {33075, 6, false, false}, {33166, 7, false, false},
    {33191, 10, false, false}, {33192, 11, false, true},
};

// The plot types whose record sits in the slot of their own number.
constexpr int32_t kSensitivityPlot = 10;
constexpr int32_t kPoleZeroPlot = 11;

// The result points into the static table, so it stays valid for the whole program; null means
// that the id is no plot selection.
const GraphSelection* FindGraphSelection(int32_t id) {
  for (const GraphSelection& selection : kGraphSelections) {
    if (selection.id == id) return &selection;
  }
  return nullptr;
}

// RunGraphCommand and UpdateGraphCommand both ask this first and answer false for an id it
// rejects. A new case in their switches is therefore never reached until its id is accepted here
// too.
bool IsGraphCommand(int32_t id) {
  switch (id) {
    case kAutoScale:
    case kWaveformColour:
    case kGraphBackgroundColour:
    case kClearAllWaveforms:
    case kCalculateFFT:
    case kMagnify:
    case kReduce:
    case kScrollWaveLeft:
    case kScrollWaveRight:
    case kScrollWaveDown:
    case kScrollWaveUp: return true;
    default: return FindGraphSelection(id) != nullptr || vel::IsResultListCommand(id);
  }
}

// No manager and no hovered object both count as not hovering a graph, so callers can pass
// GetManager() unchecked.
bool HoversAGraph(const TCSchematicManager* manager) {
  const TCSchematicObject* hovered = manager != nullptr ? manager->GetHoveredObject() : nullptr;
  return hovered != nullptr && hovered->objectKind == kGraphKind;
}

// The runs a plot-selection command shows.
TCWaveformDataRuns* SelectionRuns(TCVelmoranthDoc& doc, const GraphSelection& selection) {
  // Only the root lookup can give null here; the document's own runs always exist, though they may
  // hold no run 0, which callers test separately.
  TCVelmoranthDoc* owner = selection.rootRuns ? doc.GetRootDocument() : &doc;
  return owner != nullptr ? &owner->Data().m_runs : nullptr;
}

// The runs the root schematic holds, when it holds a run.
TCOutputWaveformData* RootFirstRun(TCVelmoranthDoc& doc) {
  TCVelmoranthDoc* root = doc.GetRootDocument();
  return root != nullptr ? root->Data().m_runs.GetRun(0) : nullptr;
}

}  // namespace

// The colour is asked for once and then applied in every view of this document that shows the same
// page number, because each view has its own manager lookup and pointer position.
void TCVelmoranthDoc::ApplyGraphColour(TCVelmoranthViewPort* view, bool background) {
  // Tested before the chooser opens, so a view of another document or one without a manager never
  // prompts the user.
  if (!IsOwnView(view) || view->GetManager() == nullptr) return;
  const std::optional<vel::Color> colour = vel::Ui().ChooseColour(vel::Color::Rgb(0, 0, 0));
  // An empty result ends the command with no view touched and the document not marked as modified.
  if (!colour) return;
  const int32_t page = view->GetManager()->GetPageNumber();
  bool applied = false;
  for (TCVelmoranthViewPort* each : m_views) {
    TCSchematicManager* manager = each->GetManager();
    if (manager == nullptr || manager->GetPageNumber() != page) continue;
    // Each view's own last point: the views may show the page scrolled
    // differently.
    const auto* schematicView = dynamic_cast<const TCVelmoranthView*>(each);
    // A port that is not a TCVelmoranthView has no last point to read here, so the document's last
    // mouse point is used instead.
    const vel::Point at = schematicView != nullptr ? schematicView->Data().m_lastPoint : GetLastMousePoint();
    if (background) {
      // The call stands left of the || so that it runs for each matching view. With the operands
      // swapped, the first success would short-circuit and the remaining views would keep their
      // old background.
      applied = manager->SetGraphBackgroundAtHover(at.x, at.y, *colour) || applied;
    } else {
      manager->SetSignalColourAtHover(at.x, at.y, int32_t(colour->ref));
      // For a waveform colour, success is taken from whether the manager hovers a graph, not from
      // the call above.
      applied = applied || HoversAGraph(manager);
    }
  }
  // The colours are saved with the page.
  if (applied) SetModifiedFlag();
}


void TCVelmoranthDoc::ChoosePageColour(TCVelmoranthViewPort* view) { ApplyGraphColour(view, true); }

void TCVelmoranthDoc::ChooseWaveformColour(TCVelmoranthViewPort* view) { ApplyGraphColour(view, false); }

// True means that the id belongs to the graph commands, even when a missing document or manager
// leaves nothing done; false leaves the id to the caller.
bool TCVelmoranthView::RunGraphCommand(int32_t id) {
  if (!IsGraphCommand(id)) return false;
  TCSchematicManager* manager = GetManager();
  if (doc_ == nullptr) return true;
  // Plot selections are served from the table before the switch, so they need no case there.
  if (const GraphSelection* selection = FindGraphSelection(id)) {
    SelectGraphPlot(selection->plotType, selection->carrySelection, SelectionRuns(*doc_, *selection));
    return true;
  }
  switch (id) {
    case kAutoScale:
      if (manager != nullptr) manager->AutoScaleActiveGraph();
      return true;
    case kWaveformColour: doc_->ChooseWaveformColour(this); return true;
    case kGraphBackgroundColour: doc_->ChoosePageColour(this); return true;
    case kClearAllWaveforms: vel::ClearPageMarks(*doc_, this); return true;
    case kCalculateFFT: vel::CalculateRootFFT(*doc_); return true;
    case kMagnify:
    case kReduce:
    case kScrollWaveLeft:
    case kScrollWaveRight:
      vel::ShowMessage(kNotSupported, vel::MessageIcon::Information);
      return true;
    // Unlike the horizontal scroll commands, the vertical ones also redraw the active graph once
    // the message has been shown.
    case kScrollWaveDown:
    case kScrollWaveUp:
      vel::ShowMessage(kNotSupported, vel::MessageIcon::Information);
      if (manager != nullptr) manager->RedrawActiveGraph();
      return true;
    default:
      if (vel::IsResultListCommand(id)) vel::ShowResultList(doc_, id);
      return true;
  }
}

bool TCVelmoranthView::UpdateGraphCommand(int32_t id, vel::CommandState& state) {
  if (!IsGraphCommand(id)) return false;
  // Disabled is the starting answer, so each early return below leaves the command disabled unless
  // a condition enables it.
  state.enabled = false;
  if (doc_ == nullptr) return true;
  if (const GraphSelection* selection = FindGraphSelection(id)) {
    const TCWaveformDataRuns* runs = SelectionRuns(*doc_, *selection);
    const TCOutputWaveformData* run = runs != nullptr ? runs->GetRun(0) : nullptr;
    // Tests the same first run that SelectGraphPlot will use. For 33070 this needs a manager and a
    // record of type 3 in run 0 of this document; for 33069, a record of type 1 in run 0 of the
    // root.
    state.enabled = GetManager() != nullptr && run != nullptr && run->HasRecord(selection->plotType);
    return true;
  }
  switch (id) {
    case kAutoScale:
    case kWaveformColour:
    case kGraphBackgroundColour:
    case kClearAllWaveforms: state.enabled = HoversAGraph(GetManager()); return true;
    case kCalculateFFT: {
      const TCOutputWaveformData* run = RootFirstRun(*doc_);
      // Either a transient record (3) or an AC record (1) in the root's first run is enough,
      // whichever page the view shows.
      state.enabled = run != nullptr && (run->HasRecord(kTransientPlot) || run->HasRecord(kACPlot));
      return true;
    }
    case kMagnify:
    case kReduce:
    case kScrollWaveLeft:
    case kScrollWaveRight:
    case kScrollWaveDown:
    // Enabled without looking at the manager, the hover or the runs; running them shows the
    // not-supported message.
    case kScrollWaveUp: state.enabled = true; return true;
    default:
      if (vel::IsResultListCommand(id)) state.enabled = vel::CanShowResultList(doc_, id);
      return true;
  }
}

// Does nothing without a manager or a first run, so the view then keeps its plot type. The caller
// must have checked doc_, as RunGraphCommand does, because the redraw at the end uses it directly.
void TCVelmoranthView::SelectGraphPlot(int32_t plotType, bool carrySelection, TCWaveformDataRuns* runs) {
  TCSchematicManager* manager = GetManager();
  TCOutputWaveformData* run = runs != nullptr ? runs->GetRun(0) : nullptr;
  if (manager == nullptr || run == nullptr) return;
  // Read before SetPlotType overwrites it, since the carry-over below needs the type the view
  // showed until now.
  const int32_t previous = GetPlotType();
  // An existing choice for the new type is never replaced. Going from type 3 to type 1 with no
  // signals selected for 1 calls SelectDefaultSignals(1, 3); a negative previous type, one from
  // kScratchPlotType upwards or the same type carries nothing.
  if (carrySelection && !run->HasSelectedSignals(plotType) && previous >= 0 &&
      previous < kScratchPlotType && previous != plotType) {
    runs->SelectDefaultSignals(plotType, previous);
  }
  // The view shows the plot type even when this run lacks its record: the
  // next run's graph is made for it.
  SetPlotType(plotType);
  // Types 10 and 11 index Records directly, so type 10 needs at least 11 entries; other types are
  // searched for. The range check that follows covers both a short list and a negative search
  // result.
  const int at = plotType == kSensitivityPlot || plotType == kPoleZeroPlot ? plotType : run->FindRecord(plotType);
  if (at < 0 || size_t(at) >= run->Records.size()) return;
  // The manager receives the address of the header inside the run's own record, not of a copy made
  // here.
  manager->AddOrUpdateGraph(&run->Records[size_t(at)].Header);
  doc_->RedrawPage(this, manager);
}
