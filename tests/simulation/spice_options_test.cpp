/*
 * Tests a table of simulator options: how one option is stored, what the built-in tables contain,
 * and how a loaded file is merged with them. A constructed record has empty tables.
 * BuildDefaultOptions fills them, and loading does so too when they are empty, after which the
 * rows in the file replace the built-in ones from the front. A shorter file therefore keeps the
 * later built-in rows and a longer one extends the table. A load that throws leaves the record as
 * it was.
 */
#include "simulation/records/spice_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/record_bytes.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// Constructing alone leaves the tables empty, so tests that need rows to work on start here.
TCBerklySpiceOptionsSetupData BuiltTable() {
  TCBerklySpiceOptionsSetupData options;
  options.BuildDefaultOptions();
  return options;
}

TEST(SpiceOptionsTest, OptionBlockOrderAndDefaults) {
  TCSpiceOptionsData option;
  // The name is stored third, after the description and the value text, followed by an eight-byte
  // value and a four-byte include flag.
  EXPECT_EQ(Store(option), ByteBuilder().Str("(Null)").Str("").Str("(Null)").F64(0).I32(0).bytes());
  const Bytes stored = ByteBuilder().Str("d").Str("GEAR").Str("METHOD").F64(2.5).I32(1).bytes();
  // Load returns how many bytes were left unread; 0 means the option used up its block exactly.
  EXPECT_EQ(Load(option, stored), 0u);
  EXPECT_EQ(option.Description, "d");
  EXPECT_EQ(option.ValueText, "GEAR");
  EXPECT_EQ(option.Name, "METHOD");
  EXPECT_EQ(option.Value, 2.5);
  EXPECT_EQ(option.Include, 1);
}

TEST(SpiceOptionsTest, ConstructedTablesAreEmptyUntilBuilt) {
  TCBerklySpiceOptionsSetupData options;
  EXPECT_TRUE(options.ValueOptions.empty());
  EXPECT_TRUE(options.FlagOptions.empty());
  // Pair (0, 0), selected flag row 0, two empty tables.
  EXPECT_EQ(Store(options), ByteBuilder().I16(0).U16(0).I32(0).I32(0).I32(0).bytes());
}

// Order matters as much as content, because stored rows carry on by position: row 8 is TEMP, and a
// row inserted before it would shift the later ones against existing files.
TEST(SpiceOptionsTest, BuiltTableInOrderWithItsIncludes) {
  const TCBerklySpiceOptionsSetupData options = BuiltTable();
  const std::vector<std::string> valueNames = {
      "VNTOL",     "ABSTOL",   "CHGTOL",    "RELTOL",     "PIVREL",     "PIVTOL",      "TRTOL",
      "TNOM",      "TEMP",     "ITL1",      "ITL2",       "ITL3",       "ITL4",        "ITL5",
      "ITL6",      "GMIN",     "DEFAD",     "DEFAS",      "DEFL",       "DEFW",        "ORDER",
      "GMINSTEPS", "SRCSTEPS", "RAMPTIME",  "MAXOPALTER", "MAXEVTITER", "CONVSTEP",    "CONVABSSTEP",
      "qvdesi",    "qvdesv",   "floatdata", "simwaittime", "VARGMIN"};
  ASSERT_EQ(options.ValueOptions.size(), 33u);
  // Gathering the marked names and comparing the whole list catches a row that is wrongly included
  // as well as one that is missing.
  std::vector<std::string> included;
  for (size_t i = 0; i < valueNames.size(); ++i) {
    EXPECT_EQ(options.ValueOptions[i].Name, valueNames[i]) << i;
    if (options.ValueOptions[i].Include != 0) included.push_back(options.ValueOptions[i].Name);
  }
  EXPECT_EQ(included, (std::vector<std::string>{"TEMP", "ITL1", "ITL2", "ITL4", "GMIN",
                                                "GMINSTEPS", "SRCSTEPS", "floatdata", "VARGMIN"}));
  struct ValueCase {
    size_t row;
    double value;
  };
  for (const ValueCase c : {ValueCase{0, 1e-6}, ValueCase{1, 1e-12}, ValueCase{2, 1e-15},
                            ValueCase{5, 1e-13}, ValueCase{8, 27}, ValueCase{9, 5000},
                            ValueCase{15, 1e-11}, ValueCase{23, 1e-10}, ValueCase{28, 10000},
                            ValueCase{31, 0}, ValueCase{32, 1}}) {
    EXPECT_EQ(options.ValueOptions[c.row].Value, c.value) << c.row;
  }
  // The blank at the end belongs to the description and is compared too.
  EXPECT_EQ(options.ValueOptions[7].Description, "Temperature at which model was made ");

  // The blank in front of BADMOS3 is part of the name.
  const std::vector<std::string> flagNames = {
      "METHOD", " BADMOS3", "KEEPOPINFO", "LIST", "TRYTOCOMPACT", "ACCT",      "NOMOD",
      "NOPAGE", "NODE",     "OPTS",       "RSHUNT", ".PROBE",     "NOOPALTER", "CONVLIMIT"};
  ASSERT_EQ(options.FlagOptions.size(), 14u);
  for (size_t i = 0; i < flagNames.size(); ++i) {
    EXPECT_EQ(options.FlagOptions[i].Name, flagNames[i]) << i;
    EXPECT_EQ(options.FlagOptions[i].Include, 0) << i;
    EXPECT_EQ(options.FlagOptions[i].Value, 0.0) << i;
  }
  // Flag options keep their setting as text while the number stays 0.
  EXPECT_EQ(options.FlagOptions[0].ValueText, "GEAR");
  EXPECT_EQ(options.FlagOptions[10].ValueText, "100Meg");
  EXPECT_EQ(options.FlagOptions[12].ValueText, "FALSE");
  EXPECT_EQ(options.FlagOptions[1].ValueText, "");
}

