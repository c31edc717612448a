#pragma once
// Which device quantities the engine offers for a device model. The
// quantity table of the built-in components names what the program can
// show for a device type; the engine's device models do not all answer to
// every name (no bipolar model has "vce", the SPICE2 MOSFET levels have no
// "vth", the BSIM levels no "ig"), and a save of a name the model lacks is
// a warning and a missing vector. The rows were read from the engine
// itself, one save of each name per model level.

#include <string_view>

// `modelType` is the model's type ("npn", "NMOS", ...), `level` its level
// parameter (0 when it has none). A type the table does not know offers
// every name.
bool EngineOffersQuantity(std::string_view modelType, int level, std::string_view quantity);
