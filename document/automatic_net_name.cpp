/*
 * Recognises automatic net names by comparing ASCII characters directly, so the result does not
 * depend on the locale.
 */
#include "document/automatic_net_name.h"

#include <algorithm>

namespace vel {

bool IsAutomaticNetName(std::string_view name) {
  if (name.empty()) return true;
  constexpr std::string_view kPrefix = "node";
  if (name.size() < kPrefix.size()) return false;
  for (size_t i = 0; i < kPrefix.size(); ++i) {
    const char c = name[i];
    const char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    if (lower != kPrefix[i]) return false;
  }
  const std::string_view digits = name.substr(kPrefix.size());
  // "Node12" leaves "12" to test; a bare "node" leaves nothing, for which all_of answers true.
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace vel
