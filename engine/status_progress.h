#pragma once
// Progress of a run that ngspice streams to a file: its status reports
// ("dc: 45.5%", "ac: 9.9%", "tran: 12.0%") turned into the value the front
// end shows, the sweep value, frequency or time reached.

#include <cstdint>
#include <string>

#include "engine/engine_deck.h"

namespace vel::engine {

// False when the report carries no progress the deck can place.
bool ProgressFromStatus(const std::string& status, const EngineDeck& deck, uint32_t* code, double* value);

}  // namespace vel::engine
