#pragma once
// The active schematic: the schematic document and view the user works in.
// They live above the library object, which places library entries on
// them and opens circuit files through this link. The document layer
// registers one at start-up; HeadlessActiveSchematic (below the document)
// places on a page driven by the editing machine alone. Without one there
// is no active schematic.

#include <string>

class TCSchematicObjectData;

class ActiveSchematicLink {
 public:
  virtual ~ActiveSchematicLink() = default;
  // A document with a view whose window still exists.
  virtual bool HasActiveSchematic() const = 0;
  // The place command in the active view: built-in entry `builtinEntry`,
  // or for 0 the library symbol `symbol`. True when an object was placed.
  virtual bool PlaceLibrarySymbol(const TCSchematicObjectData* symbol, int builtinEntry) = 0;
  // The application opens the file at `path` as a document.
  virtual bool OpenDocumentFile(const std::string& path) = 0;
};

// Installs `link` (not owned; nullptr removes it) and answers the one it
// replaces. UI thread only.
ActiveSchematicLink* RegisterActiveSchematicLink(ActiveSchematicLink* link);
// Null until a document layer registers itself.
ActiveSchematicLink* GetActiveSchematicLink();
