#pragma once
// The geometry summary of one line object: what the page's connectivity
// code needs to join and split wires without asking the object again. All
// positions are screen pixels (page units times the zoom).

#include <cstdint>
#include <string>

#include "platform/archive.h"
#include "platform/geometry.h"

class TCGraphicBitMapVectorObject;

class TCWireInfo : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCWireInfo)
 public:
  // Everything but the object, which a load leaves as it was.
  void Serialize(vel::Archive& ar) override;
  // Everything, the object included.
  void Copy(const TCWireInfo& other) { *this = other; }
  friend bool operator==(const TCWireInfo&, const TCWireInfo&) = default;

  vel::Rect rect;           // the object's rectangle, widened for straight wires
  vel::Point firstPoint;    // line start
  vel::Point secondPoint;   // line end
  vel::Point thirdPoint;    // a junction found by the connectivity code
  int32_t direction = 0;    // 5 horizontal, 6 vertical, 1 to 4 slanted
  int32_t linkIndex = 0;    // entry it is linked to in a wire list
  int32_t flagA = 0;
  int32_t flagB = 0;
  std::string text;
  TCGraphicBitMapVectorObject* object = nullptr;  // not owned
};

// Whether the two wires have an end point in common; `shared` is that point.
bool SharedWireEnd(const TCWireInfo& a, const TCWireInfo& b, vel::Point& shared);
// The same given each wire's two ends, for callers that keep the ends
// without a summary.
bool SharedWireEnd(vel::Point aFirst, vel::Point aSecond, vel::Point bFirst, vel::Point bSecond,
                   vel::Point& shared);
