/*
 * Reads back what TCSymbolEditorViewPort::Store wrote, into a record that owns its page until a
 * view takes it.
 */
#include "symbol_editor/symbol_file_view_record.h"

#include "schematic/schematic_manager.h"
#include "symbol_editor/symbol_editor_view_port.h"

namespace vel {

// Defined here, where TCSchematicManager is complete, because the owning page pointer needs the
// full type to delete it.
SymbolFileViewRecord::SymbolFileViewRecord() = default;
SymbolFileViewRecord::~SymbolFileViewRecord() = default;
SymbolFileViewRecord::SymbolFileViewRecord(SymbolFileViewRecord&&) noexcept = default;
SymbolFileViewRecord& SymbolFileViewRecord::operator=(SymbolFileViewRecord&&) noexcept = default;

void SymbolFileViewRecord::Load(Archive& ar) {
  data.Serialize(ar);
  page = TCSymbolEditorViewPort::NewSymbolPage();
  // The page's zoom is the one stored with it.
  page->Serialize(ar);
  placement = ReadSymbolViewPlacement(ar);
}

void WriteSymbolViewPlacement(Archive& ar, const WindowPlacement& p) {
  ar << p.length << p.flags << p.showCommand << p.minPosition << p.maxPosition << p.normalPosition;
}

WindowPlacement ReadSymbolViewPlacement(Archive& ar) {
  WindowPlacement p;
  // Must name the fields in the order WriteSymbolViewPlacement writes them, or later values land
  // in the wrong fields.
  ar >> p.length >> p.flags >> p.showCommand >> p.minPosition >> p.maxPosition >> p.normalPosition;
  return p;
}

}  // namespace vel
