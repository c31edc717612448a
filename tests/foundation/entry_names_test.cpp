// Corner suffixes, renaming and the grouping of binned models by name.
#include "foundation/entry_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"

namespace {

// Builds an entry whose lines are stored as item names with value 0, which is how text entries
// such as subcircuits hold their source. For a model the same strings stand for parameter names.
TCSpiceParameters Entry(int32_t kind, const std::string& keyword, const std::string& name,
                        std::vector<std::string> lines = {}) {
  TCSpiceParameters entry;
  entry.identity.kind = kind;
  entry.identity.keyword = keyword;
  entry.identity.name = name;
  for (std::string& line : lines) entry.items.emplace_back(std::move(line), 0.0);
  return entry;
}

// The order of calls on one entry matters here. The suffixed name goes first and sets cornerModel
// and grade; the bare D1 then takes its suffix from those two fields. With "_MS", q1_ms comes back
// unchanged in lower case and D1 becomes D1_MS, since generated suffixes are in upper case.
TEST(EntryNamesTest, EveryOneOfTheNineSuffixesIsRecognisedInAnyCaseAndBecomesTheDefault) {
  for (const CornerSuffix& row : kCornerSuffixes) {
    const std::string upper(row.text);
    std::string lower = upper;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    SCOPED_TRACE(upper);

    TCSpiceParameters entry;
    // Lower case: the reader meets names as the library author wrote them.
    EXPECT_EQ(entry.ApplyCornerSuffix("q1" + lower), "q1" + lower);
    EXPECT_EQ(entry.identity.cornerModel, row.cornerModel);
    EXPECT_EQ(entry.identity.grade, row.grade);
    // The next name without a suffix takes the one just seen.
    EXPECT_EQ(entry.ApplyCornerSuffix("D1"), "D1" + upper);
    EXPECT_EQ(MakeCornerSuffix(row.cornerModel, row.grade), upper);

    // The variant of another corner is found by swapping the suffix.
    EXPECT_EQ(ReplaceCornerSuffix("NCH.1_XN", upper), "NCH.1" + upper);
  }
}

// A suffix is recognised only as an underscore followed by a known corner letter and a known grade
// letter at the end of the name. If one of the three does not fit, the text is kept as part of the
// name and a full suffix is appended, so Q1_XA becomes Q1_XA_XN rather than having its grade
// corrected.
TEST(EntryNamesTest, ApplyCornerSuffixOnNewEntriesAndNamesThatOnlyLookSuffixed) {
  struct Case {
    std::string name;
    std::string expected;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"Q1", "Q1_XN", "a new entry is the nominal X/N model"},
      {"", "_XN", "an empty name still gets a suffix"},
      {"XN", "XN_XN", "two characters cannot hold a suffix"},
      {"_XN", "_XN", "a name that is nothing but a suffix"},
      {"Q1XN", "Q1XN_XN", "the underscore belongs to the suffix"},
      {"Q1_XA", "Q1_XA_XN", "an unknown grade letter is no suffix"},
      {"Q1_AN", "Q1_AN_XN", "an unknown corner letter is no suffix"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // A fresh entry for each case is needed because a recognised suffix would change the default
    // for the names after it.
    TCSpiceParameters entry;
    EXPECT_EQ(entry.ApplyCornerSuffix(c.name), c.expected);
    // Both indexes stay at 1, the nominal X/N pair, whether the suffix was read from the name or
    // appended.
    EXPECT_EQ(entry.identity.cornerModel, 1);
    EXPECT_EQ(entry.identity.grade, 1);
  }
}

TEST(EntryNamesTest, IndexesOutsideTheTableGiveTheLastLetters) {
  // Values too high and too low are treated alike: 7 gives the last corner letter U and -1 gives
  // the last grade letter S, so a bad index never reads outside the table.
  EXPECT_EQ(MakeCornerSuffix(7, -1), "_US");
  TCSpiceParameters entry;
  entry.identity.cornerModel = -3;
  entry.identity.grade = 9;
  EXPECT_EQ(entry.ApplyCornerSuffix("R1"), "R1_US");
  // Appending a suffix leaves the indexes as they were.
  EXPECT_EQ(entry.identity.cornerModel, -3);
  EXPECT_EQ(entry.identity.grade, 9);
}

// A suffix takes three characters, so a name shorter than that has nothing to swap and is returned
// as it is, without an error. Callers cannot tell from the result alone that no variant name was
// made.
TEST(EntryNamesTest, ShortNamesAreLeftAloneByTheSuffixHelpers) {
  EXPECT_EQ(ReplaceCornerSuffix("AB", "_MS"), "AB");
  EXPECT_EQ(NominalVariantName("Q1_MS"), "Q1_XN");
  EXPECT_EQ(NominalVariantName("Q"), "Q");
  EXPECT_FALSE(HasCornerSuffix(""));
  EXPECT_TRUE(HasCornerSuffix("a_us"));
}

TEST(EntryNamesTest, RenameRewritesTheHeaderOfTextEntriesOnly) {
  struct Case {
    TCSpiceParameters entry;
    std::string newName;
    std::string expectedName;
    std::vector<std::string> expectedLines;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {Entry(TCDataBaseIdInfo::kSubcircuit, "SUBCKT", "AMP_XN",
             {".SUBCKT AMP_XN IN OUT params: G=10", ".ENDS"}),
       "AMP_XS", "AMP_XS", {".SUBCKT AMP_XS IN OUT params: G=10", ".ENDS"},
       "pins and parameters stay as written"},
      {Entry(TCDataBaseIdInfo::kSubcircuit, "SUBCKT", "AMP_XN", {".SUBCKT\tAMP_XN 1 2\t3"}),
       "AMP_XS", "AMP_XS", {".SUBCKT AMP_XS 1 2\t3"},
       "a tab after the keyword separates it from the name: no pin is lost"},
      {Entry(TCDataBaseIdInfo::kSubcircuit, "SUBCKT", "AMP_XN", {".subckt amp"}),
       "B_XN", "B_XN", {".SUBCKT B_XN "}, "a header without pins keeps its trailing blank"},
      {Entry(TCDataBaseIdInfo::kLibraryBlock, "LIB", "TT_XN", {".Lib TT_XN", ".EndL"}),
       "FF_XN", "FF_XN", {".LIB FF_XN ", ".EndL"}, "library blocks name themselves in line 0"},
      {Entry(TCDataBaseIdInfo::kModel, "MODEL", "Q1_XN", {"IS"}), "Q2_XN", "Q2_XN", {"IS"},
       "a model's items are parameters, not lines"},
      {Entry(TCDataBaseIdInfo::kModel, "MODEL", "Q1_XN"), "Q2_XN", "Q2_XN", {},
       "a model without items still takes the name"},
      {Entry(TCDataBaseIdInfo::kSubcircuit, "SUBCKT", "AMP_XN"), "B_XN", "AMP_XN", {},
       "a subcircuit without lines is left unchanged"},
      {Entry(TCDataBaseIdInfo::kNoModel, "", "X"), "Y", "X", {},
       "no model, no lines: unchanged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Rename works in place, so the case table is copied from and stays const.
    TCSpiceParameters entry = c.entry;
    entry.Rename(c.newName);
    EXPECT_EQ(entry.identity.name, c.expectedName);
    std::vector<std::string> lines;
    // For text entries the item name is the whole source line, so this collects the text as it
    // would be written out.
    for (const TCNameValueData& item : entry.items) lines.push_back(item.name);
    EXPECT_EQ(lines, c.expectedLines);
  }
}

// The indexes in the table follow this insertion order: 0 NCH.1_XN, 1 PCH.1_XN, 2 nch.2_xn, 3
// NCH.3_MS, 4 NCH_XN. A search for NCH.7_XN from 1 compares the key NCH_XN with PCH_XN at 1, then
// matches at 2. From 3 it meets NCH_MS and NCH_XN_XN and gives -1.
TEST(EntryNamesTest, FindNextBinGroupsByStemAndSuffix) {
  TCSpiceParametersList list;
  for (const char* name : {"NCH.1_XN", "PCH.1_XN", "nch.2_xn", "NCH.3_MS", "NCH_XN"}) {
    list.entries.push_back(Entry(TCDataBaseIdInfo::kModel, "MODEL", name));
  }
  struct Case {
    std::string name;
    int start;
    int expected;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"NCH.7_XN", 0, 0, "the bin number does not matter"},
      {"NCH.7_XN", 1, 2, "the search starts at the start index; case does not matter"},
      {"NCH.7_XN", 3, -1, "an unbinned NCH_XN keeps its suffix in its key: not a bin"},
      {"NCH.7_MS", 0, 3, "another corner is another group"},
      {"NCH.7_XN", 5, -1, "a start at the count finds nothing"},
      {"NCH.7_XN", 99, -1, "a start past the count finds nothing"},
      {"NCH.7_XN", -4, 0, "a negative start searches from the beginning"},
      {"NMOS.1_XN", 0, -1, "no entry with that stem"},
      {"", 0, -1, "an empty name matches no entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(list.FindNextBin(c.name, c.start), c.expected);
  }
  // The key is the upper-case text before the last dot followed by the last three characters, so
  // the bin number between them drops out.
  EXPECT_EQ(BinKey("NCH.1_XN"), "NCH_XN");
  EXPECT_EQ(BinKey("a.b.c_xs"), "A.B_XS");
  // Without a dot the whole name is the stem and the suffix is added again. This doubling keeps an
  // unbinned NCH_XN out of the group of NCH.1_XN, whose key is NCH_XN.
  EXPECT_EQ(BinKey("nch_xn"), "NCH_XN_XN");
  // A name shorter than a suffix serves as both stem and suffix, hence AB twice.
  EXPECT_EQ(BinKey("ab"), "ABAB");
}

}  // namespace
