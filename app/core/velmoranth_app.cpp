#include "app/core/velmoranth_app.h"

#include "app/core/library_text_opening.h"
#include "document/companion_opener.h"
#include "libraries/panes/workspace_tree.h"
#include "libraries/velmoranth_data_base.h"
#include "simulation/run/engine_location.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_template.h"

#include "app/core/schematic_result_commands.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/core/app_strings.h"
#include "app/core/command_ids.h"
#include "app/core/graph_menu.h"
#include "app/program_exit.h"
#include "app/program_options_sheet.h"
#include "document/schematic_keys.h"
#include "document/active_schematic.h"
#include "document/create_symbol_commands.h"
#include "document/result_list_commands.h"
#include "document/schematic_clipboard_instance.h"
#include "schematic/schematic_clipboard.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "document/save_changes_question.h"
#include "foundation/data_folders.h"
#include "foundation/paths.h"
#include "libraries/schematic_clipboard_link.h"
#include "platform/guarded.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/schematic_graph_windows.h"
#include "waveforms/document/waveform_template.h"

namespace fs = std::filesystem;
namespace text = vel::app_text;

namespace {

// `format` with its one "%s" replaced by `value`.
std::string Fill(const char* format, const std::string& value) {
  std::string result = format;
  const size_t at = result.find("%s");
  if (at != std::string::npos) result.replace(at, 2, value);
  return result;
}

std::string Fill(const char* format, const std::string& first, const std::string& second) {
  return Fill(Fill(format, first).c_str(), second);
}

void Tell(const std::string& message) {
  vel::Ui().ShowMessage(message, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
}

bool IsReadableFile(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  std::ifstream file(path, std::ios::binary);
  return file.good();
}

// The name the user gave, with ".qvs" added when it has no extension.
std::string WithSchematicExtension(const std::string& path) {
  if (fs::path(path).has_extension()) return path;
  return path + ".qvs";
}

std::string LowerExtension(const std::string& path) {
  std::string extension = fs::path(path).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  }
  return extension;
}

}  // namespace

// ---- the document link of the command chain ------------------------------------

class TCVelmoranthApp::DocumentCommands final : public vel::CommandTarget {
 public:
  explicit DocumentCommands(TCVelmoranthApp& app) : app_(app) {}
  void SetDocument(TCVelmoranthDoc* doc) { doc_ = doc; }

  bool OnCommand(int32_t id) override {
    if (doc_ == nullptr) return false;
    switch (id) {
      case vel::cmd::kSave: app_.Save(*doc_); return true;
      case vel::cmd::kSaveAs: app_.SaveAs(*doc_); return true;
      case vel::cmd::kClose: app_.Close(*doc_); return true;
      case vel::kGraphicalDisplayCommand: vel::OnGraphicalDisplay(*doc_); return true;
      case vel::kNewGraphWindowCommand: vel::OnNewGraphWindow(*doc_); return true;
      case vel::window_command::kProgramOptions: vel::RunProgramOptions(); return true;
      default:
        if (vel::RunCreateSymbolCommand(*doc_, id)) return true;
        // A schematic window in front answers these itself; this link has
        // them only while no window of the area is active (another top-level
        // window, such as a floating pane, has the focus) and the schematic
        // window last active stands in for it.
        if (vel::IsResultListCommand(id)) {
          vel::ShowResultList(doc_, id);
          return true;
        }
        return vel::RunSchematicResultCommand(*doc_, id);
    }
  }
  bool OnUpdateCommand(int32_t id, vel::CommandState& state) override {
    if (doc_ == nullptr) return false;
    if (vel::UpdateCreateSymbolCommand(id, state)) return true;
    if (vel::IsResultListCommand(id)) {
      state.enabled = vel::CanShowResultList(doc_, id);
      return true;
    }
    if (id != vel::cmd::kSave && id != vel::cmd::kSaveAs && id != vel::cmd::kClose &&
        id != vel::kGraphicalDisplayCommand && id != vel::kNewGraphWindowCommand &&
        id != vel::window_command::kProgramOptions) {
      return vel::UpdateSchematicResultCommand(*doc_, id, state);
    }
    state.enabled = true;
    return true;
  }

