/*
 * Recognises the nets that the netlister adds by itself, with or without the voltage wrapper and
 * in either letter case.
 */
#include "results/model/internal_net_names.h"

#include <algorithm>
#include <cctype>

bool IsNetlisterInternalNet(std::string_view name) {
  constexpr std::string_view kPrefix = "_gmin_net";
  // The engine may write the node bare or as its voltage, "v(_gmin_net0)".
  if (name.size() > 3 && std::tolower(static_cast<unsigned char>(name[0])) == 'v' && name[1] == '(' &&
      name.back() == ')') {
    // "v(_gmin_net0)" has 13 characters; dropping three leaves the 10 of "_gmin_net0".
    name = name.substr(2, name.size() - 3);
  }
  // The bare prefix is refused here, since all_of would accept an empty rest.
  if (name.size() <= kPrefix.size()) return false;
  for (size_t i = 0; i < kPrefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != kPrefix[i]) return false;
  }
  return std::all_of(name.begin() + std::ptrdiff_t(kPrefix.size()), name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}
