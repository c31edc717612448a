/*
 * Recognises, strips and replaces the three-character corner ending of model names; stripping and
 * replacing both rest on HasCornerSuffix, so a name without a real ending stays whole.
 */
#include "netlist/corner_names.h"

#include <cctype>

namespace vel::corner_names {

bool HasCornerSuffix(std::string_view name) {
  if (name.size() < 3) return false;
  const std::string_view tail = name.substr(name.size() - 3);
  const char grade = char(std::toupper(static_cast<unsigned char>(tail[2])));
  return tail[0] == '_' && std::toupper(static_cast<unsigned char>(tail[1])) == 'X' &&
         (grade == 'S' || grade == 'N' || grade == 'W');
}

std::string WithoutCornerSuffix(std::string_view name) {
  return std::string(HasCornerSuffix(name) ? name.substr(0, name.size() - 3) : name);
}

std::string WithCornerSuffix(std::string_view name, std::string_view suffix) {
  return WithoutCornerSuffix(name) + std::string(suffix);
}

// Unlike HasCornerSuffix, this matches upper case only and ignores the first two characters: "_xs"
// counts as a suffix there but gives nominal here.
Corner CornerOfCode(std::string_view code) {
  if (code.size() < 3) return Corner::kNominal;
  if (code[2] == 'S') return Corner::kStrong;
  if (code[2] == 'W') return Corner::kWeak;
  return Corner::kNominal;
}

}  // namespace vel::corner_names
