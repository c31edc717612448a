// Node names of pins that meet other pins, wire ends, connectors and
// grounds, on generated pages, against a plain reading of the naming
// rules: every pin asks every wire and every object of its page in order
// (n x n, fine for a few dozen parts). The netlister's area look-ups must
// give the same first-in-order answers, in the component lines and in the
// three copies of each pin's labels.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/spice_value.h"
#include "schematic/schematic_manager.h"
#include "tests/netlist/drawn_circuit_fixture.h"

namespace {

using vel::testing::DrawnCircuitFixture;

constexpr int kContactPageConnectorEntry = 18;

bool IsNetlistedPart(const TCSchematicObject& object) {
  const int16_t k = object.objectKind;
  return (k == 0 || k >= 23) && k != TCSchematicObjectData::kTitleBlockObject;
}

bool IsContactConnector(const TCSchematicObject& object) {
  return object.objectKind >= vel::kFirstConnectorKind && object.objectKind <= vel::kLastConnectorKind;
}

bool WireEndMeets(const TCSchematicObject& wire, const vel::Rect& rect) {
  return vel::RectsMeet(vel::WireEndRect(wire, 0), rect) ||
         vel::RectsMeet(vel::WireEndRect(wire, 1), rect);
}

// What the rules say every pin of every part is named and written as.
struct ExpectedNodes {
  // By part in netlist order: the name each pin's label shows, the node its
  // line writes, and the voltage text of a pin on a wire (empty: none).
  std::vector<const TCSchematicObject*> parts;
  std::vector<std::vector<std::string>> labels, written, volts;
};

ExpectedNodes PlainReading(const std::vector<TCSchematicManager*>& pages) {
  ExpectedNodes out;
  std::vector<size_t> partPage;
  std::vector<std::pair<const TCSchematicObject*, size_t>> wires, connectors;
  // Parts and connectors of each page in page order.
  std::vector<std::vector<const TCSchematicObject*>> nodeObjects(pages.size());
  for (size_t page = 0; page < pages.size(); ++page) {
    for (size_t i = 0; i < pages[page]->GetObjectCount(); ++i) {
      const TCSchematicObject& object = pages[page]->GetObjectAt(i);
      if (object.IsWire()) {
        wires.emplace_back(&object, page);
      } else if (IsContactConnector(object)) {
        connectors.emplace_back(&object, page);
        nodeObjects[page].push_back(&object);
      } else if (IsNetlistedPart(object)) {
        out.parts.push_back(&object);
        partPage.push_back(page);
        nodeObjects[page].push_back(&object);
      }
    }
  }
  const size_t n = out.parts.size();
  out.labels.resize(n);
  out.written.resize(n);
  out.volts.resize(n);
  std::map<const TCSchematicObject*, size_t> partNumber;
  for (size_t p = 0; p < n; ++p) {
    partNumber[out.parts[p]] = p;
    const size_t pins = out.parts[p]->GetPinCount();
    out.labels[p].assign(pins, {});
    out.written[p].assign(pins, {});
    out.volts[p].assign(pins, {});
  }
  // Wires to pins: every touching wire in turn, the last one stays.
  for (size_t p = 0; p < n; ++p) {
    for (size_t pin = 0; pin < out.labels[p].size(); ++pin) {
      for (const auto& [wire, page] : wires) {
        if (page != partPage[p] || !WireEndMeets(*wire, out.parts[p]->GetPinRect(pin))) continue;
        out.labels[p][pin] = wire->GetLabelText(vel::kWireNetLabel);
        const auto& values = wire->record.extension.Values;
        out.volts[p][pin] = FormatSpiceValueWithMeg(values.size() > 5 ? double(values[5]) : 0.0);
      }
    }
  }
  // Pin to pin: a nameless pin is named after its part, and the first
  // touching pin of every other part on the page takes its name.
  for (size_t a = 0; a < n; ++a) {
    for (size_t pin = 0; pin < out.labels[a].size(); ++pin) {
      if (out.labels[a][pin].empty()) {
        out.labels[a][pin] = "Node" + out.parts[a]->GetLabelText(3) + "_" + std::to_string(pin);
      }
      const vel::Rect rect = out.parts[a]->GetPinRect(pin);
      for (size_t b = 0; b < n; ++b) {
        if (b == a || partPage[b] != partPage[a]) continue;
        for (size_t bPin = 0; bPin < out.labels[b].size(); ++bPin) {
          if (!vel::RectsMeet(out.parts[b]->GetPinRect(bPin), rect)) continue;
          out.labels[b][bPin] = out.labels[a][pin];
          break;
        }
      }
    }
  }
  // Connectors to pins: the first touching pin of every part.
  auto connectorNode = [](const TCSchematicObject& connector, size_t pin) {
    return connector.objectKind == vel::kGroundObjectKind
               ? std::string("0")
               : connector.GetPinLabelText(pin, vel::kPinNetSlot);
  };
  for (const auto& [connector, page] : connectors) {
    if (connector->GetPinCount() == 0) continue;
    const vel::Rect rect = connector->GetPinRect(0);
    for (size_t b = 0; b < n; ++b) {
      if (partPage[b] != page) continue;
      for (size_t bPin = 0; bPin < out.labels[b].size(); ++bPin) {
        if (!vel::RectsMeet(out.parts[b]->GetPinRect(bPin), rect)) continue;
        out.labels[b][bPin] = connectorNode(*connector, 0);
        break;
      }
    }
  }
  // The line: the first wire in wire order, else the first object in page
  // order (and its first pin) that meets the pin.
  for (size_t p = 0; p < n; ++p) {
    for (size_t pin = 0; pin < out.written[p].size(); ++pin) {
      const vel::Rect rect = out.parts[p]->GetPinRect(pin);
      bool found = false;
      for (const auto& [wire, page] : wires) {
        if (page != partPage[p] || !WireEndMeets(*wire, rect)) continue;
        out.written[p][pin] = wire->GetLabelText(vel::kWireNetLabel);
        found = true;
        break;
      }
      for (size_t o = 0; !found && o < nodeObjects[partPage[p]].size(); ++o) {
        const TCSchematicObject& other = *nodeObjects[partPage[p]][o];
        if (&other == out.parts[p]) continue;
        for (size_t otherPin = 0; otherPin < other.GetPinCount(); ++otherPin) {
          if (!vel::RectsMeet(other.GetPinRect(otherPin), rect)) continue;
          out.written[p][pin] = IsContactConnector(other) ? connectorNode(other, otherPin)
                                                          : out.labels[partNumber[&other]][otherPin];
          found = true;
          break;
        }
      }
    }
  }
  return out;
}

// A page of parts whose pins lie on the points of a small lattice, so that
// many meet: resistors in every turn, a source on a ground, wires and page
// connectors on some points, and grounds on the points one pin alone holds.
class ContactPage {
 public:
  ContactPage(TCSchematicManager& page, std::mt19937& random, int& designators)
      : page_(page), random_(random), designators_(designators) {
    page_.SetZoom(1.0f);
  }

