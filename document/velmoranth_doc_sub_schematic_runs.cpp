// Sub-schematic instances in runs: every linked sub-schematic below a
// document netlisted as the instance its block makes it (in flat form once
// per block, under the block's own id; otherwise once per schematic). A
// closed schematic is opened hidden for its visit and closed after; an
// open one is netlisted from memory.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "document/document_strings.h"
#include "document/schematic_template.h"
#include "document/velmoranth_doc.h"
#include "foundation/spice_parameters.h"
#include "foundation/ascii_text.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "foundation/scope_exit.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

constexpr size_t kDesignatorLabel = 3;
constexpr size_t kPinNetLabel = 4;
constexpr const char* kStatus = "Status";
constexpr const char* kNetlistError = "Netlist error";

// A file name as the file system resolves it, "" when it cannot be; each
// name is resolved once per walk.
const std::string& Resolved(TCVelmoranthDoc::SubSchematicWalk& walk, const std::string& file) {
  const auto known = walk.resolved.find(file);
  if (known != walk.resolved.end()) return known->second;
  std::error_code error;
  std::string path = std::filesystem::weakly_canonical(file, error).string();
  if (error) path.clear();
  return walk.resolved.emplace(file, std::move(path)).first->second;
}

// Two names of one file: compared as the file system resolves them, and
// without letter case where a path cannot be resolved.
bool SameFile(TCVelmoranthDoc::SubSchematicWalk& walk, const std::string& a, const std::string& b) {
  const std::string& ca = Resolved(walk, a);
  const std::string& cb = ca.empty() ? ca : Resolved(walk, b);
  if (!ca.empty() && !cb.empty()) return ca == cb;
  return ToUpperAscii(a) == ToUpperAscii(b);
}

}  // namespace

bool TCVelmoranthDoc::ReportedRecursiveSymbol(SubSchematicWalk& walk, const std::string& file) {
  const bool onPath = std::any_of(walk.files.begin(), walk.files.end(),
                                  [&](const std::string& above) { return SameFile(walk, above, file); });
  if (!onPath) return false;
  std::string chain;
  for (const std::string& step : walk.files) chain += step + " > ";
  ReportMessage(kNetlistError, std::string(vel::doc_text::kRecursiveSymbol) + " " + chain + file);
  TCVelmoranthDoc* root = GetRootDocument();
  (root != nullptr ? root : this)->m_recursiveSymbolReported = true;
  return true;
}

std::string TCVelmoranthDoc::ScopedSweepEntryName(const std::string& name, const std::string& id) {
  if (id.empty()) return name;
  // An entry already inside an instance of this schematic ("R2:X9") lies
  // below the instance the id names: its path continues the id's.
  const size_t colon = name.find(':');
  if (colon == std::string::npos) return name + ":" + id;
  return name.substr(0, colon) + ":" + id + name.substr(colon);
}

std::string TCVelmoranthDoc::MakeScopedParameterName(const std::string& name, const TCSchematicObject& block) {
  const std::string& designator = block.record.LabelAt(kDesignatorLabel).text;
  const size_t colon = name.rfind(':');
  return colon == std::string::npos ? designator : name.substr(0, colon) + ":" + designator;
}

size_t TCVelmoranthDoc::FindInstancesOfSubSchematic(const std::string& file, std::vector<TCSchematicObject*>& blocks) {
  blocks.clear();
  RebuildPageList();
  for (TCSchematicManager* page : m_pages) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      TCSchematicObject& object = page->GetObjectAt(i);
      if (object.record.symbol.schematicPath == file) blocks.push_back(&object);
    }
  }
  return blocks.size();
}

bool TCVelmoranthDoc::GetPinLabelTexts(const TCSchematicObject& block, std::vector<std::string>& texts) {
  texts.clear();
  for (size_t pin = 0; pin < block.GetPinCount(); ++pin) texts.push_back(block.GetPinLabelText(pin, kPinNetLabel));
  return true;
}

bool TCVelmoranthDoc::NetlistSubSchematics(int pcbFormat) {
  SubSchematicWalk walk;
  walk.files.push_back(m_pathName.empty() ? m_schematicPath : m_pathName);
  return NetlistSubSchematics(pcbFormat, walk);
}

