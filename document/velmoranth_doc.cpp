#include "document/velmoranth_doc.h"

#include <algorithm>
#include <stdexcept>

#include "dialogs/sheets/search_on_schematic_dialog.h"
#include "document/active_schematic.h"
#include "document/document_strings.h"
#include "document/schematic_as_associated.h"
#include "document/schematic_template.h"
#include "document/velmoranth_view_port.h"
#include "foundation/data_folders.h"
#include "foundation/paths.h"
#include "foundation/workspace_file_tree.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

constexpr size_t kReRunSpareValue = 2;
constexpr size_t kReRunSpareText = 0;

// The setup a document starts from: a copy of the program default, owned
// by the document.
void CopyDefaultSetup(TCAnalysisSetup& setup, TCVelmoranthDoc* owner) {
  setup.Copy(GetVelmoranthGlobalData().AnalysisSetup);
  setup.Document = owner;
}

}  // namespace

TCVelmoranthDoc::TCVelmoranthDoc()
    : m_associated(std::make_unique<TCSchematicAsAssociated>(*this)),
      m_pFindDlg(std::make_unique<vel::TCSearchOnSchematic>()) {
  InitDesignatorClassTable();
  CopyDefaultSetup(*m_data.m_pAnalysisSetup, this);
  if (const TCNetlisterMaker& maker = GetNetlisterMaker()) {
    m_pNetList = maker(*this);
    if (m_pNetList) m_pNetList->SetTopLevel(m_topLevel);
  }
  m_data.m_pOwner = this;
  m_data.m_runs.Owner = TCWaveformOwnerLink(this);
  m_data.m_symbolFilePath = GetDefaultFolder() + "Velmoranth.sym";
  m_versionInfo.Copy(GetVelmoranthGlobalData().VersionInfo);
  ResetPageTemplate();
  m_pageIds.Reset();
}

TCVelmoranthDoc::~TCVelmoranthDoc() {
  m_pRunner.reset();
  DeleteAllManagers();
  if (GetActiveSchematicDocument() == this) SetActiveSchematic(nullptr, nullptr);
}

TCDocumentRunner* TCVelmoranthDoc::GetRunner() {
  if (!m_pRunner) {
    if (const TCRunnerMaker& maker = GetRunnerMaker()) m_pRunner = maker(*this);
  }
  return m_pRunner.get();
}

void TCVelmoranthDoc::FinishRunLoadNow() {
  TCVelmoranthDoc* root = GetRootDocument();
  if (root == nullptr) root = this;
  if (TCDocumentRunner* runner = root->GetExistingRunner()) runner->FinishRunLoadNow();
}

void TCVelmoranthDoc::ResetForLoad() {
  m_restorePending = false;
  m_managers.clear();
  m_pages.clear();
  CopyDefaultSetup(*m_data.m_pAnalysisSetup, this);
  TCReserved& spare = m_data.m_pAnalysisSetup->ReRun.Reserved;
  if (spare.Values.size() <= kReRunSpareValue || spare.Texts.size() <= kReRunSpareText) {
    throw std::invalid_argument("the re-run record's spare slots are too few");
  }
  spare.Values[kReRunSpareValue] = 0.0f;
  spare.Texts[kReRunSpareText] = "None";
  ResetPageTemplate();
  m_data.m_designatorCounters.assign(TCVelmoranthDocData::kDesignatorCounterCount, 0);
  m_data.m_storedRunOutputBase.reset();
  ResetPageIds();
}

void TCVelmoranthDoc::ResetPageTemplate() {
  m_pageTemplate.pageNumber = 0;
  m_pageTemplate.pageTitle = vel::doc_text::kSchematicPage;
  m_pageTemplate.pageInfo.clear();
}

