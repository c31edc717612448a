// The page-wide naming passes work each net out once. Their results must be
// those of the passes as first written: mark a net from each wire in list
// order and spread that wire's names over it. That plain form is written
// out again here, with its own flood fill, and both run on generated pages.
// Also: a wire whose record came from a damaged file takes part without an
// exception.

#include <gtest/gtest.h>

#include <random>

#include "schematic/net_names.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/net_page_fixture.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::Point;
using vel::Rect;

// ---- the passes as first written ------------------------------------------------

bool Meet(const Rect& a, const Rect& b) {
  Rect overlap;
  return overlap.IntersectRect(a, b);
}

// What the rule reads of a wire, taken once: naming changes no geometry.
struct Shape {
  bool wire = false;
  bool straight = false;
  Rect rect;
  Rect ends[2];
};

std::vector<Shape> Shapes(TCSchematicManager& page) {
  std::vector<Shape> shapes(page.GetObjectCount());
  for (size_t i = 0; i < shapes.size(); ++i) {
    TCSchematicObject& o = page.GetObjectAt(i);
    if (!o.IsWire()) continue;
    shapes[i] = {true, o.lineDirection == 5 || o.lineDirection == 6, o.GetWireInfo().rect,
                 {o.GetPinRect(0), o.GetPinRect(1)}};
  }
  return shapes;
}

// Wire ends that meet join whatever the directions; otherwise a slanted
// wire's end on a straight wire's rectangle, or the other way round.
bool Connected(const Shape& w, const Shape& r) {
  for (const Rect& a : w.ends) {
    for (const Rect& b : r.ends) {
      if (Meet(a, b)) return true;
    }
  }
  if (!Meet(w.rect, r.rect) || w.straight == r.straight) return false;
  if (!w.straight) return Meet(w.ends[0], r.rect) || Meet(w.ends[1], r.rect);
  return Meet(r.ends[0], w.rect) || Meet(r.ends[1], w.rect);
}

std::vector<bool> MarkNet(const std::vector<Shape>& shapes, size_t from) {
  std::vector<bool> visited(shapes.size(), false);
  std::vector<size_t> pending{from};
  visited[from] = true;
  while (!pending.empty()) {
    const Shape& w = shapes[pending.back()];
    pending.pop_back();
    for (size_t r = 0; r < shapes.size(); ++r) {
      if (visited[r] || !shapes[r].wire || !Connected(w, shapes[r])) continue;
      visited[r] = true;
      pending.push_back(r);
    }
  }
  return visited;
}

void Propagate(TCSchematicManager& page, const std::vector<Shape>& shapes, size_t i, int mode) {
  const std::vector<bool> net = MarkNet(shapes, i);
  TCSchematicObject& source = page.GetObjectAt(i);
  source.namedWire = mode == 2 ? 1 : 0;
  const std::string name = source.GetLabelText(3);
  const std::string value = source.GetLabelText(2);
  const float carried = source.record.extension.Values[5];
  for (size_t k = 0; k < net.size(); ++k) {
    if (!net[k]) continue;
    TCSchematicObject& wire = page.GetObjectAt(k);
    TCSchematicManager::SetLabelText(wire, 3, name);
    TCSchematicManager::SetLabelText(wire, 2, value);
    wire.record.extension.Values[5] = carried;
    wire.namedWire = mode == 2 ? 1 : 0;
  }
}

bool IsConnector(const TCSchematicObject& o) { return o.GetKind() >= 18 && o.GetKind() <= 22; }

void PropagateAll(TCSchematicManager& page) {
  const std::vector<Shape> shapes = Shapes(page);
  for (int mode : {2, 1}) {
    for (size_t i = 0; i < page.GetObjectCount(); ++i) {
      const TCSchematicObject& wire = page.GetObjectAt(i);
      if (wire.IsWire() && (wire.namedWire != 0) == (mode == 2)) Propagate(page, shapes, i, mode);
    }
  }
  for (size_t c = 0; c < page.GetObjectCount(); ++c) {
    TCSchematicObject& connector = page.GetObjectAt(c);
    if (!IsConnector(connector)) continue;
    const std::string name = connector.GetKind() == 22 ? "0" : connector.GetPinLabelText(0, 4);
    if (name.empty()) continue;
    for (size_t i = 0; i < page.GetObjectCount(); ++i) {
      TCSchematicObject& wire = page.GetObjectAt(i);
      if (i == c || !wire.IsWire() || !Meet(shapes[i].rect, connector.GetPinRect(0))) {
        continue;
      }
      TCSchematicManager::SetLabelText(wire, 3, name);
      Propagate(page, shapes, i, 2);
      break;
    }
  }
}

