/*
 * Checks how model type names become sweep kinds, by two routes: directly from the name, or
 * through an index that a registered lookup gives for it. The lookup is global state, so the tests
 * swap in a table or null through a scope guard that puts the former one back.
 */
#include "simulation/records/sweep_kind.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The library's device-quantity table as the test needs it.
class TableDouble final : public DeviceTypeIndexLookup {
 public:
  explicit TableDouble(std::map<std::string, int> table) : table_(std::move(table)) {}
  int DeviceTypeIndexOfName(std::string_view typeName) const override {
    const auto it = table_.find(std::string(typeName));
    // Returns 0 for a missing name as for a stored 0, so "unknown" and "A0" both end as kind 3.
    return it == table_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, int> table_;
};

class ScopedLookup {
 public:
  explicit ScopedLookup(DeviceTypeIndexLookup* lookup)
      : previous_(RegisterDeviceTypeIndexLookup(lookup)) {}
  ~ScopedLookup() { RegisterDeviceTypeIndexLookup(previous_); }

 private:
  DeviceTypeIndexLookup* previous_;
};

TEST(SweepKindTest, ModelTypeToSweepKind) {
  struct Case {
    const char* type;
    int kind;
  };
  // Case is ignored but the whole name must match: "npn" gives 9, "NPNX" falls to 3.
  for (const Case& c : {Case{"NPN", 9},  Case{"npn", 9},  Case{"PNP", 10}, Case{"NMOS", 13},
                        Case{"pmos", 14}, Case{"NJF", 11}, Case{"PJF", 11}, Case{"nmf", 11},
                        Case{"PMF", 12}, Case{"URC", 1},  Case{"CAP", 1},  Case{"res", 1},
                        Case{"IND", 1},  Case{"D", 3},    Case{"", 3},     Case{"NPNX", 3}}) {
    EXPECT_EQ(ModelTypeToSweepKind(c.type), c.kind) << c.type;
  }
}

TEST(SweepKindTest, GetSweepKindOfModelMapsTheLibraryIndex) {
  TableDouble table({{"A0", 0}, {"A2", 2}, {"A3", 3}, {"A6", 6}, {"A8", 8}, {"A11", 11},
                     {"A15", 15}, {"A12", 12}, {"A16", 16}, {"A5", 5}, {"A20", 20}});
  // Declared after the table, so it is destroyed first and the global pointer never outlives its
  // target.
  ScopedLookup registered(&table);
  struct Case {
    const char* type;
    int kind;
  };
  for (const Case& c : {Case{"A0", 3}, Case{"unknown", 3}, Case{"A2", 1}, Case{"A3", 1},
                        Case{"A6", 1}, Case{"A8", 9}, Case{"A11", 13}, Case{"A15", 13},
                        Case{"A12", 14}, Case{"A16", 14}, Case{"A5", 5}, Case{"A20", 20}}) {
    EXPECT_EQ(GetSweepKindOfModel(c.type), c.kind) << c.type;
  }
}

TEST(SweepKindTest, WithoutALibraryEveryTypeIsUnknown) {
  ScopedLookup none(nullptr);
  EXPECT_EQ(GetSweepKindOfModel("NPN"), 3);
}

}  // namespace
