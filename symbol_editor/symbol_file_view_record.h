#pragma once
// One view record of a `.sym` file, read apart from any view: the state
// record, the page and the frame placement. The document reads every
// record of a file first and hands them to its views only when the whole
// file has been read, so a damaged file changes nothing.

#include <memory>

#include "document/records/velmoranth_view_data.h"
#include "document/window_placement.h"
#include "platform/archive.h"

class TCSchematicManager;

namespace vel {

struct SymbolFileViewRecord {
  SymbolFileViewRecord();
  ~SymbolFileViewRecord();
  SymbolFileViewRecord(SymbolFileViewRecord&&) noexcept;
  SymbolFileViewRecord& operator=(SymbolFileViewRecord&&) noexcept;

  TCVelmoranthViewData data;
  std::unique_ptr<TCSchematicManager> page;
  WindowPlacement placement;

  // The record as a view stored it; the page is a new symbol page.
  void Load(Archive& ar);
};

void WriteSymbolViewPlacement(Archive& ar, const WindowPlacement& placement);
WindowPlacement ReadSymbolViewPlacement(Archive& ar);

}  // namespace vel