  // With `jitter`, parts and connectors stand a little off the points, so
  // that a pin may meet two others that do not meet each other.
  void Generate(int resistors, int wires, int connectors, int extraGrounds, bool jitter) {
    jitter_ = jitter;
    const vel::Point origin{400, 400};
    // The source's top on the lattice's first point, with a resistor there
    // too: its other end is on a ground, so the two ends never share a node.
    TCSchematicObject& source =
        Place(vel::testing::kSourceEntry, "V" + std::to_string(++designators_), 0, origin, 0, "DC 1");
    Place(vel::testing::kGroundEntry, "G" + std::to_string(++designators_), 0,
          vel::RectCentre(source.GetPinRect(1)), 0);
    Resistor(origin, 0);
    for (int i = 0; i < resistors; ++i) Resistor(LatticePoint(), int(random_() % 4));
    for (int i = 0; i < wires; ++i) {
      const vel::Point from = LatticePoint();
      // Half a step away: between lattice points, where no pin lies.
      const vel::Point to = from + (random_() % 2 == 0 ? vel::Point(step_ / 2, 0)
                                                       : vel::Point(0, step_ / 2));
      TCSchematicObject* wire = page_.AddWire(nullptr, from.x, from.y, to.x, to.y);
      ASSERT_NE(wire, nullptr);
      wire->record.LabelAt(vel::kWireNetLabel).text = "w" + std::to_string(++designators_);
      wire->record.extension.Values.resize(std::max<size_t>(wire->record.extension.Values.size(), 6));
      wire->record.extension.Values[5] = float(designators_) * 0.5f;
    }
    for (int i = 0; i < connectors; ++i) {
      TCSchematicObject& connector = Place(kContactPageConnectorEntry,
                                           "P" + std::to_string(++designators_), 0, LatticePoint(), 0);
      ASSERT_TRUE(TCSchematicManager::SetPinSlotText(connector, 0, vel::kPinNetSlot,
                                                     "c" + std::to_string(designators_)));
    }
    // Grounds on points that other pins hold too (not near the source's).
    for (int i = 0; i < extraGrounds; ++i) {
      const vel::Point at = LatticePoint();
      if (at.y == origin.y && std::abs(at.x - origin.x) < step_ / 2) continue;
      Place(vel::testing::kGroundEntry, "G" + std::to_string(++designators_), 0, at, 0);
    }
    // A pin that meets nothing gets a ground: no pin is left open.
    std::vector<std::pair<const TCSchematicObject*, vel::Rect>> places;
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      const TCSchematicObject& object = page_.GetObjectAt(i);
      if (object.IsWire()) {
        for (size_t end = 0; end < 2; ++end) places.emplace_back(&object, vel::WireEndRect(object, end));
        continue;
      }
      for (size_t pin = 0; pin < object.GetPinCount(); ++pin) {
        places.emplace_back(&object, object.GetPinRect(pin));
      }
    }
    std::vector<vel::Point> alone;
    for (const auto& [object, rect] : places) {
      if (object->IsWire()) continue;
      bool met = false;
      for (const auto& [other, otherRect] : places) {
        met = met || (other != object && vel::RectsMeet(rect, otherRect));
      }
      if (!met) alone.push_back(vel::RectCentre(rect));
    }
    for (const vel::Point at : alone) {
      Place(vel::testing::kGroundEntry, "G" + std::to_string(++designators_), 0, at, 0);
    }
  }