std::vector<TCVelmoranthDoc::SubSchematicVisit> TCVelmoranthDoc::CollectSubSchematicVisits(bool perBlock) {
  // Every visit is settled before the first: a visit may change the list
  // (an open child relinked) and the blocks' pins are read as they stand.
  std::vector<SubSchematicVisit> visits;
  std::vector<TCSchematicObject*> blocks;
  for (const TCDocumentWindowsList::Entry& entry : m_windowsList.Entries()) {
    if (entry.kind != TCDocumentWindowsList::kSubSchematic) continue;
    // An entry no block uses any more is included by no netlist.
    if (FindInstancesOfSubSchematic(entry.path, blocks) == 0) continue;
    if (perBlock) {
      for (const TCSchematicObject* block : blocks) {
        SubSchematicVisit visit{entry.document, entry.path, entry.instanceIds,
                                MakeScopedParameterName(entry.instanceId, *block), {}};
        GetPinLabelTexts(*block, visit.texts);
        visits.push_back(std::move(visit));
      }
      continue;
    }
    // One subcircuit for every block: its pins are counted against the
    // schematic's ports.
    SubSchematicVisit visit{entry.document, entry.path, entry.instanceIds, entry.instanceId, {}};
    GetPinLabelTexts(*blocks.front(), visit.texts);
    visits.push_back(std::move(visit));
  }
  return visits;
}

bool TCVelmoranthDoc::NetlistSubSchematics(int pcbFormat, SubSchematicWalk& walk) {
  const bool flat = GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist != 0;
  const std::vector<SubSchematicVisit> visits = CollectSubSchematicVisits(flat);
  for (size_t first = 0; first < visits.size();) {
    // The visits of one schematic stand together: a closed one is read
    // once for all its blocks and netlisted once per block.
    size_t end = first + 1;
    while (end < visits.size() && visits[end].path == visits[first].path) ++end;
    TCAssociatedDocument* associated = visits[first].document.Get();
    TCVelmoranthDoc* open = associated != nullptr ? associated->AsSchematic() : nullptr;
    TCVelmoranthDoc* hidden = nullptr;
    if (open == nullptr) {
      std::string file = visits[first].path;
      if (!FileExists(file)) file = PathBesideRootSchematic(file);
      TCSchematicTemplate* schematicTemplate = GetSchematicTemplate();
      const bool onPath = std::any_of(walk.files.begin(), walk.files.end(),
                                      [&](const std::string& above) { return SameFile(walk, above, file); });
      // A file on the walk's path is refused by the visit itself, unread.
      if (schematicTemplate != nullptr && FileExists(file) && !onPath) {
        hidden = schematicTemplate->OpenHiddenDocument(file);
      }
    }
    if (hidden != nullptr) walk.hidden.push_back({hidden, false});
    bool netlisted = true;
    for (size_t i = first; i < end && netlisted; ++i) {
      const SubSchematicVisit& visit = visits[i];
      netlisted = NetlistSubSchematicInstance(open != nullptr ? open : hidden, visit.path, visit.parameters,
                                              visit.name, pcbFormat, visit.texts, walk);
    }
    if (hidden != nullptr) {
      walk.hidden.pop_back();
      hidden->OnCloseDocument();
    }
    if (!netlisted) return false;
    first = end;
  }
  return true;
}

namespace {

// The walk a document's step continues: the one visiting it, or a new one
// starting at the document itself.
struct WalkOf {
  explicit WalkOf(TCVelmoranthDoc::SubSchematicWalk* visiting, const std::string& own) : walk(visiting) {
    if (walk == nullptr) {
      fresh.files.push_back(own);
      walk = &fresh;
    }
  }
  TCVelmoranthDoc::SubSchematicWalk fresh;
  TCVelmoranthDoc::SubSchematicWalk* walk;
};

}  // namespace

bool TCVelmoranthDoc::VisitSubSchematic(const SubSchematicVisit& visit, SubSchematicWalk& walk,
                                        const std::function<bool(TCVelmoranthDoc&)>& step) {
  TCAssociatedDocument* associated = visit.document.Get();
  TCVelmoranthDoc* open = associated != nullptr ? associated->AsSchematic() : nullptr;
  std::string file = open != nullptr && !open->GetPathName().empty() ? open->GetPathName() : visit.path;
  if (open == nullptr && !FileExists(file)) {
    file = PathBesideRootSchematic(visit.path);
    if (!FileExists(file)) {
      ReportMessage(kStatus, "Unable to find subcircuit schematic file " + visit.path);
      return false;
    }
  }
  if (ReportedRecursiveSymbol(walk, file)) return false;
  TCVelmoranthDoc* doc = open;
  if (doc == nullptr) {
    TCSchematicTemplate* schematicTemplate = GetSchematicTemplate();
    if (schematicTemplate == nullptr) return false;
    doc = schematicTemplate->OpenHiddenDocument(file);
    if (doc == nullptr) {
      ReportMessage(kStatus, "Unable to find subcircuit schematic file " + file);
      return false;
    }
  }
  walk.files.push_back(file);
  const std::string ownId = doc->GetHierarchicalId();
  doc->LinkToParent(this, file, visit.parameters, visit.name);
  CopyAnalysisSettingsTo(doc);
  doc->m_subSchematicWalk = &walk;
  const bool done = step(*doc);
  doc->m_subSchematicWalk = nullptr;
  walk.files.pop_back();
  if (open == nullptr) {
    doc->OnCloseDocument();
  } else {
    doc->SetHierarchicalId(ownId);
  }
  return done;
}

