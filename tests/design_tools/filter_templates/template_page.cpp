/*
 * Draws a circuit by pin positions rather than part positions. Place sets a part down and
 * remembers it by designator, End tells where its pins lie, and Wire and Ground connect such
 * points. Finish belongs after the last part and wire: it forms the nets, then clears the model
 * folders that lie under this machine's own data folders.
 */
#include "tests/design_tools/filter_templates/template_page.h"

#include <memory>

#include "foundation/data_folders.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/records/schematic_object_data.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"

namespace vel::testing {

namespace {

std::unique_ptr<TCSchematicObject> Made(const TCSchematicObjectData& record, float zoom, int turns, Point at) {
  auto object = std::make_unique<TCSchematicObject>();
  object->CreateFromRecord(nullptr, record, zoom);
  for (int i = 0; i < turns; ++i) object->Rotate();
  object->DrawWithParts(nullptr, at.x, at.y, false);
  return object;
}

}  // namespace

TCSchematicObject& TemplatePage::Place(int entry, const std::string& designator, size_t pin, Point target,
                                       const std::string& value, int turns) {
  TCSchematicObjectData record = PlacedRecord(entry, designator.c_str());
  if (!value.empty()) record.LabelAt(2).text = value;
  if (record.IsIndependentSource() && !record.sourceData) record.sourceData = std::make_unique<TCGeneratorData>();
  // Where the pin ends when the part stands at the origin tells where the
  // part must stand.
  const Point origin{1000, 1000};
  // The trial part only yields the pin's offset and is dropped. If its pin ends at (1040, 1000)
  // and the target is (500, 300), the offset is (40, 0) and the real part stands at (460, 300).
  const Point end = RectCentre(Made(record, page_.GetZoom(), turns, origin)->GetPinRect(pin));
  TCSchematicObject& placed =
      page_.AppendObject(Made(record, page_.GetZoom(), turns, target - (end - origin)));
  // A designator used twice leaves End with the later part.
  parts_[designator] = &placed;
  return placed;
}

Point TemplatePage::End(const std::string& designator, size_t pin) const {
  // A designator that was not placed throws std::out_of_range.
  return RectCentre(parts_.at(designator)->GetPinRect(pin));
}

void TemplatePage::Wire(const std::vector<Point>& points) {
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // Equal neighbours would make a wire of no length.
    if (points[i] == points[i + 1]) continue;
    page_.AddWire(nullptr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  }
}

void TemplatePage::Ground(Point point, int32_t below) {
  const std::string name = "GND" + std::to_string(++grounds_);
  const Point pinEnd{point.x, point.y + below};
  Place(kTemplateGroundEntry, name, 0, pinEnd, "");
  Wire({point, pinEnd});
}

void TemplatePage::Text(const std::string& text, Point at) {
  TCSchematicObjectData record = GetVelmoranthDataBase().BuiltinEntryAt(kTemplateTextEntry);
  record.text = text;
  page_.AppendObject(Made(record, page_.GetZoom(), 0, at));
}

void TemplatePage::Finish() {
  page_.JoinAllWires();
  page_.SplitAllWires();
  page_.PropagateAllWireNames();
  // The parts name their model libraries' folders as this machine has
  // them. A shipped file names no folder: the libraries are then found by
  // their file names, wherever the user's data folder lies.
  for (const std::string& shipped : {GetSystemFolder(), GetDefaultFolder()}) {
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      std::string& folder = page_.GetObjectAt(i).record.model.identity.folder;
      // An empty prefix matches any string and would clear all the folders, hence the first test.
      // Matching at position 0 takes in subfolders too.
      if (!shipped.empty() && folder.compare(0, shipped.size(), shipped) == 0) folder.clear();
    }
  }
}

}  // namespace vel::testing
