/*
 * Holds one text file for a text window: the bytes are read into plain newline-separated text,
 * edited in the window, and written back with carriage returns. The window is reached only through
 * hooks, and while the text is modified it holds the newest version, so reading and saving pull
 * from it first. Commands are tried in a fixed order: file, text editing, the linked schematic's
 * own switches and windows, then the run commands of its root schematic. The update handler tests
 * in that same order, so a menu item's state comes from the branch that would serve it.
 */
#include "app/core/velmoranth_text_doc.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "app/core/command_ids.h"
#include "app/core/graph_menu.h"
#include "app/core/text_analysis_toggles.h"
#include "app/core/text_context_menu.h"
#include "document/companion_opener.h"
#include "document/document_links.h"
#include "document/run_commands.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/text_file_write.h"
#include "platform/ui_services.h"
#include "simulation/records/analysis_setup.h"
#include "waveforms/document/waveform_forwarded_commands.h"
#include "waveforms/document/waveform_view_commands.h"

namespace {

// The commands of the text window, by id.
enum TextCommand : int32_t {
  // These ids arrive from outside and the run ids are passed on unchanged to RunRunCommand, so
  // renumbering one here alone would break the match.
  kCmdRun = 32796,
  kCmdRunCurrentNetlist = 33050,
  kCmdRunDebug = 33132,
  kCmdStop = 32798,
  kCmdTerminate = 33378,
  kCmdCreateNetlist = 32975,
  kCmdSimulationSetup = 32974,
  kCmdLoopGainPlot = 33374,
  kCmdShowSchematic = 32982,
};

// The schematic's own window commands (its graph windows, the pole-zero
// list), which the application's link for the root schematic serves.
constexpr int32_t kRootWindowCommands[] = {vel::kGraphicalDisplayCommand, vel::kNewGraphWindowCommand,
                                           vel::waveform_command::kSelectPoleZero};

constexpr const char* kUnableToSave = "Unable to save file";

// The run commands, which the root schematic's view takes to its run road.
constexpr int32_t kSchematicRouted[] = {kCmdRun,       kCmdRunCurrentNetlist, kCmdRunDebug,
                                        kCmdStop,      kCmdTerminate,         kCmdCreateNetlist};

bool IsRootWindowCommand(int32_t id) {
  for (int32_t command : kRootWindowCommands)
    if (command == id) return true;
  return false;
}

// A nonzero PCB format is enough to qualify; only the other ids are looked up in the table.
bool IsSchematicRouted(int32_t id) {
  // So are the PCB netlist commands.
  if (vel::PcbFormatOfCommand(id) != 0) return true;
  for (int32_t routed : kSchematicRouted)
    if (routed == id) return true;
  return false;
}

// The edit commands that change the text, which a read-only text refuses.
bool ChangesText(int32_t id) {
  return id == vel::kTextUndo || id == vel::kTextRedo || id == vel::cmd::kCut || id == vel::cmd::kPaste ||
         id == vel::cmd::kDelete || id == vel::kTextReplace;
}

}  // namespace

// On failure `text` and `binary` keep what the caller put there. An empty file succeeds with an
// empty text that is not binary.
bool ReadTextDocumentFile(const std::string& path, std::string& text, bool& binary) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  // One NUL byte anywhere marks the whole file binary, which Open turns into read-only. Plain
  // English saved as UTF-16 falls here too, since "A" is stored as the bytes 41 and 00.
  binary = bytes.find('\0') != std::string::npos;
  text.clear();
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Only a carriage return directly before a newline is dropped, because Save puts one before
    // each newline. The 4 bytes of "a\r\nb" become 3 characters here and 4 bytes again on saving;
    // a lone carriage return is kept as text.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(bytes[i]);
  }
  return true;
}

bool TCVelmoranthTextDoc::Open(const std::string& path) {
  std::string text;
  bool binary = false;
  // Reading goes into locals, so a failed open leaves the present path, text and modified mark
  // untouched.
  if (!ReadTextDocumentFile(path, text, binary)) return false;
  path_ = path;
  text_ = std::move(text);
  readOnly_ = binary;
  modified_ = false;
  // Comes last because the title is built from the path and the modified mark set above.
  RefreshTitle();
  return true;
}

