// The circuit database: folders of circuit files, scanned for their
// circuits, whose properties live in each file's page and are read and
// written through the circuit file link.

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/ascii_text.h"
#include "foundation/file_helpers.h"
#include "foundation/file_name_check.h"
#include "foundation/paths.h"
#include "foundation/library_change_notice.h"
#include "libraries/circuit_file_link.h"
#include "libraries/circuit_properties_dialog_link.h"
#include "libraries/library_files.h"
#include "libraries/circuit_file_link.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCircuitExtension = "jcl";

// `folderPath` must already end in a separator, since none is put in: "C:/lib/" and "Amp" give
// "C:/lib/Amp.jcl".
std::string CircuitFilePath(const std::string& folderPath, const std::string& name) {
  return folderPath + name + "." + std::string(kCircuitExtension);
}

// Serves failed writes too: WriteProperties gives the same false whether the file could not be
// read or not be written.
void LogUnreadableCircuit(const std::string& path) {
  vel::Ui().AddLogLine("Warning", "Unable to read circuit file " + path);
}

}  // namespace

// Relies on `folder` ending in a separator: "C:/lib/" with the title "Filters" gives
// "C:/lib/Filters/". Path() is the same text without the last slash.
std::string TCCircuitsDataBaseData::FolderPath() const { return folder + title + "/"; }

