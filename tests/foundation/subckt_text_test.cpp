// Subcircuit text: header pins and parameters, parameter evaluation into
// the body, pin probes, flattening of nested definitions, assignment texts
// and the Laplace coefficient forms.
#include "foundation/subckt_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/expression_evaluator.h"
#include "foundation/program_options_view.h"
#include "foundation/spice_parameters.h"

namespace {

// Puts each text line into one item, as its name, with the value 0.0. The identity is the same for
// every entry, whatever name the header line gives. subcktLinesAsRead stays unset, so a test that
// needs it fills it in.
TCSpiceParameters Subckt(std::vector<std::string> lines) {
  TCSpiceParameters entry;
  entry.identity.kind = TCDataBaseIdInfo::kSubcircuit;
  entry.identity.keyword = "SUBCKT";
  entry.identity.modelType = "X";
  entry.identity.name = "AMP_XN";
  for (std::string& line : lines) entry.items.emplace_back(std::move(line), 0.0);
  return entry;
}

std::vector<std::string> Lines(const TCSpiceParameters& entry) {
  std::vector<std::string> lines;
  for (const TCNameValueData& item : entry.items) lines.push_back(item.name);
  return lines;
}

// The evaluator and the options are process-wide: every test starts from
// a clean evaluator and the options of a new settings record.
class SubcktTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearVariables(); }
  void TearDown() override { ClearVariables(); }
  // Puts default options in force for the life of the fixture. A test may open a narrower scope on
  // top; when that ends, these are back.
  ScopedProgramOptionsView options_{ProgramOptionsView{}};
};

TEST_F(SubcktTextTest, NewSettingsHaveProbesFlatteningAndIgnorePathOn) {
  const ProgramOptionsView& options = GetProgramOptionsView();
  EXPECT_TRUE(options.addSubcktCurrentProbes);
  EXPECT_TRUE(options.flattenNestedSubckts);
  EXPECT_TRUE(options.ignoreLibraryPath);
  {
    ScopedProgramOptionsView off({false, false, true});
    EXPECT_FALSE(GetProgramOptionsView().addSubcktCurrentProbes);
  }
  EXPECT_EQ(GetProgramOptionsView(), ProgramOptionsView{});
}

// The start is found by going back from the first =: in IN OUT G = 10 the blank is passed over and
// G is reached, so the result is G = 10. Whatever stands before that name, pins or params:, is
// left out.
TEST_F(SubcktTextTest, HeaderParameterTextStartsAtTheFirstAssignmentsName) {
  struct Case {
    std::string line;
    std::string expected;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {".SUBCKT AMP IN OUT params: G=10 R=5", "G=10 R=5", "params: is not part of the text"},
      {".SUBCKT AMP IN OUT", "", "no = means no parameter part"},
      {".SUBCKT AMP IN OUT G = 10", "G = 10", "blanks before the = are passed over"},
      {".SUBCKT AMP IN OUT\tG=10\tR=5  ", "G=10 R=5", "tabs are blanks; trimmed"},
      {".SUBCKT AMP IN OUT PARAMS:G=10", "G=10", "params: glued to the name"},
      {"=5", "=5", "an = at the start of the line has no name before it"},
      {"", "", "empty line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(TCSpiceParameters::GetHeaderParameterText(c.line), c.expected);
  }
  EXPECT_EQ(Subckt({".SUBCKT AMP A params: K=2", ".ENDS"}).GetSubcktParameterText(), "K=2");
  EXPECT_EQ(TCSpiceParameters{}.GetSubcktParameterText(), "");
}

// A pin is a word behind the keyword and the subcircuit's name, up to params: or the first
// assignment. With G=10 in one word the assignment shows at once; with G = 10 it shows only at the
// next word, after G has passed as a possible pin. In AMP = 1 there is no pin to take back, and
// the list stays empty.
TEST_F(SubcktTextTest, PinsEndAtTheParameterPart) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> pins;
    const char* reason;
  };
  const std::string body = "E1 OUT 0 IN 0 {G}";
  const std::vector<Case> cases = {
      {{".SUBCKT AMP IN OUT VCC params: G=10", body, ".ENDS"}, {"IN", "OUT", "VCC"},
       "params: ends the pins"},
      {{".SUBCKT AMP IN OUT PaRaMs: G=10", body, ".ENDS"}, {"IN", "OUT"}, "params: in any case"},
      {{".SUBCKT AMP IN OUT G = 10", body, ".ENDS"}, {"IN", "OUT"},
       "a word beginning with = takes the name before it off the pins"},
      {{".SUBCKT AMP IN OUT G =10", body, ".ENDS"}, {"IN", "OUT"}, "=10 begins with ="},
      {{".SUBCKT AMP IN OUT G=10", body, ".ENDS"}, {"IN", "OUT"}, "assignments alone"},
      {{".SUBCKT\tAMP\tIN \tOUT", body, ".ENDS"}, {"IN", "OUT"}, "tabs are blanks"},
      {{".SUBCKT AMP params: G=1", body, ".ENDS"}, {}, "parameters but no pins"},
      {{".SUBCKT AMP = 1", body, ".ENDS"}, {}, "an = with no pin before it"},
      {{".SUBCKT", body, ".ENDS"}, {}, "keyword alone"},
      {{".SUBCKT AMP IN OUT", ".ENDS"}, {}, "fewer than 3 lines have no pins"},
      {{".SUBCKT AMP IN OUT", "*#$@ made", ".ENDS"}, {}, "the marker line hides the pins"},
      {{".SUBCKT AMP IN OUT", "*#$", ".ENDS"}, {"IN", "OUT"}, "a marker must have 4 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // A leftover entry shows that the call clears the list even in the rows without pins.
    std::vector<std::string> pins = {"stale"};
    const std::string text = Subckt(c.lines).GetSubcktPins(pins);
    EXPECT_EQ(pins, c.pins);
    std::string expectedText;
    for (const std::string& pin : c.pins) expectedText += pin + " ";
    EXPECT_EQ(text, expectedText);
  }
}