  // The distance between a resistor's two pins: the lattice's step.
  void MeasureStep() {
    TCSchematicObject trial;
    ASSERT_TRUE(trial.CreateFromRecord(nullptr, vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R"),
                                       1.0f));
    trial.DrawWithParts(nullptr, 400, 400, false);
    const vel::Point a = vel::RectCentre(trial.GetPinRect(0));
    const vel::Point b = vel::RectCentre(trial.GetPinRect(1));
    step_ = std::abs(b.x - a.x) + std::abs(b.y - a.y);
    const vel::Rect pin = trial.GetPinRect(0);
    // Pins on neighbouring points, and a wire's far end half a step away,
    // must not meet, even when both stand off their points.
    ASSERT_LT(4 * std::max(pin.Width(), pin.Height()), step_);
    // Off by three quarters of a pin: pins off to either side of a point
    // both meet the pin on it, and not each other.
    offset_ = 3 * std::min(pin.Width(), pin.Height()) / 4;
    ASSERT_GT(offset_, 0);
  }

 private:
  vel::Point LatticePoint() {
    const vel::Point point{400 + int32_t(random_() % 5) * step_, 400 + int32_t(random_() % 4) * step_};
    if (!jitter_) return point;
    return point + vel::Point(offset_ * (int32_t(random_() % 3) - 1), 0);
  }
  void Resistor(vel::Point pin0, int turns) {
    Place(vel::testing::kResistorEntry, "R" + std::to_string(++designators_), 0, pin0, turns, "1k");
  }
  // Places a part so that its pin `pin` lies on `point`.
  TCSchematicObject& Place(int entry, const std::string& designator, size_t pin, vel::Point point,
                           int turns, const std::string& value = {}) {
    TCSchematicObjectData record = vel::testing::PlacedRecord(entry, designator.c_str());
    if (!value.empty()) record.LabelAt(2).text = value;
    if (record.IsIndependentSource() && !record.sourceData) {
      record.sourceData = std::make_unique<TCGeneratorData>();
    }
    auto made = [&](vel::Point at) {
      auto object = std::make_unique<TCSchematicObject>();
      EXPECT_TRUE(object->CreateFromRecord(nullptr, record, 1.0f));
      for (int i = 0; i < turns; ++i) object->Rotate();
      object->DrawWithParts(nullptr, at.x, at.y, false);
      return object;
    };
    const vel::Point shift = point - vel::RectCentre(made(point)->GetPinRect(pin));
    return page_.AppendObject(made(point + shift));
  }

