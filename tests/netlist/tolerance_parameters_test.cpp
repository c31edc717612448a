// The Monte Carlo list's view of a part: each model parameter that the
// model's nominal corner description gives a tolerance, with its value
// from the part's model. Libraries are written to a temporary data folder
// and read as the program reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/expression_evaluator.h"
#include "libraries/velmoranth_data_base.h"
#include "netlist/tolerance_parameters.h"
#include "simulation/records/bill_of_materials.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace {

// The generic tolerance description of NPN models: BF 10, IS 0.1, VAF 5
// (as an expression in lower case letters' reach), nothing for NF.
constexpr const char* kToleranceDescriptions =
    ".MODEL virtual_qvwc_NPN_XN NPN(BFmc=10 ISmc=0.1 VAFmc={2*2.5})\r\n\r\n";
// The reader files a model without a corner suffix as its nominal "_XN".
constexpr const char* kPartModels =
    ".MODEL QT NPN(NF=1 BF=100 IS=1e-15 VAF={2*x})\r\n\r\n";

class ToleranceParametersTest : public ::testing::Test {
 protected:
  ToleranceParametersTest() {
    ResetVelmoranthDataBase();
    ClearVariables();
    AddLibrary(GetDefaultFolder(), "Velmoranth.lib", kToleranceDescriptions);
    AddLibrary(GetSystemFolder(), "parts.lib", kPartModels);
  }
  ~ToleranceParametersTest() override {
    ResetVelmoranthDataBase();
    ClearVariables();
  }
  void AddLibrary(const std::string& folder, const std::string& fileName, const std::string& text) {
    vel::testing::WriteFileWithFolders(folder + fileName, text);
    TCModelDataBaseData library;
    library.folder = folder;
    library.fileName = fileName;
    ASSERT_TRUE(library.LoadLibraryFile()) << fileName;
    GetVelmoranthDataBase().modelDataBase.libraries.push_back(std::move(library));
  }
  static TCBillOfMaterials Part(const std::string& model, const std::string& parameters) {
    TCBillOfMaterials part;
    part.Designator = "Q1";
    part.ModelName = model;
    part.ModelType = "NPN";
    part.LibraryFile = "parts.lib";
    part.LibraryFolder = GetSystemFolder();
    part.ParameterText = parameters;
    part.ComponentKind = 2;
    return part;
  }
  const TCSpiceParameters* LibraryEntry(const std::string& name) {
    TCVelmoranthDataBase& db = GetVelmoranthDataBase();
    const int library = db.FindModelLibrary(GetSystemFolder() + "parts.lib");
    if (library < 0) return nullptr;
    TCSpiceParameters reference;
    reference.identity.kind = TCDataBaseIdInfo::kModel;
    reference.identity.name = name;
    return db.modelDataBase.libraries[size_t(library)].FindModel(reference);
  }

  vel::testing::TempFolder temp_;
  vel::testing::ScopedDataFolders folders_{temp_.File("data"), {}};
  vel::testing::ScriptedUiServices ui_;
};

TEST_F(ToleranceParametersTest, EveryToleratedParameterComesWithItsValueAndTolerance) {
  TCBillOfMaterials part = Part("QT_XN", "x=30");
  struct Found {
    std::string name;
    double value;
    double tolerance;
  };
  std::vector<Found> found;
  std::string name;
  double value = 0.0, tolerance = 0.0;
  for (bool more = FirstToleranceParameter(part, name, value, tolerance); more;
       more = NextToleranceParameter(part, name, value, tolerance)) {
    found.push_back({name, value, tolerance});
    ASSERT_LT(found.size(), 10u) << "the iteration does not end";
  }
  // NF has no tolerance and is passed over; VAF is the part's expression
  // over its own parameter list.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].name, "bf");
  EXPECT_DOUBLE_EQ(found[0].value, 100.0);
  EXPECT_DOUBLE_EQ(found[0].tolerance, 10.0);
  EXPECT_EQ(found[1].name, "is");
  EXPECT_DOUBLE_EQ(found[1].value, 1e-15);
  EXPECT_DOUBLE_EQ(found[1].tolerance, 0.1);
  EXPECT_EQ(found[2].name, "vaf");
  EXPECT_DOUBLE_EQ(found[2].value, 60.0);
  EXPECT_DOUBLE_EQ(found[2].tolerance, 5.0);
  // Past the end it stays past the end.
  const int32_t end = part.ParameterIndex;
  EXPECT_FALSE(NextToleranceParameter(part, name, value, tolerance));
  EXPECT_EQ(part.ParameterIndex, end);
  EXPECT_GE(size_t(end), part.PartModel.items.size());
}

TEST_F(ToleranceParametersTest, APartsParameterListStaysWithThePart) {
  TCBillOfMaterials first = Part("QT_XN", "x=30");
  ASSERT_TRUE(LookUpModels(first));
  ASSERT_NE(first.PartEntry, nullptr);
  ASSERT_NE(first.ToleranceEntry, nullptr);
  const TCSpiceParameters* entry = LibraryEntry("QT_XN");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->assignmentContext.empty()) << entry->assignmentContext;
  // A second part of the model sees its own list, not the first one's.
  TCBillOfMaterials second = Part("QT_XN", "x=40");
  std::string name;
  double value = 0.0, tolerance = 0.0;
  ASSERT_TRUE(FirstToleranceParameter(second, name, value, tolerance));
  while (name != "vaf" && NextToleranceParameter(second, name, value, tolerance)) {
  }
  EXPECT_EQ(name, "vaf");
  EXPECT_DOUBLE_EQ(value, 80.0);
}

TEST_F(ToleranceParametersTest, APartWithoutItsModelsHasNoParameters) {
  std::string name;
  double value = 0.0, tolerance = 0.0;
  TCBillOfMaterials missing = Part("NOSUCH", "");
  EXPECT_FALSE(FirstToleranceParameter(missing, name, value, tolerance));
  EXPECT_EQ(missing.PartEntry, nullptr);
  // Never looked up: nothing to iterate.
  TCBillOfMaterials fresh = Part("QT_XN", "");
  EXPECT_FALSE(NextToleranceParameter(fresh, name, value, tolerance));
}

}  // namespace
