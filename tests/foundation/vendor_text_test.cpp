// Model text as vendors write it: inline comments, trailing blanks, block
// ends run into comments, names alone on their header line, models
// without parameters, values with units and continuation lines. Each case
// is a way such text was once misread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/expression_evaluator.h"
#include "foundation/program_options_view.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "foundation/spice_text_stream.h"
#include "foundation/spice_value.h"
#include "foundation/subckt_text.h"
#include "foundation/words.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/foundation/spice_entry_helpers.h"
#include "tests/support/temp_folder.h"

namespace {

using vel::testing::ProbesOff;

// Each test gets a fresh fixture, so the options held here apply while that test reads and writes
// its text. Tests go from text to entries with ReadAll, then reduce the entries to names or
// written lines that compare in one step.
class VendorTextTest : public ::testing::Test {
 protected:
  // Calls ReadEntry until the stream is used up and keeps only the entries it accepts, in the
  // order of the text. Lines that form no entry leave no trace, so an empty result means nothing
  // was recognised. The loop ends only because ReadEntry moves the stream forward even when it
  // returns false.
  static std::vector<TCSpiceParameters> ReadAll(const std::string& text) {
    TCSpiceTextStream stream(text);
    std::vector<TCSpiceParameters> entries;
    while (!stream.AtEnd()) {
      TCSpiceParameters entry;
      if (entry.ReadEntry(stream)) entries.push_back(std::move(entry));
    }
    return entries;
  }
  // Names come back as the reader stores them: models and subcircuits carry an added _XN (D1
  // becomes D1_XN), while a library block such as TT keeps its plain name.
  static std::vector<std::string> Names(const std::vector<TCSpiceParameters>& entries) {
    std::vector<std::string> names;
    for (const TCSpiceParameters& entry : entries) names.push_back(entry.identity.name);
    return names;
  }
  // The entry is taken by value, so writing works on a copy and the same const entry can be
  // written in both the library and the netlist form.
  static std::vector<std::string> Lines(TCSpiceParameters entry, bool forNetlist) {
    std::vector<std::string> out;
    entry.WriteLines(out, forNetlist, false);
    return out;
  }
  // The bar follows every line, the last one too, so one expected string also fixes where lines
  // break: a model written on two lines would show a second bar.
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "|";
    return text;
  }

  // With the default options, reading a subcircuit adds V!n lines to its items, as the probe test
  // below shows. They would upset the item counts and line lists expected here.
  ScopedProgramOptionsView options_{ProbesOff()};
};

TEST_F(VendorTextTest, InlineCommentsEndTheParameterText) {
  struct Case {
    const char* text;
    std::vector<std::pair<const char*, double>> items;
    const char* why;
  };
  // Each case lists every parameter that must survive, in order. In the first one RS is followed
  // by a comment and BV stands on the next line: losing BV would mean the comment had swallowed
  // the continuation.
  const Case cases[] = {
      {".MODEL D1 D(IS=1e-14 N=1.8\n+ RS=0.5 ; series resistance\n+ BV=100)\n",
       {{"IS", 1e-14}, {"N", 1.8}, {"RS", 0.5}, {"BV", 100}},
       "a ; comment on a continuation ends its parameters, the next line goes on"},
      {".MODEL D1 D(IS=1e-14 RS=0.5 $ series resistance\n+ BV=100)\n",
       {{"IS", 1e-14}, {"RS", 0.5}, {"BV", 100}}, "the engine's $ comment"},
      {".MODEL D1 D(IS=1e-14 RS=0.5) ; a diode\n", {{"IS", 1e-14}, {"RS", 0.5}}, "after the closing parenthesis"},
      {".MODEL D1 D(IS=1e-14 RS=0.5;no blank\n+ BV=100)\n", {{"IS", 1e-14}, {"RS", 0.5}, {"BV", 100}},
       "a ; without a blank before it"},
      {".MODEL D1 D(IS=1e-14 RS=2$x)\n", {{"IS", 1e-14}, {"RS", 2}}, "a $ inside a word is no comment"},
  };
  for (const Case& c : cases) {
    const std::vector<TCSpiceParameters> entries = ReadAll(c.text);
    ASSERT_EQ(entries.size(), 1u) << c.why;
    const TCSpiceParameters& d = entries[0];
    // The sizes must match before the loop below indexes both lists with the same i.
    ASSERT_EQ(d.items.size(), c.items.size()) << c.why;
    for (size_t i = 0; i < c.items.size(); ++i) {
      EXPECT_EQ(d.items[i].name, c.items[i].first) << c.why;
      // The comparison is exact, so the value read must be the very double that the literal in the
      // table gives, not just a close one.
      EXPECT_EQ(d.items[i].value, c.items[i].second) << c.why;
    }
    // Written back, no comment lands inside the parentheses, where it
    // would comment out the rest of the statement for any other reader.
    for (bool forNetlist : {false, true}) {
      for (const std::string& line : Lines(d, forNetlist)) {
        EXPECT_EQ(line.find(';'), std::string::npos) << line;
        for (const char* comment : {"series", "diode", "blank"})
          EXPECT_EQ(line.find(comment), std::string::npos) << line;
      }
    }
  }
}

