/*
 * Turns a SPICE model type into its device letter, recognises the digital model types, and uses
 * the letter to write one text line per parameter. Types are lowered before an exact comparison,
 * so a table entry has to be lower case to match. A type without a row gives '?', which
 * BuildReRunLines then writes like any other letter.
 */
#include "foundation/device_tables.h"

#include <algorithm>
#include <array>

#include "foundation/ascii_text.h"
#include "foundation/entry_names.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_value.h"

namespace {

struct DeviceLetterRow {
  std::string_view modelType;  // lower case
  char letter;
};

constexpr DeviceLetterRow kDeviceLetters[] = {
    {"d", 'd'},
    {"npn", 'q'},  {"pnp", 'q'},
    {"nmos", 'm'}, {"pmos", 'm'}, {"vdmos", 'm'},
    {"njf", 'j'},  {"pjf", 'j'},
    {"nmf", 'z'},  {"pmf", 'z'},
    {"c", 'c'},
    {"r", 'r'},
    {"l", 'l'},
    {"sw", 's'},
    {"csw", 'w'},
    {"urc", 'u'},
    {"ltra", 'o'},
};

constexpr std::array<std::string_view, 14> kDigitalModelTypes = {
    "d_pullup",   "d_pulldown", "adc_bridge", "dac_bridge", "d_inverter",
    "d_nor",      "d_or",       "d_and",      "d_nand",     "d_xor",
    "d_xnor",     "d_srff",     "d_jkff",     "d_dff",
};

}  // namespace

// The result is a view into modelType and lives only as long as that text; it is empty when the
// prefix or the name after it is missing.
std::string_view AkoReference(std::string_view modelType) {
  if (modelType.size() < 4 || !EqualsNoCase(modelType.substr(0, 4), "ako:")) return {};
  std::size_t begin = 4;
  while (begin < modelType.size() && (modelType[begin] == ' ' || modelType[begin] == '\t')) ++begin;
  std::size_t end = begin;
  while (end < modelType.size() && modelType[end] != ' ' && modelType[end] != '\t') ++end;
  return modelType.substr(begin, end - begin);
}

char DeviceLetterForModelType(std::string_view modelType) {
  std::string type = ToLowerAscii(modelType);
  // "ako: NAME TYPE": a kind of model NAME, of the device type TYPE when
  // the text gives one (else only the model it names tells).
  if (const std::string_view reference = AkoReference(type); !reference.empty()) {
    // The pointer difference works because the reference was cut from type itself. In "ako: qbase
    // npn" the name starts at 5 and is 5 long, so the rest from 10 trims to "npn" and gives 'q';
    // with no type after the name, the rest is empty and gives '?'.
    const std::size_t after = std::size_t(reference.data() - type.data()) + reference.size();
    type = std::string(TrimAscii(std::string_view(type).substr(after)));
  }
  for (const DeviceLetterRow& row : kDeviceLetters) {
    if (row.modelType == type) return row.letter;
  }
  return '?';
}

bool IsDigitalModelType(std::string_view modelType) {
  const std::string type = ToLowerAscii(modelType);
  return std::find(kDigitalModelTypes.begin(), kDigitalModelTypes.end(), type) !=
         kDigitalModelTypes.end();
}

char TCSpiceParameters::GetDeviceLetter() const {
  return DeviceLetterForModelType(identity.modelType);
}

bool TCSpiceParameters::IsDigitalModel() const { return IsDigitalModelType(identity.modelType); }

void TCSpiceParameters::BuildReRunLines(std::vector<std::string>& lines) const {
  BuildReRunLines(lines, GetDeviceLetter());
}

void TCSpiceParameters::BuildReRunLines(std::vector<std::string>& lines, char deviceLetter) const {
  lines.clear();
  lines.reserve(items.size());
  const std::string letter(1, deviceLetter);
  const std::string nominal = NominalVariantName(identity.name);
  for (const TCNameValueData& item : items) {
    if (!item.enabled) {
      // A disabled item still takes an empty line, so line k belongs to items[k].
      lines.emplace_back();
      continue;
    }
    lines.push_back(letter + " " + FormatSpiceValue(item.value) + " " + item.name + " " + nominal);
  }
}
