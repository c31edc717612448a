/*
 * Forwards the associated-document calls to the wrapped schematic, using its first view for
 * anything about frames.
 */
#include "document/schematic_as_associated.h"
#include "document/velmoranth_view_port.h"

#include "document/velmoranth_doc.h"

void TCSchematicAsAssociated::CloseAssociatedDocument() { doc_.OnCloseDocument(); }

bool TCSchematicAsAssociated::SaveToFile() {
  // An unmodified schematic counts as saved even when it has no path; the path matters only once
  // there are edits.
  if (!doc_.IsModified()) return true;
  return !doc_.GetPathName().empty() && doc_.DoSave(doc_.GetPathName());
}

bool TCSchematicAsAssociated::HasUnsavedEdits() const { return doc_.IsModified(); }

// Clears only the flag: the edited content stays in memory, but HasUnsavedEdits now answers false.
void TCSchematicAsAssociated::DiscardEdits() { doc_.SetModifiedFlag(false); }

std::optional<vel::WindowPlacement> TCSchematicAsAssociated::GetFramePlacement() const {
  if (auto* view = doc_.GetFirstView()) return view->GetFramePlacement();
  return std::nullopt;
}

void TCSchematicAsAssociated::SetFramePlacement(const vel::WindowPlacement& placement) {
  if (auto* view = doc_.GetFirstView()) view->SetFramePlacement(placement);
}

bool TCSchematicAsAssociated::ActivateFrame() {
  auto* view = doc_.GetFirstView();
  if (view == nullptr) return false;
  view->ActivateFrame();
  return true;
}
