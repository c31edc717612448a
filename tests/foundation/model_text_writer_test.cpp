// Writing SPICE model text: the library form that model library files keep
// (byte for byte), and the netlist form that leaves out what the engine
// does not take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/model_text.h"
#include "foundation/program_options_view.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "foundation/spice_text_stream.h"
#include "tests/foundation/spice_entry_helpers.h"
#include "tests/foundation/spice_parameters_printers.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_data.h"

namespace {

using vel::testing::DataFile;
using vel::testing::TextItem;

// Builds a model entry in memory, so no reader option or parsing step touches it. The items keep
// the order given, and the tests depend on that because they compare whole lines of output.
TCSpiceParameters Model(const std::string& name, const std::string& type, std::vector<TCNameValueData> items) {
  TCSpiceParameters entry;
  entry.identity.kind = TCDataBaseIdInfo::kModel;
  entry.identity.keyword = "MODEL";
  entry.identity.name = name;
  entry.identity.modelType = type;
  entry.items = std::move(items);
  return entry;
}

// Each text line becomes one item: the line is the item's name and its value is 0. The identity
// name stays S_XN even when the header line names another subcircuit, as AMP_XN does below, so the
// expected headers here come from the first line and not from the identity.
TCSpiceParameters SubcktEntry(const std::vector<std::string>& lines) {
  TCSpiceParameters entry;
  entry.identity.kind = TCDataBaseIdInfo::kSubcircuit;
  entry.identity.keyword = "SUBCKT";
  entry.identity.name = "S_XN";
  entry.identity.modelType = "X";
  for (const std::string& line : lines) entry.items.emplace_back(line, 0.0);
  return entry;
}

// Names and values run together from 1, so Numbered(3) gives P1=1, P2=2, P3=3. None of the texts
// contains an extra equals sign, which lets the line test count pairs by counting that character.
std::vector<TCNameValueData> Numbered(int count) {
  std::vector<TCNameValueData> items;
  for (int i = 1; i <= count; ++i) items.emplace_back("P" + std::to_string(i), i);
  return items;
}

// Takes the entry by value on purpose: WriteLines may change the entry it is called on, for
// example by shortening lines or rewriting the level. Working on a copy lets a test write the same
// entry in both forms and in any order. The returned success flag is dropped, so tests that need
// it call WriteLines directly.
std::vector<std::string> Lines(TCSpiceParameters entry, bool forNetlist, bool exponentFormat = false) {
  std::vector<std::string> out;
  entry.WriteLines(out, forNetlist, exponentFormat);
  return out;
}

// Puts a bar after every line, the last one included, so line breaks show in a single comparison:
// no lines give an empty string, while one empty line gives a lone bar.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "|";
  return text;
}

// A line breaks after eight pairs unless just one item is left, which then joins the full line.
// With 17 items the ninth is not the last, so it opens a second line; that line fills up with
// items 9 to 16, and item 17 joins it as the last one, giving 8 and 9. With 18 items two are left
// after the second line, so they get a third.
TEST(ModelTextWriterTest, ModelLinesHoldEightPairsAndTheLastItemJoinsAFullLine) {
  struct Case {
    int items;
    std::vector<int> pairsPerLine;
    const char* why;
  };
  const Case cases[] = {
      {1, {1}, "one pair"},
      {8, {8}, "a full line"},
      {9, {9}, "the ninth is the last item: it still goes on the full line"},
      {10, {8, 2}, "the ninth is not the last: a new line"},
      {17, {8, 9}, "the second line takes nine"},
      {18, {8, 8, 2}, "three lines"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = Lines(Model("D1_XN", "D", Numbered(c.items)), false);
    ASSERT_EQ(lines.size(), c.pairsPerLine.size()) << c.why;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '='), c.pairsPerLine[i]) << c.why;
      // Searching backwards from position 0 can match only at the very start, so a result of 0
      // means "starts with". The first line must open the statement and each later one must be a
      // continuation.
      EXPECT_EQ(lines[i].rfind(i == 0 ? ".MODEL D1_XN D(P1=1" : "+ P", 0), 0u) << lines[i];
    }
    EXPECT_EQ(lines.back().back(), ')') << c.why;
    EXPECT_NE(lines.back()[lines.back().size() - 2], ' ') << "trimmed before the parenthesis";
  }
}