TEST_F(SubcktTextTest, SetParameterTextRewritesTheHeaderAndKeepsThePins) {
  // The header is rebuilt from its parts: keyword and name come out in upper case, the pins stay
  // as written, and the new text is trimmed and replaces the old parameter part.
  TCSpiceParameters entry =
      Subckt({".subckt amp_xn IN OUT params: G=10", "R1 IN OUT {G}", ".ends"});
  entry.SetSubcktParameterText("  params: G=20 R=1 ");
  EXPECT_EQ(entry.items[0].name, ".SUBCKT AMP_XN IN OUT params: G=20 R=1");
  EXPECT_EQ(entry.GetSubcktParameterText(), "G=20 R=1");

  entry.SetSubcktParameterText(" \t ");
  EXPECT_EQ(entry.items[0].name, ".SUBCKT AMP_XN IN OUT params: G=20 R=1")
      << "blank text is no text";

  // Two lines give no pins to GetSubcktPins, but the header still has them.
  TCSpiceParameters shortEntry = Subckt({".SUBCKT AMP_XN IN OUT G=1", ".ENDS"});
  // params: is not added on its own. The text goes in as given, so G=2 stands directly behind the
  // pins.
  shortEntry.SetSubcktParameterText("G=2");
  EXPECT_EQ(shortEntry.items[0].name, ".SUBCKT AMP_XN IN OUT G=2");
}

