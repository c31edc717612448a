// The engine judges vendor-style model text read, saved and netlisted by
// us: a library with inline comments, continuation lines, parameters,
// suffixes in every case, units, upper-case exponents, block ends run into
// comments, pinless headers, value continuations and parameterless models
// goes through the program's own library layer: loaded as a library of
// the database, every entry stored back unchanged (each store saves the
// file), the saved file read again, and the netlist form of what it read.
// For every entry, the saved library and the netlist form must give the
// engine the operating point of the original text and, for models, the
// same model parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/expression_evaluator.h"
#include "foundation/program_options_view.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "libraries/model_data_base.h"
#include "tests/libraries/library_files_fixture.h"
#include "tests/libraries/spice_entry_text.h"
#include "tests/support/ngspice_batch.h"

namespace {

struct LibraryEntry {
  const char* name;     // as written in the original
  std::string text;     // the entry as a vendor writes it
  std::string circuit;  // a test circuit; "{M}" stands for the entry's name
  std::string printed;  // operating-point vectors
  std::string devices;  // instances whose model parameters are compared
};

const LibraryEntry kEntries[] = {
    {"DQ1",
     "* Fast switching diode, values with units and both inline comment forms\n"
     ".MODEL DQ1 D(IS=2.52E-9 N=1.752 ; emission coefficient\n"
     "+ RS=568M $ series resistance: milli, as SPICE reads M\n"
     "+ CJO=4pF TT=.1ns BV=100 IBV=.4mA\n"
     "+ ISR=1.2n NR=2 IKF=0.5A)\n",
     "V1 in 0 DC 1\nR1 in a 100\nD1 a 0 {M}\n", "v(a) i(v1)", "d1"},
    {"DIDEAL", ".model DIDEAL D\n", "V1 in 0 DC 1\nR1 in a 100\nD1 a 0 {M}\n", "v(a) i(v1)", "d1"},
    {"QLONG",
     ".model QLONG\n"
     "+ NPN(IS=1.0E-14 BF=200 VAF=1MEG NF=1.0000001 BR=4 RB=10 RC=1 RE=0.5\n"
     "+ CJE=25.5p VJE=0.75 MJE=0.33 CJC=8p VJC=0.75 MJC=0.33 TF=400ps\n"
     "* a comment between continuation lines\n"
     "+ TR=50n XTB=1.5 EG=1.11 XTI=3 IKF=0.3 ISE=1.23456789e-14 NE=1.5\n"
     "+ ITF=0.6 VTF=1.7 XTF=3 KF=0 AF=1 FC=0.5)\n",
     "VCC vcc 0 10\nRB vcc b 470k\nRC vcc c 2.2k\nRE e 0 100\nQ1 c b e {M}\n", "v(c) v(b) v(e) i(vcc)", "q1"},
    {"NM1",
     ".MODEL NM1 NMOS(LEVEL=1 VTO=0.7 KP=110U LAMBDA=40M GAMMA=0.4 PHI=0.65\n"
     "+ RD=1.5 RS=1.5 CBD=20fF CBS=20fF)\n",
     "VDD vdd 0 5\nVG g 0 2\nRL vdd d 10k\nM1 d g 0 0 {M} L=2u W=20u\n", "v(d) i(vdd)", "m1"},
    {"RCNET",
     ".SUBCKT RCNET 1 2 PARAMS: RVAL=1meg CVAL=2.2n\n"
     ".param RHALF={RVAL/2}\n"
     "R1 1 2 {RVAL}\n"
     "C1 2 0 {1.5E-12*1000}\n"
     "R2 2 0 {RHALF}\n"
     "R3 2 0 {CVAL*1E12}\n"
     "R4 2 0 {2M*1E6}\n"
     ".ENDS*****\n",
     "V1 in 0 DC 1\nX1 in out {M}\n", "v(out) i(v1)", ""},
    {"DIVIDER",
     ".SUBCKT DIVIDER\n"
     "+ IN OUT\n"
     "+ GND\n"
     "R1 IN OUT 1k\n"
     "R2 OUT GND 3k\n"
     ".ENDS;\n",
     "V1 in 0 DC 2\nX1 in out 0 {M}\n", "v(out) i(v1)", ""},
    {"VAMP",
     ".SUBCKT VAMP IN OUT\n"
     "E1 OUT 0\n"
     "+ VALUE={V(IN)*2.5E0}\n"
     "RL OUT 0 1k\n"
     ".ends VAMP\n",
     "V1 in 0 DC 0.4\nR1 in 0 1k\nX1 in out {M}\n", "v(out) i(v1)", ""},
    {"ZREF",
     ".SUBCKT ZREF K A\t; shunt reference, pins cathode and anode\n"
     "D1 A K DZ\n"
     "R1 K A 100k\n"
     ".MODEL DZ D(IS=1e-14 BV=2.5 IBV=1m) $ the zener part\n"
     ".ENDS ZREF\n",
     "V1 in 0 DC 5\nR1 in k 1k\nX1 k 0 {M}\n", "v(k) i(v1)", ""},
};

struct EngineAnswer {
  std::map<std::string, double> operatingPoint;
  std::vector<std::string> modelRows;  // "name value" rows of showmod
  std::string log;
};

EngineAnswer RunEngineOn(const vel::testing::TempFolder& folder, const std::string& stem, const LibraryEntry& entry,
                 const std::string& modelText, const std::string& name) {
  std::string circuit = entry.circuit;
  for (size_t at = circuit.find("{M}"); at != std::string::npos; at = circuit.find("{M}"))
    circuit.replace(at, 3, name);
  std::string deck = "vendor library check\n" + circuit + modelText + "\n.control\nset numdgt=12\nop\nprint " +
                     entry.printed + "\n";
  if (!entry.devices.empty()) deck += std::string("showmod ") + entry.devices + "\n";
  deck += "quit\n.endc\n.end\n";
  const vel::testing::NgspiceRun run = vel::testing::RunNgspiceBatch(folder, stem, deck);
  EngineAnswer answer;
  answer.operatingPoint = run.printed;
  answer.log = run.output;
  // The rows after the print: two words, a parameter name and its value;
  // the model's own name differs by its corner suffix and is left out.
  std::istringstream lines(run.output);
  std::string line;
  bool inModel = false;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string key, value, more;
    if (line.find("models") != std::string::npos) inModel = true;
    if (!inModel || !(words >> key >> value) || (words >> more)) continue;
    if (key == "model") continue;
    answer.modelRows.push_back(key + " " + value);
  }
  return answer;
}

