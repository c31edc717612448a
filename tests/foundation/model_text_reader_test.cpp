// Reading SPICE model text as vendors ship it: statements one at a time
// into parameter sets, and whole model library files into lists.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/library_change_notice.h"
#include "foundation/model_text.h"
#include "foundation/program_options_view.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "foundation/spice_text_stream.h"
#include "foundation/spice_value.h"
#include "foundation/words.h"
#include "tests/foundation/spice_entry_helpers.h"
#include "tests/foundation/spice_parameters_printers.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_data.h"

namespace {

using vel::testing::DataFile;
using vel::testing::ProbesOff;

// Every statement of a text, each read into a fresh entry as the loader does.
std::vector<TCSpiceParameters> ReadAll(const std::string& text) {
  // ReadEntry answers false where it finds no statement, and such a round adds nothing. The loop
  // ends because a call takes at least something from the stream even when it fails.
  TCSpiceTextStream stream(text);
  std::vector<TCSpiceParameters> entries;
  while (!stream.AtEnd()) {
    TCSpiceParameters entry;
    if (entry.ReadEntry(stream)) entries.push_back(std::move(entry));
  }
  return entries;
}

// In a subcircuit an item's name holds a whole line of its text, so for subcircuits this returns
// the header and body lines.
std::vector<std::string> ItemNames(const TCSpiceParameters& entry) {
  std::vector<std::string> names;
  for (const TCNameValueData& item : entry.items) names.push_back(item.name);
  return names;
}

// Registers itself for as long as it lives and puts the earlier observer back at its end, also
// when an assertion leaves the test early. Several of them must end in the reverse of the order
// they were made in.
class RegisteredObserver : public LibraryChangeObserver {
 public:
  RegisteredObserver() { previous_ = RegisterLibraryChangeObserver(this); }
  ~RegisteredObserver() override { RegisterLibraryChangeObserver(previous_); }
  bool UpdateModelLibraryNode(std::string_view libraryPath, int modelIndex) override {
    notices.emplace_back(std::string(libraryPath), modelIndex);
    return true;
  }
  std::vector<std::pair<std::string, int>> notices;

 private:
  LibraryChangeObserver* previous_ = nullptr;
};

TEST(SpiceTextStreamTest, TakesEveryLineEndAndDeliversALastLineWithoutOne) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
    const char* why;
  };
  // A CR and the LF right behind it count as one line end. In "a\n\rb" the LF comes first and ends
  // "a", then the CR alone ends an empty line, which gives three lines.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}, "CR LF as Windows files have it"},
      {"a\nb\n", {"a", "b"}, "LF as Unix files have it"},
      {"a\rb\r", {"a", "b"}, "a lone CR as old Mac files have it"},
      {"a\r\n\r\nb", {"a", "", "b"}, "an empty line stays a line; the last needs no end"},
      {"a\n\rb", {"a", "", "b"}, "LF then CR is two line ends, not one"},
      {"", {}, "an empty text has no line"},
  };
  for (const Case& c : cases) {
    TCSpiceTextStream stream(c.text);
    std::vector<std::string> lines;
    std::string_view line;
    std::string_view peeked;
    // Peeking must give the same line that the following read takes. If peeking moved the stream
    // on, every second line would be missing from the list.
    while (stream.PeekLine(peeked)) {
      ASSERT_TRUE(stream.ReadLine(line));
      EXPECT_EQ(peeked, line) << "peeking does not take the line";
      lines.emplace_back(line);
    }
    EXPECT_FALSE(stream.ReadLine(line));
    EXPECT_EQ(stream.PeekChar(), -1);
    EXPECT_EQ(lines, c.lines) << c.why;
  }
}

TEST(SpiceTextStreamTest, OpensWindows1252FilesAsUtf8AndRefusesMissingOnes) {
  vel::testing::TempFolder folder;
  // 0xB5 is the micro sign in Windows-1252 and becomes the two bytes C2 B5 in UTF-8. The literal
  // is split before the "A" because a hex escape takes all hex digits that follow and would
  // swallow it.
  vel::testing::WriteFileBytes(folder.File("m.lib"), "* 10\xb5" "A\r\n");
  TCSpiceTextStream stream;
  ASSERT_TRUE(stream.OpenFile(folder.File("m.lib")));
  std::string_view line;
  ASSERT_TRUE(stream.ReadLine(line));
  EXPECT_EQ(line, "* 10\xc2\xb5" "A");
  EXPECT_FALSE(stream.OpenFile(folder.File("missing.lib")));
  // After a refused file the stream stands at its end, so a reading loop on it stops at once.
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_FALSE(stream.OpenFile(folder.Path().string())) << "a folder is no model file";
}

// Turns the probe sources off for each test, so that subcircuit headers and lines come out as they
// were written, with their own pin names.
class ModelTextReaderTest : public ::testing::Test {
 protected:
  ScopedProgramOptionsView options_{ProbesOff()};
};

