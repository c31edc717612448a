/*
 * Shows a schematic's runs in a set of views, one plot type per view, and keeps that set in step
 * with the run's records. ShowResults drives the flow: views without a matching record are closed,
 * then a filtered list of plot types is walked, each type going to a view that has it or to a new
 * one, whose graph is made from the owner's first run. The owner is held by a weak link, so its
 * runs are looked up at each use. Views are borrowed pointers, and closing saves the layout before
 * their frames go.
 */
#include "waveforms/document/output_waveform_doc.h"

#include <algorithm>
#include <cmath>

#include "document/velmoranth_doc.h"
#include "platform/ui_services.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/plot_type_titles.h"
#include "schematic/schematic_object.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/waveform_graphics_manager.h"
#include "waveforms/document/waveform_template.h"

namespace {

bool AutoDisplayGraphsOn() {
  return GetVelmoranthGlobalData().ProgramOptions.General.AutoDisplayGraphs != 0;
}

// The wait cursor for the life of a scope.
class WaveformWaitCursor {
 public:
  WaveformWaitCursor() { vel::Ui().SetWaitCursor(true); }
  ~WaveformWaitCursor() { vel::Ui().SetWaitCursor(false); }
  WaveformWaitCursor(const WaveformWaitCursor&) = delete;
  WaveformWaitCursor& operator=(const WaveformWaitCursor&) = delete;
};

}  // namespace

TCOutputWaveformDoc::TCOutputWaveformDoc() {
  ownRuns_.SetRunCount(1, 8);
  versionInfo_.Copy(GetVelmoranthGlobalData().VersionInfo);
}

TCOutputWaveformDoc::~TCOutputWaveformDoc() = default;

bool TCOutputWaveformDoc::OnNewDocument() {
  firstDraw_ = true;
  loadedDamaged_ = false;
  return true;
}

// Answers true once after construction or OnNewDocument, for the document as a whole rather than
// for each view.
bool TCOutputWaveformDoc::TakeFirstDraw() {
  const bool first = firstDraw_;
  firstDraw_ = false;
  return first;
}

// ---- owner and runs -------------------------------------------------------------------

void TCOutputWaveformDoc::SetOwner(TCVelmoranthDoc* owner) {
  owner_ = TCWeakLink<TCVelmoranthDoc>(owner);
  ownerSet_ = owner != nullptr;
  // The pages show the runs of whoever owns the window now.
  for (TCOutputWaveformViewPort* view : views_) {
    if (TCWaveformGraphicsManager* page = view->GetPage()) page->SetRunData(GetRuns());
  }
}

TCVelmoranthDoc* TCOutputWaveformDoc::GetOwnerDocument() const { return owner_.Get(); }

TCWaveformDataRuns* TCOutputWaveformDoc::GetRuns() {
  // Once the owner is gone the link yields null and the own runs take over, so the answer is not
  // null. The pointer leads into the owner's data, which is why pages holding it are given a new
  // one when the owner changes.
  if (TCVelmoranthDoc* owner = owner_.Get()) return &owner->Data().m_runs;
  return &ownRuns_;
}

TCOutputWaveformData* TCOutputWaveformDoc::GetFirstOwnerRun() const {
  // Unlike GetRuns this has no fallback to the own runs, so the methods that start from this run
  // do nothing for a document without an owner.
  TCVelmoranthDoc* owner = owner_.Get();
  // An owner whose runs hold none has no first run: nothing to show.
  return owner == nullptr ? nullptr : owner->GetFirstRunData();
}

// ---- views -----------------------------------------------------------------------------

void TCOutputWaveformDoc::AddView(TCOutputWaveformViewPort* view) {
  // Each view is kept once, in order of arrival; the front one stands for the document's frame.
  if (view != nullptr && std::find(views_.begin(), views_.end(), view) == views_.end()) {
    views_.push_back(view);
  }
}

void TCOutputWaveformDoc::RemoveView(TCOutputWaveformViewPort* view) {
  std::erase(views_, view);
}

std::string TCOutputWaveformDoc::FrameTitleOf(const TCOutputWaveformViewPort& view) const {
  // The file's name, as a schematic's window shows its own: the windows
  // of one area share a row of tabs.
  const size_t slash = pathName_.find_last_of("/\\");
  // Either separator counts: "/work/amp.qvg" and plain "amp.qvg" both give "amp.qvg".
  std::string title = pathName_.empty() ? std::string("Graph")
                      : slash == std::string::npos ? pathName_
                                                   : pathName_.substr(slash + 1);
  const int32_t type = view.GetPlotType();
  const TCWaveformGraphicsManager* page = view.GetPage();
  // Only types 0 to 14 are looked up; kNoPlotType (15) leaves the file name alone, as does a page
  // without a graph.
  if (page == nullptr || type < 0 || type >= kNoPlotType) return title;
  for (size_t i = 0; i < page->GetObjectCount(); ++i) {
    if (page->GetObjectAt(i).GetKind() == TCSchematicObjectData::kGraphObject) {
      return title + " - " + PlotTypeTitle(type);
    }
  }
  return title;
}