 private:
  TCVelmoranthApp& app_;
  TCVelmoranthDoc* doc_ = nullptr;
};

vel::CommandTarget* TCVelmoranthApp::DocumentCommandsFor(TCVelmoranthDoc* doc) {
  if (doc == nullptr) return nullptr;
  if (!documentCommands_) documentCommands_ = std::make_unique<DocumentCommands>(*this);
  documentCommands_->SetDocument(doc);
  return documentCommands_.get();
}

TCVelmoranthApp::TCVelmoranthApp(TCSchematicDocumentHost& host) : host_(host) {}

TCVelmoranthApp::~TCVelmoranthApp() = default;

// ---- start ----------------------------------------------------------------------

std::string TCVelmoranthApp::StartupSchematic(const std::string& commandLineFile) {
  if (!commandLineFile.empty()) return commandLineFile;
  const TCProgramOptionsGeneral& options = GetVelmoranthGlobalData().ProgramOptions.General;
  const std::string& last = options.SpareText;
  std::error_code error;
  if (options.LoadLastWorkspace != 0 && !last.empty() && fs::exists(last, error)) return last;
  return {};
}

TCVelmoranthDoc* TCVelmoranthApp::OpenStartupSchematic(const std::string& path) {
  if (!path.empty()) {
    // An open that throws part way (its report box failing) is a failed
    // open too: the user still gets a schematic to work on. A file of
    // another kind named at start (a graph layout, a text) opens in its own
    // window: no schematic is asked for, and none is made beside it.
    TCVelmoranthDoc* doc = nullptr;
    if (vel::Guarded(false, [&] { return OpenByKind(path, doc); }) && doc == nullptr) return nullptr;
    if (doc != nullptr) return doc;
    vel::Ui().AddLogLine(text::kError, Fill(text::kStartedNewInstead, path));
  }
  return NewSchematic();
}

bool TCVelmoranthApp::LoadStartupClipboard(const std::string& path) {
  SchematicClipboardLink* clipboard = GetSchematicClipboardLink();
  std::error_code error;
  if (clipboard == nullptr || path.empty() || !fs::exists(path, error)) return true;
  std::string reason;
  try {
    clipboard->LoadFromFile(path);
    return true;
  } catch (const std::exception& fault) {
    reason = fault.what();
  }
  const std::string aside = path + ".damaged";
  fs::remove(aside, error);
  fs::rename(path, aside, error);
  if (error) {
    vel::Ui().AddLogLine(text::kWarning, Fill(text::kClipboardUnsaved, path));
  } else {
    vel::Ui().AddLogLine(text::kError, Fill(text::kClipboardDamaged, path, aside) + " (" + reason + ")");
  }
  // A failed read leaves the clipboard as it was (the file is read into a
  // page of its own, taken only when read whole): nothing half read stays.
  return false;
}

// ---- files ----------------------------------------------------------------------

TCVelmoranthDoc* TCVelmoranthApp::OpenDocumentFile(const std::string& path) {
  TCVelmoranthDoc* schematic = nullptr;
  OpenByKind(path, schematic);
  return schematic;
}

bool TCVelmoranthApp::OpenFile(const std::string& path) {
  TCVelmoranthDoc* schematic = nullptr;
  return OpenByKind(path, schematic);
}

