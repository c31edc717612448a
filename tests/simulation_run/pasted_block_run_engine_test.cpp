// The shipped hierarchical example copied whole and pasted into a new
// schematic saved in another folder, dropped twice: the second copy's
// block is X2 beside the X1 dropped before it. F5 writes the new
// schematic's netlist and control file beside it and each instance's
// netlist beside the block's schematic, which its include lines name; the
// engine gives each copy the filter's response, driven by the AC value
// the example's source shows. A block whose folder cannot be written stops
// the run and names the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "document/headless_view.h"
#include "document/schematic_file.h"
#include "document/velmoranth_doc.h"
#include "foundation/ascii_text.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "foundation/scope_exit.h"
#include "results/model/output_waveform_data.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/simulation_run/drawn_engine_fixture.h"
#include "tests/support/permission_checks.h"
#include "tests/support/temp_folder.h"

namespace pasted_block_run {

using namespace vel::testing;

// The example's filter block: 1k in series, 100n to ground; its load 10k.
constexpr double kSeries = 1e3;
constexpr double kShunt = 100e-9;
constexpr double kLoad = 10e3;
constexpr int kAcPlot = 1;

class PastedBlockRunTest : public DrawnSchematicEngineTest {
 protected:
  PastedBlockRunTest() : DrawnSchematicEngineTest("unused.qvs", "unused") {
    previousSteps_ = InstallSchematicFileSteps(&file_);
    savedGeneral_ = GetVelmoranthGlobalData().ProgramOptions.General;
    GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist = 1;
    std::filesystem::create_directories(examples_);
    for (const char* name : {"Hierarchy.qvs", "HierarchyFilter.qvs"}) {
      std::filesystem::copy_file(std::string(VEL_SOURCE_DIR) + "/data/Examples/" + name, examples_ + "/" + name);
    }
  }
  ~PastedBlockRunTest() override {
    GetVelmoranthGlobalData().ProgramOptions.General = savedGeneral_;
    InstallSchematicFileSteps(previousSteps_);
  }

  // Ctrl+A, Ctrl+C on the example; a new schematic, pasted into and
  // dropped twice, saved as `path`: it becomes the document the runs use.
  void PasteTheExampleInto(const std::string& path) {
    TCVelmoranthDoc* example = schematicTemplate_.OpenDocumentFile(examples_ + "/Hierarchy.qvs");
    ASSERT_NE(example, nullptr);
    auto* from = static_cast<HeadlessView*>(example->GetFirstView());
    from->GetManager()->SelectAll();
    example->CopySelection(from);
    doc_ = schematicTemplate_.OpenNewDocument();
    ASSERT_NE(doc_, nullptr);
    auto* view = static_cast<HeadlessView*>(doc_->GetFirstView());
    page_ = view->GetManager();
    page_->SetView(view);
    ASSERT_EQ(doc_->PasteClipboard(view, 200, 200), 5);
    for (const int32_t x : {220, 1220}) {
      doc_->RouteMouseEvent(view, TCVelmoranthDoc::MouseEvent::kDown, view->GetPageId(),
                            TCSchematicManager::kLeftButton, x, 220);
    }
    doc_->RouteCancel(view);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(doc_->DoSave(path));
    // One AC point at the loaded filter's corner.
    TCAnalysisSetup& setup = Analysis();
    setup.DC.OperatingPoint = 0;
    setup.Transient.Sweep.Enabled = 0;
    setup.AC.Sweep = TCSweepData{Corner(), Corner(), 1, TCSweepData::kLinear, 1};
  }
  // The pasted blocks in page order.
  std::vector<const TCSchematicObject*> Blocks() const {
    std::vector<const TCSchematicObject*> blocks;
    for (size_t i = 0; i < page_->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page_->GetObjectAt(i);
      if (object.record.modelKind == TCSchematicObjectData::kSchematicModel) blocks.push_back(&object);
    }
    return blocks;
  }
  // The AC magnitude of the node at `block`'s output pin in the last run.
  double OutputMagnitude(const TCSchematicObject& block) {
    const std::string node = block.GetPinLabelText(1, vel::kPinNetSlot);
    TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(0);
    const int index = run != nullptr ? run->FindRecord(kAcPlot) : -1;
    if (index < 0) return NAN;
    for (const TCSignal& signal : run->Records[size_t(index)].Signals) {
      if (ToUpperAscii(signal.Name) != ToUpperAscii(node) || signal.Values.values.empty()) continue;
      if (signal.PolarForm != 0) return signal.Values.values.front();
      if (signal.Values2.values.empty()) return NAN;
      return std::abs(std::complex<double>(signal.Values.values.front(), signal.Values2.values.front()));
    }
    return NAN;
  }
  // The series 1k, loaded by 10k, against the 100n: -3 dB where the
  // capacitor's reactance is the two resistors in parallel.
  static double Corner() {
    const double parallel = kSeries * kLoad / (kSeries + kLoad);
    return 1.0 / (2.0 * std::numbers::pi * kShunt * parallel);
  }
  static double GainAtCorner() { return kLoad / (kSeries + kLoad) / std::numbers::sqrt2; }
  std::string Instance(const std::string& id) const { return examples_ + "/HierarchyFilter%" + id + ".cir"; }

