// Looking up, changing and evaluating the items of SPICE parameter sets,
// and finding entries in a model library list.
#include "foundation/spice_parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/expression_evaluator.h"
#include "foundation/spice_parameters_list.h"
#include "foundation/spice_value.h"
#include "tests/foundation/spice_entry_helpers.h"
#include "tests/foundation/spice_parameters_printers.h"

namespace {

TCNameValueData Numeric(const std::string& name, double value) { return TCNameValueData(name, value); }

using vel::testing::TextItem;

// Leaves hasExpressions at its default even when text items are passed in, so a test that depends
// on it has to set it.
TCSpiceParameters Model(const std::string& modelType, std::vector<TCNameValueData> items) {
  TCSpiceParameters entry;
  entry.identity.kind = TCDataBaseIdInfo::kModel;
  entry.identity.name = "M1_XN";
  entry.identity.modelType = modelType;
  entry.items = std::move(items);
  return entry;
}

// The evaluator is process-wide: every test starts and ends without
// variables.
class SpiceParametersTest : public ::testing::Test {
 protected:
  // Without this, a variable such as beta=100 from one test could give a value to {beta} in the
  // next, and results would depend on the order of the tests.
  void SetUp() override { ClearVariables(); }
  void TearDown() override { ClearVariables(); }
};

TEST_F(SpiceParametersTest, CopyTakesEverythingAndCopyHeaderLeavesItemsAndStrings) {
  TCSpiceParameters source = Model("npn", {Numeric("IS", 1e-15), TextItem("BF", "{b}")});
  // The fields from here on get values chosen to differ from a fresh entry's, hasValues 0 instead
  // of 1 for example, so that a field forgotten by Copy makes the comparison fail.
  source.items[0].enabled = false;
  source.markFlag = 1;
  source.hasExpressions = true;
  source.spareInt1 = 3;
  source.spareInt2 = 4;
  source.hasValues = 0;
  source.treeItem = 77;
  source.stringList = {"x"};
  source.assignmentContext = "b=2";
  source.subcktModelType = "SUB";
  source.identity.symbolName = "Q";

  TCSpiceParameters copy;
  // The junk item must be gone afterwards: Copy replaces the items and does not append to them.
  copy.items = {Numeric("junk", 1)};
  copy.Copy(source);
  EXPECT_EQ(copy, source);
  EXPECT_EQ(TCSpiceParameters(source), source);

  TCSpiceParameters header = Model("d", {Numeric("N", 2)});
  header.stringList = {"mine"};
  header.CopyHeader(source);
  // Only the items and the string list stay the target's own. The tree item, the assignment
  // context and has-expressions do travel, so CopyHeader takes more than the stored header form
  // holds.
  TCSpiceParameters expected = source;
  expected.items = {Numeric("N", 2)};
  expected.stringList = {"mine"};
  EXPECT_EQ(header, expected);
}

// The answer is the index into the items, or -1 if no name matches as a whole. "is" fits both item
// 0 and item 2, and the lower index is returned.
TEST_F(SpiceParametersTest, FindParameterIgnoresCaseAndTakesTheFirst) {
  const TCSpiceParameters entry =
      Model("npn", {Numeric("IS", 1), Numeric("bf", 2), Numeric("Is", 3), Numeric("", 4)});
  struct Case {
    const char* name;
    int index;
    const char* why;
  };
  const Case cases[] = {
      {"is", 0, "lower case finds upper case"},
      {"BF", 1, "upper case finds lower case"},
      {"IS", 0, "the first of two equal names wins"},
      {"I", -1, "a prefix is no match"},
      {"ISX", -1, "a longer name is no match"},
      {"", 3, "an empty name matches an item without name"},
  };
  for (const Case& c : cases) EXPECT_EQ(entry.FindParameter(c.name), c.index) << c.why;
}

// The guard needs all three at once: a model type of exactly nmos or pmos, a name of l or w in
// either case, and a value equal to zero. Negative zero compares equal to zero and is refused too.
TEST_F(SpiceParametersTest, SetValueRefusesZeroLengthOrWidthOfMosModels) {
  struct Case {
    const char* modelType;
    const char* name;
    double value;
    bool accepted;
    const char* why;
  };
  const Case cases[] = {
      {"nmos", "l", 0.0, false, "zero length of an nmos"},
      {"nmos", "L", 0.0, false, "the name is compared in lower case"},
      {"pmos", "W", 0.0, false, "zero width of a pmos"},
      {"pmos", "w", -0.0, false, "negative zero is zero"},
      {"NMOS", "L", 0.0, true, "the model type is compared exactly"},
      {"nmf", "l", 0.0, true, "only nmos and pmos are guarded"},
      {"nmos", "l", 1e-6, true, "a non-zero length is fine"},
      {"nmos", "lw", 0.0, true, "only l and w themselves"},
      {"nmos", "vto", 0.0, true, "other parameters may be 0"},
  };
  for (const Case& c : cases) {
    // The entry has an L but no W, so the refused cases cover both an item that must keep its
    // value and an item that must not be appended.
    TCSpiceParameters entry = Model(c.modelType, {Numeric("L", 2e-6)});
    const TCSpiceParameters before = entry;
    EXPECT_EQ(entry.SetValue(c.name, c.value), c.accepted) << c.why;
    if (!c.accepted) {
      EXPECT_EQ(entry, before) << c.why << ": nothing may change";
    } else {
      // Starts at -1, a value no case sets, so a 0 read back must have come from the item.
      double read = -1;
      ASSERT_TRUE(entry.GetValue(c.name, read)) << c.why;
      EXPECT_EQ(read, c.value) << c.why;
    }
  }
}

TEST_F(SpiceParametersTest, SetValueUpdatesInPlaceOrAppendsANumericItem) {
  TCSpiceParameters entry = Model("npn", {Numeric("IS", 1), TextItem("BF", "{b}")});
  entry.items[1].enabled = false;
  // The 50 is written beside the text and BF remains a text item, so a later evaluation of {b} can
  // still replace the number.
  EXPECT_TRUE(entry.SetValue("bf", 50));
  EXPECT_TRUE(entry.SetValue("VAF", 80));
  TCNameValueData bf = TextItem("BF", "{b}");
  bf.value = 50;
  bf.enabled = false;
  EXPECT_EQ(entry.items, (std::vector<TCNameValueData>{Numeric("IS", 1), bf, Numeric("VAF", 80)}))
      << "an existing item keeps its text and flags; a new one is numeric and enabled";
}

TEST_F(SpiceParametersTest, SetTextKeepsTheKindOfAnExistingItem) {
  TCSpiceParameters entry = Model("npn", {Numeric("BF", 100)});
  // BF was numeric and stays so: the text is stored, but it does not turn the item into an
  // expression. Only an item that SetText has to append becomes a text item.
  EXPECT_TRUE(entry.SetText("bf", "{beta}"));
  EXPECT_FALSE(entry.items[0].isText);
  EXPECT_EQ(entry.items[0].textValue, "{beta}");
  // With this context an evaluation would give 7, so the 100 read below proves that none took
  // place.
  entry.assignmentContext = "beta=7";
  double value = 0;
  ASSERT_TRUE(entry.GetValue("BF", value));
  EXPECT_EQ(value, 100) << "a numeric item is not evaluated, whatever its text";

  EXPECT_TRUE(entry.SetText("_QV_Symbol_Name", "[NPN]"));
  EXPECT_EQ(entry.items.back(), TextItem("_QV_Symbol_Name", "[NPN]"));
}

// A missing item gives false and leaves the output as it was, while a numeric item gives true and
// an empty text. Callers therefore have to check the result and not the text.
TEST_F(SpiceParametersTest, GetTextAndGetPlainText) {
  const TCSpiceParameters entry =
      Model("npn", {Numeric("IS", 1), TextItem("F", "[\"a'b\"] {c}"), TextItem("E", "")});
  std::string text = "untouched";
  EXPECT_FALSE(entry.GetText("none", text));
  EXPECT_FALSE(entry.GetPlainText("none", text));
  EXPECT_EQ(text, "untouched");
  ASSERT_TRUE(entry.GetText("is", text));
  EXPECT_EQ(text, "") << "a numeric item has no text";
  ASSERT_TRUE(entry.GetText("f", text));
  EXPECT_EQ(text, "[\"a'b\"] {c}");
  ASSERT_TRUE(entry.GetPlainText("f", text));
  // Brackets, braces and both kinds of quotes are dropped and the blank between the parts is kept,
  // so ["a'b"] {c} becomes ab c.
  EXPECT_EQ(text, "ab c");
}

TEST_F(SpiceParametersTest, SetParameterEnabledTouchesOnlyAnExistingItem) {
  TCSpiceParameters entry = Model("npn", {Numeric("IS", 1)});
  entry.SetParameterEnabled("is", false);
  // There is no BF, and unlike SetValue and SetText this call does not append one; the size check
  // below relies on that.
  entry.SetParameterEnabled("BF", false);
  ASSERT_EQ(entry.items.size(), 1u);
  EXPECT_FALSE(entry.items[0].enabled);
  entry.SetParameterEnabled("IS", true);
  EXPECT_TRUE(entry.items[0].enabled);
}

// The items decide only for a model, and they do so by their stored numbers: a text item such as
// {x} counts as the 0 it holds. The other kinds listed here have a fixed answer, so a subcircuit
// schematic gives 0 even with a 5 among its items.
TEST_F(SpiceParametersTest, UpdateHasValues) {
  struct Case {
    int32_t kind;
    std::vector<TCNameValueData> items;
    int32_t hasValues;
    const char* why;
  };
  const std::vector<Case> cases = {
      {0, {}, 0, "a model without items"},
      {0, {Numeric("A", 0), TextItem("B", "{x}")}, 0, "a model whose values are all 0"},
      {0, {Numeric("A", 0), Numeric("B", -2)}, 1, "one non-zero value is enough"},
      {1, {}, 1, "subcircuits always have values"},
      {2, {Numeric("A", 5)}, 0, "a subcircuit schematic never has"},
      {3, {}, 1, "independent source"},
      {4, {}, 1, "library block"},
      {-1, {}, 1, "no model"},
  };
  for (const Case& c : cases) {
    TCSpiceParameters entry = Model("npn", c.items);
    entry.identity.kind = c.kind;
    // 7 is neither of the two possible results, so a call that failed to write the field would be
    // noticed.
    entry.hasValues = 7;
    entry.UpdateHasValues();
    EXPECT_EQ(entry.hasValues, c.hasValues) << c.why;
  }
}

TEST_F(SpiceParametersTest, AssignmentTextWritesEveryPairWithATrailingBlank) {
  const TCSpiceParameters entry = Model("npn", {Numeric("IS", 1e-14), TextItem("BF", "{beta}")});
  // Pins the number format that the next line depends on: 1e-14 is 10 times 1e-15, hence 10f.
  EXPECT_EQ(FormatSpiceValue(1e-14), "10f");
  EXPECT_EQ(entry.GetAssignmentText(), "IS=10f BF={beta} ");
  EXPECT_EQ(Model("npn", {}).GetAssignmentText(), "");
}

// The pairs found replace the old items. Braces mark an expression, whose text is kept with its
// braces and blanks and whose number stays 0; anything else is converted, so 1k becomes 1000.
TEST_F(SpiceParametersTest, SetFromAssignmentText) {
  struct Case {
    std::string text;
    std::vector<TCNameValueData> items;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"a=1k b={x*2}", {Numeric("a", 1000), TextItem("b", "{x*2}")}, "a number and an expression"},
      {"r=1Meg c=10m", {Numeric("r", 1e6), Numeric("c", 0.01)}, "MEG is mega, m is milli"},
      {"  w = 2u ", {Numeric("w", 2e-6)}, "blanks around names and values"},
      {"v={a + b}", {TextItem("v", "{a + b}")}, "an expression keeps its blanks"},
      {"q=abc", {Numeric("q", 0)}, "unreadable numbers are 0"},
      {"nothing here", {}, "no pairs empties the items"},
  };
  for (const Case& c : cases) {
    // The OLD item must disappear in every case, even for a text without any pair.
    TCSpiceParameters entry = Model("npn", {Numeric("OLD", 1)});
    entry.SetFromAssignmentText(c.text);
    EXPECT_EQ(entry.items, c.items) << c.why;
  }

