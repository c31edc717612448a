#pragma once
// One pin of a component record: the base record holds the pin's kind
// (object kind: 3 to 6 the four directions of a component pin, 5 and 6
// also the two ends of a wire), its visible flag, its offset from the
// object's origin (first point, already rotated and mirrored) and its
// position (second point); the parts are the pin's drawn texts. A
// component pin carries five: name, number, voltage ("?V" until known),
// current ("?A" until known) and net name.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "schematic/records/graphic_object_data.h"

class TCSchematicPinData : public TCGraphicObjectData {
  VEL_DECLARE_SERIAL(TCSchematicPinData)
 public:
  // Index of each drawn text of a component pin.
  enum Part : size_t { kPinName = 0, kPinNumber, kVoltage, kCurrent, kNetName, kComponentPartCount };
  // A pin's electrical type, held in its name part's `flagB`: numbered as
  // the symbols and the pin dialog number them, read by the netlister's
  // tie-offs and bridges. Any larger value means no type was chosen.
  enum ElectricalType : uint8_t {
    kAnalogInput = 0,
    kAnalogOutput = 1,
    kDigitalInput = 2,
    kDigitalOutput = 3,
    kNoElectricalType = 255,
  };

  // The base record's form, an int32 part count, each part's form.
  void Serialize(vel::Archive& ar) override;
  // The base record and the parts.
  void Copy(const TCSchematicPinData& other) { *this = other; }
  friend bool operator==(const TCSchematicPinData&, const TCSchematicPinData&) = default;

  // std::invalid_argument for an index outside the parts.
  TCGraphicPinObjectData& PartAt(size_t index);
  const TCGraphicPinObjectData& PartAt(size_t index) const;

  std::vector<TCGraphicPinObjectData> parts;
};