bool TCVelmoranthDoc::OnNewDocument() {
  m_openFailed = false;
  return Guarded(false, [&] {
    DeleteAllManagers();
    ResetForLoad();
    TCVelmoranthViewPort* view = GetFirstView();
    TCSchematicManager* manager = CreatePageManager();
    if (manager == nullptr) return false;
    // The framework's own new-document step: nothing of ours to empty.
    SetModifiedFlag(false);
    const int number = TakePageId(m_pageTemplate.pageTitle);
    if (number < 0) {
      RemovePageManager(manager);
      return false;
    }
    manager->SetPageNumber(number);
    m_pageTemplate.pageNumber = number;
    manager->SetPageData(m_pageTemplate);
    if (view != nullptr) {
      view->SetPageId(number);
      Bind(manager, view);
    }
    manager->PlaceFirstObjects();
    SetModifiedFlag(false);
    return true;
  });
}

bool TCVelmoranthDoc::OnOpenDocument(const std::string& path) {
  m_openFailed = !Guarded(false, [&] { return OpenUnguarded(path); });
  if (m_openFailed) {
    // The paths a damaged or hostile file stored were read before it
    // faulted: none of them stays to name where anything is written.
    Guarded(false, [&] {
      NameWorkingFiles(path);
      return true;
    });
  }
  return !m_openFailed;
}

bool TCVelmoranthDoc::OpenUnguarded(const std::string& path) {
  DeleteAllManagers();
  ResetForLoad();
  TCVelmoranthViewPort* view = GetFirstView();
  TCSchematicManager* manager = CreatePageManager();
  if (manager == nullptr) return false;
  manager->SetView(view);
  TCSchematicFileSteps* steps = GetSchematicFileSteps();
  bool read = false;
  try {
    if (steps == nullptr) {
      vel::Ui().AddLogLine(vel::doc_text::kError, vel::doc_text::kNoFileSteps);
    } else {
      read = steps->OpenDocumentFile(*this, path);
    }
  } catch (...) {
    // The reader may have added pages of its own: none of them survives.
    DeleteAllManagers();
    throw;
  }
  if (!read) {
    DeleteAllManagers();
    return false;
  }
  SetPathName(path);
  SetModifiedFlag(false);
  TCSchematicManager* first = m_managers.empty() ? nullptr : m_managers.front().get();
  const bool firstShown = first != nullptr && first->IsShown();
  if (!firstShown) {
    // The first page was saved without a view: the view shows none, but
    // the working files still follow the path just opened, never a path
    // the file stored.
    if (view != nullptr) view->SetManager(nullptr);
    if (first != nullptr && first->GetView() == view) first->SetView(nullptr);
  } else if (view != nullptr) {
    Bind(first, view);
    view->SetPageId(first->GetPageNumber());
    // The opener draws the page once the view is placed and scrolled
    // where the file left it; a drawing here would be painted over.
    first->ApplyZoomUndrawn(first->GetZoom());
  }
  SetupWorkingFiles(path);
  // Whichever page shows, the workspace is this file's: unread, the close
  // would write over it a list holding only the companions.
  LoadProjectWorkspace();
  m_createSymbolSchematicPath = path;
  LoadCreateSymbolSettings();
  UpdateSubSchematicLinks();
  if (!firstShown) return true;
  // The page record names the file the page came from this time.
  m_pageTemplate.fileName = path;
  first->GetPageData().fileName = m_pageTemplate.fileName;
  m_restorePending = true;
  return true;
}