bool TCVelmoranthDoc::PrepareSubSchematicControlFiles(int runNumber) {
  WalkOf walkOf(m_subSchematicWalk, m_pathName.empty() ? m_schematicPath : m_pathName);
  for (const SubSchematicVisit& visit : CollectSubSchematicVisits(false)) {
    if (!VisitSubSchematic(visit, *walkOf.walk,
                           [runNumber](TCVelmoranthDoc& doc) { return doc.PrepareRunControlFile(runNumber); })) {
      return false;
    }
  }
  return true;
}

bool TCVelmoranthDoc::PrepareSubSchematicWorstCaseFiles(std::vector<std::string>& lines, const TCReRun& reRun) {
  WalkOf walkOf(m_subSchematicWalk, m_pathName.empty() ? m_schematicPath : m_pathName);
  const bool flat = GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist != 0;
  for (const SubSchematicVisit& visit : CollectSubSchematicVisits(flat)) {
    if (!VisitSubSchematic(visit, *walkOf.walk, [&lines, &reRun](TCVelmoranthDoc& doc) {
          return doc.PrepareReRunControlFile(lines, reRun);
        })) {
      return false;
    }
  }
  return true;
}

void TCVelmoranthDoc::AppendSubSchematicParameters(std::vector<TCSelectParameter>& list) {
  EnsureSweepPartsCollected();
  const TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr || setup->Parametric.Entries.empty()) return;
  const bool flat = GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist != 0;
  TCVelmoranthDoc* root = GetRootDocument();
  if (root == nullptr) root = this;
  // The set lives in this document's netlister, which may close with the
  // document before the list is read.
  const auto ownCopy = [root](const TCSpiceParameters& set) {
    root->m_subSchematicParameterSets.push_back(std::make_shared<TCSpiceParameters>(set));
    return root->m_subSchematicParameterSets.back().get();
  };
  // Only the flat form's names are scoped to the instance: there an entry
  // the list holds already is the one above's for this instance alone
  // ("R2:X1" swept at the root). It wins over the schematic's own, which
  // would give the engine the part twice, and learns the part's set. The
  // .SUBCKT form's unscoped "R2" is another part than the root's "R2".
  std::unordered_map<std::string, size_t> held;
  if (flat) {
    for (size_t i = 0; i < list.size(); ++i) held.emplace(list[i].ComponentName, i);
  }
  for (const TCSelectParameter& own : setup->Parametric.Entries) {
    const std::string name = flat ? ScopedSweepEntryName(own.ComponentName, m_hierarchicalId) : own.ComponentName;
    if (const auto found = held.find(name); found != held.end()) {
      TCSelectParameter& entry = list[found->second];
      if (entry.ParameterSet == nullptr && own.ParameterSet != nullptr) entry.ParameterSet = ownCopy(*own.ParameterSet);
      continue;
    }
    TCSelectParameter copy = own;
    copy.ComponentName = name;
    if (own.ParameterSet != nullptr) copy.ParameterSet = ownCopy(*own.ParameterSet);
    list.push_back(std::move(copy));
  }
}

void TCVelmoranthDoc::PropagateSubSchematicSweeps(std::vector<TCSelectParameter>& list) {
  WalkOf walkOf(m_subSchematicWalk, m_pathName.empty() ? m_schematicPath : m_pathName);
  // Each block's instance adds its own entries under its own id.
  for (const SubSchematicVisit& visit : CollectSubSchematicVisits(true)) {
    VisitSubSchematic(visit, *walkOf.walk, [&list](TCVelmoranthDoc& doc) {
      doc.AppendSubSchematicParameters(list);
      doc.PropagateSweepParameters(list);
      return true;
    });
    // A schematic holding itself, here or deeper, ends the walk: the list
    // can only be the wrong one, and each further visit would say so again.
    if (RecursiveSymbolReported()) return;
  }
}

