#pragma once
// Small pages for the wire and net tests: wires drawn through the page's
// own AddWire, parts and connectors whose pins are placed by coordinates.
// The page runs at zoom 1, so screen and page units agree.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/scripted_ui_services.h"

namespace vel::testing {

class NetPageTest : public ::testing::Test {
 public:
  static constexpr int16_t kStubWidth = 12;
  static constexpr int32_t kPinHalf = 4;

  void SetUp() override {
    RegisterSchematicCoreClasses();
    TCSchematicObjectData& stub = GetVelmoranthDataBase().BuiltinEntryAt(5);
    savedStubWidth_ = stub.width;
    stub.width = kStubWidth;
    page_.SetZoom(1.0f);
    // Wires go exactly where the cases put them.
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
  }
  void TearDown() override { GetVelmoranthDataBase().BuiltinEntryAt(5).width = savedStubWidth_; }

  // Appends a wire and answers its index.
  int32_t Wire(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& net = "") {
    TCSchematicObject* wire = page_.AddWire(nullptr, x1, y1, x2, y2);
    EXPECT_NE(wire, nullptr);
    if (wire != nullptr && !net.empty()) TCSchematicManager::SetLabelText(*wire, 3, net);
    return int32_t(page_.GetObjectCount() - 1);
  }

  // Appends an object of `kind` with one pin centred on each point; each
  // pin has the five component label slots. Answers its index.
  int32_t Part(int16_t kind, const std::vector<vel::Point>& pins, uint8_t componentKind = 0) {
    auto object = std::make_unique<TCSchematicObject>();
    object->objectKind = kind;
    object->record.objectKind = kind;
    object->record.componentKind = componentKind;
    object->record.pins.resize(pins.size());
    object->pinObjects.resize(pins.size());
    for (size_t i = 0; i < pins.size(); ++i) {
      object->record.pins[i].parts.resize(TCSchematicPinData::kComponentPartCount);
      TCSchematicPinObject& pin = object->pinObjects[i];
      pin.pinRecord = object->record.pins[i];
      pin.pinLabels.resize(TCSchematicPinData::kComponentPartCount);
      const vel::Point p = pins[i];
      pin.screenRect = vel::Rect(p.x - kPinHalf, p.y - kPinHalf, p.x + kPinHalf + 1,
                                 p.y + kPinHalf + 1);
    }
    page_.AppendObject(std::move(object));
    return int32_t(page_.GetObjectCount() - 1);
  }

  // A connector (or ground, kind 22) whose pin 0 imposes `net`.
  int32_t Connector(int16_t kind, vel::Point at, const std::string& net) {
    const int32_t index = Part(kind, {at});
    TCSchematicManager::SetPinSlotText(Object(index), 0, 4, net);
    return index;
  }

  TCSchematicObject& Object(int32_t index) { return page_.GetObjectAt(size_t(index)); }
  std::string Net(int32_t index) { return Object(index).GetLabelText(3); }
  bool SameNet(int32_t a, int32_t b) {
    page_.ClearVisitedMarks();
    page_.MarkNet(a);
    return Object(b).wireMark != 0;
  }
  // Wire indexes of the page in list order.
  std::vector<int32_t> Wires() {
    std::vector<int32_t> out;
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      if (page_.GetObjectAt(i).IsWire()) out.push_back(int32_t(i));
    }
    return out;
  }

  ScriptedUiServices ui_;
  ScopedGraphicSettings settings_;
  ScopedRecordingScreen screen_;
  TCSchematicManager page_;
  int16_t savedStubWidth_ = 0;
};

}  // namespace vel::testing