TEST(SpiceOptionsTest, BuildingKeepsLongerTablesAndUnnamedFields) {
  TCBerklySpiceOptionsSetupData options;
  // Seven rows more than the 33 built-in ones: building writes its own rows and leaves rows 33 to
  // 39 alone.
  options.ValueOptions.resize(40);
  options.ValueOptions[39].Name = "EXTRA";
  // Row 3 is RELTOL. Building replaces its value of 99 with 0.001 but does not touch its value
  // text, nor its include flag, because RELTOL is not among the options that building marks.
  options.ValueOptions[3].ValueText = "kept";
  options.ValueOptions[3].Include = 1;
  options.ValueOptions[3].Value = 99;
  // Building also puts the selection back to row 0.
  options.SelectedValueOption = 5;
  options.BuildDefaultOptions();
  EXPECT_EQ(options.ValueOptions.size(), 40u);
  EXPECT_EQ(options.ValueOptions[39].Name, "EXTRA");
  EXPECT_EQ(options.ValueOptions[3].ValueText, "kept");
  EXPECT_EQ(options.ValueOptions[3].Include, 1) << "unmarked rows keep their include";
  EXPECT_EQ(options.ValueOptions[3].Value, 0.001);
  EXPECT_EQ(options.SelectedValueOption, 0);
}

TEST(SpiceOptionsTest, SelectionPairIsTwo16BitHalves) {
  TCBerklySpiceOptionsSetupData options;
  // The low half of 0x18001 is 0x8001. Read back as a signed 16-bit number that is 32769 - 65536 =
  // -32767, so a selection this large does not survive a round trip.
  options.SelectedValueOption = 0x18001;  // above 32767: only the low 16 bits go
  // The flag is reduced to 0 or 1 in both directions: 5 is written as 1 here, and a 5 in the file
  // below loads as 1.
  options.NodesetFromTransient = 5;
  options.SelectedFlagOption = 3;
  const Bytes bytes = Store(options);
  EXPECT_EQ(bytes, ByteBuilder().U16(0x8001).U16(1).I32(3).I32(0).I32(0).bytes());
  TCBerklySpiceOptionsSetupData loaded;
  Load(loaded, ByteBuilder().U16(0x8001).U16(5).I32(3).I32(0).I32(0).bytes());
  EXPECT_EQ(loaded.SelectedValueOption, -32767) << "sign-extended from 16 bits";
  EXPECT_EQ(loaded.NodesetFromTransient, 1);
  EXPECT_EQ(loaded.SelectedFlagOption, 3);
}

