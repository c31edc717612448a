/*
 * Builds a netlist path from a schematic path and an instance id, so "amp.sch" with "XA:X1" gives
 * "amp%XA%X1.cir".
 */
#include "document/instance_netlist_name.h"

#include "foundation/paths.h"

namespace vel {

std::string InstanceNetlistPath(const std::string& schematicOrNetlistPath,
                                const std::string& hierarchicalId) {
  std::string name;
  name.reserve(hierarchicalId.size());
  for (const char c : hierarchicalId) {
    // Where char is signed, bytes from 0x80 up would be negative and wrongly count as control
    // characters.
    const auto u = static_cast<unsigned char>(c);
    if (c == ':') {
      name += '%';
    } else if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) {
      name += '_';
    } else {
      name += c;
    }
  }
  return RemoveExtension(schematicOrNetlistPath) + "%" + name + ".cir";
}

}  // namespace vel