TEST_F(VendorTextTest, TrailingBlanksNeverChangeWhatALineIs) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
    const char* why;
  };
  // A .lib line either refers to another file, which yields no entry, or opens a block that runs
  // to its .ENDL and yields one entry. A reference misread as a block would take the models after
  // it as its contents, so D1_XN and D2_XN in the result show which way the line was taken.
  const Case cases[] = {
      {".lib \"other.lib\" \n.MODEL D1 D(IS=1n)\n.MODEL D2 D(IS=2n)\n", {"D1_XN", "D2_XN"},
       "a quoted file with a blank after it refers to another file"},
      {".lib \"other.lib\"\n.MODEL D1 D(IS=1n)\n.MODEL D2 D(IS=2n)\n", {"D1_XN", "D2_XN"}, "... as without the blank"},
      {".lib other.lib tt \t\n.MODEL D1 D(IS=1n)\n", {"D1_XN"}, "a file and a section, then blanks"},
      {".lib models/nom.lib  \n.MODEL D1 D(IS=1n)\n.MODEL D2 D(IS=2n)\n", {"D1_XN", "D2_XN"},
       "an unquoted file name, then blanks"},
      {".LIB TT  \n.param x=1\n.ENDL TT\n.MODEL D1 D(IS=1n)\n", {"TT", "D1_XN"}, "a block name, then blanks"},
      {".LIB TT\n.param x=1\n.ENDL TT\n.MODEL D1 D(IS=1n)\n", {"TT", "D1_XN"}, "... as without them"},
      {".MODEL D1 D(IS=1n)   \n.MODEL D2 D  \n", {"D1_XN", "D2_XN"}, "blanks after models"},
      {".SUBCKT S1 a b  \nR1 a b 1\n.ENDS  \n.MODEL D1 D(IS=1n)\n", {"S1_XN", "D1_XN"}, "blanks after a subcircuit"},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(ReadAll(c.text)), c.names) << c.why;
}

