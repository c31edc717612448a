#pragma once
// Where a frame window sits: the 44 bytes of a stored window placement
// (length, flags, show command, minimised and maximised positions, the
// normal rectangle), as schematic files keep the first page's frame.

#include <cstdint>

#include "platform/geometry.h"

namespace vel {

struct WindowPlacement {
  static constexpr uint32_t kByteSize = 44;
  enum ShowCommand : uint32_t { kHidden = 0, kShowNormal = 1, kShowMinimised = 2, kShowMaximised = 3 };

  uint32_t length = kByteSize;
  uint32_t flags = 0;
  uint32_t showCommand = kShowNormal;
  Point minPosition{-1, -1};
  Point maxPosition{-1, -1};
  Rect normalPosition;

  // Where none is known: flags 1, hidden, no positions, 600 x 400.
  static WindowPlacement Default() {
    WindowPlacement placement;
    placement.flags = 1;
    placement.showCommand = kHidden;
    placement.normalPosition = Rect{0, 0, 600, 400};
    return placement;
  }

  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

}  // namespace vel
