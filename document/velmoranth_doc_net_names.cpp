// Net names and renumbering: wire names drawn from the document's wire
// counter and set on every copy of a page at the same indexes, and the
// designators of every page drawn again from restarted counters.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "document/document_strings.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

constexpr size_t kNameLabel = 3;

// The text and its picture only: the callers repaint each copy once when
// all its labels are set, rather than once per label (a page no window
// shows is named the same way).
void SetNameLabel(TCSchematicManager& copy, size_t index, const std::string& text) {
  if (index >= copy.GetObjectCount()) return;
  TCSchematicObject& object = copy.GetObjectAt(index);
  if (object.record.LabelCount() <= kNameLabel) return;
  TCSchematicManager::SetLabelText(object, kNameLabel, text);
}

}  // namespace

std::vector<TCSchematicManager*> TCVelmoranthDoc::CopiesOfPage(TCSchematicManager* first) const {
  std::vector<TCSchematicManager*> copies;
  if (first == nullptr) return copies;
  copies.push_back(first);
  const int32_t page = first->GetPageNumber();
  for (TCSchematicManager* manager : ManagersOfPage(page)) {
    if (std::find(copies.begin(), copies.end(), manager) == copies.end()) copies.push_back(manager);
  }
  // A page closed in a view keeps a manager without one; it is a copy too.
  for (const auto& owned : m_managers) {
    TCSchematicManager* manager = owned.get();
    if (manager->GetPageNumber() != page) continue;
    if (std::find(copies.begin(), copies.end(), manager) == copies.end()) copies.push_back(manager);
  }
  return copies;
}

void TCVelmoranthDoc::UpdateNetNames(TCSchematicManager* manager, bool tidy) {
  vel::Ui().SetStatusText(vel::doc_text::kUpdatingNetNames);
  if (manager == nullptr) return;
  const std::vector<TCSchematicManager*> copies = CopiesOfPage(manager);
  std::vector<int32_t> groups;
  if (tidy) {
    // Tidying splits and joins wires, which moves indexes: every copy is
    // tidied alike so the indexes below name the same wires on each.
    // The other copies need the tidy alone, not the grouping.
    for (size_t i = 1; i < copies.size(); ++i) copies[i]->SplitAllWires();
  }
  manager->GroupWiresByNet(groups, tidy);
  // A run of equal entries is one wire: one name for it.
  std::vector<std::pair<int32_t, std::string>> names;
  bool first = true;
  int32_t previous = 0;
  for (int32_t entry : groups) {
    if (!first && entry == previous) continue;
    names.emplace_back(entry, NextReferenceDesignator(kWireKind));
    previous = entry;
    first = false;
  }
  for (TCSchematicManager* copy : copies) {
    for (const auto& [index, name] : names) {
      if (index >= 0) SetNameLabel(*copy, size_t(index), name);
    }
    copy->PropagateAllWireNames();
    copy->UpdateProbeLabels();
    copy->Redraw();
  }
  UpdateSubSchematicLinks();
  vel::Ui().SetStatusText(vel::doc_text::kNetNamesUpdated);
}

void TCVelmoranthDoc::UpdateAllNetNames(bool tidy) {
  RebuildPageList();
  const size_t count = m_pages.size();
  for (size_t i = 0; i < count; ++i) {
    if (i >= m_pages.size()) throw std::invalid_argument("page list index out of range");
    UpdateNetNames(m_pages[i], tidy);
  }
}

void TCVelmoranthDoc::RenumberWires(TCVelmoranthViewPort* view) {
  if (!IsOwnView(view)) return;
  Guarded(false, [&] {
    if (size_t(kWireKind) >= m_designatorClasses.size()) {
      throw std::invalid_argument("the designator class table has no wire entry");
    }
    const int32_t wireClass = m_designatorClasses[size_t(kWireKind)];
    std::vector<int32_t>& counters = m_data.m_designatorCounters;
    if (wireClass < 0 || size_t(wireClass) >= counters.size()) {
      throw std::invalid_argument("the wire class lies outside the designator counters");
    }
    counters[size_t(wireClass)] = 0;
    // Every copy loses its old names, so none survives by propagation.
    for (const auto& manager : m_managers) manager->ClearWireNetNames();
    UpdateAllNetNames(true);
    return true;
  });
  SetModifiedFlag();
}

void TCVelmoranthDoc::RenumberReferenceDesignators(TCVelmoranthViewPort* view) {
  if (!IsOwnView(view)) return;
  const bool done = Guarded(false, [&] {
    ResetDesignatorCountersExceptWires();
    RenumberAllPageDesignators();
    return true;
  });
  if (!done) return;
  // The page changed: a close without saving must ask.
  SetModifiedFlag();
  UpdateAllFrameTitles();
}

void TCVelmoranthDoc::RenumberPageDesignators(TCSchematicManager* manager) {
  if (manager == nullptr) return;
  std::vector<std::string> designators(manager->GetObjectCount());
  for (size_t i = 0; i < manager->GetObjectCount(); ++i) {
    const TCSchematicObject& object = manager->GetObjectAt(i);
    if (object.GetKind() == kWireKind) continue;
    designators[i] = MakeReferenceDesignator(object.record);
  }
  for (TCSchematicManager* copy : CopiesOfPage(manager)) {
    const size_t count = std::min(designators.size(), copy->GetObjectCount());
    for (size_t i = 0; i < count; ++i) {
      if (!designators[i].empty()) SetNameLabel(*copy, i, designators[i]);
    }
    // Every object is drawn anew, with nothing left selected: one repaint
    // of the page rather than one per object (selecting every object only
    // to deselect it again cost four times the whole renumbering).
    copy->DeselectAll(false);
    copy->Redraw();
  }
}

void TCVelmoranthDoc::RenumberAllPageDesignators() {
  RebuildPageList();
  const size_t count = m_pages.size();
  for (size_t i = 0; i < count; ++i) {
    if (i >= m_pages.size()) throw std::invalid_argument("page list index out of range");
    RenumberPageDesignators(m_pages[i]);
  }
}