  TCSpiceParameters untouched = Model("npn", {Numeric("OLD", 1)});
  // Empty text is not the same as text without pairs: it leaves the items alone, where "nothing
  // here" empties them.
  untouched.SetFromAssignmentText("");
  EXPECT_EQ(untouched.items, std::vector<TCNameValueData>{Numeric("OLD", 1)}) << "empty text";
}

TEST_F(SpiceParametersTest, AssignmentTextRoundTrips) {
  const TCSpiceParameters entry =
      Model("npn", {Numeric("IS", 1e-14), TextItem("BF", "{beta*2}"), Numeric("VAF", 75),
                    Numeric("RB", 4.7e3), Numeric("TF", 0.35e-9)});
  TCSpiceParameters rebuilt = Model("npn", {});
  rebuilt.SetFromAssignmentText(entry.GetAssignmentText());
  // Stops the test when the counts differ, since the loop below indexes both lists up to the same
  // end.
  ASSERT_EQ(rebuilt.items.size(), entry.items.size());
  for (size_t i = 0; i < entry.items.size(); ++i) {
    const TCNameValueData& was = entry.items[i];
    const TCNameValueData& now = rebuilt.items[i];
    EXPECT_EQ(now.name, was.name);
    EXPECT_EQ(now.isText, was.isText) << was.name;
    EXPECT_EQ(now.textValue, was.textValue) << was.name;
    // The text holds six significant digits, and "10f" reads back as
    // 10 x 1e-15, a rounding step away from 1e-14.
    EXPECT_DOUBLE_EQ(now.value, was.value) << was.name;
  }
}

