#pragma once
// The oracle for a page's connection dots: every wire's dots equal those a
// pass over the whole page gives, worked out again on a copy of the page
// read from its stored objects. (Making the copy's objects moves the
// shared geometry count: the page's next dot pass walks the whole page.)

#include <gtest/gtest.h>

#include <cstddef>

#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace vel::testing {

inline void ExpectDotsOfAWholePagePass(TCSchematicManager& page) {
  MemoryStream stored;
  {
    Archive ar(stored, Archive::Mode::Store);
    page.SerializeObjects(ar);
  }
  MemoryStream file(stored.Bytes());
  Archive ar(file, Archive::Mode::Load);
  TCSchematicManager copy;
  copy.SetZoom(page.GetZoom());
  copy.SerializeObjects(ar);
  ASSERT_EQ(copy.GetObjectCount(), page.GetObjectCount());
  copy.MarkWireEnds();
  size_t dots = 0;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& wire = page.GetObjectAt(i);
    if (!wire.IsWire()) continue;
    const TCSchematicObject& fresh = copy.GetObjectAt(i);
    for (size_t end = 0; end < 2; ++end) {
      dots += wire.record.LabelAt(end).visible != 0 ? 1 : 0;
      EXPECT_EQ(wire.record.LabelAt(end).visible, fresh.record.LabelAt(end).visible)
          << "wire " << wire.lineStart.x << "," << wire.lineStart.y << " to " << wire.lineEnd.x
          << "," << wire.lineEnd.y << ", end " << end;
    }
  }
  EXPECT_GT(dots, 0u);
}

}  // namespace vel::testing