TEST(ModelTextWriterTest, ValueTextsOfEachForm) {
  // An item may carry both a number and the text it was read from. Here the text holds no number
  // and the value is 0: the library form writes OnSemi, while the netlist form falls back to the
  // number and writes mfg=0.
  TCNameValueData unparsed("mfg", 0.0);
  unparsed.textValue = "OnSemi";
  // The text starts with 75 but the value is now 80. Since the two disagree, the number wins in
  // the library form as well, and vpk=80 is written.
  TCNameValueData changed("vpk", 80.0);
  changed.textValue = "75V-peak";
  // The text .4mA still agrees with the value 0.4e-3, so the library form keeps the spelling with
  // its unit. The netlist form writes the value itself, 400u.
  TCNameValueData unit("ibv", 0.4e-3);
  unit.textValue = ".4mA";
  const TCSpiceParameters model = Model(
      "D1_XN", "D",
      {{"IS", 2.52e-9}, {"RS", 100e6}, {"BV", 4700}, TextItem("TT", "{t0*2}"), unparsed, changed,
       unit, TextItem("_QV_Symbol_FileName", "[d.qvl]")});
  EXPECT_EQ(Lines(model, false)[0],
            ".MODEL D1_XN D(IS=2.52n RS=100Meg BV=4.7k TT={t0*2} mfg=OnSemi vpk=80 ibv=.4mA "
            "_QV_Symbol_FileName=[d.qvl])")
      << "a text read as more than a number goes back as read; one whose number was changed since does not";
  EXPECT_EQ(Lines(model, true)[0], ".MODEL D1_XN D(IS=2.52n RS=100Meg BV=4.7k TT={t0*2} mfg=0 vpk=80 ibv=400u)")
      << "the netlist takes numbers and no annotation";
  // The exponent format affects just the items written from their number: 100e6 turns from 100Meg
  // into 1e+08 and 4700 loses its k. Items that go back as text, such as ibv=.4mA, look the same
  // in either format.
  EXPECT_EQ(Lines(model, false, true)[0],
            ".MODEL D1_XN D(IS=2.52e-09 RS=1e+08 BV=4700 TT={t0*2} mfg=OnSemi vpk=80 ibv=.4mA "
            "_QV_Symbol_FileName=[d.qvl])");
}

TEST(ModelTextWriterTest, NothingToWriteLeavesTheOutputAlone) {
  // The output starts with a line in it, so the comparison catches both a writer that clears the
  // vector and one that adds a header before it finds there is nothing to write.
  const std::vector<std::string> before = {"untouched"};
  struct Case {
    TCSpiceParameters entry;
    const char* why;
  };
  TCSpiceParameters library;
  library.identity.kind = TCDataBaseIdInfo::kLibraryBlock;
  library.identity.name = "TT";
  const Case cases[] = {
      {Model("", "D", Numbered(1)), "a model without a name"},
      {Model("D1_XN", "", Numbered(1)), "a model without a type"},
      {SubcktEntry({}), "a subcircuit without lines"},
      {library, "a library block without lines"},
  };
  for (const Case& c : cases) {
    for (bool forNetlist : {false, true}) {
      // A fresh copy for each form, because WriteLines is not const and the first call could
      // otherwise influence the second.
      TCSpiceParameters entry = c.entry;
      std::vector<std::string> out = before;
      EXPECT_FALSE(entry.WriteLines(out, forNetlist, false)) << c.why;
      EXPECT_EQ(out, before) << c.why;
    }
  }
  std::vector<std::string> out;
  // A model whose items are all dropped still counts as written: the call returns true and the
  // statement keeps its empty parentheses. Unlike the cases above it has a name and a type, and
  // that is enough for a statement.
  TCSpiceParameters allRefused = Model("J1_XN", "njf", {{"alpha", 1}, {"vk", 2}});
  EXPECT_TRUE(allRefused.WriteLines(out, true, false));
  EXPECT_EQ(out, std::vector<std::string>{".MODEL J1_XN njf()"}) << "a model whose items are all refused";
}

