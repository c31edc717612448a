#pragma once
// Built-in entries placed as the editor places them, on a library object
// started from a copy of the shipped data folder, each pin wired through a
// resistor to a source or to ground, for a netlist made for a document as
// the program's run makes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "builtin/components/builtin_startup.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "foundation/data_folders.h"
#include "libraries/velmoranth_data_base.h"
#include "netlist/source_spice_text.h"
#include "schematic/records/component_label_services.h"
#include "tests/foundation/shipped_data_folder.h"
#include "tests/netlist/drawn_circuit_fixture.h"

namespace vel::testing {


inline bool IsSourceEntry(int entry) { return entry >= 23 && entry <= 34; }

class BuiltinPartsFixture : public DrawnCircuitFixture {
 protected:
  void SetUp() override {
    DrawnCircuitFixture::SetUp();
    TCVelmoranthDataBase& db = GetVelmoranthDataBase();
    savedModels_ = db.modelDataBase;
    builtin::StartLibraryObject(db, GetDataFolder(), folder_.File("setup.jdb"));
    // As the program starts: a source's value label holds its SPICE text,
    // which is what a PWL source's line is written from.
    savedSourceText_ = GetSourceSpiceTextFunction();
    InstallSourceSpiceText();
    // The run's netlist is made for a document, which gives its parts
    // their designators and its sources their texts.
    document_ = template_.MakeDocument();
    ASSERT_NE(document_, nullptr);
    setup_.Document = document_;
  }
  void TearDown() override {
    SetSourceSpiceTextFunction(savedSourceText_);
    GetVelmoranthDataBase().modelDataBase = savedModels_;
    DrawnCircuitFixture::TearDown();
  }

  // Places the entry as the placement commands do; answers the part.
  TCSchematicObject* PlaceEntry(int entry) {
    if (!page_.InsertNewObject(1600, 600, entry, IsSourceEntry(entry) ? entry : 0, nullptr)) {
      return nullptr;
    }
    TCSchematicObject& part = page_.GetObjectAt(page_.GetObjectCount() - 1);
    const std::string designator = document_->MakeReferenceDesignator(part.record);
    part.record.LabelAt(3).text = designator;
    parts_[designator] = &part;
    return &part;
  }

  // A short wire from the point away from `from`, named.
  void NamedStub(Point end, Point from, const std::string& name) {
    Point step{end.x - from.x, end.y - from.y};
    if (std::abs(step.x) >= std::abs(step.y)) {
      step = {step.x >= 0 ? 32 : -32, 0};
    } else {
      step = {0, step.y >= 0 ? 32 : -32};
    }
    const Point far = end + step;
    Wire({end, far});
    stubs_.push_back({far, name});
  }

  // How the harness feeds one pin: through a resistor from a source of
  // that text (from ground for "DC 0"), or on the net of another pin.
  struct PinDrive {
    std::string source = "DC 0";
    std::string ohms = "1k";
    int joinPin = -1;
  };
  // Pin 0 from 1 V through 1k, every other pin to ground through 1k.
  static std::vector<PinDrive> DefaultDrives(size_t pins) {
    std::vector<PinDrive> drives(pins);
    if (pins > 0) drives[0].source = "DC 1";
    return drives;
  }

  // The stubs on every pin of the part and the harness that feeds them:
  // pin i on net "p<i>" (or on its joined pin's net).
  void WireHarness(TCSchematicObject& part, const std::vector<PinDrive>& drives) {
    const size_t pins = part.record.pins.size();
    Point centre{0, 0};
    for (size_t i = 0; i < pins; ++i) centre = centre + RectCentre(part.GetPinRect(i));
    if (pins > 0) centre = {centre.x / int32_t(pins), centre.y / int32_t(pins)};
    auto net = [&](size_t i) {
      const int join = i < drives.size() ? drives[i].joinPin : -1;
      return "p" + std::to_string(join >= 0 ? size_t(join) : i);
    };
    for (size_t i = 0; i < pins; ++i) {
      const Point end = RectCentre(part.GetPinRect(i));
      NamedStub(end, end == centre ? end - Point(0, 1) : centre, net(i));
    }
    for (size_t i = 0; i < pins && i < drives.size(); ++i) {
      if (drives[i].joinPin >= 0) continue;
      const std::string number = std::to_string(901 + i);
      const std::string r = "R" + number;
      const int32_t x = 300 + 160 * int32_t(i);
      Place(kResistorEntry, r, {x, 1400}, drives[i].ohms, 1);
      NamedStub(End(r, 0), End(r, 1), net(i));
      if (drives[i].source == "DC 0") {
        PlaceWithPinAt(kGroundEntry, "G" + number, 0, End(r, 1));
        continue;
      }
      // The source below its resistor, its lower end on ground.
      const std::string v = "V" + number;
      TCSchematicObject& source = Place(kSourceEntry, v, {x, 1800}, drives[i].source);
      if (drives[i].source.find(" AC ") != std::string::npos) source.record.sourceData->dc.acText = "1";
      PlaceWithPinAt(kGroundEntry, "G" + number, 0, End(v, 1));
      NamedStub(End(r, 1), End(r, 0), "s" + std::to_string(i));
      NamedStub(End(v, 0), End(v, 1), "s" + std::to_string(i));
    }
    FinishDrawing();
    for (const auto& [at, name] : stubs_) NameNetAt(at, name);
  }

  // A fresh page with the entry placed and its harness wired.
  TCSchematicObject* PlaceAndWire(int entry, std::vector<PinDrive> drives = {}) {
    page_.ClearObjects();
    parts_.clear();
    stubs_.clear();
    TCSchematicObject* part = PlaceEntry(entry);
    if (part == nullptr) return nullptr;
    if (drives.empty()) drives = DefaultDrives(part->record.pins.size());
    WireHarness(*part, drives);
    return part;
  }

  std::string Log() { return ReadFileBytes(folder_.File("circuit.cir")); }

  // The part's pins by name, for the messages.
  static std::string PinNames(const TCSchematicObject& part) {
    std::string names;
    for (const TCSchematicPinData& pin : part.record.pins) {
      names += (pin.parts.empty() ? std::string("?") : pin.parts[0].text) + " ";
    }
    return names;
  }

  ShippedDataFolder data_;
  TCModelDataBase savedModels_;
  SourceSpiceTextFunction savedSourceText_ = nullptr;
  HeadlessSchematicTemplate template_;
  TCVelmoranthDoc* document_ = nullptr;
  std::vector<std::pair<Point, std::string>> stubs_;
};

}  // namespace vel::testing
