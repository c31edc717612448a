// The schematic file's stream: the per-document record, the version
// record, the views' editing mode and every page with the placement of the
// frame that showed it.

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "document/document_links.h"
#include "document/document_strings.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "platform/archive.h"
#include "foundation/paths.h"
#include "platform/ui_services.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/schematic_manager.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

constexpr int32_t kEndMarker = 12345678;
// The smallest stored page: its placement alone takes 44 bytes.
constexpr size_t kMinimumPageBytes = vel::WindowPlacement::kByteSize;
// The page-number pool takes 0 .. 2^20 - 1.
constexpr int32_t kPageNumberLimit = 1 << 20;

void WritePlacement(vel::Archive& ar, const vel::WindowPlacement& p) {
  ar << p.length << p.flags << p.showCommand << p.minPosition << p.maxPosition << p.normalPosition;
}

vel::WindowPlacement ReadPlacement(vel::Archive& ar) {
  vel::WindowPlacement p;
  ar >> p.length >> p.flags >> p.showCommand >> p.minPosition >> p.maxPosition >> p.normalPosition;
  return p;
}

bool HasJrpExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return extension == "JRP";
}

// Modes 2 to 8 name an edit in progress that the file does not hold; the
// view goes back to idle, or to the selection mode when the page has one.
int32_t RestoredMode(int32_t stored, const TCSchematicManager& manager) {
  if (stored == 0 || stored == 1 || stored == 9) return stored;
  if (stored >= 2 && stored <= 8) return manager.HasSelection() ? 1 : 0;
  return 0;
}

}  // namespace

void TCVelmoranthDocData::Serialize(vel::Archive& ar) {
  m_pAnalysisSetup->Serialize(ar);
  // The run-output base a file held goes back into it as it was; it is
  // never opened, and the working one follows the document's own path.
  std::string runBase = ar.IsStoring() ? m_storedRunOutputBase.value_or(m_runOutputBase) : "";
  for (std::string* path : {&m_netlistPath, &m_userIncludePath, &m_outputPath, &m_modelIncludePath,
                            &m_workspacePath, &runBase, &m_graphPath, &m_symbolLibraryPath,
                            &m_notesPath}) {
    ar.Transfer(*path);
  }
  if (!ar.IsStoring()) m_storedRunOutputBase = runBase;
  ar.Transfer(m_graphWindowCount);
  if (ar.IsStoring()) {
    ar << int32_t(m_runs.GetRunCount());
    ar.WriteCount(m_designatorCounters.size());
    for (int32_t counter : m_designatorCounters) ar << counter;
    return;
  }
  ar >> m_storedRunCount;
  const uint32_t count = ar.ReadCount(sizeof(int32_t));
  if (m_designatorCounters.size() < count) m_designatorCounters.resize(count);
  for (uint32_t i = 0; i < count; ++i) ar >> m_designatorCounters[i];
}

