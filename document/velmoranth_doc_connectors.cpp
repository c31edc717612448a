// Pin IDs of sub-circuit connectors: each connector carries its pin number
// in label 2; a connector marked "#" still waits for one. IDs run from 0;
// when every ID below the cap is taken, further connectors get the cap.

#include <charconv>
#include <set>

#include "document/velmoranth_doc.h"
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
  // The used IDs are collected once; each new ID joins them.
  std::set<int32_t> used = UsedConnectorPinIds();
  for (TCSchematicManager* page : m_pages) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      if (!IsConnector(object) || object.GetLabelText(kPinIdLabel) != kUnnumbered) continue;
      const int32_t id = LowestFree(used);
      used.insert(id);
      SetLabelOnEveryCopy(page->GetPageNumber(), i, kPinIdLabel, std::to_string(id));
    }
  }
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
