// The last step of the definitions: every entry's model name and a default
// place for each label, then the fixed places of the graph box, the
// passives' value and designator labels and the title block.
//
// Anchors are in drawn units: the drawings are scaled by the library's
// scale factor after this pass but labels are not, so the pass scales the
// entry size itself.

#include <array>
#include <cstdint>

#include "builtin/components/builtin_definitions.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

constexpr size_t kLocationRecords = 2;
constexpr size_t kRotationSteps = 4;
constexpr size_t kAnchoredLabels = 4;
constexpr int kGraphBox = 2;
constexpr int kTitleBlock = 168;
constexpr int kCapacitor = 37;

// Two records of four points each; points already there are kept.
void GiveLocationRecords(TCGraphicObjectData& label) {
  label.SetLabelLocationCount(kLocationRecords);
  for (size_t r = 0; r < kLocationRecords; ++r) label.LabelLocationsAt(r).SetSize(kRotationSteps);
}

int32_t Scaled(int32_t units, float scale) {
  return static_cast<int32_t>(static_cast<float>(units) * scale);
}

void LayOutEntry(TCSchematicObjectData& entry, float scale) {
  const size_t count = entry.LabelCount();
  if (count == 0) return;
  entry.SyncModelName();
  // The stored size is unsigned.
  const int32_t x = Scaled(static_cast<uint16_t>(entry.width) + entry.secondPoint.x, scale);
  const int32_t h = Scaled(static_cast<uint16_t>(entry.height) + entry.secondPoint.y, scale);
  const int32_t top = -(h / 2);
  for (size_t j = 0; j < kAnchoredLabels; ++j) {
    TCGraphicObjectData& label = entry.LabelAt(j);
    GiveLocationRecords(label);
    const vel::Point anchor{x, top + 20 * static_cast<int32_t>(j + 1)};
    for (size_t r = 0; r < kLocationRecords; ++r) {
      for (size_t k = 0; k < kRotationSteps; ++k) label.LabelLocationsAt(r).At(k) = anchor;
    }
  }
  for (size_t j = kAnchoredLabels; j < count; ++j) {
    entry.LabelAt(j).firstPoint = {x, top + 100 + 20 * static_cast<int32_t>(j - kAnchoredLabels)};
  }
}

// Value and designator of the two-pin passives and the diode: below and
// above the symbol when it lies, to its right and left when it stands.
void PlacePassiveLabels(TCSchematicObjectData& entry) {
  for (size_t r = 0; r < kLocationRecords; ++r) {
    TCLableLocations& value = entry.LabelAt(2).LabelLocationsAt(r);
    TCLableLocations& designator = entry.LabelAt(3).LabelLocationsAt(r);
    for (size_t k : {size_t{0}, size_t{2}}) {
      value.At(k) = {48, 48};
      designator.At(k) = {48, -20};
    }
    for (size_t k : {size_t{1}, size_t{3}}) {
      value.At(k) = {84, 12};
      designator.At(k) = {-16, 12};
    }
  }
}

struct TitleAnchor {
  size_t label;
  vel::Point anchor;
};

// clang-format off
// Captions at x = 8, their fields at x = 200, 48 units a row; the bottom
// rows hold page size, document number, revision, date and sheet.
constexpr TitleAnchor kTitleAnchors[] = {
  {0,  {8, 12}},    {1,  {200, 12}},  {2,  {8, 60}},    {4,  {200, 60}},
  {5,  {8, 108}},   {6,  {200, 108}}, {7,  {8, 156}},   {8,  {200, 156}},
  {9,  {8, 204}},   {10, {200, 204}}, {11, {8, 252}},   {12, {200, 252}},
  {13, {200, 300}}, {14, {8, 348}},   {15, {32, 396}},  {16, {200, 348}},
  {17, {224, 396}}, {18, {568, 348}}, {19, {568, 396}}, {20, {8, 444}},
  {21, {136, 444}}, {22, {392, 444}}, {23, {504, 444}}, {24, {552, 444}},
  {25, {600, 444}},
};
// clang-format on

void PlaceTitleBlockLabels(TCSchematicObjectData& title) {
  GiveLocationRecords(title);
  constexpr size_t kTitleLabels = 26;
  for (size_t j = 0; j < kTitleLabels; ++j) {
    TCGraphicObjectData& label = title.LabelAt(j);
    GiveLocationRecords(label);
    label.LabelLocationsAt(0).At(0) = {1, 48 * static_cast<int32_t>(j)};
  }
  for (const TitleAnchor& row : kTitleAnchors) {
    title.LabelAt(row.label).LabelLocationsAt(0).At(0) = row.anchor;
  }
}

}  // namespace

void RunLabelLayoutPass(TCVelmoranthDataBase& library) {
  for (TCSchematicObjectData& entry : library.builtinTable) LayOutEntry(entry, library.drawingScale);

  TCSchematicObjectData& graph = library.BuiltinEntryAt(kGraphBox);
  GiveLocationRecords(graph.LabelAt(4));
  library.SizeWaveformEntry(graph.width, graph.height);

  for (int index : {35, 37, 39, 40}) PlacePassiveLabels(library.BuiltinEntryAt(index));
  TCLableLocations& capacitorValue = library.BuiltinEntryAt(kCapacitor).LabelAt(2).LabelLocationsAt(1);
  capacitorValue.At(0) = {48, 16};
  capacitorValue.At(2) = {48, 16};

  PlaceTitleBlockLabels(library.BuiltinEntryAt(kTitleBlock));
}

}  // namespace vel::builtin