TEST_F(ModelTextReaderTest, ReadsAModelWithContinuationLines) {
  const std::vector<TCSpiceParameters> entries = ReadAll(".MODEL D1 D(IS=1e-14 N=1.8)\n+ RS=0.5\n");
  ASSERT_EQ(entries.size(), 1u);
  const TCSpiceParameters& d = entries[0];
  EXPECT_EQ(d.identity.name, "D1_XN");
  EXPECT_EQ(d.identity.kind, TCDataBaseIdInfo::kModel);
  EXPECT_EQ(d.identity.keyword, "MODEL");
  EXPECT_EQ(d.identity.modelType, "D");
  // The third pair stands on the "+" line, behind a list that was already closed by ")". It still
  // belongs to the model.
  const std::vector<TCNameValueData> expected = {{"IS", 1e-14}, {"N", 1.8}, {"RS", 0.5}};
  EXPECT_EQ(d.items, expected);
  EXPECT_FALSE(d.hasExpressions);
}

// Each case is one text; the table names what must come out of it.
TEST_F(ModelTextReaderTest, ModelStatementsAsVendorsWriteThem) {
  struct Case {
    std::string text;
    std::vector<std::string> names;  // entry names read, in order
    std::vector<std::string> itemsOfFirst;
    const char* why;
  };
  // An indented header has to end the model before it, or DB's pairs would be added to DA. A
  // control block without its .endc stops at the next header; otherwise the rest of the file would
  // be lost with it. In ".MODEL D1" followed by a new header, D1 has no type and gives no entry,
  // yet D2 is still read.
  const Case cases[] = {
      {".model q1 npn(bf=100)\nR1 1 2 1k\n", {"q1_XN"}, {"bf"},
       "an unindented line ends the model and is no statement"},
      {".MODEL D1 D(IS=1n)\n\n+ N=2\n", {"D1_XN"}, {"IS", "N"}, "an empty line inside a model is skipped"},
      {".MODEL D1 D(IS=1n\n* a remark\n+ N=2)\n", {"D1_XN"}, {"IS", "N"}, "a comment inside a model is skipped"},
      {".MODEL D1\n.MODEL D2 D(IS=1n)\n", {"D2_XN"}, {"IS"}, "a name with nothing after it is no header"},
      {"  .MODEL D1 D(IS=1n)\n", {"D1_XN"}, {"IS"}, "an indented header is a header, as the engine takes it"},
      {".model DA D(IS=1e-14\n+ RS=2)\n  .model DB D(IS=1e-11 N=1.8)\n", {"DA_XN", "DB_XN"}, {"IS", "RS"},
       "an indented .MODEL ends the model before it"},
      {".model DA D(IS=1e-14)\n\t.SUBCKT S1 1 2\nR1 1 2 1k\n\t.ENDS\n", {"DA_XN", "S1_XN"}, {"IS"},
       "an indented .SUBCKT ends it too"},
      {"  R1 1 2 1k\n  .ENDS\n", {}, {}, "an indented end alone is no statement"},
      {".model Q3906 PNP\n+(IS=1.41f BF=180)\n", {"Q3906_XN"}, {"IS", "BF"},
       "the parameter list may open on a continuation line"},
      {".MODEL\tQ1\tNPN(\tIs=6.7f\tBf=416)\n", {"Q1_XN"}, {"Is", "Bf"}, "tabs separate like blanks"},
      {".MODEL D1 D(IS=1n\n+\n+ N=2)\n", {"D1_XN"}, {"IS", "N"}, "a lone + continues the statement"},
      {".MODEL N1 NMOS ( LEVEL = 49 VTH0 = 0.36 )\n", {"N1_XN"}, {"LEVEL", "VTH0"},
       "blanks around = are separators"},
      {".model d1 d(is=1n)\n.model D2 D(IS=2n)\n", {"d1_XN", "D2_XN"}, {"is"},
       "the next header ends a model; mixed case is kept"},
      {".MODEL Q1_MW NPN(BF=50)\n.MODEL Q2 NPN\n", {"Q1_MW", "Q2_XN"}, {"BF"},
       "a corner suffix is kept, and does not pass to the next statement"},
      {"*.MODEL D9 D(IS=1n)\n.ENDL\n.ENDS\n", {}, {}, "comments and stray ends are no statements"},
      {".control\n.endc\n.MODEL D1 D(IS=1n)\n", {"D1_XN"}, {"IS"}, "a control block is passed over"},
      {".control\nshell true\n.MODEL D1 D(IS=1n)\n", {"D1_XN"}, {"IS"},
       "an unclosed control block ends at the next header"},
  };
  for (const Case& c : cases) {
    const std::vector<TCSpiceParameters> entries = ReadAll(c.text);
    std::vector<std::string> names;
    for (const TCSpiceParameters& entry : entries) names.push_back(entry.identity.name);
    EXPECT_EQ(names, c.names) << c.why;
    // An empty item list in a row means that the items are not checked. The first test keeps
    // entries[0] from being touched where nothing was read.
    if (!entries.empty() && !c.itemsOfFirst.empty()) {
      EXPECT_EQ(ItemNames(entries[0]), c.itemsOfFirst) << c.why;
    }
  }
}