TEST_F(SpiceParametersTest, GetValueEvaluatesATextItemOnceAgainstTheContext) {
  TCSpiceParameters entry = Model("npn", {Numeric("IS", 1e-14), TextItem("BF", "{beta*2}")});
  // The missing VAF must leave this -1 untouched, so callers can set a default before the call.
  double value = -1;
  EXPECT_FALSE(entry.GetValue("VAF", value));
  EXPECT_EQ(value, -1);

  ASSERT_TRUE(entry.GetValue("bf", value));
  EXPECT_EQ(value, 0) << "without a context the stored number is answered";
  EXPECT_TRUE(entry.items[1].isText);

  // The blanks at both ends show that the context need not be trimmed. With beta as 100 the
  // expression beta*2 gives 200.
  entry.assignmentContext = " beta=100 ";
  ASSERT_TRUE(entry.GetValue("BF", value));
  EXPECT_DOUBLE_EQ(value, 200);
  EXPECT_FALSE(entry.items[1].isText) << "evaluated items turn numeric for good";
  EXPECT_EQ(entry.items[1].textValue, "{beta*2}") << "the text stays in place";

  entry.assignmentContext = "beta=1";
  // The item is numeric by now, so its stored 200 is returned; a fresh evaluation would give 2.
  // Changing the context after the first read has no effect on such an item.
  ASSERT_TRUE(entry.GetValue("BF", value));
  EXPECT_DOUBLE_EQ(value, 200) << "a second read does not evaluate again";
}