std::vector<int32_t> Group(TCSchematicManager& page) {
  const std::vector<Shape> shapes = Shapes(page);
  std::vector<int32_t> out;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    if (!page.GetObjectAt(i).IsWire()) continue;
    const std::string key = vel::NetNameKey(page.GetObjectAt(i).GetLabelText(3));
    if (key.empty()) {
      out.push_back(int32_t(i));
      continue;
    }
    const std::vector<bool> net = MarkNet(shapes, i);
    for (size_t k = 0; k < page.GetObjectCount(); ++k) {
      TCSchematicObject& other = page.GetObjectAt(k);
      const bool clash =
          k != i && ((other.IsWire() && !net[k] && vel::NetNameKey(other.GetLabelText(3)) == key) ||
                     (IsConnector(other) && vel::NetNameKey(other.GetPinLabelText(0, 4)) == key));
      if (clash) {
        out.push_back(int32_t(i));
        break;
      }
    }
  }
  return out;
}

// ---- generated pages ----------------------------------------------------------------

class NetNamingPassesTest : public vel::testing::NetPageTest {
 protected:
  // Wires between points of a coarse grid (so that many meet), straight
  // and slanted, some named by hand; connectors and grounds on some points.
  void Generate(TCSchematicManager& page, unsigned seed, int wires) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const char* names[] = {"", "", "", "IN", "in ", "OUT", " vcc", "VCC"};
    for (int k = 0; k < wires; ++k) {
      const Point a(32 * pick(12), 32 * pick(12));
      Point b = a;
      switch (pick(4)) {
        case 0: b.x += 32 * (1 + pick(3)); break;
        case 1: b.y += 32 * (1 + pick(3)); break;
        case 2: b = Point(a.x + 32 * (1 + pick(2)), a.y + 32 * (1 + pick(2))); break;
        default: b = Point(a.x + 32 * (1 + pick(2)), a.y - 32 * (1 + pick(2))); break;
      }
      TCSchematicObject* wire = page.AddWire(nullptr, a.x, a.y, b.x, b.y);
      ASSERT_NE(wire, nullptr);
      TCSchematicManager::SetLabelText(*wire, 3, names[pick(8)]);
      TCSchematicManager::SetLabelText(*wire, 2, "V" + std::to_string(k));
      wire->record.extension.Values[5] = float(k);
      wire->namedWire = pick(4) == 0 ? 1 : 0;
      if (pick(6) == 0) {
        const int16_t kind = pick(3) == 0 ? int16_t(22) : int16_t(18 + pick(3));
        AddConnector(page, kind, pick(2) == 0 ? a : b, names[pick(8)]);
      }
    }
  }

  static void AddConnector(TCSchematicManager& page, int16_t kind, Point at, const std::string& net) {
    auto object = std::make_unique<TCSchematicObject>();
    object->objectKind = kind;
    object->record.objectKind = kind;
    object->record.pins.resize(1);
    object->record.pins[0].parts.resize(TCSchematicPinData::kComponentPartCount);
    object->pinObjects.resize(1);
    object->pinObjects[0].pinRecord = object->record.pins[0];
    object->pinObjects[0].pinLabels.resize(TCSchematicPinData::kComponentPartCount);
    object->pinObjects[0].screenRect = Rect(at.x - 4, at.y - 4, at.x + 5, at.y + 5);
    TCSchematicObject& added = page.AppendObject(std::move(object));
    TCSchematicManager::SetPinSlotText(added, 0, 4, net);
  }

  struct WireNames {
    std::string net, value;
    float carried;
    uint8_t named;
    friend bool operator==(const WireNames&, const WireNames&) = default;
  };
  static std::vector<WireNames> NamesOf(TCSchematicManager& page) {
    std::vector<WireNames> out;
    for (size_t i = 0; i < page.GetObjectCount(); ++i) {
      TCSchematicObject& w = page.GetObjectAt(i);
      if (!w.IsWire()) continue;
      out.push_back({w.GetLabelText(3), w.GetLabelText(2), w.record.extension.Values[5], w.namedWire});
    }
    return out;
  }
};

