#pragma once
// The first active schematic: a page driven by the editing machine, with
// no document or window around it. Placing runs the machine's place
// command; opening documents is left to the document layer, so every
// request is refused and remembered.

#include <string>
#include <utility>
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
  // The schematic file the page belongs to; a symbol that stands for that
  // very file is not placed on it. Empty for a page of no file.
  void SetDocumentPath(std::string path) { documentPath_ = std::move(path); }

 private:
  vel::PageEditRouter& router_;
  std::string documentPath_;
  std::vector<std::string> requestedFiles_;
};