// The list has to pass first: trimmed, it needs at least three characters and an equals sign, so "
// a= " fails with two. Then the item's text must hold no square bracket. List values take scale
// letters, so a=2k is 2000 and {a/4} gives 500.
TEST_F(SpiceParametersTest, EvaluateExpressionParameters) {
  struct Case {
    std::string list;
    std::string text;
    bool evaluated;
    double value;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"a=2 b=3", "{a*b+1}", true, 7, "braced expression over two variables"},
      {"a=2", "'a*4'", true, 8, "quotes are stripped too"},
      {"a=2k", "{a/4}", true, 500, "list values are engineering values"},
      {"a=2", "[1 2]", false, 0, "square brackets are never evaluated"},
      {"a=2", "{a]", false, 0, "one bracket is enough to skip"},
      {"", "{3}", false, 0, "an empty list evaluates nothing"},
      {"   ", "{3}", false, 0, "a blank list is empty"},
      {"a 2", "{3}", false, 0, "a list without '=' evaluates nothing"},
      {"a=", "{3}", false, 0, "a list shorter than 3 characters"},
      {" a= ", "{3}", false, 0, "length counts after trimming"},
      {"a=1", "{3}", true, 3, "three characters are enough"},
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole table, so without this the variable a from one case would
    // still be defined in the next.
    ClearVariables();
    TCSpiceParameters entry = Model("npn", {TextItem("X", c.text), Numeric("N", 5)});
    entry.EvaluateExpressionParameters(c.list);
    // The text flag tells whether the item was evaluated, because an evaluated item turns numeric.
    // A skipped one stays text and keeps its 0.
    EXPECT_EQ(!entry.items[0].isText, c.evaluated) << c.why;
    EXPECT_DOUBLE_EQ(entry.items[0].value, c.value) << c.why;
    EXPECT_EQ(entry.items[0].textValue, c.text) << c.why;
    EXPECT_EQ(entry.items[1], Numeric("N", 5)) << c.why << ": numeric items stay as they are";
  }
}