// Unsaved edits are dropped without a question, since Open clears the modified mark. The hook runs
// only after a successful read, when the new text is already in place.
bool TCVelmoranthTextDoc::ReloadFromFile() {
  if (path_.empty() || !Open(path_)) return false;
  if (hooks_.reloaded) hooks_.reloaded();
  return true;
}

bool TCVelmoranthTextDoc::SaveToFile() {
  if (!modified_) return true;
  return Save();
}

// Only the mark goes; the text is not restored. From here CanClose asks nothing, SaveToFile writes
// nothing and PullText no longer reads the window.
void TCVelmoranthTextDoc::DiscardEdits() {
  if (!modified_) return;
  modified_ = false;
  RefreshTitle();
}

// The reference is to the member itself, so a later pull, reload or SetText changes what the
// caller sees through it.
const std::string& TCVelmoranthTextDoc::Text() const {
  PullText();
  return text_;
}

// Callable from const methods though it refreshes the stored text. An unmodified text is not
// fetched, and without the hook the stored copy stands.
void TCVelmoranthTextDoc::PullText() const {
  if (modified_ && hooks_.currentText) text_ = hooks_.currentText();
}

bool TCVelmoranthTextDoc::Save(const std::string& path) {
  // Must come before the modified mark is cleared below, or the window's edits would not be
  // fetched.
  PullText();
  const std::string target = path.empty() ? path_ : path;
  // A binary file shown as text would lose its NUL bytes.
  bool written = !readOnly_ && !target.empty();
  if (written) {
    std::string bytes;
    // The extra sixteenth leaves room for one carriage return per 16 characters: 1600 characters
    // reserve 1700 bytes. Shorter lines only cost a reallocation.
    bytes.reserve(text_.size() + text_.size() / 16);
    for (char c : text_) {
      if (c == '\n') bytes.push_back('\r');
      bytes.push_back(c);
    }
    written = vel::WriteTextFileSafely(target, bytes);
  }
  if (!written) {
    vel::ShowMessage(std::string(kUnableToSave) + " " + target);
    return false;
  }
  // The new path is taken over only after the write succeeded, so a failed Save As leaves the
  // document modified and under its old name.
  path_ = target;
  modified_ = false;
  RefreshTitle();
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  // A negative index means the file is not a listed model library. The reload has to follow the
  // write, so that it finds the new contents on disk.
  if (library.FindModelLibrary(path_) >= 0) {
    library.ReloadModelLibrary(path_);
    if (TCVelmoranthDoc* schematic = GetLinkedSchematic())
      schematic->ReportMessage("Status", "Model file " + path_ + " updated");
  }
  return true;
}

void TCVelmoranthTextDoc::SetText(std::string text) {
  text_ = std::move(text);
  TextChanged();
}

// Marks the change without copying the text, which is fetched when Text or Save needs it.
void TCVelmoranthTextDoc::TextChanged() {
  modified_ = true;
  RefreshTitle();
}

// Asks for a name when told to or when the text has none yet. A cancelled chooser gives false
// without a message, and CanClose then keeps the window open.
bool TCVelmoranthTextDoc::SaveWithChooser(bool ask) {
  std::string target = path_;
  if (ask || target.empty()) {
    vel::FileChooserRequest request;
    request.title = "Save As";
    request.filter = "All Files (*.*)| *.*||";
    request.initialPath = path_.empty() ? title_ : path_;
    const std::optional<std::string> chosen = vel::Ui().ChooseFileToSave(request);
    if (!chosen || chosen->empty()) return false;
    target = *chosen;
  }
  return Save(target);
}

