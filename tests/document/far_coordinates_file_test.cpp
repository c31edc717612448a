// A damaged schematic file whose objects (parts, wires, free texts) sit at
// the ends of the coordinate range, opened as a user opens it, with the
// program's own screen surface, and then worked on: painted, its nets
// named, wires joined and split, each object's place asked, everything
// selected, moved and saved again. Under the sanitizers any sum or difference that leaves the range
// stops the test; in any build the file must load and save as it is.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "document/schematic_file.h"
#include "platform/qt/qt_draw_context.h"
#include "platform/recording_draw_context.h"
#include "schematic/schematic_object.h"
#include "tests/document/document_fixture.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

class FarCoordinatesFileTest : public DocumentTest {
 protected:
  // The program reads and measures labels through a Qt surface, the road
  // where a label's picture is painted at its place while a page loads.
  FarCoordinatesFileTest()
      : previous_(InstallSchematicFileSteps(&file_)),
        screen_(vel::QtDrawContext::ForMeasuring()),
        previousScreen_(vel::InstallScreenContext(screen_.get())) {}
  ~FarCoordinatesFileTest() override {
    vel::InstallScreenContext(previousScreen_);
    InstallSchematicFileSteps(previous_);
  }

  TempFolder folder;

 private:
  TCSchematicFile file_;
  TCSchematicFileSteps* previous_;
  std::unique_ptr<vel::QtDrawContext> screen_;
  vel::DrawContext* previousScreen_;
};

// A resistor with a wire from its first pin, placed at `at`, and one
// turned upright.
void PlaceResistorAndWire(TCSchematicManager& page, vel::Point at) {
  const TCSchematicObjectData resistor = PlacedRecord(kResistorEntry, "R1");
  for (const bool upright : {false, true}) {
    auto part = std::make_unique<TCSchematicObject>();
    part->CreateFromRecord(nullptr, resistor, 1.0f);
    if (upright) part->Rotate();
    part->DrawWithParts(nullptr, at.x, at.y, false);
    page.AppendObject(std::move(part));
  }
  auto wire = std::make_unique<TCSchematicObject>();
  wire->BeginWire(nullptr, at, 1.0f);
  wire->EndWire(nullptr, vel::Point(at.x, at.y + 32), false);
  wire->Deselect();
  page.AppendObject(std::move(wire));
  TCSchematicObjectData note;
  note.objectKind = TCSchematicObjectData::kTextObject;
  note.componentKind = 21;
  note.text = "a note at the edge";
  auto text = std::make_unique<TCSchematicObject>();
  text->CreateFromRecord(nullptr, note, 1.0f);
  text->DrawWithParts(nullptr, at.x, at.y, false);
  page.AppendObject(std::move(text));
}

TEST_F(FarCoordinatesFileTest, ObjectsAtTheEndsOfTheRangeOpenDrawMoveAndSaveAgain) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  TCSchematicManager& page = *doc->GetManagers().front();
  for (const vel::Point at : {vel::Point(INT32_MAX - 40, INT32_MAX - 40), vel::Point(INT32_MIN + 8, INT32_MIN + 8),
                              vel::Point(INT32_MAX - 40, INT32_MIN + 8), vel::Point(INT32_MIN + 8, 0)}) {
    PlaceResistorAndWire(page, at);
  }
  const size_t placed = page.GetObjectCount();
  doc->SetModifiedFlag(true);
  const std::string path = folder.File("far.qvs");
  ASSERT_TRUE(doc->DoSave(path));

  TCVelmoranthDoc* opened = schematicTemplate.MakeDocument();
  ASSERT_TRUE(opened->OnOpenDocument(path));
  TCSchematicManager& loaded = *opened->GetManagers().front();
  EXPECT_EQ(loaded.GetObjectCount(), placed);

  RecordingDrawContext surface;
  EXPECT_TRUE(loaded.DrawObjects(&surface));
  // Painted on a real surface nothing far away lands on it.
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    vel::QtDrawContext painted(image);
    EXPECT_TRUE(loaded.DrawObjects(&painted));
  }
  EXPECT_EQ(image.pixel(0, 0), QColor(Qt::white).rgb());
  EXPECT_EQ(image.pixel(63, 63), QColor(Qt::white).rgb());
  // Each object's place, as a property sheet or a turn asks it, stays at
  // its own end of the range.
  for (size_t i = 0; i < loaded.GetObjectCount(); ++i) {
    loaded.SelectObjectAt(int32_t(i), false);
    vel::Point at;
    ASSERT_TRUE(loaded.GetSelectedItemPosition(at)) << i;
    const vel::Point placed = loaded.GetObjectPosition(int32_t(i));
    const auto side = [](int32_t v) { return v > (1 << 30) ? 1 : v < -(1 << 30) ? -1 : 0; };
    EXPECT_EQ(side(at.x), side(placed.x)) << i;
    EXPECT_EQ(side(at.y), side(placed.y)) << i;
    loaded.DeselectAll(false);
  }
  loaded.JoinAllWires();
  loaded.SplitAllWires();
  loaded.PropagateAllWireNames();
  vel::Rect bounds;
  EXPECT_TRUE(loaded.GetObjectsBounds(bounds));
  EXPECT_GT(loaded.SelectObjectsInRect(vel::Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), false), 0);
  loaded.SelectAll();
  // Where the mouse takes them: a few screens either way. Objects at an
  // end of the range stay there instead of wrapping to the other end.
  const auto farSides = [&loaded] {
    std::vector<int> sides;
    for (size_t i = 0; i < loaded.GetObjectCount(); ++i) {
      const vel::Point at = loaded.GetObjectPosition(int32_t(i));
      sides.push_back(at.x > (1 << 30) ? 1 : at.x < -(1 << 30) ? -1 : 0);
    }
    return sides;
  };
  const std::vector<int> sides = farSides();
  for (const vel::Point by : {vel::Point(5000, 5000), vel::Point(-5000, -5000)}) {
    loaded.SetAllOffsetsFrom(vel::Point(0, 0));
    loaded.DragSelectionOn(&surface, nullptr, by, false, false);
    EXPECT_EQ(farSides(), sides);
  }
  loaded.DeselectAll(false);
  opened->SetModifiedFlag(true);
  ASSERT_TRUE(opened->DoSave(path));
  TCVelmoranthDoc* again = schematicTemplate.MakeDocument();
  ASSERT_TRUE(again->OnOpenDocument(path));
  EXPECT_EQ(again->GetManagers().front()->GetObjectCount(), placed);
}

}  // namespace
}  // namespace vel::testing