// The separate table of parameters the netlist form refuses: each model
// type with one accepted item and the refused ones.
TEST(ModelTextWriterTest, NetlistFormDropsTheParametersTheEngineRefuses) {
  // The written names are listed in output order. They may include a name that is not among the
  // items: the nmos row has no level, so the writer adds Level at the end.
  struct Case {
    const char* type;
    std::vector<std::string> items;
    std::vector<std::string> written;
    const char* why;
  };
  const Case cases[] = {
      {"D", {"IS", "isr", "NR", "tlev", "tlevc", "tref", "ik", "ikr", "jsw", "area", "pj", "cj", "pb", "cjsw", "php",
             "mjsw", "tcv", "trs", "cta", "tpb", "fcs", "ctp", "tphp", "_QV_Comment"},
       {"IS", "isr", "NR", "tlev", "tlevc", "tref", "ik", "ikr", "jsw", "area", "pj", "cj", "pb", "cjsw", "php",
        "mjsw", "tcv", "trs", "cta", "tpb", "fcs", "ctp", "tphp"},
       "the engine takes every one of these diode parameters; only our annotation goes"},
      {"npn", {"BF", "area", "m", "lmax", "lmin", "wmin", "wmax", "tlev", "tlevc", "tref", "tbf1", "tbf2", "tbr1",
               "tbr2", "tne1", "cte", "tvjc", "tvje", "ctc", "subs", "tnf1", "tnc1", "tnc2", "tnr1", "tnr2"},
       {"BF", "area", "m", "tlev", "tlevc", "tref", "tbf1", "tbf2", "tbr1", "tbr2", "tne1", "cte", "tvjc", "tvje",
        "ctc", "subs", "tnf1", "tnc1", "tnc2", "tnr1", "tnr2"},
       "only the geometry limits the engine's bipolar model does not know"},
      {"PNP", {"BF", "LMAX", "qvwc_filename", "QVWC_ModelName"}, {"BF"}, "pnp like npn, and our own annotation"},
      {"njf", {"VTO", "l", "w", "isr", "n", "alpha", "vk", "m", "nr"}, {"VTO", "m"}, "JFET extensions"},
      {"pjf", {"BETA", "L"}, {"BETA"}, "pjf like njf"},
      {"r", {"RSH", "R", "L", "W", "TC1"}, {"RSH", "R", "L", "W", "TC1"}, "the engine takes R beside RSH"},
      {"c", {"CJ", "C", "L", "W"}, {"CJ", "C", "L", "W"}, "... and C beside CJ"},
      {"nmos", {"VTO", "wd", "ws", "m", "rs"}, {"VTO", "rs", "Level"}, "level 1 is added and keeps rs"},
      {"pmos", {"LEVEL", "VTH0", "nlev", "calcacm", "sfvtflag", "vfbflag", "xl", "xw", "ldif", "rs", "rd", "cta",
                "ctp", "pta", "ptp", "acm", "nqsmod", "n", "tlev", "tlevc", "hdif", "l"},
       {"LEVEL", "VTH0", "calcacm", "xl", "xw", "ldif", "rs", "rd", "acm", "nqsmod", "hdif", "l"},
       "level 49 drops only the extensions the engine's level 8 does not know"},
      {"nmf", {"VTO", "LEVEL", "hdif", "l", "w", "rs"}, {"VTO", "LEVEL", "l", "w", "rs"}, "level 14 drops hdif"},
      {"sw", {"VT", "m", "_qv_symbol_name"}, {"VT", "m"}, "other types keep all but annotation"},
  };
  for (const Case& c : cases) {
    std::vector<TCNameValueData> items;
    for (const std::string& name : c.items) {
      // The level decides which MOS or MESFET rules apply, so it needs a real value: 14 for nmf
      // and 49 for the other rows that carry LEVEL. Every other item is just 1, since acceptance
      // is tested here by name.
      double value = 1;
      if (name == "LEVEL") value = std::string(c.type) == "nmf" ? 14 : 49;
      items.emplace_back(name, value);
    }
    TCSpiceParameters entry = Model("X_XN", c.type, items);
    std::vector<std::string> out;
    // Created anew for each case and before the write, so that the log read below holds the
    // warnings of this one statement.
    vel::testing::ScriptedUiServices ui;
    ASSERT_TRUE(entry.WriteLines(out, true, false)) << c.why;
    // Each parameter left out is named in a warning of the log; our own
    // annotations go without one.
    std::vector<std::string> warned;
    // The expected warnings are derived from the table instead of being listed again: an item that
    // is neither written nor an annotation must be warned about. They are collected in item order,
    // so the order of the log is checked too. The njf row, for example, expects seven: l, w, isr,
    // n, alpha, vk and nr.
    for (const std::string& name : c.items) {
      const bool annotation = name.rfind("_", 0) == 0 || ToLowerAscii(name).rfind("qvwc_", 0) == 0;
      if (!annotation && std::find(c.written.begin(), c.written.end(), name) == c.written.end()) {
        warned.push_back("Warning: Model X_XN: parameter " + name + " left out of the netlist, the engine does not take it");
      }
    }
    std::vector<std::string> logged;
    for (const auto& line : ui.logLines) logged.push_back(line.title + ": " + line.text);
    EXPECT_EQ(logged, warned) << c.why;
    // The names written, over every line of the statement.
    std::vector<std::string> written;
    for (const std::string& line : out) {
      // The parameters start after the opening parenthesis on the first line and after the plus
      // sign on a continuation line. Searching for whichever comes first handles both kinds of
      // line with one expression.
      std::istringstream words(line.substr(line.find_first_of("(+") + 1));
      std::string word;
      while (words >> word) {
        // The closing parenthesis sticks to the last pair, so TC1=1) must lose it before the name
        // is cut at the equals sign. For a statement with empty parentheses nothing remains of the
        // word, and it is skipped.
        if (word.back() == ')') word.pop_back();
        if (!word.empty()) written.push_back(word.substr(0, word.find('=')));
      }
    }
    EXPECT_EQ(written, c.written) << c.why;
    EXPECT_EQ(out[0].rfind(".MODEL X_XN " + std::string(c.type) + "(", 0), 0u) << c.why;
  }
}

