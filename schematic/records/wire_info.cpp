/*
 * Transfers a wire's summary to and from an archive, and finds an end point two wires share.
 */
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
  return SharedWireEnd(a.firstPoint, a.secondPoint, b.firstPoint, b.secondPoint, shared);
}

bool SharedWireEnd(vel::Point aFirst, vel::Point aSecond, vel::Point bFirst, vel::Point bSecond,
                   vel::Point& shared) {
  // The first wire's start is tried first, so it wins when both ends match; without a match
  // `shared` keeps its old value.
  for (vel::Point p : {aFirst, aSecond}) {
    if (p == bFirst || p == bSecond) {
      shared = p;
      return true;
    }
  }
  return false;
}
