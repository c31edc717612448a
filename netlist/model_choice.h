#pragma once
// What the netlister says about a part whose line names a model that no
// library holds: a placeholder name asks for a model to be chosen, and a
// name the user's own library text defines is no fault.

#include <string>
#include <string_view>

namespace vel::model_choice {

// True for a default model name that stands for no model at all ("????",
// "(NO_MODEL_ATTACHED)", "(NULL)", or nothing), whatever its corner suffix.
bool IsPlaceholderModelName(std::string_view name);

// The netlist error for part `designator` of device type `deviceType`
// whose line names `model`, which no library holds.
std::string MissingModelMessage(std::string_view designator, std::string_view deviceType,
                                std::string_view model);

// True when `text` (a model library's text) holds a .MODEL or .SUBCKT
// statement of that name, case aside.
bool TextDefinesModel(std::string_view text, std::string_view name);
// TextDefinesModel of the file's text; false when it cannot be read.
bool FileDefinesModel(const std::string& path, std::string_view name);

}  // namespace vel::model_choice