// The engine's own answer (its "showmod" rows): WD is a parameter of its
// MOS levels 3 and 9 only; it warns of it at every other level.
TEST(ModelTextWriterTest, WdGoesIntoTheNetlistAtTheLevelsThatTakeIt) {
  // One flag serves both checks below: a kept WD must appear in the text and leave the log empty,
  // a dropped one must do the opposite. The nmf row has level 3 as well, which shows that the
  // level alone is not enough; the type must be a MOS type.
  const struct {
    const char* type;
    double level;
    bool kept;
  } cases[] = {
      {"NMOS", 1, false}, {"nmos", 2, false}, {"NMOS", 3, true}, {"pmos", 6, false}, {"PMOS", 9, true},
      {"nmos", 49, false}, {"nmos", 8, false}, {"nmos", 14, false}, {"nmos", 54, false}, {"nmf", 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " level " + std::to_string(c.level));
    vel::testing::ScriptedUiServices ui;
    const TCSpiceParameters entry = Model("M_XN", c.type, {{"LEVEL", c.level}, {"WD", 1e-7}});
    EXPECT_EQ(Joined(Lines(entry, true)).find("WD=") != std::string::npos, c.kept);
    EXPECT_EQ(ui.logLines.empty(), c.kept) << "a parameter left out is named in the log";
  }
}

// The library form must keep level 49 and nlev, because it is what gets saved. In the netlist the
// level becomes 8 and nlev goes, while rs stays. An entry that already says level 8 follows the
// same rules, so its tlev is dropped too.
TEST(ModelTextWriterTest, Level49IsWrittenAsLevel8OnlyInTheNetlist) {
  const TCSpiceParameters n49 = Model("NCH_XN", "NMOS", {{"VTH0", 0.36}, {"Level", 49}, {"rs", 10}, {"nlev", 1}});
  EXPECT_EQ(Joined(Lines(n49, false)), ".MODEL NCH_XN NMOS(VTH0=360m Level=49 rs=10 nlev=1)|");
  EXPECT_EQ(Joined(Lines(n49, true)), ".MODEL NCH_XN NMOS(VTH0=360m Level=8 rs=10)|");
  const TCSpiceParameters n8 = Model("NCH_XN", "nmos", {{"Level", 8}, {"tlev", 2}});
  EXPECT_EQ(Joined(Lines(n8, true)), ".MODEL NCH_XN nmos(Level=8)|") << "level 8 counts as 49";

  // IsParameterAccepted is more than a query: asking about nlev sets the entry's Level item from
  // 49 to 8 and turns the model type into lower case. Code that still needs the values as read
  // must ask on a copy.
  TCSpiceParameters entry = Model("N_XN", "NMOS", {{"Level", 49}});
  EXPECT_FALSE(entry.IsParameterAccepted(TCNameValueData("nlev", 1)));
  EXPECT_DOUBLE_EQ(entry.items[0].value, 8) << "the acceptance test changes the entry";
  EXPECT_EQ(entry.identity.modelType, "nmos");
}

