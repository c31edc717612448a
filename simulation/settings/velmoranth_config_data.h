#pragma once
// The default test point of the program settings: the record a new probe
// or test marker starts from.

#include "platform/archive.h"
#include "schematic/records/test_point_data.h"
#include "simulation/records/reserved.h"

class TCVelmoranthConfigData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCVelmoranthConfigData)
 public:
  // Both names empty; the two sizes 5 and 5, the three indices -1, and the
  // flag 1 in the test point's six stored values.
  TCVelmoranthConfigData();

  // The test point block, then the Reserved block.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCVelmoranthConfigData& other) { *this = other; }
  friend bool operator==(const TCVelmoranthConfigData&, const TCVelmoranthConfigData&) = default;

  TCReserved Reserved;
  TCTestPointData TestPoint;
};
