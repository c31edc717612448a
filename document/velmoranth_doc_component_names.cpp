/*
 * Gathers the non-empty designators of objects with pins, in page and then object order, with
 * duplicates kept.
 */
#include "document/velmoranth_doc.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

std::vector<std::string> TCVelmoranthDoc::CollectComponentNames() {
  // Label 3 of a component is its designator.
  constexpr size_t kDesignator = 3;
  RebuildPageList();
  std::vector<std::string> names;
  for (TCSchematicManager* page : m_pages) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      // Reading label 3 needs at least four labels, so an object with exactly three is skipped
      // too.
      if (object.GetPinCount() == 0 || object.record.LabelCount() <= kDesignator) continue;
      std::string name = object.GetLabelText(kDesignator);
      if (!name.empty()) names.push_back(std::move(name));
    }
  }
  return names;
}