TEST(SpiceOptionsTest, ShorterFileKeepsTheLaterBuiltInOptions) {
  TCBerklySpiceOptionsSetupData written = BuiltTable();
  // None of the values checked below is -1 by default, so -1 marks a row that came from the file.
  for (TCSpiceOptionsData& option : written.ValueOptions) option.Value = -1.0;
  written.ValueOptions.resize(30);
  const Bytes bytes = Store(written);

  TCBerklySpiceOptionsSetupData loaded;  // tables empty: loading builds them
  EXPECT_EQ(Load(loaded, bytes), 0u);
  ASSERT_EQ(loaded.ValueOptions.size(), 33u);
  // Rows 0 to 29 come from the file; rows 30 to 32 are the built-in ones that the file lacks.
  for (size_t i = 0; i < 30; ++i) EXPECT_EQ(loaded.ValueOptions[i].Value, -1.0) << i;
  EXPECT_EQ(loaded.ValueOptions[30].Name, "floatdata");
  EXPECT_EQ(loaded.ValueOptions[30].Include, 1);
  EXPECT_EQ(loaded.ValueOptions[31].Name, "simwaittime");
  EXPECT_EQ(loaded.ValueOptions[32].Name, "VARGMIN");
  EXPECT_EQ(loaded.ValueOptions[32].Value, 1.0);
}

TEST(SpiceOptionsTest, LongerFileGrowsTheTable) {
  TCBerklySpiceOptionsSetupData written = BuiltTable();
  // Rows 33 to 39 are new, default-constructed options, and the last one gets a name to show that
  // the whole tail is read.
  written.ValueOptions.resize(40);
  written.ValueOptions[39].Name = "NEWOPT";
  const Bytes bytes = Store(written);
  TCBerklySpiceOptionsSetupData loaded;
  Load(loaded, bytes);
  ASSERT_EQ(loaded.ValueOptions.size(), 40u);
  EXPECT_EQ(loaded.ValueOptions[39].Name, "NEWOPT");
}

TEST(SpiceOptionsTest, LeadingBlankAndWholeTableRoundTrip) {
  TCBerklySpiceOptionsSetupData written = BuiltTable();
  // Changes in both tables and in the selection make sure that a loaded record which merely
  // rebuilt its defaults would not compare equal.
  written.FlagOptions[1].Include = 1;
  written.ValueOptions[4].Value = 0.5;
  written.SelectedValueOption = 12;
  const Bytes bytes = Store(written);
  TCBerklySpiceOptionsSetupData loaded;
  EXPECT_EQ(Load(loaded, bytes), 0u);
  EXPECT_EQ(loaded.FlagOptions[1].Name, " BADMOS3");
  EXPECT_EQ(loaded, written);

  TCBerklySpiceOptionsSetupData copy;
  copy.Copy(written);
  EXPECT_EQ(copy, written);
  TCBerklySpiceOptionsSetupData constructed(written);
  EXPECT_EQ(constructed, written);
}

TEST(SpiceOptionsTest, DamagedTableLeavesTheOptionsAsTheyWere) {
  TCBerklySpiceOptionsSetupData options = BuiltTable();
  // With 42 in place of the default, falling back to freshly built tables would show as a
  // difference.
  options.ValueOptions[0].Value = 42;
  const TCBerklySpiceOptionsSetupData before = options;
  struct Case {
    Bytes bytes;
    const char* why;
  };
  // The flag table comes before the value table. The cases fail at different depths: at the flag
  // count, inside the first value option, and before the header is complete.
  const std::vector<Case> cases = {
      {ByteBuilder().I16(0).U16(0).I32(0).I32(1000000).bytes(), "a million flag options"},
      {ByteBuilder().I16(0).U16(0).I32(0).I32(0).I32(1).Str("d").bytes(), "an option cut short"},
      {ByteBuilder().I16(0).bytes(), "the selection pair cut short"},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(Load(options, c.bytes), vel::ArchiveException) << c.why;
    // The same record goes through all the cases, so each failed load must leave it intact for the
    // next one.
    EXPECT_EQ(options, before) << c.why;
  }
}

}  // namespace
