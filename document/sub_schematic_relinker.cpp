#include "document/sub_schematic_relinker.h"

#include <vector>

#include "document/schematic_template.h"
#include "document/velmoranth_doc.h"

bool TCSubSchematicRelinker::RelinkCopiedSchematic(const std::string& path, const std::string& folder) {
  TCSchematicTemplate* schematicTemplate = GetSchematicTemplate();
  if (schematicTemplate == nullptr) return false;
  TCVelmoranthDoc* doc = schematicTemplate->OpenHiddenDocument(path);
  if (doc == nullptr) return false;
  // A sub-schematic that could not come along keeps its old link; the
  // copy itself is still saved pointing at those that did.
  std::vector<std::string> kept;
  doc->CopySubSchematicsTo(folder, &kept);
  doc->RelocateSubSchematicPaths(folder, kept);
  doc->UpdateSubSchematicLinks(true);
  const bool saved = doc->DoSave(path);
  doc->OnCloseDocument();
  return saved;
}
