#pragma once
// The "Rename" prompt of the model and symbol trees: the new name, trimmed
// on both sides; nothing for Cancel, a blank name or the old name itself.

#include <optional>
#include <string>

std::optional<std::string> AskTreeRename(const std::string& oldName);