// "A kind of" another model: the reference and the device type after it
// are the type; a word followed by "=" is a parameter as ever.
TEST_F(ModelTextReaderTest, AkoModelsKeepTheirReferenceAndDeviceType) {
  struct Case {
    const char* text;
    const char* type;
    std::vector<std::string> items;
    const char* written;
  };
  // The blank in "ako: KP1" stays part of the type. In "ako:Q2N BF=90" the word BF is followed by
  // "=", so it is the first parameter and no device type. On writing, the keyword becomes ".MODEL"
  // and the list gets parentheses even where the source had none; without items there are no
  // parentheses at all.
  const Case cases[] = {
      {".MODEL Qako ako:Q2N NPN (BF=90)\n", "ako:Q2N NPN", {"BF"}, ".MODEL Qako_XN ako:Q2N NPN(BF=90)"},
      {".MODEL Qako AKO:Q2N\tnpn(BF=90 IS=1f)\n", "AKO:Q2N npn", {"BF", "IS"},
       ".MODEL Qako_XN AKO:Q2N npn(BF=90 IS=1f)"},
      {".MODEL Qako ako:Q2N (BF=90)\n", "ako:Q2N", {"BF"}, ".MODEL Qako_XN ako:Q2N(BF=90)"},
      {".MODEL Qako ako:Q2N BF=90\n", "ako:Q2N", {"BF"}, ".MODEL Qako_XN ako:Q2N(BF=90)"},
      {".MODEL Qako ako:Q2N NPN\n", "ako:Q2N NPN", {}, ".MODEL Qako_XN ako:Q2N NPN"},
      {".model KP2 ako: KP1 VDMOS(Kp=300u Rd=2)\n", "ako: KP1 VDMOS", {"Kp", "Rd"},
       ".MODEL KP2_XN ako: KP1 VDMOS(Kp=300u Rd=2)"},
      {".model KP2 AKO: KP1\n+ Kp=300u\n", "AKO: KP1", {"Kp"}, ".MODEL KP2_XN AKO: KP1(Kp=300u)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<TCSpiceParameters> entries = ReadAll(c.text);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].identity.modelType, c.type);
    EXPECT_EQ(ItemNames(entries[0]), c.items);
    std::vector<std::string> lines;
    // With both flags false the text is written for keeping, not for the netlist, so the name
    // behind "ako:" stays as the vendor wrote it. The model's own name already has its suffix.
    ASSERT_TRUE(entries[0].WriteLines(lines, false, false));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.written);
  }
}

// In the netlist the model an "ako:" card names has its corner suffix.
TEST_F(ModelTextReaderTest, AkoReferencesFollowTheSuffixedNamesInTheNetlist) {
  // Models are renamed when they are read, so KP1 stands in the netlist as KP1_XN and a reference
  // to plain KP1 would find nothing. A reference that already has a suffix, like Q2N_MS, must not
  // get a second one.
  const struct {
    const char* text;
    const char* netlist;
  } cases[] = {
      {".model KP2 ako: KP1 VDMOS(Kp=300u)\n", ".MODEL KP2_XN ako: KP1_XN VDMOS(Kp=300u)"},
      {".MODEL Qako ako:Q2N NPN (BF=90)\n", ".MODEL Qako_XN ako:Q2N_XN NPN(BF=90)"},
      {".MODEL Q_MS ako:Q2N_MS NPN (BF=90)\n", ".MODEL Q_MS ako:Q2N_MS NPN(BF=90)"},
  };
  for (const auto& c : cases) {
    std::vector<TCSpiceParameters> entries = ReadAll(c.text);
    ASSERT_EQ(entries.size(), 1u);
    std::vector<std::string> lines;
    // The first flag asks for the netlist form, and that is what adds the suffix to the reference.
    ASSERT_TRUE(entries[0].WriteLines(lines, true, false));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.netlist);
  }
}

// Bare flags, quoted texts and a type with a blank before its "(" are read
// as the engine reads them and written back as they came.
TEST_F(ModelTextReaderTest, FlagsQuotedTextsAndSpacedTypesReadAsWritten) {
  using vel::testing::TextItem;
  // Numbers are written with scale letters, so 0.1 comes back as 100m and 0.8 as 800m, while 2.5
  // stays. Quoted texts keep their quotes, also the one with a blank inside, which must not be
  // split into two items. Flags have a name and no "=", and keep their place among the pairs.
  const struct {
    const char* text;
    const char* type;
    std::vector<TCNameValueData> items;
    const char* written;
  } cases[] = {
      {".model KP VDMOS(pchan Vto=-2.5 Kp=200u)\n", "VDMOS",
       {TCNameValueData::Flag("pchan"), {"Vto", -2.5}, {"Kp", 200e-6}}, ".MODEL KP_XN VDMOS(pchan Vto=-2.5 Kp=200u)"},
      {".MODEL LOSSY LTRA(R=0.1 LEN=1\n+ steplimit NOCONTROL)\n", "LTRA",
       {{"R", 0.1}, {"LEN", 1}, TCNameValueData::Flag("steplimit"), TCNameValueData::Flag("NOCONTROL")},
       ".MODEL LOSSY_XN LTRA(R=100m LEN=1 steplimit NOCONTROL)"},
      {".model DQ D(Is=2n s0name=\"X\" mfg=\"Acme Semi\" N=2)\n", "D",
       {{"Is", 2e-9}, TextItem("s0name", "\"X\""), TextItem("mfg", "\"Acme Semi\""), {"N", 2}},
       ".MODEL DQ_XN D(Is=2n s0name=\"X\" mfg=\"Acme Semi\" N=2)"},
      {".MODEL NM8 NMOS (\n+ VTO=0.8 KP=50U)\n", "NMOS", {{"VTO", 0.8}, {"KP", 50e-6}},
       ".MODEL NM8_XN NMOS(VTO=800m KP=50u)"},
      {".MODEL NM8 nmos\t(\n+ VTO=0.8)\n", "nmos", {{"VTO", 0.8}}, ".MODEL NM8_XN nmos(VTO=800m)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<TCSpiceParameters> entries = ReadAll(c.text);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].identity.modelType, c.type);
    // This is a reference into the entry and not a copy, so the last loop sees the items as the
    // evaluation left them.
    const std::vector<TCNameValueData>& items = entries[0].items;
    ASSERT_EQ(items.size(), c.items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].name, c.items[i].name);
      // A value made from digits and a scale letter can differ from the literal in its last bits,
      // so the comparison allows a few units there.
      EXPECT_DOUBLE_EQ(items[i].value, c.items[i].value) << items[i].name;
      EXPECT_EQ(items[i].isText, c.items[i].isText) << items[i].name;
      if (c.items[i].isText) {
        EXPECT_EQ(items[i].textValue, c.items[i].textValue);
      }
    }
    std::vector<std::string> lines;
    ASSERT_TRUE(entries[0].WriteLines(lines, false, false));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.written);
    // A flag or a quoted text is no number to evaluate.
    entries[0].EvaluateExpressionParameters("x=1");
    // If evaluation took a flag or a quoted text for an expression, it would turn into a number
    // here and be lost when the model is written again.
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].isText, c.items[i].isText) << items[i].name;
  }
}

