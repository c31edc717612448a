// Vendor forms the engine reads in its own way: behavioural formulas that
// read node voltages, parameters used in VALUE= sources and unbraced B
// formulas, .param values and header values only the engine can evaluate,
// bare flags and "ako:" references on model cards, WD at the levels that
// take it, quoted values, a pin name the header repeats, an indented .MODEL
// after a model, and a type written with a blank before its "(". The
// library goes through the program's library layer; every entry's original
// text and its netlist form must give the engine the same operating point
// and model rows, and every entry stored back must read back as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/private_start_folder.h"
#include "foundation/expression_evaluator.h"
#include "foundation/program_options_view.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "libraries/model_data_base.h"
#include "tests/libraries/library_files_fixture.h"
#include "tests/libraries/spice_entry_text.h"
#include "tests/support/ngspice_batch.h"

// Named apart: the test programs may be compiled as one unit.
namespace vendor_forms_test {
namespace {

struct VendorEntry {
  std::vector<std::string> names;  // the statements read from the text, in order
  std::string text;                // as a vendor writes it
  std::string circuit;             // "{S}" stands for the name's suffix
  std::string printed;             // operating-point vectors
  std::string devices;             // instances whose model rows are compared
  std::vector<std::string> uses = {};  // models of other entries the text refers to
  bool pspiceForms = false;        // the engine reads "ako:" in PSpice mode only
};

const VendorEntry kEntries[] = {
    // Formulas that read voltages stay for the engine; G and K go in.
    {{"BAMP"},
     "* Behavioural stage: every formula reads a node voltage\n"
     ".SUBCKT BAMP in out PARAMS: G=2 K=3.3\n"
     "B1 n1 0 V={G*V(in)}\n"
     "E2\tn2 0 TABLE {K*V(in)} = (0,0)\n"
     "+ (10,20)\n"
     "E3 n3 0 VALUE {V(n1)+V(n2)/10}\n"
     "E4 out 0 table {V(n3,0)}=(0,0) (20,10)\n"
     "R1 n1 0 1k\nR2 n2 0 1k\nR3 n3 0 1k\nR4 out 0 1k\n"
     ".ENDS BAMP\n",
     "V1 in 0 DC 1.5\nR0 in 0 1k\nX1 in out BAMP{S}\n", "v(out) v(x1.n1) v(x1.n2) i(v1)", ""},
    // A VALUE= source whose formula uses the header's and a .param's names.
    {{"GAINSTG"},
     ".subckt GAINSTG 1 3\tparams: GAIN=4\n"
     ".param HALF={gain/2}\n"
     "E1 3 0 VALUE={GAIN*V(1)+HALF}\n"
     "R1 3 0 10k\n"
     ".ends GAINSTG\n",
     "V1 in 0 DC 1.5\nX1 in out GAINSTG{S}\n", "v(out)", ""},
    // .param values the evaluator leaves to the engine (a power, pow) and a
    // header value that reads a global parameter.
    {{"PWRSTG"},
     ".SUBCKT PWRSTG 1 2 PARAMS: G=3 R={RGLOBAL}\n"
     ".param P={G^2} Q={pow(G,3)}\n"
     "R1 1 2 {P*100}\n"
     "R2 2 0 {Q+R}\n"
     ".ENDS PWRSTG\n",
     ".param RGLOBAL=2k\nV1 in 0 DC 1.5\nX1 in out PWRSTG{S}\n", "v(out) i(v1)", ""},
    // An unbraced behavioural formula naming a header parameter.
    {{"BDIFF"},
     ".subckt BDIFF 1 2 3 params: GAIN=4\n"
     "BE1 3 0 v=GAIN*V(1,2)\n"
     "R1 3 0 1k\n"
     ".ends BDIFF\n",
     "V1 a 0 1\nV2 b 0 0.25\nX1 a b c BDIFF{S}\n", "v(c)", ""},
    // A bare flag before the parameters.
    {{"KP3B"},
     "*  P-channel power MOSFET\n"
     ".model KP3B VDMOS(pchan Vto=-2.5 Kp=200u Rd=1.2 Rs=0.5\n"
     "+ Lambda=0.01 Cgdmax=1n Cgdmin=50p Cgs=400p Cjo=300p\n"
     "+ Is=1e-12 Rb=0.1)\n",
     "VDD vdd 0 -10\nVG g 0 -5\nRL vdd d 1k\nM1 d g 0 KP3B{S}\n", "v(d) i(vdd)", "m1"},
    // "A kind of" the model above, with a change of its own.
    {{"KP3C"},
     ".model KP3C ako: KP3B VDMOS(Kp=300u Rd=2)\n",
     "VDD vdd 0 -10\nVG g 0 -5\nRL vdd d 1k\nM1 d g 0 KP3C{S}\n", "v(d) i(vdd)", "m1", {"KP3B"}, true},
    // WD at level 3, which takes it.
    {{"NM3"},
     ".MODEL NM3 NMOS(LEVEL=3 VTO=0.75 KP=60U GAMMA=0.45 PHI=0.7\n"
     "+\tTOX=2E-8 NSUB=1E16 UO=600 VMAX=1.5E5 XJ=0.2U\n"
     "+\tLD=0.1U WD=0.25U THETA=0.06 ETA=0.05 KAPPA=0.3)\n",
     "VDD vdd 0 5\nVG g 0 2\nRL vdd d 10k\nM1 d g 0 0 NM3{S} L=2u W=2u\n", "v(d) i(vdd)", "m1"},
    // A quoted text value.
    {{"DQ5"},
     ".model DQ5 D(Is=2.5n Rs=.5 N=1.6 Cjo=4p mfg=\"Acme Semi\")\n",
     "V1 in 0 DC 1\nR1 in a 100\nD1 a 0 DQ5{S}\n", "v(a) i(v1)", "d1"},
    // A pin name the header repeats: the engine ties the body to the first.
    {{"MUX2"},
     ".SUBCKT MUX2 A A B Y\n"
     "R1 A Y 1k\n"
     "R2 B Y 2k\n"
     ".ENDS MUX2\n",
     "V1 a 0 1\nV2 b 0 3\nV3 c 0 5\nX1 a b c y MUX2{S}\nRL y 0 1k\n", "v(y) i(v1) i(v2) i(v3)", ""},
    // An indented .MODEL right after a model's last line.
    {{"DA", "DB"},
     ".model DA D(IS=1e-14 N=1.2\n"
     "+ RS=2)\n"
     "  .model DB D(IS=1e-11 N=1.8 RS=5)\n",
     "V1 in 0 DC 1\nR1 in a 100\nD1 a 0 DA{S}\nR2 in b 100\nD2 b 0 DB{S}\n", "v(a) v(b)", "d1 d2"},
    // The type with a blank before its "(", the parameters on "+" lines.
    {{"NM8"},
     ".MODEL NM8 NMOS (\n"
     "+ VTO=0.8 KP=50U GAMMA=0.5 LAMBDA=0.02 PHI=0.6)\n",
     "VDD vdd 0 5\nVG g 0 2\nRL vdd d 10k\nM1 d g 0 0 NM8{S} L=2u W=20u\n", "v(d) i(vdd)", "m1"},
};

struct EngineAnswer {
  std::map<std::string, double> operatingPoint;
  std::vector<std::string> modelRows;  // "name value" rows of showmod
  std::set<std::string> complaints;
  std::string log;
};

// What the engine said about the deck, without the line numbers and model
// lines it quotes (they differ between the forms); showmod's "<<NAN,
// error = 7>>" rows only say that a parameter has no value to show.
std::set<std::string> Complaints(const std::string& log) {
  std::set<std::string> complaints;
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("<<") != std::string::npos || line.find("Model issue on line") != std::string::npos) continue;
    for (const char* sign : {"rror", "unknown", "nrecognized", "not found", "atal", "arning", "ndefined",
                             "mismatch"}) {
      if (line.find(sign) != std::string::npos) complaints.insert(line);
    }
  }
  return complaints;
}

