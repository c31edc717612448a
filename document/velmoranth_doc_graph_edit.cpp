#include "document/velmoranth_doc.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "waveforms/setup/waveform_prop_sheet.h"

void TCVelmoranthDoc::EditGraphObject(TCSchematicManager* manager, TCVelmoranthViewPort* /*view*/,
                                      const TCHitTestResult& hit) {
  if (manager == nullptr || hit.objectIndex < 0 || size_t(hit.objectIndex) >= manager->GetObjectCount()) return;
  TCSchematicObjectData record = manager->GetObjectAt(size_t(hit.objectIndex)).record;
  if (!EditGraphSettings(record, m_data.m_runs)) return;
  // Every copy of the page shows the edited graph, not only the issuing one.
  for (TCSchematicManager* page : ManagersOfPage(manager->GetPageNumber())) {
    page->RefreshObjectAt(hit.objectIndex, record);
  }
  SetModifiedFlag();
  RedrawAllViews();
}
