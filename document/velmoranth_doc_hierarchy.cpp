// Sub-schematics as child documents: a block's schematic opened linked to
// the schematic that holds the block, its place in the hierarchy (ids such
// as X1:X3), the windows-list entries of every schematic the blocks use,
// and the refusal of any block that would hold a schematic above itself.

#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "document/document_strings.h"
#include "document/frame_maximised_state.h"
#include "document/last_output_load_off.h"
#include "document/schematic_template.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "foundation/ascii_text.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

constexpr int kBodyHitPart = 1;
constexpr size_t kDesignatorLabel = 3;
constexpr size_t kNetNamePart = 4;
constexpr const char* kSchematicFilter = "Schematic Files  (*.qvs)| *.qvs||";

// Schematic files compare without their extension and letter case, as a
// symbol's attachment may name the file either way.
bool SameSchematic(const std::string& a, const std::string& b) {
  return !a.empty() && !b.empty() && ToUpperAscii(RemoveExtension(a)) == ToUpperAscii(RemoveExtension(b));
}

// The designator of an object with an attached schematic: such an object
// must carry one (the typed arrays' fault otherwise).
const std::string& DesignatorOf(const TCSchematicObject& object) {
  return object.record.LabelAt(kDesignatorLabel).text;
}

}  // namespace

std::string TCVelmoranthDoc::MakeHierarchicalId(const std::string& name) const {
  return m_hierarchicalId.empty() ? name : m_hierarchicalId + ":" + name;
}

bool TCVelmoranthDoc::LinkToParent(TCVelmoranthDoc* parent, const std::string& linkText,
                                   const std::vector<std::string>& ids,
                                   const std::string& hierarchicalId) {
  if (parent != nullptr && parent != this) {
    SetParent(parent);
  } else {
    ClearParent();
  }
  m_instanceName = linkText;
  m_topLevel = 0;
  m_instanceParameters = ids;
  m_hierarchicalId = hierarchicalId;
  if (m_pNetList) m_pNetList->SetTopLevel(m_topLevel);
  UpdateSubSchematicLinks(false);
  TCVelmoranthDoc* root = GetRootDocument();
  if (root != nullptr && root != this) {
    m_data.m_runs.Copy(root->m_data.m_runs);
    // Every level's parts go into the root's one list.
    if (m_pNetList) m_pNetList->SetMaterials(&root->m_billOfMaterials);
  }
  return true;
}

bool TCVelmoranthDoc::IsOnParentChain(const std::string& file) {
  if (file.empty()) return false;
  if (SameSchematic(file, m_instanceName) || SameSchematic(file, m_schematicPath) ||
      SameSchematic(file, m_pathName)) {
    return true;
  }
  std::unordered_set<const TCVelmoranthDoc*> seen{this};
  for (TCVelmoranthDoc* up = GetParent(); up != nullptr && seen.insert(up).second; up = up->GetParent()) {
    if (SameSchematic(file, up->m_schematicPath) || SameSchematic(file, up->m_pathName)) return true;
  }
  return false;
}

bool TCVelmoranthDoc::CheckRecursiveSymbol(const std::string& file) {
  if (!IsOnParentChain(file)) return true;
  vel::ShowMessage(vel::doc_text::kRecursiveSymbol);
  return false;
}

std::string TCVelmoranthDoc::PathBesideRootSchematic(const std::string& path) {
  TCVelmoranthDoc* root = GetRootDocument();
  if (root == nullptr) root = this;
  return GetDirectory(root->GetSchematicPath()) + GetFileName(path);
}

void TCVelmoranthDoc::CopyAnalysisSettingsTo(TCVelmoranthDoc* other) {
  if (other == nullptr || other->GetAnalysisSetup() == nullptr || GetAnalysisSetup() == nullptr) return;
  other->GetAnalysisSetup()->CopyAnalysisSettings(*GetAnalysisSetup());
  // The settings copy leaves the parametric record out but for its file.
  other->GetAnalysisSetup()->Parametric.ReRunFileName = GetAnalysisSetup()->Parametric.ReRunFileName;
}

void TCVelmoranthDoc::ApplySubcircuitPathToLabels() {
  RebuildPageList();
  for (TCSchematicManager* page : m_pages) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      TCSchematicObject& object = page->GetObjectAt(i);
      const int16_t kind = object.GetKind();
      if (kind > 0 && kind <= 22) continue;
      for (size_t pin = 0; pin < object.GetPinCount(); ++pin) {
        const std::string net = object.GetPinLabelText(pin, kNetNamePart);
        const size_t colon = net.find(':');
        if (colon == std::string::npos) break;
        SetPinLabelOnPage(*page, int32_t(i), pin, kNetNamePart, net.substr(0, colon + 1) + m_hierarchicalId, true);
      }
    }
  }
}

