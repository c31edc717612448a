// Decks and raw files shaped like a fuzzer's finds: each must end in a
// clear refusal or a plain result, never undefined behaviour, an escaping
// exception or memory out of proportion to the input.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/engine_deck.h"
#include "engine/ngspice_raw_reader.h"
#include "tests/support/temp_folder.h"

namespace vel::engine {
namespace {

TEST(EngineHostileInputTest, NumbersNoIntHoldsRefuseTheirCard) {
  struct Case {
    const char* card;
    const char* named;  // what the refusal must name
  };
  const Case cases[] = {
      {".options simwaittime=5e9", "simwaittime"},
      {".options simwaittime = -5e9", "simwaittime"},
      {".options simwaittime=nan", "simwaittime"},
      {".ac lin 1e10 1 10 R1 x 1k", ".AC"},
      {".ac lin nan 1 10 R1 x 1k", ".AC"},
      {".ac dec inf 1 10 R1 x 1k", ".AC"},
  };
  for (const Case& c : cases) {
    const EngineDeck deck = TranslateDeck(std::string("t\nR1 1 0 1k\n") + c.card + "\n.end\n", "/");
    EXPECT_NE(deck.refused.find(c.named), std::string::npos) << c.card << ": " << deck.refused;
  }
  // In range: taken as before.
  EXPECT_EQ(TranslateDeck("t\n.options simwaittime=250\n.end\n", "/").wait_time_ms, 250);
  EXPECT_EQ(TranslateDeck("t\n.ac lin 11 1 10 R1 x 1k\n.end\n", "/").refused, "");
  // The sweep itself never converts such a count.
  EXPECT_TRUE(SweepValues("lin", 1e10, 1, 10).empty());
  EXPECT_TRUE(SweepValues("lin", std::numeric_limits<double>::quiet_NaN(), 1, 10).empty());
  EXPECT_EQ(SweepValues("lin", 3, 1, 3), (std::vector<double>{1, 2, 3}));
}

// Diodes sharing a breakdown voltage share one copy of their model, so a
// long model card costs once per distinct value, not once per diode.
TEST(EngineHostileInputTest, BreakdownModelIsCopiedOncePerValue) {
  constexpr int kDiodes = 300;
  constexpr int kModelLines = 300;
  std::string text = "t\n.model dz d is=1e-14\n";
  for (int k = 0; k < kModelLines; ++k) text += "+ n=1\n";
  for (int k = 0; k < kDiodes; ++k)
    text += "D" + std::to_string(k) + " a" + std::to_string(k) + " 0 dz bv=" + (k % 2 ? "5.1" : "6.8") + "\n";
  text += ".end\n";
  const EngineDeck deck = TranslateDeck(text, "/");
  size_t bytes = 0;
  int copies = 0;
  for (const std::string& line : deck.lines) {
    bytes += line.size();
    copies += line.rfind(".model dz_", 0) == 0;
  }
  EXPECT_EQ(copies, 2);
  EXPECT_LT(bytes, 3 * text.size());
  // Each diode names the copy of its own value, the first diode's name.
  EXPECT_EQ(deck.lines[kModelLines + 2], "D0 a0 0 dz_d0_bv");
  EXPECT_EQ(deck.lines[kModelLines + 3], "D1 a1 0 dz_d1_bv");
  EXPECT_EQ(deck.lines[kModelLines + 4], "D2 a2 0 dz_d0_bv");
  bool bv_on_copy = false;
  for (const std::string& line : deck.lines) bv_on_copy |= line == "+ bv=5.1";
  EXPECT_TRUE(bv_on_copy);
}

// A long model card and a distinct breakdown voltage on every diode would
// multiply the deck: the copies are bounded by the deck's size and the deck
// is refused naming the model, while a few distinct values still work.
TEST(EngineHostileInputTest, BreakdownCopiesPastTheDecksSizeRefuseTheDeck) {
  constexpr int kModelLines = 2000;
  std::string model = ".model dz d is=1e-14\n";
  for (int k = 0; k < kModelLines; ++k) model += "+ n=1\n";
  struct Case {
    int diodes;
    bool refused;
  };
  for (const Case c : {Case{2000, true}, Case{3, false}}) {
    std::string text = "t\n" + model;
    for (int k = 0; k < c.diodes; ++k)
      text += "D" + std::to_string(k) + " a" + std::to_string(k) + " 0 dz bv=" + std::to_string(k + 1) + "\n";
    text += ".end\n";
    const EngineDeck deck = TranslateDeck(text, "/");
    size_t bytes = 0;
    for (const std::string& line : deck.lines) bytes += line.size() + sizeof(std::string);
    EXPECT_LT(bytes, (size_t{8} << 20) + 8 * (text.size() + (kModelLines + c.diodes) * sizeof(std::string)));
    if (c.refused) {
      EXPECT_NE(deck.refused.find("model dz"), std::string::npos) << deck.refused;
    } else {
      EXPECT_EQ(deck.refused, "");
      int copies = 0;
      for (const std::string& line : deck.lines) copies += line.rfind(".model dz_", 0) == 0;
      EXPECT_EQ(copies, 3);
    }
  }
}

// ngspice's file cut right after "Binary:", without its newline: a header
// with no data.
TEST(EngineHostileInputTest, RawFileEndingAtBinaryIsAHeaderWithoutData) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("cut.raw");
  const std::string bytes =
      "Title: cut\nDate: Tue Dec 15 10:00:00 2026\nPlotname: Transient Analysis\nFlags: real\n"
      "No. Variables: 2\nNo. Points:        5\nVariables:\n\t0\ttime\ttime\n\t1\tv(out)\tvoltage\nBinary:";
  vel::testing::WriteFileBytes(path, bytes);
  int plots = 0, points = 0;
  NgspiceRawHandlers handlers;
  handlers.plot = [&](const NgspicePlotStart&) { ++plots; };
  handlers.point = [&](const double*, const double*) { ++points; };
  std::string error;
  EXPECT_TRUE(ReadNgspiceRaw(path, handlers, &error)) << error;
  EXPECT_EQ(plots, 1);
  EXPECT_EQ(points, 0);
  std::vector<RawPlotLayout> layouts;
  EXPECT_FALSE(RewriteNgspiceHeadersInPlace(path, "cut", &layouts));
  EXPECT_EQ(vel::testing::ReadFileBytes(path), bytes);
}

}  // namespace
}  // namespace vel::engine
