// The engine is the judge of the netlist form: a model or subcircuit read
// from vendor text and written back for the netlist (renamed with its
// corner suffix, filtered, with probe sources and flattened nesting) must
// give the engine the same operating point and the same transient as the
// text it was read from.
#include <gtest/gtest.h>


#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/expression_evaluator.h"
#include "foundation/number_text.h"
#include "foundation/program_options_view.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_text_stream.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/temp_folder.h"

namespace {

// Holds what one engine run gave back. The log takes no part in the comparison; it is there to
// explain a failed one.
struct EngineResult {
  std::map<std::string, double> operatingPoint;
  std::vector<double> transient;  // the linearised samples of one vector
  std::string log;
};

// The deck must write its samples to the stem with ".tran" added, in the same folder, because that
// is the file read back here.
EngineResult RunEngine(const vel::testing::TempFolder& folder, const std::string& stem, const std::string& deck) {
  const vel::testing::NgspiceRun run = vel::testing::RunNgspiceBatch(folder, stem, deck);
  EngineResult result;
  result.operatingPoint = run.printed;
  result.log = run.output;
  std::istringstream samples(vel::testing::ReadFileBytes(folder.File(stem + ".tran")));
  // The file holds pairs of time and value. The times are dropped, and reading stops at the first
  // word that is no number, so a broken run shows as too few samples.
  double time = 0;
  double value = 0;
  while (samples >> time >> value) result.transient.push_back(value);
  return result;
}

// Describes one comparison. The circuit names its model as "{M}" because the vendor's text and the
// rewritten one carry different names, such as D1N914 and D1N914_XN.
struct OracleCase {
  const char* what;
  std::string text;      // the model or subcircuit as a vendor ships it
  std::string name;      // its name in that text
  std::string circuit;   // the test circuit; "{M}" stands for the name
  std::string printed;   // operating-point vectors
  std::string transient; // the transient command
  std::string watched;   // the vector compared over time
};

// Builds a complete batch deck from the circuit, the model text and the commands. The model text
// must end with a line end, because ".control" follows it directly. The caller chooses the sample
// file, so that two runs in one folder do not overwrite each other.
std::string Deck(const OracleCase& c, const std::string& modelText, const std::string& name,
                 const std::string& transientFile) {
  std::string circuit = c.circuit;
  // Each search starts from the front again, so a name that itself contained "{M}" would keep this
  // loop going for ever. The 3 below is the length of the mark.
  for (size_t at = circuit.find("{M}"); at != std::string::npos; at = circuit.find("{M}"))
    circuit.replace(at, 3, name);
  // A SPICE deck's first line is its title and is not read as a statement, so a line is spent on
  // it. Twelve digits are printed because the operating points are compared to one part in a
  // million. The engine picks its own time steps, so "linearize" puts the samples on an even grid;
  // without it the two runs could not be compared sample by sample.
  return std::string("model text check\n") + circuit + modelText + ".control\nset numdgt=12\nop\nprint " +
         c.printed + "\n" + c.transient + "\nlinearize " + c.watched + "\nwrdata " + transientFile + " " +
         c.watched + "\nquit\n.endc\n.end\n";
}

// Netlist form as the netlist writer makes it: a subcircuit is prepared
// (its parameters evaluated into the body) on a copy first.
std::string NetlistText(TCSpiceParameters entry) {
  if (entry.identity.kind == TCDataBaseIdInfo::kSubcircuit) entry.PrepareSubcktForNetlist("", "");
  std::vector<std::string> lines;
  EXPECT_TRUE(entry.WriteLines(lines, true, false));
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The options test below picks entries 3 and 5 by index, so new cases belong at the end. The
// driving sources carry both a DC value and a PULSE: the first sets the operating point, the
// second makes the transient move and brings the model's capacitances into play.
const OracleCase kCases[] = {
    {"a diode, continuation lines and mixed case",
     ".model D1N914 D(Is=2.52n Rs=.568 N=1.752 Cjo=4p M=.4 Tt=20n\n"
     "+ Bv=100 Ibv=100u Vj=.75 Fc=.5 Eg=1.11 Xti=3)\n",
     "D1N914",
     "V1 in 0 DC 5 PULSE(5 -5 1u 1n 1n 2u 4u)\nR1 in a 1k\nD1 a 0 {M}\n",
     "v(a) i(v1)", "tran 2n 4u", "v(a)"},
    {"an npn transistor, tab-separated continuation lines",
     ".MODEL\tQ3904\tNPN(\tIs=6.7f Xti=3 Eg=1.11 Vaf=74 Bf=416 Ne=1.26 Ise=6.7f\n"
     "+\tIkf=66m Xtb=1.5 Br=.74 Nc=2 Isc=0 Ikr=0 Rc=1 Cjc=3.6p Mjc=.3 Vjc=.75\n"
     "+\tFc=.5 Cje=4.5p Mje=.26 Vje=.75 Tr=239n Tf=301p Itf=.4 Vtf=4 Xtf=2 Rb=10)\n",
     "Q3904",
     "VCC vcc 0 12\nVIN in 0 DC 0 PULSE(0 0.1 1u 10n 10n 2u 4u)\nCIN in b 1u\nRB1 vcc b 47k\nRB2 b 0 10k\n"
     "RC vcc c 2.2k\nRE e 0 470\nQ1 c b e {M}\n",
     "v(c) v(b) v(e) i(vcc)", "tran 5n 5u", "v(c)"},
    {"a level 1 MOSFET without a Level item (the netlist form adds Level=1)",
     ".MODEL MN1 NMOS (VTO=0.8 KP=120u GAMMA=0.45 PHI=0.7 LAMBDA=0.02\n"
     "+ CGSO=0.3n CGDO=0.3n CBD=20f CBS=20f RD=5 RS=5)\n",
     "MN1",
     "VDD vdd 0 5\nVIN g 0 DC 1.5 PULSE(0 5 1u 10n 10n 2u 4u)\nRL vdd d 10k\nM1 d g 0 0 {M} L=2u W=20u\n"
     "CL d 0 1p\n",
     "v(d) i(vdd)", "tran 5n 5u", "v(d)"},
    {"a level 49 MOSFET, written as level 8",
     ".model NCH49 nmos (Level=49 Version=3.1 Tnom=27 Tox=4.1e-9 Xj=1e-7 Nch=2.3549e17\n"
     "+ Vth0=0.3662 K1=0.5802 K2=4.01e-3 K3=1e-3 K3b=3.6 W0=1e-7 Nlx=1.9e-7\n"
     "+ U0=262.8 Ua=-1.35e-9 Ub=2.3e-18 Uc=4.6e-11 Vsat=1.03e5 A0=1.9 Ags=0.41\n"
     "+ Rdsw=105 Prwg=0.5 Prwb=-0.2 Wr=1 Wint=1e-9 Lint=1.7e-8 Mobmod=1 Capmod=3\n"
     "+ Cgdo=7.9e-10 Cgso=7.9e-10 Cgbo=1e-12 Cj=9.6e-4 Pb=0.8 Mj=0.38 Cjsw=2.6e-10)\n",
     "NCH49",
     "VDD vdd 0 1.8\nVIN g 0 DC 0.9 PULSE(0 1.8 1n 50p 50p 2n 4n)\nRL vdd d 5k\n"
     "M1 d g 0 0 {M} L=0.18u W=2u AD=1p AS=1p PD=4u PS=4u\nCL d 0 20f\n",
     "v(d) i(vdd)", "tran 10p 5n", "v(d)"},
    {"an n-channel JFET",
     ".Model JN5457 NJF(Beta=1.1m Rd=1 Rs=1 Lambda=2.3m Vto=-1.4\n"
     "+ Is=180f Cgd=4.5p Pb=.5 Fc=.5 Cgs=5p Kf=6e-18 Af=1)\n",
     "JN5457",
     "VDD vdd 0 15\nVIN in 0 DC 0 PULSE(0 0.2 1u 10n 10n 2u 4u)\nCIN in g 100n\nRG g 0 1Meg\n"
     "RD vdd d 4.7k\nRS s 0 1k\nJ1 d g s {M}\n",
     "v(d) v(s) i(vdd)", "tran 5n 5u", "v(d)"},
    {"an op-amp subcircuit: parameters, a VALUE source, a nested subcircuit, comments",
     "* single-pole op-amp, GBW 1 MHz\n"
     ".subckt OPAMP1      1 2 3 4 5\n"
     "+ params: RINV=2Meg\n"
     "RIN 1 2 {RINV}\n"
     "RQ 4 5 20k ; quiescent current\n"
     "G1 0 P1 VALUE={V(1,2)*1m}\n"
     "R1 P1 0 100Meg\n"
     "C1 P1 0 159.15p\n"
     "XB P1 3 BUF1\n"
     ".subckt BUF1 A Y\n"
     "EB Y1 0 A 0 1\n"
     "RO Y1 Y 75\n"
     ".ends BUF1\n"
     ".ends OPAMP1\n",
     "OPAMP1",
     "VCC vcc 0 15\nVEE vee 0 -15\nVIN in 0 DC 0.5 PULSE(0.5 1 1u 10n 10n 5u 10u)\nX1 in fb out vcc vee {M}\n"
     "RF out fb 10k\nRG fb 0 10k\n",
     "v(out) v(fb) i(vcc)", "tran 10n 8u", "v(out)"},
};

// The absolute part keeps values near zero comparable, where a relative limit alone would shrink
// to nothing. With 1e-6 and 1e-12, a value of 5 V may differ by about 5 microvolts. A NaN on
// either side fails, since it compares false.
bool Close(double a, double b, double relative, double absolute) {
  return std::fabs(a - b) <= absolute + relative * std::max(std::fabs(a), std::fabs(b));
}

// Variables outlive a single entry, so they are cleared before and after each test; otherwise a
// parameter set by one case could change how another is evaluated.
class ModelTextEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so a machine without the engine reports
    // a skip and not a failure.
    if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "the engine is not installed";
    ClearVariables();
  }
  void TearDown() override { ClearVariables(); }
  // Both program options at their defaults: probe sources and flattening.
  ScopedProgramOptionsView options_{ProgramOptionsView{}};
  vel::testing::TempFolder folder_;
};

