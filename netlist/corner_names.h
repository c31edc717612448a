#pragma once
// Model names of worst-case runs. A library model's name ends in its
// corner suffix ("_XS", "_XN" or "_XW"); a run names the nominal "_XN"
// model and the control file gives that name the corner's data. Only a
// real suffix is replaced: cutting the last three characters of any name
// would make Q2N2222 and Q2N2907 one model, Q2N2_XN.

#include <string>
#include <string_view>

namespace vel::corner_names {

// True when `name` ends in "_XS", "_XN" or "_XW" (any letter case).
bool HasCornerSuffix(std::string_view name);
// The name without its corner suffix; a name without one as it is.
std::string WithoutCornerSuffix(std::string_view name);
// The name with `suffix` in place of its corner suffix, or appended.
std::string WithCornerSuffix(std::string_view name, std::string_view suffix);
// The corner a corner code ("_XS", "_XN", "_XW") selects by its third
// character: 'S' strong, 'W' weak, anything else (and a short code)
// nominal.
enum class Corner { kNominal, kStrong, kWeak };
Corner CornerOfCode(std::string_view code);

}  // namespace vel::corner_names
