// The transistor, controlled-source, function, tube, block, amplifier and
// gate routines as a chain, the transformer copies, and library models of
// the controlled-source, line and switch types placed on these entries.
// Field values themselves are checked against the hand-made transcription.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "tests/builtin/defined_table_fixture.h"

namespace vel::testing {
namespace {

std::string RecordBytes(const TCSchematicObjectData& entry) {
  TCSchematicObjectData copy(entry);
  MemoryStream stream;
  Archive ar(stream, Archive::Mode::Store);
  copy.Serialize(ar);
  ar.Flush();
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

std::vector<std::string> PinNames(const TCSchematicObjectData& entry) {
  std::vector<std::string> names;
  for (const TCSchematicPinData& pin : entry.pins) names.push_back(pin.parts.at(0).text);
  return names;
}

class PartFamilyEntriesTest : public DefinedTableTest {
 protected:
  PartFamilyEntriesTest() { builtin::DefineBuiltinComponents(db_); }

  // Entry 1 is defined by no routine: it stands for an entry that holds
  // the common defaults only.
  void ResetToCommonDefaults(std::initializer_list<int> entries) {
    for (int entry : entries) db_.BuiltinEntryAt(entry) = db_.BuiltinEntryAt(1);
  }
};

// The transistor routine hands on to the controlled sources and to the
// function blocks and tubes, which end with the gates; the amplifier
// routine defines the larger blocks first.
TEST_F(PartFamilyEntriesTest, EachRoutineDefinesItsOwnEntriesAndThoseOfTheRoutinesItCalls) {
  const std::initializer_list<int> byTransistors = {45, 93, 120, 59, 67, 142, 139, 66, 86, 121, 110, 118, 100,
                                                    98, 101, 99, 107, 73, 83};
  const std::initializer_list<int> byAmplifiers = {123, 127, 128, 133, 85, 88, 68};
  ResetToCommonDefaults(byTransistors);
  ResetToCommonDefaults(byAmplifiers);

  builtin::DefineBuiltinBlocks6To10(db_);
  EXPECT_EQ(db_.BuiltinEntryAt(127).pins.size(), 10u);
  EXPECT_TRUE(db_.BuiltinEntryAt(128).pins.empty()) << "the 11-pin block belongs to the next routine";

  builtin::DefineBuiltinTransistors(db_);
  for (int entry : byTransistors) EXPECT_FALSE(db_.BuiltinEntryAt(entry).pins.empty()) << entry;
  for (int entry : {128, 133, 85, 88, 68}) EXPECT_TRUE(db_.BuiltinEntryAt(entry).pins.empty()) << entry;

  ResetToCommonDefaults({123, 127});
  builtin::DefineBuiltinAmplifiers(db_);
  for (int entry : byAmplifiers) EXPECT_FALSE(db_.BuiltinEntryAt(entry).pins.empty()) << entry;
  EXPECT_EQ(db_.BuiltinEntryAt(133).pins.size(), 16u);
  EXPECT_EQ(db_.BuiltinEntryAt(85).LabelAt(0).LabelLocationCount(), 2u) << "the layout pass ran last";
}

// Right after the controlled-source routine every transformer copy is its
// source, byte for byte; copies of copies included.
TEST_F(PartFamilyEntriesTest, TransformerCopiesSerialiseAsTheirSourcesRightAfterTheirRoutine) {
  ResetToCommonDefaults({59, 60, 61, 62, 64, 65, 66, 67, 90, 91, 139, 140, 141, 142, 143, 144, 145, 146, 147});
  builtin::DefineBuiltinControlledSources(db_);
  const std::string fourPin = RecordBytes(db_.BuiltinEntryAt(67));
  const std::string centreTapped = RecordBytes(db_.BuiltinEntryAt(142));
  ASSERT_EQ(db_.BuiltinEntryAt(67).pins.size(), 4u);
  ASSERT_EQ(db_.BuiltinEntryAt(142).pins.size(), 6u);
  ASSERT_NE(fourPin, centreTapped);
  for (int entry : {139, 140, 141, 147}) EXPECT_EQ(RecordBytes(db_.BuiltinEntryAt(entry)), fourPin) << entry;
  for (int entry : {143, 144, 145, 146}) {
    EXPECT_EQ(RecordBytes(db_.BuiltinEntryAt(entry)), centreTapped) << entry;
  }
  EXPECT_EQ(db_.BuiltinEntryAt(141).LabelAt(4).value, ".99");
  EXPECT_EQ(db_.BuiltinEntryAt(146).pins.at(1).parts.at(0).text, "ct1");
}

// A library model of a controlled-source, line or switch type is placed on
// the entry its type maps to, with the pins and designator template the
// entry defines.
TEST_F(PartFamilyEntriesTest, LibraryModelsOfSourceLineAndSwitchTypesTakeTheirEntrysPins) {
  const struct {
    const char* type;
    int entry;
    const char* designator;
    std::vector<std::string> pins;
  } cases[] = {
      {"E", 59, "E?", {"+o", "-o", "+i", "-i"}},  {"H", 60, "H?", {"+o", "-o", "+i", "-i"}},
      {"G", 61, "G?", {"+o", "-o", "+i", "-i"}},  {"F", 62, "F?", {"+o", "-o", "+i", "-i"}},
      {"LTRA", 64, "T?", {"+1", "-1", "+2", "-2"}}, {"SW", 65, "S?", {"Ra", "Rb", "+Vc", "-Vc"}},
      {"csw", 66, "S?", {"Ra", "Rb", "+Ic", "-Ic"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    TCSpiceParameters model;
    model.identity.name = "MINE_XN";
    model.identity.modelType = c.type;
    model.identity.kind = TCDataBaseIdInfo::kModel;
    const size_t labels = db_.BuiltinEntryAt(c.entry).LabelCount();
    ASSERT_EQ(db_.BuiltinEntryForModel(model), c.entry);
    const TCSchematicObjectData& entry = db_.BuiltinEntryAt(c.entry);
    EXPECT_EQ(PinNames(entry), c.pins);
    EXPECT_GE(entry.LabelCount(), labels);
    EXPECT_EQ(entry.LabelAt(3).text, c.designator);
    EXPECT_EQ(entry.model.identity.name, "MINE_XN");
  }
}

}  // namespace
}  // namespace vel::testing