TEST_F(NetNamingPassesTest, EachNetWorkedOutOnceGivesWhatMarkingFromEveryWireGives) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    const int wires = 20 + int(seed) * 10;
    TCSchematicManager plain;
    plain.SetZoom(1.0f);
    TCSchematicManager fast;
    fast.SetZoom(1.0f);
    Generate(plain, seed, wires);
    Generate(fast, seed, wires);

    EXPECT_EQ(Group(plain), [&] {
      std::vector<int32_t> out;
      fast.GroupWiresByNet(out, false);
      return out;
    }()) << "the wires listed for new names, before naming";

    PropagateAll(plain);
    fast.PropagateAllWireNames();
    const std::vector<WireNames> expected = NamesOf(plain);
    const std::vector<WireNames> got = NamesOf(fast);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].net, expected[k].net) << "wire " << k;
      EXPECT_EQ(got[k].value, expected[k].value) << "wire " << k;
      EXPECT_EQ(got[k].carried, expected[k].carried) << "wire " << k;
      EXPECT_EQ(got[k].named, expected[k].named) << "wire " << k;
    }

    std::vector<int32_t> out;
    fast.GroupWiresByNet(out, false);
    EXPECT_EQ(out, Group(plain)) << "the wires listed for new names, after naming";
  }
}

TEST_F(NetNamingPassesTest, TheFirstNamedWireOfANetNamesItAndTheLastConnectorHasTheLastWord) {
  const int32_t a = Wire(0, 100, 64, 100, "FIRST");
  const int32_t b = Wire(64, 100, 128, 100, "SECOND");
  const int32_t c = Wire(128, 100, 192, 100, "THIRD");
  Object(b).namedWire = 1;
  Object(c).namedWire = 1;
  page_.PropagateAllWireNames();
  EXPECT_EQ(Net(a), "SECOND");
  EXPECT_EQ(Net(c), "SECOND");
  Connector(18, {0, 100}, "LEFT");
  Connector(19, {192, 100}, "RIGHT");
  page_.PropagateAllWireNames();
  EXPECT_EQ(Net(a), "RIGHT");
  EXPECT_EQ(Net(b), "RIGHT");
}

TEST_F(NetNamingPassesTest, AWireFromADamagedRecordIsNamedWithoutAnException) {
  const int32_t first = Wire(0, 100, 64, 100, "KEEP");
  Object(first).namedWire = 1;
  // A wire whose record lost labels and extension values, its end marker
  // damaged so that the load fix-ups do not complete them.
  TCSchematicManager scratch;
  scratch.SetZoom(1.0f);
  TCSchematicObject damaged;
  damaged.CopyFrom(*scratch.AddWire(nullptr, 64, 100, 128, 100));
  damaged.record.SetLabelCount(2);
  damaged.record.extension.Values.clear();
  damaged.record.extension.Texts.clear();
  vel::testing::Bytes bytes = vel::testing::Store(damaged);
  const size_t marker = vel::testing::Store(damaged.record).size() - 4;
  bytes[marker] ^= 0x5A;
  auto loaded = std::make_unique<TCSchematicObject>();
  ASSERT_NO_THROW(vel::testing::Load(*loaded, bytes));
  page_.AppendObject(std::move(loaded));
  // A wire built short in memory takes part as well.
  const int32_t bare = Wire(128, 100, 192, 100);
  Object(bare).record.extension.Values.resize(2);

  ASSERT_NO_THROW(page_.PropagateAllWireNames());
  for (int32_t w : Wires()) EXPECT_EQ(Net(w), "KEEP") << "wire " << w;
  std::vector<int32_t> out;
  ASSERT_NO_THROW(page_.GroupWiresByNet(out, true));
  ASSERT_NO_THROW(page_.PropagateWireName(bare, 1));
}

}  // namespace
