/*
 * Maps an ngspice status text to a reply code and the point reached: the prefix picks the
 * analysis, the deck must have a range for it, and the clamped percentage is scaled onto that
 * range.
 */
#include "engine/status_progress.h"

#include <cmath>
#include <cstdlib>

#include "engine/protocol/engine_frame.h"

namespace vel::engine {
namespace {

// The percentage after the analysis name, as a fraction 0..1.
bool Fraction(const std::string& status, size_t name_length, double* fraction) {
  const char* start = status.c_str() + name_length;
  char* end = nullptr;
  const double percent = std::strtod(start, &end);
  // No number leaves `end` at `start`, and '%' must follow the digits directly, so "45.5" alone is
  // refused.
  if (end == start || *end != '%') return false;
  *fraction = std::fmin(std::fmax(percent / 100.0, 0.0), 1.0);
  return true;
}

}  // namespace

// `code` and `value` are written only when the result is true.
bool ProgressFromStatus(const std::string& status, const EngineDeck& deck, uint32_t* code, double* value) {
  double fraction = 0;
  if (status.rfind("tran:", 0) == 0 && deck.transient_stop > 0 && Fraction(status, 5, &fraction)) {
    *code = kReplyTranTime;
    *value = fraction * deck.transient_stop;
    return true;
  }
  // A falling sweep works too: 5 to -5 at 25% gives 2.5.
  if (status.rfind("dc:", 0) == 0 && deck.has_dc_range && Fraction(status, 3, &fraction)) {
    *code = kReplyDCValue;
    *value = deck.dc_start + fraction * (deck.dc_stop - deck.dc_start);
    return true;
  }
  // From 1 to 1e6 at 50%, a logarithmic sweep gives 1000, a linear one 500000.5.
  if (status.rfind("ac:", 0) == 0 && deck.has_ac_range && Fraction(status, 3, &fraction)) {
    *code = kReplyACFrequency;
    // A decade or octave sweep advances evenly in the logarithm.
    *value = deck.ac_logarithmic ? deck.ac_start * std::pow(deck.ac_stop / deck.ac_start, fraction)
                                 : deck.ac_start + fraction * (deck.ac_stop - deck.ac_start);
    return true;
  }
  return false;
}

}  // namespace vel::engine