bool TCVelmoranthApp::OpenByKind(const std::string& path, TCVelmoranthDoc*& schematic) {
  schematic = nullptr;
  if (path.empty()) return false;
  std::error_code error;
  // Any folder, a name with a full stop in it too: nothing else could
  // read it.
  if (fs::is_directory(path, error)) return OpenFolder(path);
  const std::string extension = LowerExtension(path);
  if (extension == "exe" || (IsUnclaimedKind(extension) && vel::IsRunnableEngineFile(path))) {
    // A file of our own kinds with the execute permission set (as some
    // mounted drives show every file) is never offered as the engine.
    if (vel::Ui().ShowMessage(text::kUseAsEngineQuestion, vel::MessageButtons::YesNo,
                              vel::MessageIcon::Question) == vel::MessageAnswer::Yes) {
      return UseAsEngine(path);
    }
    // An executable script or text the user does not want as the engine
    // opens as any other file.
    return extension != "exe" && OpenTextFile(path);
  }
  if (extension == "qvm") return AddSymbolLibraryFile(path);
  if (extension == "jcl") return PasteCircuitFile(path);
  if (extension == "sym") return OpenSymbolFile(path);
  if (extension == "qvg") return OpenGraphLayout(path);
  if (extension == "qvs" || extension == "jpw" || extension == "jrp") {
    // A workspace or project file stands for the schematic it sits beside.
    const std::string schematicPath = extension == "qvs" ? path : RemoveExtension(path) + ".qvs";
    schematic = OpenSchematic(schematicPath);
    if (schematic != nullptr) GetWorkspaceTree().RefreshFileTree();
    return schematic != nullptr;
  }
  if (extension == "lib" || extension == "mod" || extension == "sub") return OpenModelLibraryFile(path);
  return OpenTextFile(path);
}

bool TCVelmoranthApp::IsUnclaimedKind(const std::string& extension) {
  // The kinds of our own files, the texts the Open dialog offers among them:
  // none is ever a program to run as the engine.
  static const char* const kClaimed[] = {"qvm", "jcl", "sym", "qvg", "qvs", "jpw", "jrp", "lib", "mod",
                                         "sub", "cir", "out", "txt", "log", "net"};
  for (const char* claimed : kClaimed) {
    if (extension == claimed) return false;
  }
  return true;
}

bool TCVelmoranthApp::OpenFolder(const std::string& given) {
  // "/a/b/" names the folder "/a/b": the library lists folders without
  // the closing separator.
  std::string path = given;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  if (library.FindCircuitLibrary(path) >= 0) return true;
  if (vel::Ui().ShowMessage(text::kAddCircuitFolderQuestion, vel::MessageButtons::YesNo,
                            vel::MessageIcon::Question) != vel::MessageAnswer::Yes) {
    return false;
  }
  // Listed only when it holds circuits that could be read; the user is
  // told when it did not, so nobody looks for it in the tree in vain.
  if (!library.AddCircuitFolder(path) && library.FindCircuitLibrary(path) < 0) {
    Tell(Fill(text::kFolderNotAdded, path));
    return false;
  }
  GetWorkspaceTree().RefreshAll();
  return true;
}

