// The option cards at the head of the control file: the numeric options in
// table order (TEMP always, at the corner temperature in tolerance mode),
// then the named ones.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "netlist/card_numbers.h"
#include "netlist/component_spice_text.h"
#include "netlist/net_list.h"
#include "netlist/netlist_words.h"
#include "netlist/netlist_strings.h"

namespace {

using namespace vel::netlist_cards;
namespace text = vel::netlist_text;
using vel::netlist_words::Trimmed;
using vel::netlist_words::Upper;

// An index into the rerun texts, so the list needs at least 37 entries before it may be read.
constexpr size_t kTemperatureCornerText = 36;

}  // namespace

// The first letter of the corner text picks the temperature: 'S' the high one, 'W' the low one,
// and anything else, an empty text or a lowercase letter included, the nominal one. When the list
// is too short, a warning is reported and the typed value is used, so 27 gives "27.000000".
std::string TCNetList::CornerTemperatureText(double typed) {
  const TCReRun& reRun = setup_.ReRun;
  if (reRun.Texts.size() <= kTemperatureCornerText) {
    Report(text::kWarning, "Problem in setting WC temperture");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", typed);
    return buffer;
  }
  const std::string& corner = reRun.Texts[kTemperatureCornerText];
  const char letter = corner.empty() ? 'N' : corner[0];
  if (letter == 'S') return SingleNumber(reRun.HighTemperature);
  if (letter == 'W') return SingleNumber(reRun.LowTemperature);
  return SingleNumber(reRun.NominalTemperature);
}

// Returns false at the first name or value that would break a card; cards pushed before it stay in
// controlLines_.
bool TCNetList::WriteOptionCards() {
  auto& values = setup_.SpiceOptions.ValueOptions;
  // Guards the fixed indexes 8 and 32 used below.
  if (values.size() < 33) throw std::invalid_argument("fewer than 33 numeric options");
  // Set before the loop, which skips entries not marked as included.
  values[8].Include = 1;
  // Only the mark counts here, not the entry's value.
  const bool varGminIncluded = values[32].Include != 0;
  const bool tolerance = ToleranceModeOf(setup_) != 0;
  for (size_t i = 0; i < values.size(); ++i) {
    const TCSpiceOptionsData& option = values[i];
    if (i == 28 || i == 29 || option.Include == 0) continue;
    if (option.Name == "VARGMIN" && option.Value == 0.0) continue;
    if (BreaksCard(option.Name)) {
      Report(text::kNetlistError, "The option name \"" + option.Name + "\" holds a line break or "
                                  "another control character");
      return false;
    }
    std::string value;
    if (tolerance && Upper(Trimmed(option.Name)) == "TEMP") {
      // With entry 32 included, a 5 in entry 21 or 22 is written as 1, while a zero stays zero.
      value = CornerTemperatureText(values[8].Value);
    } else if ((i == 21 || i == 22) && option.Value != 0.0 && varGminIncluded) {
      value = "1";
    } else {
      value = SingleNumber(option.Value);
    }
    controlLines_.push_back(".OPTIONS " + option.Name + "=" + value + " ");
  }
  for (TCSpiceOptionsData& option : setup_.SpiceOptions.FlagOptions) {
    if (option.Include == 0 || option.Name.empty()) continue;
    if (BreaksCard(option.Name) || BreaksCard(option.ValueText)) {
      Report(text::kNetlistError, "The option " + Trimmed(option.Name) +
                                      " holds a line break or another control character");
      return false;
    }
    // A name that starts with a dot is already a card of its own and takes no prefix.
    std::string line = option.Name[0] == '.' ? std::string() : std::string(".OPTIONS ");
    line += option.Name;
    if (Upper(Trimmed(option.Name)) == "RSHUNT") {
      // Every digit the value holds, whatever the display shows.
      option.ValueText = NormalizedValue(option.ValueText);
    }
    std::string value = option.ValueText;
    // For an all-blank value the search gives npos, so everything is erased and the name is
    // written without "=". Otherwise " 1k" ends up as "=1K".
    value.erase(0, value.find_first_not_of(" \t"));
    value = Upper(value);
    if (!value.empty()) line += "=" + value;
    controlLines_.push_back(line);
  }
  return true;
}
