/*
 * Registers TCSignalEnables for serialization with an intentionally empty Serialize body.
 */
#include "results/model/displayed_signals.h"

VEL_IMPLEMENT_SERIAL(TCSignalEnables, 100)

void TCSignalEnables::Serialize(vel::Archive&) {}