bool TCVelmoranthDoc::NetlistSubSchematicInstance(TCVelmoranthDoc* open, const std::string& path,
                                                  const std::vector<std::string>& parameters,
                                                  const std::string& name, int pcbFormat,
                                                  const std::vector<std::string>& texts, SubSchematicWalk& walk) {
  std::string file = open != nullptr ? open->GetPathName() : path;
  if (file.empty()) file = path;
  if (open == nullptr && !FileExists(file)) {
    file = PathBesideRootSchematic(path);
    if (!FileExists(file)) {
      ReportMessage(kStatus, "Unable to find schematic file " + path);
      return false;
    }
  }
  // A schematic that holds itself (an attachment edited in a symbol file)
  // would be visited without end.
  if (ReportedRecursiveSymbol(walk, file)) return false;
  if (GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist == 0) {
    // The engine keeps the first of two subcircuits of one name and runs
    // it for both: two schematics of one stem cannot share a netlist.
    const std::string stem = ToUpperAscii(RemoveExtension(GetFileName(file)));
    for (const auto& [known, knownFile] : walk.stems) {
      if (known != stem || SameFile(walk, knownFile, file)) continue;
      ReportMessage(kNetlistError, "The schematics " + knownFile + " and " + file +
                                       " are both netlisted as the subcircuit " + RemoveExtension(GetFileName(file)) +
                                       ": rename one of them");
      return false;
    }
    walk.stems.emplace_back(stem, file);
  }
  walk.files.push_back(file);
  const vel::ScopeExit leave([&walk] { walk.files.pop_back(); });
  if (open != nullptr && walk.HiddenEntryOf(open) != nullptr) {
    // Opened for this walk: no window shows its labels and its file is
    // the user's, not the netlister's.
    open->LinkToParent(this, file, parameters, name);
    CopyAnalysisSettingsTo(open);
    return open->NetlistAsSubSchematic(pcbFormat, texts, walk);
  }
  if (open != nullptr) {
    // Edits the user has not saved (or declined to save) stay unsaved:
    // the netlist is made from memory and the file is left alone.
    const bool hadEdits = open->IsModified();
    const std::string ownId = open->GetHierarchicalId();
    open->LinkToParent(this, file, parameters, name);
    CopyAnalysisSettingsTo(open);
    const bool netlisted = open->NetlistAsSubSchematic(pcbFormat, texts, walk);
    open->SetHierarchicalId(ownId);
    open->ApplySubcircuitPathToLabels();
    if (!hadEdits && open->IsModified()) open->DoSave(file);
    return netlisted;
  }
  TCSchematicTemplate* schematicTemplate = GetSchematicTemplate();
  if (schematicTemplate == nullptr) return false;
  TCVelmoranthDoc* hidden = schematicTemplate->OpenHiddenDocument(file);
  if (hidden == nullptr) {
    ReportMessage(kStatus, "Unable to open file " + file);
    return false;
  }
  hidden->LinkToParent(this, file, parameters, name);
  CopyAnalysisSettingsTo(hidden);
  const bool netlisted = hidden->NetlistAsSubSchematic(pcbFormat, texts, walk);
  hidden->OnCloseDocument();
  return netlisted;
}

bool TCVelmoranthDoc::NetlistAsSubSchematic(int pcbFormat, const std::vector<std::string>& texts,
                                            SubSchematicWalk& walk) {
  ReportMessage(kStatus, "Engaging Netlister for schematic " + m_schematicPath);
  SubSchematicWalk::Hidden* hidden = walk.HiddenEntryOf(this);
  if (hidden == nullptr || !hidden->netsNamed) UpdateAllNetNames(false);
  if (hidden != nullptr) hidden->netsNamed = true;
  TCDocumentNetlister* netlister = GetNetList();
  TCAnalysisSetup* setup = GetAnalysisSetup();
  // A board export gathers every level's text into the root's one file.
  TCVelmoranthDoc* root = GetRootDocument();
  if (netlister != nullptr && root != nullptr && root != this && root->GetNetList() != nullptr) {
    netlister->SetPCBHierarchyFile(pcbFormat != 0 ? root->GetNetList()->PCBHierarchyFile() : std::string());
  }
  if (netlister != nullptr && hidden != nullptr && hidden->netlisted) netlister->NextNetlistOfSamePages();
  if (netlister == nullptr || setup == nullptr ||
      !netlister->CreateNetlist(GetPages(), *setup, this, pcbFormat, m_hierarchicalId, texts)) {
    ReportMessage(vel::doc_text::kError, "Unable to complete netlist " + m_schematicPath);
    return false;
  }
  if (hidden != nullptr) hidden->netlisted = true;
  if (!netlister->SaveNetlist()) {
    ReportMessage(vel::doc_text::kError, "Unable to save netlist");
    return false;
  }
  return NetlistSubSchematics(pcbFormat, walk);
}
