// Corner models built from corner descriptions, binned MOSFET models chosen
// by size, and the re-run corner file; the built corners judged by the
// engine.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/expression_evaluator.h"
#include "foundation/program_options_view.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The generic corner descriptions of the default library: NPN and NMOS
// with weak and strong corners, a diode with a weak corner only.
constexpr const char* kDescriptions =
    ".MODEL virtual_qvwc_NPN_XW NPN(BF=0.5 IS=1 VAF=[+10] NF=0 RB=[*2])\r\n\r\n"
    ".MODEL virtual_qvwc_NPN_XS NPN(BF=2 VAF=[-10] CJE=0.5)\r\n\r\n"
    ".MODEL virtual_qvwc_NMOS_XW NMOS(VTO=[+0.1] KP=0.8)\r\n\r\n"
    ".MODEL virtual_qvwc_NMOS_XS NMOS(VTO=[-0.1] KP=1.2)\r\n\r\n"
    ".MODEL virtual_qvwc_D_XW D(IS=10)\r\n\r\n"
    ".MODEL virtual_qvwc_NJF_XW NJF(BETA=[*2M] VTO=[*1] LAMBDA=[+1meg])\r\n\r\n";

// The texts give plain names such as Q1, but the tests look the entries up as Q1_XN: a name
// without a corner suffix is found under the nominal suffix _XN, while MN_XW and MN_XS stand for
// stored corners. Q2 names a description file and model of its own, QC has an expression as its
// BF, and Q3 is of a type for which kDescriptions has no entry.
constexpr const char* kModels =
    ".MODEL Q1 NPN(BF=100 IS=1e-15 VAF=50 NF=1 CJE=2p RB=10)\r\n\r\n"
    ".MODEL Q2 NPN(BF=200 qvwc_filename=[ own.lib ] qvwc_modelname=[OWN])\r\n\r\n"
    ".MODEL Q3 PNP(BF=100)\r\n\r\n"
    ".MODEL QR NPN(BF=100 IS=1e-15 VAF=50)\r\n\r\n"
    ".MODEL MN NMOS(LEVEL=1 VTO=0.7 KP=100u)\r\n\r\n"
    ".MODEL MN_XW NMOS(LEVEL=1 VTO=0.8 KP=90u)\r\n\r\n"
    ".MODEL MN_XS NMOS(LEVEL=1 VTO=0.6 KP=110u)\r\n\r\n"
    ".MODEL MT NMOS(LEVEL=1 VTO=1 KP=100u LAMBDA=0.01)\r\n\r\n"
    ".MODEL DR D(IS=1e-14 N=1)\r\n\r\n"
    ".MODEL QC NPN(BF={gain} IS=1e-15)\r\n\r\n"
    ".MODEL JN NJF(BETA=1.23456789e-4 VTO=-2.0000001 LAMBDA=0.01)\r\n\r\n";

// Holds a weak corner and no strong one, so Q2 can be built as Q2_XW but not as Q2_XS.
constexpr const char* kOwnDescriptions = ".MODEL OWN_XW NPN(BF=3)\r\n\r\n";

// Bins of one process: NCH.1 and NCH.2 split the widths of short devices,
// NCH.3 takes the long ones; a p-channel bin lies between them.
constexpr const char* kBins =
    ".MODEL NCH NMOS(LEVEL=1 VTO=0.7)\r\n\r\n"
    ".MODEL NCH.1 NMOS(WMIN=1u WMAX=10u LMIN=0.5u LMAX=1u)\r\n\r\n"
    ".MODEL PCH.1 pmos(WMIN=1u WMAX=1m LMIN=0.5u LMAX=1m)\r\n\r\n"
    ".MODEL NCH.2 NMOS(WMIN=10u WMAX=100u LMIN=0.5u LMAX=1u)\r\n\r\n"
    ".MODEL NCH.3 NMOS(WMIN=1u WMAX=100u LMIN=1u LMAX=10u)\r\n\r\n"
    ".MODEL ND.1 NMOS(WMIN=1u WMAX=2u LMIN=1u LMAX=2u)\r\n\r\n"
    ".MODEL ND.2 NMOS(WMIN=2u WMAX=4u)\r\n\r\n"
    ".MODEL ND.3 NMOS(WMIN=4u WMAX=8u LMIN=1u LMAX=2u)\r\n\r\n"
    ".MODEL QB.1 NPN(WMIN=1u WMAX=2u LMIN=1u LMAX=2u)\r\n\r\n"
    ".MODEL NB NMOS(WMIN=1u WMAX=2u LMIN=1u LMAX=2u)\r\n\r\n"
    ".MODEL NB.1 NMOS(WMIN=2u WMAX=20u LMIN=1u LMAX=2u)\r\n\r\n";