  TCSchematicManager& page_;
  std::mt19937& random_;
  int& designators_;
  int32_t step_ = 0;
  int32_t offset_ = 0;
  bool jitter_ = false;
};

class ContactNodesTest : public DrawnCircuitFixture {};

// Each case: the seed, and per page the resistors, wires, connectors and
// extra grounds. Two pages whose lattices lie on the same coordinates:
// nothing meets across pages.
TEST_F(ContactNodesTest, EveryPinIsNamedAndWrittenAsThePlainReadingOfTheRulesSays) {
  struct Case {
    unsigned seed;
    int resistors, wires, connectors, extraGrounds;
    bool jitter;
  };
  const std::vector<Case> cases = {
      {1, 12, 0, 0, 0, false},  // pins on pins alone
      {2, 30, 0, 0, 2, false},  // crowded points and grounds among them
      {3, 20, 6, 0, 1, false},  // wires and pins meeting on one point
      {4, 20, 4, 4, 2, false},  // connectors too
      {5, 40, 10, 5, 3, false},
      {6, 25, 8, 3, 0, false},
      // Pins off their points: a pin meets pins that do not meet each
      // other, so which one comes first in page order decides its node.
      {7, 30, 0, 0, 0, true},
      {8, 40, 6, 4, 2, true},
      {9, 60, 10, 6, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    std::mt19937 random(c.seed);
    int designators = 0;
    TCSchematicManager second;
    page_.ClearObjects();
    for (TCSchematicManager* page : {&page_, &second}) {
      ContactPage generated(*page, random, designators);
      generated.MeasureStep();
      generated.Generate(c.resistors, c.wires, c.connectors, c.extraGrounds, c.jitter);
    }
    if (HasFatalFailure()) return;
    const std::vector<TCSchematicManager*> pages = {&page_, &second};
    // Twice: a second netlist over labels the first wrote reads the same.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      ASSERT_TRUE(netlist_.CreateNetlist(pages, setup_, nullptr))
          << ::testing::PrintToString(netlist_.Messages());
      const ExpectedNodes expected = PlainReading(pages);
      std::map<std::string, std::string> lines;
      for (const TCNetListLine& line : netlist_.Lines()) {
        if (!line.ElementName.empty()) lines[line.ElementName] = line.Text;
      }
      for (size_t p = 0; p < expected.parts.size(); ++p) {
        const TCSchematicObject& part = *expected.parts[p];
        const std::string designator = part.GetLabelText(3);
        std::string start = designator + " ";
        for (const std::string& node : expected.written[p]) start += node + " ";
        ASSERT_EQ(lines.count(designator), 1u) << designator;
        EXPECT_EQ(lines[designator].substr(0, start.size()), start);
        for (size_t pin = 0; pin < expected.labels[p].size(); ++pin) {
          SCOPED_TRACE(designator + " pin " + std::to_string(pin));
          const auto& drawn = part.pinObjects.at(pin);
          for (const std::string& shown :
               {part.GetPinLabelText(pin, vel::kPinNetSlot),
                drawn.pinRecord.parts.at(vel::kPinNetSlot).text,
                drawn.pinLabels.at(vel::kPinNetSlot).text}) {
            EXPECT_EQ(shown, expected.labels[p][pin]);
          }
          if (expected.volts[p][pin].empty()) continue;
          for (const std::string& shown :
               {part.GetPinLabelText(pin, vel::kPinVoltageSlot),
                drawn.pinRecord.parts.at(vel::kPinVoltageSlot).text,
                drawn.pinLabels.at(vel::kPinVoltageSlot).text}) {
            EXPECT_EQ(shown, expected.volts[p][pin]);
          }
        }
      }
    }
  }
}

}  // namespace
