#pragma once
// Words of the texts the netlister reads from labels and set-ups: blanks
// and tabs separate them; every other character, a line break included,
// belongs to a word, so the card checks still see it.

#include <string>
#include <string_view>

#include "foundation/ascii_text.h"

namespace vel::netlist_words {

// The text without its leading and trailing blanks and tabs.
inline std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// The first word, ended by a blank, a tab or an opening parenthesis.
inline std::string FirstWord(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_first_of(" \t(", first) - first));
}

// ASCII letters in upper case; other bytes as they are.
inline std::string Upper(std::string_view text) { return ToUpperAscii(text); }

}  // namespace vel::netlist_words
