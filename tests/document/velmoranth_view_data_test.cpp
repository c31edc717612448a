/*
 * Checks the stored form of a view's data record by comparing its bytes with sequences built by
 * hand. The first two tests pin the defaults and the field order, storing and loading the record
 * directly. The last goes through an archive, which puts a class header before the fields and
 * creates the object anew on reading.
 */
#include "document/records/velmoranth_view_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/archive_exception.h"
#include "platform/byte_stream.h"
#include "platform/serializable.h"
#include "schematic/schematic_manager.h"
#include "tests/support/record_bytes.h"

namespace vel::testing {
namespace {

TEST(VelmoranthViewDataTest, ViewDefaultsInTheirFileForm) {
  TCVelmoranthViewData data;
  data.ApplyViewDefaults();
  // Same field order as in the load test below: last point, page id, page name, view mode, then
  // the five sizes.
  const Bytes expected = ByteBuilder()
                             .Pt(0, 0)
                             .I32(-1)
                             .Str("")
                             .I32(0)
                             .Pt(8181, 8181)
                             .Pt(128, 128)
                             .Pt(8, 8)
                             .Pt(0, 0)
                             .Pt(0, 0)
                             .bytes();
  EXPECT_EQ(Store(data), expected);
}

TEST(VelmoranthViewDataTest, EveryFieldLoadsInOrderAndTheManagerStays) {
  // Neighbouring fields hold different values, so a swapped pair fails, and none equals its
  // default: the page id is 4, not -1.
  const Bytes bytes = ByteBuilder()
                          .Pt(31, -7)
                          .I32(4)
                          .Str("Amplifier")
                          .I32(9)
                          .Pt(1600, 1200)
                          .Pt(200, 150)
                          .Pt(10, 12)
                          .Pt(3, 4)
                          .Pt(5, 6)
                          .bytes();
  TCVelmoranthViewData data;
  data.ApplyViewDefaults();
  TCSchematicManager manager;
  data.m_pManager = &manager;
  // Neither the manager nor this point is in the bytes, so both must come through the load
  // unchanged.
  data.m_buttonDownPoint = {77, 88};
  EXPECT_EQ(Load(data, bytes), 0u);
  EXPECT_EQ(data.m_lastPoint, (Point{31, -7}));
  EXPECT_EQ(data.m_pageId, 4);
  EXPECT_EQ(data.m_pageName, "Amplifier");
  EXPECT_EQ(data.m_viewMode, 9);
  EXPECT_EQ(data.m_totalSize, (Size{1600, 1200}));
  EXPECT_EQ(data.m_pageSize, (Size{200, 150}));
  EXPECT_EQ(data.m_lineSize, (Size{10, 12}));
  EXPECT_EQ(data.m_spareSize1, (Size{3, 4}));
  EXPECT_EQ(data.m_spareSize2, (Size{5, 6}));
  EXPECT_EQ(data.m_pManager, &manager);
  EXPECT_EQ(data.m_buttonDownPoint, (Point{77, 88}));
  // And back to the same bytes.
  EXPECT_EQ(Store(data), bytes);

  // One byte less cuts into the last size, and the load must throw rather than accept a partial
  // record.
  TCVelmoranthViewData shortRead;
  EXPECT_THROW(Load(shortRead, Bytes(bytes.begin(), bytes.end() - 1)), ArchiveException);
}

TEST(VelmoranthViewDataTest, IsCreatedByClassNameWithSchema100) {
  ClassRegistry::Instance().Register<TCVelmoranthViewData>();
  TCVelmoranthViewData data;
  data.ApplyViewDefaults();
  data.m_pageName = "Filter";
  MemoryStream out;
  {
    // The inner scope ends the storing archive before its bytes are examined.
    Archive ar(out, Archive::Mode::Store);
    ar.WriteObject(&data);
  }
  // A new class: 0xFFFF, schema 100, the name's length and the name.
  const Bytes head = ByteBuilder().U16(0xFFFF).U16(100).U16(20).bytes();
  // Guards the iterators below: three 16-bit values take bytes 0 to 5, the 20 letters of the name
  // bytes 6 to 25.
  ASSERT_GE(out.Bytes().size(), head.size() + 20);
  EXPECT_TRUE(std::equal(head.begin(), head.end(), out.Bytes().begin()));
  EXPECT_EQ(std::string(out.Bytes().begin() + 6, out.Bytes().begin() + 26), "TCVelmoranthViewData");

  MemoryStream in(out.Bytes());
  Archive ar(in, Archive::Mode::Load);
  auto loaded = ar.ReadOwnedObject<TCVelmoranthViewData>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->m_pageName, "Filter");
  EXPECT_EQ(loaded->m_totalSize, (Size{8181, 8181}));
}

}  // namespace
}  // namespace vel::testing
