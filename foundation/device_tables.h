#pragma once
// Tables keyed by a model's SPICE type ("npn", "nmos", "d_and" ...), all
// compared without regard to case. The entry operations
// `TCSpiceParameters::GetDeviceLetter`, `IsDigitalModel` and
// `BuildReRunLines` are members declared with the class; these free forms
// serve code that holds only a model type.

#include <string_view>

// The SPICE instance letter (lower case) of a model type; '?' for a type
// the table does not hold (including the empty type).
char DeviceLetterForModelType(std::string_view modelType);

// True for the digital (code model) types: d_pullup, d_pulldown,
// adc_bridge, dac_bridge, d_inverter, d_nor, d_or, d_and, d_nand, d_xor,
// d_xnor, d_srff, d_jkff, d_dff.
bool IsDigitalModelType(std::string_view modelType);
