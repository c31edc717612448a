#pragma once
// The active schematic as the library object reaches it: the focused
// schematic view and its document (active_schematic.h). Library symbols
// and built-in entries are placed through the document, so every view of
// the page gets the object; opening circuit files is the application's
// and comes in as a function.

#include <functional>
#include <string>

#include "libraries/active_schematic_link.h"

class TCDocumentActiveSchematic final : public ActiveSchematicLink {
 public:
  using FileOpener = std::function<bool(const std::string& path)>;
  explicit TCDocumentActiveSchematic(FileOpener opener = {}) : opener_(std::move(opener)) {}

  bool HasActiveSchematic() const override;
  // The document's library placement at the last mouse position over any
  // schematic view; true when an object floats there.
  bool PlaceLibrarySymbol(const TCSchematicObjectData* symbol, int builtinEntry) override;
  // False without an opener.
  bool OpenDocumentFile(const std::string& path) override;

 private:
  FileOpener opener_;
};