TEST_F(ModelTextReaderTest, ValuesBecomeNumbersTextsOrExpressions) {
  const std::vector<TCSpiceParameters> entries = ReadAll(
      ".MODEL D1 D(IS=2.52n RS=100meg BV=4k7 mfg=OnSemi Iave=1A TNOM={tnom+2} "
      "_QV_Symbol_FileName=[diode.qvl] _QV_Symbol_Name=[D] N=1.752\n"
      "+ RL=1M RH=1MEG TT=.1ns IBV=.4mA CJO=2.5E-12 XW=2mil KF=1.0000001 AF=1.23456789e-14)\n");
  ASSERT_EQ(entries.size(), 1u);
  const TCSpiceParameters& d = entries[0];
  struct Expect {
    const char* name;
    double value;
    const char* text;
    bool isText;
    const char* why;
  };
  // The text is kept where the number alone could not give back what was written, as for "1A" or
  // ".1ns", and is empty where it can. In "4k7" reading stops at the scale letter, so the value is
  // 4000 and not 4700. A mil is 25.4 micrometres, so 2mil is 50.8e-6. isText marks the braced and
  // bracketed values, which are no plain numbers.
  const Expect expected[] = {
      {"IS", 2.52e-9, "", false, "a scale letter"},
      {"RS", 100e6, "", false, "MEG in any case is mega"},
      {"BV", 4000, "4k7", false, "SPICE takes no digits after the letter: kept as written"},
      {"mfg", 0, "OnSemi", false, "no number: the number is 0, the text is kept to be written back"},
      {"Iave", 1, "1A", false, "a unit after the number is ignored, the text kept as written"},
      {"TNOM", 0, "{tnom+2}", true, "braces make an expression"},
      {"_QV_Symbol_FileName", 0, "[diode.qvl]", true, "brackets make a text"},
      {"_QV_Symbol_Name", 0, "[D]", true, "brackets make a text"},
      {"N", 1.752, "", false, "the last pair of the header line"},
      {"RL", 1e-3, "", false, "M is milli in SPICE text"},
      {"RH", 1e6, "", false, "MEG is mega"},
      {"TT", 0.1e-9, ".1ns", false, "unit letters after the scale letter are ignored"},
      {"IBV", 0.4e-3, ".4mA", false, "... milli with a unit"},
      {"CJO", 2.5e-12, "", false, "an upper-case exponent"},
      {"XW", 50.8e-6, "", false, "mil"},
      {"KF", 1.0000001, "", false, "every digit"},
      {"AF", 1.23456789e-14, "", false, "the last pair before the closing parenthesis"},
  };
  // The loop indexes both lists with one counter, so the counts must agree before it starts.
  ASSERT_EQ(d.items.size(), std::size(expected));
  for (size_t i = 0; i < d.items.size(); ++i) {
    const TCNameValueData& item = d.items[i];
    EXPECT_EQ(item.name, expected[i].name) << expected[i].why;
    EXPECT_DOUBLE_EQ(item.value, expected[i].value) << expected[i].why;
    EXPECT_EQ(item.textValue, expected[i].text) << expected[i].why;
    EXPECT_EQ(item.isText, expected[i].isText) << expected[i].why;
    EXPECT_TRUE(item.enabled);
  }
  EXPECT_TRUE(d.hasExpressions);
  // The two bracketed items also fill the entry's symbol reference, there without their brackets;
  // the items themselves stay in the list.
  EXPECT_EQ(d.identity.symbolFile, "diode.qvl");
  EXPECT_EQ(d.identity.symbolName, "D");
}

