/*
 * Keeps one link for the whole program, null until registered; registering returns the previous
 * one, so a caller can restore it.
 */
#include "libraries/schematic_clipboard_link.h"

namespace {

SchematicClipboardLink*& Link() {
  static SchematicClipboardLink* link = nullptr;
  return link;
}

}  // namespace

SchematicClipboardLink* RegisterSchematicClipboardLink(SchematicClipboardLink* link) {
  SchematicClipboardLink* previous = Link();
  Link() = link;
  return previous;
}

SchematicClipboardLink* GetSchematicClipboardLink() { return Link(); }