TCOutputWaveformViewPort* TCOutputWaveformDoc::MakeFrame() {
  TCWaveformTemplate* made = GetWaveformTemplate();
  return made == nullptr ? nullptr : made->CreateDocumentFrame(*this);
}

TCOutputWaveformViewPort* TCOutputWaveformDoc::OpenNewView(TCOutputWaveformViewPort* from) {
  if (from == nullptr || from->GetPage() == nullptr) return nullptr;
  TCOutputWaveformViewPort* view = MakeFrame();
  if (view == nullptr) return nullptr;
  TCWaveformGraphicsManager* page = view->GetPage();
  // The frame already exists here, so it is closed again rather than left open without a page.
  if (page == nullptr) {
    view->CloseFrame();
    return nullptr;
  }
  const vel::Point position = from->GetPage()->GetScrollPosition();
  page->SetScrollPosition(position);
  page->SetRunData(GetRuns());
  view->ScrollTo(position);
  view->ShowView();
  return view;
}

void TCOutputWaveformDoc::SelectPlotType(TCOutputWaveformViewPort* view, int32_t t) {
  if (view == nullptr || view->GetPage() == nullptr) return;
  TCOutputWaveformData* run = GetFirstOwnerRun();
  if (run == nullptr) return;
  TCWaveformDataRuns* runs = GetRuns();
  if (runs == nullptr) return;
  TCWaveformGraphicsManager& page = *view->GetPage();
  page.SetRunData(runs);
  // Read before AddOrUpdateGraph, which can put the first graph on the page and make an empty page
  // look filled.
  const bool heldObjects = page.GetObjectCount() > 0;
  view->SetPlotType(t);
  if (t >= 0 && size_t(t) < run->Records.size()) {
    page.AddOrUpdateGraph(&run->Records[size_t(t)].Header);
  } else {
    // A type past the run's records, such as 7 with 5 records, still gets a graph, made from a
    // default header.
    TCOutputWaveformDataHeader fresh;
    page.AddOrUpdateGraph(&fresh);
  }
  if (heldObjects) {
    page.AttachRunsToGraphs(run, testPoints_);
  } else {
    // The graph just made on an empty page is the run's already; the
    // marked nodes show on it as on a page that held one.
    page.SelectSignalsInGraphs(testPoints_);
  }
}

// ---- results from the schematic ---------------------------------------------------------

void TCOutputWaveformDoc::ShowResults(const std::string& title) {
  title_ = title;
  CloseSurplusViews();
  WaveformWaitCursor wait;
  AssignPlotTypesToViews();
}

void TCOutputWaveformDoc::CloseSurplusViews() {
  if (!AutoDisplayGraphsOn()) return;
  TCOutputWaveformData* run = GetFirstOwnerRun();
  if (run == nullptr) return;
  // Closing a frame takes its view out of views_, so candidates are collected first and closed in
  // a second pass; the weak links skip a view that went away meanwhile. With three views and none
  // matching, two are closed and the third stays.
  std::vector<TCWeakLink<TCOutputWaveformViewPort>> surplus;
  for (TCOutputWaveformViewPort* view : views_) {
    if (!run->HasRecord(view->GetPlotType())) surplus.emplace_back(view);
  }
  for (const auto& link : surplus) {
    TCOutputWaveformViewPort* view = link.Get();
    // The last view stays, whatever it shows.
    if (view != nullptr && views_.size() > 1) view->CloseFrame();
  }
}

bool TCOutputWaveformDoc::AutoFFTOn() const {
  const TCVelmoranthDoc* owner = owner_.Get();
  const TCAnalysisSetup* setup = owner == nullptr ? nullptr : owner->GetAnalysisSetup();
  if (setup == nullptr) return false;
  const std::vector<float>& values = setup->ReRun.Reserved.Values;
  // Slot 38 needs a list of at least 39 values; a shorter one means off.
  if (values.size() <= kAutoFFTSlot) return false;
  const float v = values[kAutoFFTSlot];
  // The cast truncates toward zero, so 0.5 is off and 1.0 is on; NaN and infinity have no integer
  // value and count as off.
  return std::isfinite(v) && int64_t(v) != 0;
}

int32_t TCOutputWaveformDoc::BuildPlotTypeList() {
  TCOutputWaveformData* run = GetFirstOwnerRun();
  if (run == nullptr) return kNoPlotType;
  plotTypes_.clear();
  listCursor_ = 0;
  const bool fft = AutoFFTOn();
  const bool calculator = GetVelmoranthGlobalData().ProgramOptions.General.AutoUpdateMathData != 0;
  // The run itself keeps the place of this walk, so nothing in the loop may start another one on
  // it. Records of types 0, 9 and 10 with FFT off give the list {0} and the answer 0.
  for (int t = run->FirstRecordType(); t != kNoPlotType; t = run->NextRecordType()) {
    if (t == kPoleZero || t == kInverseFFT || t == kOperatingPoint) continue;
    if (t == kFFT && !fft) continue;
    if (t == kCalculator && !calculator) continue;
    plotTypes_.push_back(t);
  }
  return plotTypes_.empty() ? kNoPlotType : plotTypes_.front();
}