EngineAnswer RunEngineOn(const vel::testing::TempFolder& folder, const std::string& stem, const VendorEntry& entry,
                         const std::string& modelText, const std::string& suffix) {
  std::string circuit = entry.circuit;
  for (size_t at = circuit.find("{S}"); at != std::string::npos; at = circuit.find("{S}")) {
    circuit.replace(at, 3, suffix);
  }
  std::string deck = "vendor form check\n" + circuit + modelText + "\n.control\nset numdgt=12\nop\nprint " +
                     entry.printed + "\n";
  if (!entry.devices.empty()) deck += "showmod " + entry.devices + "\n";
  deck += "quit\n.endc\n.end\n";
  const vel::testing::NgspiceRun run = vel::testing::RunNgspiceBatch(folder, stem, deck);
  EngineAnswer answer;
  answer.operatingPoint = run.printed;
  answer.log = run.output;
  answer.complaints = Complaints(run.output);
  // The rows of showmod: a parameter name and one value per device; the
  // models' own names differ by their corner suffix and are left out.
  std::istringstream lines(run.output);
  std::string line;
  bool inModel = false;
  while (std::getline(lines, line)) {
    if (line.find("models") != std::string::npos) {
      inModel = true;
      continue;
    }
    std::istringstream words(line);
    std::string key, value, row;
    if (!inModel || !(words >> key) || key == "model") continue;
    row = key;
    while (words >> value) row += " " + value;
    if (row != key) answer.modelRows.push_back(row);
  }
  return answer;
}

const VendorEntry* EntryNamed(const std::string& name) {
  for (const VendorEntry& entry : kEntries) {
    for (const std::string& own : entry.names) {
      if (own == name) return &entry;
    }
  }
  return nullptr;
}

