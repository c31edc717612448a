#pragma once
// A schematic seen as one of the documents another schematic's windows
// list holds: a sub-schematic opened from its parent is closed, saved and
// asked about unsaved edits as any linked document is.

#include "document/document_windows_list.h"

class TCSchematicAsAssociated final : public TCAssociatedDocument {
 public:
  explicit TCSchematicAsAssociated(TCVelmoranthDoc& doc) : doc_(doc) {}

  void CloseAssociatedDocument() override;
  // Saved under its own path; false for a schematic never saved.
  bool SaveToFile() override;
  bool HasUnsavedEdits() const override;
  void DiscardEdits() override;
  TCVelmoranthDoc* AsSchematic() override { return &doc_; }
  // The first view's frame.
  std::optional<vel::WindowPlacement> GetFramePlacement() const override;
  void SetFramePlacement(const vel::WindowPlacement& placement) override;
  bool ActivateFrame() override;

 private:
  TCVelmoranthDoc& doc_;
};
