#pragma once
// The fixture of the editing tests: one page shown in a headless view at
// zoom 1, its router, and helpers to place parts and click through events.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "schematic/page_edit_router.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/key_flags.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/scripted_ui_services.h"

namespace vel::testing {

class EditingMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    settings.draw.moveInGridSteps = 0;
    vel::SetGraphicSettings(settings);
    view_.clip = vel::Rect(0, 0, 2000, 1600);
    view_.Show(page_);
    router_.AddManager(&page_);
  }

  TCSchematicObject& Object(size_t index) { return page_.GetObjectAt(index); }
  size_t Count() const { return page_.GetObjectCount(); }
  size_t CountWires() {
    size_t n = 0;
    for (size_t i = 0; i < Count(); ++i) n += Object(i).IsWire() ? 1 : 0;
    return n;
  }
  static Point PinCentre(const TCSchematicObject& object, size_t pin) {
    return vel::RectCentre(object.GetPinRect(pin));
  }
  // The middle of the object's body.
  static Point Centre(const TCSchematicObject& object) {
    return vel::RectCentre(object.screenRect);
  }
  // A resistor placed by the place command at (x, y) and dropped there;
  // answers its index. Placing is cancelled afterwards.
  size_t PlaceResistor(Point at) {
    router_.MouseMove(0, 0, at.x, at.y);
    EXPECT_TRUE(router_.Place(kResistorEntry, 0, nullptr));
    EXPECT_EQ(router_.GetMode(), 4);
    router_.MouseMove(0, 0, at.x, at.y);
    router_.ButtonDown(0, kLeft, at.x, at.y);
    router_.ButtonUp(0, 0, at.x, at.y);
    EXPECT_EQ(router_.GetMode(), 4);
    router_.Cancel();
    EXPECT_EQ(router_.GetMode(), 0);
    return Count() - 1;
  }
  // A second window on the same page: `second` takes a copy of the page,
  // shown in `view` scrolled to `origin` at `zoom`.
  void ShowSecondView(TCSchematicManager& second, RecordingPageView& view, Point origin,
                      float zoom) {
    view.clip = Rect(0, 0, 4000, 3200);
    view.Show(second);
    ASSERT_TRUE(second.CopyPageFrom(page_));
    second.SetView(&view);  // the copy took the first page's window
    second.SetViewportOrigin(origin);
    second.ApplyZoom(zoom, 0);
  }
  void Click(Point p, uint32_t flags = 0) {
    router_.ButtonDown(0, kLeft | flags, p.x, p.y);
    router_.ButtonUp(0, flags, p.x, p.y);
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
  RecordingPageView view_;
  TCSchematicManager page_;
  vel::PageEditRouter router_;
};

}  // namespace vel::testing
