// The project workspace: the schematic's windows list written beside it at
// every close and read at every open, reopening what was open where it was.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "document/document_strings.h"
#include "document/document_windows_list_file.h"
#include "document/last_output_load_off.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "platform/byte_stream.h"
#include "platform/text_file_write.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/records/analysis_setup.h"

namespace {

using List = TCDocumentWindowsList;

// The re-run kind of the two worst-case kinds whose caches are kept apart.
constexpr int32_t kWorstCaseReRunMode = 3;

// A workspace larger than this is no workspace this program wrote.
constexpr uintmax_t kLargestWorkspace = uintmax_t(64) << 20;

enum class FileRead { Read, Missing, Failed };

// A file's bytes, not cleared before the read fills them.
struct FileBytes {
  std::unique_ptr<uint8_t[]> data;
  size_t size = 0;
  std::span<const uint8_t> Span() const { return {data.get(), size}; }
};

// One open, one size and the reads: opening a schematic asks the file
// system nothing more for a workspace than for none.
FileRead ReadWholeFile(const std::string& path, FileBytes& bytes) {
  errno = 0;
  const std::unique_ptr<vel::FileInStream> file = vel::FileInStream::Open(path);
  if (file == nullptr) {
    // No file, or something that is no file (a folder): nothing to read.
    return errno == 0 || errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
  }
  const uint64_t size = file->BytesLeft();
  if (size > kLargestWorkspace) return FileRead::Failed;
  // A file that changed size meanwhile reads short and is judged by the
  // list's own checks.
  bytes.data = std::make_unique_for_overwrite<uint8_t[]>(size_t(size));
  bytes.size = file->Read(bytes.data.get(), size_t(size));
  return FileRead::Read;
}

// The file name of `path`, as GetFileName cuts it, without a copy.
std::string_view FileNameOf(std::string_view path) {
  const size_t cut = path.find_last_of("/\\>");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string FolderOf(const std::string& path) { return GetFolderOfPath(path); }

}  // namespace

std::string TCVelmoranthDoc::GetProjectWorkspaceFile() const {
  return m_data.m_workspacePath.empty() ? std::string() : ReplaceExtension(m_data.m_workspacePath, "jws");
}

bool TCVelmoranthDoc::SaveProjectWorkspace() {
  SaveCreateSymbolSettings();
  const std::string& runOutput = m_data.m_runOutputBase;
  if (!runOutput.empty() && FileExists(runOutput)) {
    const TCAnalysisSetup* setup = m_data.m_pAnalysisSetup.get();
    const bool worstCase = setup != nullptr && setup->ReRun.Mode == kWorstCaseReRunMode;
    m_data.m_runs.SaveRunCaches(runOutput, worstCase ? 1 : 0);
  }
  if (m_data.m_workspacePath.empty()) {
    vel::Ui().SetStatusText(vel::doc_text::kNoWorkspaceToSave);
    return false;
  }
  const std::string path = GetProjectWorkspaceFile();
  // A document gone without telling the list was closed: it is so marked.
  for (List::Entry& entry : m_windowsList.MutableEntries()) {
    if (entry.open && !entry.document) entry.open = false;
  }
  const std::vector<uint8_t> bytes = StoreWindowsList(m_windowsList.Entries());
  // Rewritten at every close: through a temporary file, so that a write
  // failing half way leaves the last workspace whole.
  if (!vel::WriteTextFileSafely(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    vel::Ui().AddLogLine(vel::doc_text::kWarning, std::string(vel::doc_text::kWorkspaceNotWritten) + " " + path);
    return false;
  }
  return true;
}

void TCVelmoranthDoc::RebaseCopiedWorkspace(std::vector<TCDocumentWindowsList::Entry>& entries) const {
  // A schematic copied to another folder with its workspace reads the old
  // folder's paths. The companions are recognised by their file names, and
  // the first entry naming one tells the folder the workspace was written
  // in: when that is another, it is the old one, and its entries follow
  // the schematic into this folder (dropped when nothing is here). This
  // program registers the companions first, so an open reads an entry or
  // two here, however many the workspace lists.
  const std::string here = FolderOf(m_schematicPath);
  const std::vector<const std::string*> companions = {&m_data.m_notesPath,  &m_data.m_outputPath,
                                                      &m_data.m_netlistPath, &m_data.m_logPath,
                                                      &m_data.m_graphPath,   &m_data.m_userIncludePath};
  std::vector<std::string> companionNames;
  companionNames.reserve(companions.size());
  for (const std::string* companion : companions) {
    if (!companion->empty()) companionNames.push_back(GetFileName(*companion));
  }
  std::string old;
  for (const List::Entry& entry : entries) {
    const std::string_view name = FileNameOf(entry.path);
    if (std::none_of(companionNames.begin(), companionNames.end(),
                     [&](const std::string& companion) { return SamePath(name, companion); })) {
      continue;
    }
    const std::string folder = FolderOf(entry.path);
    if (!SamePath(folder, here)) old = folder;
    break;
  }
  if (old.empty()) return;
  std::vector<List::Entry> kept;
  kept.reserve(entries.size());
  for (List::Entry& entry : entries) {
    // Block schematics stay as named: the blocks decide which are used.
    if (entry.kind == List::kSubSchematic || !SamePath(FolderOf(entry.path), old)) {
      kept.push_back(std::move(entry));
      continue;
    }
    const std::string moved = here + GetFileName(entry.path);
    bool companion = false;
    for (const std::string* path : companions) companion = companion || SamePath(*path, moved);
    if (!companion && !FileExists(moved)) continue;
    entry.path = moved;
    kept.push_back(std::move(entry));
  }
  entries = std::move(kept);
}

void TCVelmoranthDoc::DropUnusedSchematicEntries(std::vector<TCDocumentWindowsList::Entry>& entries) const {
  // A block schematic is reopened only while a block of this schematic
  // uses it (where it names it, or beside the root when moved there).
  std::vector<std::string> used;
  std::unordered_set<std::string> seen;
  for (const auto& manager : m_managers) {
    for (size_t i = 0; i < manager->GetObjectCount(); ++i) {
      const std::string& attached = manager->GetObjectAt(i).record.symbol.schematicPath;
      if (attached.empty() || !seen.insert(attached).second) continue;
      used.push_back(attached);
      used.push_back(FolderOf(m_schematicPath) + GetFileName(attached));
    }
  }
  std::erase_if(entries, [&](const List::Entry& entry) {
    if (entry.kind != List::kSubSchematic) return false;
    for (const std::string& path : used) {
      if (SamePath(path, entry.path)) return false;
    }
    return true;
  });
}

bool TCVelmoranthDoc::LoadProjectWorkspace() {
  // A copy opened only to be read (a netlist of a block) shows no windows.
  if (m_hidden || m_data.m_workspacePath.empty()) return false;
  const std::string path = GetProjectWorkspaceFile();
  // Reopened schematics do not read their last engine output: the option
  // is off for the whole step and restored however it ends.
  const TCLastOutputLoadOff noOutput;
  FileBytes bytes;
  const FileRead read = ReadWholeFile(path, bytes);
  if (read == FileRead::Missing) return false;
  std::vector<List::Entry> entries;
  if (read == FileRead::Failed || !LoadWindowsList(bytes.Span(), entries)) {
    // A damaged workspace costs the reopened windows, never the schematic.
    vel::Ui().AddLogLine(vel::doc_text::kWarning, std::string(vel::doc_text::kWorkspaceDamaged) + " " + path);
    return false;
  }
  RebaseCopiedWorkspace(entries);
  DropUnusedSchematicEntries(entries);
  KeepOutsideLayoutsClosed(entries);
  for (List::Entry& entry : entries) entry.owner = this;
  m_windowsList.ReplaceEntries(std::move(entries));
  // The companion paths are this schematic's, whatever the file said.
  RegisterCompanionEntries();
  m_windowsList.ReopenAll(this);
  LinkReopenedDocuments();
  return true;
}

void TCVelmoranthDoc::LinkReopenedDocuments() {
  // Linking a child registers it again in this list: the entries are
  // gathered first.
  struct Reopened {
    int32_t kind;
    std::string path;
    std::vector<std::string> ids;
    std::string id;
    TCWeakLink<TCAssociatedDocument> document;
  };
  std::vector<Reopened> reopened;
  for (const List::Entry& entry : m_windowsList.Entries()) {
    // The open flag first: most entries are closed, and asking a link
    // whether its document lives costs more than reading a flag.
    if (entry.open && entry.document) {
      reopened.push_back({entry.kind, entry.path, entry.instanceIds, entry.instanceId, entry.document});
    }
  }
  for (const Reopened& item : reopened) {
    TCAssociatedDocument* document = item.document.Get();
    if (document == nullptr) continue;
    switch (item.kind) {
      case List::kSubSchematic:
        if (TCVelmoranthDoc* child = document->AsSchematic()) {
          child->LinkToParent(this, GetPathName(), item.ids, item.id);
          for (TCVelmoranthViewPort* view : child->GetViews()) child->UpdateFrameTitle(view);
          child->ApplySubcircuitPathToLabels();
          child->RedrawAllViews();
          // The child's own graph windows are below the root.
          if (child->HasOpenGraphWindow()) vel::Ui().SetStatusText(vel::doc_text::kWaveformNotTopLevel);
        }
        break;
      case List::kGraphLayout:
        if (GetRootDocument() != this) vel::Ui().SetStatusText(vel::doc_text::kWaveformNotTopLevel);
        break;
      default:
        // Text windows and symbol editors were linked to this schematic by
        // the opener that made them.
        break;
    }
  }
}

bool TCVelmoranthDoc::HasOpenGraphWindow() const {
  for (const List::Entry& entry : m_windowsList.Entries()) {
    if (entry.kind == List::kGraphLayout && entry.document) return true;
  }
  return false;
}

bool TCVelmoranthDoc::SaveModifiedSubSchematics(int depth) {
  // Grandchildren close with their parents too: each open child's own
  // children are asked about before the child itself.
  constexpr int kDeepestChain = 64;
  bool allSaved = true;
  if (depth < kDeepestChain) {
    std::vector<TCWeakLink<TCAssociatedDocument>> children;
    for (const List::Entry& entry : m_windowsList.Entries()) {
      if (entry.kind == List::kSubSchematic && entry.document) children.push_back(entry.document);
    }
    for (const auto& link : children) {
      TCAssociatedDocument* live = link.Get();
      TCVelmoranthDoc* child = live != nullptr ? live->AsSchematic() : nullptr;
      if (child != nullptr && child != this && !child->SaveModifiedSubSchematics(depth + 1)) allSaved = false;
    }
  }
  if (!m_windowsList.SaveModifiedSchematics()) allSaved = false;
  return allSaved;
}

void TCVelmoranthDoc::ReleaseLinkedDocumentsAfterRename() {
  // The linked documents were this name's: they close, and the list is
  // made again for the new name. An edited block schematic is asked about
  // first; one whose question was cancelled stays open and linked.
  std::vector<List::Entry> kept;
  for (const List::Entry& entry : m_windowsList.Entries()) {
    if (entry.kind != List::kSubSchematic || !entry.document) continue;
    if (!entry.SaveModifiedDocument()) kept.push_back(entry);
  }
  for (const List::Entry& entry : kept) {
    const int index = m_windowsList.FindEntryByDocument(entry.document.Get());
    if (index >= 0) m_windowsList.MutableEntries().erase(m_windowsList.MutableEntries().begin() + index);
  }
  m_windowsList.CloseAll();
  m_windowsList.RemoveAllEntries();
  for (List::Entry& entry : kept) {
    if (!entry.document) continue;
    // A kept child linked by the workspace names its parent by the
    // parent's file: now the new one, which the working files already
    // follow (a child linked by a descend names its own file).
    TCVelmoranthDoc* child = entry.document.Get()->AsSchematic();
    if (child != nullptr && child != this && SamePath(child->m_instanceName, m_schematicPath)) {
      child->m_instanceName = m_data.m_pAnalysisSetup->SchematicPath;
    }
    m_windowsList.MutableEntries().push_back(std::move(entry));
  }
}

void TCVelmoranthDoc::LoadCreateSymbolSettings() {
  // Whatever the file holds, or when it cannot be read, the record is this
  // schematic's: a damaged file leaves it as a new one with this path (the
  // record's read says so in the log pane).
  m_createSymbolData = TCCreateSymbolFromSchematicData();
  m_createSymbolData.schematicPath = m_createSymbolSchematicPath;
  m_createSymbolData.ReadSettingsFile();
  m_createSymbolData.schematicPath = m_createSymbolSchematicPath;
}

void TCVelmoranthDoc::SaveCreateSymbolSettings() {
  // A schematic never opened from a file nor used with the create
  // commands has no settings to keep; a never-saved one has no place.
  if (m_createSymbolData.schematicPath.empty()) return;
  const std::string path = PathForCreateSymbol();
  if (path.empty()) return;
  // Beside this schematic, never beside the one the settings came from.
  m_createSymbolData.schematicPath = path;
  m_createSymbolData.SaveSettings();
}

void TCVelmoranthDoc::FollowRenameWithCreateSymbolSettings(const std::string& path) {
  // A schematic saved under a new name keeps its settings beside the new
  // file; one that has none yet gets none by the save.
  m_createSymbolSchematicPath = path;
  if (!m_createSymbolData.schematicPath.empty()) m_createSymbolData.schematicPath = path;
}

bool TCVelmoranthDoc::AttachGraphDocument(const std::string& path, TCAssociatedDocument* document) {
  m_windowsList.AddOrUpdateEntry(path, List::kGraphLayout, this, {}, {}, document);
  return true;
}

bool TCVelmoranthDoc::AttachModelLibraryDocument(const std::string& path, TCAssociatedDocument* document) {
  m_windowsList.AddOrUpdateEntry(path, List::kModelLibrary, this, {}, {}, document);
  return true;
}

void TCVelmoranthDoc::KeepOutsideLayoutsClosed(std::vector<TCDocumentWindowsList::Entry>& entries) const {
  // A graph layout is written back whenever its window closes, so the
  // workspace reopens only those beside the schematic: a layout it names
  // in any other folder stays listed, closed, until the user opens it.
  const std::string here = FolderOf(m_schematicPath);
  for (List::Entry& entry : entries) {
    if (entry.kind == List::kGraphLayout && !SamePath(FolderOf(entry.path), here)) entry.open = false;
  }
}