TEST_F(SpiceParametersTest, EvaluateExpressionParameterTouchesOneItem) {
  TCSpiceParameters entry = Model("npn", {TextItem("A", "{k+1}"), TextItem("B", "{k+2}")});
  // Index 1 is B, so k+2 gives 3, while A has to remain an unevaluated text item.
  entry.EvaluateExpressionParameter("k=1", 1);
  EXPECT_TRUE(entry.items[0].isText);
  EXPECT_FALSE(entry.items[1].isText);
  EXPECT_DOUBLE_EQ(entry.items[1].value, 3);

  const TCSpiceParameters before = entry;
  // Two items have the indexes 0 and 1, so 2 is the first one past the end; -1 is what
  // FindParameter returns for a missing name. None of them may change anything.
  for (int index : {2, 100, -1}) {
    entry.EvaluateExpressionParameter("k=1", index);
    EXPECT_EQ(entry, before) << "index " << index << " names no item";
  }
}

// For models and library blocks, items whose names begin with _QV_ in either case do not count as
// content. In a subcircuit each item name holds a line of text: .subckt and .ends alone leave the
// body empty, and the resistor line between them makes the answer false.
TEST_F(SpiceParametersTest, HasOnlySymbolInfo) {
  struct Case {
    int32_t kind;
    std::vector<TCNameValueData> items;
    bool only;
    const char* why;
  };
  const std::vector<Case> cases = {
      {0, {}, true, "nothing at all"},
      {0,
       {TextItem("_QV_Symbol_FileName", "[s.qvm]"), TextItem("_QV_Symbol_Name", "[Q]")},
       true,
       "symbol annotation in any case"},
      {0, {TextItem("_qv_comment", "[c]")}, true, "a comment is annotation too"},
      {0, {TextItem("_QV_Symbol_Name", "[Q]"), Numeric("IS", 1)}, false, "one real parameter"},
      {4, {Numeric("IS", 1)}, false, "library blocks count like models"},
      {1, {Numeric(".subckt A 1 2", 0), Numeric(".ends", 0)}, true, "a subcircuit of two lines"},
      {1,
       {Numeric(".subckt A 1 2", 0), Numeric("R1 1 2 1k", 0), Numeric(".ends", 0)},
       false,
       "a subcircuit with a body line"},
  };
  for (const Case& c : cases) {
    TCSpiceParameters entry = Model("npn", c.items);
    entry.identity.kind = c.kind;
    EXPECT_EQ(entry.HasOnlySymbolInfo(), c.only) << c.why;
  }
}

