// MOSFET models keep the device their cards name through the engine's
// PSpice compatibility mode: the translation of each level, and every
// shipped MOS model run in the engine against ngspice reading the same
// deck as SPICE3 reads it (LEVEL=8 is BSIM3 there).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_deck.h"
#include "foundation/ascii_text.h"
#include "tests/engine/engine_process.h"
#include "tests/engine/raw_test_reader.h"
#include "tests/support/temp_folder.h"

namespace vel::engine {
namespace {

TEST(MosModelLevelsTest, EachLevelReachesNgspiceAsTheDeviceItNames) {
  struct Case {
    const char* why;
    std::vector<std::string> card;
    std::vector<std::string> expected;  // empty: the deck is refused
  };
  const std::vector<Case> cases = {
      {"BSIM3 3.3 in parentheses",
       {".MODEL BSim3_3nmos_XN NMOS(LEVEL=8 VERSION=3.3 TOX=7.6n", "+ VTH0=0.5)"},
       {".MODEL BSim3_3nmos_XN NMOS(LEVEL=49 VERSION=3.3 TOX=7.6n", "+ VTH0=0.5)"}},
      {"level on a continuation line, blanks around '='",
       {".model p1 pmos", "+ tox=7.6n level = 8.0 version='3.2.4'"},
       {".model p1 pmos", "+ tox=7.6n level = 49 version='3.2.4'"}},
      {"BSIM3 without a version", {".model n1 nmos level=8 vth0=0.5"}, {".model n1 nmos level=49 vth0=0.5"}},
      {"a BSIM4 version at level 8 stays BSIM4", {".model n4 nmos level=8 version=4.5"},
       {".model n4 nmos level=8 version=4.5"}},
      {"level 1 stays", {".model n2 NMOS(LEVEL=1 VTO=1)"}, {".model n2 NMOS(LEVEL=1 VTO=1)"}},
      {"level 49 stays", {".model n3 nmos level=49"}, {".model n3 nmos level=49"}},
      {"another model type is no MOSFET", {".model d8 d level=8"}, {".model d8 d level=8"}},
      {"a word ending in level is no level", {".model n5 nmos xlevel=8"}, {".model n5 nmos xlevel=8"}},
      {"MOS6 would run as BSIM3", {".model m6 nmos level=6 vto=1"}, {}},
      {"BSIM2 has no model in the mode", {".MODEL m5 PMOS(LEVEL=5)"}, {}},
  };
  for (const Case& c : cases) {
    std::string text = "t\n";
    for (const std::string& line : c.card) text += line + "\n";
    const EngineDeck deck = TranslateDeck(text + ".end\n", "/");
    if (c.expected.empty()) {
      EXPECT_NE(deck.refused.find(c.card.front().substr(7, 2)), std::string::npos) << c.why << ": " << deck.refused;
      continue;
    }
    EXPECT_EQ(deck.refused, "") << c.why;
    ASSERT_EQ(deck.lines.size(), c.expected.size() + 2) << c.why;
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(deck.lines[i + 1], c.expected[i]) << c.why;
  }
}

// The `.model` cards of type NMOS or PMOS in a library's text, each with
// its continuation lines. Cards whose names begin with "virtual" are the
// program's corner and tolerance descriptions, never given to the engine.
std::vector<std::string> MosCards(const std::string& text) {
  std::vector<std::string> cards;
  std::string line;
  std::string* open = nullptr;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string lower = ToLowerAscii(std::string(TrimAscii(line)));
    if (open != nullptr && lower.rfind('+', 0) == 0) {
      *open += "\n" + line;
      continue;
    }
    open = nullptr;
    if (lower.rfind(".model ", 0) != 0) continue;
    std::istringstream words(lower);
    std::string keyword, name, type;
    words >> keyword >> name >> type;
    type = type.substr(0, type.find('('));
    if ((type != "nmos" && type != "pmos") || name.rfind("virtual", 0) == 0) continue;
    cards.push_back(line);
    open = &cards.back();
  }
  return cards;
}

double BranchCurrent(const vel::testing::RawPlot& plot, const std::string& source) {
  int index = plot.Index(source + "#branch");
  if (index < 0) index = plot.Index("i(" + source + ")");
  EXPECT_GE(index, 0) << source;
  return index < 0 ? NAN : plot.values[size_t(index)][0].real();
}

// Gate and drain at 2 V (-2 V for P-channel), W 10u, L 1u: the drain
// current of every shipped MOS model, all in one deck, as the engine and
// as ngspice in its own SPICE3 reading give it.
TEST(MosModelLevelsTest, EveryShippedMosModelRunsAsNgspiceReadsItsCard) {
  std::vector<std::string> cards;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(VEL_SOURCE_DIR) + "/data")) {
    if (entry.path().extension() != ".lib") continue;
    for (const std::string& card : MosCards(vel::testing::ReadFileBytes(entry.path().string()))) cards.push_back(card);
  }
  ASSERT_GE(cards.size(), 5u);
  std::string deck = "shipped mos models\n";
  bool bsim3 = false;
  for (size_t k = 0; k < cards.size(); ++k) {
    // Each card under a name of its own: subcircuits may share names.
    std::string card = cards[k];
    const size_t name = card.find_first_not_of(" \t", 7);
    card.replace(name, card.find_first_of(" \t(", name) - name, "vm" + std::to_string(k));
    const bool p = ToLowerAscii(card).find("pmos") < ToLowerAscii(card).find('\n');
    bsim3 = bsim3 || ToLowerAscii(card).find("level=8") != std::string::npos;
    const std::string n = std::to_string(k);
    const std::string volts = p ? "-2" : "2";
    deck += "vd" + n + " d" + n + " 0 " + volts + "\nvg" + n + " g" + n + " 0 " + volts + "\nm" + n + " d" + n +
            " g" + n + " 0 0 vm" + n + " w=10u l=1u\n" + card + "\n";
  }
  EXPECT_TRUE(bsim3) << "a BSIM3 card at level 8 is among them";
  deck += ".op\n.end\n";
  vel::testing::TempFolder folder;
  vel::testing::WriteFileBytes(folder.File("mos.cir"), deck);
  ASSERT_EQ(vel::testing::RunXspice({"-r", folder.File("mos.out"), "-b", folder.File("mos.cir")}, folder.Path().string()),
            0)
      << vel::testing::ReadFileBytes(folder.File("mos.log"));
  ASSERT_EQ(vel::testing::RunNgspice({"-b", "-r", "oracle.raw", "mos.cir"}, folder.Path().string(),
                                     folder.File("oracle.txt")),
            0)
      << vel::testing::ReadFileBytes(folder.File("oracle.txt"));
  const vel::testing::RawFile ours = vel::testing::ReadRawFile(folder.File("mos.out"));
  const vel::testing::RawFile theirs = vel::testing::ReadRawFile(folder.File("oracle.raw"));
  ASSERT_EQ(ours.error, "");
  ASSERT_EQ(theirs.error, "");
  const vel::testing::RawPlot* a = ours.Find("Operating Point");
  const vel::testing::RawPlot* b = theirs.Find("Operating Point");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (size_t k = 0; k < cards.size(); ++k) {
    const std::string source = "vd" + std::to_string(k);
    const double engine = BranchCurrent(*a, source);
    const double oracle = BranchCurrent(*b, source);
    EXPECT_NEAR(engine, oracle, 1e-15 + 1e-6 * std::abs(oracle)) << cards[k];
  }
}

}  // namespace
}  // namespace vel::engine
