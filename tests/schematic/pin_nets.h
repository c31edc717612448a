#pragma once
// The net check of whole circuits: the page's wires grouped by its own net
// marking, and each named pin put in the net of the wires whose ends touch
// it. A pin that touches no net, or more than one, fails the test.
// `GroupPinsByNet` holds no test assertion so that helper programs beside
// the tests (the end-to-end tool) judge nets by the same rule.

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The nets of the named pins, with the pins no net reaches and the pins
// that touch several nets (those stand in the first net they touch).
struct PinNetGrouping {
  std::set<Net> nets;
  // Every net of wires, pins on it or not, with the names its wires carry.
  std::vector<std::pair<Net, std::set<std::string>>> wireNets;
  std::vector<std::string> unwired;
  std::vector<std::string> onSeveralNets;
};

inline PinNetGrouping GroupPinsByNet(TCSchematicManager& page,
                                     const std::map<std::string, PinRef>& pins) {
  std::map<const TCSchematicObject*, int> netOfWire;
  PinNetGrouping out;
  int nets = 0;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& wire = page.GetObjectAt(i);
    if (!wire.IsWire() || netOfWire.count(&wire) != 0) continue;
    page.ClearVisitedMarks();
    page.MarkNet(int32_t(i));
    std::set<std::string> names;
    for (size_t k = 0; k < page.GetObjectCount(); ++k) {
      const TCSchematicObject& marked = page.GetObjectAt(k);
      if (marked.wireMark == 0) continue;
      netOfWire[&marked] = nets;
      if (marked.IsWire()) names.insert(marked.GetLabelText(kWireNetLabel));
    }
    out.wireNets.push_back({Net(), std::move(names)});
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
    if (touched.empty()) {
      out.unwired.push_back(name);
      continue;
    }
    if (touched.size() > 1) out.onSeveralNets.push_back(name);
    grouped[*touched.begin()].insert(name);
    out.wireNets[size_t(*touched.begin())].first.insert(name);
  }
  for (const auto& [net, members] : grouped) out.nets.insert(members);
  return out;
}

inline std::set<Net> PinNets(TCSchematicManager& page, const std::map<std::string, PinRef>& pins) {
  PinNetGrouping grouping = GroupPinsByNet(page, pins);
  for (const std::string& name : grouping.unwired) ADD_FAILURE() << name << " touches no net";
  for (const std::string& name : grouping.onSeveralNets) {
    ADD_FAILURE() << name << " touches more than one net";
  }
  return std::move(grouping.nets);
}

}  // namespace vel::testing
