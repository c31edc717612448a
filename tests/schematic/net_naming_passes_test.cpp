// The page-wide naming passes work each net out once. Their results must be
// those of the passes as first written: mark a net from each wire in list
// order and spread that wire's names over it. That plain form is written
// out again here, with its own flood fill, and both run on generated pages.
// Also: a wire whose record came from a damaged file takes part without an
// exception.

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <optional>
#include <random>

#include "platform/split_work.h"
#include "schematic/memory_draw_context.h"
#include "schematic/net_names.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/net_page_fixture.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::Point;
using vel::Rect;

// The pages below are small enough for the passes to take them in one
// piece; cut into pieces of this many objects, among four threads, many
// nets lie across pieces and some nets' sources lie after their other
// wires in another piece.
constexpr size_t kFewWires = 7;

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
    uint32_t carried;  // as bits: a value that is not a number is carried as it is
    uint8_t named;
    friend bool operator==(const WireNames&, const WireNames&) = default;
  };
  static void ExpectSameNames(const std::vector<WireNames>& got,
                              const std::vector<WireNames>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].net, expected[k].net) << "wire " << k;
      EXPECT_EQ(got[k].value, expected[k].value) << "wire " << k;
      EXPECT_EQ(got[k].carried, expected[k].carried) << "wire " << k;
      EXPECT_EQ(got[k].named, expected[k].named) << "wire " << k;
    }
  }
  static std::vector<WireNames> NamesOf(TCSchematicManager& page) {
    std::vector<WireNames> out;
    for (size_t i = 0; i < page.GetObjectCount(); ++i) {
      TCSchematicObject& w = page.GetObjectAt(i);
      if (!w.IsWire()) continue;
      out.push_back({w.GetLabelText(3), w.GetLabelText(2),
                     std::bit_cast<uint32_t>(w.record.extension.Values[5]), w.namedWire});
    }
    return out;
  }
};

TEST_F(NetNamingPassesTest, EachNetWorkedOutOnceGivesWhatMarkingFromEveryWireGives) {
  for (const bool split : {false, true}) {
    SCOPED_TRACE(split ? "cut among four threads" : "as the program cuts a small page");
    std::optional<vel::ScopedSplitShare> cut;
    if (split) cut.emplace(kFewWires, 4);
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
      ExpectSameNames(NamesOf(fast), NamesOf(plain));

      std::vector<int32_t> out;
      fast.GroupWiresByNet(out, false);
      EXPECT_EQ(out, Group(plain)) << "the wires listed for new names, after naming";
    }
  }
}

