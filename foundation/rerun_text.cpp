#include "foundation/rerun_text.h"

#include "foundation/ascii_text.h"
#include "foundation/spice_text_value.h"
#include "foundation/spice_value.h"
#include "foundation/words.h"

namespace vel::rerun_text {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

LineKind Classify(std::string_view line, std::string* body) {
  const std::string_view trimmed = TrimAscii(line);
  if (trimmed.empty() || trimmed.front() == '*') return LineKind::kSkip;
  if (EqualsNoCase(trimmed.substr(0, 6), ".rrend")) return LineKind::kEnd;
  if (EqualsNoCase(GetFirstWord(trimmed), ".rerun")) {
    if (body != nullptr) *body = std::string(TrimAscii(GetRestAfterFirstWord(trimmed)));
    return LineKind::kBegin;
  }
  if (body != nullptr) *body = std::string(trimmed);
  return LineKind::kRow;
}

bool TakesNoValue(std::string_view device) {
  return !device.empty() && device.front() == '.' && !EqualsNoCase(device, ".temp");
}

double ReadValue(std::string_view word) { return ParseSpiceValueWithMeg(std::string(word)); }

std::string WriteValue(double value) { return FormatSpiceTextValue(value); }

Row ReadRow(std::string_view body) {
  Row row;
  row.device = GetFirstWord(body);
  std::string rest = GetRestAfterFirstWord(body);
  if (TakesNoValue(row.device)) {
    row.text = std::string(TrimAscii(rest));
    return row;
  }
  row.value = ReadValue(GetFirstWord(rest));
  rest = GetRestAfterFirstWord(rest);
  row.parameter = GetFirstWord(rest);
  row.text = std::string(TrimAscii(GetRestAfterFirstWord(rest)));
  return row;
}

std::string WriteRow(const Row& row) {
  if (row.device.empty()) return {};
  std::string line = row.device + " ";
  if (!TakesNoValue(row.device)) line += WriteValue(row.value) + " ";
  if (!row.parameter.empty()) line += row.parameter + " ";
  line += row.text;
  return line;
}

std::string BeginLine(std::string_view name) { return ".rerun " + std::string(name); }

}  // namespace vel::rerun_text
