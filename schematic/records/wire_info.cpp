#include "schematic/records/wire_info.h"

VEL_IMPLEMENT_SERIAL(TCWireInfo, 100)

void TCWireInfo::Serialize(vel::Archive& ar) {
  ar.Transfer(rect);
  ar.Transfer(firstPoint);
  ar.Transfer(secondPoint);
  ar.Transfer(thirdPoint);
  ar.Transfer(direction);
  ar.Transfer(linkIndex);
  ar.Transfer(flagA);
  ar.Transfer(flagB);
  ar.Transfer(text);
}

bool SharedWireEnd(const TCWireInfo& a, const TCWireInfo& b, vel::Point& shared) {
  for (vel::Point p : {a.firstPoint, a.secondPoint}) {
    if (p == b.firstPoint || p == b.secondPoint) {
      shared = p;
      return true;
    }
  }
  return false;
}
