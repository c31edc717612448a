#pragma once
// A test marker placed the way the engine tests and the marching benchmark
// need one: its pin on a given point of the page, shown as display form 0.
// A two-pin part (the built-in resistor) made a marker, as markers are
// told by their kind. Needs the built-in table (the program's or the
// tests' fixture).

#include <memory>
#include <stdexcept>
#include <utility>

#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"

namespace vel::testing {

inline TCSchematicObject& PlaceTestMarkerOn(TCSchematicManager& page, Point point) {
  const TCSchematicObjectData record = GetVelmoranthDataBase().BuiltinEntryAt(kResistorEntry);
  auto marker = std::make_unique<TCSchematicObject>();
  if (!marker->CreateFromRecord(nullptr, record, page.GetZoom())) throw std::runtime_error("no marker was made");
  marker->DrawWithParts(nullptr, point.x, point.y, false);
  const Point shift = point - RectCentre(marker->GetPinRect(0));
  marker->DrawWithParts(nullptr, point.x + shift.x, point.y + shift.y, false);
  marker->objectKind = kProbeObjectKind;
  marker->record.objectKind = kProbeObjectKind;
  marker->SetSubKind(0);
  return page.AppendObject(std::move(marker));
}

}  // namespace vel::testing
