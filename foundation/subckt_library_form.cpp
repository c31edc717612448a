// The library form of a subcircuit: the lines a library file holds for it.
// The reader keeps a subcircuit in the form the netlist needs (zero-volt
// probe sources in series with its pins, VALUE= sources turned into B
// sources); a library file must get the subcircuit as its author wrote it,
// with whatever was changed in memory since.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/spice_parameters.h"
#include "foundation/subckt_text.h"

namespace {

constexpr std::string_view kParamsWord = "params:";

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsAsciiSpace(line[at])) ++at;
    const std::size_t begin = at;
    while (at < line.size() && !IsAsciiSpace(line[at])) ++at;
    if (begin == at) break;
    words.push_back(line.substr(begin, at - begin));
  }
  return words;
}

// The header after its keyword and name, blanks and tabs evened out: what
// stays the same through a rename and a change of keyword case.
std::string HeaderRest(std::string_view header) {
  const std::vector<std::string_view> words = Words(header);
  std::string rest;
  for (std::size_t i = 2; i < words.size(); ++i) {
    if (!rest.empty()) rest += ' ';
    rest.append(words[i]);
  }
  return rest;
}

// Takes the probe sources that AddPinCurrentProbes put in out of `lines`
// and gives the header its own pins back. Only the exact form the probes
// have is undone: pin i written "!i_pin" with its source line
// "V!i !i_pin  pin 0". Anything else (probes written by hand) stays.
void RemovePinCurrentProbes(std::vector<std::string>& lines, std::string_view keyword,
                            std::string_view asReadHeader) {
  if (lines.empty()) return;
  std::vector<std::string> pins = ParseSubcktHeaderPins(lines.front());
  std::vector<std::string> sources;
  bool probed = false;
  std::vector<std::string> probedPins;
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const std::string prefix = "!" + std::to_string(i) + "_";
    if (pins[i].rfind(prefix, 0) != 0) continue;
    probedPins.push_back(pins[i]);
    pins[i] = pins[i].substr(prefix.size());
    probed = true;
  }
  for (std::size_t i = 0, k = 0; i < pins.size(); ++i) {
    if (k < probedPins.size() && probedPins[k] == "!" + std::to_string(i) + "_" + pins[i]) {
      sources.push_back("V!" + std::to_string(i) + " " + probedPins[k++] + "  " + PinProbeBodyNode(pins, i) + " 0");
    }
  }
  if (!probed) return;
  std::vector<std::string> kept;
  kept.reserve(lines.size());
  kept.push_back(lines.front());
  std::vector<bool> found(sources.size(), false);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    bool source = false;
    for (std::size_t s = 0; s < sources.size() && !source; ++s) {
      if (!found[s] && lines[i] == sources[s]) found[s] = source = true;
    }
    if (!source) kept.push_back(lines[i]);
  }
  for (bool f : found) {
    if (!f) return;  // not our probes after all
  }
  const std::vector<std::string_view> words = Words(lines.front());
  std::string header = "." + std::string(keyword) + " ";
  if (words.size() > 1) header.append(words[1]);
  for (const std::string& pin : pins) header += " " + pin;
  const std::string parameters = TCSpiceParameters::GetHeaderParameterText(lines.front());
  if (!parameters.empty()) {
    // The probes' header drops "params:"; the file had it where its own
    // header had it, and a header of unknown origin gets the keyword every
    // engine takes.
    const bool paramsWord =
        asReadHeader.empty() || ToLowerAscii(asReadHeader).find(kParamsWord) != std::string::npos;
    header += paramsWord ? " params: " + parameters : " " + parameters;
  }
  kept.front() = std::move(header);
  lines = std::move(kept);
}

}  // namespace

std::vector<std::string> TCSpiceParameters::SubcktLibraryLines() const {
  std::vector<std::string> lines;
  lines.reserve(items.size());
  for (const TCNameValueData& item : items) lines.push_back(item.name);
  if (identity.kind != TCDataBaseIdInfo::kSubcircuit || lines.empty()) return lines;
  const std::string asReadHeader = subcktLinesAsRead.empty() ? std::string() : subcktLinesAsRead.front();
  RemovePinCurrentProbes(lines, identity.keyword.empty() ? "SUBCKT" : identity.keyword, asReadHeader);
  if (subcktLinesAsRead.empty()) return lines;

  // Each line that is still what the reader made of a line of the file
  // goes back as the file had it; lines changed or added in memory stay as
  // they are now. Lines are matched in order, so a line added or removed
  // in between does not shift the others.
  TCSpiceParameters converted;
  converted.identity.kind = TCDataBaseIdInfo::kSubcircuit;
  for (const std::string& line : subcktLinesAsRead) converted.items.emplace_back(line, 0.0);
  converted.ConvertValueSources();
  if (HeaderRest(lines.front()) == HeaderRest(subcktLinesAsRead.front())) {
    // The file's header, under the name the entry has now.
    const std::string_view asRead = subcktLinesAsRead.front();
    const std::vector<std::string_view> was = Words(asRead);
    const std::vector<std::string_view> now = Words(lines.front());
    if (was.size() > 1 && now.size() > 1) {
      const std::size_t nameBegin = static_cast<std::size_t>(was[1].data() - asRead.data());
      lines.front() = std::string(asRead.substr(0, nameBegin)) + std::string(now[1]) +
                      std::string(asRead.substr(nameBegin + was[1].size()));
    }
  }
  std::size_t next = 1;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    for (std::size_t k = next; k < converted.items.size(); ++k) {
      if (converted.items[k].name == lines[i]) {
        lines[i] = subcktLinesAsRead[k];
        next = k + 1;
        break;
      }
    }
  }
  return lines;
}