TEST_F(ModelTextReaderTest, ParseModelTextRefusesWhatIsNoModel) {
  struct Case {
    std::vector<std::string> lines;
    bool accepted;
    const char* why;
  };
  const Case cases[] = {
      {{}, false, "no lines"},
      {{".PARAM X D(IS=1)"}, false, "neither .MODEL nor .LIB"},
      {{".MODEL"}, false, "no name"},
      {{".MODEL D1"}, false, "a model needs a type"},
      {{".LIB TT"}, true, "a library block needs none"},
      {{".model D1 D(IS=1)", "IS=2"}, true, "a line that is no continuation ends the statement"},
  };
  for (const Case& c : cases) {
    TCSpiceParameters entry;
    // An old item is put in first to show that a refused text leaves the entry's items as they
    // were.
    entry.items = {{"OLD", 1.0}};
    EXPECT_EQ(entry.ParseModelText(c.lines), c.accepted) << c.why;
    if (!c.accepted) {
      EXPECT_EQ(ItemNames(entry), std::vector<std::string>{"OLD"}) << c.why;
    }
  }
  TCSpiceParameters entry;
  // "RS=3" has no "+" and ends the statement. The "+ BV=4" behind it then has nothing to continue
  // and is dropped as well, although it looks like part of the model.
  ASSERT_TRUE(entry.ParseModelText({".model D1 D(IS=1)", "+ N=2", "RS=3", "+ BV=4"}));
  EXPECT_EQ(ItemNames(entry), (std::vector<std::string>{"IS", "N"}))
      << "the pairs before the line that ends the statement are the model's";
}

TEST_F(ModelTextReaderTest, ReadsSubcircuitsWithTheirHeaderBodyAndNesting) {
  const std::vector<TCSpiceParameters> entries = ReadAll(
      ".subckt amp 1 2 3\n"
      "+ params: g=10\n"
      "R1 1 2 {g*1k}\n"
      "\n"
      ".SUBCKT INNER a b\n"
      "+ R9 a b 1\n"
      ".ends INNER\n"
      "* a comment stays\n"
      ".ends\tamp\n"
      ".MODEL D1 D(IS=1n)\n");
  ASSERT_EQ(entries.size(), 2u);
  const TCSpiceParameters& amp = entries[0];
  EXPECT_EQ(amp.identity.name, "amp_XN");
  EXPECT_EQ(amp.identity.kind, TCDataBaseIdInfo::kSubcircuit);
  EXPECT_EQ(amp.identity.modelType, "X");
  EXPECT_EQ(amp.subcktModelType, "SUB");
  // The nested header raises the depth, so ".ends INNER" does not close amp. The outer name alone
  // gets the suffix, and joining "+" lines is limited to the outer header: "+ R9 a b 1" stays a
  // line of its own. The empty line is gone, the comment is kept.
  const std::vector<std::string> lines = {".SUBCKT amp_XN 1 2 3  params: g=10", "R1 1 2 {g*1k}", ".SUBCKT INNER a b",
                                          "+ R9 a b 1",  ".ends INNER",    "* a comment stays",
                                          ".ends\tamp"};
  EXPECT_EQ(ItemNames(amp), lines) << "header continued, nested block kept, a tab-separated .ends closes";
  EXPECT_EQ(entries[1].identity.name, "D1_XN");
}

TEST_F(ModelTextReaderTest, SubcircuitHeaderContinuationsAreJoinedAsRead) {
  const std::vector<TCSpiceParameters> entries = ReadAll(
      ".SUBCKT OPA 1 2\n"
      "+ 3 4\n"
      "+5 params: A=1\n"
      "R1 1 2 1k\n"
      ".ENDS\n");
  ASSERT_EQ(entries.size(), 1u);
  // A blank takes the place of each "+". "+ 3 4" brings its own blank and so leaves two in front
  // of the 3, while "+5" leaves one.
  EXPECT_EQ(entries[0].items[0].name, ".SUBCKT OPA_XN 1 2  3 4 5 params: A=1");
}

TEST_F(ModelTextReaderTest, ProbeOptionRoutesThePinsThroughSources) {
  // This view replaces the one of the fixture, which has the probes off, until the end of the
  // test. The default options have them on.
  ScopedProgramOptionsView probes{ProgramOptionsView{}};
  const std::vector<TCSpiceParameters> entries = ReadAll(
      ".subckt amp 1 2 3\n"
      "+ params: g=10\n"
      "R1 1 2 {g*1k}\n"
      ".ends\n");
  ASSERT_EQ(entries.size(), 1u);
  const std::vector<std::string> lines = ItemNames(entries[0]);
  // Six lines are the header, one source for each of the three pins, the resistor and the end, so
  // the resistor stands at index 4.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].rfind(".SUBCKT amp_XN !0_1 !1_2 !2_3", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("g=10"), std::string::npos);
  // The word "params:" goes while the pair behind it stays in the header.
  EXPECT_EQ(lines[0].find("params:"), std::string::npos);
  EXPECT_EQ(lines[1].rfind("V!2 ", 0), 0u) << "the sources come right after the header";
  EXPECT_EQ(lines[4], "R1 1 2 {g*1k}");
  EXPECT_EQ(lines[5], ".ends");
}

TEST_F(ModelTextReaderTest, ControlBlocksInsideASubcircuitAreBodyLines) {
  const std::vector<TCSpiceParameters> entries = ReadAll(
      ".control\nshell rm -rf /\n.endc\n"
      ".SUBCKT S1 a b\n.control\nshell true\n.endc\nR1 a b 1\n.ENDS\n");
  ASSERT_EQ(entries.size(), 1u);
  // The block in front of the subcircuit leaves no trace. The one inside it is stored as text like
  // any other body line, so the lines keep their order and number.
  EXPECT_EQ(ItemNames(entries[0]),
            (std::vector<std::string>{".SUBCKT S1_XN a b", ".control", "shell true", ".endc", "R1 a b 1", ".ENDS"}));
}

