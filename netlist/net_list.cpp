#include "netlist/net_list.h"
#include "foundation/scope_exit.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "document/instance_netlist_name.h"
#include "document/velmoranth_doc.h"
#include "foundation/spice_value.h"
#include "netlist/netlist_strings.h"
#include "netlist/part_read_ahead.h"
#include "platform/text_file_write.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace text = vel::netlist_text;

namespace {


}  // namespace

TCNetList::TCNetList(TCVelmoranthDoc* document) : document_(document) {}

ParameterExpressionContext* TCNetList::RootDocument() const {
  // Expressions read the root schematic's parameters, as every page of a
  // hierarchy shares them; without a document, the setup given here.
  TCVelmoranthDoc* root = document_ != nullptr ? document_->GetRootDocument() : nullptr;
  const TCAnalysisSetup* setup = root != nullptr ? root->GetAnalysisSetup() : nullptr;
  rootParameters_.SetSetup(setup != nullptr ? setup : &setup_);
  return &rootParameters_;
}

void TCNetList::Report(std::string_view title, std::string_view message) {
  messages_.push_back(std::string(title) + ": " + std::string(message));
  if (document_ != nullptr) document_->ReportMessage(title, message);
}

void TCNetList::TakeArguments(const std::vector<TCSchematicManager*>& pages,
                              const TCAnalysisSetup& setup, TCVelmoranthDoc* document) {
  document_ = document;
  if (followProgramOptions_) options_ = GetVelmoranthGlobalData().ProgramOptions;
  messages_.clear();
  pages_ = pages;
  setup_.Copy(setup);
  netlistPath_ = setup_.NetlistFilePath;
  schematicPath_ = setup_.SchematicPath;
  controlPath_ = setup_.IncludeFiles.size() >= 2 ? setup_.IncludeFiles[1] : std::string();
}

bool TCNetList::CreateNetlist(const std::vector<TCSchematicManager*>& pages,
                              const TCAnalysisSetup& setup, TCVelmoranthDoc* document,
                              int pcbFormat, const std::string& subcircuitId,
                              const std::vector<std::string>& parentNodes) {
  try {
    // Said for this netlist only.
    const bool samePages = std::exchange(samePagesNext_, false);
    TakeArguments(pages, setup, document);
    subcircuitId_ = subcircuitId;
    subNetlists_ = parentNodes;
    mappingPorts_ = true;
    vel::ScopeExit scope([this] {
      mappingPorts_ = false;
      EndNetlist();
    });
    return Build(pcbFormat, samePages);
  } catch (const std::exception& fault) {
    Report(text::kSystemError, fault.what());
  } catch (...) {
    Report(text::kSystemError, "The netlist could not be made");
  }
  return false;
}

bool TCNetList::Build(int pcbFormat, bool samePages) {
  pcbFormat_ = pcbFormat;
  lines_.assign(1, TCNetListLine{});
  componentLineIndex_.clear();
  savedWireNames_.clear();
  wires_.clear();
  if (!CollectParts()) return false;
  KeepOrReuseParts(samePages);
  if (!CheckPaths() || !CheckNetNames() || !CheckPartLabels()) return false;
  lines_.reserve(parts_.size() + 64);
  // Test points join the netlist once the run road collects them.
  if (!WriteNetlistHeader()) return false;
  AddLine(text::kComponentsStart);
  if (!WriteComponentLines()) return false;
  AddLine(text::kComponentsEnd);
  if (!WriteControlFile(0)) return false;
  if (topLevel_ != 0) {
    AddLine(text::kLibrariesStart);
    WriteLibStatements();
    AddLine(text::kLibrariesEnd);
    AddLine(text::kIncludesStart);
    WriteIncludeStatements();
    AddLine(text::kIncludesEnd);
    WriteSaveStatements();
    AddLine(text::kEnd);
    WriteControlBlock();
  } else {
    AddLine(options_.General.FlatNetlist != 0 ? "*.ENDS" : ".ENDS");
    WriteIncludeStatements();
    WriteSaveStatements();
  }
  // A board need not be simulable: a connector board or a passive filter
  // has no source, so the checks of a simulation netlist stay out of it.
  if (pcbFormat != 0) return WritePCBNetlist(pcbFormat);
  return topLevel_ == 0 || (CheckSources() && ReportShortedParts());
}

void TCNetList::KeepOrReuseParts(bool samePages) {
  keeping_ = FlatInstance();
  reuseKept_ = keeping_ && samePages && keptPcbFormat_ == pcbFormat_ && keptParts_ == parts_;
  if (reuseKept_) return;
  keptParts_.clear();
  kept_.clear();
  keptControlPath_.clear();
  keptControlText_.clear();
  if (!keeping_) return;
  keptParts_ = parts_;
  kept_.resize(parts_.size());
  keptPcbFormat_ = pcbFormat_;
}

