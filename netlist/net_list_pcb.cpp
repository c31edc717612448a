// The PCB netlist of a schematic level, written beside the schematic and
// gathered into the hierarchy file, and the merge of the gathered levels
// into the root's file.
//
// The hierarchy file belongs to one export: the root makes a file of its
// own in the data folder (a name no other export or program shares), its
// sub-schematic instances append to it, and the merge or the export's end
// removes it.

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "foundation/data_folders.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "foundation/scope_exit.h"
#include "netlist/label_text.h"
#include "netlist/net_list.h"
#include "netlist/netlist_strings.h"
#include "netlist/pcb_merge.h"
#include "platform/text_file_write.h"
#include "schematic/wire_connectivity.h"

namespace text = vel::netlist_text;

namespace {

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += size_t(wrote);
  }
  return true;
}

// A new file of this export only, holding `bytes`; its path, or "" when
// it could not be made.
std::string CreatePrivateHierarchyFile(const std::string& bytes) {
  std::string folder = GetDefaultFolder();
  if (folder.empty()) return {};
  if (folder.back() != '/') folder += '/';
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::string path = folder + "Velmoranth-XXXXXX.net";
  const int fd = ::mkstemps(path.data(), 4);
  if (fd < 0) return {};
  const bool written = WriteAll(fd, bytes);
  const bool closed = ::close(fd) == 0;
  if (written && closed) return path;
  ::unlink(path.c_str());
  return {};
}

// The OrCAD text of a level alone with its closing line, read whole: the
// merge's result without taking it apart line by line. Nothing when the
// text does not end every line with CR LF as the writer does (the merge
// then mends the ends).
std::optional<std::string> ClosedOrcadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  for (size_t at = bytes.find_first_of("\r\n"); at != std::string::npos; at = bytes.find_first_of("\r\n", at + 2)) {
    if (bytes[at] != '\r' || at + 1 >= bytes.size() || bytes[at + 1] != '\n') return std::nullopt;
  }
  if (!bytes.empty() && bytes.back() != '\n') return std::nullopt;
  bytes += ")\r\n";
  return bytes;
}

}  // namespace

TCNetList::~TCNetList() { DiscardPCBHierarchyFile(); }

void TCNetList::SetPCBHierarchyFile(const std::string& path) {
  DiscardPCBHierarchyFile();
  pcbHierarchyPath_ = path;
  ownsPcbHierarchy_ = false;
}

void TCNetList::DiscardPCBHierarchyFile() {
  if (ownsPcbHierarchy_ && !pcbHierarchyPath_.empty()) ::unlink(pcbHierarchyPath_.c_str());
  pcbHierarchyPath_.clear();
  ownsPcbHierarchy_ = false;
}

bool TCNetList::WritePCBNetlist(int code) {
  if (netlistPath_.empty()) {
    Report(text::kError, "The PCB netlist has no path: save the schematic first");
    return false;
  }
  TCPCBExport::Level& level = pcb_.level;
  level.SubcircuitId = subcircuitId_;
  level.FlatNetlist = options_.General.FlatNetlist != 0;
  level.TopLevel = topLevel_ != 0;
  level.NetPath = RemoveExtension(netlistPath_) + ".net";
  std::vector<std::string> wireNets;
  wireNets.reserve(wires_.size());
  for (const TCSchematicObject* wire : wires_) wireNets.push_back(LabelTextOf(*wire, vel::kWireNetLabel));
  NameBoardOnlyPins();
  if (const std::string fault = pcb_.Gather(wireNets, boardParts_, code == pcb_format::kGeneric); !fault.empty()) {
    Report(text::kNetlistError, fault);
    return false;
  }
  pcb_.Compose(code);
  const std::string bytes = pcb_.PcbData.SerializeRaw();
  // What the merge reads of this level: its text, but for the Generic
  // format, whose lines name no nets to join the levels by.
  const std::string gathered = code == pcb_format::kGeneric ? pcb_.GenericLevelText() : bytes;
  if (topLevel_ == 0) {
    if (!vel::WriteTextFileSafely(level.NetPath, bytes)) {
      Report(text::kError, "Unable to write the PCB netlist " + level.NetPath);
      return false;
    }
    return gathered.empty() || AppendToPCBHierarchyFile(gathered);
  }
  // The hierarchy file first: an export that cannot make it fails before
  // the old .net is replaced.
  DiscardPCBHierarchyFile();
  pcbHierarchyPath_ = CreatePrivateHierarchyFile(gathered);
  if (pcbHierarchyPath_.empty()) {
    Report(text::kError, "Unable to write the PCB hierarchy file in " + GetDefaultFolder());
    return false;
  }
  ownsPcbHierarchy_ = true;
  pcbRootSize_ = gathered.size();
  if (!vel::WriteTextFileSafely(level.NetPath, bytes)) {
    Report(text::kError, "Unable to write the PCB netlist " + level.NetPath);
    DiscardPCBHierarchyFile();
    return false;
  }
  return true;
}

// A level's text joins the root's file; nothing when no export gathers
// the levels or its file is gone. A level that cannot join is an error:
// the merged board would lack its parts and pins.
bool TCNetList::AppendToPCBHierarchyFile(const std::string& levelText) {
  if (pcbHierarchyPath_.empty() || !FileExists(pcbHierarchyPath_)) return true;
  std::ofstream out(pcbHierarchyPath_, std::ios::binary | std::ios::app);
  out.write(levelText.data(), std::streamsize(levelText.size()));
  out.flush();
  if (!out) {
    Report(text::kError, "Unable to write the PCB hierarchy file " + pcbHierarchyPath_);
    return false;
  }
  return true;
}

bool TCNetList::MergePCBSubNetlists(const std::string& netPath) {
  if (topLevel_ == 0) return false;
  // However the merge ends, the export's hierarchy file goes with it.
  vel::ScopeExit discard([this] { DiscardPCBHierarchyFile(); });
  if (pcbHierarchyPath_.empty()) return false;
  // No level joined the root: its own text is already the merge, but for
  // OrCAD's closing line.
  std::error_code sizeError;
  const auto hierarchySize = std::filesystem::file_size(pcbHierarchyPath_, sizeError);
  if (!sizeError && hierarchySize == pcbRootSize_) {
    if (pcbFormat_ != pcb_format::kOrcad) return FileExists(netPath);
    if (std::optional<std::string> closed = ClosedOrcadText(pcbHierarchyPath_)) {
      if (!FileExists(netPath)) return false;
      if (!vel::WriteTextFileSafely(netPath, *closed)) {
        Report(text::kError, "Unable to write the PCB netlist " + netPath);
        return false;
      }
      return true;
    }
  }
  std::vector<std::string> lines;
  {
    std::ifstream in(pcbHierarchyPath_, std::ios::binary);
    if (!in) return false;
    if (!ReadPCBLines(in, lines)) {
      Report(text::kError, "Unable to read the PCB hierarchy file " + pcbHierarchyPath_);
      return false;
    }
  }
  const std::optional<std::string> merged = MergePCBLines(pcbFormat_, lines);
  if (!merged) return true;
  if (!FileExists(netPath)) return false;
  if (!vel::WriteTextFileSafely(netPath, *merged)) {
    Report(text::kError, "Unable to write the PCB netlist " + netPath);
    return false;
  }
  return true;
}
