// Nets the user never named: every new wire carries the placeholder net
// name, so two such nets would be written as one node. For the length of
// one netlist each unnamed net gets a name of its own, as unwired pins get
// theirs: "Node", the designator of the first part pin on it and the pin
// index. The wires' own names are put back when the netlist ends.

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "netlist/label_text.h"
#include "netlist/net_list.h"
#include "schematic/net_names.h"
#include "schematic/rect_buckets.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "schematic/wire_nets.h"

namespace {

bool IsUnnamedNet(const std::string& name) { return name.empty() || name == vel::kUnknownNode; }

// The engine reads node names without regard to case.
std::string Folded(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return name;
}

vel::WireGeometry GeometryOf(const TCSchematicObject& wire) {
  vel::WireGeometry g;
  g.rect = wire.WireRect();
  g.ends[0] = vel::WireEndRect(wire, 0);
  g.ends[1] = vel::WireEndRect(wire, 1);
  g.straight = vel::IsStraightDirection(wire.lineDirection);
  g.reach = vel::UnionOfRects(vel::UnionOfRects(g.rect, g.ends[0]), g.ends[1]);
  return g;
}

}  // namespace

void TCNetList::NameUnnamedNets() {
  if (std::none_of(wires_.begin(), wires_.end(), [](const TCSchematicObject* wire) {
        return IsUnnamedNet(LabelTextOf(*wire, vel::kWireNetLabel));
      })) {
    return;
  }
  // The wires' nets by the page's own joining rule, page by page.
  const size_t pageCount = pages_.size();
  std::vector<vel::WireGeometry> geometry(wires_.size());
  std::vector<vel::Rect> extent(pageCount);
  std::vector<size_t> perPage(pageCount, 0);
  for (size_t w = 0; w < wires_.size(); ++w) {
    geometry[w] = GeometryOf(*wires_[w]);
    const size_t page = size_t(wirePage_[w]);
    extent[page] = vel::UnionOfRects(extent[page], geometry[w].reach);
    ++perPage[page];
  }
  std::vector<vel::RectBuckets> buckets;
  buckets.reserve(pageCount);
  for (size_t page = 0; page < pageCount; ++page) buckets.emplace_back(extent[page], perPage[page]);
  for (size_t w = 0; w < wires_.size(); ++w) {
    buckets[size_t(wirePage_[w])].Add(geometry[w].reach, int32_t(w));
  }
  std::vector<int32_t> netOf(wires_.size(), -1);
  int32_t netCount = 0;
  std::vector<int32_t> queue;
  for (size_t start = 0; start < wires_.size(); ++start) {
    if (netOf[start] >= 0) continue;
    const int32_t net = netCount++;
    netOf[start] = net;
    queue.assign(1, int32_t(start));
    while (!queue.empty()) {
      const size_t w = size_t(queue.back());
      queue.pop_back();
      buckets[size_t(wirePage_[w])].ForEachMeeting(geometry[w].reach, [&](int32_t r) {
        if (netOf[size_t(r)] >= 0 || !vel::WiresJoin(geometry[w], geometry[size_t(r)])) return;
        netOf[size_t(r)] = net;
        queue.push_back(r);
      });
    }
  }
  // A net with a named wire keeps that name; the names already used are
  // not given again.
  std::vector<std::string> names(static_cast<size_t>(netCount));
  std::unordered_set<std::string> taken;
  for (size_t w = 0; w < wires_.size(); ++w) {
    const std::string& name = LabelTextOf(*wires_[w], vel::kWireNetLabel);
    if (IsUnnamedNet(name)) continue;
    taken.insert(Folded(name));
    if (names[size_t(netOf[w])].empty()) names[size_t(netOf[w])] = name;
  }
  auto give = [&](int32_t net, const std::string& base) {
    std::string name = base;
    for (int n = 1; taken.count(Folded(name)) != 0; ++n) name = base + "_" + std::to_string(n);
    taken.insert(Folded(name));
    names[size_t(net)] = std::move(name);
  };
  // The first part pin (parts, then pins, in order) on a wire end of the
  // net names it.
  for (size_t p = 0; p < parts_.size(); ++p) {
    const TCSchematicObject& part = *parts_[p];
    const auto& pageBuckets = buckets[size_t(partPage_[p])];
    for (size_t pin = 0; pin < part.GetPinCount(); ++pin) {
      const vel::Rect rect = part.GetPinRect(pin);
      int32_t first = -1;
      pageBuckets.ForEachMeeting(rect, [&](int32_t w) {
        const vel::WireGeometry& g = geometry[size_t(w)];
        if (!vel::RectsMeet(g.ends[0], rect) && !vel::RectsMeet(g.ends[1], rect)) return;
        if (first < 0 || w < first) first = w;
      });
      if (first < 0 || !names[size_t(netOf[size_t(first)])].empty()) continue;
      give(netOf[size_t(first)], "Node" + LabelTextOf(part, 3) + "_" + std::to_string(pin));
    }
  }
  // Wires that reach no part still need a node of their own.
  int32_t loose = 0;
  for (int32_t net = 0; net < netCount; ++net) {
    if (names[size_t(net)].empty()) give(net, "NodeW" + std::to_string(++loose));
  }
  for (size_t w = 0; w < wires_.size(); ++w) {
    TCSchematicObjectData& record = wires_[w]->record;
    if (record.LabelCount() <= vel::kWireNetLabel) continue;
    std::string& text = record.LabelAt(vel::kWireNetLabel).text;
    if (IsUnnamedNet(text)) text = names[size_t(netOf[w])];
  }
}