bool TCVelmoranthApp::UseAsEngine(const std::string& path) {
  // The engine page's own checks: never this program, only a program that
  // can run.
  if (vel::IsProgramFile(path)) {
    vel::Ui().ShowMessage(vel::kEngineIsThisProgram, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    return false;
  }
  if (!vel::IsRunnableEngineFile(path)) {
    vel::Ui().ShowMessage(vel::kEngineNotExecutable, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    return false;
  }
  GetVelmoranthGlobalData().ProgramOptions.Engine.EnginePath = path;
  vel::Ui().SetStatusText(Fill(text::kEngineSet, path));
  return true;
}

bool TCVelmoranthApp::AddSymbolLibraryFile(const std::string& path) {
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  if (library.FindSymbolLibrary(path) >= 0) return true;
  if (vel::Ui().ShowMessage(text::kAddSymbolFileQuestion, vel::MessageButtons::YesNo,
                            vel::MessageIcon::Question) != vel::MessageAnswer::Yes) {
    return false;
  }
  vel::Ui().SetWaitCursor(true);
  const bool added = vel::Guarded(false, [&] { return library.AddSymbolFile(path); });
  vel::Ui().SetWaitCursor(false);
  if (!added && library.FindSymbolLibrary(path) < 0) {
    Tell(Fill(text::kSymbolFileNotAdded, path));
    return false;
  }
  return true;
}

bool TCVelmoranthApp::OpenModelLibraryFile(const std::string& path) {
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  std::error_code error;
  if (!fs::exists(path, error)) {
    Tell(Fill(text::kNoSuchFile, path));
    return false;
  }
  if (library.FindModelLibrary(path) < 0 &&
      vel::Ui().ShowMessage(text::kAddModelFileQuestion, vel::MessageButtons::YesNo,
                            vel::MessageIcon::Question) == vel::MessageAnswer::Yes) {
    // A file that does not load is not listed: say so, rather than let the
    // user look for it in the model tree.
    if (!library.AddModelLibraryFile(path) && library.FindModelLibrary(path) < 0) {
      Tell(Fill(text::kModelFileNotAdded, path));
      return false;
    }
    return true;
  }
  // A library shows as the text of the first top-level schematic.
  if (OpenLibraryText(FindFirstRootSchematic(host_.Documents()), path, {}) != nullptr) return true;
  Tell(Fill(GetCompanionOpener() != nullptr ? text::kCannotRead : text::kNoTextWindows, path));
  return false;
}

bool TCVelmoranthApp::OpenTextFile(const std::string& path) {
  std::error_code error;
  if (!fs::exists(path, error)) {
    Tell(Fill(text::kNoSuchFile, path));
    return false;
  }
  TCCompanionOpener* opener = GetCompanionOpener();
  if (opener == nullptr) {
    Tell(Fill(text::kNoTextWindows, path));
    return false;
  }
  if (opener->OpenPlainText(path) != nullptr) return true;
  // A file that exists but cannot be read opens no window: say so.
  Tell(Fill(text::kCannotRead, path));
  return false;
}

bool TCVelmoranthApp::OpenGraphLayout(const std::string& path) {
  // A layout an open schematic lists is opened as that schematic's, so
  // that it shows the schematic's results.
  for (TCVelmoranthDoc* doc : host_.Documents()) {
    if (doc->WindowsList().FindEntry(path) != nullptr || IsSameFile(doc->Data().m_graphPath, path)) {
      return vel::OpenGraphDocument(*doc, path) != nullptr;
    }
  }
  std::error_code error;
  if (!fs::exists(path, error)) {
    Tell(Fill(text::kNoSuchFile, path));
    return false;
  }
  TCWaveformTemplate* layouts = GetWaveformTemplate();
  TCOutputWaveformDoc* opened = layouts != nullptr ? layouts->OpenDocumentFile(path) : nullptr;
  if (opened == nullptr) {
    Tell(Fill(text::kCannotRead, path));
    return false;
  }
  // A layout no schematic lists becomes the first top-level schematic's,
  // and comes back with its workspace.
  if (TCVelmoranthDoc* root = FindFirstRootSchematic(host_.Documents())) {
    opened->SetOwner(root);
    root->AttachGraphDocument(path, opened);
  }
  AddRecent(path);
  return true;
}

bool TCVelmoranthApp::OpenSymbolFile(const std::string& path) {
  std::error_code error;
  if (!fs::exists(path, error)) {
    Tell(Fill(text::kNoSuchFile, path));
    return false;
  }
  TCSymbolEditorTemplate* editors = GetSymbolEditorTemplate();
  // The editor reports a file it cannot read itself.
  TCSymbolEditorDoc* editor = editors != nullptr ? editors->OpenDocumentFile(path) : nullptr;
  if (editor == nullptr) return false;
  // It belongs to the first top-level schematic, which then runs and saves
  // it; without one it stands alone.
  if (TCVelmoranthDoc* root = FindFirstRootSchematic(host_.Documents())) {
    root->AttachSymbolDocument(path, editor);
    editor->SetParentSchematic(root);
  }
  AddRecent(path);
  return true;
}

bool TCVelmoranthApp::PasteCircuitFile(const std::string& path) {
  // The clipboard every schematic pastes from.
  bool loaded = false;
  std::string reason;
  try {
    loaded = GetSchematicClipboard().LoadFromFile(path);
  } catch (const std::exception& fault) {
    loaded = false;
    reason = fault.what();
  }
  if (!loaded) {
    Tell(Fill(text::kCannotRead, path) + (reason.empty() ? std::string() : " (" + reason + ")"));
    return false;
  }
  TCVelmoranthDoc* doc = GetActiveSchematicDocument();
  TCVelmoranthViewPort* view = GetActiveSchematicView();
  if (doc == nullptr || view == nullptr || view->GetDocument() != doc) return true;
  const vel::Point at = GetLastSchematicMousePoint();
  view->SetMode(doc->PasteClipboard(view, at.x, at.y));
  return true;
}

TCVelmoranthDoc* TCVelmoranthApp::FindOpenSchematic(const std::string& path) const {
  for (TCVelmoranthDoc* doc : host_.Documents()) {
    // One read without a window (a block's schematic read for a run) is
    // nothing the user could be shown.
    if (doc->GetViews().empty()) continue;
    if (IsSameFile(doc->GetPathName(), path)) return doc;
  }
  return nullptr;
}

TCVelmoranthDoc* TCVelmoranthApp::OpenSchematic(const std::string& path) {
  // An open schematic comes forward with its edits; reading it again would
  // drop them.
  if (TCVelmoranthDoc* open = FindOpenSchematic(path)) {
    open->ActivateViewFrame();
    AddRecent(path);
    return open;
  }
  std::error_code error;
  if (!fs::exists(path, error)) {
    Tell(Fill(text::kNoSuchFile, path));
    return nullptr;
  }
  if (!IsReadableFile(path)) {
    Tell(Fill(text::kCannotRead, path));
    return nullptr;
  }
  TCVelmoranthDoc* doc = host_.MakeDocument();
  if (doc == nullptr) return nullptr;
  doc->SetTitle(GetFileName(path));
  if (!doc->OnOpenDocument(path)) {
    doc->OnCloseDocument();
    Tell(Fill(text::kNotASchematic, path));
    return nullptr;
  }
  doc->SetTitle(GetFileName(path));
  ShowDocument(*doc);
  AddRecent(path);
  return doc;
}

std::string TCVelmoranthApp::NextUntitledTitle() { return "Schematic" + std::to_string(++untitledCount_); }

TCVelmoranthDoc* TCVelmoranthApp::NewSchematic() {
  TCVelmoranthDoc* doc = host_.MakeDocument();
  if (doc == nullptr) return nullptr;
  doc->SetTitle(NextUntitledTitle());
  if (!doc->OnNewDocument()) {
    doc->OnCloseDocument();
    return nullptr;
  }
  // Its first objects drew the page, and setting the frame's scroll sizes
  // changes what the view shows only by resizing it, which redraws.
  ShowDocument(*doc, true);
  return doc;
}

void TCVelmoranthApp::ShowDocument(TCVelmoranthDoc& doc, bool pageDrawn) { doc.ShowFrames(pageDrawn); }

TCVelmoranthDoc* TCVelmoranthApp::OpenFromChooser(const std::string& title, const std::string& start,
                                                  const std::string& extension) {
  const std::optional<std::string> chosen =
      vel::Ui().ChooseFileToOpen({title, text::kOpenFilter, start, extension});
  if (!chosen || chosen->empty()) return nullptr;
  TCVelmoranthDoc* doc = OpenDocumentFile(*chosen);
  // The next open starts in the folder this one came from.
  GetVelmoranthGlobalData().Generic.SchematicPattern = GetDirectory(*chosen) + "*.qvs";
  return doc;
}

TCVelmoranthDoc* TCVelmoranthApp::OnFileOpen() {
  std::string& pattern = GetVelmoranthGlobalData().Generic.SchematicPattern;
  if (pattern.empty()) pattern = GetDefaultFolder() + "*.qvs";
  return OpenFromChooser(text::kOpenTitle, pattern, GetFileExtension(pattern));
}

TCVelmoranthDoc* TCVelmoranthApp::OnOpenExamples() {
  return OpenFromChooser(text::kOpenExamplesTitle, GetExamplesFolder(), "qvs");
}

bool TCVelmoranthApp::SaveTo(TCVelmoranthDoc& doc, const std::string& path) {
  if (!doc.DoSave(path)) {
    Tell(Fill(text::kSaveFailed, path));
    return false;
  }
  for (TCVelmoranthViewPort* view : doc.GetViews()) {
    view->SetFrameTitle(doc.GetTitle());
    doc.UpdateFrameTitle(view);
  }
  AddRecent(path);
  return true;
}

void TCVelmoranthApp::AfterPrintSetup() {
  GetVelmoranthGlobalData().Printer.SetMarginsFromScreen();
  RefreshPrintableViews();
}

void TCVelmoranthApp::RefreshPrintableViews() {
  for (TCVelmoranthDoc* doc : host_.Documents()) {
    for (TCVelmoranthViewPort* view : doc->GetViews()) {
      if (TCSchematicManager* manager = view->GetManager()) doc->RedrawPage(view, manager);
    }
  }
}

bool TCVelmoranthApp::Save(TCVelmoranthDoc& doc) {
  if (doc.GetPathName().empty()) return SaveAs(doc);
  return SaveTo(doc, doc.GetPathName());
}

bool TCVelmoranthApp::SaveAs(TCVelmoranthDoc& doc) {
  std::string start = doc.GetPathName();
  if (start.empty()) start = GetDefaultFolder() + doc.GetTitle() + ".qvs";
  const std::optional<std::string> chosen =
      vel::Ui().ChooseFileToSave({text::kSaveAsTitle, text::kSchematicFilter, start, "qvs"});
  if (!chosen || chosen->empty()) return false;
  const std::string path = WithSchematicExtension(*chosen);
  // Two windows on one file would overwrite each other's saves.
  TCVelmoranthDoc* holder = FindOpenSchematic(path);
  if (holder != nullptr && holder != &doc) {
    Tell(Fill(text::kSaveAsHeldElsewhere, path));
    return false;
  }
  return SaveTo(doc, path);
}

namespace {

// An unsaved symbol drawing offered before its editor closes: Yes saves,
// No lets it go, Cancel (or a save that did not happen) keeps everything
// open.
bool AskAboutSymbolEditor(TCAssociatedDocument& editor, const std::string& path) {
  const std::string name = path.empty() ? std::string("Symbol Editor") : path;
  const vel::SaveChangesAnswer answer = vel::AskToSaveChanges(editor, name);
  if (answer == vel::SaveChangesAnswer::LeftUnsaved) editor.DiscardEdits();
  return answer != vel::SaveChangesAnswer::Cancelled;
}

// The editors of `doc` and of the open block schematics below it, which
// close with it.
bool AskAboutSymbolEditorsBelow(TCVelmoranthDoc& doc, int depth) {
  constexpr int kDeepestChain = 64;
  // A save may register documents: the links are gathered first.
  const std::vector<TCDocumentWindowsList::Entry> entries = doc.WindowsList().Entries();
  for (const TCDocumentWindowsList::Entry& entry : entries) {
    TCAssociatedDocument* linked = entry.document.Get();
    if (linked == nullptr) continue;
    if (entry.kind == TCDocumentWindowsList::kSymbol) {
      if (!AskAboutSymbolEditor(*linked, entry.path)) return false;
    } else if (entry.kind == TCDocumentWindowsList::kSubSchematic && depth < kDeepestChain) {
      TCVelmoranthDoc* child = linked->AsSchematic();
      if (child != nullptr && child != &doc && !AskAboutSymbolEditorsBelow(*child, depth + 1)) return false;
    }
  }
  return true;
}

}  // namespace

bool TCVelmoranthApp::AskAboutSymbolEditors(TCVelmoranthDoc& doc) {
  // A symbol editor closes with its schematic, a block schematic's with
  // the schematic above it: each drawing is offered first.
  return AskAboutSymbolEditorsBelow(doc, 0);
}

bool TCVelmoranthApp::AskAboutAllSymbolEditors() {
  // Every editor, a schematic's or one of its own (a new symbol file, a
  // library's symbol): the program's end closes them all.
  TCSymbolEditorTemplate* editors = GetSymbolEditorTemplate();
  if (editors == nullptr) return true;
  for (TCSymbolEditorDoc* editor : editors->Documents()) {
    if (editor != nullptr && !AskAboutSymbolEditor(*editor, editor->GetPathName())) return false;
  }
  return true;
}

bool TCVelmoranthApp::AskToSaveModified(TCVelmoranthDoc& doc) {
  if (!AskAboutSymbolEditors(doc)) return false;
  // Open block schematics close with it: their edits are offered first.
  if (!doc.SaveModifiedSubSchematics()) return false;
  if (!doc.IsModified()) return true;
  const std::string name = doc.GetPathName().empty() ? doc.GetTitle() : doc.GetPathName();
  switch (vel::Ui().ShowMessage(Fill(text::kSaveChangesQuestion, name),
                                vel::MessageButtons::YesNoCancel, vel::MessageIcon::Question)) {
    case vel::MessageAnswer::Yes: return Save(doc);
    case vel::MessageAnswer::No: return true;
    default: return false;
  }
}

bool TCVelmoranthApp::Close(TCVelmoranthDoc& doc) {
  if (!AskToSaveModified(doc)) return false;
  doc.OnCloseDocument();
  return true;
}

// ---- exit -----------------------------------------------------------------------

bool TCVelmoranthApp::CloseAllSchematicsOnExit() {
  if (!AskAboutAllSymbolEditors()) return false;
  std::vector<TCVelmoranthDoc*> schematics;
  for (TCVelmoranthDoc* doc : host_.Documents()) {
    if (doc->IsTopLevel() != 0) schematics.push_back(doc);
  }
  if (schematics.empty()) return true;
  const std::string firstPath = schematics.front()->GetPathName();
  for (TCVelmoranthDoc* doc : schematics) {
    if (!AskAboutSymbolEditors(*doc)) return false;
    // A linked block schematic is no top-level one: it is asked about here,
    // before its parent closes it.
    if (!doc->SaveModifiedSubSchematics()) return false;
    if (doc->IsModified()) {
      const std::string name = doc->GetPathName().empty() ? doc->GetTitle() : doc->GetPathName();
      const vel::MessageAnswer answer =
          vel::Ui().ShowMessage(std::string(text::kExitSaveQuestion) + " " + name,
                                vel::MessageButtons::YesNoCancel, vel::MessageIcon::Question);
      if (answer == vel::MessageAnswer::Cancel) return false;
      // A schematic whose save failed or was cancelled is never closed
      // unsaved: the exit stops so the user can save it elsewhere.
      if (answer == vel::MessageAnswer::Yes && !Save(*doc)) return false;
    }
    doc->OnCloseDocument();
  }
  GetVelmoranthGlobalData().ProgramOptions.General.SpareText = firstPath;
  return true;
}

bool TCVelmoranthApp::SaveAllOnExit() {
  return ::SaveAllOnExit([this] { return CloseAllSchematicsOnExit(); });
}

// ---- recent files and commands -----------------------------------------------------

void TCVelmoranthApp::AddRecent(const std::string& path) {
  if (recent_.Add(path) && recentChanged_) recentChanged_();
}

bool TCVelmoranthApp::OnCommand(int32_t id) {
  switch (id) {
    case vel::cmd::kNewSchematic: NewSchematic(); return true;
    case vel::cmd::kOpen: OnFileOpen(); return true;
    case vel::cmd::kOpenExamples: OnOpenExamples(); return true;
    case vel::cmd::kExit:
      if (requestExit_) requestExit_();
      return true;
    default: break;
  }
  if (id >= vel::cmd::kRecentFirst && id <= vel::cmd::kRecentLast) {
    const size_t index = size_t(id - vel::cmd::kRecentFirst);
    if (index >= recent_.Paths().size()) return true;
    const std::string path = recent_.Paths()[index];
    std::error_code error;
    if (OpenDocumentFile(path) == nullptr && !fs::exists(path, error)) {
      // A file that has gone leaves the list.
      recent_.Remove(path);
      if (recentChanged_) recentChanged_();
    }
    return true;
  }
  return false;
}

bool TCVelmoranthApp::OnUpdateCommand(int32_t id, vel::CommandState& state) {
  switch (id) {
    case vel::cmd::kNewSchematic:
    case vel::cmd::kOpen:
    case vel::cmd::kOpenExamples:
    case vel::cmd::kExit: state.enabled = true; return true;
    default: break;
  }
  if (id >= vel::cmd::kRecentFirst && id <= vel::cmd::kRecentLast) {
    state.enabled = size_t(id - vel::cmd::kRecentFirst) < recent_.Paths().size();
    return true;
  }
  return false;
}
