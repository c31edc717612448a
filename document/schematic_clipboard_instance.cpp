/*
 * Builds the clipboard on the first call and returns that same object afterwards.
 */
#include "document/schematic_clipboard_instance.h"

#include "schematic/schematic_clipboard.h"

TCVelmoranthClipboard& GetSchematicClipboard() {
  static TCVelmoranthClipboard clipboard;
  return clipboard;
}
