/*
 * Finds, opens, fills and closes the graph windows that belong to a schematic. The schematic's
 * windows list, searched by layout path, is the state these functions share, and m_graphPath names
 * the schematic's main graph window. Opening makes sure that a layout file exists, reuses a
 * document already open at that path, and otherwise opens one and records it in the list. Before a
 * run the window is cleared or closed, a marching run may bring it up early, and the finished or
 * failed run updates it. Link objects carry calls here once InstallSchematicGraphWindows has run.
 */
#include "waveforms/document/schematic_graph_windows.h"
#include "waveforms/document/signals_list_link.h"

#include <filesystem>
#include <system_error>

#include "document/frame_maximised_state.h"
#include "document/marching_display_link.h"
#include "document/page_marks.h"
#include "document/result_graphs_link.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "platform/guarded.h"
#include "platform/ui_services.h"
#include "results/model/output_waveform_data.h"
#include "schematic/cursor_readout.h"
#include "schematic/schematic_manager.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "waveforms/document/graph_file_maker.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/waveform_graphics_manager.h"
#include "waveforms/document/waveform_template.h"

namespace vel {
namespace {

bool LayoutFileExists(const std::string& path) {
  // The error code overload reports a failed lookup as false instead of throwing; a folder of that
  // name is false too.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The graph window fills the area when the schematic's window does: its
// first frame keeps its own place as its normal one.
void ApplyMaximisedState(TCOutputWaveformDoc& graphs, const WindowPlacement& reference) {
  TCOutputWaveformViewPort* view = graphs.GetFirstView();
  if (view == nullptr) return;
  view->SetFramePlacement(FollowMaximisedState(view->GetFramePlacement(), reference));
}

TCOutputWaveformDoc* OpenLayoutDocument(TCVelmoranthDoc& doc, const std::string& path) {
  TCWaveformTemplate* made = GetWaveformTemplate();
  if (made == nullptr || path.empty()) return nullptr;
  // The file asked for is the one made, whichever layout it is.
  if (!LayoutFileExists(path) && !WriteEmptyLayout(doc, path)) return nullptr;
  // Read before a graph window is opened or brought forward, so that the state applied at the end
  // is the schematic's as it was at the call.
  const WindowPlacement schematicPlacement = SchematicFramePlacement(doc);
  TCDocumentWindowsList& list = doc.WindowsList();
  // A document already open is reused as it stands, without reading its file again, so changes not
  // yet saved stay in it.
  if (auto* open = dynamic_cast<TCOutputWaveformDoc*>(list.FindDocument(path))) {
    open->SetOwner(&doc);
    if (TCOutputWaveformViewPort* view = open->GetFirstView()) view->ActivateFrame();
    ApplyMaximisedState(*open, schematicPlacement);
    return open;
  }
  // ApplyPageFrameSize follows this on the failure path as well as on success; an early return
  // added in between has to call it too.
  doc.FitGraphBoxToWindow(schematicPlacement);
  TCOutputWaveformDoc* opened = made->OpenDocumentFile(path);
  if (opened == nullptr) {
    doc.ApplyPageFrameSize();
    return nullptr;
  }
  opened->SetOwner(&doc);
  // An entry made before the open, as OnNewGraphWindow does, keeps its owner and instance ids;
  // only a path not yet listed gets this schematic and empty ids.
  const TCDocumentWindowsList::Entry* entry = list.FindEntry(path);
  list.AddOrUpdateEntry(path, TCDocumentWindowsList::kGraphLayout,
                        entry != nullptr ? entry->owner : &doc,
                        entry != nullptr ? entry->instanceIds : std::vector<std::string>{},
                        entry != nullptr ? entry->instanceId : std::string(), opened);
  for (TCOutputWaveformViewPort* view : opened->GetViews()) view->Repaint();
  doc.ApplyPageFrameSize();
  ApplyMaximisedState(*opened, schematicPlacement);
  return opened;
}

// Looks only for the window at m_graphPath: the numbered windows from OnNewGraphWindow have other
// paths and are not found here. Null when none is open.
TCOutputWaveformDoc* OpenGraphLayout(TCVelmoranthDoc& doc) {
  return dynamic_cast<TCOutputWaveformDoc*>(doc.WindowsList().FindDocument(doc.Data().m_graphPath));
}

}  // namespace

TCOutputWaveformDoc* OpenGraphDocument(TCVelmoranthDoc& doc, const std::string& path) {
  return Guarded<TCOutputWaveformDoc*>(nullptr, [&] { return OpenLayoutDocument(doc, path); });
}

TCOutputWaveformDoc* OnGraphicalDisplay(TCVelmoranthDoc& doc) {
  TCVelmoranthDoc* root = doc.GetRootDocument();
  if (root == nullptr) return nullptr;
  // The path is this schematic's own, but the root's windows list holds the document and the root
  // becomes its owner.
  return OpenGraphDocument(*root, doc.Data().m_graphPath);
}

TCOutputWaveformDoc* OnNewGraphWindow(TCVelmoranthDoc& doc) {
  return Guarded<TCOutputWaveformDoc*>(nullptr, [&]() -> TCOutputWaveformDoc* {
    TCVelmoranthDoc* root = doc.GetRootDocument();
    TCWaveformTemplate* made = GetWaveformTemplate();
    const std::string& own = doc.Data().m_graphPath;
    if (root == nullptr || made == nullptr || own.empty()) return nullptr;
    // The counter is saved with the schematic, so that numbers go on
    // after a reopen: a change of it is a change of the schematic.
    const int32_t number = doc.Data().m_graphWindowCount++;
    doc.SetModifiedFlag(true);
    const size_t dot = own.rfind('.');
    const size_t slash = own.find_last_of("/\\");
    // A dot before the last separator belongs to a folder name, so "a.b/amp" stays whole. With the
    // counter at 3, "amp.qvg" gives "amp3.qvg" and the counter moves on to 4.
    const std::string stem =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? own : own.substr(0, dot);
    const std::string path = stem + std::to_string(number) + ".qvg";
    // A file already at this path is opened with its contents, not overwritten. When the file
    // can't be written, the number stays used and the next call takes the following one.
    if (!LayoutFileExists(path) && !WriteEmptyLayout(doc, path)) return nullptr;
    // Has to come before the open, which copies owner and ids from this entry; without it the list
    // would name the schematic itself as owner, with no instance ids.
    doc.WindowsList().AddOrUpdateEntry(path, TCDocumentWindowsList::kGraphLayout, root,
                                       doc.GetInstanceIds(), doc.GetHierarchicalId());
    return OpenGraphDocument(doc, path);
  });
}

namespace {

// The results shown in the schematic's graph window, or none.
TCOutputWaveformDoc* ShowResultsInGraphWindow(TCVelmoranthDoc& doc,
                                              const std::vector<TCTestPointData>& testPoints) {
  return Guarded<TCOutputWaveformDoc*>(nullptr, [&]() -> TCOutputWaveformDoc* {
    TCOutputWaveformData* run = doc.GetFirstRunData();
    if (run == nullptr) return nullptr;
    const bool hasAnalysis = run->HasAnalysisRecord();
    const std::string title = doc.Data().m_outputPath;
    TCOutputWaveformDoc* graphDoc = OpenGraphLayout(doc);
    // A window already open is refilled whatever AutoDisplayGraphs says; that option only decides
    // whether a new one is opened.
    if (hasAnalysis && graphDoc != nullptr) {
      graphDoc->SetOwner(&doc);
      graphDoc->SetTestPoints(testPoints);
      graphDoc->ShowResults(title);
      return graphDoc;
    }
    // A window found here means that the run has no analysis record, since the other case has
    // returned. The pointer is cleared because the document must not be used after closing.
    if (graphDoc != nullptr) graphDoc->OnCloseDocument();
    graphDoc = nullptr;
    if (!hasAnalysis || GetVelmoranthGlobalData().ProgramOptions.General.AutoDisplayGraphs == 0) {
      return nullptr;
    }
    graphDoc = OpenGraphDocument(doc, doc.Data().m_graphPath);
    if (graphDoc == nullptr) return nullptr;
    graphDoc->SetTestPoints(testPoints);
    graphDoc->ShowResults(title);
    if (TCOutputWaveformViewPort* view = graphDoc->GetFirstView()) view->ActivateFrame();
    return graphDoc;
  });
}

}  // namespace

TCOutputWaveformDoc* ShowResultGraphs(TCVelmoranthDoc& doc,
                                      const std::vector<TCTestPointData>& testPoints) {
  TCOutputWaveformDoc* graphDoc = ShowResultsInGraphWindow(doc, testPoints);
  // Without run data the signals list is left alone. With it, the list is filled even when no
  // graph window is shown.
  if (doc.GetFirstRunData() == nullptr) return graphDoc;
  // The pane lists the plot the graph window looks at, else the first.
  int plotType = -1;
  if (graphDoc != nullptr) {
    const int32_t focused = graphDoc->GetFocusedPlotType();
    // A plot type from 0 to 14 is passed on; 15, meaning none, leaves -1.
    if (focused >= 0 && focused < TCOutputWaveformDoc::kNoPlotType) plotType = focused;
  }
  FillSignalsList(&doc.Data().m_runs, plotType);
  return graphDoc;
}

void ShowFailedRun(TCVelmoranthDoc& doc) {
  GuardedRun([&] {
    FollowSignalsList(nullptr, -1);
    ResetCursorReadout();
    // The open window's graphs are drawn again from the emptied runs.
    if (TCOutputWaveformDoc* graphDoc = OpenGraphLayout(doc)) {
      for (TCOutputWaveformViewPort* view : graphDoc->GetViews()) {
        TCWaveformGraphicsManager* page = view != nullptr ? view->GetPage() : nullptr;
        if (page == nullptr) continue;
        // The page gets its own current zoom back, so its objects are rescaled without asking for
        // another scale; the repaint then shows them.
        page->RescaleObjects(page->GetZoom());
        view->Repaint();
      }
    }
  });
}

void PrepareGraphsForRun(TCVelmoranthDoc& doc) {
  Guarded(0, [&] {
    TCOutputWaveformData* run = doc.GetFirstRunData();
    if (run == nullptr) return 0;
    if (TCOutputWaveformDoc* graphDoc = OpenGraphLayout(doc)) {
      // A run with an analysis record keeps its window and loses only the automatic graphs;
      // otherwise the window closes. The page marks go in both cases.
      if (run->HasAnalysisRecord()) {
        graphDoc->ClearAutoGraphs();
      } else {
        graphDoc->OnCloseDocument();
      }
    }
    ClearPageMarks(doc, doc.GetFirstView());
    return 0;
  });
}

void DiscardGraphLayout(TCVelmoranthDoc& doc) {
  GuardedRun([&] {
    const std::string& path = doc.Data().m_graphPath;
    if (path.empty()) return;
    if (TCOutputWaveformDoc* graphDoc = OpenGraphLayout(doc)) {
      // The mark has to be set before closing, while the document is still there to take it. The
      // file is removed last, so that nothing done on closing can bring it back.
      graphDoc->DiscardOnClose();
      graphDoc->OnCloseDocument();
    }
    std::error_code error;
    // A file that isn't there is no error, and a failed removal is not reported.
    std::filesystem::remove(path, error);
  });
}

namespace {

class SchematicGraphWindowsLink final : public TCResultGraphsLink {
 public:
  bool ShowResultGraphs(TCVelmoranthDoc& doc, const std::vector<TCTestPointData>& testPoints) override {
    // The vel:: prefix is needed: inside the class the plain name finds this member first and
    // would call itself.
    return vel::ShowResultGraphs(doc, testPoints) != nullptr;
  }
  void PrepareGraphsForRun(TCVelmoranthDoc& doc) override { vel::PrepareGraphsForRun(doc); }
  void DiscardGraphLayout(TCVelmoranthDoc& doc) override { vel::DiscardGraphLayout(doc); }
  void ShowFailedRun(TCVelmoranthDoc& doc) override { vel::ShowFailedRun(doc); }
};

// The window a marching run draws in: the schematic's open graph window,
// or one opened as the finished run would open it. An open window is
// never closed here, whatever the runs hold so far.
class SchematicMarchingDisplayLink final : public TCMarchingDisplayLink {
 public:
  TCMarchingDisplay* FindMarchingDisplay(TCVelmoranthDoc& doc, bool mayOpen,
                                         const std::vector<TCTestPointData>& testPoints) override {
    return Guarded<TCMarchingDisplay*>(nullptr, [&]() -> TCMarchingDisplay* {
      // An open window only gets its owner and test points here, without ShowResults;
      // BeginMarchingWaveforms binds its graphs to the runs later. Neither mayOpen nor the display
      // option holds it back.
      if (TCOutputWaveformDoc* open = OpenGraphLayout(doc)) {
        open->SetOwner(&doc);
        open->SetTestPoints(testPoints);
        return open;
      }
      if (!mayOpen || GetVelmoranthGlobalData().ProgramOptions.General.AutoDisplayGraphs == 0) return nullptr;
      TCOutputWaveformDoc* opened = OpenGraphDocument(doc, doc.Data().m_graphPath);
      if (opened == nullptr) return nullptr;
      opened->SetTestPoints(testPoints);
      opened->ShowResults(doc.Data().m_outputPath);
      return opened;
    });
  }
  // While the engine still writes the run, its names are in the signals
  // pane already: a signal can be picked to watch it grow.
  void MarchingSignalsKnown(TCVelmoranthDoc& doc, int plotType) override {
    Guarded(0, [&] {
      FillSignalsList(&doc.Data().m_runs, plotType);
      return 0;
    });
  }
};

}  // namespace

void InstallSchematicGraphWindows() {
  // The links are installed by address, so they are static: they outlive this call, and calling it
  // again installs the same objects.
  static SchematicGraphWindowsLink link;
  InstallResultGraphsLink(&link);
  static SchematicMarchingDisplayLink marching;
  InstallMarchingDisplayLink(&marching);
  static TCLayoutGraphFileMaker graphFiles;
  InstallGraphFileMaker(&graphFiles);
}

}  // namespace vel
