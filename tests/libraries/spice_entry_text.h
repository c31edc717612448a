#pragma once
// What the engine tests of vendor model text read off a loaded library: an
// entry's netlist form and the names of a list's entries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"

namespace vel::testing {

// The text the netlist gets of one entry; a subcircuit is prepared first, as
// the netlister prepares it.
inline std::string NetlistForm(TCSpiceParameters entry) {
  if (entry.identity.kind == TCDataBaseIdInfo::kSubcircuit) entry.PrepareSubcktForNetlist("", "");
  std::vector<std::string> lines;
  EXPECT_TRUE(entry.WriteLines(lines, true, false)) << entry.identity.name;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

inline std::vector<std::string> EntryNames(const TCSpiceParametersList& list) {
  std::vector<std::string> names;
  for (const TCSpiceParameters& entry : list.entries) names.push_back(entry.identity.name);
  return names;
}

}  // namespace vel::testing