TEST_F(ModelTextEngineTest, NetlistFormGivesTheSameOperatingPointAndTransient) {
  int index = 0;
  for (const OracleCase& c : kCases) {
    SCOPED_TRACE(c.what);
    TCSpiceTextStream stream(c.text);
    TCSpiceParameters entry;
    ASSERT_TRUE(entry.ReadEntry(stream));
    // A name without a corner suffix gets "_XN" while it is read, so the rewritten deck has to ask
    // for the model under that name.
    ASSERT_EQ(entry.identity.name, c.name + "_XN");
    const std::string written = NetlistText(entry);
    ASSERT_NE(written.find(c.name + "_XN"), std::string::npos) << written;

    // Gives stems such as "case1", to which "a" is added for the vendor's text and "b" for the
    // rewritten one. Both runs share a folder and need separate files.
    const std::string stem = "case" + std::to_string(++index);
    // The two decks differ in the model text, the model's name and the sample file; circuit and
    // commands are the same, so a difference in the results comes from the model text.
    const EngineResult original = RunEngine(folder_, stem + "a", Deck(c, c.text, c.name, folder_.File(stem + "a.tran")));
    const EngineResult ours = RunEngine(folder_, stem + "b", Deck(c, written, c.name + "_XN", folder_.File(stem + "b.tran")));

    // Two runs that both failed would give two empty results that agree, so the vendor's run must
    // have produced something first.
    ASSERT_FALSE(original.operatingPoint.empty()) << original.log;
    // Equal counts here and finding every vector by name below mean together that both runs
    // printed the same set.
    ASSERT_EQ(ours.operatingPoint.size(), original.operatingPoint.size()) << written << ours.log;
    for (const auto& [vector, value] : original.operatingPoint) {
      ASSERT_TRUE(ours.operatingPoint.count(vector)) << vector << "\n" << written << ours.log;
      EXPECT_TRUE(Close(ours.operatingPoint.at(vector), value, 1e-6, 1e-12))
          << vector << ": " << ours.operatingPoint.at(vector) << " against " << value << "\n" << written;
    }

    // Guards against an analysis that broke off early: the first case asks for 4u in steps of 2n,
    // about 2000 samples, so 100 is a low bar.
    ASSERT_GT(original.transient.size(), 100u) << original.log;
    ASSERT_EQ(ours.transient.size(), original.transient.size()) << written << ours.log;
    // The swing is the largest magnitude in the vendor's samples and scales the absolute limit.
    // For a signal reaching 5 V that is 50 microvolts, enough to keep samples near a zero crossing
    // from failing on their relative error.
    double swing = 0;
    for (double v : original.transient) swing = std::max(swing, std::fabs(v));
    for (size_t i = 0; i < original.transient.size(); ++i) {
      // An assertion stops at the first bad sample; an expectation could print thousands of lines
      // for one shifted edge.
      ASSERT_TRUE(Close(ours.transient[i], original.transient[i], 1e-4, 1e-5 * swing))
          << "sample " << i << ": " << ours.transient[i] << " against " << original.transient[i] << "\n" << written;
    }
  }
}