TEST_F(VendorTextTest, AnyLineBeginningWithEndsClosesTheSubcircuit) {
  struct Case {
    const char* end;
    const char* why;
  };
  // None of these ends is a plain ".ENDS" at the start of a line with nothing after it, so a
  // comparison with that exact text would miss them all.
  const Case cases[] = {
      {".ENDS*****", "a row of stars straight after it"},
      {".ENDS;", "a ; comment straight after it"},
      {".ends*end of S1", "lower case and a comment"},
      {".ENDS S1", "the name after a blank"},
      {"  .Ends", "indented, mixed case"},
  };
  for (const Case& c : cases) {
    // The model and the second subcircuit come after the end under test. If that end were missed,
    // S1 would run on over them and their names would be absent from the list.
    const std::string text = std::string(".SUBCKT S1 a b\nR1 a b 1k\n") + c.end +
                             "\n.MODEL D1 D(IS=1n)\n.SUBCKT S2 a b\nR1 a b 2k\n.ENDS\n";
    const std::vector<TCSpiceParameters> entries = ReadAll(text);
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"S1_XN", "D1_XN", "S2_XN"})) << c.why;
    // The name check above does not stop the test when it fails, so the first entry may be missing
    // here.
    if (!entries.empty()) {
      // The three items are the .SUBCKT line, R1 and the end line itself, whatever is written
      // after the .ENDS.
      EXPECT_EQ(entries[0].items.size(), 3u) << c.why;
    }
  }
  // Nested definitions count their own ends the same way.
  const std::vector<TCSpiceParameters> nested =
      ReadAll(".SUBCKT S1 a\n.SUBCKT IN x\nR1 x 0 1\n.ENDS*\nX1 a IN\n.ENDS;\n.MODEL D1 D\n");
  // IN is no entry of its own. Its ".ENDS*" only leaves the inner level, so X1 still belongs to
  // S1, and ".ENDS;" then closes S1 and lets D1 be read separately.
  EXPECT_EQ(Names(nested), (std::vector<std::string>{"S1_XN", "D1_XN"}));
  // And so do library blocks.
  EXPECT_EQ(Names(ReadAll(".LIB TT\n.param x=1\n.ENDL*typical\n.MODEL D1 D\n")),
            (std::vector<std::string>{"TT", "D1_XN"}));
}

TEST_F(VendorTextTest, HeadersAsVendorsWriteThem) {
  // The name ends at the first blank or tab, whatever comes later.
  std::vector<TCSpiceParameters> entries = ReadAll(".SUBCKT AMP IN OUT\t; the amplifier\nR1 IN OUT 1k\n.ENDS\n");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].identity.name, "AMP_XN");
  std::vector<std::string> pins;
  entries[0].GetSubcktPins(pins);
  EXPECT_EQ(pins, (std::vector<std::string>{"IN", "OUT"})) << "the comment gives no pins";

  // The name alone, its pins on "+" lines (a comment between them too).
  entries = ReadAll(".SUBCKT CD4006B\n* pins\n+ 1 2 3\n+ 4 5\nR1 1 2 1k\n.ENDS CD4006B\n");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].identity.name, "CD4006B_XN");
  // The vector still holds IN and OUT from the first subcircuit. The exact match below therefore
  // also requires GetSubcktPins to replace what it is given rather than append to it.
  entries[0].GetSubcktPins(pins);
  EXPECT_EQ(pins, (std::vector<std::string>{"1", "2", "3", "4", "5"}));

  // A model whose type opens the "+" line.
  entries = ReadAll(".model DFAST\n+ D(IS=1e-15 N=1.05\n+ RS=2)\n");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].identity.name, "DFAST_XN");
  EXPECT_EQ(entries[0].identity.modelType, "D");
  EXPECT_EQ(entries[0].items.size(), 3u);
  // The two continuation lines come back as one statement, with 1e-15 written as 1f.
  EXPECT_EQ(Joined(Lines(entries[0], true)), ".MODEL DFAST_XN D(IS=1f N=1.05 RS=2)|");

  // A ".MODEL" with a name and nothing else is still no model.
  EXPECT_TRUE(ReadAll(".MODEL LONELY\n").empty());
}

