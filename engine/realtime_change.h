#pragma once
// A value the front end changes while a marching run goes on: a device
// named by its designator, with ":" and the sub-schematic's instance path
// inside one ("r3:x1"), and an index saying which value changes: -1 the
// DC value of a source, 0 the value of a two-terminal part, 0 to n the
// arguments of a source's function (pulse, sine, exponential, SFFM) in
// their netlist order.

#include <string>
#include <vector>

namespace vel::engine {

// ngspice's name of the device: "r3" stays, "r3:x1" is "r.x1.r3" and
// "r3:x1:x2" (or "r3:x1.x2") "r.x1.x2.r3". Empty when a part is empty.
std::string NgspiceDeviceName(const std::string& front_end_name);

// The name to alter for a front-end name: a deck whose top level holds an
// element of that very name ("R3:X1" of a flat netlist) takes it as it is;
// any other name with ':' takes ngspice's subcircuit form, whether or not
// the deck holds that instance (the engine then reports the name unknown).
// A name without ':' stays as it is. Lower case; empty only when a part of
// a name with ':' is empty.
std::string ResolveDeviceName(const std::vector<std::string>& lines, const std::string& front_end_name);

// The function of a source's line ("pulse", "sin", "exp", "sffm"), found by
// the source's designator on any element line of the deck; empty when the
// line has none (a DC source) or no line has that designator.
std::string SourceFunctionOf(const std::vector<std::string>& lines, const std::string& designator);

// The numbers of ngspice's printout of a vector parameter,
// "@v1[pulse] = ( 0.0e+00 5.0e+00 ... )".
std::vector<double> PrintedValues(const std::string& text);

// How many arguments the function takes (pulse 7, sin 6, exp 6, sffm 5);
// 0 for any other name.
int FunctionArgumentCount(const std::string& function);

// The alter command that sets argument `index` of the function: the other
// arguments stay as `current` holds them; missing ones before the index
// are 0 (ngspice's own default for them). Empty when the function has no
// argument `index`: the index comes from outside.
std::string FunctionArgumentAlter(const std::string& device, const std::string& function,
                                  std::vector<double> current, int index, double value);

}  // namespace vel::engine