TEST(ModelTextWriterTest, SubcircuitNetlistFormKeepsWhatTheEngineMayRun) {
  // Default options, set explicitly so that the result does not depend on settings left by other
  // code. With them nested blocks are moved behind the outer .ENDS.
  ScopedProgramOptionsView options{ProgramOptionsView{}};
  const TCSpiceParameters amp = SubcktEntry({".SUBCKT AMP_XN 1 2", ".param gain=2", "R1 1 2 1k ; load", "* R2 1 2 ; note",
                                        ".control", "shell rm -rf /", ".endc", ".SUBCKT IN a b", "R3 a b 1",
                                        ".ENDS IN", "R4 1 2 5", ".ENDS"});
  EXPECT_EQ(Joined(Lines(amp, false)),
            ".SUBCKT AMP_XN 1 2|.param gain=2|R1 1 2 1k ; load|* R2 1 2 ; note|.control|shell rm -rf /|.endc|"
            ".SUBCKT IN a b|R3 a b 1|.ENDS IN|R4 1 2 5|.ENDS|")
      << "the library form is the text as read";
  // The three control lines each become a bare comment mark, so the lines after them keep their
  // places. The block IN is then taken out and put after the outer .ENDS, which brings R4 directly
  // behind the comment marks. The semicolon in the R2 line survives because that line is already a
  // comment.
  EXPECT_EQ(Joined(Lines(amp, true)),
            ".SUBCKT AMP_XN 1 2|.param gain=2|R1 1 2 1k |* R2 1 2 ; note|*|*|*|R4 1 2 5|.ENDS|.SUBCKT IN a b|R3 a b 1|"
            ".ENDS IN|")
      << "a .param line not folded goes to the engine, inline comments go, control lines are never run, nested "
         "blocks move";
  TCSpiceParameters prepared = amp;
  prepared.PrepareSubcktForNetlist("", "");
  EXPECT_EQ(Lines(prepared, true)[1], "*") << "a .param line folded into the body becomes a comment";

  // Replaces the view set at the top for the rest of the test. Only the flattening option differs
  // from the defaults, so any change in the output is due to it.
  ScopedProgramOptionsView flat{[] {
    ProgramOptionsView o;
    o.flattenNestedSubckts = false;
    return o;
  }()};
  // Index 7 tells the two layouts apart: header, .param, R1, the R2 comment and three blanked
  // control lines fill 0 to 6. With flattening on, R4 would stand here instead.
  EXPECT_EQ(Lines(amp, true)[7], ".SUBCKT IN a b") << "without the option nested blocks stay";

  // Calls WriteLines on the entry itself, since Lines would change only its own copy. The cut
  // happens at the semicolon and does not trim, so the space before it stays in the item.
  TCSpiceParameters kept = amp;
  std::vector<std::string> out;
  kept.WriteLines(out, true, false);
  EXPECT_EQ(kept.items[2].name, "R1 1 2 1k ") << "the entry's own line is shortened too";
}