// Pages of many small nets (buses with stubs on their joints, slanted
// closing pieces, loose wires), each case giving the wires texts, values
// and flags of one kind. A pass that compares what it reads of each wire
// with what its net gives it, to touch only the wires that differ, could
// get these wrong: long texts, texts equal on other nets, texts equal but
// for case and spaces, carried values equal as numbers but not as bits,
// named flags other than 0 and 1. The plain passes, with their pairwise
// flood fill, are the reference; a second run of the pass must then change
// nothing.
TEST_F(NetNamingPassesTest, PagesOfManyNetsAreNamedAsThePlainPassesNameThem) {
  using Text = std::function<std::string(int net, int piece)>;
  using Number = std::function<float(int net, int piece)>;
  using Flag = std::function<uint8_t(int net, int piece)>;
  struct Case {
    const char* what;
    Text name, value;
    Number carried;
    Flag named;
  };
  const std::string longText(40, 'L');  // beyond a short string's own room
  const Case cases[] = {
      {"every other net named on one piece",
       [](int n, int p) { return n % 2 == 0 && p == 0 ? "N" + std::to_string(n) : ""; },
       [](int, int) { return "V?"; }, [](int, int) { return 0.0f; },
       [](int n, int p) { return uint8_t(n % 2 == 0 && p == 0); }},
      {"long names and values, some shared by other nets",
       [&](int n, int p) { return p == 1 ? longText + std::to_string(n % 7) : ""; },
       [&](int n, int p) { return longText + "v" + std::to_string((n + p) % 3); },
       [](int n, int p) { return float(n * 10 + p); },
       [](int n, int p) { return uint8_t(p == 3 && n % 3 == 0); }},
      {"the same name in other cases and spacing, on other nets",
       [](int n, int p) {
         const char* forms[] = {"vcc", "VCC", " Vcc\t", "", "Node?", "node? "};
         return std::string(forms[(n + p) % 6]);
       },
       [](int n, int) { return n % 4 == 0 ? std::string() : "V?"; }, [](int, int) { return 1.5f; },
       [](int n, int p) { return uint8_t((n + p) % 5 == 0); }},
      {"carried values equal as numbers, not as bits",
       [](int n, int) { return "NET" + std::to_string(n / 3); }, [](int, int) { return "V?"; },
       [](int n, int p) { return (n + p) % 2 == 0 ? -0.0f : 0.0f; },
       [](int, int) { return uint8_t(0); }},
      {"carried values not numbers, with payloads that differ",
       [](int n, int) { return "NAN" + std::to_string(n / 2); }, [](int, int) { return "V?"; },
       [](int n, int p) {
         const uint32_t payloads[] = {0x7FC00001u, 0x7FC00002u, 0xFFC00000u};
         return std::bit_cast<float>(payloads[size_t(n + p) % 3]);
       },
       [](int n, int p) { return uint8_t(p == 1 && n % 2 == 0); }},
      {"named flags other than 0 and 1 on nets whose texts already agree",
       [](int n, int) { return "A" + std::to_string(n); }, [](int, int) { return "1v"; },
       [](int, int) { return 2.0f; }, [](int n, int p) { return uint8_t(p == 0 ? n % 3 : 0); }},
      // A flag the nets keep as read must still be written where it is not
      // the net's, whichever wire of the net holds it.
      {"named flags of every value on any piece, the source's or another's",
       [](int n, int p) { return p == 2 ? "F" + std::to_string(n) : std::string(); },
       [](int, int) { return "V?"; }, [](int, int) { return 0.0f; },
       [](int n, int p) {
         const uint8_t flags[] = {0, 1, 2, 255, 0, 1, 7};
         return flags[size_t(n * 3 + p) % 7];
       }},
  };
  for (const bool split : {false, true}) {
    SCOPED_TRACE(split ? "cut among four threads" : "as the program cuts a small page");
    std::optional<vel::ScopedSplitShare> cut;
    if (split) cut.emplace(kFewWires, 4);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      auto build = [&](TCSchematicManager& page) {
        page.SetZoom(1.0f);
        for (int net = 0; net < 60; ++net) {
          const int32_t x = (net % 8) * 400 + 40, y = (net / 8) * 400 + 40;
          std::vector<std::pair<Point, Point>> pieces;
          for (int k = 0; k < 4; ++k) pieces.push_back({{x + 64 * k, y}, {x + 64 * (k + 1), y}});
          for (int k = 1; k <= 3; ++k) pieces.push_back({{x + 64 * k, y}, {x + 64 * k, y + 96}});
          if (net % 4 == 0) pieces.push_back({{x + 64, y + 96}, {x + 128, y + 160}});
          if (net % 5 == 0) {
            pieces.push_back({{x, y + 200}, {x + 64, y + 200}});  // a net of its own
          }
          for (size_t p = 0; p < pieces.size(); ++p) {
            const auto& [from, to] = pieces[p];
            TCSchematicObject* wire = page.AddWire(nullptr, from.x, from.y, to.x, to.y);
            ASSERT_NE(wire, nullptr);
            TCSchematicManager::SetLabelText(*wire, 3, c.name(net, int(p)));
            TCSchematicManager::SetLabelText(*wire, 2, c.value(net, int(p)));
            wire->record.extension.Values[5] = c.carried(net, int(p));
            wire->namedWire = c.named(net, int(p));
          }
          if (net % 6 == 0) {
            AddConnector(page, net % 12 == 0 ? int16_t(22) : int16_t(18), {x, y}, "vcc");
          }
        }
      };
      TCSchematicManager plain;
      TCSchematicManager fast;
      build(plain);
      build(fast);
      std::vector<int32_t> listed;
      fast.GroupWiresByNet(listed, false);
      EXPECT_EQ(listed, Group(plain)) << "before naming";

      PropagateAll(plain);
      fast.PropagateAllWireNames();
      const std::vector<WireNames> once = NamesOf(fast);
      ExpectSameNames(once, NamesOf(plain));
      // The shown texts follow the records.
      for (size_t i = 0; i < fast.GetObjectCount(); ++i) {
        const TCSchematicObject& wire = fast.GetObjectAt(i);
        if (!wire.IsWire()) continue;
        EXPECT_EQ(wire.labelObjects[3].text, wire.GetLabelText(3)) << "object " << i;
        EXPECT_EQ(wire.labelObjects[2].text, wire.GetLabelText(2)) << "object " << i;
      }
      fast.GroupWiresByNet(listed, false);
      EXPECT_EQ(listed, Group(plain)) << "after naming";

      fast.PropagateAllWireNames();
      const std::vector<WireNames> twice = NamesOf(fast);
      for (size_t k = 0; k < twice.size(); ++k) {
        EXPECT_TRUE(twice[k] == once[k]) << "wire " << k << " changed by a second run";
      }
    }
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
  Object(bare).record.LabelAt(vel::kWireNetLabel).visible = 1;

  ASSERT_NO_THROW(page_.PropagateAllWireNames());
  for (int32_t w : Wires()) {
    SCOPED_TRACE(w);
    EXPECT_EQ(Net(w), "KEEP");
    // The label objects made for a completed record show its texts.
    const TCSchematicObject& wire = Object(w);
    ASSERT_GT(wire.labelObjects.size(), vel::kWireNetLabel);
    for (const size_t label : {vel::kWireValueLabel, vel::kWireNetLabel}) {
      EXPECT_EQ(wire.labelObjects[label].text, wire.GetLabelText(label)) << "label " << label;
    }
  }
  std::vector<int32_t> out;
  ASSERT_NO_THROW(page_.GroupWiresByNet(out, true));
  ASSERT_NO_THROW(page_.PropagateWireName(bare, 1));

  // A connector on a short wire names it as it names any other.
  const int32_t cutShort = Wire(0, 300, 64, 300);
  Object(cutShort).record.SetLabelCount(2);
  const int32_t connector = Connector(18, {0, 300}, "VCC");
  ASSERT_NO_THROW(page_.NameWiresAtConnectors(connector));
  EXPECT_EQ(Net(cutShort), "VCC");
}

