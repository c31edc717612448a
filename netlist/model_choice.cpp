/*
 * Tells a placeholder model name from a real one, words the matching error, and scans library text
 * for a definition of a given name. The scan works line by line without parsing the statements, so
 * a keyword and its name must share a line.
 */
#include "netlist/model_choice.h"

#include <fstream>
#include <iterator>

#include "foundation/ascii_text.h"
#include "netlist/corner_names.h"

namespace vel::model_choice {

namespace {

constexpr std::string_view kChooseModel = "choose one with \"Select Model\" on its property sheet";

}  // namespace

bool IsPlaceholderModelName(std::string_view name) {
  const std::string base = corner_names::WithoutCornerSuffix(std::string(TrimAscii(name)));
  return base.empty() || base.find('?') != std::string::npos ||
         EqualsNoCase(base, "(NO_MODEL_ATTACHED)") || EqualsNoCase(base, "(NULL)");
}

std::string MissingModelMessage(std::string_view designator, std::string_view deviceType,
                                std::string_view model) {
  std::string part = "Part " + std::string(designator);
  if (!deviceType.empty()) part += " (" + std::string(deviceType) + ")";
  if (IsPlaceholderModelName(model)) return part + " has no model yet: " + std::string(kChooseModel);
  return part + " names the model " + std::string(model) +
         ", which no model library holds: " + std::string(kChooseModel);
}

bool TextDefinesModel(std::string_view text, std::string_view name) {
  if (name.empty()) return false;
  size_t start = 0;
  while (start < text.size()) {
    // Either line-end character closes a line, so a CR LF pair just yields an extra empty line
    // that matches no keyword.
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = TrimAscii(text.substr(start, end - start));
    start = end + 1;
    for (const std::string_view keyword : {std::string_view(".model"), std::string_view(".subckt")}) {
      if (line.size() <= keyword.size() || !EqualsNoCase(line.substr(0, keyword.size()), keyword)) continue;
      const std::string_view rest = TrimAscii(line.substr(keyword.size()));
      // The name ends at a blank or an opening bracket: ".model D1(IS=1)" gives "D1".
      const std::string_view word = rest.substr(0, rest.find_first_of(" \t("));
      if (EqualsNoCase(word, name)) return true;
    }
  }
  return false;
}

bool FileDefinesModel(const std::string& path, std::string_view name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return TextDefinesModel(bytes, name);
}

}  // namespace vel::model_choice
