// The schematic's working files and engine channel, the titles of its
// frames, the graph box sized to a new graph window, and close-time
// bookkeeping.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

#include "document/document_strings.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "engine/protocol/engine_channel.h"
#include "foundation/paths.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/screen_metrics.h"
#include "schematic/schematic_manager.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

// The root's empty graph layout where none is yet. Made at a save only:
// opening a schematic writes nothing beside it, and whatever shows the
// graphs later makes the layout it needs.
void MakeMissingGraphFile(TCVelmoranthDoc& doc) {
  const std::string& path = doc.Data().m_graphPath;
  std::error_code error;
  if (path.empty() || std::filesystem::exists(path, error) || error) return;
  // The layout is a convenience: a schematic whose layout cannot be made
  // still opens and saves.
  try {
    doc.CreateGraphFile(path);
  } catch (const std::exception&) {
  }
}

// The path without the text from the last point of its file name on.
std::string Stem(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return path;
  return path.substr(0, dot);
}

// Without a screen to ask (no display), the screen of the printable page
// default.
constexpr vel::Size kFallbackScreen{1280, 1024};

}  // namespace

void TCVelmoranthDoc::NameWorkingFiles(const std::string& path) {
  const std::string stem = Stem(path);
  TCAnalysisSetup& setup = *m_data.m_pAnalysisSetup;
  m_data.m_notesPath = stem + "Notes.txt";
  m_data.m_outputPath = stem + ".out";
  m_data.m_netlistPath = stem + ".cir";
  setup.SchematicPath = path;
  m_data.m_userIncludePath = stem + ".lib";
  m_data.m_logPath = stem + ".log";
  m_data.m_workspacePath = stem + "ProjectWorkspace.jws";
  m_data.m_graphPath = stem + "Graph.qvg";
  m_data.m_runOutputBase = ReplaceExtension(path, "out");
  m_data.m_modelIncludePath = stem + "Models.lib";
  setup.NetlistFilePath = m_data.m_netlistPath;
  if (setup.IncludeFiles.size() < 2) setup.IncludeFiles.resize(2);
  setup.IncludeFiles[0] = m_data.m_userIncludePath;
  setup.IncludeFiles[1] = m_data.m_modelIncludePath;
}

void TCVelmoranthDoc::SetupWorkingFiles(const std::string& path) {
  m_schematicPath = path;
  m_engineMessageName = vel::engine::ChannelNameForSchematic(path);
  NameWorkingFiles(path);
  RegisterCompanionEntries();
}

void TCVelmoranthDoc::RegisterCompanionEntries() {
  using List = TCDocumentWindowsList;
  const std::string stem = Stem(m_schematicPath);
  auto registerEntry = [&](const std::string& file, int32_t kind) {
    m_windowsList.AddOrUpdateEntry(file, kind, this, {}, {});
  };
  registerEntry(m_data.m_notesPath, List::kPlainText);
  registerEntry(m_data.m_outputPath, List::kOutput);
  registerEntry(m_data.m_netlistPath, List::kNetlist);
  registerEntry(stem + ".net", List::kPlainText);
  registerEntry(m_data.m_userIncludePath, List::kModelLibrary);
  registerEntry(m_data.m_logPath, List::kEngineLog);
  registerEntry(m_data.m_graphPath, List::kGraphLayout);
  registerEntry(m_data.m_symbolFilePath, List::kSymbol);
  registerEntry(m_data.m_modelIncludePath, List::kModelLibrary);
}

void TCVelmoranthDoc::SetupSavedWorkingFiles(const std::string& path) {
  SetupWorkingFiles(path);
  MakeMissingGraphFile(*this);
}

void TCVelmoranthDoc::UpdateFrameTitle(TCVelmoranthViewPort* view) {
  if (view == nullptr) return;
  TCSchematicManager* manager = view->GetManager();
  if (manager == nullptr) return;
  const TCSchematicPageData page = manager->GetPageData();
  std::string title = " " + page.pageTitle + " " + std::to_string(page.pageNumber);
  title += m_parentLinked ? vel::doc_text::kSubcircuitSchematic : vel::doc_text::kTopLevelSchematic;
  if (IsModified()) title += "*";
  if (!m_hierarchicalId.empty()) title += " - " + m_hierarchicalId;
  // Everything from the character before the first hyphen on is the
  // previous title's, and goes.
  std::string frame = view->GetFrameTitle();
  const size_t hyphen = frame.find('-');
  if (hyphen != std::string::npos) frame.resize(hyphen == 0 ? 0 : hyphen - 1);
  view->SetFrameTitle(frame + " - " + title);
}

void TCVelmoranthDoc::ShowFrames(bool pageDrawn) {
  for (TCVelmoranthViewPort* view : std::vector(GetViews())) {
    view->SetFrameTitle(GetTitle());
    UpdateFrameTitle(view);
    if (TCSchematicManager* manager = view->GetManager()) {
      view->SetZoomedScrollSizes(manager->GetZoom());
      if (!pageDrawn) RedrawPage(view, manager);
    }
    view->ShowView();
  }
  ActivateViewFrame();
}

TCVelmoranthViewPort* TCVelmoranthDoc::ActivateViewFrame() {
  TCVelmoranthViewPort* view = GetFirstView();
  if (view != nullptr) view->ActivateFrame();
  return view;
}

void TCVelmoranthDoc::FitGraphBoxToWindow(const vel::WindowPlacement& placement) {
  if (GetVelmoranthGlobalData().ProgramOptions.General.AutoDisplayGraphs == 0) return;
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  const TCSchematicObjectData& box = library.BuiltinEntryAt(kGraphBoxEntry);
  m_savedGraphBoxSize[0] = box.width;
  m_savedGraphBoxSize[1] = box.height;
  vel::Size screen = kFallbackScreen;
  if (const vel::ScreenMetrics* metrics = vel::InstalledScreenMetrics()) {
    if (const auto found = metrics->ScreenBox()) screen = {found->Width(), found->Height()};
  }
  const vel::Rect& normal = placement.normalPosition;
  int32_t width = normal.right - normal.left - 64 - int32_t(int64_t(screen.cx) * 64 / 800);
  int32_t height = normal.bottom - normal.top - int32_t(int64_t(screen.cy) * 64 / 600) - 64;
  width = std::max(width, 16);
  height = std::max(height, 16);
  library.SizeWaveformEntry(width, height);
}

void TCVelmoranthDoc::ApplyPageFrameSize() {
  if (GetVelmoranthGlobalData().ProgramOptions.General.AutoDisplayGraphs == 0) return;
  GetVelmoranthDataBase().SizeWaveformEntry(m_savedGraphBoxSize[0], m_savedGraphBoxSize[1]);
}

void TCVelmoranthDoc::SaveCloseState() {
  // Where each linked window is goes into the workspace with the list.
  m_windowsList.SaveAllPlacements();
  SaveProjectWorkspace();
  // The general program options keep the path of the schematic to reopen:
  // a block schematic closed with its parent is not one to open alone.
  if (!m_parentLinked && GetParent() == nullptr) {
    GetVelmoranthGlobalData().ProgramOptions.General.SpareText = m_schematicPath;
  }
}