void TCNetList::EndNetlist() {
  keeping_ = false;
  reuseKept_ = false;
  RestoreWireNetNames();
  // A part's label values are read through its netlister only while the
  // netlist is made: the record must not keep a netlister that may end.
  const vel::PartReadAhead ahead(parts_, vel::PartReadAhead::Reads::kMark);
  for (size_t p = 0; p < parts_.size(); ++p) {
    ahead.Before(p);
    TCSchematicObjectData& record = parts_[p]->record;
    if (record.netlister == this) record.netlister = nullptr;
  }
  // The pages may change before the next netlist.
  parts_.clear();
  partPage_.clear();
  wires_.clear();
  wirePage_.clear();
  connectors_.clear();
  connectorPage_.clear();
}

bool TCNetList::SaveNetlist() {
  if (netlistPath_.empty()) return false;
  // Every instance of a schematic in flat form has a file of its own,
  // named as the parent's include line names it. Remade by every run a
  // moment before the engine reads it, one per instance: no need to wait
  // for the disk each time.
  const bool instance = FlatInstance();
  const std::string path = instance ? vel::InstanceNetlistPath(netlistPath_, subcircuitId_) : netlistPath_;
  const bool written = vel::WriteTextFileSafely(path, SerializeRaw(),
                                                instance ? vel::FileOutStream::Durability::kReplaceable
                                                         : vel::FileOutStream::Durability::kDurable);
  // An instance's file lies beside its block's schematic, which can be in
  // another folder than the schematic that runs: the user is told which
  // file, and so which folder, could not be written.
  if (!written) Report(text::kNetlistError, "Unable to write " + path);
  return written;
}

bool TCNetList::PrepareControlFile(const std::vector<TCSchematicManager*>& pages,
                                   const TCAnalysisSetup& setup, TCVelmoranthDoc* document,
                                   int runNumber) {
  try {
    TakeArguments(pages, setup, document);
    vel::ScopeExit scope([this] { EndNetlist(); });
    CollectParts();
    if (!CheckPaths()) return false;
    return WriteControlFile(runNumber);
  } catch (const std::exception& fault) {
    Report(text::kSystemError, fault.what());
  } catch (...) {
    Report(text::kSystemError, "The control file could not be made");
  }
  return false;
}

std::string TCNetList::SerializeRaw() const {
  std::string out;
  size_t size = 0;
  for (const TCNetListLine& line : lines_) size += line.Text.size() + 2;
  out.reserve(size);
  for (const TCNetListLine& line : lines_) {
    out += line.Text;
    out += "\r\n";
  }
  return out;
}

void TCNetList::LoadRaw(std::string_view raw) {
  std::vector<TCNetListLine> read;
  size_t start = 0;
  while (start < raw.size()) {
    size_t end = raw.find('\n', start);
    if (end == std::string_view::npos) end = raw.size();
    std::string_view line = raw.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    read.push_back({{}, std::string(line)});
    start = end + 1;
  }
  if (!read.empty()) lines_ = std::move(read);
}

int TCNetList::FindComponentLine(std::string_view name) const {
  const auto found = componentLineIndex_.find(std::string(name));
  return found == componentLineIndex_.end() ? 0 : found->second;
}

bool TCNetList::IsPoleZeroNode(std::string_view name) const {
  if (name.empty()) return false;
  for (const TCOutput& entry : setup_.PoleZeroNodes.Entries) {
    if (entry.Text == name) return true;
  }
  return false;
}

void TCNetList::WriteSpiceNodeLines(std::string_view keyword, std::string_view analysis) {
  for (const TCOutput& entry : setup_.SpiceNodes.Entries) {
    controlLines_.push_back(std::string(keyword) + " " + std::string(analysis) + " " + entry.Text);
  }
}

void TCNetList::WriteOutputNodeLines(std::string_view keyword, std::string_view analysis) {
  for (const TCOutput& entry : setup_.OutputNodes.Entries) {
    controlLines_.push_back(std::string(keyword) + " " + std::string(analysis) + " " + entry.Text);
  }
}

void InstallDocumentNetlister() {
  InstallNetlisterMaker([](TCVelmoranthDoc& doc) -> std::unique_ptr<TCDocumentNetlister> {
    auto netlist = std::make_unique<TCNetList>(&doc);
    netlist->FollowProgramOptions();
    netlist->SetMaterials(&doc.GetBillOfMaterials());
    return netlist;
  });
}
