// The MOSFET width solver against worked square-law cases and against the
// real engine: a width solved for a wanted current, simulated at the same
// terminal voltages, must give that current back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "foundation/spice_parameters.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/temp_folder.h"

namespace {

// Sets just the listed values, in list order. A case that gives no level therefore relies on the
// solver's own default, which the tests below expect to behave as level 1.
TCSpiceParameters Model(const std::string& type,
                        std::initializer_list<std::pair<const char*, double>> items) {
  TCSpiceParameters model;
  model.identity.modelType = type;
  for (const auto& [name, value] : items) model.SetValue(name, value);
  return model;
}

TEST(MosSizeSolver, SquareLawWorkedCases) {
  struct Case {
    const char* type;
    double vto, vds, vgs, id, width;
    const char* why;
  };
  // With kp 2e-5 and 1 V of drive above vto, saturation gives g = 2e-5 / 2 * 1 * 1 = 1e-5, so W =
  // L * id / g = 1e-6 * 1e-5 / 1e-5 = 1e-6. At Vds 0.5 the linear form gives g = 2e-5 * (1 - 0.25)
  // * 0.5 = 7.5e-6, hence the width divided by 0.75.
  const Case cases[] = {
      {"nmos", 0.7, 2.0, 1.7, 1e-5, 1e-6, "saturation: g = 1e-5, m = 1"},
      {"nmos", 0.7, 0.5, 1.7, 1e-5, 1e-6 / 0.75, "linear: g = 7.5e-6, m = 0.75"},
      {"pmos", -0.7, -2.0, -1.7, -1e-5, 1e-6, "P-type: everything negated"},
      {"PMOS", -0.7, -0.5, -1.7, -1e-5, 1e-6 / 0.75, "the type's case does not matter"},
  };
  for (const Case& c : cases) {
    TCSpiceParameters model = Model(c.type, {{"kp", 2e-5}, {"vto", c.vto}});
    // The size goes in as the channel length and comes out as the solved width, so it has to be
    // set again before each call.
    double size = 1e-6;
    ASSERT_TRUE(model.SolveMosSize(c.vds, c.vgs, 0.0, c.id, size)) << c.why;
    EXPECT_NEAR(size, c.width, c.width * 1e-9) << c.why;
  }
}

TEST(MosSizeSolver, RefusesWhatItCannotSolveAndKeepsTheSize) {
  struct Case {
    double level, vgs, id, length, kp;
    const char* why;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each row spoils one thing in a case that otherwise solves. The cut-off row, for example, puts
  // 0.5 V on the gate against a vto of 0.7, and the reversed current would give a width of -1e-6.
  const Case cases[] = {
      {3, 1.7, 1e-5, 1e-6, 2e-5, "level 3 is not solved"},
      {49, 1.7, 1e-5, 1e-6, 2e-5, "nor level 49 as stored"},
      {1, 1.7, 0.0, 1e-6, 2e-5, "no current"},
      {1, 1.7, 1e-5, 0.0, 2e-5, "no length"},
      {1, 0.5, 1e-5, 1e-6, 2e-5, "a cut-off device"},
      {1, 1.7, -1e-5, 1e-6, 2e-5, "a current against the drive gives a negative width"},
      {1, 1.7, 1e-5, 1e-6, 0.0, "no transconductance: an infinite width"},
      {1, 1.7, inf, 1e-6, 2e-5, "an infinite current"},
      {1, 1.7, nan, 1e-6, 2e-5, "a current that is not a number"},
      {2, 1.7, 1e-5, 1e-6, 0.0, "level 2 without transconductance"},
  };
  for (const Case& c : cases) {
    TCSpiceParameters model = Model("nmos", {{"level", c.level}, {"kp", c.kp}, {"vto", 0.7}});
    double size = c.length;
    EXPECT_FALSE(model.SolveMosSize(2.0, c.vgs, 0.0, c.id, size)) << c.why;
    // Exact equality is intended: a refused call must leave the caller's length untouched, not
    // write a rounded, negative or infinite width over it.
    EXPECT_EQ(size, c.length) << c.why;
  }
}

TEST(MosSizeSolver, LevelTwoWithoutBodyEffectIsTheSquareLaw) {
  // Without gamma and lambda the bulk-charge form reduces to level 1.
  for (double vds : {0.3, 0.8, 2.0}) {
    // Vto 0.6 and Vgs 1.6 give 1 V of drive, so Vds 0.3 and 0.8 test the linear region and 2.0
    // tests saturation. At 2.0 both models should reach 2e-6 * 2e-5 / 2.5e-5 = 1.6e-6.
    TCSpiceParameters one = Model("nmos", {{"kp", 5e-5}, {"vto", 0.6}});
    TCSpiceParameters two = Model("nmos", {{"level", 2}, {"kp", 5e-5}, {"vto", 0.6}});
    double w1 = 2e-6;
    double w2 = 2e-6;
    ASSERT_TRUE(one.SolveMosSize(vds, 1.6, 0.0, 2e-5, w1));
    ASSERT_TRUE(two.SolveMosSize(vds, 1.6, 0.0, 2e-5, w2));
    EXPECT_NEAR(w2, w1, w1 * 1e-9) << "Vds " << vds;
  }
  // Tox and U0 stand in for a missing kp.
  TCSpiceParameters fromOxide = Model("nmos", {{"level", 2}, {"Tox", 2e-8}, {"U0", 600}, {"vto", 0.6}});
  // This is kp = U0 * eps / Tox worked by hand: 1e-4 turns cm2/Vs into m2/Vs and 3.453133e-11 F/m
  // is the permittivity of the oxide, giving about 1.036e-4. The comparison below allows only a
  // few units in the last place, so the constant here must keep the same digits as the solver's.
  TCSpiceParameters fromKp = Model("nmos", {{"level", 2}, {"kp", 600 * 1e-4 * 3.453133e-11 / 2e-8},
                                            {"vto", 0.6}});
  double a = 1e-6;
  double b = 1e-6;
  ASSERT_TRUE(fromOxide.SolveMosSize(2.0, 1.6, 0.0, 1e-5, a));
  ASSERT_TRUE(fromKp.SolveMosSize(2.0, 1.6, 0.0, 1e-5, b));
  EXPECT_DOUBLE_EQ(a, b);
}

TEST(MosSizeSolver, BinnedValues) {
  TCSpiceParameters model = Model("nmos", {{"K1", 0.5}, {"LK1", 1e-7}, {"WK1", 2e-7}, {"PK1", 3e-13}});
  // The terms are K1, LK1 / L, WK1 / W and PK1 / (L * W): 1e-7 / 1e-6 = 0.1, 2e-7 / 2e-6 = 0.1 and
  // 3e-13 / 2e-12 = 0.15.
  EXPECT_DOUBLE_EQ(model.GetBinnedValue("K1", 1e-6, 2e-6), 0.5 + 0.1 + 0.1 + 0.15);
  // Width 0 would divide by zero in both the W and the P term, which leaves 0.5 + 0.1. The
  // lower-case name also shows that the lookup ignores case.
  EXPECT_DOUBLE_EQ(model.GetBinnedValue("k1", 1e-6, 0.0), 0.6) << "zero width: its terms left out";
  EXPECT_DOUBLE_EQ(model.GetBinnedValue("Vth0", 1e-6, 1e-6), 0.0) << "absent counts as 0";
}

// ---- against the engine -----------------------------------------------------------------------

struct EngineRow {
  const char* why;
  const char* type;
  const char* card;  // model parameters as the engine reads them
  // The same parameters as in card, in the form the solver's model takes; a change to one must be
  // made in the other or the two sides describe different devices. The list only views its values,
  // which live as long as the array of rows it was written in.
  std::initializer_list<std::pair<const char*, double>> items;
  double vd, vg, vb, id, length;
};

// Nine significant digits keep the rounding of a solved width far below the tolerances used here,
// and the exponent form keeps micrometre sizes from being printed as zero.
std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// The drain current the engine gives a device of width `width` at the row's
// terminal voltages (source at 0 V).
double EngineDrainCurrent(const EngineRow& row, double width, const std::string& stem) {
  vel::testing::TempFolder folder;
  // The first line of a SPICE deck is its title, so the comment line has to stay in front of the
  // sources. The device's nodes are in the order drain, gate, source, bulk, with the source tied
  // to ground.
  const std::string deck = std::string("* width check\n") + "vd d 0 " + Number(row.vd) +
                           "\nvg g 0 " + Number(row.vg) + "\nvb b 0 " + Number(row.vb) +
                           "\nm1 d g 0 b dev L=" + Number(row.length) + " W=" + Number(width) +
                           "\n.model dev " + row.type + " " + row.card +
                           "\n.control\nop\nprint @m1[id]\n.endc\n.end\n";
  const vel::testing::NgspiceRun run = vel::testing::RunNgspiceBatch(folder, stem, deck);
  const auto found = run.printed.find("@m1[id]");
  // NaN marks a run that printed no current. Callers must test for it before comparing, so that an
  // engine failure is told apart from a wrong width.
  return found == run.printed.end() ? std::nan("") : found->second;
}

// Solves each row, then feeds the width back through the engine. It returns void because the
// ASSERT macros need that; a failed one ends this function and leaves the later rows unchecked.
void CheckAgainstEngine(const EngineRow* rows, size_t count, double tolerance) {
  for (size_t r = 0; r < count; ++r) {
    const EngineRow& row = rows[r];
    TCSpiceParameters model = Model(row.type, row.items);
    // The solver reads the length from here and replaces it with the width. The terminal voltages
    // can be passed on as they are because the source is at 0 V.
    double width = row.length;
    ASSERT_TRUE(model.SolveMosSize(row.vd, row.vg, row.vb, row.id, width)) << row.why;
    const double simulated = EngineDrainCurrent(row, width, "row" + std::to_string(r));
    ASSERT_FALSE(std::isnan(simulated)) << row.why << ": the engine printed no current";
    // The engine reports a P-type drain current with the device's own sign.
    EXPECT_NEAR(std::fabs(simulated / row.id), 1.0, tolerance) << row.why << ": W = " << width;
  }
}

TEST(MosSizeSolverEngine, LevelOneGivesTheWantedCurrent) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "the engine is not installed";
  // In the body effect row, 1.5 V of reverse bias lifts the threshold to 0.6 + 0.5 * (sqrt(2.2) -
  // sqrt(0.7)), about 0.92 V. The P-type row gives no phi on either side, so the defaults of
  // solver and engine have to agree as well.
  const EngineRow rows[] = {
      {"saturation", "nmos", "level=1 kp=2e-5 vto=0.7", {{"kp", 2e-5}, {"vto", 0.7}},
       2.0, 1.7, 0.0, 1e-4, 1e-6},
      {"linear", "nmos", "level=1 kp=2e-5 vto=0.7", {{"kp", 2e-5}, {"vto", 0.7}},
       0.3, 2.5, 0.0, 1e-4, 2e-6},
      {"body effect", "nmos", "level=1 kp=3e-5 vto=0.6 gamma=0.5 phi=0.7",
       {{"kp", 3e-5}, {"vto", 0.6}, {"gamma", 0.5}, {"phi", 0.7}}, 3.0, 2.0, -1.5, 5e-5, 1e-6},
      {"lambda", "nmos", "level=1 kp=2e-5 vto=0.7 lambda=0.05",
       {{"kp", 2e-5}, {"vto", 0.7}, {"lambda", 0.05}}, 2.5, 1.5, 0.0, 2e-5, 1e-6},
      {"P-type", "pmos", "level=1 kp=1e-5 vto=-0.8 lambda=0.02 gamma=0.3",
       {{"kp", 1e-5}, {"vto", -0.8}, {"lambda", 0.02}, {"gamma", 0.3}}, -2.0, -1.8, 0.5, -3e-5,
       1e-6},
  };
  CheckAgainstEngine(rows, std::size(rows), 0.005);
}

TEST(MosSizeSolverEngine, LevelTwoWithoutLambdaGivesTheWantedCurrent) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "the engine is not installed";
  const EngineRow rows[] = {
      {"saturation", "nmos", "level=2 kp=2e-5 vto=0.7", {{"level", 2}, {"kp", 2e-5}, {"vto", 0.7}},
       2.0, 1.7, 0.0, 1e-4, 2e-6},
      {"linear", "nmos", "level=2 kp=2e-5 vto=0.7", {{"level", 2}, {"kp", 2e-5}, {"vto", 0.7}},
       0.3, 2.5, 0.0, 1e-4, 2e-6},
      {"body effect, saturation", "nmos", "level=2 kp=3e-5 vto=0.6 gamma=0.5 phi=0.7",
       {{"level", 2}, {"kp", 3e-5}, {"vto", 0.6}, {"gamma", 0.5}, {"phi", 0.7}}, 3.0, 2.0, -1.0,
       5e-5, 2e-6},
      {"body effect, linear", "nmos", "level=2 kp=3e-5 vto=0.6 gamma=0.5 phi=0.7",
       {{"level", 2}, {"kp", 3e-5}, {"vto", 0.6}, {"gamma", 0.5}, {"phi", 0.7}}, 0.2, 2.5, -1.0,
       5e-5, 2e-6},
      {"P-type", "pmos", "level=2 kp=1e-5 vto=-0.8", {{"level", 2}, {"kp", 1e-5}, {"vto", -0.8}},
       -2.0, -1.8, 0.0, -3e-5, 2e-6},
  };
  // Four times the tolerance of level 1, but still tight enough to catch a wrong region or a lost
  // body-effect term.
  CheckAgainstEngine(rows, std::size(rows), 0.02);
}

}  // namespace

