#pragma once
// A wire end bound to a pin while a selection is dragged: the page's move
// code adds one entry per unselected wire whose end pin touches the pin,
// drags that wire end with the pin and clears the wire reference when the
// move ends. Only the wire reference is used; the index, point and end
// number are spare fields carried along.

#include <cstdint>
#include <memory>

#include "platform/archive.h"
#include "platform/geometry.h"

class TCSchematicObject;

class TCRubberBandPinData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCRubberBandPinData)
 public:
  TCRubberBandPinData() = default;

  // index (int32), the wire as an object reference, end (int32), point.
  // The program never writes a rubber band; the form is kept so that one
  // can be read. A wire read for the first time is kept alive by the entry
  // (see `loadedWire`); a back-reference only points at it.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCRubberBandPinData& other) { *this = other; }

  // Same index, point, end and wire reference.
  friend bool operator==(const TCRubberBandPinData& a, const TCRubberBandPinData& b) {
    return a.index == b.index && a.point == b.point && a.wire == b.wire && a.end == b.end;
  }

  int32_t index = -1;
  vel::Point point;
  TCSchematicObject* wire = nullptr;  // not owned: the page holds its wires
  int32_t end = 0;
  // Owns a wire that only this entry's file form brought in; shared so
  // that copies of the entry keep pointing at a live object.
  std::shared_ptr<TCSchematicObject> loadedWire;
};
