#pragma once
// The net check of whole circuits: the page's wires grouped by its own net
// marking, and each named pin put in the net of the wires whose ends touch
// it. A pin that touches no net, or more than one, fails the test.

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace vel::testing {

using Net = std::set<std::string>;

// Pin `pin` of the object at `object` in the page's list.
struct PinRef {
  size_t object = 0;
  size_t pin = 0;
};

inline std::set<Net> PinNets(TCSchematicManager& page, const std::map<std::string, PinRef>& pins) {
  std::map<const TCSchematicObject*, int> netOfWire;
  int nets = 0;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& wire = page.GetObjectAt(i);
    if (!wire.IsWire() || netOfWire.count(&wire) != 0) continue;
    page.ClearVisitedMarks();
    page.MarkNet(int32_t(i));
    for (size_t k = 0; k < page.GetObjectCount(); ++k) {
      if (page.GetObjectAt(k).wireMark != 0) netOfWire[&page.GetObjectAt(k)] = nets;
    }
    ++nets;
  }
  std::map<int, Net> grouped;
  for (const auto& [name, where] : pins) {
    const Rect pinRect = page.GetObjectAt(where.object).GetPinRect(where.pin);
    std::set<int> touched;
    for (const auto& [wire, net] : netOfWire) {
      for (size_t end = 0; end < 2; ++end) {
        if (RectsMeet(WireEndRect(*wire, end), pinRect)) touched.insert(net);
      }
    }
    EXPECT_EQ(touched.size(), 1u) << name << " touches one net";
    if (!touched.empty()) grouped[*touched.begin()].insert(name);
  }
  std::set<Net> out;
  for (const auto& [net, members] : grouped) out.insert(members);
  return out;
}

}  // namespace vel::testing