bool TCVelmoranthDoc::OnSaveDocument(const std::string& path) {
  // The file stores the run count and the measurement results: a read of
  // the runs still going on is finished first, or the save would hold none.
  FinishRunLoadNow();
  // A document without a netlister still saves: the netlist layer may
  // simply not be there.
  const bool renamed = !SamePath(path, m_schematicPath);
  // The file names the working files of the path it goes to, a new
  // document's first save too; a failed save puts the old names back.
  TCVelmoranthDocData& data = m_data;
  TCAnalysisSetup& setup = *data.m_pAnalysisSetup;
  std::vector<std::string> names;
  auto namedStrings = [&] {
    return std::vector<std::string*>{&data.m_notesPath,        &data.m_outputPath,
                                     &data.m_netlistPath,      &data.m_userIncludePath,
                                     &data.m_logPath,          &data.m_workspacePath,
                                     &data.m_graphPath,        &data.m_runOutputBase,
                                     &data.m_modelIncludePath, &setup.SchematicPath,
                                     &setup.NetlistFilePath};
  };
  const std::vector<std::string> oldIncludes = setup.IncludeFiles;
  for (std::string* name : namedStrings()) names.push_back(*name);
  if (renamed) NameWorkingFiles(path);
  auto restoreNames = [&] {
    const std::vector<std::string*> strings = namedStrings();
    for (size_t i = 0; i < strings.size(); ++i) *strings[i] = names[i];
    setup.IncludeFiles = oldIncludes;
  };
  bool saved = false;
  try {
    TCSchematicFileSteps* steps = GetSchematicFileSteps();
    if (steps == nullptr) {
      vel::Ui().AddLogLine(vel::doc_text::kError, vel::doc_text::kNoFileSteps);
    } else {
      saved = steps->SaveDocumentFile(*this, path);
    }
  } catch (const std::exception& fault) {
    vel::Ui().AddLogLine(vel::doc_text::kSystemError, fault.what());
    saved = false;
  }
  // A failed save changes nothing: the linked documents stay and the
  // working files keep naming the file that is still this schematic.
  if (!saved) {
    restoreNames();
    return false;
  }
  if (renamed) ReleaseLinkedDocumentsAfterRename();
  SetupSavedWorkingFiles(path);
  if (renamed) FollowRenameWithCreateSymbolSettings(path);
  return true;
}

bool TCVelmoranthDoc::DoSave(const std::string& path) {
  if (!OnSaveDocument(path)) return false;
  SetPathName(path);
  SetTitle(GetFileName(path));
  SetModifiedFlag(false);
  return true;
}

void TCVelmoranthDoc::OnCloseDocument() {
  try {
    if (!m_hidden && !m_openFailed) SaveCloseState();
  } catch (const std::exception& fault) {
    vel::Ui().AddLogLine(vel::doc_text::kSystemError, fault.what());
  }
  m_windowsList.CloseAll();
  if (TCVelmoranthDoc* parent = GetParent()) parent->DetachAssociatedDocument(GetPathName());
  // Its node in the "Files" pane goes with it.
  if (WorkspaceFileTree* files = GetWorkspaceFileTree()) files->RemoveSchematic(this);
  // The frames go first, and with them the views, so no view is left
  // holding a manager when the managers are deleted.
  const std::vector<TCVelmoranthViewPort*> views = m_views;
  for (TCVelmoranthViewPort* view : views) {
    if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) view->CloseFrame();
  }
  if (TCSchematicTemplate* schematicTemplate = GetSchematicTemplate()) {
    schematicTemplate->ReleaseDocument(*this);
  }
}

TCVelmoranthDoc* TCVelmoranthDoc::CreateSchematicFile(const std::string& path) {
  TCSchematicTemplate* schematicTemplate = GetSchematicTemplate();
  if (schematicTemplate == nullptr) return nullptr;
  TCVelmoranthDoc* doc = schematicTemplate->OpenNewDocument();
  if (doc == nullptr) return nullptr;
  doc->DoSave(path);
  return doc;
}

// ---- root lookup -----------------------------------------------------------------------

void TCVelmoranthDoc::SetParent(TCVelmoranthDoc* parent) {
  m_pParent = TCWeakLink<TCVelmoranthDoc>(parent);
  m_parentLinked = parent != nullptr;
  if (parent == nullptr) return;
  const TCWeakLink<TCVelmoranthDoc> self(this);
  if (std::find(parent->m_linkedChildren.begin(), parent->m_linkedChildren.end(), self) ==
      parent->m_linkedChildren.end()) {
    parent->m_linkedChildren.push_back(self);
  }
}

