// Sub-circuit connectors. Each carries its pin number in label 2 (a
// connector marked "#" still waits for one; IDs run from 0, and when every
// ID below the cap is taken further connectors get the cap) and its net
// name in label 4 of its pin: the name of the block pin it stands for.

#include <charconv>
#include <cmath>
#include <optional>
#include <set>

#include "document/schematic_template.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "foundation/file_helpers.h"
#include "foundation/spice_value.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

constexpr int16_t kConnectorKind = 21;
constexpr size_t kPinIdLabel = 2;
constexpr int32_t kPinIdCap = 4096;
constexpr const char* kUnnumbered = "#";

bool IsConnector(const TCSchematicObject& object) {
  return object.GetKind() == kConnectorKind && object.record.LabelCount() > kPinIdLabel;
}

// The lowest ID not in `used`, at most the cap.
int32_t LowestFree(const std::set<int32_t>& used) {
  int32_t candidate = 0;
  for (auto it = used.lower_bound(0); it != used.end() && *it == candidate; ++it) {
    if (++candidate >= kPinIdCap) return kPinIdCap;
  }
  return candidate;
}

}  // namespace

std::set<int32_t> TCVelmoranthDoc::UsedConnectorPinIds() {
  RebuildPageList();
  std::set<int32_t> used;
  for (TCSchematicManager* page : m_pages) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      if (!IsConnector(object)) continue;
      const std::string text = object.GetLabelText(kPinIdLabel);
      if (text == kUnnumbered) continue;
      int32_t id = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
      if (error == std::errc() && end == text.data() + text.size()) used.insert(id);
    }
  }
  return used;
}

std::string TCVelmoranthDoc::NextConnectorPinId() {
  return std::to_string(LowestFree(UsedConnectorPinIds()));
}

void TCVelmoranthDoc::UpdateConnectorLabel(TCSchematicManager* manager, int32_t index) {
  if (manager == nullptr || index < 0 || size_t(index) >= manager->GetObjectCount()) return;
  if (!IsConnector(manager->GetObjectAt(size_t(index)))) return;
  SetLabelOnEveryCopy(manager->GetPageNumber(), size_t(index), kPinIdLabel, NextConnectorPinId());
}

void TCVelmoranthDoc::UpdateConnectorLabels() {
  // Nothing edited since every connector was numbered: none waits for one.
  if (m_connectorsNumberedAt == m_editCount) return;
  RebuildPageList();
  // The used IDs are collected once, at the first connector to number
  // (most calls find none); each new ID joins them.
  std::optional<std::set<int32_t>> used;
  const std::vector<TCSchematicManager*> pages = m_pages;
  for (TCSchematicManager* page : pages) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      if (!IsConnector(object) || object.GetLabelText(kPinIdLabel) != kUnnumbered) continue;
      if (!used) used = UsedConnectorPinIds();
      const int32_t id = LowestFree(*used);
      used->insert(id);
      SetLabelOnEveryCopy(page->GetPageNumber(), i, kPinIdLabel, std::to_string(id));
    }
  }
  m_connectorsNumberedAt = m_editCount;
}

void TCVelmoranthDoc::SetLabelOnEveryCopy(int32_t pageNumber, size_t index, size_t label,
                                          const std::string& text) {
  // Every manager of the page holds a copy of the object at the same index.
  for (const auto& manager : m_managers) {
    if (manager->GetPageNumber() != pageNumber || index >= manager->GetObjectCount()) continue;
    TCSchematicObject& object = manager->GetObjectAt(index);
    if (object.record.LabelCount() > label) TCSchematicManager::SetLabelText(object, label, text);
  }
}

// ---- the block's pins and the connectors of its schematic ----------------------------

bool TCVelmoranthDoc::PlaceConnectorsForPins(const TCSchematicObjectData& block) {
  if (m_managers.empty() || m_managers.front() == nullptr) return false;
  TCVelmoranthViewPort* view = GetFirstView();
  if (view == nullptr || view->GetManager() == nullptr || block.pins.empty()) return false;
  const int32_t pageId = view->GetPageId();
  for (size_t i = 0; i < block.pins.size(); ++i) {
    // 16 connectors a row, each a grid step of 48 right of the one before.
    const int32_t x = 112 + 48 * int32_t(i);
    const int32_t y = 64 + 64 * int32_t(i / 16);
    TCSchematicManager* page = view->GetManager();
    const size_t index = page->GetObjectCount();
    view->SetMode(PlaceObject(view, pageId, x, y, kConnectorKind, 0));
    view->SetMode(RouteMouseEvent(view, MouseEvent::kDown, pageId, 0, x, y));
    view->SetMode(EndPlacement(view));
    page = view->GetManager();
    if (page == nullptr || index >= page->GetObjectCount() || !IsConnector(page->GetObjectAt(index))) {
      return false;
    }
    const std::string& pinName = block.PinAt(i).PartAt(TCSchematicPinData::kPinName).text;
    for (TCSchematicManager* copy : CopiesOfPage(page)) {
      if (index < copy->GetObjectCount()) {
        SetPinLabelOnPage(*copy, int32_t(index), 0, TCSchematicPinData::kNetName, pinName, true);
      }
    }
    SetLabelOnEveryCopy(page->GetPageNumber(), index, kPinIdLabel, std::to_string(i));
  }
  return true;
}