// The page-wide pass brings a shown label's picture, size and rectangle to
// its new text as setting that text by hand does, for the net name and the
// value alike: the pass writes the records first and the label objects of
// the renamed labels after.
TEST_F(NetNamingPassesTest, AShownLabelRenamedByThePageWidePassMeasuresAsOneRenamedByHand) {
  const std::string name = "A_MUCH_LONGER_NET_NAME";
  const std::string value = "12.345678 mV";
  const int32_t source = Wire(0, 100, 64, 100, name);
  TCSchematicManager::SetLabelText(Object(source), vel::kWireValueLabel, value);
  Object(source).namedWire = 1;
  const int32_t renamed = Wire(64, 100, 128, 100);
  TCSchematicManager byHand;
  byHand.SetZoom(1.0f);
  TCSchematicObject& twin = *byHand.AddWire(nullptr, 64, 100, 128, 100);
  for (const size_t label : {vel::kWireNetLabel, vel::kWireValueLabel}) {
    Object(renamed).record.LabelAt(label).visible = 1;
    twin.record.LabelAt(label).visible = 1;
  }
  const uint16_t widthBefore = Object(renamed).labelObjects[vel::kWireNetLabel].width;
  TCSchematicManager::SetLabelText(twin, vel::kWireNetLabel, name);
  TCSchematicManager::SetLabelText(twin, vel::kWireValueLabel, value);

  page_.PropagateAllWireNames();
  const TCSchematicObject& wire = Object(renamed);
  ASSERT_NE(twin.labelObjects[vel::kWireNetLabel].width, widthBefore)
      << "the longer name is drawn wider";
  for (const size_t label : {vel::kWireNetLabel, vel::kWireValueLabel}) {
    SCOPED_TRACE(label);
    const TCGraphicBitMapVectorObject& drawn = wire.labelObjects[label];
    const TCGraphicBitMapVectorObject& expected = twin.labelObjects[label];
    EXPECT_EQ(drawn.text, expected.text);
    EXPECT_EQ(drawn.width, expected.width);
    EXPECT_EQ(drawn.height, expected.height);
    EXPECT_EQ(drawn.screenRect, expected.screenRect);
    EXPECT_EQ(drawn.imageReady, expected.imageReady);
    EXPECT_EQ(drawn.hitTestable, expected.hitTestable);
  }
}