// Sets up the model data base with four small libraries under a temporary data folder. The data
// base and the variables are shared by the whole process, so both are cleared before and after
// each test; otherwise libraries or names of one test would reach the next.
class CornerModelsTest : public ::testing::Test {
 protected:
  // The order of the calls fixes the positions in the library list: the default library is 0,
  // proc.lib 1, own.lib 2 and bins.lib 3. A test below reaches proc.lib as libraries[1], so a new
  // library belongs at the end.
  CornerModelsTest() {
    ResetVelmoranthDataBase();
    ClearVariables();
    AddLibrary(GetDefaultFolder(), "Velmoranth.lib", kDescriptions);
    AddLibrary(GetSystemFolder(), "proc.lib", kModels);
    AddLibrary(GetSystemFolder(), "own.lib", kOwnDescriptions);
    AddLibrary(GetSystemFolder(), "bins.lib", kBins);
  }
  ~CornerModelsTest() override {
    ResetVelmoranthDataBase();
    ClearVariables();
  }

  // Writes the text to disk and reads it back through the real loader, so the entries are what the
  // parser makes of the text. Folder and file name are simply joined, so the folder has to end in
  // a separator. If loading fails, the assertion returns before the push and the library does not
  // enter the list.
  void AddLibrary(const std::string& folder, const std::string& fileName, const std::string& text) {
    vel::testing::WriteFileWithFolders(folder + fileName, text);
    TCModelDataBaseData library;
    library.folder = folder;
    library.fileName = fileName;
    ASSERT_TRUE(library.LoadLibraryFile()) << fileName;
    db_.modelDataBase.libraries.push_back(std::move(library));
  }

  // A component's reference to a model of one of the System libraries.
  static TCSpiceParameters Reference(const std::string& name, const std::string& modelType,
                                     const std::string& fileName = "proc.lib") {
    // Carries an identity and no parameters, as the lookup needs nothing more. The corner is asked
    // for through the suffix in the name, for example Q1_XW.
    TCSpiceParameters model;
    model.identity.kind = TCDataBaseIdInfo::kModel;
    model.identity.keyword = "MODEL";
    model.identity.name = name;
    model.identity.modelType = modelType;
    model.identity.folder = GetSystemFolder();
    model.identity.fileName = fileName;
    return model;
  }

  // Picks the library by its path first and then searches it alone. The reference handed to
  // FindModel has no model type and still says proc.lib, even for an entry of bins.lib, and the
  // tests rely on the name being enough. Returns null for a library that is not listed; the
  // pointer leads into the data base's own list, so callers that alter an entry copy it first.
  const TCSpiceParameters* Entry(const std::string& fileName, const std::string& name) {
    const int library = db_.FindModelLibrary(GetSystemFolder() + fileName);
    if (library < 0) return nullptr;
    return db_.modelDataBase.libraries[static_cast<size_t>(library)].FindModel(Reference(name, ""));
  }

  // Has to be declared before folders_, which takes its path from it; members are built in this
  // order and torn down in reverse.
  vel::testing::TempFolder temp_;
  vel::testing::ScopedDataFolders folders_{temp_.File("data"), {}};
  vel::testing::ScriptedUiServices ui_;
  // Bound before the constructor body resets the data base, so the reset has to clear that object
  // in place for this reference to stay good.
  TCVelmoranthDataBase& db_ = GetVelmoranthDataBase();
};

// ---- building corners ---------------------------------------------------------