  const std::string examples_ = File("examples");

 private:
  TCSchematicFile file_;
  TCSchematicFileSteps* previousSteps_ = nullptr;
  TCProgramOptionsGeneral savedGeneral_;
};

TEST_F(PastedBlockRunTest, APastedBlockIsX2AndRunsWithEachNetlistBesideItsSchematic) {
  struct Case {
    const char* what;
    const char* path;  // the new schematic, in the temporary folder
  };
  // A schematic named as the block keeps its own files apart from the
  // block's: each lies in its own schematic's folder.
  const Case cases[] = {{"a new schematic in another folder", "mine/mine.qvs"},
                        {"a new schematic named as the block", "named/HierarchyFilter.qvs"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_.logLines.clear();
    PasteTheExampleInto(File(c.path));
    if (HasFatalFailure()) return;
    const std::vector<const TCSchematicObject*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->GetLabelText(3), "X1");
    EXPECT_EQ(blocks[1]->GetLabelText(3), "X2") << "the second drop's block";
    for (const char* id : {"X1", "X2"}) std::filesystem::remove(Instance(id));

    RunToTheEnd();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
    for (const TCSchematicObject* block : blocks) {
      EXPECT_NEAR(OutputMagnitude(*block), GainAtCorner(), 1e-6)
          << block->GetLabelText(3) << " " << ::testing::PrintToString(LogTexts());
    }

    const std::string stem = RemoveExtension(File(c.path));
    const std::string netlist = ReadFileBytes(stem + ".cir");
    for (const char* id : {"X1", "X2"}) {
      EXPECT_TRUE(std::filesystem::exists(Instance(id))) << id;
      EXPECT_NE(netlist.find(".INCLUDE \"" + Instance(id) + "\""), std::string::npos) << netlist;
    }
    // Each control file is its own schematic's: the analysis cards stay
    // with the schematic that runs.
    const std::string control = ReadFileBytes(stem + "Models.lib");
    EXPECT_EQ(control.rfind("*** " + stem + "Models.lib ***", 0), 0u) << control;
    EXPECT_NE(control.find(".AC "), std::string::npos) << control;
    const std::string blockControl = ReadFileBytes(examples_ + "/HierarchyFilterModels.lib");
    EXPECT_EQ(blockControl.rfind("*** " + examples_ + "/HierarchyFilterModels.lib ***", 0), 0u) << blockControl;
    EXPECT_EQ(blockControl.find(".AC "), std::string::npos) << blockControl;
    // Nothing of the block's lands beside the new schematic.
    for (const auto& item : std::filesystem::directory_iterator(std::filesystem::path(stem).parent_path())) {
      EXPECT_EQ(item.path().filename().string().find('%'), std::string::npos) << item.path();
    }
  }
}

// The block's folder taking no new file (a shared folder of block
// schematics the user may only read): the run stops before the engine, the
// log names the file that could not be written, and nothing says the run
// went well.
TEST_F(PastedBlockRunTest, ABlockFolderThatCannotBeWrittenStopsTheRunAndSaysWhere) {
  PasteTheExampleInto(File("mine/mine.qvs"));
  if (HasFatalFailure()) return;
  RunToTheEnd();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());

  namespace fs = std::filesystem;
  fs::permissions(examples_, fs::perms::owner_read | fs::perms::owner_exec);
  const vel::ScopeExit unlock([this] { fs::permissions(examples_, fs::perms::owner_all); });
  PermissionsBindThisThread bind;
  if (!bind.Bound()) GTEST_SKIP() << "the folder's permissions cannot bind this thread";
  ui_.logLines.clear();
  Road().Run(doc_->GetFirstView(), true);
  WaitUntil([&] { return !Road().IsRunActive(); });
  int named = 0;
  for (const auto& line : ui_.logLines) {
    named += line.title == "Netlist error" && line.text.rfind("Unable to write " + examples_ + "/", 0) == 0;
  }
  EXPECT_EQ(named, 1) << ::testing::PrintToString(LogTexts());
  EXPECT_TRUE(Logged("Error", "Unable to save netlist")) << ::testing::PrintToString(LogTexts());
  EXPECT_FALSE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
  EXPECT_FALSE(Logged("Status", "Starting XSpice engine...")) << ::testing::PrintToString(LogTexts());
}

}  // namespace pasted_block_run