std::vector<std::string> TCVelmoranthDoc::CollectSubcircuitPins(const std::string& blockName) {
  return InstanceIdsOf(CollectInstancesOfSubSchematic(blockName));
}

std::vector<std::string> TCVelmoranthDoc::InstanceIdsOf(const std::vector<std::string>& designators) const {
  if (m_instanceParameters.empty()) return designators;
  std::vector<std::string> ids;
  ids.reserve(m_instanceParameters.size() * designators.size());
  for (const std::string& own : m_instanceParameters) {
    for (const std::string& name : designators) ids.push_back(own + ":" + name);
  }
  return ids;
}

void TCVelmoranthDoc::SyncSubcircuitPorts(const TCSchematicObject* block) {
  if (block == nullptr) return;
  const std::string path = block->record.symbol.schematicPath;
  if (path.empty()) return;
  TCSchematicTemplate* schematicTemplate = GetSchematicTemplate();
  if (schematicTemplate == nullptr) return;
  TCAssociatedDocument* open = m_windowsList.FindDocument(path);
  TCVelmoranthDoc* sub = open != nullptr ? open->AsSchematic() : nullptr;
  // A schematic above this one is never changed from below it.
  if (sub == nullptr && IsOnParentChain(path)) return;
  // Open in a window of its own (not below this block): a copy read and
  // saved behind it would leave that window stale and its next save would
  // undo the ports.
  if (sub == nullptr) sub = schematicTemplate->FindShownDocument(path);
  if (sub == this) return;
  const bool wasOpen = sub != nullptr;
  if (sub == nullptr) {
    if (!FileExists(path)) return;
    sub = schematicTemplate->OpenHiddenDocument(path);
    if (sub == nullptr) return;
    sub->LinkToParent(this, m_schematicPath, {}, "");
  }
  // The user's own edits in an open child are not saved behind their back.
  const bool hadEdits = sub->IsModified();
  sub->RebuildPageList();
  bool changed = false;
  for (TCSchematicManager* page : sub->m_pages) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& connector = page->GetObjectAt(i);
      if (!IsConnector(connector) || connector.GetPinCount() == 0) continue;
      const double id = std::trunc(ParseSpiceValueWithMeg(connector.GetLabelText(kPinIdLabel)));
      if (!(id >= 0.0 && id < double(block->GetPinCount()))) continue;
      const std::string name = block->GetPinLabelText(size_t(id), TCSchematicPinData::kPinName);
      if (connector.GetPinLabelText(0, TCSchematicPinData::kNetName) == name) continue;
      // The wires at the connector carry its net: the netlist finds the
      // port by the wire's name.
      for (TCSchematicManager* copy : sub->CopiesOfPage(page)) {
        if (i >= copy->GetObjectCount()) continue;
        SetPinLabelOnPage(*copy, int32_t(i), 0, TCSchematicPinData::kNetName, name, true);
        copy->NameWiresAtConnectors(int32_t(i));
      }
      changed = true;
    }
  }
  if (changed) sub->SetModifiedFlag();
  if (!wasOpen) {
    // A copy read only to compare its ports is written back only when a
    // port changed.
    if (changed) sub->DoSave(sub->GetPathName());
    sub->OnCloseDocument();
  } else if (changed && !hadEdits) {
    sub->DoSave(sub->GetPathName());
  }
}

void TCVelmoranthDoc::SyncSubcircuitPinNames(const std::string& path, const std::string& blockName) {
  std::vector<TCAssociatedDocument*> open;
  for (const TCDocumentWindowsList::Entry& entry : m_windowsList.Entries()) {
    if (entry.kind == TCDocumentWindowsList::kSubSchematic && entry.path == path) {
      open.push_back(entry.document.Get());
    }
  }
  for (TCAssociatedDocument* document : open) {
    TCVelmoranthDoc* sub = document != nullptr ? document->AsSchematic() : nullptr;
    if (sub == nullptr) continue;
    const std::vector<std::string> ids = CollectSubcircuitPins(blockName);
    const std::string id = MakeHierarchicalId(blockName);
    m_windowsList.AddOrUpdateEntry(path, TCDocumentWindowsList::kSubSchematic, this, ids, id, document);
    sub->LinkToParent(this, blockName, ids, id);
    for (TCVelmoranthViewPort* view : sub->GetViews()) sub->UpdateFrameTitle(view);
  }
}

void TCVelmoranthDoc::SetPinLabelOnPage(TCSchematicManager& page, int32_t index, size_t pin, size_t slot,
                                        const std::string& text, bool keepLabels) {
  if (index < 0 || size_t(index) >= page.GetObjectCount()) return;
  if (page.HasLiveView()) {
    page.SetPinLabel(index, pin, slot, text, keepLabels);
  } else {
    TCSchematicManager::SetPinSlotText(page.GetObjectAt(size_t(index)), pin, slot, text);
  }
}
