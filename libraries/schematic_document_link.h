#pragma once
// The library copies the schematic files behind schematic symbols when a
// symbol file is pasted, and each copy must then bring its own
// sub-schematics along. Opening and saving a schematic belongs to the
// schematic document layer, which sits above the libraries: it registers
// this link at start-up (a test registers a double). Until one is
// registered, the library treats it as a run without an application or
// document template: no schematic can be relinked.

#include <string>

class SchematicDocumentLink {
 public:
  virtual ~SchematicDocumentLink() = default;
  // Opens the schematic file at `path` without showing it, copies its
  // sub-schematics into `folder` and relinks them, points its sub-schematic
  // paths at `folder` and registers them, saves it under `path` and closes
  // it. False when the file cannot be opened or saved.
  virtual bool RelinkCopiedSchematic(const std::string& path, const std::string& folder) = 0;
};

// Installs `link` (not owned; nullptr removes it) and answers the one it
// replaces. UI thread only.
SchematicDocumentLink* RegisterSchematicDocumentLink(SchematicDocumentLink* link);
// Null until the document layer registers itself.
SchematicDocumentLink* GetSchematicDocumentLink();
