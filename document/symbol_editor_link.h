#pragma once
// How a schematic reaches its symbol editors: the editor lives above the
// document core, which opens, fills and creates editors through this link.
// The symbol editor registers one at start-up (InstallSymbolEditorLink);
// tests register theirs. Without one no editor opens.

#include <string>

#include "document/window_placement.h"

class TCAssociatedDocument;
class TCVelmoranthDoc;

class TCSymbolEditorLink {
 public:
  virtual ~TCSymbolEditorLink() = default;
  // The editor open on `path`, else one read from it, else (a path without
  // a file, or none) a new one; linked to `owner`. Null when none opened.
  virtual TCAssociatedDocument* OpenEditor(const std::string& path, TCVelmoranthDoc& owner) = 0;
  // The editor chooses (both texts empty) or takes the library symbol
  // `symbolName` of the symbol file `libraryPath` and draws it.
  virtual void EditSymbol(TCAssociatedDocument& editor, const std::string& libraryPath,
                          const std::string& symbolName) = 0;
  // An editor already open takes the library symbol and draws it, its
  // path becoming `path`.
  virtual void ShowLibrarySymbol(TCAssociatedDocument& editor, const std::string& path,
                                 const std::string& libraryPath, const std::string& symbolName) = 0;
  // An empty symbol of the editor's own form written to `path`.
  virtual bool WriteEmptySymbolFile(const std::string& path) = 0;
  // The editor's frames shown maximised when `schematic`, the placement of
  // the schematic's own frame, is; each otherwise keeps its own place.
  virtual void FollowMaximisedState(TCAssociatedDocument& /*editor*/, const vel::WindowPlacement& /*schematic*/) {}
};

// Installs `link` (not owned; null removes it) and answers the previous one.
TCSymbolEditorLink* RegisterSymbolEditorLink(TCSymbolEditorLink* link);
TCSymbolEditorLink* GetSymbolEditorLink();
