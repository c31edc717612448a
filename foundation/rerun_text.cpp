#include "foundation/rerun_text.h"

#include <bit>
#include <cmath>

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

// Checked with the very reader of the file: SPICE's own text reader takes
// "1M" as milli and "4k7" as 4k, and reads the digits before a letter in
// another way, so a text it gives back exactly may come back a different
// double here.
std::string WriteValue(double value) { return FormatSpiceTextValue(value, ReadValue); }

bool ReadRow(std::string_view body, Row* row) {
  *row = Row();
  row->device = GetFirstWord(body);
  std::string rest = GetRestAfterFirstWord(body);
  if (TakesNoValue(row->device)) {
    row->text = std::string(TrimAscii(rest));
    return true;
  }
  row->value = ReadValue(GetFirstWord(rest));
  rest = GetRestAfterFirstWord(rest);
  row->parameter = GetFirstWord(rest);
  row->text = std::string(TrimAscii(GetRestAfterFirstWord(rest)));
  return std::isfinite(row->value);
}

bool IsRowDevice(std::string_view device) {
  if (device.empty() || device.find_first_of(" \t\r\n") != std::string_view::npos) return false;
  return Classify(device, nullptr) == LineKind::kRow;
}

namespace {

// A row's line appended to `out`, its value text from `valueText`: the one
// shape of a row, for WriteRow and RowWriter alike.
template <class ValueText>
void AppendRow(std::string& out, std::string_view device, double value, std::string_view parameter,
               std::string_view text, ValueText valueText) {
  if (device.empty()) return;
  out += device;
  out += ' ';
  if (!TakesNoValue(device)) {
    out += valueText(value);
    out += ' ';
  }
  if (!parameter.empty()) {
    out += parameter;
    out += ' ';
  }
  out += text;
}

}  // namespace

std::string WriteRow(const Row& row) {
  std::string line;
  AppendRow(line, row.device, row.value, row.parameter, row.text, WriteValue);
  return line;
}

void RowWriter::Append(std::string& out, std::string_view device, double value, std::string_view parameter,
                       std::string_view text) {
  AppendRow(out, device, value, parameter, text, [this](double v) -> const std::string& {
    // Keyed by the bits: -0 and 0, and every NaN, keep their own text.
    const uint64_t key = std::bit_cast<uint64_t>(v);
    if (const auto found = values_.find(key); found != values_.end()) return found->second;
    if (values_.size() < kMostKeptValues) return values_.emplace(key, WriteValue(v)).first->second;
    unkept_ = WriteValue(v);
    return unkept_;
  });
}

std::string BeginLine(std::string_view name) { return ".rerun " + std::string(name); }

}  // namespace vel::rerun_text
