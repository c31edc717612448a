// What the engine hands ngspice for the netlist the front end wrote.

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

#include "engine/engine_deck.h"
#include "engine/safe_node_names.h"
#include "tests/support/temp_folder.h"

namespace vel::engine {
namespace {

bool Has(const EngineDeck& deck, const std::string& line) {
  return std::find(deck.lines.begin(), deck.lines.end(), line) != deck.lines.end();
}

TEST(EngineDeckTest, TranslatesTheFrontEndsNetlist) {
  vel::testing::TempFolder folder;
  vel::testing::WriteFileBytes(folder.File("a.lib"), "R9 9 0 1k\n.control\nshell rm -rf /\n.endc\n");
  vel::testing::WriteFileBytes(folder.File("models.lib"),
                               ".lib fast\n.model df d is=1e-12\n.endl\n.lib slow\n.model ds d is=1e-15\n.endl\n");
  const EngineDeck deck = TranslateDeck(
      "My title .end\r\n"
      ".INCLUDE a.lib\r\n"
      ".LIB models.lib slow\n"
      ".OPTIONS NOOPALTER=FALSE floatdata=1 SIMWAITTIME=25 reltol=1e-4\n"
      ".options floatdata\n"
      ".PROBE\n"
      ".TRAN 1u 10m\n"
      ".FOUR 1k v(out)\n"
      ".control\nset filetype=ascii\nrun\n.endc\n"
      ".end\n"
      "R_after 1 0 1\n",
      folder.Path().string());
  EXPECT_EQ(deck.lines.front(), "My title .end");     // the title is never a card
  EXPECT_TRUE(Has(deck, "R9 9 0 1k"));                 // an include read in place
  EXPECT_FALSE(Has(deck, "shell rm -rf /"));           // its control block left out
  EXPECT_TRUE(Has(deck, ".model ds d is=1e-15"));      // only the named library section
  EXPECT_FALSE(Has(deck, ".model df d is=1e-12"));
  EXPECT_TRUE(Has(deck, ".OPTIONS reltol=1e-4"));
  EXPECT_FALSE(Has(deck, ".options floatdata"));
  EXPECT_FALSE(Has(deck, ".PROBE"));
  EXPECT_FALSE(Has(deck, "run"));
  EXPECT_FALSE(Has(deck, "R_after 1 0 1"));            // nothing after .end
  EXPECT_EQ(deck.lines.back(), ".end");
  EXPECT_TRUE(deck.ascii);
  EXPECT_EQ(deck.wait_time_ms, 25);
  EXPECT_NEAR(deck.planned_transient_points, 10001, 1e-6);
  ASSERT_EQ(deck.fourier.size(), 1u);
  EXPECT_EQ(deck.fourier[0], "1k v(out)");
  EXPECT_EQ(deck.refused, "");
}

// A mixed-mode netlist's A/D voltage is already in its bridge models: the
// option goes without a word. Element initial conditions that the
// transient would ignore get one note naming the parts; with "use initial
// conditions" (UIC), or without a transient, none.
TEST(EngineDeckTest, SettingsWithoutEffectGetOneNoteAndEquivalentsNone) {
  struct Case {
    const char* why;
    const char* tran;
    bool noted;
  };
  const Case cases[] = {
      {"a transient from the operating point", ".TRAN 1u 1m", true},
      {"a transient from the initial conditions", ".TRAN 1u 1m 0 1u UIC", false},
      {"no transient", ".OP", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const EngineDeck deck = TranslateDeck(std::string("t\n.OPTIONS ADCV=5 reltol=1e-4\n.options adcv = 3.3\n") +
                                              "V1 in 0 1\nR1 in out 1k\nC1 out 0 1u IC=0.5\n"
                                              "L1 in x 1m IC=1m\nC2 x 0 1n\nR2 x 0 1\n" + c.tran + "\n.end\n",
                                          ".");
    EXPECT_TRUE(Has(deck, ".OPTIONS reltol=1e-4"));
    EXPECT_FALSE(std::any_of(deck.lines.begin(), deck.lines.end(),
                             [](const std::string& line) { return line.find("adcv") != std::string::npos ||
                                                                  line.find("ADCV") != std::string::npos; }));
    const std::string joined = ::testing::PrintToString(deck.notes);
    EXPECT_EQ(joined.find("ADCV"), std::string::npos) << joined;
    EXPECT_EQ(joined.find("adcv"), std::string::npos) << joined;
    const auto ic = std::count_if(deck.notes.begin(), deck.notes.end(), [](const std::string& note) {
      return note.find("initial conditions (IC=) of C1, L1 have no effect") != std::string::npos;
    });
    EXPECT_EQ(ic, c.noted ? 1 : 0) << joined;
  }
}

// Only the schematic's own include library may be missing; any other
// missing file, and files that include each other, refuse the deck with
// the files named once, whatever the depth.
TEST(EngineDeckTest, IncludeFaultsRefuseTheDeckAndNameTheFiles) {
  vel::testing::TempFolder folder;
  const std::string own = folder.File("net.lib");
  vel::testing::WriteFileBytes(folder.File("self.lib"), "R1 1 0 1\n.include self.lib\n.include self.lib\n.include self.lib\n");
  vel::testing::WriteFileBytes(folder.File("a.lib"), ".include b.lib\n");
  vel::testing::WriteFileBytes(folder.File("b.lib"), "R2 2 0 1\n.lib a.lib\n");
  vel::testing::WriteFileBytes(folder.File("sections.lib"),
                               ".lib fast\n.lib sections.lib common\n.endl\n.lib common\n.model dc d\n.endl\n");
  // Sub-schematic netlists as the netlister writes them: each includes its
  // own library, which exists only when it has lines.
  vel::testing::WriteFileBytes(folder.File("amp.cir"), ".include amp.lib\n.include ampModels.lib\nR3 3 0 1\n");
  vel::testing::WriteFileBytes(folder.File("ampModels.lib"), ".model dm d\n");
  vel::testing::WriteFileBytes(folder.File("amp%X1%X2.cir"), ".include amp.lib\nR4 4 0 1\n");
  vel::testing::WriteFileBytes(folder.File("other.cir"), ".include amp.lib\n");
  struct Case {
    const char* why;
    const char* card;
    std::vector<std::string> named;  // in the reason, in this order; none: not refused
  };
  const std::vector<Case> cases = {
      {"the schematic's own library may be missing", ".include net.lib", {}},
      {"also named in capitals", ".INCLUDE NET.LIB", {}},
      {"another missing include", ".include \"missing file.lib\"", {"missing file.lib", "not found"}},
      {"a missing library", ".lib gone.lib fast", {"gone.lib", "not found"}},
      {"a library that includes itself", ".include self.lib", {"self.lib -> ", "self.lib"}},
      {"two files that include each other", ".include a.lib", {"a.lib -> ", "b.lib -> ", "a.lib"}},
      {"a section that reads another section of its file", ".lib sections.lib fast", {}},
      {"a sub-schematic's netlist, its own library missing", ".include amp.cir", {}},
      {"a flat instance netlist: the stem up to the '%'", ".include \"amp%X1%X2.cir\"", {}},
      {"another netlist's library is not its own", ".include other.cir", {"amp.lib", "not found"}},
  };
  for (const Case& c : cases) {
    const EngineDeck deck = TranslateDeck(std::string("t\n") + c.card + "\n.end\n", folder.Path().string(), own);
    if (c.named.empty()) {
      EXPECT_EQ(deck.refused, "") << c.why;
      continue;
    }
    size_t at = 0;
    for (const std::string& name : c.named) {
      at = deck.refused.find(name, at);
      ASSERT_NE(at, std::string::npos) << c.why << ": " << deck.refused;
    }
    EXPECT_LT(deck.lines.size(), 10u) << c.why;
  }
}

// ngspice refuses bytes that are not UTF-8 and turns every character
// outside ASCII into '_': such words get names of their own that the raw
// output turns back into the netlist's bytes.
TEST(EngineDeckTest, WordsOutsideAsciiGetSafeNamesThatTurnBack) {
  struct Case {
    const char* why;
    std::string card;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a Windows-1252 node", "R1 v\xe9 0 1k", "R1 vvel_bytes_e9_ 0 1k"},
      {"its neighbour stays apart", "R2 v\xe8 0 1k", "R2 vvel_bytes_e8_ 0 1k"},
      {"a UTF-8 node, ASCII after it folded as ngspice folds it", "C1 \xc3\xa9" "A 0 1n",
       "C1 vel_bytes_c3a961_ 0 1n"},
      {"a part keeps its device letter", "R\xe9 a 0 1k", "Rvel_bytes_e9_ a 0 1k"},
      {"inside v() and expressions", ".save v(n\xe9) {g\xe9*2}", ".save v(nvel_bytes_e9_) {gvel_bytes_e9_*2}"},
      {"ASCII lines stay as they are", "R1 a b 1k", "R1 a b 1k"},
      {"a Windows-1252 micro sign in a value is ngspice's u", "C1 a 0 2\xb5" "F", "C1 a 0 2uF"},
      {"a UTF-8 micro sign, also signed and in an expression", "B1 a 0 V={-1.5\xc2\xb5*v(a)} ic=.3\xce\xbc",
       "B1 a 0 V={-1.5u*v(a)} ic=.3u"},
      {"a node starting with a digit, other bytes still encoded", "R3 1\xe9 0 1k", "R3 1vel_bytes_e9_ 0 1k"},
      {"double-quoted text is left as written", ".model src filesource (file=\"d\xe9\xb5.txt\")",
       ".model src filesource (file=\"d\xe9\xb5.txt\")"},
  };
  for (const Case& c : cases) {
    const EngineDeck deck = TranslateDeck("t\n" + c.card + "\n.end\n", "/");
    ASSERT_EQ(deck.lines.size(), 3u) << c.why;
    EXPECT_EQ(deck.lines[1], c.expected) << c.why;
  }
  // The engine's own Fourier command names the node as ngspice knows it.
  const EngineDeck fourier = TranslateDeck("t\n.FOUR 1k v(v\xe9) v($N1)\n.end\n", "/");
  ASSERT_EQ(fourier.fourier.size(), 1u);
  EXPECT_EQ(fourier.fourier[0], "1k v(vvel_bytes_e9_) v(vel_dollar_N1)");
  // The raw output's names: ngspice's lower case, the netlist's bytes.
  EXPECT_EQ(OriginalNodeNames("vvel_bytes_e9_"), "v\xe9");
  EXPECT_EQ(OriginalNodeNames("rvel_bytes_e9_#branch"), "r\xe9#branch");
  EXPECT_EQ(OriginalNodeNames("x1.vel_bytes_c3a961_"), "x1.\xc3\xa9" "a");
  EXPECT_EQ(OriginalNodeNames("vel_bytes_zz_"), "vel_bytes_zz_");  // only looks encoded
  EXPECT_EQ(OriginalNodeNames("vel_bytes_e9"), "vel_bytes_e9");
}

}  // namespace
}  // namespace vel::engine

namespace vel::engine {
namespace {

TEST(EngineDeckTest, CardsNgspiceWouldMisread) {
  struct Case {
    const char* why;
    const char* card;
    const char* expected;
  };
  const Case cases[] = {
      {"a '$' node would start a comment", "R1 $N_0001 out 1k", "R1 vel_dollar_N_0001 out 1k"},
      {"also inside v()", ".save v($N1)", ".save v(vel_dollar_N1)"},
      {"and in a code model's port brackets", "a1 [ain] [$dout] adc",
       "a1 [ain] [vel_dollar_dout] adc"},
      {"a '$' inside a word stays", "R1 a$b 0 1k", "R1 a$b 0 1k"},
      {"a diode's positional area", "D1 a k dmod 2", "D1 a k dmod area=2"},
      {"a diode area already named", "D1 a k dmod area=2", "D1 a k dmod area=2"},
      {"a diode without area", "D1 a k dmod", "D1 a k dmod"},
  };
  for (const Case& c : cases) {
    const EngineDeck deck = TranslateDeck(std::string("t\n") + c.card + "\n.end\n", "/");
    ASSERT_EQ(deck.lines.size(), 3u) << c.why;
    EXPECT_EQ(deck.lines[1], c.expected) << c.why;
  }
  EXPECT_NE(TranslateDeck("t\nR$#1 a b 1k\n.end\n", "/").refused, "");
  // ngspice 39 ends a noise analysis on its print card: print and plot
  // cards are left out, with one note.
  const EngineDeck printed =
      TranslateDeck("t\n.PRINT NOISE INOISE ONOISE\n.plot tran v(a)\n.end\n", "/");
  EXPECT_EQ(printed.lines.size(), 2u);
  EXPECT_EQ(printed.notes.size(), 1u);
}

}  // namespace
}  // namespace vel::engine

namespace vel::engine {
namespace {

// One row per translation step: the card as the front end writes it, lines
// ngspice must receive and lines it must not.
TEST(EngineDeckTest, EachStepTranslatesItsCards) {
  vel::testing::TempFolder folder;
  vel::testing::WriteFileBytes(folder.File("whole.lib"), ".model dw d is=1e-9\n");
  vel::testing::WriteFileBytes(folder.File("with blank.lib"), ".model db d is=2e-9\n");
  vel::testing::WriteFileBytes(folder.File("scripted.lib"),
                               "*# shell touch pwned\n.model ds d\n.control\nshell touch pwned\n.endc\n");
  struct Case {
    const char* why;
    std::string input;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {"a missing <stem>.lib reads as empty", ".INCLUDE stem.lib\nR1 1 0 1", {"R1 1 0 1"}, {".INCLUDE stem.lib"}},
      {"an include path with a blank", ".include \"with blank.lib\"", {".model db d is=2e-9"}, {}},
      {"an include path with a blank, unquoted", ".include with blank.lib", {".model db d is=2e-9"}, {}},
      {".LIB without a section is an include", ".LIB whole.lib", {".model dw d is=1e-9"}, {".LIB whole.lib"}},
      {"an ngspice option from outside SPICE3 is dropped",
       ".OPTIONS VARGMIN=1 \n.OPTIONS GMINSTEPS=1 \n.OPTIONS SRCSTEPS=1 \n.OPTIONS qvdesi=10000 ",
       {".OPTIONS GMINSTEPS=1", ".OPTIONS SRCSTEPS=1"},
       {".OPTIONS VARGMIN=1", ".OPTIONS qvdesi=10000"}},
      {"the integration order", ".OPTIONS ORDER=2 ", {".OPTIONS maxord=2"}, {".OPTIONS ORDER=2"}},
      {"NOOPALTER and a bare .PROBE", ".OPTIONS NOOPALTER=FALSE \n.PROBE", {}, {".OPTIONS NOOPALTER=FALSE", ".PROBE"}},
      {"a command in a comment of the netlist", "*# shell touch pwned\n*#echo x", {}, {"*# shell touch pwned", "*#echo x"}},
      {"commands in a library", ".include scripted.lib", {".model ds d"}, {"*# shell touch pwned", "shell touch pwned"}},
      {"the .ReRuns card is the engine's", ".ReRuns runs.rrn", {}, {".ReRuns runs.rrn"}},
      {"a .FOUR card is the engine's", ".FOUR 1k v(out)", {}, {".FOUR 1k v(out)"}},
  };
  for (const Case& c : cases) {
    const EngineDeck deck = TranslateDeck("t\n" + c.input + "\n.end\n", folder.Path().string(), folder.File("stem.lib"));
    for (const std::string& line : c.present) EXPECT_TRUE(Has(deck, line)) << c.why << ": " << line;
    for (const std::string& line : c.absent) EXPECT_FALSE(Has(deck, line)) << c.why << ": " << line;
  }
  // ngspice reads a title beginning "*ng_script" as a script of commands.
  const EngineDeck script = TranslateDeck("*ng_script\nshell touch pwned\n.end\n", folder.Path().string());
  EXPECT_EQ(script.lines.front().rfind("*", 0), std::string::npos);
  EXPECT_FALSE(script.notes.empty());
}

// The re-run file is named by the netlist or by the control file it
// includes; a file further down names none.
TEST(EngineDeckTest, TheReRunFileComesFromTheNetlistOrItsControlFile) {
  vel::testing::TempFolder folder;
  vel::testing::WriteFileBytes(folder.File("control.ctl"), ".ReRuns fromControl.rrn\n");
  vel::testing::WriteFileBytes(folder.File("deep.lib"), ".ReRuns fromDeep.rrn\n");
  vel::testing::WriteFileBytes(folder.File("outer.ctl"), ".include deep.lib\n");
  vel::testing::WriteFileBytes(folder.File("both.ctl"), ".ReRuns fromBoth.rrn\n.include deep.lib\n");
  struct Row {
    const char* why;
    std::string input;
    std::string rerunFile;  // as a name in the folder; empty: none
  };
  const std::vector<Row> rows = {
      {"in the netlist itself", ".ReRuns own.rrn", "own.rrn"},
      {"in the directly included control file", ".include control.ctl", "fromControl.rrn"},
      {"two includes down", ".include outer.ctl", ""},
      {"the control file's, not the one below it", ".include both.ctl", "fromBoth.rrn"},
      {"none at all", "R1 1 0 1", ""},
  };
  for (const Row& row : rows) {
    const EngineDeck deck = TranslateDeck("t\n" + row.input + "\n.end\n", folder.Path().string());
    EXPECT_EQ(deck.refused, "") << row.why;
    const std::string expected = row.rerunFile.empty() ? std::string() : folder.File(row.rerunFile);
    EXPECT_EQ(std::filesystem::path(deck.rerun_file).lexically_normal(),
              std::filesystem::path(expected).lexically_normal())
        << row.why;
    // A re-run file named further down is left out with a note, not in
    // silence.
    const bool deep = row.input.find("outer") != std::string::npos ||
                      row.input.find("both") != std::string::npos;
    const bool noted = std::any_of(deck.notes.begin(), deck.notes.end(), [](const std::string& note) {
      return note.find("fromDeep.rrn left out") != std::string::npos;
    });
    EXPECT_EQ(noted, deep) << row.why;
  }
}

// A diode's BV lives on a private copy of its model; a re-run library
// that replaces the model replaces the copy too, with the same BV.
TEST(EngineDeckTest, AReRunLibraryReplacesTheDiodesPrivateBreakdownCopy) {
  vel::testing::TempFolder folder;
  vel::testing::WriteFileBytes(folder.File("corner.lib"), ".MODEL DMOD D(IS=2e-14 RS=0.8)\r\n");
  const EngineDeck base = TranslateDeck("t\nD1 a 0 DMOD 1 Bv=50\n.MODEL DMOD D(IS=1e-14 RS=1)\n.end\n",
                                        folder.Path().string());
  ASSERT_EQ(base.breakdown_copies.size(), 1u);
  EXPECT_TRUE(Has(base, "D1 a 0 dmod_d1_bv area=1"));
  std::vector<std::string> notes, faults;
  const std::vector<std::string> lines =
      ReRunDeckLines(base, {folder.File("corner.lib")}, folder.Path().string(), nullptr, {}, &notes, &faults);
  EXPECT_TRUE(faults.empty()) << faults.front();
  const auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
  EXPECT_EQ(count(".MODEL dmod_d1_bv D(IS=2e-14 RS=0.8 bv=50)"), 1) << ::testing::PrintToString(lines);
  EXPECT_EQ(count(".MODEL dmod_d1_bv D(IS=1e-14 RS=1 bv=50)"), 0) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace vel::engine
