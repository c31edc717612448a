/*
 * Keeps the one registered link in a function-local static, so it is initialised on first use,
 * whatever the start-up order.
 */
#include "libraries/schematic_document_link.h"

namespace {

SchematicDocumentLink*& Link() {
  static SchematicDocumentLink* link = nullptr;
  return link;
}

}  // namespace

SchematicDocumentLink* RegisterSchematicDocumentLink(SchematicDocumentLink* link) {
  SchematicDocumentLink* previous = Link();
  Link() = link;
  return previous;
}

SchematicDocumentLink* GetSchematicDocumentLink() { return Link(); }