// On a page cut among threads, the wires whose records came short from a
// file are completed and named, and the shown labels renamed, as on one
// thread: each shown label's object ends as that of a wire named by hand,
// and every picture is made on the calling thread's one surface (a picture
// made on another thread would need a surface of its own, made at once
// with the others'). Short records lie on sources read before the sweep
// (after other wires of their net, or with their net across pieces) and
// on sources the sweep reads as it meets them (first of a net within one
// piece) as well as on other wires.
TEST_F(NetNamingPassesTest, OnAPageCutAmongThreadsEveryShownLabelEndsAsOneNamedByHand) {
  const vel::ScopedSplitShare cut(kFewWires, 4);
  constexpr int kNets = 10, kPiecesOfANet = 8;
  auto namedPiece = [](int net) { return net % 2 == 0 ? 0 : 3; };
  auto isShort = [](int net, int piece) { return piece % 2 == 0 || (net % 4 == 1 && piece == 3); };
  // A short record keeps three labels, the first of them shown; a whole
  // one shows its net name.
  auto shownLabel = [&](int net, int piece) {
    return isShort(net, piece) ? size_t(0) : vel::kWireNetLabel;
  };
  auto netName = [](int net) { return "A_LONGER_NAME_FOR_NET_" + std::to_string(net); };
  for (int net = 0; net < kNets; ++net) {
    for (int piece = 0; piece < kPiecesOfANet; ++piece) {
      const int32_t y = 100 + 100 * net;
      TCSchematicObject& wire = Object(Wire(64 * piece, y, 64 * (piece + 1), y));
      wire.record.LabelAt(shownLabel(net, piece)).visible = 1;
      if (piece == namedPiece(net)) {
        TCSchematicManager::SetLabelText(wire, vel::kWireNetLabel, netName(net));
        wire.namedWire = 1;
      }
      if (isShort(net, piece)) {
        wire.record.SetLabelCount(3);
        wire.record.extension.Values.resize(2);
      }
    }
  }

  auto surfacesMade = [&] {
    return screen_.Screen().CallsOf(vel::DrawCallKind::CreateBitmapContext).size();
  };
  const size_t surfacesBefore = surfacesMade();
  page_.PropagateAllWireNames();
  EXPECT_EQ(surfacesMade() - surfacesBefore, 1u) << "pictures made on more than one surface";
  for (int net = 0; net < kNets; ++net) {
    for (int piece = 0; piece < kPiecesOfANet; ++piece) {
      SCOPED_TRACE(testing::Message() << "net " << net << ", piece " << piece);
      const TCSchematicObject& wire = Object(net * kPiecesOfANet + piece);
      // A short named wire lost its name with its labels: the net takes
      // its first wire's.
      const bool nameLost = isShort(net, namedPiece(net));
      EXPECT_EQ(wire.GetLabelText(vel::kWireNetLabel), nameLost ? "" : netName(net));
      ASSERT_EQ(wire.labelObjects.size(), wire.record.LabelCount());
      for (size_t label = 0; label < wire.labelObjects.size(); ++label) {
        EXPECT_EQ(wire.labelObjects[label].text, wire.GetLabelText(label)) << "label " << label;
      }
      const size_t shown = shownLabel(net, piece);
      TCSchematicManager byHand;
      byHand.SetZoom(1.0f);
      TCSchematicObject& twin = *byHand.AddWire(nullptr, 0, 100, 64, 100);
      twin.record.LabelAt(shown).visible = 1;
      twin.record.LabelAt(shown).text = wire.GetLabelText(shown);
      const vel::MemoryDrawContext surface;
      ASSERT_NE(surface.Get(), nullptr);
      twin.BuildLabelObject(surface.Get(), shown);
      const TCGraphicBitMapVectorObject& drawn = wire.labelObjects[shown];
      const TCGraphicBitMapVectorObject& expected = twin.labelObjects[shown];
      EXPECT_EQ(drawn.width, expected.width);
      EXPECT_EQ(drawn.height, expected.height);
      EXPECT_EQ(drawn.imageReady, expected.imageReady);
    }
  }
}

}  // namespace