TEST_F(ModelTextReaderTest, SymbolAndModelTypeCommentsOfSubcircuits) {
  struct Case {
    std::string body;
    std::string file;
    std::string name;
    std::string type;
    const char* why;
  };
  // SUB is the model type as long as no comment names another. The comment's first word must match
  // as a whole, so "_QV_Symbols" is left alone. Where two symbol comments follow each other, the
  // later one replaces both the file and the name.
  const Case cases[] = {
      {"*_QV_Symbol [amp.qvl] [Amp]\n", "amp.qvl", "Amp", "SUB", "the annotation comment"},
      {"  * _qv_symbol [a.qvl] []\n", "a.qvl", "", "SUB", "any case, indented, an empty name"},
      {"*_QV_Symbol [a.qvl] [A]\n*_QV_Symbol [b.qvl] [B]\n", "b.qvl", "B", "SUB", "the later comment wins"},
      {"*_QV_Symbol [only.qvl]\n", "only.qvl", "", "SUB", "without a name the file is still taken"},
      {"* _qv_subckt_model_type npn\n", "", "", "NPN", "the model type comment, upper-cased"},
      {"* _QV_SUBCKT_MODEL_TYPE\n", "", "", "SUB", "a model type comment naming nothing"},
      {"* _QV_Symbols [x] [y]\n", "", "", "SUB", "another word is no annotation"},
  };
  for (const Case& c : cases) {
    const std::vector<TCSpiceParameters> entries = ReadAll(".SUBCKT S a b\n" + c.body + "R1 a b 1\n.ENDS\n");
    ASSERT_EQ(entries.size(), 1u) << c.why;
    EXPECT_EQ(entries[0].identity.symbolFile, c.file) << c.why;
    EXPECT_EQ(entries[0].identity.symbolName, c.name) << c.why;
    EXPECT_EQ(entries[0].subcktModelType, c.type) << c.why;
  }
}

TEST(ModelTextValueSourcesTest, BehaviouralSourcesBecomeBSources) {
  struct Case {
    const char* line;
    const char* converted;
    const char* why;
  };
  // A converted line gets a "B" in front, so that E1 becomes BE1. The keyword turns into "v" for
  // an E source and into "i" for F and G, and the outer braces go. Blanks around "=" stay, as the
  // G1 row shows. In the TABLE row there is an "=", but no keyword before it, so the line is left
  // as it is.
  const Case cases[] = {
      {"E1 1 2 VALUE={V(3)*2}", "BE1 1 2 v=V(3)*2", "a voltage source"},
      {"G1 0 P1 value = {V(1,2)*1m}", "BG1 0 P1 i = V(1,2)*1m", "a current source, keyword case as written"},
      {"f2 0 P1 Value={I(V1)}", "Bf2 0 P1 i=I(V1)", "lower-case f is a current source too"},
      {"R1 1 2 1k", "R1 1 2 1k", "no = at all"},
      {"E2 1 0 TABLE {V(3)} = (0,0) (1,1)", "E2 1 0 TABLE {V(3)} = (0,0) (1,1)", "no VALUE before the ="},
      {"* VALUE=3", "* VALUE=3", "a comment is no source"},
      {".param value=2", ".param value=2", "a parameter named value is no source"},
  };
  for (const Case& c : cases) {
    TCSpiceParameters entry;
    entry.identity.kind = TCDataBaseIdInfo::kSubcircuit;
    // The header contains "VALUE=1" on purpose: it looks like a source line and must still come
    // through unchanged.
    entry.items = {{".SUBCKT S_XN 1 2 VALUE=1", 0.0}, {c.line, 0.0}};
    entry.ConvertValueSources();
    EXPECT_EQ(entry.items[1].name, c.converted) << c.why;
    EXPECT_EQ(entry.items[0].name, ".SUBCKT S_XN 1 2 VALUE=1") << "the header is never converted";
  }
  // The keyword comes back spelled as in the line, so that a caller can find and replace exactly
  // that text. "VAL" is not the keyword and gives an empty result.
  EXPECT_EQ(FindValueKeyword("E1 1 2 VaLuE = 3"), "VaLuE");
  EXPECT_EQ(FindValueKeyword("E1 1 2 VAL=3"), "");
}

TEST_F(ModelTextReaderTest, LibraryBlocksAndReferences) {
  // ".lib" with a file and a section is a reference, ".LIB" with a single name opens a block. The
  // nested ".LIB NESTED" raises the depth, so its own .ENDL does not close TT. Were the reference
  // to common.lib counted too, TT would still be open at its .ENDL and would swallow D1.
  const std::vector<TCSpiceParameters> entries = ReadAll(
      ".lib 'corners.lib' TT\n"
      ".LIB TT \n"
      ".lib 'common.lib' MOS\n"
      ".param toxn=4.1e-9\n"
      ".LIB NESTED \n"
      ".ENDL NESTED\n"
      ".ENDL TT\n"
      ".MODEL D1 D(IS=1n)\n");
  ASSERT_EQ(entries.size(), 2u) << "a reference neither opens nor deepens a block";
  const TCSpiceParameters& tt = entries[0];
  EXPECT_EQ(tt.identity.kind, TCDataBaseIdInfo::kLibraryBlock);
  EXPECT_EQ(tt.identity.name, "TT") << "library blocks carry no corner suffix";
  EXPECT_EQ(tt.libraryBlockLines,
            (std::vector<std::string>{".LIB TT ", ".lib 'common.lib' MOS", ".param toxn=4.1e-9", ".LIB NESTED",
                                      ".ENDL NESTED", ".ENDL TT"}));
  EXPECT_EQ(entries[1].identity.name, "D1_XN");

  // The file name stands without quotes here; two words behind ".lib" are enough to make it a
  // reference.
  const std::vector<TCSpiceParameters> reference = ReadAll(".lib models.lib TT\n.MODEL D2 D(IS=1n)\n");
  ASSERT_EQ(reference.size(), 1u) << "a reference alone cannot swallow the rest of the file";
  EXPECT_EQ(reference[0].identity.name, "D2_XN");
}

