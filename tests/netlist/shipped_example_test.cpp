// The shipped example schematics open with the document core, netlist and
// run as they are: every source line holds SPICE text the engine takes.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "document/document_links.h"
#include "document/headless_view.h"
#include "document/schematic_file.h"
#include "document/velmoranth_doc.h"
#include "foundation/data_folders.h"
#include "libraries/velmoranth_data_base.h"
#include "netlist/net_list.h"
#include "netlist/source_spice_text.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/netlist/scoped_default_library.h"
#include "tests/support/ngspice_batch.h"

namespace {

using vel::testing::ReadFileBytes;

class ShippedExampleTest : public vel::testing::DrawnCircuitFixture {
 protected:
  void SetUp() override {
    DrawnCircuitFixture::SetUp();
    previousSteps_ = InstallSchematicFileSteps(&file_);
  }
  void TearDown() override {
    InstallSchematicFileSteps(previousSteps_);
    DrawnCircuitFixture::TearDown();
  }

  TCSchematicFile file_;
  TCSchematicFileSteps* previousSteps_ = nullptr;
};

TEST_F(ShippedExampleTest, TheDividerExampleNetlistsItsSourceAndRuns) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->OnOpenDocument(std::string(VEL_EXAMPLES_FOLDER) + "/Divider.qvs"));
  // The source's value label, as the page shows it, is SPICE text.
  for (const auto& page : doc->GetManagers()) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      if (!object.record.IsIndependentSource()) continue;
      EXPECT_EQ(object.record.LabelAt(2).text.find('?'), std::string::npos)
          << object.record.LabelAt(2).text;
    }
  }
  // Nets are named as before every run.
  doc->UpdateAllNetNames(false);
  std::vector<TCSchematicManager*> pages;
  for (const auto& page : doc->GetManagers()) pages.push_back(page.get());
  // The example's own analyses, as F5 runs them, into the test's folder.
  TCAnalysisSetup setup;
  setup.Copy(*doc->GetAnalysisSetup());
  setup.SchematicPath = setup_.SchematicPath;
  setup.NetlistFilePath = setup_.NetlistFilePath;
  setup.IncludeFiles = setup_.IncludeFiles;
  ASSERT_TRUE(netlist_.CreateNetlist(pages, setup, nullptr) && netlist_.SaveNetlist())
      << ::testing::PrintToString(netlist_.Messages());
  const int index = netlist_.FindComponentLine("V1");
  ASSERT_GT(index, 0);
  const std::string line = netlist_.Lines().at(size_t(index)).Text;
  EXPECT_EQ(line.find('?'), std::string::npos) << line;
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << ReadFileBytes(folder_.File("circuit.cir"));
  // The operating point alone: the example has no AC excitation.
  ASSERT_EQ(raw.plots.size(), 1u);
  // 10 V over two 10k resistors in series.
  EXPECT_NEAR(raw.plots.front().Real("i(v1)", 0), -10.0 / 20e3, 1e-9);
}

}  // namespace

namespace {

// The document's own netlister fills the document's bill of materials.
TEST_F(ShippedExampleTest, TheDocumentsNetlisterFillsItsBillOfMaterials) {
  const TCNetlisterMaker previousMaker = GetNetlisterMaker();
  InstallDocumentNetlister();
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  InstallNetlisterMaker(previousMaker);
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc->GetNetList(), nullptr);
  ASSERT_TRUE(doc->OnOpenDocument(std::string(VEL_EXAMPLES_FOLDER) + "/Divider.qvs"));
  doc->UpdateAllNetNames(false);
  std::vector<TCSchematicManager*> pages;
  for (const auto& page : doc->GetManagers()) pages.push_back(page.get());
  TCAnalysisSetup setup;
  setup.Copy(*doc->GetAnalysisSetup());
  setup.SchematicPath = setup_.SchematicPath;
  setup.NetlistFilePath = setup_.NetlistFilePath;
  setup.IncludeFiles = setup_.IncludeFiles;
  ASSERT_TRUE(doc->GetNetList()->CreateNetlist(pages, setup, doc, 0, "", {}));
  std::map<std::string, double> values;
  for (const TCBillOfMaterials& entry : doc->GetBillOfMaterials()) values[entry.Designator] = entry.Value;
  EXPECT_EQ(values, (std::map<std::string, double>{{"R1", 10e3}, {"R2", 10e3}, {"V1", 0.0}}));
}

}  // namespace

namespace {

// Before the setup sheet opens, the document's netlister lists the
// schematic's nets, sources and sweepable parameters in its setup.
TEST_F(ShippedExampleTest, TheDocumentsAnalysisListsHoldItsNetsAndSweepableParts) {
  std::optional<vel::testing::ScopedDefaultLibrary> library;
  library.emplace(folder_.File("lib/"), vel::testing::ShippedDefaultLibraryText());
  ASSERT_TRUE(library->Loaded());
  const TCNetlisterMaker previousMaker = GetNetlisterMaker();
  InstallDocumentNetlister();
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  InstallNetlisterMaker(previousMaker);
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->OnOpenDocument(std::string(VEL_EXAMPLES_FOLDER) + "/Divider.qvs"));
  doc->InitAnalysis();
  library.reset();
  const TCAnalysisSetup& setup = *doc->GetAnalysisSetup();
  std::vector<std::string> names;
  for (const TCSelectParameter& entry : setup.Parametric.Entries) names.push_back(entry.ComponentName);
  ASSERT_EQ(names, (std::vector<std::string>{"NONE", ".TEMP", "V1", "R1", "R2", "SchParams"}))
      << ::testing::PrintToString(names);
  EXPECT_EQ(setup.Parametric.Entries.back().ParameterSet, &setup.Parameters);
  for (size_t i = 0; i + 1 < names.size(); ++i) {
    ASSERT_NE(setup.Parametric.Entries[i].ParameterSet, nullptr) << names[i];
  }
  ASSERT_EQ(setup.Sources.Entries.size(), 1u);
  EXPECT_EQ(setup.Sources.Entries[0].Name, "V1");
  EXPECT_FALSE(setup.OutputNodes.Entries.empty());
  EXPECT_EQ(setup.PoleZeroNodes.Entries.at(0).Name, "0");
}

}  // namespace

namespace {

// What a source's label shows is what its element line runs: a label that
// reads an AC excitation its stored data lacks would leave an AC analysis
// of the page without a source while the page shows one.
TEST_F(ShippedExampleTest, EverySourceRunsTheValueItsLabelShows) {
  HeadlessSchematicTemplate schematicTemplate;
  for (const char* name : {"Divider.qvs", "Hierarchy.qvs"}) {
    SCOPED_TRACE(name);
    // Copied: opening a schematic may write its companions beside it.
    const std::string copy = folder_.File(name);
    std::filesystem::copy_file(std::string(VEL_EXAMPLES_FOLDER) + "/" + name, copy);
    TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->OnOpenDocument(copy));
    int sources = 0;
    for (const auto& page : doc->GetManagers()) {
      for (size_t i = 0; i < page->GetObjectCount(); ++i) {
        const TCSchematicObject& object = page->GetObjectAt(i);
        if (!object.record.IsIndependentSource()) continue;
        ++sources;
        ASSERT_TRUE(object.record.sourceData);
        EXPECT_EQ(object.record.LabelAt(2).text, GeneratorSpiceText(*object.record.sourceData, nullptr, 0))
            << object.record.LabelAt(3).text;
      }
    }
    EXPECT_EQ(sources, 1);
    doc->OnCloseDocument();
  }
}

}  // namespace
