#pragma once
// Tables keyed by a model's SPICE type ("npn", "nmos", "d_and" ...), all
// compared without regard to case. The entry operations
// `TCSpiceParameters::GetDeviceLetter`, `IsDigitalModel` and
// `BuildReRunLines` are members declared with the class; these free forms
// serve code that holds only a model type.

#include <string_view>

// The SPICE instance letter (lower case) of a model type; '?' for a type
// the table does not hold (including the empty type). An "ako:" type gives
// the letter of the device type it names after its reference, '?' when it
// names none (the model it refers to then tells).
char DeviceLetterForModelType(std::string_view modelType);

// The model an "ako: NAME [TYPE]" type refers to (NAME, as written); empty
// for any other type.
std::string_view AkoReference(std::string_view modelType);

// True for the digital (code model) types: d_pullup, d_pulldown,
// adc_bridge, dac_bridge, d_inverter, d_nor, d_or, d_and, d_nand, d_xor,
// d_xnor, d_srff, d_jkff, d_dff.
bool IsDigitalModelType(std::string_view modelType);