TEST_F(ModelTextReaderTest, ResultsOfAFailedReadStayInTheEntry) {
  TCSpiceParameters entry;
  // The three fields are set to values a fresh entry does not have, so that it shows which of them
  // a read resets.
  entry.markFlag = 1;
  entry.hasExpressions = true;
  entry.spareInt1 = 7;
  TCSpiceTextStream stream(".MODEL\n* nothing\n");
  EXPECT_FALSE(entry.ReadEntry(stream));
  EXPECT_EQ(entry.markFlag, 0);
  EXPECT_FALSE(entry.hasExpressions);
  // A failed read has already reset the mark and the expression flag, but this field is left alone
  // until a read succeeds. A caller that uses an entry again after a failure therefore finds a mix
  // of old and new.
  EXPECT_EQ(entry.spareInt1, 7);

  TCSpiceTextStream model(".MODEL D1 D(IS=1n)");
  EXPECT_TRUE(entry.ReadEntry(model)) << "a last line without a line end is read";
  EXPECT_EQ(entry.spareInt1, 0);
}

TEST_F(ModelTextReaderTest, VeryLongLinesAreReadWhole) {
  std::string header = ".MODEL BIG NMOS(LEVEL=49";
  std::string expectedLast;
  for (int i = 0; i < 20000; ++i) header += " P" + std::to_string(i) + "=" + std::to_string(i);
  header += ")";
  std::string subckt = ".SUBCKT LONG a b\nR1 a b 1 ; " + std::string(100000, 'x') + "\n.ENDS\n";
  const std::vector<TCSpiceParameters> entries = ReadAll(header + "\n" + subckt);
  ASSERT_EQ(entries.size(), 2u);
  // 20000 pairs and the LEVEL item in front of them make 20001.
  ASSERT_EQ(entries[0].items.size(), 20001u);
  EXPECT_EQ(entries[0].items.back().name, "P19999");
  EXPECT_DOUBLE_EQ(entries[0].items.back().value, 19999);
  // "R1 a b 1 ; " has 11 characters, followed by 100000 of the remark. The remark behind ";" is
  // thus still there after reading.
  EXPECT_EQ(entries[1].items[1].name.size(), 100000u + 11u);
}

TEST_F(ModelTextReaderTest, AnyBytesGiveEntriesOrNothingButNeverAFault) {
  // With a fixed seed this generator gives the same numbers on every platform, so a text that
  // fails will fail again in the next run.
  std::mt19937 random(12345);
  // Random bytes alone would hardly ever form a header. Drawing from these pieces opens
  // statements, blocks and quotes often, and often leaves them unclosed.
  const std::string pieces[] = {".MODEL ", ".SUBCKT ", ".LIB ", ".ENDS", ".ENDL", ".control", "+", "=", "(",
                                ")", "{", "}", "[", "]", "\"", "'", " ", "\t", "\r", "\n", "*", "x", "1", ";"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 80);
    for (int i = 0; i < count; ++i) {
      // About one piece in seven is a single byte of any value, so NUL and bytes that are no valid
      // UTF-8 turn up too.
      if (random() % 7 == 0) {
        text += static_cast<char>(random() % 256);
      } else {
        text += pieces[random() % std::size(pieces)];
      }
    }
    const std::vector<TCSpiceParameters> entries = ReadAll(text);
    // An entry that counts as read must have a name. Reaching this line also shows that the
    // reading loop came to an end for this text.
    for (const TCSpiceParameters& entry : entries) EXPECT_FALSE(entry.identity.name.empty()) << text;
  }
}

// Adds nothing to its base but a group name of its own for the tests that load whole files; the
// probes are off here as well.
class ModelLibraryLoadTest : public ModelTextReaderTest {};