// The library form undoes what the reader added for the netlist: the probe
// sources go, the header gets its pins back, converted sources are written
// as the file had them, and lines changed in memory stay as they are now.
TEST(ModelTextWriterTest, SubcircuitLibraryFormUndoesTheNetlistAdditions) {
  ScopedProgramOptionsView probesOn{ProgramOptionsView{}};
  const auto read = [](const std::string& text) {
    TCSpiceTextStream stream(text);
    TCSpiceParameters entry;
    EXPECT_TRUE(entry.ReadEntry(stream));
    return entry;
  };
  // The by-value parameter matters here: the same entry is written several times below, with edits
  // in between, and no write may leave traces in it.
  const auto library = [](TCSpiceParameters entry) {
    std::vector<std::string> lines;
    EXPECT_TRUE(entry.WriteLines(lines, false, false));
    return lines;
  };
  const std::string amp =
      ".SUBCKT AMP 1 2 0 params: GAIN=2\n"
      "* gain stage\n"
      "EREF 4 0 VALUE={V(1)*GAIN}\n"
      "R1 4 2 1k\n"
      ".ENDS AMP\n";
  TCSpiceParameters entry = read(amp);
  // Makes sure the reader really put a probe source right after the header. Without this check the
  // next comparison could pass simply because there was nothing to undo.
  ASSERT_EQ(entry.items[1].name.rfind("V!", 0), 0u) << "read with the probes on";
  const std::vector<std::string> asWritten = {".SUBCKT AMP_XN 1 2 0 params: GAIN=2", "* gain stage",
                                              "EREF 4 0 VALUE={V(1)*GAIN}", "R1 4 2 1k", ".ENDS AMP"};
  // Only the header takes the entry's name with its suffix; the closing .ENDS AMP comes back as
  // the file had it, and so does the VALUE source.
  EXPECT_EQ(library(entry), asWritten) << "the file's lines under the entry's name";

  // A line changed and a comment added in memory.
  for (TCNameValueData& item : entry.items) {
    if (item.name == "R1 4 2 1k") item.name = "R1 4 2 2k";
  }
  // Goes between the header and the probe source. The probe disappears on writing, so the new
  // comment must come out directly before "* gain stage".
  entry.items.insert(entry.items.begin() + 1, TCNameValueData("* _QV_Symbol [a.qvm] [Amp]", 0.0));
  EXPECT_EQ(library(entry),
            (std::vector<std::string>{".SUBCKT AMP_XN 1 2 0 params: GAIN=2", "* _QV_Symbol [a.qvm] [Amp]",
                                      "* gain stage", "EREF 4 0 VALUE={V(1)*GAIN}", "R1 4 2 2k", ".ENDS AMP"}));

  // Without the lines as read (an entry from an archive): the probes still
  // go and the header is rebuilt; the B source is all there is to write.
  entry.subcktLinesAsRead.clear();
  const std::vector<std::string> rebuilt = library(entry);
  ASSERT_EQ(rebuilt.size(), 6u);
  EXPECT_EQ(rebuilt[0], ".SUBCKT AMP_XN 1 2 0 params: GAIN=2");
  for (const std::string& line : rebuilt) EXPECT_EQ(line.find('!'), std::string::npos) << line;

  // Probes written by hand are the author's: left alone.
  const std::string handProbed = ".SUBCKT P !0_a b\nR1 !0_a b 1k\n.ENDS\n";
  // The file itself contains the exclamation mark, so removing every such name would damage it.
  // Only what the reader added may be undone.
  EXPECT_EQ(library(read(handProbed)),
            (std::vector<std::string>{".SUBCKT P_XN !0_a b", "R1 !0_a b 1k", ".ENDS"}));
  // The netlist form keeps the probes.
  std::vector<std::string> netlist;
  // Reads the text again because the entry above has been edited and has lost its lines as read.
  // In the netlist form pin 1 appears in the header under its probe name !0_1.
  TCSpiceParameters probed = read(amp);
  ASSERT_TRUE(probed.WriteLines(netlist, true, false));
  EXPECT_NE(netlist[0].find("!0_1"), std::string::npos);
}

TEST(ModelTextWriterTest, KeepLineForNetlist) {
  struct Case {
    std::string line;
    bool kept;
    std::string after;
    const char* why;
  };
  const Case cases[] = {
      {".param a=1", true, ".param a=1", "a parameter line: the preparation made it a comment or left it for the engine"},
      {"  .PARAMS b=2 ; x", true, "  .PARAMS b=2 ", "any case, indented, cut at the ;"},
      {"* .param c=3", true, "* .param c=3", "a comment is kept whole"},
      {"R1 1 2 1k;x;y", true, "R1 1 2 1k", "cut at the first ;"},
      {"", true, "", "an empty line"},
  };
  for (const Case& c : cases) {
    // The function shortens its argument in place and also returns whether to keep the line, so
    // both the result and the changed copy are checked.
    std::string line = c.line;
    EXPECT_EQ(KeepLineForNetlist(line), c.kept) << c.why;
    EXPECT_EQ(line, c.after) << c.why;
  }
}

TEST(ModelTextWriterTest, LibraryBlocksAndOtherKinds) {
  TCSpiceParameters tt;
  ASSERT_TRUE(tt.ParseModelText({".LIB TT ", "* typical", "+ toxn=4.1n", ".ENDL TT"}));
  // The kind is set by hand after parsing, because it is what makes WriteLines treat the entry as
  // a library block.
  tt.identity.kind = TCDataBaseIdInfo::kLibraryBlock;
  EXPECT_EQ(Joined(Lines(tt, false)), ".LIB TT |* typical|+ toxn=4.1n|.ENDL TT|") << "written back as read";
  // The netlist form is built from the parsed pairs: the comment and the plus sign go, and the
  // header is written from the name, without the trailing space that the library form keeps.
  EXPECT_EQ(Joined(Lines(tt, true)), ".Lib TT|toxn=4.1n|.EndL|") << "the netlist takes the pairs";

  TCSpiceParameters source;
  source.identity.kind = TCDataBaseIdInfo::kIndependentSource;
  source.items = {{"DC", 5}, TextItem("SIN", "(0 1 1k)")};
  // An entry of another kind gets no statement around it: each item becomes a line of its own.
  EXPECT_EQ(Joined(Lines(source, false)), "DC=5|SIN|");
}

