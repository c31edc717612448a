#pragma once
// The first active schematic: a page driven by the editing machine, with
// no document or window around it. Placing runs the machine's place
// command; opening documents is left to the document layer, so every
// request is refused and remembered.

#include <string>
#include <vector>

#include "libraries/active_schematic_link.h"

namespace vel {
class PageEditRouter;
}

class HeadlessActiveSchematic final : public ActiveSchematicLink {
 public:
  // `router` (not owned) drives the page placing goes to.
  explicit HeadlessActiveSchematic(vel::PageEditRouter& router) : router_(router) {}

  bool HasActiveSchematic() const override { return true; }
  bool PlaceLibrarySymbol(const TCSchematicObjectData* symbol, int builtinEntry) override;
  bool OpenDocumentFile(const std::string& path) override;

  const std::vector<std::string>& RequestedFiles() const { return requestedFiles_; }

 private:
  vel::PageEditRouter& router_;
  std::vector<std::string> requestedFiles_;
};