// The parameter values move into the body, after which the header no longer needs them. With G=10
// the expression {G*2} becomes 20, with the override G=3 it becomes 6, and with G=5 as second
// override 10. The header is cut at params: or at the first assigned name, and that decides
// whether the blank behind the last pin stays.
TEST_F(SubcktTextTest, PrepareForNetlistEvaluatesTheBodyAndCutsTheHeader) {
  struct Case {
    std::string header;
    std::string bodyLine;
    std::string override1;
    std::string override2;
    std::string expectedHeader;
    std::string expectedBody;
    const char* reason;
  };
  const std::string amp = ".SUBCKT AMP IN OUT params: G=10";
  const std::string gain = "E1 OUT 0 IN 0 {G*2}";
  const std::vector<Case> cases = {
      {amp, gain, "", "", ".SUBCKT AMP IN OUT ", "E1 OUT 0 IN 0 20",
       "the header's value; the blank before params: stays"},
      {amp, gain, "G=3", "", ".SUBCKT AMP IN OUT ", "E1 OUT 0 IN 0 6",
       "the override replaces the header's assignments"},
      {amp, gain, " G=3 ", "G=5", ".SUBCKT AMP IN OUT ", "E1 OUT 0 IN 0 10",
       "the second override wins"},
      {amp, gain, "   ", "", ".SUBCKT AMP IN OUT ", "E1 OUT 0 IN 0 20",
       "a blank override is no override"},
      {".SUBCKT AMP IN OUT PARAMS: G=10", gain, "", "", ".SUBCKT AMP IN OUT ",
       "E1 OUT 0 IN 0 20", "PARAMS: in upper case"},
      {".SUBCKT AMP IN OUT Params:G=10", gain, "", "", ".SUBCKT AMP IN OUT ",
       "E1 OUT 0 IN 0 20", "Params: glued to the assignment"},
      {".SUBCKT AMP IN OUT G=10", gain, "", "", ".SUBCKT AMP IN OUT",
       "E1 OUT 0 IN 0 20", "without params: the first name goes"},
      {".SUBCKT AMP IN\tOUT\tG = 10", gain, "", "", ".SUBCKT AMP IN OUT",
       "E1 OUT 0 IN 0 20", "tabs and blanks around the ="},
      {".SUBCKT AMP A:1 OUT G=10", gain, "", "", ".SUBCKT AMP A:1 OUT",
       "E1 OUT 0 IN 0 20", "a colon in a pin name is not params:"},
      {".X:1 G=10", gain, "", "", ".X:1", "E1 OUT 0 IN 0 20",
       "a colon near the start of the line"},
      {"G=10", gain, "", "", "G=10", "E1 OUT 0 IN 0 20",
       "a header that is only an assignment keeps its text"},
      {".SUBCKT AMP IN OUT", "R1 IN OUT 1k", "", "", ".SUBCKT AMP IN OUT", "R1 IN OUT 1k",
       "nothing to do"},
      {".SUBCKT AMP IN OUT params: G=10", "E1 OUT 0 IN 0 {G} {G+1}", "", "", ".SUBCKT AMP IN OUT ",
       "E1 OUT 0 IN 0 10 11", "two expressions in one line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Names defined by one row stay in the evaluator after the call, so without this a row could
    // read the G of the row before.
    ClearVariables();
    TCSpiceParameters entry = Subckt({c.header, c.bodyLine, ".ENDS"});
    entry.PrepareSubcktForNetlist(c.override1, c.override2);
    EXPECT_EQ(Lines(entry), (std::vector<std::string>{c.expectedHeader, c.expectedBody, ".ENDS"}));
  }
}

// With no body there is nothing to put values into, so the header keeps its parameter part, and an
// entry without lines has no item 0 to touch.
TEST_F(SubcktTextTest, PrepareForNetlistLeavesAHeaderAloneSubcircuitUnchanged) {
  TCSpiceParameters entry = Subckt({".SUBCKT AMP IN params: G=1"});
  entry.PrepareSubcktForNetlist("G=2", "");
  EXPECT_EQ(Lines(entry), std::vector<std::string>{".SUBCKT AMP IN params: G=1"});
  TCSpiceParameters empty = Subckt({});
  empty.PrepareSubcktForNetlist("G=2", "G=3");
  EXPECT_TRUE(empty.items.empty());
}

// Replacement works from the innermost pair outward: {2*{G}} first becomes {2*10}, then 20, and
// {{G}+{G}} becomes {10+10}, then 20. A brace without a partner, an empty pair and an unknown name
// stay in the text, and the scan must still move past them, or the call would not end.
TEST_F(SubcktTextTest, BracesOutOfOrderOrNestedAlwaysEnd) {
  struct Case {
    std::string line;
    std::string expected;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"R1 a b {G}", "R1 a b 10", "the plain case"},
      {"R1 a b { G }", "R1 a b 10", "the inside is trimmed"},
      {"} R1 {G}", "} R1 10", "a close before the open is passed over"},
      {"R1 } a {", "R1 } a {", "close before open and nothing after: unchanged"},
      {"R1 a b {G", "R1 a b {G", "an open without a close"},
      {"R1 a b G}", "R1 a b G}", "a close without an open"},
      {"R1 a b {2*{G}}", "R1 a b 20", "nested braces: innermost first"},
      {"R1 {{G}+{G}}", "R1 20", "two inner expressions in one outer"},
      {"{G}{G}", "1010", "the text around the braces stays"},
      {"R1 a b {}", "R1 a b {}", "an empty expression is left to the engine"},
      {"R1 a b {undefined_name}", "R1 a b {undefined_name}", "a name only the engine may know stays"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TCSpiceParameters entry = Subckt({".SUBCKT AMP a b params: G=10 {G}", c.line, ".ENDS"});
    entry.EvaluateSubcktParams("G=10", '{', '}');
    EXPECT_EQ(entry.items[1].name, c.expected);
    EXPECT_EQ(entry.items[0].name, ".SUBCKT AMP a b params: G=10 {G}") << "line 0 is never changed";
  }
}

TEST_F(SubcktTextTest, DelimitersThatTheValuesThemselvesHoldAreNotChased) {
  // "%e" text holds 0, e, + and the point: values put in are not scanned
  // again, whatever the caller chose as delimiters.
  for (const char delimiter : {'0', 'e', '+', '.'}) {
    SCOPED_TRACE(delimiter);
    const std::string d(1, delimiter);
    // The same character opens and closes here. With 0 the line is R1 010 020 0: the two pairs
    // give 1 and 2, and the last 0 has no partner and stays, for R1 1 2 0.
    const std::string line = "R1 " + d + "1" + d + " " + d + "2" + d + " " + d;
    TCSpiceParameters entry = Subckt({".SUBCKT X", line, ".ENDS"});
    entry.EvaluateSubcktParams("", delimiter, delimiter);
    EXPECT_EQ(entry.items[1].name, "R1 1 2 " + d);
  }
}

TEST_F(SubcktTextTest, ALongLineOfExpressionsIsReplacedWhole) {
  // The line is about 80000 characters long and shrinks to half as each {G}+ becomes 1+. Work that
  // started over from the beginning after each replacement would grow with the square of this
  // count.
  constexpr int kCount = 20000;
  std::string line = "B1 out 0 v=";
  for (int i = 0; i < kCount; ++i) line += "{G}+";
  TCSpiceParameters entry = Subckt({".SUBCKT X out", line, ".ENDS"});
  entry.EvaluateSubcktParams("G=1", '{', '}');
  std::string expected = "B1 out 0 v=";
  for (int i = 0; i < kCount; ++i) expected += "1+";
  EXPECT_EQ(entry.items[1].name, expected);
}

// Definitions reach the lines that follow: H is 10*2, so R1 gets 20, and R2 gets 5*3 = 15 from K
// and M. K={99} behind H on the same line is not taken. The three .param lines without both a name
// and a value are passed over and do not stop the run.
TEST_F(SubcktTextTest, ParamLinesDefineNamesForTheBody) {
  TCSpiceParameters entry = Subckt({
      ".SUBCKT AMP IN OUT params: G=10",
      ".param H={G*2} K={99}",
      "R1 IN OUT {H}",
      ".PARAM K=5 ; the gain",
      ".params M=3",
      "R2 IN OUT {K*M}",
      ".param",
      ".param ={3}",
      ".param {4}",
      ".ENDS",
  });
  entry.EvaluateSubcktParams("G=10", '{', '}');
  EXPECT_EQ(entry.items[2].name, "R1 IN OUT 20");
  EXPECT_EQ(entry.items[5].name, "R2 IN OUT 15")
      << "the comment after ; is not read and .params reads as .param";
  double value = 0;
  ASSERT_TRUE(LookupVariable("H", value));
  EXPECT_EQ(value, 20.0) << "defined names stay in the evaluator";
  ASSERT_TRUE(LookupVariable("K", value));
  EXPECT_EQ(value, 5.0) << "only the first assignment of a braced .param line is taken";
}

// The context defines the names, in any case, and the text is taken apart into name=value pairs.
// {a*1e-15} with a=2 is 2e-15, written as 2f. Each pair gets a blank behind it, so a rebuilt text
// ends in one; with an empty context the text comes back untouched, without that blank.
TEST_F(SubcktTextTest, AssignmentTextEvaluatesOnlyBracedValues) {
  struct Case {
    std::string context;
    std::string text;
    std::string expected;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a=2", "IS={a*1e-15} BF=100", "IS=2f BF=100 ", "braced values become engineering values"},
      {"a=2", "RS={a+1}", "RS=3 ", "the last pair too"},
      {"a=2", "BF=4k7", "BF=4k7 ", "unbraced values stay as written"},
      {"A=2", "TNOM={tnom+a}", "TNOM={tnom+2} ", "a name only the engine knows stays, braces and all"},
      {"", "IS={a}", "IS={a}", "no context, no change"},
      {"a=2", "", "", "empty text"},
      {"a=2", "LEVEL", "", "a text without pairs has nothing to give"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(EvaluateAssignmentText(c.context, c.text), c.expected);
  }
}

// Only an expression of numbers and parameters is folded; one that reads
// the circuit, or a name or function only the engine knows, goes to the
// engine as written, with the parameters' values in place of their names
// (the netlist form has no parameter part left to define them).
TEST_F(SubcktTextTest, ExpressionsThatReadTheCircuitStayForTheEngine) {
  // In each row G is 2 and K is 3.3. {g*k} then holds only numbers and folds to 6.6, and
  // {(G+6)/-4} to -2. log(2) and 2^2 get their numbers but are left for the engine. Only names
  // inside an expression are replaced: in R2 G K {G} the nodes G and K stay. A source value after
  // v= counts as an expression even without braces.
  const struct {
    const char* body;
    const char* expected;
  } cases[] = {
      {"B1 n1 0 V={G*V(in)}", "B1 n1 0 V={2*V(in)}"},
      {"E2 n2 0 TABLE {K*V(in)} = (0,0) (10,20)", "E2 n2 0 TABLE {3.3*V(in)} = (0,0) (10,20)"},
      {"E3 OUT COM VALUE {V(n1)+V(n2)/10}", "E3 OUT COM VALUE {V(n1)+V(n2)/10}"},
      {"E4 out 0 table {V(4,2)}=(0,0) (1,1)", "E4 out 0 table {V(4,2)}=(0,0) (1,1)"},
      {"G1 out 0 value={I(Vsense)*g}", "G1 out 0 value={I(Vsense)*2}"},
      {"R1 1 2 {g*k}", "R1 1 2 6.6"},
      {"R1 1 2 {(G+6)/-4}", "R1 1 2 -2"},
      {"R1 1 2 {sqrt(G*8)}", "R1 1 2 4"},
      {"R1 1 2 {log(G)}", "R1 1 2 {log(2)}"},
      {"R1 1 2 {G^2}", "R1 1 2 {2^2}"},
      {"R1 1 2 {G*TOTAL}", "R1 1 2 {2*TOTAL}"},
      {"B2 3 0 v=-G*V(1,2)+time", "B2 3 0 v=-2*V(1,2)+time"},
      {"R2 G K {G}", "R2 G K 2"},
  };
  for (const auto& c : cases) {
    ClearVariables();
    TCSpiceParameters entry = Subckt({".SUBCKT AMP G K PARAMS: G=2 K=3.3", c.body, ".ENDS"});
    entry.PrepareSubcktForNetlist("", "");
    EXPECT_EQ(entry.items[1].name, c.expected) << c.body;
  }
  // A "+" line continues the behavioural source before it.
  TCSpiceParameters source = Subckt({".SUBCKT AMP 1 2 PARAMS: GAIN=4", "BE1 2 0", "+ v=gain*V(1)", ".ENDS"});
  source.PrepareSubcktForNetlist("GAIN=5", "");
  EXPECT_EQ(source.items[2].name, "+ v=5*V(1)");
}

TEST_F(SubcktTextTest, ParamLinesReadTheHeadersNamesInAnyCase) {
  // HALF is 4/2 = 2. The header's GAIN is read as gain in the .param line, and HALF as half in the
  // body, so both kinds of name must be found whatever their case.
  TCSpiceParameters entry =
      Subckt({".subckt GAINSTG 1 3 params: GAIN=4", ".param HALF={gain/2}", "BE1 3 0 v=GAIN*V(1)+half", ".ends"});
  entry.PrepareSubcktForNetlist("", "");
  EXPECT_EQ(entry.items[2].name, "BE1 3 0 v=4*V(1)+2");
}

// What the evaluator cannot fold stays for the engine: without it a later
// expression names a parameter the engine never saw.
TEST_F(SubcktTextTest, PrepareForNetlistKeepsWhatOnlyTheEngineCanEvaluate) {
  // G is 2 and H is 6, so both leave the header, while R depends on a name the evaluator does not
  // know and stays there as an assignment. P and W keep their .param lines with 2 put in for G,
  // and the body goes on naming them. HALF folds to 1, and its line becomes a lone *, a comment
  // that keeps the line positions. In the sum only R stays a name: {R+1+6+5}.
  TCSpiceParameters entry = Subckt({".SUBCKT AMP 1 2 PARAMS: G=2 R={RGLOBAL} H={G*3}",
                                    ".param P={G^2} Q=5 ; note",
                                    ".param HALF={G/2}",
                                    ".param W=pow(G,3)",
                                    "R1 1 2 {P}",
                                    "R2 1 2 {R+HALF+H+Q}",
                                    "R3 1 2 {W}",
                                    ".ENDS"});
  entry.PrepareSubcktForNetlist("", "");
  const std::vector<std::string> expected = {".SUBCKT AMP 1 2 params: R={RGLOBAL}",
                                             ".param P={2^2} Q=5",
                                             "*",
                                             ".param W={pow(2,3)}",
                                             "R1 1 2 {P}",
                                             "R2 1 2 {R+1+6+5}",
                                             "R3 1 2 {W}",
                                             ".ENDS"};
  EXPECT_EQ(Lines(entry), expected);
  std::vector<std::string> netlist;
  ASSERT_TRUE(entry.WriteLines(netlist, true, false));
  EXPECT_EQ(netlist, expected) << "the netlist form keeps the lines left for the engine";
  double value = 0;
  EXPECT_FALSE(LookupVariable("R", value)) << "a value the evaluator cannot know is not taken for 0";

  // An override that only the engine can evaluate replaces the header's.
  TCSpiceParameters overridden = Subckt({".SUBCKT AMP 1 2 PARAMS: G=2", "R1 1 2 {G}", ".ENDS"});
  // The header's G=2 must not serve as a fallback: {G} stays in the body, and the header passes
  // the override's expression on.
  overridden.PrepareSubcktForNetlist("G={GLOBALG*2}", "");
  EXPECT_EQ(Lines(overridden), (std::vector<std::string>{".SUBCKT AMP 1 2 params: G={GLOBALG*2}", "R1 1 2 {G}",
                                                         ".ENDS"}));
}

// The engine ties a name the header repeats to its first position; the
// others reach nothing inside, and their probes must not join them.
TEST_F(SubcktTextTest, ProbesOfARepeatedPinNameStayApart) {
  // A and a are one name to the engine, which ignores case. Pin A keeps its source to the inner
  // node; the source of a ends at !open1, a node nothing else here uses, because a second source
  // to A would tie the two outer nodes together.
  TCSpiceParameters entry = Subckt({".SUBCKT MUX2 A a B", "R1 A B 1k", ".ENDS"});
  entry.AddPinCurrentProbes();
  EXPECT_EQ(Lines(entry), (std::vector<std::string>{
                              ".subckt MUX2 !0_A !1_a !2_B ",
                              "V!2 !2_B  B 0",
                              "V!1 !1_a  !open1 0",
                              "V!0 !0_A  A 0",
                              "R1 A B 1k",
                              ".ENDS",
                          }));
  entry.subcktLinesAsRead = {".SUBCKT MUX2 A a B", "R1 A B 1k", ".ENDS"};
  EXPECT_EQ(entry.SubcktLibraryLines(), (std::vector<std::string>{".SUBCKT MUX2 A a B", "R1 A B 1k", ".ENDS"}))
      << "the library form is the subcircuit as written";
}

TEST_F(SubcktTextTest, ProbesRouteEveryPinThroughAZeroVoltSource) {
  // Pin number k gets the outer name !k_ plus its own, and the source V!k joins that node to the
  // inner one with 0 volts. The body keeps its node names, so R1 IN OUT 1k needs no change, and
  // the current through V!0 is the current into IN. The sources stand right behind the header, the
  // highest number first.
  TCSpiceParameters entry = Subckt({".subckt AMP IN OUT", "R1 IN OUT 1k", ".ends"});
  entry.AddPinCurrentProbes();
  EXPECT_EQ(Lines(entry), (std::vector<std::string>{
                              ".subckt AMP !0_IN !1_OUT ",
                              "V!1 !1_OUT  OUT 0",
                              "V!0 !0_IN  IN 0",
                              "R1 IN OUT 1k",
                              ".ends",
                          }));

  // A pin the engine takes for ground stays ground: no source shorts it.
  TCSpiceParameters grounded = Subckt({".subckt DIV IN OUT GND", "R1 IN OUT 1k", "R2 OUT GND 1k", ".ends"});
  grounded.AddPinCurrentProbes();
  EXPECT_EQ(Lines(grounded), (std::vector<std::string>{
                                 ".subckt DIV !0_IN !1_OUT GND ",
                                 "V!1 !1_OUT  OUT 0",
                                 "V!0 !0_IN  IN 0",
                                 "R1 IN OUT 1k",
                                 "R2 OUT GND 1k",
                                 ".ends",
                             }));

  // Never between a statement and its "+" continuation.
  TCSpiceParameters continued = Subckt({".subckt AMP IN OUT", "E1 OUT 0", "+ IN 0 2", ".ends"});
  // A + line belongs to the line before it, so a source put between E1 and its continuation would
  // take over IN 0 2.
  continued.AddPinCurrentProbes();
  EXPECT_EQ(Lines(continued), (std::vector<std::string>{
                                  ".subckt AMP !0_IN !1_OUT ",
                                  "V!1 !1_OUT  OUT 0",
                                  "V!0 !0_IN  IN 0",
                                  "E1 OUT 0",
                                  "+ IN 0 2",
                                  ".ends",
                              }));

  TCSpiceParameters withParams =
      Subckt({".SUBCKT AMP IN OUT PARAMS: G=10", "E1 OUT 0 IN 0 {G}", ".ENDS"});
  withParams.AddPinCurrentProbes();
  EXPECT_EQ(withParams.items[0].name, ".subckt AMP !0_IN !1_OUT  G=10")
      << "the parameter part stays, without params:";
  EXPECT_EQ(withParams.items.size(), 5u);
}

TEST_F(SubcktTextTest, ProbesGoBeforeANestedDefinitionInLineOne) {
  TCSpiceParameters entry = Subckt(
      {".subckt AMP IN", ".subckt INNER a", "R a 0 1", ".ends", "X1 IN INNER", ".ends"});
  entry.AddPinCurrentProbes();
  EXPECT_EQ(entry.items[1].name, "V!0 !0_IN  IN 0");
  EXPECT_EQ(entry.items[2].name, ".subckt INNER a");
}

// In every row the lines must come back as they went in. If a probed entry is passed in again, a
// second round would rename !0_IN once more and add another set of sources.
TEST_F(SubcktTextTest, ProbesAreNotAddedTwiceNorWhereTheyCannotGo) {
  struct Case {
    std::vector<std::string> lines;
    bool option;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {{".subckt AMP !0_IN !1_OUT", "R1 IN OUT 1k", ".ends"}, true, "already probed"},
      {{".subckt AMP IN X_qvi_pin1", "R1 IN OUT 1k", ".ends"}, true, "probed by an older form"},
      {{".subckt AMP IN N#1", "R1 IN OUT 1k", ".ends"}, true, "# in a pin"},
      {{".subckt AMP IN N$1", "R1 IN OUT 1k", ".ends"}, true, "$ in a pin"},
      {{".subckt AMP IN OUT", "R1 IN OUT 1k", ".ends"}, false, "the option is off"},
      {{".subckt AMP IN OUT", "*#$@ marked", ".ends"}, true, "marked bodies are left alone"},
      {{".subckt AMP IN OUT", ".ends"}, true, "fewer than 3 lines"},
      {{".subckt AMP", "R1 1 0 1", ".ends"}, true, "no pins"},
      {{".subckt AMP params: G=1", "R1 1 0 {G}", ".ends"}, true, "parameters but no pins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    ScopedProgramOptionsView options({c.option, true, false});
    TCSpiceParameters entry = Subckt(c.lines);
    entry.AddPinCurrentProbes();
    EXPECT_EQ(Lines(entry), c.lines);
  }
}

// Each definition keeps the lines of its own level, and the nested ones follow in the order in
// which they begin. In the two-level row O keeps R1 and R2, A keeps RA and RA2 with B taken out of
// its middle, and B comes last. An .ends closes the innermost open definition, whether or not it
// gives a name. The list is changed in place.
TEST_F(SubcktTextTest, NestedDefinitionsMoveBehindTheOuterOne) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> expected;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {{".subckt OUTER a", "R1", ".subckt INNER", "C1", ".ends INNER", "R2", ".ends"},
       {".subckt OUTER a", "R1", "R2", ".ends", ".subckt INNER", "C1", ".ends INNER"},
       "one level"},
      {{".SUBCKT O", "R1", ".SUBCKT A", "RA", ".SUBCKT B", "RB", ".ENDS B", "RA2", ".ENDS A", "R2",
        ".ENDS"},
       {".SUBCKT O", "R1", "R2", ".ENDS", ".SUBCKT A", "RA", "RA2", ".ENDS A", ".SUBCKT B", "RB",
        ".ENDS B"},
       "two levels: each definition ends at its own .ends"},
      {{".subckt O", ".subckt A", "x", ".ends", "R", ".subckt B", "y", ".ends", ".ends"},
       {".subckt O", "R", ".ends", ".subckt A", "x", ".ends", ".subckt B", "y", ".ends"},
       "siblings keep their order"},
      {{".subckt O", "R1", ".subckt A", "x"}, {".subckt O", "R1", ".subckt A", "x"},
       "an unterminated nested definition takes the rest"},
      {{".subckt O", "R1", ".ends"}, {".subckt O", "R1", ".ends"}, "nothing nested"},
      {{".subckt O"}, {".subckt O"}, "one line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    std::vector<std::string> lines = c.lines;
    TCSpiceParameters::MoveNestedSubckts(lines);
    EXPECT_EQ(lines, c.expected);
  }

  ScopedProgramOptionsView off({true, false, false});
  std::vector<std::string> lines = cases[0].lines;
  TCSpiceParameters::MoveNestedSubckts(lines);
  EXPECT_EQ(lines, cases[0].lines) << "the option is off";
}

TEST_F(SubcktTextTest, DeepNestingIsFlattenedWithoutRecursion) {
  // Recursion at one call per level would need 30000 frames on the stack. The bare .ends lines
  // carry no names, so the pairing rests on the depth alone.
  constexpr int kDepth = 30000;
  std::vector<std::string> lines = {".subckt TOP"};
  for (int i = 0; i < kDepth; ++i) lines.push_back(".subckt S" + std::to_string(i));
  for (int i = 0; i < kDepth; ++i) lines.push_back(".ends");
  lines.push_back(".ends");
  TCSpiceParameters::MoveNestedSubckts(lines);
  // 60002 lines go in and as many come out. Each definition is left with only its header and its
  // .ends, so the headers stand at even indices: TOP at 0, S0 at 2, S1 at 4.
  ASSERT_EQ(lines.size(), static_cast<size_t>(2 * kDepth + 2));
  EXPECT_EQ(lines[1], ".ends");
  EXPECT_EQ(lines[2], ".subckt S0");
  EXPECT_EQ(lines[3], ".ends");
  EXPECT_EQ(lines[4], ".subckt S1");
}

// The power follows from the position: of n coefficients the first gets n - 1 and the last none,
// so [1 2 3] starts at s^2. The coefficients are copied as text, which keeps 1e-3 as written, and
// a 0 keeps its term. A text without both brackets or without coefficients gives an empty result.
TEST_F(SubcktTextTest, CoefficientsToPolynomial) {
  struct Case {
    std::string text;
    std::string expected;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"[1 2 3]", "1s^2 + 2s + 3", "three coefficients"},
      {"[4 5]", "4s + 5", "power one has no ^"},
      {"[7]", "7", "a constant alone"},
      {"  [1e-3   10\t0.5 2] ", "1e-3s^3 + 10s^2 + 0.5s + 2", "trimmed; runs of blanks"},
      {"[1 0 0 0 0 0 0 0 0 0 0]",
       "1s^10 + 0s^9 + 0s^8 + 0s^7 + 0s^6 + 0s^5 + 0s^4 + 0s^3 + 0s^2 + 0s + 0",
       "two-digit powers"},
      {"", "", "empty"},
      {"1 2 3", "", "no brackets"},
      {"[1 2 3", "", "no closing bracket"},
      {"[", "", "one bracket is not both"},
      {"[]", "", "empty list"},
      {"[  ]", "", "blank list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(CoefficientsToPolynomial(c.text), c.expected);
  }
}

// Only the coefficients are read, in the order written: s^2 + 1 gives [1 1], the same list as 1s +
// 1. The list therefore stands for the polynomial only when all powers are written out in falling
// order. The - in 1e-3s belongs to the number and does not start a term. An empty text gives [],
// while the other direction turns [] into an empty text.
TEST_F(SubcktTextTest, PolynomialToCoefficients) {
  struct Case {
    std::string text;
    std::string expected;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"1s^2 + 2s + 3", "[1 2 3]", "the inverse of the list form"},
      {"s^2 + 1", "[1 1]", "a bare s is 1; no 0 for the missing power"},
      {"S^2+S+1", "[1 1 1]", "upper case, no blanks"},
      {"2 s ^ 3\t+ 1", "[2 1]", "blanks and tabs inside terms; powers are not read"},
      {"3 + 2s", "[3 2]", "a constant before another term stays separate"},
      {"1e-3s + 5", "[1e-3 5]", "exponent notation"},
      {"", "[]", "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(PolynomialToCoefficients(c.text), c.expected);
  }
  // The polynomial made from a list has a term for each power, so ignoring the powers loses
  // nothing on the way back. The lists use single blanks because the result is compared as text.
  for (const char* list : {"[1 2 3]", "[4 5]", "[7]", "[0.5 1e3 2 8]"}) {
    SCOPED_TRACE(list);
    EXPECT_EQ(PolynomialToCoefficients(CoefficientsToPolynomial(list)), list) << "round trip";
  }
}

}  // namespace
