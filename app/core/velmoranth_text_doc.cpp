#include "app/core/velmoranth_text_doc.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "app/core/command_ids.h"
#include "document/companion_opener.h"
#include "document/document_links.h"
#include "document/run_commands.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/text_file_write.h"
#include "platform/ui_services.h"

namespace {

// The commands of the text window, by id.
enum TextCommand : int32_t {
  kCmdRun = 32796,
  kCmdRunCurrentNetlist = 33050,
  kCmdRunDebug = 33132,
  kCmdStop = 32798,
  kCmdTerminate = 33378,
  kCmdCreateNetlist = 32975,
  kCmdSimulationSetup = 32974,
  kCmdNewTextFile = 33300,
  kCmdLoopGainPlot = 33374,
  kCmdOpenOutput = 32778,
  kCmdOpenLog = 33178,
  kCmdOpenNetlist = 32780,
  kCmdOpenPcbNetlist = 33227,
  kCmdOpenUserInclude = 32981,
  kCmdOpenModelInclude = 33014,
  kCmdOpenNotes = 33115,
};

constexpr const char* kUnableToSave = "Unable to save file";

// The open commands and what each opens on the linked schematic.
struct OpenCommand {
  int32_t id;
  void (*open)(TCVelmoranthDoc&);
};
constexpr OpenCommand kOpenCommands[] = {
    {kCmdOpenOutput, [](TCVelmoranthDoc& d) { d.OnOpenSpiceOutput(); }},
    {kCmdOpenLog, [](TCVelmoranthDoc& d) { d.OnOpenEngineErrorLog(); }},
    {kCmdOpenNetlist, [](TCVelmoranthDoc& d) { d.OnOpenNetlist(); }},
    {kCmdOpenPcbNetlist, [](TCVelmoranthDoc& d) { d.OnOpenPcbNetlist(); }},
    {kCmdOpenUserInclude, [](TCVelmoranthDoc& d) { d.OnOpenUserIncludeFile(); }},
    {kCmdOpenModelInclude, [](TCVelmoranthDoc& d) { d.OnOpenModelIncludeFile(); }},
    {kCmdOpenNotes, [](TCVelmoranthDoc& d) { d.OnOpenDesignNotes(); }},
};

// The run commands, which the root schematic's view takes to its run road.
constexpr int32_t kSchematicRouted[] = {kCmdRun,       kCmdRunCurrentNetlist, kCmdRunDebug,
                                        kCmdStop,      kCmdTerminate,         kCmdCreateNetlist};

const OpenCommand* FindOpenCommand(int32_t id) {
  for (const OpenCommand& c : kOpenCommands)
    if (c.id == id) return &c;
  return nullptr;
}

bool IsSchematicRouted(int32_t id) {
  // So are the PCB netlist commands.
  if (vel::PcbFormatOfCommand(id) != 0) return true;
  for (int32_t routed : kSchematicRouted)
    if (routed == id) return true;
  return false;
}

}  // namespace

bool ReadTextDocumentFile(const std::string& path, std::string& text, bool& binary) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  binary = bytes.find('\0') != std::string::npos;
  text.clear();
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(bytes[i]);
  }
  return true;
}

bool TCVelmoranthTextDoc::Open(const std::string& path) {
  std::string text;
  bool binary = false;
  if (!ReadTextDocumentFile(path, text, binary)) return false;
  path_ = path;
  text_ = std::move(text);
  readOnly_ = binary;
  modified_ = false;
  RefreshTitle();
  return true;
}

bool TCVelmoranthTextDoc::ReloadFromFile() {
  if (path_.empty() || !Open(path_)) return false;
  if (hooks_.reloaded) hooks_.reloaded();
  return true;
}

bool TCVelmoranthTextDoc::SaveToFile() {
  if (!modified_) return true;
  return Save();
}

const std::string& TCVelmoranthTextDoc::Text() const {
  PullText();
  return text_;
}

void TCVelmoranthTextDoc::PullText() const {
  if (modified_ && hooks_.currentText) text_ = hooks_.currentText();
}

bool TCVelmoranthTextDoc::Save(const std::string& path) {
  PullText();
  const std::string target = path.empty() ? path_ : path;
  // A binary file shown as text would lose its NUL bytes.
  bool written = !readOnly_ && !target.empty();
  if (written) {
    std::string bytes;
    bytes.reserve(text_.size() + text_.size() / 16);
    for (char c : text_) {
      if (c == '\n') bytes.push_back('\r');
      bytes.push_back(c);
    }
    written = vel::WriteTextFileSafely(target, bytes);
  }
  if (!written) {
    vel::ShowMessage(kUnableToSave);
    return false;
  }
  path_ = target;
  modified_ = false;
  RefreshTitle();
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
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

void TCVelmoranthTextDoc::TextChanged() {
  modified_ = true;
  RefreshTitle();
}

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
  if (!modified_ || readOnly_) return true;
  const std::string name = path_.empty() ? title_ : path_;
  switch (vel::Ui().ShowMessage("Save changes to " + name + "?", vel::MessageButtons::YesNoCancel,
                                vel::MessageIcon::Question)) {
    case vel::MessageAnswer::Yes: return SaveWithChooser(false);
    case vel::MessageAnswer::No: return true;
    default: return false;
  }
}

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
  if (TCVelmoranthDoc* schematic = GetLinkedSchematic()) schematic->WindowsList().DetachDocument(this);
  link_ = nullptr;
}

void TCVelmoranthTextDoc::CloseAssociatedDocument() {
  if (hooks_.close) hooks_.close();
}

bool TCVelmoranthTextDoc::OnCommand(int32_t id) {
  // The file commands act on this text, never on the schematic behind it.
  switch (id) {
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
  if (id == kCmdNewTextFile) {
    TCVelmoranthDoc::OnNewTextFile();
    return true;
  }
  TCVelmoranthDoc* linked = GetLinkedSchematic();
  if (id == kCmdLoopGainPlot) {
    if (linked != nullptr) linked->OnEnableLoopGainPlot();
    return true;
  }
  if (const OpenCommand* open = FindOpenCommand(id)) {
    if (linked != nullptr) open->open(*linked);
    return true;
  }
  if (id == kCmdSimulationSetup) {
    if (linked != nullptr) linked->OnSimulationSetup();
    return true;
  }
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
  if (id == kCmdNewTextFile) {
    state.enabled = true;
    return true;
  }
  if (id == kCmdLoopGainPlot) {
    const int plot = linked != nullptr ? linked->LoopGainPlotState() : -1;
    state.enabled = plot >= 0;
    state.checked = plot == 1;
    return true;
  }
  if (FindOpenCommand(id) != nullptr) {
    state.enabled = linked != nullptr;
    return true;
  }
  if (id == kCmdSimulationSetup) {
    state.enabled = linked != nullptr;
    return true;
  }
  if (IsSchematicRouted(id)) {
    TCVelmoranthDoc* root = Root();
    TCDocumentRunner* runner = root != nullptr ? root->GetRunner() : nullptr;
    state.enabled = false;
    if (runner != nullptr) vel::UpdateRunCommandState(*runner, id, state);
    return true;
  }
  return false;
}