TEST(ModelTextWriterTest, SymbolAnnotationGoesIntoTheText) {
  TCSpiceParameters model = Model("D1_XN", "D", {{"IS", 1e-14}, TextItem("_QV_Symbol_Name", "[Old]")});
  model.identity.symbolFile = "diode.qvl";
  model.identity.symbolName = "Diode";
  // Copies the symbol from the identity into the items, which are what gets written. The old name
  // is overwritten in its place, and the file name, which had no item yet, is added at the end.
  model.WriteSymbolAnnotation();
  EXPECT_EQ(Joined(Lines(model, false)),
            ".MODEL D1_XN D(IS=10f _QV_Symbol_Name=[Diode] _QV_Symbol_FileName=[diode.qvl])|");

  TCSpiceParameters fresh = SubcktEntry({".SUBCKT S_XN a b", "R1 a b 1", ".ENDS"});
  fresh.identity.symbolFile = "amp.qvl";
  fresh.identity.symbolName = "Amp";
  fresh.WriteSymbolAnnotation();
  EXPECT_EQ(Joined(Lines(fresh, false)), ".SUBCKT S_XN a b|* _QV_Symbol [amp.qvl] [Amp]|R1 a b 1|.ENDS|")
      << "inserted right after the header";

  // The old comment is indented, in lower case and has no space after the star, yet it must be
  // recognised. If it were missed, a second annotation would be inserted after the header and the
  // entry would carry two.
  TCSpiceParameters annotated = SubcktEntry({".SUBCKT S_XN a b", "R1 a b 1", "  *_qv_symbol [old.qvl] [Old]", ".ENDS"});
  annotated.identity.symbolFile = "new.qvl";
  annotated.identity.symbolName = "New";
  annotated.WriteSymbolAnnotation();
  EXPECT_EQ(Joined(Lines(annotated, false)), ".SUBCKT S_XN a b|R1 a b 1|* _QV_Symbol [new.qvl] [New]|.ENDS|")
      << "the old comment is replaced where it stands";

  // Written and read again, the annotation gives the same symbol.
  ScopedProgramOptionsView options{ProgramOptionsView{}};
  std::string text;
  for (const std::string& line : Lines(annotated, false)) text += line + "\n";
  TCSpiceTextStream again(text);
  TCSpiceParameters read;
  ASSERT_TRUE(read.ReadEntry(again));
  EXPECT_EQ(read.identity.symbolFile, "new.qvl");
  EXPECT_EQ(read.identity.symbolName, "New");
}

TEST(ModelLibrarySaveTest, WritesTheExactBytes) {
  vel::testing::TempFolder folder;
  TCSpiceParametersList list;
  TCNameValueData mfg("mfg", 0.0);
  mfg.textValue = "OnSemi";
  list.entries.push_back(Model("D1_XN", "D", {{"IS", 2.52e-9}, mfg}));
  list.entries.push_back(Model("EMPTY_XN", "D", {}));
  // The literal is split before the A because a hex escape takes every hex digit that follows, and
  // A is one. In memory the text is UTF-8: the micro sign is two bytes and the euro sign three,
  // and each becomes a single byte on disk, B5 and 80.
  list.entries.push_back(SubcktEntry({".SUBCKT S_XN a b", "* 10\xc2\xb5" "A \xe2\x82\xac", "R1 a b 1", ".ENDS"}));
  TCSpiceParameters tt;
  ASSERT_TRUE(tt.ParseModelText({".LIB TT ", ".param t=1", ".ENDL"}));
  tt.identity.kind = TCDataBaseIdInfo::kLibraryBlock;
  list.entries.push_back(tt);
  ASSERT_TRUE(list.SaveFile(folder.File("out.lib")));
  EXPECT_EQ(vel::testing::ReadFileBytes(folder.File("out.lib")),
            ".MODEL D1_XN D(IS=2.52n mfg=OnSemi)\r\n"
            "\r\n"
            ".MODEL EMPTY_XN D\r\n"
            "\r\n"
            ".SUBCKT S_XN a b\r\n"
            "* 10\xb5" "A \x80\r\n"
            "R1 a b 1\r\n"
            ".ENDS\r\n"
            "\r\n"
            ".LIB TT \r\n"
            ".param t=1\r\n"
            ".ENDL\r\n"
            "\r\n")
      << "CR LF after each line, an empty line after each entry, a model without items as its header alone, "
         "Windows-1252 on disk";

  // Saves over the file just written. An empty list is not a failure: the call succeeds and leaves
  // a file of zero bytes, with none of the old text behind.
  TCSpiceParametersList empty;
  ASSERT_TRUE(empty.SaveFile(folder.File("out.lib")));
  EXPECT_EQ(vel::testing::ReadFileBytes(folder.File("out.lib")), "") << "an old file is replaced";
}

