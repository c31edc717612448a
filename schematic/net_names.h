#pragma once
// Net names of a page: text helpers shared by the page's naming code
// (net_names.cpp, members of TCSchematicManager) and the netlister.

#include <string>
#include <string_view>

namespace vel {

// The net name every ground connector imposes.
inline constexpr std::string_view kGroundNetName = "0";
// Node labels of probes that touch nothing, or nothing yet known.
inline constexpr std::string_view kUnknownNode = "Node?";
inline constexpr std::string_view kUnsetProbeNode = "???";

// Trimmed of spaces and tabs on both sides and upper-cased (ASCII), the
// form in which hand-given net names are compared.
std::string NetNameKey(std::string_view name);

// `name` with `insert` put just before its first "[" (at the end when it
// has none).
std::string InsertBeforeBracket(std::string_view name, std::string_view insert);

}  // namespace vel
