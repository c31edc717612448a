#pragma once
// The document layer's side of a symbol file pasted into another folder:
// each schematic copied there is opened without a window, brings its own
// sub-schematics along and is saved pointing at them. Registered as the
// libraries' schematic link for its lifetime.

#include <string>

#include "libraries/schematic_document_link.h"

class TCSubSchematicRelinker final : public SchematicDocumentLink {
 public:
  TCSubSchematicRelinker() : previous_(RegisterSchematicDocumentLink(this)) {}
  ~TCSubSchematicRelinker() override { RegisterSchematicDocumentLink(previous_); }
  TCSubSchematicRelinker(const TCSubSchematicRelinker&) = delete;
  TCSubSchematicRelinker& operator=(const TCSubSchematicRelinker&) = delete;

  bool RelinkCopiedSchematic(const std::string& path, const std::string& folder) override;

 private:
  SchematicDocumentLink* previous_;
};
