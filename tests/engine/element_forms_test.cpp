// Element lines written as the front end's parts write them, the lines
// ngspice receives for them, and runs that show ngspice computes what the
// part means (circuit theory and the devices' textbook equations).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine_deck.h"
#include "engine/element_forms.h"
#include "tests/engine/engine_process.h"
#include "tests/engine/raw_test_reader.h"
#include "tests/support/temp_folder.h"

namespace vel::engine {
namespace {

struct FormCase {
  const char* why;
  std::vector<std::string> input;     // the lines after the title
  std::vector<std::string> expected;  // the lines ngspice receives for them
};

TEST(ElementFormsTest, EachPartFormBecomesNgspicesSpelling) {
  const std::vector<FormCase> cases = {
      {"current-controlled switch under CS",
       {"CS1 ra rb ip im ISW", ".model ISW CSW(Ron=1 Roff=1e6 It=1 Ih=0)"},
       {"wvel_CS1 ra rb vvel_sense_cs1 ISW", "vvel_sense_cs1 ip im 0", ".model ISW CSW(Ron=1 Roff=1e6 It=1 Ih=0)"}},
      {"current-controlled switch under its S designator, initial state kept",
       {"S2 ra rb ip im ISW OFF", ".model ISW CSW(Ron=1 Roff=1e6 It=1 Ih=0)"},
       {"wvel_S2 ra rb vvel_sense_s2 ISW OFF", "vvel_sense_s2 ip im 0", ".model ISW CSW(Ron=1 Roff=1e6 It=1 Ih=0)"}},
      {"a voltage switch stays", {"S3 ra rb cp cm VSW", ".model VSW SW(Ron=1)"}, {"S3 ra rb cp cm VSW", ".model VSW SW(Ron=1)"}},
      {"a capacitor named CS stays", {"CS4 a b 10p IC=1"}, {"CS4 a b 10p IC=1"}},
      {"F with controlling pins and no source name",
       {"F1 op om ip im  3"},
       {"F1 op om vvel_sense_f1 3", "vvel_sense_f1 ip im 0"}},
      {"H with controlling pins and a source name: the pins control",
       {"H1 op om ip im Vx 2Meg"},
       {"H1 op om vvel_sense_h1 2Meg", "vvel_sense_h1 ip im 0"}},
      {"F in ngspice's own form stays", {"F2 op om Vx 3"}, {"F2 op om Vx 3"}},
      {"F with a polynomial stays", {"F3 op om POLY(2) V1 V2 0 1 1"}, {"F3 op om POLY(2) V1 V2 0 1 1"}},
      {"four-terminal JFET", {"J1 d g s sub JM 1", ".model JM NJF(VTO=-2)"}, {"J1 d g s JM 1", ".model JM NJF(VTO=-2)"}},
      {"four-terminal JFET of a library model", {"J2 d g s b pjfet_XN 2"}, {"J2 d g s pjfet_XN 2"}},
      {"three-terminal JFET stays", {"J3 d g s JM 2", ".model JM NJF"}, {"J3 d g s JM 2", ".model JM NJF"}},
      {"three-terminal JFET of a library model stays", {"J4 d g s JX 1 OFF"}, {"J4 d g s JX 1 OFF"}},
      {"three-terminal JFET with an area expression stays", {"J8 d g s JX {a}"}, {"J8 d g s JX {a}"}},
      {"four-terminal MESFET under J",
       {"J5 d g s sub ngasfet 1", ".model ngasfet NMF(VTO=-2)"},
       {"zvel_J5 d g s ngasfet 1", ".model ngasfet NMF(VTO=-2)"}},
      {"three-terminal MESFET under J", {"J6 d g s zm", ".model zm PMF"}, {"zvel_J6 d g s zm", ".model zm PMF"}},
      {"four-node behavioural source", {"B1 ip im o1 o2 V = 2*v(ip) + 1"}, {"B1 o1 o2 V = 2*v(ip) + 1"}},
      {"two-node behavioural source stays", {"B2 op om I=v(a)*1m"}, {"B2 op om I=v(a)*1m"}},
      {"continuation lines fold into the rewritten part",
       {"J7 d g s", "+ sub JM 1", ".model JM NJF"},
       {"J7 d g s JM 1", ".model JM NJF"}},
  };
  for (const FormCase& c : cases) {
    std::vector<std::string> lines = {"title"};
    lines.insert(lines.end(), c.input.begin(), c.input.end());
    std::vector<std::string> notes;
    RewriteElementForms(&lines, &notes);
    std::vector<std::string> expected = {"title"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(lines, expected) << c.why;
    EXPECT_EQ(notes.empty(), c.input == c.expected) << c.why << ": a rewrite, and only a rewrite, is logged";
  }
}

TEST(ElementFormsTest, TheDeckTranslationRewritesParts) {
  const EngineDeck deck = TranslateDeck("t\nJ1 d g s sub JM\n.model JM NJF\n.op\n.end\n", "/");
  EXPECT_NE(std::find(deck.lines.begin(), deck.lines.end(), "J1 d g s JM"), deck.lines.end());
}

class ElementFormsRunTest : public ::testing::Test {
 protected:
  // Runs the deck through the engine; the operating point's value of `name`.
  double OperatingPoint(const std::string& deck, const std::string& name) {
    vel::testing::WriteFileBytes(folder_.File("p.cir"), deck);
    EXPECT_EQ(vel::testing::RunXspice({"-r", folder_.File("p.out"), "-b", folder_.File("p.cir")},
                                      folder_.Path().string()),
              0)
        << deck;
    const vel::testing::RawFile raw = vel::testing::ReadRawFile(folder_.File("p.out"));
    if (raw.plots.empty() || raw.plots[0].Index(name) < 0) {
      ADD_FAILURE() << "no " << name << " in the result of\n" << deck;
      return NAN;
    }
    return raw.plots[0].Real(name, 0);
  }
  vel::testing::TempFolder folder_;
};

TEST_F(ElementFormsRunTest, CurrentControlledSwitchFollowsTheCurrentThroughItsPins) {
  // 5 V over 1k and the switch: closed (1 ohm) the node sits near 0, open
  // (1 Mohm) near 5 V. The controlling current flows from ip to im.
  struct Case {
    const char* name;
    double current;
    double out;
  };
  const Case cases[] = {{"CS1", 2.0, 5.0 / 1001.0}, {"CS1", 0.5, 5.0 * 1e6 / (1e6 + 1e3)},
                        {"S1", 2.0, 5.0 / 1001.0},  {"S1", -2.0, 5.0 * 1e6 / (1e6 + 1e3)}};
  for (const Case& c : cases) {
    const std::string deck = "switch\nV1 in 0 DC 5\nR1 in out 1k\n" + std::string(c.name) +
                             " out 0 ip im ISW\nI1 0 ip DC " + std::to_string(c.current) +
                             "\nRm im 0 1\n.model ISW CSW(Ron=1 Roff=1e6 It=1 Ih=0)\n.op\n.end\n";
    EXPECT_NEAR(OperatingPoint(deck, "out"), c.out, 1e-6 * 5) << c.name << " at " << c.current << " A";
  }
}

TEST_F(ElementFormsRunTest, CurrentControlledSourcesSenseTheirPins) {
  // 1 mA flows from ip through the pins to im; F puts 3 mA into a 1k load,
  // H makes 2k times 1 mA.
  const std::string drive = "I1 0 ip DC 1m\nRm im 0 1\nRl out 0 1k\n.op\n.end\n";
  EXPECT_NEAR(OperatingPoint("f\nF1 0 out ip im  3\n" + drive, "out"), 3.0, 1e-9);
  EXPECT_NEAR(OperatingPoint("h\nH1 out 0 ip im 2k\n" + drive, "out"), 2.0, 1e-9);
}

TEST_F(ElementFormsRunTest, FourTerminalFieldEffectTransistorsFollowTheSquareLaw) {
  // Saturation at Vgs = 0: Id = beta (Vgs - Vto)^2 = 1m * 4 = 4 mA, for the
  // JFET and for the MESFET with b = 0 and a fully open tanh (Vds > 3/alpha).
  const std::string bias = "VD d 0 DC 10\nVG g 0 DC 0\n.op\n.end\n";
  EXPECT_NEAR(OperatingPoint("j\nJ1 d g 0 0 JM 1\n.model JM NJF(VTO=-2 BETA=1m LAMBDA=0)\n" + bias, "vd#branch"),
              -4e-3, 1e-7);
  EXPECT_NEAR(OperatingPoint("z\nJ2 d g 0 0 ngasfet 1\n.model ngasfet NMF(VTO=-2 BETA=1m B=0 LAMBDA=0 ALPHA=2)\n" +
                                 bias,
                             "vd#branch"),
              -4e-3, 1e-7);
}

TEST_F(ElementFormsRunTest, FourNodeBehaviouralSourceDrivesItsOutputPins) {
  // Inputs on the divider's nodes, output across a 1k load: 2 (v(a) - v(b)).
  EXPECT_NEAR(OperatingPoint("b\nV1 a 0 DC 3\nR1 a b 1k\nR2 b 0 2k\nB1 a b out 0 V=2*(v(a)-v(b))\nRl out 0 1k\n"
                             ".op\n.end\n",
                             "out"),
              2.0, 1e-9);
}

}  // namespace
}  // namespace vel::engine