class VendorFormsEngineTest : public vel::testing::LibraryFilesTest {
 protected:
  void SetUp() override {
    if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "the engine is not installed";
    ClearVariables();
    // ngspice in batch mode as the engine program starts it: with the
    // engine's own start-up script.
    vel::testing::WriteFileBytes(pspiceFolder_.File(".spiceinit"), std::string(vel::engine::kStartScript));
  }
  void TearDown() override { ClearVariables(); }
  ScopedProgramOptionsView options_{ProgramOptionsView{}};
  vel::testing::TempFolder pspiceFolder_;
};

TEST_F(VendorFormsEngineTest, NetlistFormsGiveTheEngineWhatTheOriginalsGaveAndStoresReadBackEqual) {
  std::string library = "* Vendor parts in their own forms\n\n";
  std::vector<std::string> expectedNames;
  for (const VendorEntry& entry : kEntries) {
    library += entry.text + "\n";
    for (const std::string& name : entry.names) expectedNames.push_back(name + "_XN");
  }
  const std::string path = DefaultFile("vendor_forms.lib");
  Write(path, library);

  ASSERT_TRUE(db_.AddModelLibraryFile(path));
  const int index = db_.FindModelLibrary(path);
  ASSERT_GE(index, 0);
  const TCSpiceParametersList loaded = db_.modelDataBase.libraries[size_t(index)].models;
  EXPECT_EQ(vel::testing::EntryNames(loaded), expectedNames) << "every statement is one entry, none runs into another";

  // Each entry stored back as it was read: its statement is written afresh.
  for (const TCSpiceParameters& entry : loaded.entries) {
    TCSpiceParameters stored = entry;
    ASSERT_TRUE(db_.modelDataBase.StoreModel(stored, -1)) << entry.identity.name;
  }
  TCModelDataBaseData reloaded;
  reloaded.folder = GetDefaultFolder();
  reloaded.fileName = "vendor_forms.lib";
  ASSERT_TRUE(reloaded.LoadLibraryFile());
  EXPECT_EQ(vel::testing::EntryNames(reloaded.models), vel::testing::EntryNames(loaded));
  const std::string saved = Read(path);
  for (const TCSpiceParameters& before : loaded.entries) {
    SCOPED_TRACE(before.identity.name);
    const int at = reloaded.models.Find(before.identity.name);
    ASSERT_GE(at, 0) << saved;
    const TCSpiceParameters& after = reloaded.models.entries[size_t(at)];
    EXPECT_EQ(after.identity.modelType, before.identity.modelType) << saved;
    EXPECT_EQ(after.items, before.items) << saved;
  }

  const std::string lostNote = "the engine takes every parameter: none is left out";
  for (size_t i = 0; i < std::size(kEntries); ++i) {
    const VendorEntry& entry = kEntries[i];
    SCOPED_TRACE(entry.names.front());
    std::string original;
    std::string netlist;
    std::vector<std::string> needed = entry.uses;
    for (const std::string& used : entry.uses) original += EntryNamed(used)->text;
    original += entry.text;
    needed.insert(needed.end(), entry.names.begin(), entry.names.end());
    bool complete = true;
    for (const std::string& name : needed) {
      const int at = loaded.Find(name + "_XN");
      if (at < 0) {
        ADD_FAILURE() << name << " was not read";
        complete = false;
        continue;
      }
      netlist += vel::testing::NetlistForm(loaded.entries[size_t(at)]);
    }
    if (!complete) continue;

    const vel::testing::TempFolder& folder = entry.pspiceForms ? pspiceFolder_ : temp_;
    const std::string stem = "entry" + std::to_string(i);
    const EngineAnswer expected = RunEngineOn(folder, stem + "a", entry, original, "");
    ASSERT_FALSE(expected.operatingPoint.empty()) << expected.log;
    const EngineAnswer ours = RunEngineOn(folder, stem + "b", entry, netlist, "_XN");
    for (const std::string& complaint : ours.complaints) {
      EXPECT_TRUE(expected.complaints.count(complaint)) << complaint << "\n" << netlist << ours.log;
    }
    // Each entry is judged on its own: one that fails leaves the others to run.
    if (ours.operatingPoint.size() != expected.operatingPoint.size()) {
      ADD_FAILURE() << "the engine did not run the netlist form\n" << netlist << ours.log;
      continue;
    }
    for (const auto& [vector, value] : expected.operatingPoint) {
      if (!ours.operatingPoint.count(vector)) {
        ADD_FAILURE() << vector << " not printed\n" << ours.log;
        continue;
      }
      const double got = ours.operatingPoint.at(vector);
      EXPECT_LE(std::fabs(got - value), 1e-4 * std::fabs(value) + 1e-12)
          << vector << ": " << got << " against " << value << "\n" << netlist;
    }
    EXPECT_EQ(ours.modelRows, expected.modelRows) << netlist;
    if (!entry.devices.empty()) {
      EXPECT_GT(expected.modelRows.size(), 5u) << expected.log;
    }
  }
  EXPECT_EQ(LogTexts(), std::vector<std::string>{}) << lostNote;
}

}  // namespace
}  // namespace vendor_forms_test
