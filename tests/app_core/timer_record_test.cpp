// The timer record a file may name: three ints in its stored form (the
// period last, 100 when new), the working ints never stored, and the
// class known by name once the shell registers its records.

#include <gtest/gtest.h>

#include "app/core/timer_record.h"
#include "platform/serializable.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::testing::Bytes;

TEST(TimerRecordTest, ANewTimerStoresZeroZeroAndAPeriodOf100) {
  TCTimer timer;
  EXPECT_EQ(vel::testing::Store(timer), Bytes({0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0}));
}

TEST(TimerRecordTest, OnlyTheThreeStoredIntsTravelThroughAFile) {
  TCTimer written;
  written.Id = 1;
  written.Flags = -2;
  written.Period = 250;
  written.Elapsed = 7;
  written.Ticks = 8;
  written.Running = 1;
  TCTimer read;
  EXPECT_EQ(vel::testing::Load(read, vel::testing::Store(written)), 0u) << "twelve bytes, all read";
  EXPECT_EQ(read.Id, 1);
  EXPECT_EQ(read.Flags, -2);
  EXPECT_EQ(read.Period, 250);
  EXPECT_EQ(read.Elapsed, 0);
  EXPECT_EQ(read.Ticks, 0);
  EXPECT_EQ(read.Running, 0);
}

TEST(TimerRecordTest, TheShellRegistersTheTimerWithSchemaOne) {
  RegisterShellClasses();
  const vel::ClassRegistry::Entry* entry = vel::ClassRegistry::Instance().Find("TCTimer");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->runtimeClass->schema, 1);
  EXPECT_NE(dynamic_cast<TCTimer*>(entry->create().get()), nullptr);
}

}  // namespace
