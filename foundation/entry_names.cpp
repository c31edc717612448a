#include "foundation/entry_names.h"

#include <algorithm>

#include "foundation/ascii_text.h"
#include "foundation/paths.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "foundation/words.h"

const CornerSuffix* FindCornerSuffix(std::string_view name) {
  if (name.size() < kCornerSuffixLength) return nullptr;
  const std::string tail = ToUpperAscii(name.substr(name.size() - kCornerSuffixLength));
  const auto row = std::find_if(kCornerSuffixes.begin(), kCornerSuffixes.end(),
                                [&](const CornerSuffix& s) { return s.text == tail; });
  return row == kCornerSuffixes.end() ? nullptr : &*row;
}

std::string MakeCornerSuffix(int32_t cornerModel, int32_t grade) {
  std::string suffix = "_";
  suffix += cornerModel == 0 ? 'M' : cornerModel == 1 ? 'X' : 'U';
  suffix += grade == 0 ? 'W' : grade == 1 ? 'N' : 'S';
  return suffix;
}

std::string ReplaceCornerSuffix(std::string_view name, std::string_view suffix) {
  if (name.size() < kCornerSuffixLength) return std::string(name);
  std::string result(name.substr(0, name.size() - kCornerSuffixLength));
  result += suffix;
  return result;
}

std::string NominalVariantName(std::string_view name) {
  if (name.size() < 2) return std::string(name);
  std::string result(name.substr(0, name.size() - 2));
  result += "XN";
  return result;
}

std::string BinKey(std::string_view name) {
  std::string key = ToUpperAscii(RemoveExtension(name));
  key += ToUpperAscii(name.substr(name.size() - std::min(name.size(), kCornerSuffixLength)));
  return key;
}

std::string TCSpiceParameters::ApplyCornerSuffix(std::string_view name) {
  if (const CornerSuffix* suffix = FindCornerSuffix(name)) {
    identity.cornerModel = suffix->cornerModel;
    identity.grade = suffix->grade;
    return std::string(name);
  }
  return std::string(name) + MakeCornerSuffix(identity.cornerModel, identity.grade);
}

namespace {

// The header after its keyword, its name and the one separator that
// follows the name. Vendors separate the keyword from the name with a tab
// as often as with a blank, so both end a word here: with blanks alone,
// ".SUBCKT<tab>AMP 1 2" would lose its first pin in place of the name.
std::string_view RestAfterKeywordAndName(std::string_view header) {
  auto isSeparator = [](char c) { return c == ' ' || c == '\t'; };
  size_t at = 0;
  for (int word = 0; word < 2; ++word) {
    while (at < header.size() && isSeparator(header[at])) ++at;
    while (at < header.size() && !isSeparator(header[at])) ++at;
  }
  if (at < header.size()) ++at;
  return header.substr(at);
}

}  // namespace

void TCSpiceParameters::Rename(std::string_view newName) {
  if (identity.kind == TCDataBaseIdInfo::kModel) {
    identity.name = newName;
    return;
  }
  if (items.empty()) return;
  identity.name = newName;
  // Keyword and old name go; pins and parameters stay as written.
  std::string& header = items.front().name;
  header = "." + identity.keyword + " " + std::string(newName) + " " +
           std::string(RestAfterKeywordAndName(header));
}

int TCSpiceParametersList::FindNextBin(std::string_view name, int start) const {
  const int count = static_cast<int>(entries.size());
  if (start >= count) return -1;
  const std::string key = BinKey(name);
  for (int i = std::max(start, 0); i < count; ++i) {
    if (BinKey(entries[static_cast<size_t>(i)].identity.name) == key) return i;
  }
  return -1;
}