std::string TCVelmoranthDoc::AskSchematicFileName(const std::string& proposed) {
  const std::optional<std::string> chosen =
      vel::Ui().ChooseFileToSave({"", kSchematicFilter, proposed, "qvs"});
  if (!chosen || chosen->empty()) return {};
  m_lastSchematicFileName = *chosen;
  return *chosen;
}

void TCVelmoranthDoc::UpdateSubSchematicLinks(bool removeFirst) {
  if (removeFirst) m_windowsList.RemoveSchematicEntries(false);
  RebuildPageList();
  // One pass over the objects groups the blocks by file; each file's entry
  // is then made once, however many blocks use it. The pass copies no
  // text: the groups point at the objects' own.
  struct Group {
    const std::string* path;
    std::vector<const std::string*> designators;
  };
  std::vector<Group> groups;
  std::unordered_map<std::string_view, size_t> groupOf;
  // Whether each file exists is asked once per file.
  std::unordered_map<std::string, std::string> moved;
  std::unordered_set<std::string> present;
  bool anyMissing = false;
  for (TCSchematicManager* page : m_pages) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      TCSchematicObject& object = page->GetObjectAt(i);
      const std::string& attached = object.record.symbol.schematicPath;
      if (attached.empty()) continue;
      if (!present.contains(attached)) {
        auto found = moved.find(attached);
        if (found == moved.end()) {
          std::string beside;
          if (FileExists(attached)) {
            present.insert(attached);
          } else {
            beside = PathBesideRootSchematic(attached);
            if (!FileExists(beside)) beside.clear();
            anyMissing = anyMissing || beside.empty();
          }
          found = present.contains(attached) ? moved.end() : moved.emplace(attached, beside).first;
        }
        if (found != moved.end() && !found->second.empty()) {
          const std::string path = found->second;
          for (TCSchematicManager* copy : CopiesOfPage(page)) {
            if (i < copy->GetObjectCount()) copy->GetObjectAt(i).record.symbol.schematicPath = path;
          }
        }
      }
      const std::string& path = object.record.symbol.schematicPath;
      auto slot = groupOf.find(path);
      if (slot == groupOf.end()) {
        slot = groupOf.emplace(path, groups.size()).first;
        groups.push_back({&path, {}});
      }
      groups[slot->second].designators.push_back(&DesignatorOf(object));
    }
  }
  for (const Group& group : groups) {
    std::vector<std::string> designators;
    designators.reserve(group.designators.size());
    for (const std::string* name : group.designators) designators.push_back(*name);
    // As one entry per block, the last block's id stays.
    m_windowsList.AddOrUpdateEntry(*group.path, TCDocumentWindowsList::kSubSchematic, this,
                                   InstanceIdsOf(designators), MakeHierarchicalId(designators.back()));
  }
  m_linksStamp.valid = !anyMissing;
  m_linksStamp.edits = m_editCount;
  m_linksStamp.windowsList = m_windowsList.Revision();
  m_linksStamp.instanceIds = m_instanceParameters;
  m_linksStamp.hierarchicalId = m_hierarchicalId;
}

bool TCVelmoranthDoc::SubSchematicLinksStand() const {
  return m_linksStamp.valid && m_linksStamp.edits == m_editCount &&
         m_linksStamp.windowsList == m_windowsList.Revision() &&
         m_linksStamp.instanceIds == m_instanceParameters && m_linksStamp.hierarchicalId == m_hierarchicalId;
}

void TCVelmoranthDoc::RefreshSubSchematicLinksAfterPlacement(bool placedBlock) {
  // Reading every page costs a placement on a large schematic many times
  // the placement itself; a placement of anything but a block changes no
  // link, so links that stood before it stand after it.
  if (placedBlock || !SubSchematicLinksStand()) UpdateSubSchematicLinks(false);
}

TCVelmoranthDoc* TCVelmoranthDoc::OpenSchematicShown(const std::string& path) {
  if (TCAssociatedDocument* open = m_windowsList.FindDocument(path)) {
    if (TCVelmoranthDoc* child = open->AsSchematic()) {
      child->ActivateViewFrame();
      return child;
    }
  }
  TCSchematicTemplate* schematicTemplate = GetSchematicTemplate();
  if (schematicTemplate == nullptr) return nullptr;
  const TCLastOutputLoadOff noOutput;
  return schematicTemplate->OpenDocumentFile(path);
}