int32_t TCOutputWaveformDoc::NextPlotType() {
  // Stepped before reading, because BuildPlotTypeList has already answered entry 0: with the list
  // {0, 1} the calls give 1, then kNoPlotType.
  ++listCursor_;
  return listCursor_ < plotTypes_.size() ? plotTypes_[listCursor_] : kNoPlotType;
}

void TCOutputWaveformDoc::AssignPlotTypesToViews() {
  // The first view takes the first listed type whatever it showed before; the others are matched
  // by the type they hold. With views showing 3 and 1 and the list {0, 1, 2}, the first view
  // becomes 0, the second keeps 1, and type 2 opens a new view at the second one's scroll
  // position.
  if (!AutoDisplayGraphsOn() || GetFirstOwnerRun() == nullptr) return;
  bool firstVisited = false;
  for (currentPlotType_ = BuildPlotTypeList(); currentPlotType_ != kNoPlotType;
       currentPlotType_ = NextPlotType()) {
    TCOutputWaveformViewPort* last = nullptr;
    TCOutputWaveformViewPort* match = nullptr;
    // A copy: selecting a plot type never adds or removes views, but the
    // list is walked while views are touched.
    const std::vector<TCOutputWaveformViewPort*> views = views_;
    for (TCOutputWaveformViewPort* view : views) {
      if (!firstVisited) {
        view->SetPlotType(currentPlotType_);
        firstVisited = true;
      }
      last = view;
      if (view->GetPlotType() == currentPlotType_) {
        match = view;
        break;
      }
    }
    // Without views, last is null and OpenNewView makes nothing, so the type is passed over.
    if (match == nullptr) match = OpenNewView(last);
    if (match != nullptr) SelectPlotType(match, currentPlotType_);
  }
  currentPlotType_ = kNoPlotType;
}

void TCOutputWaveformDoc::SetTestPoints(const std::vector<TCTestPointData>& testPoints) {
  // Only stored here: SelectPlotType puts the points on graphs, so they must be set before
  // ShowResults to appear with its results.
  testPoints_ = testPoints;
}

void TCOutputWaveformDoc::ClearAutoGraphs() {
  TCOutputWaveformViewPort* view = GetFirstView();
  if (view == nullptr || view->GetPage() == nullptr) return;
  view->GetPage()->ClearActiveGraphSignals(true);
}

void TCOutputWaveformDoc::ShowProbedSignal(const TCTestPointData& probe) {
  WaveformWaitCursor wait;
  for (TCOutputWaveformViewPort* view : views_) {
    if (TCWaveformGraphicsManager* page = view->GetPage()) {
      // The probe goes straight onto the graphs and is not added to testPoints_, which
      // SelectPlotType reads.
      page->ApplyTestPointToGraphs(probe);
      view->Repaint();
    }
  }
}

// ---- closing -----------------------------------------------------------------------------

void TCOutputWaveformDoc::OnCloseDocument() {
  if (TCVelmoranthDoc* owner = owner_.Get()) owner->WindowsList().DetachDocument(this);
  // A layout read damaged stays on the disk as it was: saving it would
  // drop the views that were never read.
  if (!loadedDamaged_ && !discardOnClose_) {
    if (pathName_.empty()) {
      vel::Ui().AddLogLine("Error", "The graph layout has no file name and was not saved");
    } else {
      // Saved while the views are still open, since the layout is made of their pages, plot types
      // and placements.
      OnSaveDocument(pathName_);
    }
  }
  if (TCWaveformDataRuns* runs = GetRuns()) {
    if (TCOutputWaveformData* run = runs->GetRun(0)) run->MarchingDocument = nullptr;
  }
  while (!views_.empty()) {
    TCOutputWaveformViewPort* view = views_.back();
    view->CloseFrame();
    // A frame that did not let go of its view is forgotten all the same.
    RemoveView(view);
  }
  // Comes last because the template may delete this document; no member may be used after it.
  if (TCWaveformTemplate* made = GetWaveformTemplate()) made->ReleaseDocument(*this);
}

std::optional<vel::WindowPlacement> TCOutputWaveformDoc::GetFramePlacement() const {
  if (auto* view = GetFirstView()) return view->GetFramePlacement();
  return std::nullopt;
}

void TCOutputWaveformDoc::SetFramePlacement(const vel::WindowPlacement& placement) {
  if (auto* view = GetFirstView()) view->SetFramePlacement(placement);
}

bool TCOutputWaveformDoc::ActivateFrame() {
  auto* view = GetFirstView();
  if (view == nullptr) return false;
  view->ActivateFrame();
  return true;
}