int TCCircuitsDataBaseData::FindCircuit(std::string_view name) const {
  for (size_t i = 0; i < circuits.size(); ++i) {
    if (EqualsNoCase(circuits[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

bool TCCircuitsDataBaseData::ScanFolder(const std::string& folderPath) {
  // The error_code forms keep a missing or unreadable folder from throwing; it ends as an empty
  // list and false.
  std::error_code ec;
  fs::directory_iterator entries(ResolveStoredPath(folderPath), ec);
  if (ec) {
    circuits.clear();
    return false;
  }
  std::vector<std::string> names;
  for (; entries != fs::directory_iterator(); entries.increment(ec)) {
    if (ec) break;
    // Kept apart from `ec`, so an entry whose type cannot be read is skipped and does not end the
    // loop.
    std::error_code typeError;
    if (!entries->is_regular_file(typeError)) continue;
    const std::string fileName = entries->path().filename().string();
    if (!EqualsNoCase(GetFileExtension(fileName), kCircuitExtension)) continue;
    // Cut by length, because the extension may be in any case: "Amp.JCL" has 7 characters, and 7 -
    // 3 - 1 = 3 leaves "Amp".
    names.push_back(fileName.substr(0, fileName.size() - kCircuitExtension.size() - 1));
  }
  // A folder whose circuits are gone lists none: a stale name would lead
  // to a file that is not there.
  if (names.empty()) {
    circuits.clear();
    return false;
  }
  // By name ignoring case, as a sorted list shows them; names that differ
  // only in case keep a fixed order.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int order = ComparePaths(a, b);
    return order != 0 ? order < 0 : a < b;
  });
  // The records are replaced, not merged: rows return to their initial texts, treeItem to 0 and
  // `changed` to false. An edit that has to survive must be written to its file before a rescan.
  circuits.assign(names.size(), TCCircuitsNameData());
  for (size_t i = 0; i < names.size(); ++i) circuits[i].name = std::move(names[i]);
  return true;
}

bool TCCircuitsDataBaseData::ScanFolderAndReadProperties() {
  const std::string folderPath = FolderPath();
  if (!ScanFolder(folderPath)) return false;
  CircuitFileLink* files = GetCircuitFileLink();
  for (TCCircuitsNameData& circuit : circuits) {
    const std::string path = CircuitFilePath(folderPath, circuit.name);
    // The file name stands in as the circuit name until the page title supplies one, so the row is
    // filled even without a link or when the file does not read.
    circuit.SetRowText(TCCircuitsNameData::kCircuitNameRow, circuit.name);
    circuit.SetRowText(TCCircuitsNameData::kFileNameRow, path);
    if (files == nullptr) continue;
    std::string pageTitle;
    std::string pageInfo;
    // One unreadable file does not fail the scan; its circuit stays listed with the rows set so
    // far.
    if (!files->ReadProperties(path, pageTitle, pageInfo)) {
      LogUnreadableCircuit(path);
      continue;
    }
    if (!pageTitle.empty()) {
      // The circuit type, a line feed, the circuit name.
      const size_t lineFeed = pageTitle.find('\n');
      // Without a line feed the whole title is the type, as substr then runs to the end.
      // "Filter\nNotch" gives the type "Filter" and the name "Notch"; "Filter\n" gives the type
      // alone and leaves the file name as the circuit name.
      circuit.SetRowText(TCCircuitsNameData::kCircuitTypeRow, pageTitle.substr(0, lineFeed));
      if (lineFeed != std::string::npos && lineFeed + 1 < pageTitle.size()) {
        circuit.SetRowText(TCCircuitsNameData::kCircuitNameRow, pageTitle.substr(lineFeed + 1));
      }
    }
    // An empty description leaves the row's initial text in place.
    if (!pageInfo.empty()) circuit.SetRowText(TCCircuitsNameData::kDescriptionRow, pageInfo);
  }
  return true;
}

bool TCCircuitsDataBaseData::WriteCircuitProperties(int index) {
  TCCircuitsNameData* circuit = Circuit(index);
  CircuitFileLink* files = GetCircuitFileLink();
  if (circuit == nullptr || files == nullptr) return false;
  // The name comes from the circuit database file: it must name a file of
  // this folder and nothing else.
  const std::string fileName = circuit->name + "." + std::string(kCircuitExtension);
  if (!IsSafeFileName(fileName)) {
    vel::Ui().AddLogLine("Warning", "Refused to write " + FolderPath() + fileName +
                                        ": the circuit name is no safe file name");
    return false;
  }
  const std::string path = CircuitFilePath(FolderPath(), circuit->name);
  // Joined the way the scan splits it. The scan cuts at the first line feed, so the type must not
  // contain one.
  if (!files->WriteProperties(path,
                              circuit->RowText(TCCircuitsNameData::kCircuitTypeRow) + "\n" +
                                  circuit->RowText(TCCircuitsNameData::kCircuitNameRow),
                              circuit->RowText(TCCircuitsNameData::kDescriptionRow))) {
    LogUnreadableCircuit(path);
    return false;
  }
  // Cleared only after a successful write, so a circuit that failed is tried again by the next
  // WriteAllCircuitProperties.
  circuit->changed = false;
  return true;
}

bool TCCircuitsDataBaseData::WriteAllCircuitProperties() {
  // Only what was edited and not yet written: a file nobody changed is
  // never rewritten.
  for (size_t i = 0; i < circuits.size(); ++i) {
    if (circuits[i].changed) WriteCircuitProperties(static_cast<int>(i));
  }
  return true;
}

bool TCCircuitsDataBase::ScanAllFolders() {
  bool ok = true;
  for (TCCircuitsDataBaseData& folderEntry : folders) {
    // A folder without circuit files counts as failed as well, since its scan gives false. It
    // stays in the list, with no circuits.
    if (folderEntry.ScanFolderAndReadProperties()) continue;
    LogUnableToOpenFile(folderEntry.Path());
    ok = false;
  }
  return ok;
}

bool TCCircuitsDataBase::WriteAllCircuitProperties() {
  bool ok = true;
  for (TCCircuitsDataBaseData& folderEntry : folders) {
    // The call stands before `&& ok`; the other way round, one failure would short-circuit the
    // writes of the folders after it.
    ok = folderEntry.WriteAllCircuitProperties() && ok;
  }
  return ok;
}

// Compares with Path(), which has no separator at its end; the first match wins.
int TCVelmoranthDataBase::FindCircuitLibrary(std::string_view path) const {
  const std::vector<TCCircuitsDataBaseData>& folders = circuitsDataBase.folders;
  for (size_t i = 0; i < folders.size(); ++i) {
    if (SamePath(folders[i].Path(), path)) return static_cast<int>(i);
  }
  return -1;
}

bool TCVelmoranthDataBase::AddCircuitFolder(const std::string& path) {
  // A folder is named by its own name, so "X/" means the folder X.
  std::string_view folderPath = path;
  while (!folderPath.empty() && IsPathSeparator(folderPath.back())) folderPath.remove_suffix(1);
  TCCircuitsDataBaseData folderEntry;
  folderEntry.folder = GetDirectory(folderPath);
  folderEntry.title = GetFileName(folderPath);
  if (!IsSafeFileName(folderEntry.title) || FindCircuitLibrary(folderEntry.Path()) >= 0) return false;
  // An empty folder is refused too, because its scan gives false. The entry is built and scanned
  // on its own and joins the list last, so a refusal leaves the list as it was.
  if (!folderEntry.ScanFolderAndReadProperties()) return false;
  circuitsDataBase.folders.push_back(std::move(folderEntry));
  return true;
}

bool TCVelmoranthDataBase::RemoveCircuitFolder(int index) {
  if (circuitsDataBase.Folder(index) == nullptr) return false;
  // Only the list entry goes; the files stay on disk. Later folders move down by one, so an index
  // taken before this call may name another folder after it.
  circuitsDataBase.folders.erase(circuitsDataBase.folders.begin() + index);
  // Sent after the erase, so a listener that reads the folders finds the shortened list.
  NotifyCircuitsTreeChanged();
  return true;
}

// Answers from the records in memory, as the last scan or edit left them, without reading the
// circuit file. `out` is untouched when the result is false.
bool TCVelmoranthDataBase::GetCircuitInfo(std::string_view folderPath, std::string_view name,
                                          TCCircuitsNameData& out) const {
  // A folder that is not listed gives -1, for which Folder answers null, so one check covers it.
  // The circuit lookup below works the same way.
  const TCCircuitsDataBaseData* folderEntry = circuitsDataBase.Folder(FindCircuitLibrary(folderPath));
  if (folderEntry == nullptr) return false;
  const TCCircuitsNameData* circuit = folderEntry->Circuit(folderEntry->FindCircuit(name));
  if (circuit == nullptr) return false;
  out = *circuit;
  return true;
}

// Changes the record in memory first and then writes the file. When the write fails the edit stays
// in memory, marked as changed, so false does not mean that nothing happened.
bool TCVelmoranthDataBase::SetCircuitInfo(std::string_view folderPath, std::string_view name,
                                          const TCCircuitsNameData& record) {
  TCCircuitsDataBaseData* folderEntry = circuitsDataBase.Folder(FindCircuitLibrary(folderPath));
  if (folderEntry == nullptr) return false;
  const int index = folderEntry->FindCircuit(name);
  TCCircuitsNameData* circuit = folderEntry->Circuit(index);
  if (circuit == nullptr) return false;
  // The name says which file the circuit is, and the item where the tree
  // shows it; an edited record changes neither.
  const std::string fileName = circuit->name;
  const int32_t treeItem = circuit->treeItem;
  *circuit = record;
  circuit->name = fileName;
  circuit->treeItem = treeItem;
  // Set before the write, which clears it on success; the incoming record's own flag does not
  // count.
  circuit->changed = true;
  return folderEntry->WriteCircuitProperties(index);
}

// The dialog edits a copy, so cancelling leaves the database alone. False stands for an unknown
// circuit, no dialog, a cancelled one or a failed write; only the first shows a message here.
bool TCVelmoranthDataBase::EditCircuitProperties(std::string_view folderPath, std::string_view name) {
  TCCircuitsNameData record;
  if (!GetCircuitInfo(folderPath, name, record)) {
    vel::Ui().ShowMessage("Unable to locate properties for this circuit", vel::MessageButtons::Ok,
                          vel::MessageIcon::Warning);
    return false;
  }
  const CircuitPropertiesDialog& dialog = GetCircuitPropertiesDialog();
  // The empty check must come first: calling an empty std::function throws.
  if (!dialog || !dialog(record)) return false;
  return SetCircuitInfo(folderPath, name, record);
}