TEST_F(VendorTextTest, ModelsWithoutParametersAreWrittenAsRead) {
  // The two models differ in their text: one has no parentheses at all, the other an empty pair.
  // Both must be accepted as models, and neither is written with parentheses.
  const std::vector<TCSpiceParameters> entries = ReadAll(".model DIDEAL D\n.model SW1 SW()\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(Joined(Lines(entries[0], false)), ".MODEL DIDEAL_XN D|");
  EXPECT_EQ(Joined(Lines(entries[0], true)), ".MODEL DIDEAL_XN D|") << "the netlist names it: the engine must get it";
  EXPECT_EQ(Joined(Lines(entries[1], true)), ".MODEL SW1_XN SW|");
}

TEST_F(VendorTextTest, ValuesAreWrittenAsTheEngineReadsThem) {
  // The display digits are a setting shared by the whole program, so the old value is kept to be
  // put back.
  const unsigned digits = GetSignificantDigits();
  // Three digits would shorten 1.23456789e-14 to 1.23e-14 if reading went through the display
  // format.
  SetSignificantDigits(3);
  const std::vector<TCSpiceParameters> entries = ReadAll(
      ".MODEL D1 D(IS=1.23456789e-14 N=1.0000001 RS=1M RL=1meg TT=.1ns IBV=.4mA BV=4k7 CJO=2.5E-12)\n");
  // Restored before the assertion, because a failing ASSERT_EQ returns at once and would leave
  // three digits in force for later tests.
  SetSignificantDigits(digits);
  ASSERT_EQ(entries.size(), 1u);
  // Set again so that writing, too, is checked under the short display setting.
  SetSignificantDigits(3);
  // In the netlist each value is rebuilt from its number: .1ns is 1e-10 and becomes 100p, .4mA
  // becomes 400u, and 4k7 is read as 4k with the 7 dropped.
  EXPECT_EQ(Joined(Lines(entries[0], true)),
            ".MODEL D1_XN D(IS=12.3456789f N=1.0000001 RS=1m RL=1Meg TT=100p IBV=400u BV=4k CJO=2.5p)|")
      << "every digit, milli for M, mega as Meg, units read and dropped, whatever the display digits";
  EXPECT_EQ(Joined(Lines(entries[0], false)),
            ".MODEL D1_XN D(IS=12.3456789f N=1.0000001 RS=1m RL=1Meg TT=.1ns IBV=.4mA BV=4k7 CJO=2.5p)|")
      << "the library form keeps a text that was more than a number";
  SetSignificantDigits(digits);
}

TEST_F(VendorTextTest, SubcircuitParametersReachTheNetlistAsSpiceReadsThem) {
  // Expressions can draw on variables that outlive a single call, so they are cleared before the
  // cases and again at the end, to keep other tests from affecting this one or being affected by
  // it.
  ClearVariables();
  struct Case {
    std::vector<std::string> lines;
    std::string body;
    const char* why;
  };
  // Each body line must end up with a number in place of its braces: 10kohm is 10000, doubled to
  // 20000, and 2Meg/4 gives 5e+05. The case of the letter M matters nowhere here: M alone is
  // milli, and only meg is mega.
  const Case cases[] = {
      {{".SUBCKT S a b params: R=1meg", "R1 a b {R}", ".ENDS"}, "R1 a b 1e+06", "meg in params: is mega"},
      {{".SUBCKT S a b params: R=1M", "R1 a b {R}", ".ENDS"}, "R1 a b 0.001", "M in params: is milli"},
      {{".SUBCKT S a b params: C=1.23456789e-14", "C1 a b {C}", ".ENDS"}, "C1 a b 1.23456789e-14",
       "every digit"},
      {{".SUBCKT S a b", ".param R=2MEG", "R1 a b {R}", ".ENDS"}, "R1 a b 2e+06", "a .param line"},
      {{".SUBCKT S a b", ".param G={1.5E-12*2}", "C1 a b {G}", ".ENDS"}, "C1 a b 3e-12",
       "an upper-case exponent inside braces"},
      {{".SUBCKT S a b params: R=10kohm", "R1 a b {R*2}", ".ENDS"}, "R1 a b 20000", "unit letters ignored"},
      {{".SUBCKT S a b", "R1 a b {1M*2}", ".ENDS"}, "R1 a b 0.002", "M in a body expression is milli too"},
      {{".SUBCKT S a b", ".param G={2Meg/4}", "R1 a b {G}", ".ENDS"}, "R1 a b 5e+05",
       "mega in a .param expression"},
  };
  for (const Case& c : cases) {
    TCSpiceParameters entry;
    entry.identity.kind = TCDataBaseIdInfo::kSubcircuit;
    entry.identity.keyword = "SUBCKT";
    // The entry is built by hand, one whole line in each item's name, so only
    // PrepareSubcktForNetlist is at work and not the reader.
    for (const std::string& line : c.lines) entry.items.emplace_back(line, 0.0);
    entry.PrepareSubcktForNetlist("", "");
    // The line to check is the one after the .SUBCKT line, or one further when a .param line
    // stands between them. The .param line thus has to keep its place in the list.
    int bodyLine = c.lines[1].rfind(".param", 0) == 0 ? 2 : 1;
    EXPECT_EQ(entry.items[size_t(bodyLine)].name, c.body) << c.why;
  }
  // With a = 2 the three results are 3e-12, 2e6 and 2e-3, written with suffixes. A blank follows
  // each assignment, the last one included.
  EXPECT_EQ(EvaluateAssignmentText("a=2", "IS={1.5E-12*a} RS={a*1meg} RL={a*1M}"), "IS=3p RS=2Meg RL=2m ");
  double typed = 0;
  ASSERT_TRUE(EvaluateExpression("1M*2", typed));
  EXPECT_EQ(typed, 2e6) << "an expression typed into the program's own fields keeps M as mega";
  ClearVariables();
}

TEST_F(VendorTextTest, ValueContinuationsOfControlledSourcesStayContinuations) {
  const std::vector<TCSpiceParameters> entries = ReadAll(
      ".SUBCKT S a b\n"
      "E1 a 0\n"
      "+ VALUE={V(b)*2}\n"
      "G1 b 0\n"
      "+ VALUE={V(a)/1k}\n"
      "E2 b 0 VALUE={V(a)}\n"
      ".ENDS\n");
  ASSERT_EQ(entries.size(), 1u);
  std::vector<std::string> lines;
  for (const TCNameValueData& item : entries[0].items) lines.push_back(item.name);
  // E and G sources with a VALUE become B sources: B goes in front of the name, VALUE= turns into
  // v= for E and i= for G, and the braces go. The change spans two lines for E1 and G1, yet the
  // "+" must stay, or the second line would be a statement of its own.
  EXPECT_EQ(lines, (std::vector<std::string>{".SUBCKT S_XN a b", "BE1 a 0", "+ v=V(b)*2", "BG1 b 0", "+ i=V(a)/1k",
                                             "BE2 b 0 v=V(a)", ".ENDS"}));
}

TEST_F(VendorTextTest, ProbeSourcesNeverSplitAStatementFromItsContinuation) {
  // Replaces the fixture's options for this test only. It is destroyed before the fixture's own
  // member, so the two scopes nest.
  ScopedProgramOptionsView probes{ProgramOptionsView{}};
  const std::vector<TCSpiceParameters> entries = ReadAll(
      ".SUBCKT S a b\n"
      "+ params: g=2\n"
      "R1 a b\n"
      "+ 1k\n"
      ".ENDS\n");
  ASSERT_EQ(entries.size(), 1u);
  const std::vector<TCNameValueData>& items = entries[0].items;
  // Five lines are read and two probe sources added, but there are six items, so the "+ params:"
  // line no longer has an item to itself.
  ASSERT_EQ(items.size(), 6u);
  // A search with rfind from position 0 can only match at the start, so this asks whether the line
  // begins with the probe's name.
  EXPECT_EQ(items[1].name.rfind("V!1 ", 0), 0u);
  EXPECT_EQ(items[2].name.rfind("V!0 ", 0), 0u);
  // The probes stand before R1. Put between "R1 a b" and "+ 1k", a probe would take the 1k as its
  // own continuation.
  EXPECT_EQ(items[3].name, "R1 a b");
  EXPECT_EQ(items[4].name, "+ 1k");
}

// The last field of the splitter stops its group part at an apostrophe,
// so a quoted expression cannot run on over the parentheses after it.
TEST(SplitFieldsStopsTest, ApostropheEndsTheGroupPartOfTheLastField) {
  struct Case {
    const char* text;
    std::vector<std::string> fields;
    const char* why;
  };
  // All the groups here are in the last field. In "{'f(x)}" copying as a group stops at the
  // apostrophe, and the remainder, copied as plain text, stops at "(", which leaves "{'f".
  const Case cases[] = {
      {"p {'f(x)}", {"p", "{'f"}, "the apostrophe ends the group part, the parenthesis the rest"},
      {"p {f(x)}", {"p", "{f(x)}"}, "without it the group runs to its brace"},
      {"p [a'b(c)]", {"p", "[a'b"}, "brackets the same"},
  };
  for (const Case& c : cases) {
    // Slot 0 holds the source text and the fields start at slot 1, hence one slot more than there
    // are fields.
    TextTable table = NewTextTable(int(c.fields.size()) + 1);
    table[0] = c.text;
    ASSERT_TRUE(SplitFields(table, int(c.fields.size())));
    EXPECT_EQ(std::vector<std::string>(table.begin() + 1, table.end()), c.fields) << c.why;
    // The one-field-at-a-time form agrees.
    LazyFieldTable lazy(c.text, static_cast<long long>(c.fields.size()));
    // Take must be called in field order. The count given to the constructor matters, as it tells
    // which field is the last one and so follows the last field's rules.
    for (const std::string& field : c.fields) EXPECT_EQ(lazy.Take(), field) << c.why;
  }
}

// The symbol file named in a subcircuit's comment is looked for in the
// data folders, and each distinct name once per library load.
TEST(SymbolCommentTest, SymbolFilesAreFoundInTheDataFoldersOncePerName) {
  vel::testing::TempFolder temp;
  vel::testing::ScopedDataFolders folders(temp.File("data"), {temp.File("program"), ""});
  // Only amp.qvl is created, so gone.qvl cannot be found in these folders.
  vel::testing::WriteFileWithFolders(temp.Path() / "data/Default/amp.qvl", "x");
  ScopedProgramOptionsView options{ProbesOff()};

  std::string text;
  const int count = 300;
  for (int i = 0; i < count; ++i) {
    text += ".SUBCKT S" + std::to_string(i) + " a b\n";
    // Odd subcircuits name amp.qvl and even ones gone.qvl, 150 times each, so both a hit and a
    // miss have to be remembered to keep the searches down to two.
    text += std::string("* _qv_symbol [C:\\old place\\") + (i % 2 ? "amp.qvl" : "gone.qvl") + "] [Amp]\n";
    text += "R1 a b 1k\n.ENDS\n";
  }
  vel::testing::WriteFileBytes(temp.File("many.lib"), text);
  // The counter keeps running across loads, so only the difference counts.
  const unsigned long long before = DataFileSearchCount();
  TCSpiceParametersList list;
  ASSERT_TRUE(list.LoadFile(temp.File("many.lib")));
  EXPECT_EQ(DataFileSearchCount() - before, 2u) << "two distinct names, each searched once";
  ASSERT_EQ(list.entries.size(), size_t(count));
  // The folder written in the comment is given up and just the file name is looked for. Entry 1 is
  // odd and gets the found path, while entry 0 keeps its full old text.
  EXPECT_EQ(list.entries[1].identity.symbolFile, GetDefaultFolder() + "amp.qvl") << "found in the Default folder";
  EXPECT_EQ(list.entries[0].identity.symbolFile, "C:\\old place\\gone.qvl") << "not found: kept as written";
  EXPECT_EQ(list.entries[1].identity.symbolName, "Amp");
}

}  // namespace