bool TCVelmoranthTextDoc::CanClose() {
  // A read-only text closes without a question, since Save would refuse it anyway.
  if (!modified_ || readOnly_) return true;
  const std::string name = path_.empty() ? title_ : path_;
  switch (vel::Ui().ShowMessage("Save changes to " + name + "?", vel::MessageButtons::YesNoCancel,
                                vel::MessageIcon::Question)) {
    case vel::MessageAnswer::Yes: return SaveWithChooser(false);
    case vel::MessageAnswer::No: return true;
    // Cancel, like any answer other than Yes or No, keeps the text open.
    default: return false;
  }
}

// The star appears only on a text that has a path: "a.txt" becomes "a.txt*" once modified, while
// an untitled one shows its bare title.
std::string TCVelmoranthTextDoc::GetTitle() const {
  if (path_.empty()) return title_;
  return modified_ ? path_ + "*" : path_;
}

void TCVelmoranthTextDoc::SetTitle(const std::string& title) {
  title_ = title;
  RefreshTitle();
}

void TCVelmoranthTextDoc::RefreshTitle() {
  if (hooks_.setTitle) hooks_.setTitle(GetTitle());
}

void TCVelmoranthTextDoc::SetLinkedSchematic(TCVelmoranthDoc* schematic) { link_ = schematic; }

TCVelmoranthDoc* TCVelmoranthTextDoc::Root() const {
  TCVelmoranthDoc* linked = GetLinkedSchematic();
  return linked == nullptr ? nullptr : linked->GetRootDocument();
}

void TCVelmoranthTextDoc::OnCloseDocument() {
  // The schematic is looked up and told to forget this document before the link is cleared.
  if (TCVelmoranthDoc* schematic = GetLinkedSchematic()) schematic->WindowsList().DetachDocument(this);
  link_ = nullptr;
}

void TCVelmoranthTextDoc::CloseAssociatedDocument() {
  if (hooks_.close) hooks_.close();
}

// True means the command was taken, even if nothing could be done, for instance because no
// schematic is linked. False is left for ids no branch claims and for run commands when the root
// has no runner.
bool TCVelmoranthTextDoc::OnCommand(int32_t id) {
  // The file commands act on this text, never on the schematic behind it.
  switch (id) {
    // Writes even when nothing was modified, unlike SaveToFile. The result is not needed, as Save
    // reports its own failure.
    case vel::cmd::kSave: SaveWithChooser(false); return true;
    case vel::cmd::kSaveAs: SaveWithChooser(true); return true;
    case vel::cmd::kClose: CloseAssociatedDocument(); return true;
    case vel::cmd::kPrint:
    case vel::cmd::kPrintDirect:
    case vel::cmd::kPrintPreview:
      if (hooks_.print) hooks_.print(id == vel::cmd::kPrintPreview);
      return true;
    default: break;
  }
  if (vel::IsTextEditCommand(id)) {
    // Searching is split off before the read-only test, because a read-only text can still be
    // searched; OnFindCommand withholds the replacing itself.
    if (id == vel::kTextFind || id == vel::kTextFindNext || id == vel::kTextReplace) return OnFindCommand(id);
    // A key or a script may send a command whose item is disabled.
    if (ChangesText(id) && readOnly_) return true;
    if (hooks_.edit) hooks_.edit(id);
    return true;
  }
  TCVelmoranthDoc* linked = GetLinkedSchematic();
  if (const vel::TextAnalysisToggle* toggle = vel::FindTextAnalysisToggle(id)) {
    // The setup is saved with the schematic, which is marked modified.
    if (linked != nullptr) vel::ApplyAnalysisSwitch(*toggle, *linked);
    return true;
  }
  if (id == kCmdLoopGainPlot) {
    if (linked != nullptr) vel::ApplyAnalysisSwitch(*vel::FindAnalysisSwitch(id), *linked);
    return true;
  }
  if (id == kCmdSimulationSetup) {
    if (linked != nullptr) linked->OnSimulationSetup();
    return true;
  }
  if (id == kCmdShowSchematic) {
    if (linked != nullptr) linked->ActivateViewFrame();
    return true;
  }
  if (IsRootWindowCommand(id)) {
    TCVelmoranthDoc* root = Root();
    // The root's command target is asked for anew each time and is null when there is no root or
    // no provider was set.
    vel::CommandTarget* commands = root != nullptr && schematicCommands_ ? schematicCommands_(root) : nullptr;
    if (commands != nullptr) commands->OnCommand(id);
    return true;
  }
  // The open, report and re-run file commands, as the graph windows hand
  // them to their schematic.
  if (vel::RunSchematicForwardedCommand(linked, id, true)) return true;
  if (IsSchematicRouted(id)) {
    TCVelmoranthDoc* root = Root();
    TCDocumentRunner* runner = root != nullptr ? root->GetRunner() : nullptr;
    if (runner == nullptr) return false;
    // The root's run road runs the root as its own first view shows it.
    vel::RunRunCommand(*runner, root->GetFirstView(), id);
    return true;
  }
  return false;
}

