#pragma once
// The file name of one sub-schematic instance's own netlist in flat form:
// "<schematic stem>%<id with % for :>.cir" beside the schematic. The
// parent's include line, the instance's save and the "&Netlist" command
// all name it through this one rule, so they cannot part ways.

#include <string>

namespace vel {

// `schematicOrNetlistPath` is the sub-schematic's file (any extension);
// `hierarchicalId` the instance's id ("XA", "XA:X1"). Designators are
// typed by the user: a "/", "\" or control character in the id becomes
// "_", so the file always lands beside the schematic.
std::string InstanceNetlistPath(const std::string& schematicOrNetlistPath,
                                const std::string& hierarchicalId);

}  // namespace vel