std::vector<TCVelmoranthDoc*> TCVelmoranthDoc::GetLinkedChildren() {
  // Links to documents gone or linked to another parent since are dropped.
  std::erase_if(m_linkedChildren, [this](const TCWeakLink<TCVelmoranthDoc>& link) {
    const TCVelmoranthDoc* child = link.Get();
    return child == nullptr || !child->m_parentLinked || child->GetParent() != this;
  });
  std::vector<TCVelmoranthDoc*> children;
  for (const TCWeakLink<TCVelmoranthDoc>& link : m_linkedChildren) children.push_back(link.Get());
  return children;
}

void TCVelmoranthDoc::ClearParent() {
  m_pParent = nullptr;
  m_parentLinked = false;
}

TCVelmoranthDoc* TCVelmoranthDoc::GetRootDocument() {
  if (!m_parentLinked) return this;
  TCVelmoranthDoc* current = m_pParent.Get();
  if (current == nullptr) {
    ClearParent();
    return this;
  }
  // Asked for every part a netlister writes: the walk allocates nothing.
  // A loop has no top; it is found by a marker that jumps ahead to the
  // walker at every power of two steps and is met again inside a loop.
  const TCVelmoranthDoc* marker = this;
  size_t power = 1;
  size_t steps = 0;
  while (current->m_parentLinked) {
    if (current == marker) return nullptr;
    if (steps == power) {
      marker = current;
      power *= 2;
      steps = 0;
    }
    TCVelmoranthDoc* next = current->m_pParent.Get();
    if (next == nullptr) {
      current->ClearParent();
      return nullptr;
    }
    current = next;
    ++steps;
  }
  return current;
}

TCAnalysisSetup* TCVelmoranthDoc::AnalysisSetupOf(TCVelmoranthDoc* doc) {
  return doc != nullptr ? doc->GetAnalysisSetup() : &GetVelmoranthGlobalData().AnalysisSetup;
}

void TCVelmoranthDoc::ReportMessage(std::string_view title, std::string_view text) {
  if (GetRootDocument() != nullptr) vel::Ui().AddLogLine(title, text);
}

void TCVelmoranthDoc::ClearMessagePane() {
  if (GetRootDocument() == nullptr) return;
  if (TCDocumentRunner* runner = GetRunner()) runner->ClearLogPane();
}

bool TCVelmoranthDoc::DetachAssociatedDocument(const std::string& childPath) {
  return m_windowsList.DetachPath(childPath);
}


// ---- views -----------------------------------------------------------------------------

void TCVelmoranthDoc::AddView(TCVelmoranthViewPort* view) {
  if (view != nullptr && !IsOwnView(view)) m_views.push_back(view);
}

void TCVelmoranthDoc::RemoveView(TCVelmoranthViewPort* view) {
  std::erase(m_views, view);
  // No manager keeps pointing at a view that is going away.
  for (const auto& manager : m_managers) {
    if (manager->GetView() == view) manager->SetView(nullptr);
  }
}

TCVelmoranthViewPort* TCVelmoranthDoc::GetFirstView() const {
  return m_views.empty() ? nullptr : m_views.front();
}

bool TCVelmoranthDoc::IsOwnView(const TCVelmoranthViewPort* view) const {
  return view != nullptr && std::find(m_views.begin(), m_views.end(), view) != m_views.end();
}

TCVelmoranthViewPort* TCVelmoranthDoc::CreateFrame() {
  TCSchematicTemplate* schematicTemplate = GetSchematicTemplate();
  return schematicTemplate != nullptr ? schematicTemplate->CreateDocumentFrame(*this) : nullptr;
}

void TCVelmoranthDoc::Bind(TCSchematicManager* manager, TCVelmoranthViewPort* view) {
  if (manager != nullptr) manager->SetView(view);
  if (view != nullptr) view->SetManager(manager);
}
