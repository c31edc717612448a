#include "netlist/card_numbers.h"

#include <cstdio>
#include <stdexcept>

#include "foundation/number_text.h"
#include "foundation/spice_text_value.h"
#include "foundation/spice_value.h"
#include "simulation/records/sweep_data.h"

namespace vel::netlist_cards {

std::string Number(double value) { return FormatSpiceTextValue(value); }

std::string SingleNumber(double value) {
  const float single = float(value);
  for (int digits = 1; digits <= 9; ++digits) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, double(single));
    const double shortest = ParseDoublePrefix(buffer);
    if (float(shortest) == single) return Number(shortest);
  }
  return Number(double(single));
}

std::string NormalizedValue(std::string_view typed) {
  std::string text(typed);
  return Number(ParseSpiceValueWithMeg(text));
}

std::string SweepWord(int kind) {
  static constexpr const char* kWords[] = {"DEC ", "OCT ", "LIN "};
  if (kind < 0 || kind > 2) throw std::invalid_argument("sweep kind outside 0 to 2");
  return kWords[kind];
}

double WrittenStop(int kind, double stop, double step) {
  // A decade sweep ends on its stop by itself. For the others the margin
  // follows the step's sign: taking it from the stop's sign would end a
  // sweep from -10 to -5 at -6.
  if (kind == TCSweepData::kDecade) return stop;
  return stop + 0.495 * step;
}

bool BreaksCard(std::string_view text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7f) return true;
  }
  return false;
}

}  // namespace vel::netlist_cards