TEST(ModelLibrarySaveTest, AFileThatCannotBeWrittenLeavesNothingBehind) {
  vel::testing::TempFolder folder;
  TCSpiceParametersList list;
  list.entries.push_back(Model("D1_XN", "D", {{"IS", 1}}));
  EXPECT_FALSE(list.SaveFile(folder.File("no_such_folder/out.lib")));
  // The folder must still be empty after the failure, so saving may neither create the missing
  // subfolder nor leave a partly written file here.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// Numbers come back within the rounding of their written digits.
void ExpectSameEntry(const TCSpiceParameters& actual, const TCSpiceParameters& expected, const std::string& where) {
  TCSpiceParameters a = actual;
  TCSpiceParameters e = expected;
  a.identity.folder = e.identity.folder;
  // The lines as read are those of each file: the saved one names its
  // subcircuits with the corner suffix the first read gave them.
  a.subcktLinesAsRead = e.subcktLinesAsRead;
  // Stops the helper before the loop indexes past the shorter list. An ASSERT returns from this
  // function only, so the caller goes on with the next entry.
  ASSERT_EQ(a.items.size(), e.items.size()) << where;
  for (size_t i = 0; i < a.items.size(); ++i) {
    // The tolerance is relative: a value of 1e-14 may differ by 1e-26, and a value of 0 must match
    // exactly. Once a number passes, the expected one is copied over it, so the final comparison
    // can demand equality of everything else.
    EXPECT_NEAR(a.items[i].value, e.items[i].value, 1e-12 * std::fabs(e.items[i].value)) << where;
    a.items[i].value = e.items[i].value;
  }
  EXPECT_EQ(a, e) << where;
}

// Loading and saving a vendor file keeps every entry and every byte that
// the library form keeps: a second load of the saved file gives the same
// entries, and saving them again gives the same bytes.
TEST(ModelLibrarySaveTest, VendorFilesSurviveALoadAndASave) {
  ScopedProgramOptionsView options{ProgramOptionsView{}};
  vel::testing::TempFolder folder;
  for (const char* name : {"vendor_discretes.lib", "opamp_macro.sub", "cmos_corners.lib"}) {
    TCSpiceParametersList first;
    ASSERT_TRUE(first.LoadFile(DataFile(name))) << name;
    const std::string saved = folder.File(name);
    ASSERT_TRUE(first.SaveFile(saved)) << name;
    TCSpiceParametersList second;
    ASSERT_TRUE(second.LoadFile(saved)) << name;
    ASSERT_EQ(second.entries.size(), first.entries.size()) << name;
    for (size_t i = 0; i < first.entries.size(); ++i) {
      ExpectSameEntry(second.entries[i], first.entries[i], std::string(name) + " entry " + std::to_string(i));
    }
    // A different name keeps the first saved file in place for the comparison. The bytes are
    // compared with that file and not with the vendor's, since the first save may lay the text out
    // differently.
    const std::string resaved = folder.File(std::string("again_") + name);
    ASSERT_TRUE(second.SaveFile(resaved));
    EXPECT_EQ(vel::testing::ReadFileBytes(resaved), vel::testing::ReadFileBytes(saved)) << name;
  }
  // The files of the first save are still in the temporary folder after the loop, so their
  // contents can be checked for details that comparing two saves would not show, such as a text
  // lost at the first load.
  const std::string bytes = vel::testing::ReadFileBytes(folder.File("vendor_discretes.lib"));
  EXPECT_NE(bytes.find("mfg=OnSemi"), std::string::npos);
  EXPECT_NE(bytes.find("* cathode current 100\xb5" "A to 15mA, tolerance \xb1" "0.5%\r\n"), std::string::npos)
      << "Windows-1252 bytes of a subcircuit come back as they were";
  EXPECT_NE(vel::testing::ReadFileBytes(folder.File("cmos_corners.lib")).find("T = 27\xb0" "C\r\n"), std::string::npos)
      << "and those of a library block";
}

}  // namespace
