// A small page (resistor, capacitor, source, ground and wires) saved to a
// file and read back equal, then painted by its objects' own drawing onto
// an image and a recording surface: the PNG shows what was recorded.

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/qt_draw_context.h"
#include "platform/recording_draw_context.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_colors.h"

namespace {

using vel::Color;
using vel::Point;
using vel::testing::PlacedRecord;

constexpr int32_t kWidth = 420;
constexpr int32_t kHeight = 340;
using vel::testing::kWhite;
using vel::testing::ScopedScreen;


void AddPart(TCSchematicManager& page, int entry, const char* designator, Point at,
             int turns = 0) {
  auto object = std::make_unique<TCSchematicObject>();
  ASSERT_TRUE(object->CreateFromRecord(nullptr, PlacedRecord(entry, designator), 1.0f));
  for (int i = 0; i < turns; ++i) object->Rotate();
  object->DrawWithParts(nullptr, at.x, at.y, false);
  page.AppendObject(std::move(object));
}

void AddWire(TCSchematicManager& page, Point from, Point to) {
  auto wire = std::make_unique<TCSchematicObject>();
  ASSERT_TRUE(wire->BeginWire(nullptr, from, 1.0f));
  ASSERT_TRUE(wire->EndWire(nullptr, to, false));
  wire->Deselect();
  // A wire's hidden labels get the rectangles that loading gives them.
  for (TCGraphicBitMapVectorObject& label : wire->labelObjects) label.CalcRect(0, 0);
  page.AppendObject(std::move(wire));
}

void Paint(TCSchematicManager& page, vel::DrawContext& surface) {
  surface.FillSolidRect({0, 0, kWidth, kHeight}, kWhite);
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    TCSchematicObject& object = page.GetObjectAt(i);
    EXPECT_TRUE(object.DrawAt(&surface, object.screenPosition.x, object.screenPosition.y)) << i;
  }
}