TCVelmoranthDoc* TCVelmoranthDoc::OpenSubSchematic(const std::string& path, const std::string& name) {
  if (!FileExists(path)) {
    vel::ShowMessage(std::string(vel::doc_text::kUnableToFindFile) + " " + path);
    return nullptr;
  }
  if (IsOnParentChain(path)) {
    vel::ShowMessage(vel::doc_text::kRecursiveSymbol);
    return nullptr;
  }
  const vel::WindowPlacement placement = vel::SchematicFramePlacement(*this);
  TCVelmoranthDoc* child = OpenSchematicShown(path);
  if (child == nullptr) return nullptr;
  if (child == this) return nullptr;
  const std::vector<std::string> ids = CollectSubcircuitPins(name);
  const std::string id = MakeHierarchicalId(name);
  child->LinkToParent(this, path, ids, id);
  for (TCVelmoranthViewPort* view : child->GetViews()) child->UpdateFrameTitle(view);
  child->ApplySubcircuitPathToLabels();
  m_windowsList.AddOrUpdateEntry(path, TCDocumentWindowsList::kSubSchematic, this, ids, id,
                                 &child->AsAssociatedDocument());
  UpdateSubSchematicLinks(false);
  child->RedrawAllViews();
  // The child shows the powers of the root's last transient as its own parts'.
  child->RebuildPageList();
  child->MeasureDevicePowerAfterRun();
  if (TCVelmoranthViewPort* view = child->GetFirstView()) {
    view->SetFramePlacement(vel::FollowMaximisedState(view->GetFramePlacement(), placement));
  }
  CopyAnalysisSettingsTo(child);
  return child;
}

void TCVelmoranthDoc::DescendIntoSchematic(TCSchematicManager* manager, TCVelmoranthViewPort* /*view*/,
                                           const TCHitTestResult& hit) {
  if (manager == nullptr || hit.objectIndex < 0 || size_t(hit.objectIndex) >= manager->GetObjectCount() ||
      hit.hitPart != kBodyHitPart) {
    return;
  }
  const int32_t index = hit.objectIndex;
  const int32_t pageNumber = manager->GetPageNumber();
  TCSchematicObject& object = manager->GetObjectAt(size_t(index));
  object.SyncPinDataFromPins();
  TCSchematicObjectData record = object.record;
  std::string path = record.symbol.schematicPath;
  if (path.empty()) {
    vel::ShowMessage(vel::doc_text::kNullSchematicName);
    return;
  }
  const std::string name = record.LabelAt(kDesignatorLabel).text;
  const std::vector<std::string> ids = CollectSubcircuitPins(name);
  const std::string id = MakeHierarchicalId(name);
  if (!FileExists(path)) {
    const std::string beside = PathBesideRootSchematic(path);
    if (FileExists(beside)) {
      path = record.symbol.schematicPath = beside;
      for (TCSchematicManager* page : ManagersOfPage(pageNumber)) page->RefreshObjectAt(index, record);
      SetModifiedFlag();
    }
  }
  if (FileExists(path)) {
    OpenSubSchematic(path, name);
    return;
  }
  if (vel::Ui().ShowMessage(vel::doc_text::kCreateMissingSchematic, vel::MessageButtons::YesNo,
                            vel::MessageIcon::Question) != vel::MessageAnswer::Yes) {
    return;
  }
  const std::string chosen = CreateBlockSchematic(pageNumber, index, record, ids, id);
  if (!chosen.empty()) OpenSubSchematic(chosen, name);
}

std::string TCVelmoranthDoc::CreateBlockSchematic(int32_t pageNumber, int32_t index,
                                                  TCSchematicObjectData& record,
                                                  const std::vector<std::string>& ids,
                                                  const std::string& hierarchicalId) {
  const std::string old = record.symbol.schematicPath;
  m_windowsList.RemoveEntry(old);
  const std::string chosen = AskSchematicFileName(old);
  if (chosen.empty()) return {};
  // The chooser lets any file be picked: one above this schematic would
  // make the block hold itself, and no existing file is ever replaced.
  if (IsOnParentChain(chosen)) {
    vel::ShowMessage(vel::doc_text::kRecursiveSymbol);
    return {};
  }
  const bool existing = FileExists(chosen);
  TCVelmoranthDoc* created = existing ? nullptr : CreateSchematicFile(chosen);
  if (!existing && (created == nullptr || !SamePath(created->GetPathName(), chosen))) {
    if (created != nullptr) created->OnCloseDocument();
    vel::ShowMessage(std::string(vel::doc_text::kUnableToCreateSchematic) + " " + chosen);
    return {};
  }
  // The library learns of the link only once its file is there: a symbol
  // naming a file never made would fail every later use.
  if (!EqualsNoCase(chosen, old)) GetVelmoranthDataBase().AttachSchematicToSymbol(chosen, record);
  record.symbol.schematicPath = chosen;
  // The new link is part of this schematic: every view shows it and a
  // close asks before losing it.
  for (TCSchematicManager* page : ManagersOfPage(pageNumber)) page->RefreshObjectAt(index, record);
  SetModifiedFlag();
  if (created != nullptr) {
    created->PlaceConnectorsForPins(record);
    created->LinkToParent(this, chosen, ids, hierarchicalId);
    created->DoSave(chosen);
    created->OnCloseDocument();
  }
  m_windowsList.AddOrUpdateEntry(chosen, TCDocumentWindowsList::kSubSchematic, this, ids,
                                 record.LabelAt(kDesignatorLabel).text);
  UpdateSubSchematicLinks(false);
  return chosen;
}
