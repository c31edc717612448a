#include "document/schematic_as_associated.h"

#include "document/velmoranth_doc.h"

void TCSchematicAsAssociated::CloseAssociatedDocument() { doc_.OnCloseDocument(); }

bool TCSchematicAsAssociated::SaveToFile() {
  if (!doc_.IsModified()) return true;
  return !doc_.GetPathName().empty() && doc_.DoSave(doc_.GetPathName());
}

bool TCSchematicAsAssociated::HasUnsavedEdits() const { return doc_.IsModified(); }

void TCSchematicAsAssociated::DiscardEdits() { doc_.SetModifiedFlag(false); }
