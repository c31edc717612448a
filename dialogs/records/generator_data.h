#pragma once
// The settings of one independent voltage or current source: the
// parameters of all six shapes at once and the source kind that says which
// shape is in use. A component record owns one exactly while its model
// kind is 3 (independent source) and stores it after an int32 presence
// flag, without a class tag.

#include <cstdint>
#include <string>

#include "dialogs/records/source_parts.h"
#include "foundation/string_list.h"

class TCGeneratorData : public TCObject {
  VEL_DECLARE_SERIAL(TCGeneratorData)
 public:
  // Source kinds: the built-in entry numbers of the sources. The component
  // kind of a source is its source kind - 2.
  enum SourceKind : int32_t {
    kDCVoltage = 23,
    kSineVoltage = 24,
    kPulseVoltage = 25,
    kExponentialVoltage = 26,
    kPWLVoltage = 27,
    kSFFMVoltage = 28,
    kDCCurrent = 29,
    kSineCurrent = 30,
    kPulseCurrent = 31,
    kExponentialCurrent = 32,
    kPWLCurrent = 33,
    kSFFMCurrent = 34,
  };

  // DC, sine, pulse, exponential, PWL and SFFM parts, then the source kind.
  void Serialize(vel::Archive& ar) override;
  // The source kind and all six parts.
  void CopyFrom(const TCGeneratorData& other) { *this = other; }
  // The texts a parameter sweep is looked for in: the DC part's values
  // text, then for the shaped kinds (PWL apart) one blank and the shape's.
  // PWL sources and unplaced records (any other kind) give an empty text.
  std::string GetValuesText() const;
  // A source just placed: every shape text still empty becomes the
  // engineering form of its number, and a PWL part without points gets
  // the default ramp, so that its value page, its labels and its SPICE
  // text show one set of values and any shape chosen later runs as it is.
  // Texts already there (a library symbol's own) are kept.
  void CompleteShapes();
  friend bool operator==(const TCGeneratorData&, const TCGeneratorData&) = default;

  int32_t sourceKind = 0;  // 0 until the source is placed
  TCDCGeneratorData dc;
  TCSineGeneratorData sine;
  TCPulseGeneratorData pulse;
  TCExponentialGeneratorData exponential;
  TCPWLGeneratorData pwl;
  TCSFFMGeneratorData sffm;
};