// The last three characters are cut, whatever they are, and the suffix is appended; shorter names
// stay unchanged. Characters are counted and not bytes: in the last case three characters take
// five bytes, and cutting three bytes would leave half of the micro sign behind.
TEST_F(SpiceParametersTest, ReplaceNameSuffix) {
  struct Case {
    std::string name;
    std::string suffix;
    std::string result;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"Q2N2222_XN", "_XS", "Q2N2222_XS", "the corner suffix is swapped"},
      {"AB", "_XS", "AB", "names shorter than three stay"},
      {"ABC", "_MW", "_MW", "exactly three characters"},
      {"D1_XN", "", "D1", "an empty suffix strips"},
      {"D1_XN", "_nominal", "D1_nominal", "the suffix may have any length"},
      {"R\xC2\xB5\xC3\xA9", "_XN", "_XN", "three characters, five bytes"},
  };
  for (const Case& c : cases) {
    TCDataBaseIdInfo id;
    id.name = c.name;
    id.ReplaceNameSuffix(c.suffix);
    EXPECT_EQ(id.name, c.result) << c.why;
  }
}

TEST(SpiceParametersListTest, FindAndFindContainingIgnoreCase) {
  TCSpiceParametersList list;
  for (const char* name : {"Q2N2222_XN", "Q2N3904_XN", "d1n4148_XN", "Q2N2222_XN"}) {
    TCSpiceParameters entry;
    entry.identity.name = name;
    // Runs from 10 to 13 in list order, so the numbers returned below tell which of the two
    // entries with equal names was found.
    entry.treeItem = static_cast<int32_t>(list.entries.size()) + 10;
    list.entries.push_back(entry);
  }
  EXPECT_EQ(list.Find("q2n2222_xn"), 0);
  EXPECT_EQ(list.Find("D1N4148_XN"), 2);
  // Find compares whole names, so the name without its suffix is not found; a search for part of a
  // name is what FindContaining is for.
  EXPECT_EQ(list.Find("Q2N2222"), -1);

  // Both vectors start with an entry of their own, which shows that FindContaining appends its
  // hits and leaves clearing to the caller.
  std::vector<std::string> names = {"kept"};
  std::vector<int32_t> items = {1};
  EXPECT_TRUE(list.FindContaining("2n2", names, items));
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "Q2N2222_XN", "Q2N2222_XN"}));
  // Names and tree items grow in step: entries 0 and 3 match and add 10 and 13 after the 1 that
  // was there.
  EXPECT_EQ(items, (std::vector<int32_t>{1, 10, 13}));
  EXPECT_TRUE(list.FindContaining("N4148", names, items));
  EXPECT_EQ(names.back(), "d1n4148_XN");
  EXPECT_FALSE(list.FindContaining("BC547", names, items));
  // One entry from the start, two hits and then one more make four; the search without a hit added
  // nothing.
  EXPECT_EQ(names.size(), 4u);

  TCSpiceParametersList copy;
  // Nine entries against the four of the source show that Copy also drops the surplus ones.
  copy.entries.resize(9);
  copy.Copy(list);
  EXPECT_EQ(copy, list);
}

}  // namespace
