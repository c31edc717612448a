// What the engine hands ngspice for the netlist the front end wrote.

#include <gtest/gtest.h>

#include "engine/engine_deck.h"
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
      ".include \"missing file.lib\"\n"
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
  bool missing_noted = false;
  for (const std::string& note : deck.notes) missing_noted |= note.find("missing file.lib") != std::string::npos;
  EXPECT_TRUE(missing_noted);
}

TEST(EngineDeckTest, IncludeCycleStopsAtTheDepthLimit) {
  vel::testing::TempFolder folder;
  vel::testing::WriteFileBytes(folder.File("self.lib"), "R1 1 0 1\n.include self.lib\n");
  const EngineDeck deck = TranslateDeck("t\n.include self.lib\n.end\n", folder.Path().string());
  EXPECT_LT(deck.lines.size(), 40u);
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
      {"also inside v()", ".print tran v($N1)", ".print tran v(vel_dollar_N1)"},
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
}

}  // namespace
}  // namespace vel::engine