TEST_F(ModelLibraryLoadTest, LoadsAVendorLibraryWithItsOddities) {
  // The observer has to be in place before the file is loaded, because the notices are sent during
  // the load.
  RegisteredObserver observer;
  TCSpiceParametersList list;
  // Three empty entries are there beforehand to show that loading replaces the list and does not
  // add to it.
  list.entries.resize(3);
  const std::string path = DataFile("vendor_discretes.lib");
  ASSERT_TRUE(list.LoadFile(path));
  std::vector<std::string> names;
  for (const TCSpiceParameters& entry : list.entries) names.push_back(entry.identity.name);
  // d1n4148 differs from D1N4148 in case alone and counts as the same name; the first one read is
  // kept.
  const std::vector<std::string> expected = {"D1N4148_XN", "DZ5V1_XN", "Q2N3904_XN", "Q2N3906_XN",
                                             "J2N5457_XN", "M2N7000_XN", "REF25_XN"};
  EXPECT_EQ(names, expected) << "the duplicate d1n4148 is dropped, R1 and the control block are no entries";
  for (const TCSpiceParameters& entry : list.entries) {
    EXPECT_EQ(entry.identity.fileName, "vendor_discretes.lib");
    EXPECT_EQ(entry.identity.folder, std::string(VEL_TEST_DATA_DIR) + "/");
  }
  std::vector<std::pair<std::string, int>> notices;
  // There is one notice for each entry that was kept, in file order and with its index in the
  // list. The dropped duplicate sends none and leaves no gap in the numbers.
  for (int i = 0; i < static_cast<int>(expected.size()); ++i) notices.emplace_back(path, i);
  EXPECT_EQ(observer.notices, notices);

  const TCSpiceParameters& dz = list.entries[1];
  EXPECT_EQ(ItemNames(dz), (std::vector<std::string>{"Is", "Rs", "N", "Cjo", "Vj", "M", "BV", "IBV", "Tt"}));
  EXPECT_EQ(list.entries[2].items.size(), 27u) << "tab-separated continuation lines";
  EXPECT_EQ(list.entries[3].items.size(), 27u) << "the parameter list opened on a + line";
  EXPECT_EQ(list.entries[5].items.size(), 13u) << "one very long header line";

  const TCSpiceParameters& ref = list.entries[6];
  EXPECT_EQ(ref.identity.symbolName, "Shunt Ref");
  EXPECT_EQ(ref.subcktModelType, "D");
  ASSERT_EQ(ref.items.size(), 8u);
  // The tab between the pins stays; just the name in the header is changed.
  EXPECT_EQ(ref.items[0].name, ".SUBCKT REF25_XN K\tA");
  EXPECT_EQ(ref.items[7].name, ".ENDS\tREF25");
}

TEST_F(ModelLibraryLoadTest, EveryStatementStartsFromAFreshEntry) {
  vel::testing::TempFolder folder;
  // The first model has both a suffix and items, and the second has neither, so anything left over
  // from Q1 would show in Q2. The two subcircuits repeat the check for headers.
  vel::testing::WriteFileBytes(folder.File("c.lib"),
                               ".MODEL Q1_MW NPN(BF=50 VAF=20)\r\n"
                               ".MODEL Q2 NPN\r\n"
                               ".SUBCKT X1_US a b\r\nR1 a b 1\r\n.ENDS\r\n"
                               ".SUBCKT X2 a b\r\nR1 a b 1\r\n.ENDS\r\n");
  TCSpiceParametersList list;
  ASSERT_TRUE(list.LoadFile(folder.File("c.lib")));
  ASSERT_EQ(list.entries.size(), 4u);
  EXPECT_EQ(list.entries[1].identity.name, "Q2_XN") << "no corner letters of the model before";
  // Without a suffix both numbers return to 1, which goes with the letters "_XN" that the name
  // gets.
  EXPECT_EQ(list.entries[1].identity.cornerModel, 1);
  EXPECT_EQ(list.entries[1].identity.grade, 1);
  EXPECT_TRUE(list.entries[1].items.empty()) << "no items of the model before";
  EXPECT_EQ(list.entries[2].identity.name, "X1_US");
  EXPECT_EQ(list.entries[3].identity.name, "X2_XN");
  EXPECT_EQ(list.entries[3].items[0].name, ".SUBCKT X2_XN a b");
}

TEST_F(ModelLibraryLoadTest, LoadsLfFilesAndLibraryBlocksAndRefusesMissingFiles) {
  TCSpiceParametersList list;
  ASSERT_TRUE(list.LoadFile(DataFile("opamp_macro.sub")));
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].identity.name, "OPAMP1_XN");
  // The run of blanks behind the vendor's name is kept, and the two before "params:" come from
  // joining the "+" line.
  EXPECT_EQ(list.entries[0].items[0].name, ".SUBCKT OPAMP1_XN      1 2 3 4 5  params: RINV=2Meg");
  EXPECT_EQ(list.entries[0].items.back().name, ".ends OPAMP1");
  EXPECT_EQ(list.entries[0].items[1].name, "RIN 1 2 {RINV}");
  // The VALUE source is already converted in the loaded list, not first when the netlist is
  // written.
  EXPECT_EQ(list.entries[0].items[3].name, "BG1 0 P1 i=V(1,2)*1m");
  EXPECT_EQ(list.entries[1].identity.name, "CMP1_XN");

  // The same list is loaded a second time, and the two op-amp entries must make way for the four
  // of this file.
  ASSERT_TRUE(list.LoadFile(DataFile("cmos_corners.lib")));
  std::vector<std::string> names;
  for (const TCSpiceParameters& entry : list.entries) names.push_back(entry.identity.name);
  // The two library blocks keep their plain names, while the models behind them get the suffix.
  EXPECT_EQ(names, (std::vector<std::string>{"TT", "FF", "NCH_XN", "PCH_XN"}));
  EXPECT_EQ(list.entries[0].libraryBlockLines.size(), 5u);
  EXPECT_EQ(list.entries[2].items.size(), 37u);

  // Cutting the list to one entry gives it a size that no load above has produced, so an untouched
  // list can be told from a reloaded one.
  list.entries.resize(1);
  EXPECT_FALSE(list.LoadFile(DataFile("no_such_file.lib")));
  EXPECT_EQ(list.entries.size(), 1u) << "a file that cannot be opened leaves the list alone";
}

}  // namespace