TEST(PageRenderTest, APageRoundTripsThroughAFileAndRendersThroughItsObjects) {
  RegisterSchematicCoreClasses();
  vel::testing::ScriptedUiServices ui;
  vel::testing::ScopedGraphicSettings settings;
  vel::testing::ScopedFontSettings fonts;
  std::unique_ptr<vel::QtDrawContext> measure = vel::QtDrawContext::ForMeasuring();
  ScopedScreen screen(measure.get());
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);

  // The built drawings at zoom 1: the resistor's and capacitor's stubs end
  // 32 below their position and 128 apart, the source's 32 right of its
  // position and 128 apart, the ground's 32 right of its position.
  TCSchematicManager page;
  AddPart(page, vel::testing::kResistorEntry, "R1", {96, 64});
  AddPart(page, vel::testing::kCapacitorEntry, "C1", {256, 64});
  AddPart(page, vel::testing::kSourceEntry, "V1", {32, 96});
  AddPart(page, vel::testing::kGroundEntry, "GND", {32, 256});
  AddWire(page, {64, 96}, {96, 96});
  AddWire(page, {224, 96}, {256, 96});
  AddWire(page, {64, 224}, {64, 256});
  ASSERT_EQ(page.GetObjectCount(), 7u);

  const vel::testing::TempFolder folder;
  const std::string path = folder.File("page.bin");
  const vel::testing::Bytes stored = vel::testing::Store(page);
  vel::testing::WriteFileBytes(path, std::string(stored.begin(), stored.end()));
  const std::string read = vel::testing::ReadFileBytes(path);
  TCSchematicManager loaded;
  vel::testing::Load(loaded, vel::testing::Bytes(read.begin(), read.end()));
  ASSERT_EQ(loaded.GetObjectCount(), page.GetObjectCount());
  // A drawn wire carries the wire entry's four labels; loading completes
  // them to five. From then on the page loads back equal.
  for (size_t i = 0; i < loaded.GetObjectCount(); ++i) {
    const TCSchematicObjectData& before = page.GetObjectAt(i).record;
    const TCSchematicObjectData& after = loaded.GetObjectAt(i).record;
    const bool wire = before.objectKind == TCSchematicObjectData::kWireObject;
    EXPECT_EQ(after.LabelCount(), wire ? 5u : before.LabelCount()) << i;
  }
  const vel::testing::Bytes settled = vel::testing::Store(loaded);
  TCSchematicManager reloaded;
  vel::testing::Load(reloaded, settled);
  const vel::testing::Bytes again = vel::testing::Store(reloaded);
  EXPECT_EQ(again.size(), settled.size());
  for (size_t i = 0; i < again.size() && i < settled.size(); ++i) {
    if (again[i] != settled[i]) {
      ADD_FAILURE() << "the page loads back equal: first difference at byte " << i;
      break;
    }
  }
  for (size_t i = 0; i < loaded.GetObjectCount(); ++i) {
    EXPECT_TRUE(loaded.GetObjectAt(i).RebuiltOnLoad()) << i;
  }

  vel::RecordingDrawContext recording;
  Paint(loaded, recording);
  const std::string png = folder.File("page.png");
  {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    {
      vel::QtDrawContext qt(image);
      Paint(loaded, qt);
    }
    ASSERT_TRUE(image.save(QString::fromStdString(png), "PNG"));
  }
  const QImage shown(QString::fromStdString(png));
  ASSERT_EQ(shown.size(), QSize(kWidth, kHeight));

  // Every pixel the recording surface set, in the colour it was set last,
  // except where a text picture was painted over it afterwards.
  const auto pixels = recording.CallsOf(vel::DrawCallKind::SetPixel);
  ASSERT_GT(pixels.size(), 200u);
  std::vector<std::vector<int64_t>> last(kWidth, std::vector<int64_t>(kHeight, -1));
  for (const auto& call : pixels) {
    const int32_t x = int32_t(call.ints[0]);
    const int32_t y = int32_t(call.ints[1]);
    ASSERT_TRUE(x >= 0 && y >= 0 && x < kWidth && y < kHeight) << call.ToString();
    last[size_t(x)][size_t(y)] = int64_t(call.color.ref);
  }
  std::vector<vel::Rect> texts;
  for (size_t i = 0; i < loaded.GetObjectCount(); ++i) {
    TCSchematicObject& object = loaded.GetObjectAt(i);
    for (const auto& label : object.labelObjects) {
      if (label.imageReady != 0 && label.hitTestable != 0) texts.push_back(label.screenRect);
    }
    for (const auto& pin : object.pinObjects) {
      for (const auto& part : pin.pinLabels) {
        if (part.imageReady != 0 && part.hitTestable != 0) texts.push_back(part.screenRect);
      }
    }
  }
  auto underText = [&](int32_t x, int32_t y) {
    for (const vel::Rect& r : texts) {
      if (x >= r.left - 1 && x < r.right + 1 && y >= r.top - 1 && y < r.bottom + 1) return true;
    }
    return false;
  };
  size_t checked = 0;
  for (int32_t x = 0; x < kWidth; ++x) {
    for (int32_t y = 0; y < kHeight; ++y) {
      if (last[size_t(x)][size_t(y)] < 0 || underText(x, y)) continue;
      ++checked;
      EXPECT_EQ(vel::FromQRgb(shown.pixel(x, y)).ref, uint32_t(last[size_t(x)][size_t(y)]))
          << x << ", " << y;
    }
  }
  EXPECT_GT(checked, 150u);
  const vel::GraphicColorSettings& colours = vel::GetGraphicSettings().colors;
  // Named places: the centre of the resistor's zig-zag, the capacitor's
  // right stub, a wire, the ground's top bar.
  EXPECT_EQ(vel::FromQRgb(shown.pixel(160, 96)), colours.component.normal);
  EXPECT_EQ(vel::FromQRgb(shown.pixel(370, 96)), colours.pin);
  EXPECT_EQ(vel::FromQRgb(shown.pixel(240, 96)), colours.wire.normal);
  EXPECT_EQ(vel::FromQRgb(shown.pixel(40, 288)), colours.component.normal);
  // The designator label R1 above the resistor has ink.
  const vel::Rect label = loaded.GetObjectAt(0).labelObjects[3].screenRect;
  bool ink = false;
  for (int32_t x = label.left; x < label.right && !ink; ++x) {
    for (int32_t y = label.top; y < label.bottom && !ink; ++y) {
      ink = vel::FromQRgb(shown.pixel(x, y)) == colours.label.normal;
    }
  }
  EXPECT_TRUE(ink) << "R1 is drawn";
}

}  // namespace