// Any complaint of the engine about the deck; showmod's "<<NAN, error = 7>>"
// rows only say that a parameter has no value to show.
bool EngineRefused(const std::string& log) {
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("<<") != std::string::npos) continue;
    for (const char* sign : {"rror", "unknown", "nrecognized", "not found", "atal", "arning"}) {
      if (line.find(sign) != std::string::npos) return true;
    }
  }
  return false;
}

class VendorLibraryEngineTest : public vel::testing::LibraryFilesTest {
 protected:
  void SetUp() override {
    if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "the engine is not installed";
    ClearVariables();
  }
  void TearDown() override { ClearVariables(); }
  ScopedProgramOptionsView options_{ProgramOptionsView{}};
};

TEST_F(VendorLibraryEngineTest, SavedAndNetlistFormsGiveTheEngineWhatTheOriginalGave) {
  std::string library = "* Vendor library of mixed parts\n\n";
  std::vector<std::string> expectedNames;
  for (const LibraryEntry& entry : kEntries) {
    library += entry.text + "\n";
    expectedNames.push_back(std::string(entry.name) + "_XN");
  }
  const std::string path = DefaultFile("vendor.lib");
  Write(path, library);

  ASSERT_TRUE(db_.AddModelLibraryFile(path));
  const int index = db_.FindModelLibrary(path);
  ASSERT_GE(index, 0);
  ASSERT_EQ(vel::testing::EntryNames(db_.modelDataBase.libraries[size_t(index)].models), expectedNames)
      << "every entry is found, nothing swallowed";

  // Each entry stored back as it was read: the store writes its statement
  // afresh and saves the file.
  for (const std::string& name : expectedNames) {
    SCOPED_TRACE(name);
    TCModelDataBaseData& loaded = db_.modelDataBase.libraries[size_t(index)];
    TCSpiceParameters stored = *loaded.Model(loaded.models.Find(name));
    ASSERT_TRUE(db_.modelDataBase.StoreModel(stored, -1));
    EXPECT_FALSE(db_.modelDataBase.libraries[size_t(index)].changed) << "saved with the store";
  }
  const std::string saved = Read(path);
  EXPECT_NE(saved, library) << "the stored statements were written afresh";

  TCModelDataBaseData reloaded;
  reloaded.folder = GetDefaultFolder();
  reloaded.fileName = "vendor.lib";
  ASSERT_TRUE(reloaded.LoadLibraryFile());
  ASSERT_EQ(vel::testing::EntryNames(reloaded.models), expectedNames) << "nothing lost on save";

  for (size_t i = 0; i < std::size(kEntries); ++i) {
    const LibraryEntry& entry = kEntries[i];
    SCOPED_TRACE(entry.name);
    const std::string suffixed = std::string(entry.name) + "_XN";
    const std::string stem = "entry" + std::to_string(i);
    const EngineAnswer original = RunEngineOn(temp_, stem + "a", entry, entry.text, entry.name);
    ASSERT_FALSE(original.operatingPoint.empty()) << original.log;
    ASSERT_FALSE(EngineRefused(original.log)) << original.log;

    const std::string include = ".include \"" + path + "\"\n";
    // The netlist form of the entry as the saved library gives it.
    const std::string netlist = vel::testing::NetlistForm(*reloaded.Model(int(i)));
    const struct {
      const char* form;
      EngineAnswer answer;
      std::string text;
    } forms[] = {
        {"saved library", RunEngineOn(temp_, stem + "b", entry, include, entry.name), include},
        {"netlist form", RunEngineOn(temp_, stem + "c", entry, netlist, suffixed), netlist},
    };
    for (const auto& form : forms) {
      SCOPED_TRACE(form.form);
      EXPECT_FALSE(EngineRefused(form.answer.log)) << form.text << form.answer.log;
      ASSERT_EQ(form.answer.operatingPoint.size(), original.operatingPoint.size()) << form.text << form.answer.log;
      for (const auto& [vector, value] : original.operatingPoint) {
        ASSERT_TRUE(form.answer.operatingPoint.count(vector)) << vector;
        const double ours = form.answer.operatingPoint.at(vector);
        EXPECT_LE(std::fabs(ours - value), 1e-4 * std::fabs(value) + 1e-15)
            << vector << ": " << ours << " against " << value << "\n" << form.text;
      }
      EXPECT_EQ(form.answer.modelRows, original.modelRows) << form.text;
      if (!entry.devices.empty()) {
        EXPECT_GT(original.modelRows.size(), 5u) << original.log;
      }
    }
  }
  EXPECT_EQ(LogTexts(), std::vector<std::string>{}) << "the engine takes every parameter: none is left out";
}

}  // namespace