namespace {

// A BSIM3v3 card that sets every parameter the solver reads, with those it
// drops (or ties to its reference width) zeroed on both sides.
constexpr const char* kBsimCard =
    "level=8 tox=1.5e-8 nch=1.7e17 vth0=0.7 k1=0.53 k2=-0.0186 k3=0 k3b=0 w0=2.5e-6 nlx=0 "
    "dvt0=0 dvt1=0.53 dvt2=0 dvt0w=0 dvt1w=0 dvt2w=0 eta0=0 etab=0 dsub=0.56 "
    "u0=400 ua=2.25e-9 ub=5.87e-19 uc=0 ute=-1.5 tnom=27 vsat=8e4 a0=1 ags=0 keta=0 b0=0 b1=0 "
    "a1=0 a2=1 rdsw=0 prwg=0 prwb=0 wr=1 xj=1.5e-7 voff=-0.08 nfactor=1 cit=0 "
    "cdsc=0 cdscb=0 cdscd=0 delta=0.01 pclm=1.3 pdiblc1=0 pdiblc2=0.0086 pdiblcb=0 "
    "drout=0.56 pvag=0 pscbe1=4.24e8 pscbe2=1e-5 lint=0 wint=0";

TCSpiceParameters BsimModel(const std::string& type, double vth0) {
  TCSpiceParameters model;
  model.identity.modelType = type;
  model.SetFromAssignmentText(kBsimCard);
  // Must follow the card text, which already sets vth0 to 0.7; the other way round, the P-type row
  // would lose its -0.7.
  model.SetValue("vth0", vth0);
  return model;
}

TEST(MosSizeSolverEngine, LevelEightGivesTheWantedCurrentWithinTenPercent) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "the engine is not installed";
  struct Row {
    const char* why;
    const char* type;
    double vth0, vd, vg, vb, id, length;
  };
  const Row rows[] = {
      {"saturation", "nmos", 0.7, 2.0, 1.5, 0.0, 1e-4, 1e-6},
      {"linear", "nmos", 0.7, 0.1, 2.5, 0.0, 5e-5, 1e-6},
      {"body effect", "nmos", 0.7, 2.0, 2.0, -1.0, 1e-4, 1e-6},
      {"P-type", "pmos", -0.7, -2.0, -1.5, 0.0, -5e-5, 1e-6},
  };
  for (size_t r = 0; r < std::size(rows); ++r) {
    const Row& row = rows[r];
    TCSpiceParameters model = BsimModel(row.type, row.vth0);
    double width = row.length;
    ASSERT_TRUE(model.SolveMosSize(row.vd, row.vg, row.vb, row.id, width)) << row.why;
    // The card now names vth0 twice, and the check relies on the engine using the later one. The
    // string must stay alive while the engine row is in use, since the row keeps only a pointer to
    // its text.
    const std::string card = std::string(kBsimCard) + " vth0=" + std::to_string(row.vth0);
    // The item list stays empty because the deck is built from the card alone; the solver already
    // got its values from BsimModel.
    const EngineRow engine{row.why, row.type, card.c_str(), {}, row.vd, row.vg, row.vb, row.id,
                           row.length};
    const double simulated = EngineDrainCurrent(engine, width, "bsim" + std::to_string(r));
    ASSERT_FALSE(std::isnan(simulated)) << row.why << ": the engine printed no current";
    EXPECT_NEAR(std::fabs(simulated / row.id), 1.0, 0.10) << row.why << ": W = " << width;
  }
}

}  // namespace