void TCVelmoranthDoc::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    // Refused before the first byte, so nothing half-written is left.
    if (m_managers.empty()) throw std::invalid_argument(vel::doc_text::kNothingToSave);
    // Embedded objects are not supported: none is ever written.
    ar << uint32_t(0);
    m_data.Serialize(ar);
    m_versionInfo.Serialize(ar);
    MoveViewedManagerFirst();
    const auto* frontView = dynamic_cast<const TCVelmoranthViewPort*>(m_managers.front()->GetView());
    ar << int32_t(frontView != nullptr ? frontView->GetMode() : 0);
    ar << int32_t(m_managers.size());
    vel::WindowPlacement last = vel::WindowPlacement::Default();
    for (const auto& manager : m_managers) {
      manager->Serialize(ar);
      if (const auto* view = dynamic_cast<const TCVelmoranthViewPort*>(manager->GetView())) {
        last = view->GetFramePlacement();
      }
      WritePlacement(ar, last);
    }
    ar << kEndMarker;
    return;
  }

  m_loadedInvalid = false;
  uint32_t oleItems = 0;
  ar >> oleItems;
  if (oleItems != 0) throw std::runtime_error(vel::doc_text::kEmbeddedObjects);
  m_data.Serialize(ar);
  ReloadRuns();
  if (HasJrpExtension(m_data.m_symbolLibraryPath)) m_data.m_symbolLibraryPath.clear();
  m_versionInfo.Serialize(ar);
  int32_t storedMode = 0;
  ar >> storedMode;
  const uint32_t pageCount = ar.ReadCount(kMinimumPageBytes);
  if (pageCount == 0 || m_managers.empty()) {
    throw vel::ArchiveException(vel::ArchiveException::Kind::BadCount, "a schematic without pages");
  }

  std::vector<TCVelmoranthViewPort*> madeFrames;
  // Stored numbers the pool takes are reserved as the pages are read; a
  // refused one is renumbered only after all were read, so its fresh number
  // is none that a later page stores.
  std::vector<TCSchematicManager*> refused;
  auto reserve = [&](TCSchematicManager& manager) {
    const int32_t number = manager.GetPageNumber();
    if (number < 0 || number >= kPageNumberLimit) {
      refused.push_back(&manager);
      return;
    }
    // The list names the page as its windows' titles do.
    if (ReservePageId(number, manager.GetPageData().pageTitle)) RenamePageEntry(manager.GetPageData(), number);
  };
  // A number the pool refuses gets one fresh number, the same for every
  // entry that carried it; the views of those pages show it.
  auto renumberRefused = [&] {
    std::unordered_map<int32_t, int32_t> renumbered;
    for (TCSchematicManager* manager : refused) {
      const std::string& name = manager->GetPageData().pageTitle;
      const int32_t stored = manager->GetPageNumber();
      auto found = renumbered.find(stored);
      if (found == renumbered.end()) {
        found = renumbered.emplace(stored, TakePageId(name)).first;
      } else {
        ReservePageId(found->second, name);
      }
      manager->SetPageNumber(found->second);
      RenamePageEntry(manager->GetPageData(), found->second);
      if (auto* view = dynamic_cast<TCVelmoranthViewPort*>(manager->GetView())) {
        view->SetPageId(found->second);
      }
    }
  };
  auto bindRuns = [&](TCSchematicManager& manager) {
    if (m_data.m_runs.GetRunCount() > 0) manager.SetRunData(&m_data.m_runs);
  };
  // The graphs of a page read with its last output show that output's
  // traces at once.
  auto bindGraphs = [&](TCSchematicManager& manager) {
    if (m_data.m_runs.GetRunCount() == 0) return;
    TCOutputWaveformData* run = m_data.m_runs.GetRun(0);
    if (run == nullptr || run->Records.empty()) return;
    // Traces that cannot be built leave the page as it was read.
    try {
      manager.AttachRunsToGraphsByName(run);
    } catch (const std::exception&) {
    }
  };

  try {
    TCSchematicManager& first = *m_managers.front();
    bindRuns(first);
    first.Serialize(ar);
    bindGraphs(first);
    m_firstPagePlacement = ReadPlacement(ar);
    reserve(first);
    if (TCVelmoranthViewPort* view = GetFirstView()) {
      view->SetPageId(first.GetPageNumber());
      view->SetMode(RestoredMode(storedMode, first));
    }
    if (!first.IsShown()) first.SetView(nullptr);

    for (uint32_t page = 1; page < pageCount; ++page) {
      TCSchematicManager* manager = CreatePageManager();
      if (manager == nullptr) throw std::runtime_error("no page manager");
      bindRuns(*manager);
      manager->Serialize(ar);
      bindGraphs(*manager);
      const vel::WindowPlacement placement = ReadPlacement(ar);
      reserve(*manager);
      if (!manager->IsShown()) continue;
      TCVelmoranthViewPort* frame = CreateFrame();
      if (frame == nullptr) continue;
      madeFrames.push_back(frame);
      frame->SetFramePlacement(placement);
      Bind(manager, frame);
      const int32_t mode = RestoredMode(storedMode, *manager);
      frame->SetPageId(manager->GetPageNumber());
      frame->SetMode(mode);
      frame->ScrollToPosition(manager->GetScrollPosition());
      manager->ApplyZoom(manager->GetZoom(), mode);
    }
    renumberRefused();
  } catch (...) {
    // Nothing made for the earlier pages outlives a failed open.
    for (TCVelmoranthViewPort* frame : madeFrames) {
      if (TCSchematicManager* manager = frame->GetManager()) manager->SetView(nullptr);
      frame->SetManager(nullptr);
      frame->CloseFrame();
    }
    throw;
  }

  try {
    m_measurements.LoadFromSetupValues(m_data.m_pAnalysisSetup->ReRun);
  } catch (const std::invalid_argument&) {
    // A setup without the measurement slots leaves the settings as they
    // were; the pages and records read stay.
  }

  int32_t marker = 0;
  ar >> marker;
  if (marker != kEndMarker) {
    vel::Ui().ShowMessage(vel::doc_text::kInvalidFile, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    m_loadedInvalid = true;
  }
}

void TCVelmoranthDoc::ReloadRuns() {
  if (GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData == 0) return;
  // The stored run-output base is kept as it was read but never opened:
  // a copied schematic would show another's results, a crafted one read
  // any file. The base follows the path being opened, as the working files do.
  if (m_openingPath.empty() || m_data.m_storedRunCount <= 0) return;
  TCRunReloader* reloader = GetRunReloader();
  if (reloader == nullptr) return;
  reloader->ReloadRuns(*this, ReplaceExtension(m_openingPath, "out"), m_data.m_storedRunCount);
}
