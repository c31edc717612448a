// The device quantity table through the lookups that probes and
// operating-point labels use.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/builtin/defined_table_fixture.h"

namespace vel::testing {
namespace {

class DeviceQuantityTableTest : public DefinedTableTest {
 protected:
  DeviceQuantityTableTest() { DefineAndName(db_); }
};

TEST_F(DeviceQuantityTableTest, TypesAreFoundUpperCasedAndUnknownOnesFallBackToRowZero) {
  // Case is ignored, so npn and NPN share row 9. An empty name and an unknown one both give 0, so
  // a result of 0 does not tell them apart.
  const struct {
    const char* type;
    int row;
  } cases[] = {{"npn", 9}, {"NPN", 9}, {"r", 1}, {"NMOS", 13}, {"VSRC", 23}, {"vdc", 24},
               {"ISFFM", 35}, {"A", 22}, {"T", 37}, {"", 0}, {"unknown", 0}, {"X", 0}};
  for (const auto& c : cases) EXPECT_EQ(db_.DeviceTypeIndexOfName(c.type), c.row) << '"' << c.type << '"';
}

TEST_F(DeviceQuantityTableTest, EntriesFindTheirQuantitiesThroughTheirModelType) {
  const struct {
    int entry;
    std::vector<std::string> names;
  } cases[] = {{35, {"i", "-i", "p"}},
               {40, {"id", "-id", "p", "gd", "vd"}},
               {43, {"ic", "ib", "ie", "is", "p", "gm", "vbe", "vce", "gpi", "go"}},
               {29, {"i", "-i", "p"}},
               {119, {"i", "i"}}};  // no type: one current per pin
  for (const auto& c : cases) {
    std::vector<std::string> names;
    EXPECT_TRUE(db_.GetDeviceQuantityNames(&db_.BuiltinEntryAt(c.entry), names)) << c.entry;
    EXPECT_EQ(names, c.names) << c.entry;
  }
  std::vector<std::string> names;
  // A known type may still have no names: the lookup then returns false instead of falling back to
  // one current per pin.
  EXPECT_FALSE(db_.GetDeviceQuantityNames(&db_.BuiltinEntryAt(112), names)) << "row T names none";
}

TEST_F(DeviceQuantityTableTest, SourceRowsFollowTheSourceEntriesAsTheyStandWhenBuilt) {
  // Row 24 takes its type from entry 23 at the moment of building. After the rebuild the old name
  // VDC, found in row 24 before, gives 0.
  db_.BuiltinEntryAt(23).model.identity.modelType = "VDCX";
  builtin::BuildDeviceQuantityTable(db_);
  EXPECT_EQ(db_.DeviceQuantityRow(24)->typeName, "VDCX");
  EXPECT_EQ(db_.DeviceTypeIndexOfName("VDC"), 0);
  EXPECT_EQ(db_.DeviceQuantityRow(36)->typeName, "");
  // Row 17 counts 3 but holds two names, so the count cannot serve as the size of the list.
  EXPECT_EQ(db_.DeviceQuantityCount(17), 3) << "a bound larger than the two names";
}

}  // namespace
}  // namespace vel::testing