TEST_F(ModelTextEngineTest, TheNetlistFormIsWhatTheOptionsMakeIt) {
  // Entry 3 is the level 49 MOSFET and entry 5 the op-amp subcircuit.
  const OracleCase& mos49 = kCases[3];
  TCSpiceTextStream mosText(mos49.text);
  TCSpiceParameters mos;
  ASSERT_TRUE(mos.ReadEntry(mosText));
  const std::string mosWritten = NetlistText(mos);
  EXPECT_NE(mosWritten.find("Level=8"), std::string::npos) << mosWritten;
  // The old level must be gone as well, since the check above would also pass if Level=8 had
  // merely been added.
  EXPECT_EQ(mosWritten.find("Level=49"), std::string::npos) << mosWritten;

  const OracleCase& opamp = kCases[5];
  TCSpiceTextStream ampText(opamp.text);
  TCSpiceParameters amp;
  ASSERT_TRUE(amp.ReadEntry(ampText));
  const std::string written = NetlistText(amp);
  // A search from the back that may start no later than 0 tests whether the text begins so. Each
  // pin becomes "!", its index from 0, "_" and its old name, so the third pin, 3, is !2_3.
  EXPECT_EQ(written.rfind(".SUBCKT OPAMP1_XN !0_1 !1_2 !2_3 !3_4 !4_5", 0), 0u) << written;
  EXPECT_NE(written.find("BG1 0 P1 i=V(1,2)*1m"), std::string::npos) << written;
  EXPECT_NE(written.find(".ends OPAMP1\n.subckt BUF1 A Y\n"), std::string::npos)
      << "the nested definition follows the outer one\n" << written;
  // The op-amp's RQ line carries a remark behind ";" in the vendor's text, which must not reach
  // the netlist.
  EXPECT_EQ(written.find(';'), std::string::npos) << written;
}

}  // namespace