TEST_F(CornerModelsTest, CornerParametersMoveAsTheDescriptionSays) {
  struct Case {
    const char* model;
    const char* type;
    const char* parameter;
    double expected;
    bool enabled;
    const char* why;
  };
  // Traced for Q1, whose BF is 100 and VAF 50: the weak description BF=0.5 gives 100 * 0.5 = 50
  // and VAF=[+10] gives 50 + 10 = 60; the strong one gives 100 * 2 = 200 and 50 - 10 = 40. Q2 goes
  // by own.lib, where BF=3 makes 200 * 3 = 600. For JN a nominal VTO shortened to -2 would be off
  // by 1e-7, far outside the tolerance of about 2e-9 used below.
  const Case cases[] = {
      {"Q1_XW", "NPN", "BF", 50, true, "a number multiplies the nominal value"},
      {"Q1_XW", "NPN", "IS", 1e-15, false, "a multiplier of 1 leaves the value and keeps it out of re-runs"},
      {"Q1_XW", "NPN", "VAF", 60, true, "a bracketed text is added to the nominal value"},
      {"Q1_XW", "NPN", "NF", 1, false, "0 without a text says nothing"},
      {"Q1_XW", "NPN", "CJE", 2e-12, false, "a parameter the description lacks stays nominal"},
      {"Q1_XW", "NPN", "RB", 20, true, "the text follows the value: any operator may start it"},
      {"Q1_XS", "NPN", "BF", 200, true, "the strong corner has its own description"},
      {"Q1_XS", "NPN", "VAF", 40, true, "a negative shift"},
      {"Q1_XS", "NPN", "CJE", 1e-12, true, "a multiplier below 1"},
      {"q1_xs", "npn", "BF", 200, true, "names and model types compare ignoring case"},
      {"Q2_XW", "NPN", "BF", 600, true, "the model's own description: brackets and blanks ignored"},
      {"Q2_XW", "NPN", "qvwc_modelname", 0, false, "the naming items are not moved"},
      {"JN_XW", "NJF", "BETA", 1.23456789e-4 * 2e-3, true, "M in a description's text is milli, as in SPICE text"},
      {"JN_XW", "NJF", "LAMBDA", 1e6 + 0.01, true, "meg is mega"},
      {"JN_XW", "NJF", "VTO", -2.0000001, true, "the nominal value goes into the text with every digit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.parameter + ": " + c.why);
    const TCSpiceParameters* corner = db_.modelDataBase.BuildWorstCaseModel(Reference(c.model, c.type));
    ASSERT_NE(corner, nullptr);
    // The result is the data base's one working model and not a new object, so the next build
    // overwrites it. Whoever needs a corner for longer has to copy it.
    EXPECT_EQ(corner, &db_.modelDataBase.workingModel);
    EXPECT_EQ(corner->identity.name, c.model) << "the corner keeps the name it was asked for";
    EXPECT_EQ(corner->identity.fileName, "proc.lib");
    const int index = corner->FindParameter(c.parameter);
    ASSERT_GE(index, 0);
    const TCNameValueData& item = corner->items[static_cast<size_t>(index)];
    // The tolerance is relative to the expected value; where that is 0, the match has to be exact.
    EXPECT_NEAR(item.value, c.expected, 1e-9 * std::fabs(c.expected));
    EXPECT_EQ(item.enabled, c.enabled);
  }
  // A nominal value written as an expression is taken in the part's own
  // assignments before the description moves it.
  // The part's names live only while its corner is built: a schematic
  // parameter of the same name keeps its value.
  ASSERT_TRUE(SetVariable("gain", 7.0));
  // The part brings its own gain of 150 while the schematic variable gain stands at 7. BF comes
  // out as 150 * 0.5 = 75; the schematic's value would have given 3.5.
  TCSpiceParameters part = Reference("QC_XW", "NPN");
  part.assignmentContext = "gain=150";
  const TCSpiceParameters* corner = db_.modelDataBase.BuildWorstCaseModel(part);
  ASSERT_NE(corner, nullptr);
  ASSERT_FALSE(corner->items.empty());
  EXPECT_EQ(corner->items[0].value, 75);
  double gain = 0.0;
  EXPECT_TRUE(LookupVariable("gain", gain));
  EXPECT_EQ(gain, 7.0);
  // Removed here so that the check on the library entry below runs without any variable gain.
  DeleteVariable("gain");
  EXPECT_TRUE(corner->items[0].enabled);
  EXPECT_TRUE(Entry("proc.lib", "QC_XN")->items[0].isText) << "the library keeps its expression";

  // The libraries are read, never changed.
  for (const TCModelDataBaseData& library : db_.modelDataBase.libraries) EXPECT_FALSE(library.changed);
  // Still the nominal 100 although several corners of Q1 were built from it: the moved values went
  // into the working model.
  EXPECT_EQ(Entry("proc.lib", "Q1_XN")->items[0].value, 100);
}

TEST_F(CornerModelsTest, NoCornerWithoutNominalModelOrDescription) {
  struct Case {
    TCSpiceParameters model;
    const char* why;
  };
  // Same name and type as a corner that can be built, so the folder alone makes the difference in
  // this case.
  TCSpiceParameters elsewhere = Reference("Q1_XW", "NPN");
  elsewhere.identity.folder = "/nowhere/";
  // Each case lacks one link of the chain from corner name to nominal model to description. Q2_XS
  // is the subtle one: kDescriptions does have a strong NPN corner, but a model that names its own
  // description file does not fall back to it.
  const Case cases[] = {
      {Reference("Q9_XW", "NPN"), "no nominal model Q9_XN"},
      {Reference("Q3_XW", "PNP"), "no description for PNP"},
      {Reference("DR_XS", "D"), "a weak description only"},
      {Reference("Q2_XS", "NPN"), "the model's own description file has no strong corner"},
      {elsewhere, "the nominal model is looked up in the model's own library"},
      {Reference("XW", "NPN"), "a name too short for a corner suffix"},
  };
  // With "Ignore path" off, so that the library's folder counts.
  ProgramOptionsView comparePaths;
  comparePaths.ignoreLibraryPath = false;
  ScopedProgramOptionsView options(comparePaths);
  for (const Case& c : cases) {
    EXPECT_EQ(db_.modelDataBase.BuildWorstCaseModel(c.model), nullptr) << c.why;
  }
}

TEST_F(CornerModelsTest, FindingACornerTakesTheStoredDescriptionFirst) {
  const TCSpiceParameters* q1 = Entry("proc.lib", "Q1_XN");
  const TCSpiceParameters* q2 = Entry("proc.lib", "Q2_XN");
  ASSERT_TRUE(q1 && q2);
  // What comes back is the description and not a finished corner. For Q1 its name is put together
  // from virtual_qvwc_, the model type and the suffix asked for.
  const TCSpiceParameters* generic = db_.modelDataBase.FindWorstCaseModel(*q1, "_XW");
  ASSERT_NE(generic, nullptr);
  EXPECT_EQ(generic->identity.name, "virtual_qvwc_NPN_XW") << "the default library's description";
  const TCSpiceParameters* own = db_.modelDataBase.FindWorstCaseModel(*q2, "_XW");
  ASSERT_NE(own, nullptr);
  // Q2's naming items lead here: the file own.lib and the name OWN, to which the suffix _XW is
  // added.
  EXPECT_EQ(own->identity.name, "OWN_XW");
  EXPECT_EQ(db_.modelDataBase.FindWorstCaseModel(*q1, "_XN"), nullptr) << "no tolerance description";
}

TEST_F(CornerModelsTest, LookupWithTheBuildFlagBuildsAMissingCornerWhateverIgnorePathSays) {
  for (const bool ignorePath : {false, true}) {
    ScopedProgramOptionsView options({true, true, ignorePath});
    // The second argument permits building; Q1_XW is in no library and can only come from the
    // nominal Q1_XN and the weak NPN description.
    TCSpiceParameters* weak = db_.modelDataBase.FindModelParameters(Reference("Q1_XW", "NPN"), true);
    ASSERT_NE(weak, nullptr) << "ignore path " << ignorePath;
    double bf = 0;
    ASSERT_TRUE(weak->GetValue("BF", bf));
    EXPECT_DOUBLE_EQ(bf, 50) << "the nominal BF times the description's 0.5";
    // Asked right after the build above, so the null also shows that a built corner is not added
    // to the libraries.
    EXPECT_EQ(db_.modelDataBase.FindModelParameters(Reference("Q1_XW", "NPN"), false), nullptr)
        << "without the flag a missing corner stays missing";
    EXPECT_EQ(db_.modelDataBase.FindModelParameters(Reference("Q9_XW", "NPN"), true), nullptr)
        << "no nominal model, nothing built";
  }
}

// ---- binned models ----------------------------------------------------------------

TEST_F(CornerModelsTest, BinnedModelIsChosenByWidthAndLengthWithinTheTolerance) {
  struct Case {
    const char* entry;
    double width;
    double length;
    const char* expected;
    const char* why;
  };
  // Traced for NCH.1_XN at 50u by 5u: NCH.1 ends at a width of 10u, PCH.1 is of the other channel,
  // NCH.2 holds the width but ends at a length of 1u, and NCH.3 with 1u to 100u by 1u to 10u fits.
  // For ND.1_XN, ND.3 would hold 5u by 1.5u, but ND.2 before it has no length limits and stops the
  // search. The two sizes around 10u place the relative tolerance between 5e-6, still accepted,
  // and 1e-4, refused.
  const Case cases[] = {
      {"NCH.1_XN", 5e-6, 0.8e-6, "NCH.1_XN", "the entry's own range holds the size"},
      {"NCH.1_XN", 10e-6 * 1.000005, 0.8e-6, "NCH.1_XN", "just above wmax: within the tolerance"},
      {"NCH.1_XN", 1e-6 * 0.999995, 0.8e-6, "NCH.1_XN", "just below wmin: within the tolerance"},
      {"NCH.1_XN", 10e-6 * 1.0001, 0.8e-6, "NCH.2_XN", "beyond the tolerance: the next bin"},
      {"NCH.1_XN", 50e-6, 5e-6, "NCH.3_XN", "bins are tried in library order, the p-channel one skipped"},
      {"NCH.2_XN", 5e-6, 0.8e-6, "NCH.1_XN", "the search starts at the library's first bin"},
      {"NCH.1_XN", 1e-3, 0.8e-6, "NCH.1_XN", "no bin fits: the entry itself"},
      {"NCH_XN", 50e-6, 5e-6, "NCH_XN", "an entry without limits is not binned"},
      {"ND.1_XN", 5e-6, 1.5e-6, "ND.1_XN", "a bin without limits ends the search"},
      {"PCH.1_XN", 5e-6, 1e-6, "PCH.1_XN", "a lower-case pmos is a MOSFET"},
      {"QB.1_XN", 5e-6, 1.5e-6, "QB.1_XN", "not a MOSFET: never binned"},
      {"NB_XN", 10e-6, 1.5e-6, "NB.1_XN", "the entry NB_XN owns the bins NB.1_XN ..."},
      {"NB_XN", 1.5e-6, 1.5e-6, "NB_XN", "an entry whose own limits hold the size stays"},
  };
  for (const Case& c : cases) {
    const TCSpiceParameters* entry = Entry("bins.lib", c.entry);
    ASSERT_NE(entry, nullptr) << c.entry;
    // The result is a name to write and not an entry, and it is the entry's own name when nothing
    // better is found.
    EXPECT_EQ(db_.SelectBinnedMosfetModel(*entry, c.width, c.length), c.expected) << c.why;
  }
}

// A process library whose head entry NCH states the range of short, narrow
// devices and whose bins NCH.1 and NCH.2 (a p-channel bin between them)
// take the rest: a bin named NCH.1 belongs to the entry NCH.
TEST_F(CornerModelsTest, HeadEntryOwnsTheBinsNamedAfterIt) {
  // PCH is listed after its bin PCH.1 on purpose of the lookup: the bins of an entry are found
  // even when they stand before it in the library.
  AddLibrary(GetSystemFolder(), "process.lib",
             "* process corners, typical\r\n"
             ".MODEL NCH NMOS(LEVEL=1 WMIN=1u WMAX=2u LMIN=0.5u LMAX=1u)\r\n\r\n"
             ".MODEL NCH.1 NMOS(LEVEL=1 WMIN=2u WMAX=10u LMIN=0.5u LMAX=1u)\r\n\r\n"
             ".MODEL PCH.1 PMOS(LEVEL=1 WMIN=1u WMAX=1m LMIN=0.1u LMAX=1m)\r\n\r\n"
             ".MODEL NCH.2 NMOS(LEVEL=1 WMIN=10u WMAX=100u LMIN=0.5u LMAX=10u)\r\n\r\n"
             ".MODEL PCH PMOS(LEVEL=1 WMIN=1u WMAX=2u LMIN=0.5u LMAX=1u)\r\n\r\n");
  struct Case {
    const char* entry;
    double width;
    double length;
    const char* expected;
    const char* why;
  };
  // The ranges meet at their edges: NCH takes widths of 1u to 2u, NCH.1 2u to 10u and NCH.2 10u to
  // 100u. In the last case 1.5u lies below both bins; the head entry would hold it but is not
  // tried when the search starts from a bin, so NCH.1_XN stays.
  const Case cases[] = {
      {"NCH_XN", 1.5e-6, 0.8e-6, "NCH_XN", "the head entry's own range holds the size"},
      {"NCH_XN", 5e-6, 0.8e-6, "NCH.1_XN", "the first bin of the head entry"},
      {"NCH_XN", 50e-6, 5e-6, "NCH.2_XN", "the p-channel bin between them is no bin of NCH"},
      {"PCH_XN", 50e-6, 5e-6, "PCH.1_XN", "PCH owns PCH.1 alone"},
      {"NCH.2_XN", 5e-6, 0.8e-6, "NCH.1_XN", "a bin finds the bins beside it"},
      {"NCH.1_XN", 1.5e-6, 0.8e-6, "NCH.1_XN", "the head entry is no bin of its bins: nothing fits"},
  };
  for (const Case& c : cases) {
    const TCSpiceParameters* entry = Entry("process.lib", c.entry);
    ASSERT_NE(entry, nullptr) << c.entry;
    EXPECT_EQ(db_.SelectBinnedMosfetModel(*entry, c.width, c.length), c.expected) << c.why;
  }
}

TEST_F(CornerModelsTest, NoFittingBinIsLoggedWithTheLastBinTried) {
  const TCSpiceParameters* entry = Entry("bins.lib", "NCH.1_XN");
  ASSERT_NE(entry, nullptr);
  // A width of 1 mm lies above the WMAX of every NCH bin, the largest being 100u. The entry asked
  // for comes back, yet the warning names NCH.3_XN, the last bin compared; the ND bins further
  // down the library belong to another entry and do not count.
  EXPECT_EQ(db_.SelectBinnedMosfetModel(*entry, 1e-3, 0.8e-6), "NCH.1_XN");
  ASSERT_EQ(ui_.logLines.size(), 1u);
  EXPECT_EQ(ui_.logLines[0].title, "Warning");
  EXPECT_EQ(ui_.logLines[0].text, "Unable to find matching model for NCH.3_XN");

  // An entry whose library is not listed keeps its name, silently.
  TCSpiceParameters unlisted = *entry;
  // A copy is changed, so the library keeps its entry. The size fits no bin here either, and the
  // unchanged count of log lines shows that no warning is given when the library itself cannot be
  // found.
  unlisted.identity.fileName = "gone.lib";
  EXPECT_EQ(db_.SelectBinnedMosfetModel(unlisted, 1e-3, 0.8e-6), "NCH.1_XN");
  EXPECT_EQ(ui_.logLines.size(), 1u);
}

TEST_F(CornerModelsTest, ModelNameForSizeAsksTheModelDataBase) {
  struct Case {
    TCSpiceParameters model;
    const char* expected;
    const char* why;
  };
  // Name, type and file are those of a binned model; the kind alone keeps it from being binned.
  TCSpiceParameters subcircuit = Reference("NCH.1_XN", "NMOS", "bins.lib");
  subcircuit.identity.kind = TCDataBaseIdInfo::kSubcircuit;
  const Case cases[] = {
      {Reference("NCH.1_XN", "NMOS", "bins.lib"), "NCH.2_XN", "a known model: its bin"},
      {Reference("NCH.1_XN", "", "bins.lib"), "NCH.2_XN",
       "the library entry's type counts, not the reference's"},
      {subcircuit, "NCH.1_XN", "only models are binned"},
      {Reference("NCH.1_XN", "NMOS", "other.lib"), "NCH.1_XN", "a model the database lacks"},
  };
  for (const Case& c : cases) {
    // Takes only the size: the model finds the shared data base by itself, which is why the
    // fixture has to fill that one. At 50u by 0.8u the fitting bin is NCH.2, with widths of 10u to
    // 100u and lengths of 0.5u to 1u.
    EXPECT_EQ(c.model.SelectModelNameForSize(50e-6, 0.8e-6), c.expected) << c.why;
  }
}

// ---- the re-run corner file ---------------------------------------------------------

TEST_F(CornerModelsTest, ReRunFileHoldsWeakNominalAndStrongBlocks) {
  // The field complete says whether a path is returned; bytes is the content of the file, which is
  // compared in either case.
  struct Case {
    const char* model;
    bool complete;
    const char* bytes;
    const char* why;
  };
  // Each line gives the device letter, the value, the parameter and the model, and the weak and
  // strong blocks carry the nominal name too. For MN the weak KP is 90u, the stored value; a
  // corner built from the generic description would give 100u * 0.8 = 80u. For DR the weak IS is
  // 1e-14 * 10, written as 100f, and N stays out because the description does not mention it. A
  // line with a lone star follows the weak and the nominal block, so it ends the file when the
  // strong block is absent.
  const Case cases[] = {
      {"QR_XN", true,
       ".ReRun WeakModel\r\nq 50 BF QR_XN\r\nq 60 VAF QR_XN\r\n.RREnd\r\n*\r\n"
       ".ReRun NominalModel\r\nq 100 BF QR_XN\r\nq 50 VAF QR_XN\r\n.RREnd\r\n*\r\n"
       ".ReRun StrongModel\r\nq 200 BF QR_XN\r\nq 40 VAF QR_XN\r\n.RREnd\r\n",
       "built corners; IS, unmoved in the weak corner, stays out of the nominal block"},
      {"MN_XN", true,
       ".ReRun WeakModel\r\nm 1 LEVEL MN_XN\r\nm 800m VTO MN_XN\r\nm 90u KP MN_XN\r\n.RREnd\r\n*\r\n"
       ".ReRun NominalModel\r\nm 1 LEVEL MN_XN\r\nm 700m VTO MN_XN\r\nm 100u KP MN_XN\r\n.RREnd\r\n*\r\n"
       ".ReRun StrongModel\r\nm 1 LEVEL MN_XN\r\nm 600m VTO MN_XN\r\nm 110u KP MN_XN\r\n.RREnd\r\n",
       "stored corners are taken whole"},
      {"DR_XN", false,
       ".ReRun WeakModel\r\nd 100f IS DR_XN\r\n.RREnd\r\n*\r\n"
       ".ReRun NominalModel\r\nd 10f IS DR_XN\r\n.RREnd\r\n*\r\n",
       "no strong corner: no path, the two blocks stay in the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + ": " + c.why);
    const std::string model = c.model;
    // Takes off the three characters of the suffix: QR_XN is written to QR.rrn.
    const std::string path = GetSystemFolder() + model.substr(0, model.size() - 3) + ".rrn";
    EXPECT_EQ(db_.WriteReRunModelFile(GetSystemFolder(), "proc.lib", c.model), c.complete ? path : "");
    // Read even when no path was returned, since an incomplete file stays on disk with the blocks
    // written so far.
    EXPECT_EQ(vel::testing::ReadFileBytes(path), c.bytes);
  }
  for (const TCModelDataBaseData& library : db_.modelDataBase.libraries) EXPECT_FALSE(library.changed);
}

// Vertical MOS and "a kind of" models are set through their instances'
// letters too: an "ako:" model without a type takes that of the model it
// names, through a chain of such references.
TEST_F(CornerModelsTest, ReRunLinesOfVerticalMosAndAkoModelsCarryTheirDeviceLetters) {
  // QA has to be followed through two steps, QA to QM and QM to QK, before the type NPN and with
  // it the letter q is known. QT refers to QK as well but states PNP itself. All three models have
  // stored weak and strong corners, so no description is needed.
  AddLibrary(GetSystemFolder(), "vendor.lib",
             ".MODEL MV VDMOS(KP=1 VTO=2)\r\n\r\n.MODEL MV_XW VDMOS(KP=0.8 VTO=2.2)\r\n\r\n"
             ".MODEL MV_XS VDMOS(KP=1.2 VTO=1.8)\r\n\r\n"
             ".MODEL QK NPN(BF=100)\r\n\r\n.MODEL QM ako:QK(BF=90)\r\n\r\n"
             ".MODEL QA ako:QM(BF=80)\r\n\r\n.MODEL QA_XW ako:QM(BF=60)\r\n\r\n"
             ".MODEL QA_XS ako:QM(BF=120)\r\n\r\n"
             ".MODEL QT ako:QK PNP(BF=70)\r\n\r\n.MODEL QT_XW ako:QK PNP(BF=50)\r\n\r\n"
             ".MODEL QT_XS ako:QK PNP(BF=90)\r\n\r\n");
  struct Case {
    const char* model;
    const char* bytes;
  };
  // Values are written with SPICE scale letters where they fall below one: a KP of 0.8 becomes
  // 800m, while 2.2 stays as it is.
  const Case cases[] = {
      {"MV_XN",
       ".ReRun WeakModel\r\nm 800m KP MV_XN\r\nm 2.2 VTO MV_XN\r\n.RREnd\r\n*\r\n"
       ".ReRun NominalModel\r\nm 1 KP MV_XN\r\nm 2 VTO MV_XN\r\n.RREnd\r\n*\r\n"
       ".ReRun StrongModel\r\nm 1.2 KP MV_XN\r\nm 1.8 VTO MV_XN\r\n.RREnd\r\n"},
      {"QA_XN",
       ".ReRun WeakModel\r\nq 60 BF QA_XN\r\n.RREnd\r\n*\r\n"
       ".ReRun NominalModel\r\nq 80 BF QA_XN\r\n.RREnd\r\n*\r\n"
       ".ReRun StrongModel\r\nq 120 BF QA_XN\r\n.RREnd\r\n"},
      {"QT_XN",
       ".ReRun WeakModel\r\nq 50 BF QT_XN\r\n.RREnd\r\n*\r\n"
       ".ReRun NominalModel\r\nq 70 BF QT_XN\r\n.RREnd\r\n*\r\n"
       ".ReRun StrongModel\r\nq 90 BF QT_XN\r\n.RREnd\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    const std::string model = c.model;
    const std::string path = GetSystemFolder() + model.substr(0, model.size() - 3) + ".rrn";
    EXPECT_EQ(db_.WriteReRunModelFile(GetSystemFolder(), "vendor.lib", c.model), path);
    EXPECT_EQ(vel::testing::ReadFileBytes(path), c.bytes);
  }
}

TEST_F(CornerModelsTest, NoReRunFileWithoutTheModelOrAWritableFolder) {
  EXPECT_EQ(db_.WriteReRunModelFile(GetSystemFolder(), "proc.lib", "Q9_XN"), "") << "no nominal model";
  EXPECT_FALSE(fs::exists(GetSystemFolder() + "Q9.rrn"));
  // Q3 has a nominal entry, but no stored corner and no PNP description to build one from. Unlike
  // a missing strong corner, a missing weak one leaves no file behind.
  EXPECT_EQ(db_.WriteReRunModelFile(GetSystemFolder(), "proc.lib", "Q3_XN"), "") << "no weak corner";
  EXPECT_FALSE(fs::exists(GetSystemFolder() + "Q3.rrn"));
  EXPECT_EQ(db_.WriteReRunModelFile(GetSystemFolder(), "proc.lib", "XN"), "") << "a name without a suffix";
  // A library may name a model anything; its name never leads the file
  // out of the folder.
  TCSpiceParameters climber = *Entry("proc.lib", "QR_XN");
  // The model is really in the library under this name, so the empty result comes from the name
  // and not from a failed lookup.
  climber.Rename("../QR_XN");
  // Index 1 is proc.lib, by the order in which the constructor adds the libraries.
  db_.modelDataBase.libraries[1].models.entries.push_back(climber);
  EXPECT_EQ(db_.WriteReRunModelFile(GetSystemFolder(), "proc.lib", "../QR_XN"), "");
  EXPECT_FALSE(fs::exists(GetSystemFolder() + "../QR.rrn"));

  // The library's folder is given apart from the folder the file goes to;
  // a folder that cannot take the file gives no path.
  const std::string blocked = GetSystemFolder() + "blocked/";
  // An ordinary file takes the name blocked, so nothing can be created below blocked/.
  vel::testing::WriteFileWithFolders(GetSystemFolder() + "blocked", "a file, not a folder");
  TCModelDataBaseData copy = db_.modelDataBase.libraries[1];
  // The copy is listed under the blocked folder so that the model can be found there; what fails
  // is then the writing of the file.
  copy.folder = blocked;
  db_.modelDataBase.libraries.push_back(copy);
  EXPECT_EQ(db_.WriteReRunModelFile(blocked, "proc.lib", "QR_XN"), "");
}

TEST_F(CornerModelsTest, NoReRunFileForASubcircuitOrANameThatCannotBeAFileName) {
  // C++ reads \x01D as a single escape, because a hex escape runs on as long as hex digits follow:
  // the model's name is the letter B and the control character 0x1D. The lookups below spell it
  // the same way and so mean the same name.
  AddLibrary(GetSystemFolder(), "sub.lib",
             ".SUBCKT OPAMP_GP 1 2 3\r\nR1 1 2 1k\r\n.ENDS\r\n\r\n"
             ".MODEL B\x01D NPN(BF=100)\r\n\r\n");
  EXPECT_EQ(db_.WriteReRunModelFile(GetSystemFolder(), "sub.lib", "OPAMP_GP_XW"), "");
  EXPECT_FALSE(fs::exists(GetSystemFolder() + "OPAMP_GP.rrn"));
  // The refusal is reported once and names the entry asked for, so the user can tell which one got
  // no file.
  ASSERT_EQ(ui_.logLines.size(), 1u);
  EXPECT_EQ(ui_.logLines[0].title, "Warning");
  EXPECT_NE(ui_.logLines[0].text.find("OPAMP_GP_XW"), std::string::npos);

  // Makes sure the loader accepted the odd name; otherwise the empty path below could just mean
  // that the model is missing.
  ASSERT_NE(Entry("sub.lib", "B\x01D_XN"), nullptr);
  EXPECT_EQ(db_.WriteReRunModelFile(GetSystemFolder(), "sub.lib", "B\x01D_XN"), "");
  EXPECT_FALSE(fs::exists(GetSystemFolder() + "B\x01D.rrn")) << "a control character in a file name";
  // The second refusal adds a warning of its own to the one for the subcircuit.
  EXPECT_EQ(ui_.logLines.size(), 2u);
}

// ---- the engine's judgement -----------------------------------------------------------

// Each corner of a square-law MOSFET, built from the generic description as
// the netlist writer writes it, in a deck of its own: the drain current
// rises from the weak corner to the strong one, and each matches the
// textbook current for that corner's threshold and gain.
TEST_F(CornerModelsTest, EngineSeesTheDrainCurrentRiseFromWeakToStrong) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "the engine is not installed";
  ScopedProgramOptionsView options{ProgramOptionsView{}};
  const TCSpiceParameters* nominal = Entry("proc.lib", "MT_XN");
  ASSERT_NE(nominal, nullptr);
  struct Corner {
    const char* suffix;
    double vto;
    double kp;
  };
  // The values expected after the generic NMOS descriptions have moved MT, whose VTO is 1 and KP
  // 100u: weak 1 + 0.1 and 100u * 0.8, strong 1 - 0.1 and 100u * 1.2.
  const Corner corners[] = {{"_XW", 1.1, 80e-6}, {"_XN", 1.0, 100e-6}, {"_XS", 0.9, 120e-6}};
  double currents[3] = {};
  for (int k = 0; k < 3; ++k) {
    const Corner& c = corners[k];
    SCOPED_TRACE(c.suffix);
    TCSpiceParameters model = *nominal;
    // The middle corner is the library entry itself; the outer two are built. Each is copied out,
    // since the build returns the shared working model.
    if (k != 1) {
      const TCSpiceParameters* built =
          db_.modelDataBase.BuildWorstCaseModel(Reference(std::string("MT") + c.suffix, "NMOS"));
      ASSERT_NE(built, nullptr);
      model = *built;
    }
    std::vector<std::string> lines;
    ASSERT_TRUE(model.WriteLines(lines, true, false));
    // Gate and drain are at 2 V with source and bulk grounded, so the drain voltage exceeds the
    // overdrive of 0.9 to 1.1 V and the device is saturated in each corner, as the formula below
    // requires. The first line is the title, which SPICE does not read as a device.
    std::string deck = "corner " + std::string(c.suffix) + "\nvd d 0 2\nvg g 0 2\nm1 d g 0 0 " +
                       model.identity.name + " l=1u w=10u\n";
    for (const std::string& line : lines) deck += line + "\n";
    deck += ".control\nop\nprint i(vd)\nquit\n.endc\n.end\n";
    const vel::testing::NgspiceRun run =
        vel::testing::RunNgspiceBatch(temp_, std::string("corner") + c.suffix, deck);
    ASSERT_TRUE(run.ran) << run.output;
    ASSERT_TRUE(run.printed.count("i(vd)")) << deck << run.output;
    // SPICE counts the current of a voltage source from its positive terminal through the source,
    // so a supply that delivers current prints a negative value; the sign is turned to get the
    // drain current.
    currents[k] = -run.printed.at("i(vd)");
    const double overdrive = 2.0 - c.vto;
    // The saturation current KP/2 * W/L * overdrive^2 * (1 + LAMBDA * VDS), with W/L = 10 and VDS
    // = 2. LAMBDA stays at 0.01 since the descriptions do not move it. The nominal corner gives
    // 50u * 10 * 1 * 1.02 = 510u, the weak one about 330u and the strong one about 741u.
    const double squareLaw = c.kp / 2 * 10 * overdrive * overdrive * (1 + 0.01 * 2.0);
    EXPECT_NEAR(currents[k], squareLaw, 1e-3 * squareLaw) << deck;
  }
  // The order is checked apart from the values: weak below nominal below strong.
  EXPECT_LT(currents[0], currents[1]);
  EXPECT_LT(currents[1], currents[2]);
}

}  // namespace
