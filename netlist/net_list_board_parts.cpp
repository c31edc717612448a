// Parts kept out of the SPICE netlist may still belong on the board (a
// connector, a mounting hole, a part with no model): their own setting
// takes them into PCB netlists. The SPICE naming passes never see them, so
// their pins are given the nodes they touch here, by the same rules: the
// last wire whose end meets the pin, else a connector's net, else the pin
// of a netlisted part, else a board-only pin named before, else a node of
// the pin's own.

#include <algorithm>
#include <limits>
#include <string>

#include "netlist/label_text.h"
#include "netlist/net_list.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace {

constexpr size_t kIncludeInPcbValue = 0;

bool GoesOnTheBoard(const TCSchematicObject& part) {
  const auto& values = part.record.extension.Values;
  return values.size() > kIncludeInPcbValue && values[kIncludeInPcbValue] != 0.0f;
}

}  // namespace

void TCNetList::NameBoardOnlyPins() {
  struct NamedPin {
    size_t page;
    vel::Rect rect;
    std::string node;
  };
  std::vector<NamedPin> named;
  for (size_t b = 0; b < boardOnlyParts_.size(); ++b) {
    TCSchematicObject& part = *boardOnlyParts_[b];
    if (!GoesOnTheBoard(part)) continue;
    const size_t page = size_t(boardOnlyPage_[b]);
    for (size_t pin = 0; pin < part.GetPinCount(); ++pin) {
      const vel::Rect rect = part.GetPinRect(pin);
      std::string node;
      if (page < wireBuckets_.size()) {
        int32_t last = -1;
        wireBuckets_[page].ForEachMeeting(rect, [&](int32_t w) { last = std::max(last, w); });
        if (last >= 0) node = LabelTextOf(*wires_[size_t(last)], vel::kWireNetLabel);
      }
      if (node.empty() && page < connectorBuckets_.size()) {
        int32_t first = std::numeric_limits<int32_t>::max();
        connectorBuckets_[page].ForEachMeeting(rect, [&](int32_t id) {
          first = std::min(first, connectorPinOwner_[size_t(id)].first);
        });
        if (first != std::numeric_limits<int32_t>::max()) node = ConnectorNode(size_t(first));
      }
      if (node.empty() && page < pinBuckets_.size()) {
        int32_t first = std::numeric_limits<int32_t>::max();
        pinBuckets_[page].ForEachMeeting(rect, [&](int32_t id) { first = std::min(first, id); });
        if (first != std::numeric_limits<int32_t>::max()) {
          const auto [owner, ownerPin] = pinOwner_[size_t(first)];
          node = partPinNames_[size_t(owner)][size_t(ownerPin)];
        }
      }
      for (size_t i = 0; node.empty() && i < named.size(); ++i) {
        if (named[i].page == page && vel::RectsMeet(named[i].rect, rect)) node = named[i].node;
      }
      // A node of the pin's own is the instance's own: the merged board
      // must not join the same part of two instances.
      if (node.empty()) node = ScopedNet("Node" + LabelTextOf(part, vel::kDesignatorLabel) + "_" + std::to_string(pin));
      TCSchematicManager::SetPinSlotText(part, pin, vel::kPinNetSlot, node);
      named.push_back({page, rect, std::move(node)});
    }
  }
}
