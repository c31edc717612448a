/*
 * Edits a copy of the old name and trims before comparing, so "NPN " typed for "NPN" renames
 * nothing.
 */
#include "libraries/panes/tree_rename.h"

#include "foundation/ascii_text.h"
#include "platform/ui_services.h"

std::optional<std::string> AskTreeRename(const std::string& oldName) {
  std::string text = oldName;
  if (!vel::Ui().AskText("Rename", text)) return std::nullopt;
  text = std::string(TrimAscii(text));
  if (text.empty() || text == oldName) return std::nullopt;
  return text;
}