bool TCVelmoranthTextDoc::OnUpdateCommand(int32_t id, vel::CommandState& state) {
  switch (id) {
    case vel::cmd::kSave: state.enabled = !readOnly_; return true;
    case vel::cmd::kSaveAs: state.enabled = !readOnly_; return true;
    case vel::cmd::kClose: state.enabled = true; return true;
    case vel::cmd::kPrint:
    case vel::cmd::kPrintDirect:
    case vel::cmd::kPrintPreview: state.enabled = bool(hooks_.print); return true;
    default: break;
  }
  TCVelmoranthDoc* linked = GetLinkedSchematic();
  if (vel::IsTextEditCommand(id)) {
    // A read-only text is searched and copied, not changed.
    const bool changes = ChangesText(id);
    const bool finds = id == vel::kTextFind || id == vel::kTextFindNext || id == vel::kTextReplace;
    // Searching depends on the findNext hook, the other edit commands on the edit hook. In a
    // read-only text Find and Copy can stay enabled, while Replace and Paste are disabled.
    state.enabled = (finds ? bool(hooks_.findNext) : bool(hooks_.edit)) && !(changes && readOnly_);
    return true;
  }
  if (const vel::TextAnalysisToggle* toggle = vel::FindTextAnalysisToggle(id)) {
    state.enabled = false;
    state.checked = false;
    if (linked != nullptr) vel::UpdateAnalysisSwitchState(*toggle, *linked, state);
    return true;
  }
  if (id == kCmdLoopGainPlot) {
    state.enabled = false;
    state.checked = false;
    if (linked != nullptr) vel::UpdateAnalysisSwitchState(*vel::FindAnalysisSwitch(id), *linked, state);
    return true;
  }
  if (id == kCmdSimulationSetup || id == kCmdShowSchematic) {
    state.enabled = linked != nullptr;
    return true;
  }
  if (IsRootWindowCommand(id)) {
    TCVelmoranthDoc* root = Root();
    vel::CommandTarget* commands = root != nullptr && schematicCommands_ ? schematicCommands_(root) : nullptr;
    // Disabled first, so the item stays grey when there is no target to set the state.
    state.enabled = false;
    if (commands != nullptr) commands->OnUpdateCommand(id, state);
    return true;
  }
  if (vel::UpdateSchematicForwardedCommand(linked, id, state, true)) return true;
  if (IsSchematicRouted(id)) {
    TCVelmoranthDoc* root = Root();
    TCDocumentRunner* runner = root != nullptr ? root->GetRunner() : nullptr;
    state.enabled = false;
    if (runner != nullptr) vel::UpdateRunCommandState(*runner, id, state);
    return true;
  }
  return false;
}

bool TCVelmoranthTextDoc::OnFindCommand(int32_t id) {
  if (!hooks_.findNext) return true;
  // Built for each call, so it follows the present hooks and read-only state. A read-only text
  // passes no replaceAll, which leaves the search nothing to change the text with.
  TCTextSearch::Box box{hooks_.findNext, readOnly_ ? nullptr : hooks_.replaceAll};
  if (id == vel::kTextReplace) {
    search_.Replace(box);
  } else if (id == vel::kTextFind) {
    search_.Find(box);
  } else {
    search_.FindNext(box);
  }
  return true;
}
