// F5 on a schematic whose load is a block drawn twice: both blocks stand
// for "half.qvs" (R2, 6k, between its two ports), so together they are the
// divider's 3k and the engine gives 7.5 V at "out" in every netlist form.
// Before the sub-schematics were netlisted the engine met an unknown
// subcircuit here.

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "document/document_strings.h"
#include "document/probed_signal_target.h"
#include "document/run_list_texts.h"
#include "document/schematic_file.h"
#include "document/velmoranth_doc.h"
#include "foundation/data_folders.h"
#include "foundation/paths.h"
#include "foundation/spice_value.h"
#include "results/model/output_waveform_data.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/records/rerun_data_set.h"
#include "simulation/run/run_texts.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/netlist/scoped_default_library.h"
#include "tests/simulation_run/drawn_engine_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace hierarchy_run {

using namespace vel::testing;
using vel::Point;

constexpr int kSubcircuitPinEntry = 21;
constexpr int kSubcircuitKind = 20;

class HierarchyRunEngineTest : public DrawnSchematicEngineTest {
 protected:
  HierarchyRunEngineTest() : DrawnSchematicEngineTest("top.qvs") {
    saved_ = GetVelmoranthGlobalData().ProgramOptions.General;
    previousSteps_ = InstallSchematicFileSteps(&file_);
  }
  ~HierarchyRunEngineTest() override {
    InstallSchematicFileSteps(previousSteps_);
    GetVelmoranthGlobalData().ProgramOptions.General = saved_;
  }

  void UseForm(bool flat, bool currentSources) {
    TCProgramOptionsGeneral& general = GetVelmoranthGlobalData().ProgramOptions.General;
    general.FlatNetlist = flat ? 1 : 0;
    general.AddSubcktCurrentSources = currentSources ? 1 : 0;
  }

  // A sub-circuit connector whose pin lies on `at`, numbered `id`, on net `net`.
  void PlacePort(const std::string& designator, Point at, const std::string& id, const std::string& net) {
    TCSchematicObject trial;
    ASSERT_TRUE(trial.CreateFromRecord(nullptr, PlacedRecord(kSubcircuitPinEntry, designator.c_str()),
                                       page_->GetZoom()));
    trial.DrawWithParts(nullptr, at.x, at.y, false);
    const Point shift = at - vel::RectCentre(trial.GetPinRect(0));
    TCSchematicObject& port = Place(kSubcircuitPinEntry, designator, at + shift, id);
    TCSchematicManager::SetPinSlotText(port, 0, vel::kPinNetSlot, net);
  }
  // `file` in the folder: R2 (`value`) upright between port "top" (id 0)
  // and port "bot" (id 1), with the blocks `inner` (on `innerFile`) in
  // series below it when given.
  std::string WriteHalf(const std::string& file, const std::string& value = "6k",
                        const std::string& innerFile = {}) {
    TCVelmoranthDoc* sub = schematicTemplate_.OpenNewDocument();
    TCSchematicManager* rootPage = page_;
    page_ = sub->GetManagers().front().get();
    page_->SetZoom(1.0f);
    parts_.clear();
    Place(kResistorEntry, "R2", {320, 160}, value, 1);
    Point bottom = End("R2", 1) + Point(0, 64);
    Wire({End("R2", 0) - Point(0, 64), End("R2", 0)});
    if (innerFile.empty()) {
      Wire({End("R2", 1), bottom});
    } else {
      PlaceBlock("X9", innerFile, {320, 320});
      Wire({End("R2", 1), End("X9", 0)});
      bottom = End("X9", 1) + Point(0, 64);
      Wire({End("X9", 1), bottom});
    }
    PlacePort("P1", End("R2", 0) - Point(0, 64), "0", "top");
    PlacePort("P2", bottom, "1", "bot");
    Finish();
    const std::string path = File(file);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(sub->DoSave(path));
    sub->OnCloseDocument();
    page_ = rootPage;
    parts_.clear();
    return path;
  }
  // A block drawn upright as a resistor is, standing for `file`.
  TCSchematicObject& PlaceBlock(const std::string& designator, const std::string& file, Point at) {
    TCSchematicObjectData record = PlacedRecord(kResistorEntry, designator.c_str());
    record.objectKind = 0;
    record.componentKind = kSubcircuitKind;
    record.modelKind = TCSchematicObjectData::kSchematicModel;
    record.symbol.schematicPath = File(file);
    record.LabelAt(2).text = "HALF_BLOCK";
    auto object = std::make_unique<TCSchematicObject>();
    EXPECT_TRUE(object->CreateFromRecord(nullptr, record, page_->GetZoom()));
    object->Rotate();
    object->DrawWithParts(nullptr, at.x, at.y, false);
    TCSchematicObject& placed = page_->AppendObject(std::move(object));
    parts_[designator] = &placed;
    return placed;
  }
  // V1 (10 V) into R1 (1k); X1 on `first` and X2 on `second` from "out" to ground.
  // "half.qvs" saved with its own sweep of R2 over `sweep`; its path.
  std::string WriteHalfSweepingR2(const TCSweepData& sweep) {
    const std::string half = WriteHalf("half.qvs");
    TCVelmoranthDoc* sub = schematicTemplate_.OpenHiddenDocument(half);
    EXPECT_NE(sub, nullptr);
    if (sub == nullptr) return half;
    sub->RebuildPageList();
    EXPECT_TRUE(sub->GetNetList()->CollectParts(*sub->GetAnalysisSetup()));
    bool swept = false;
    for (TCSelectParameter& entry : sub->GetAnalysisSetup()->Parametric.Entries) {
      if (entry.ComponentName != "R2") continue;
      entry.Sweep = sweep;
      swept = true;
    }
    EXPECT_TRUE(swept);
    EXPECT_TRUE(sub->DoSave(half));
    sub->OnCloseDocument();
    return half;
  }

  void DrawTop(const std::string& first, const std::string& second) {
    Place(kSourceEntry, "V1", {64, 160}, "DC 10");
    Place(kResistorEntry, "R1", {160, 96}, "1k");
    PlaceBlock("X1", first, {320, 160});
    PlaceBlock("X2", second, {448, 160});
    Place(kGroundEntry, "G1", {192, 320}, "");
    const Point out(End("X2", 0).x, End("R1", 1).y);
    Wire({End("V1", 0), {End("V1", 0).x, End("R1", 0).y}, End("R1", 0)});
    Wire({End("R1", 1), out});
    Wire({{End("X1", 0).x, End("R1", 1).y}, End("X1", 0)});
    Wire({out, End("X2", 0)});
    const int32_t bus = 288;
    Wire({End("V1", 1), {End("V1", 1).x, bus}});
    Wire({End("X1", 1), {End("X1", 1).x, bus}});
    Wire({End("X2", 1), {End("X2", 1).x, bus}});
    Wire({{End("V1", 1).x, bus}, {End("X2", 1).x, bus}});
    Wire({{End("G1", 0).x, bus}, End("G1", 0)});
    Finish();
    NameNetAt(out, "out");
    // Placing a block in the editor links its schematic at once.
    doc_->UpdateSubSchematicLinks(false);
  }
  double OperatingPointOut(int runIndex = 0, TCVelmoranthDoc* doc = nullptr) {
    TCOutputWaveformData* run = (doc != nullptr ? doc : doc_)->Data().m_runs.GetRun(runIndex);
    if (run == nullptr) return NAN;
    const int index = run->FindRecord(13);
    if (index < 0) return NAN;
    for (const TCSignal& signal : run->Records[size_t(index)].Signals) {
      if ((signal.Name == "out" || signal.Name == "OUT") && !signal.Values.values.empty()) {
        return signal.Values.values.front();
      }
    }
    return NAN;
  }

 private:
  TCProgramOptionsGeneral saved_;
  // Sub-schematics are real files, written and read as the program does.
  TCSchematicFile file_;
  TCSchematicFileSteps* previousSteps_ = nullptr;
};

TEST_F(HierarchyRunEngineTest, TheBlocksRunAsTheirSchematicInEveryForm) {
  WriteHalf("half.qvs");
  DrawTop("half.qvs", "half.qvs");
  struct Case {
    const char* form;
    bool flat;
    bool currentSources;
    std::string firstInclude;  // the top netlist's include of the first block
  };
  const Case cases[] = {
      {"subcircuits", false, false, File("half.cir")},
      {"flat with port sources", true, true, File("half%X1.cir")},
      {"flat", true, false, File("half%X1.cir")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    ui_.logLines.clear();
    UseForm(c.flat, c.currentSources);
    RunToTheEnd();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
    EXPECT_NEAR(OperatingPointOut(), 7.5, 1e-9) << ::testing::PrintToString(LogTexts());
    const std::string top = ReadFileBytes(File("top.cir"));
    EXPECT_NE(top.find(".INCLUDE \"" + c.firstInclude + "\""), std::string::npos) << top;
  }
}

// A visit that cannot be made stops the run before the engine starts. A
// schematic holding itself is said once, and nothing follows: the sweep
// setup is not at fault, whichever walk met the loop first.
TEST_F(HierarchyRunEngineTest, AHierarchyThatCannotBeNetlistedStopsTheRun) {
  struct Case {
    const char* what;
    bool flat;
    bool sweep;  // a multi-parameter sweep, whose list walks the hierarchy first
    std::function<void()> draw;
    std::string message;  // under "Netlist error", from its start
    std::string error;    // under "Error": the step that met the fault; empty when the message ends the log
  };
  const auto drawLoop = [this] {
    WriteHalf("loop.qvs", "6k", "loop.qvs");
    DrawTop("loop.qvs", "loop.qvs");
  };
  const Case cases[] = {
      // A schematic whose block names itself, as an edited attachment can.
      {"a schematic holding itself", true, false, drawLoop, vel::doc_text::kRecursiveSymbol, ""},
      {"a schematic holding itself, swept", true, true, drawLoop, vel::doc_text::kRecursiveSymbol, ""},
      // The engine would keep the first "half" for both blocks.
      {"two schematics of one name", false, false,
       [this] {
         WriteHalf("a/half.qvs", "6k");
         WriteHalf("b/half.qvs", "2k");
         DrawTop("a/half.qvs", "b/half.qvs");
       },
       "The schematics " + File("a/half.qvs") + " and " + File("b/half.qvs"),
       vel::run_text::kUnableToNetlistSubcircuits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    page_->DeleteAllObjects();
    parts_.clear();
    ui_.logLines.clear();
    UseForm(c.flat, true);
    TCParametricSetupData& parametric = doc_->GetAnalysisSetup()->Parametric;
    parametric.Sweep.Enabled = c.sweep ? 1 : 0;
    TCSelectParameter r1;
    r1.ComponentName = "R1";
    r1.Sweep = TCSweepData{1000, 2000, 1000, TCSweepData::kLinear, 1};
    parametric.Entries = {r1};
    c.draw();
    std::filesystem::remove(File("top.out"));
    Road().Run(doc_->GetFirstView(), true);
    WaitUntil([&] { return !Road().IsRunActive(); });
    int found = 0;
    for (const auto& line : ui_.logLines) found += line.title == "Netlist error" && line.text.rfind(c.message, 0) == 0;
    EXPECT_EQ(found, 1) << ::testing::PrintToString(LogTexts());
    if (c.error.empty()) {
      ASSERT_FALSE(ui_.logLines.empty());
      EXPECT_EQ(ui_.logLines.back().text.rfind(c.message, 0), 0u) << ::testing::PrintToString(LogTexts());
      EXPECT_FALSE(Logged("Error", vel::run_text::kInvalidSweepSetup)) << ::testing::PrintToString(LogTexts());
    } else {
      EXPECT_TRUE(Logged("Error", c.error)) << ::testing::PrintToString(LogTexts());
    }
    EXPECT_FALSE(Logged("Status", "Data loaded successfully"));
  }
}

// An open sub-schematic with edits the user has not saved is netlisted as
// it stands in memory, and its file is left as it was.
TEST_F(HierarchyRunEngineTest, AnOpenChildRunsFromMemoryAndKeepsItsFile) {
  const std::string half = WriteHalf("half.qvs");
  DrawTop("half.qvs", "half.qvs");
  const std::string before = ReadFileBytes(half);
  TCVelmoranthDoc* child = doc_->OpenSubSchematic(half, "X1");
  ASSERT_NE(child, nullptr);
  // R2 becomes 2k in memory only: the two blocks are then 1k, out 5 V.
  TCSchematicManager* page = child->GetManagers().front().get();
  bool changed = false;
  for (size_t i = 0; i < page->GetObjectCount(); ++i) {
    TCSchematicObject& object = page->GetObjectAt(i);
    if (object.record.LabelCount() > 3 && object.GetLabelText(3) == "R2") {
      object.record.LabelAt(2).text = "2k";
      changed = true;
    }
  }
  ASSERT_TRUE(changed);
  child->SetModifiedFlag();
  // F5 offers the edits to be saved: declined (No), or the question
  // cancelled, which the log notes; the run goes on either way.
  struct Case {
    bool flat;
    vel::MessageAnswer answer;
    bool warned;
  };
  for (const Case c : {Case{true, vel::MessageAnswer::No, false}, Case{false, vel::MessageAnswer::Cancel, true}}) {
    SCOPED_TRACE(c.flat ? "flat" : "subcircuits");
    ui_.logLines.clear();
    ui_.QueueAnswer(c.answer);
    UseForm(c.flat, true);
    RunToTheEnd();
    if (HasFatalFailure()) return;
    EXPECT_NEAR(OperatingPointOut(), 5.0, 1e-9) << ::testing::PrintToString(LogTexts());
    EXPECT_EQ(ReadFileBytes(half), before);
    EXPECT_TRUE(child->IsModified());
    EXPECT_EQ(Logged("Warning", vel::run_text::kNotAllSchematicsSaved), c.warned) << ::testing::PrintToString(LogTexts());
  }
}

}  // namespace hierarchy_run

namespace hierarchy_run {

// "Create subckt model from schematic": the ports follow the connectors'
// ids, not their order on the page, and the file runs in ngspice as a
// subcircuit of a hand-written deck.
TEST_F(HierarchyRunEngineTest, TheSchematicBecomesASubcircuitModelWithItsPortsInIdOrder) {
  // The user model library takes the model: its file is put back as it was.
  const std::string userLibrary = GetSystemFolder() + "UserModels.lib";
  const bool hadLibrary = std::filesystem::exists(userLibrary);
  const std::string libraryBefore = hadLibrary ? ReadFileBytes(userLibrary) : std::string();
  // R1 (1k) from port "a" (id 2) to "m" (id 0), R2 (3k) from "m" to "b" (id 1).
  Place(kResistorEntry, "R1", {160, 96}, "1k");
  Place(kResistorEntry, "R2", {320, 160}, "3k", 1);
  const Point a = End("R1", 0) - Point(64, 0);
  const Point m(End("R2", 0).x + 64, End("R1", 1).y);
  const Point b = End("R2", 1) + Point(0, 64);
  Wire({a, End("R1", 0)});
  Wire({End("R1", 1), m});
  Wire({{End("R2", 0).x, End("R1", 1).y}, End("R2", 0)});
  Wire({End("R2", 1), b});
  PlacePort("P1", a, "2", "a");
  PlacePort("P2", m, "0", "m");
  PlacePort("P3", b, "1", "b");
  Finish();
  EXPECT_EQ(doc_->CreateSubcircuitModel(), 1) << ::testing::PrintToString(LogTexts());
  EXPECT_TRUE(Logged("Status", "Subckt model created")) << ::testing::PrintToString(LogTexts());
  const std::string model = ReadFileBytes(File("top.cir"));
  EXPECT_EQ(model.substr(0, model.find("\r\n")), ".SUBCKT top m b a") << model;
  if (hadLibrary) {
    WriteFileBytes(userLibrary, libraryBefore);
  } else {
    std::filesystem::remove(userLibrary);
  }
  if (!NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  const NgspiceRun run = RunNgspiceBatch(folder_, "deck",
                                         "deck\nV1 in 0 DC 10\nX1 out 0 in top\n.INCLUDE \"" + File("top.cir") +
                                             "\"\n.control\nop\nprint v(out)\n.endc\n.end\n");
  ASSERT_TRUE(run.ran) << run.output;
  ASSERT_EQ(run.printed.count("v(out)"), 1u) << run.output;
  EXPECT_NEAR(run.printed.at("v(out)"), 7.5, 1e-9) << model;
}

}  // namespace hierarchy_run

namespace hierarchy_run {

// The sweep list of a design whose blocks stand for a closed schematic:
// the schematic is opened for the list and closed again before the list is
// read, so the entries it adds must not lean on its parameter sets (the
// sanitizers would see the freed memory). Each instance's R2 joins under
// its own name.
TEST_F(HierarchyRunEngineTest, ASweepInsideAClosedBlockNamesEachInstance) {
  // The shipped library describes the parts a sweep may vary.
  const ScopedDefaultLibrary library(folder_.File("library") + "/", ShippedDefaultLibraryText());
  const std::string half = WriteHalfSweepingR2(TCSweepData{1e3, 3e3, 1e3, TCSweepData::kLinear, 1});
  ASSERT_FALSE(HasFailure());
  DrawTop("half.qvs", "half.qvs");
  doc_->UpdateSubSchematicLinks(false);
  UseForm(true, true);
  TCReRunDataSet set;
  ASSERT_TRUE(doc_->WriteParameterSweepReRunFile(set)) << ::testing::PrintToString(LogTexts());
  const std::string text = ReadFileBytes(RemoveExtension(doc_->GetSchematicPath()) + "RRN.rrn");
  for (const char* name : {"R2:X1", "R2:X2"}) {
    EXPECT_NE(text.find(name), std::string::npos) << name << "\n" << text;
  }
  // Three values each: nine runs.
  EXPECT_EQ(set.Runs.size(), 9u) << text;
}

// The root's entry of one instance's part ("R2:X1") stands for that part
// alone: the schematic's own sweep of R2 still reaches the other instance,
// while X1's R2 takes the root's values only (one row, not two that the
// engine would apply one over the other), and the root's entry learns the
// part's parameter set from the instance.
TEST_F(HierarchyRunEngineTest, TheRootsEntryOfOneInstanceWinsOverTheSchematicsOwn) {
  const ScopedDefaultLibrary library(folder_.File("library") + "/", ShippedDefaultLibraryText());
  struct Name {
    const char* entry;
    const char* id;
    const char* scoped;
  };
  for (const Name n : {Name{"R2", "XA", "R2:XA"}, Name{"R2:X9", "XA", "R2:XA:X9"}, Name{"R2:X9", "XA:X1", "R2:XA:X1:X9"},
                       Name{"R2", "", "R2"}}) {
    EXPECT_EQ(TCVelmoranthDoc::ScopedSweepEntryName(n.entry, n.id), n.scoped) << n.entry << " in " << n.id;
  }
  const std::string half = WriteHalfSweepingR2(TCSweepData{1e3, 3e3, 1e3, TCSweepData::kLinear, 1});
  ASSERT_FALSE(HasFailure());
  DrawTop("half.qvs", "half.qvs");
  UseForm(true, true);
  TCSelectParameter one;
  one.ComponentName = "R2:X1";
  one.Sweep = TCSweepData{2000, 4000, 2000, TCSweepData::kLinear, 1};
  doc_->GetAnalysisSetup()->Parametric.Entries = {one};
  std::vector<TCSelectParameter> list = doc_->GetAnalysisSetup()->Parametric.Entries;
  doc_->PropagateSweepParameters(list);
  std::map<std::string, const TCSelectParameter*> byName;
  for (const TCSelectParameter& entry : list) {
    EXPECT_TRUE(byName.emplace(entry.ComponentName, &entry).second) << "twice: " << entry.ComponentName;
  }
  ASSERT_EQ(byName.count("R2:X1"), 1u);
  ASSERT_EQ(byName.count("R2:X2"), 1u);
  EXPECT_EQ(byName["R2:X1"]->Sweep.Start, 2000.0) << "the root's values";
  EXPECT_NE(byName["R2:X1"]->ParameterSet, nullptr);
  TCReRunDataSet set;
  ASSERT_TRUE(doc_->WriteParameterSweepReRunFile(set)) << ::testing::PrintToString(LogTexts());
  // Two values of X1's R2 by three of X2's.
  ASSERT_EQ(set.Runs.size(), 6u) << ReadFileBytes(RemoveExtension(doc_->GetSchematicPath()) + "RRN.rrn");
  int rows = 0;
  for (const TCReRunData& row : set.Runs.front().Rows) {
    if (row.Device != "R2:X1") continue;
    ++rows;
    EXPECT_EQ(row.Value, 2000.0);
  }
  EXPECT_EQ(rows, 1);

  // Values read from a file still come from the file when the instance's
  // part makes the list one engine run's.
  TCParametricSetupData& parametric = doc_->GetAnalysisSetup()->Parametric;
  parametric.Sweep.Kind = TCSweepData::kFile;
  doc_->GetAnalysisSetup()->ReRun.RunEngineOnce = 0;
  doc_->BuildSweepRunList();
  EXPECT_EQ(parametric.Sweep.SweepTarget, kSweepTargetParameterListFile);

  // The .SUBCKT form names no instance: an entry "R2" of the root is
  // another part than the block's own R2, and both keep their entries.
  UseForm(false, false);
  TCSelectParameter rootR2;
  rootR2.ComponentName = "R2";
  rootR2.Sweep = TCSweepData{5000, 6000, 1000, TCSweepData::kLinear, 1};
  std::vector<TCSelectParameter> subcktList{rootR2};
  doc_->PropagateSweepParameters(subcktList);
  const auto named = [&subcktList](const char* name) {
    return std::count_if(subcktList.begin(), subcktList.end(),
                         [name](const TCSelectParameter& entry) { return entry.ComponentName == name; });
  };
  EXPECT_EQ(named("R2"), 3) << "the root's and each instance's own";
  EXPECT_EQ(subcktList.front().Sweep.Start, 5000.0);
}

}  // namespace hierarchy_run

namespace hierarchy_run {

// The passive corners reach every level: the worst-case file holds a row
// for the resistor of each instance under its instance name, and one
// engine run for all corners moves every level's resistors together, so
// the divider's ratio holds in both corners (a level left at its nominal
// value would move "out").
TEST_F(HierarchyRunEngineTest, EveryInstancesPassivesTakeTheirCorners) {
  WriteHalf("half.qvs", "1k");
  DrawTop("half.qvs", "half.qvs");
  UseForm(true, true);
  TCReRun& reRun = doc_->GetAnalysisSetup()->ReRun;
  for (TCWorstCaseData& group : reRun.WorstCase) group.SetNominalOnly();
  reRun.WorstCase[5].SetStrongAndWeak();
  reRun.ResistorTolerance = 5.0;
  reRun.Mode = TCReRun::kModeWorstCase;
  reRun.RunEngineOnce = 1;
  RunToTheEnd();
  if (HasFatalFailure()) return;
  const std::vector<std::string> names = {"NN:NP:NnM:NpM:SRLC:NG:NX:NQRC:NT", "NN:NP:NnM:NpM:WRLC:NG:NX:NQRC:NT"};
  ASSERT_EQ(RunNames(), names) << ::testing::PrintToString(LogTexts());
  TCReRunDataSet file;
  file.Enabled = 1;
  ASSERT_TRUE(file.ReadReRunFile(File("topWC.rrn")));
  ASSERT_EQ(file.Runs.size(), 2u);
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    std::map<std::string, double> rows;
    for (const TCReRunData& row : file.Runs[i].Rows) rows[row.Device] = row.Value;
    const double corner = i == 0 ? 950.0 : 1050.0;
    for (const char* device : {"r1", "r2:x1", "r2:x2"}) {
      ASSERT_EQ(rows.count(device), 1u) << device << " " << ReadFileBytes(File("topWC.rrn"));
      EXPECT_DOUBLE_EQ(rows[device], corner) << device;
    }
    EXPECT_NEAR(OperatingPointOut(int(i)), 10.0 / 3.0, 1e-6) << ::testing::PrintToString(LogTexts());
  }
}

// A part named with an instance path is looked up in the schematic of that
// instance only; each level answers for its own parts.
TEST_F(HierarchyRunEngineTest, ACornerValueIsFoundOnTheLevelOfItsInstancePath) {
  const std::string half = WriteHalf("half.qvs", "1k");
  DrawTop("half.qvs", "half.qvs");
  UseForm(true, true);
  TCVelmoranthDoc* child = doc_->OpenSubSchematic(half, "X1");
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(child->GetHierarchicalId(), "X1");
  struct Case {
    const char* what;
    bool onChild;
    const char* part;
    bool strong;
    bool found;
    double value;
  };
  const Case cases[] = {
      {"the child's part, strong", true, "r2:x1", true, true, 950.0},
      {"the child's part, weak, any case", true, "R2:X1", false, true, 1050.0},
      {"the other instance's part", true, "r2:x2", true, false, 1.0},
      {"a part of the root asked of the child", true, "r1", true, false, 1.0},
      {"the child's part asked of the root", false, "r2:x1", true, false, 1.0},
      {"the root's own part", false, "R1", false, true, 1050.0},
  };
  for (TCVelmoranthDoc* doc : {doc_, child}) doc->GetAnalysisSetup()->ReRun.ResistorTolerance = 5.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCVelmoranthDoc* doc = c.onChild ? child : doc_;
    TCWorstCaseData& passives = doc->GetAnalysisSetup()->ReRun.WorstCase[5];
    if (c.strong) {
      passives.SetStrongOnly();
    } else {
      passives.SetWeakOnly();
    }
    double value = 0.0;
    EXPECT_EQ(doc->WorstCaseValueOfPart(c.part, value), c.found);
    EXPECT_DOUBLE_EQ(value, c.value);
  }
}

// Two levels (top: two blocks on "mid", each R2 in series with a block on
// "half") run as the same circuit drawn flat in every form: 1k into two
// 12k branches in parallel gives out = 10 x 6/7. Every level's netlist
// includes its own control file, which the run writes for each level.
TEST_F(HierarchyRunEngineTest, TwoLevelsRunWithAControlFileForEachLevel) {
  WriteHalf("half.qvs", "6k");
  WriteHalf("mid.qvs", "6k", "half.qvs");
  DrawTop("mid.qvs", "mid.qvs");
  struct Case {
    const char* form;
    bool flat;
    bool currentSources;
  };
  for (const Case c : {Case{"subcircuits", false, false}, Case{"flat with port sources", true, true},
                       Case{"flat", true, false}}) {
    SCOPED_TRACE(c.form);
    ui_.logLines.clear();
    UseForm(c.flat, c.currentSources);
    for (const char* level : {"top", "mid", "half"}) std::filesystem::remove(File(std::string(level) + "Models.lib"));
    RunToTheEnd();
    if (HasFatalFailure()) return;
    EXPECT_NEAR(OperatingPointOut(), 60.0 / 7.0, 1e-9) << ::testing::PrintToString(LogTexts());
    for (const char* level : {"top", "mid", "half"}) {
      const std::string control = File(std::string(level) + "Models.lib");
      const std::string text = std::filesystem::exists(control) ? ReadFileBytes(control) : std::string();
      EXPECT_EQ(text.rfind("*** " + control + " ***", 0), 0u) << level << ": " << text;
    }
  }
}

// A graph layout window that stands in an entry of the sub-schematic kind.
class GraphLayoutStandIn final : public TCProbedSignalTarget {
 public:
  void CloseAssociatedDocument() override {}
  void ShowProbedSignal(const TCTestPointData&) override {}
};

// The runs loaded at the root reach the open child, which shows the same
// results; a designer run's switch is cleared on the child as it applies
// the chosen values, which its labels then show; an entry whose open
// document is a graph layout becomes a graph layout entry.
TEST_F(HierarchyRunEngineTest, LoadedRunsReachTheOpenChild) {
  const std::string half = WriteHalf("half.qvs");
  DrawTop("half.qvs", "half.qvs");
  UseForm(true, true);
  TCVelmoranthDoc* child = doc_->OpenSubSchematic(half, "X1");
  ASSERT_NE(child, nullptr);
  GraphLayoutStandIn graphs;
  const std::string layout = File("layout.qvg");
  doc_->WindowsList().AddOrUpdateEntry(layout, TCDocumentWindowsList::kSubSchematic, doc_, {}, "", &graphs);
  std::vector<float>& values = doc_->GetAnalysisSetup()->ReRun.Reserved.Values;
  if (values.size() <= vel::TCRunRoad::kDesignerDevices) values.resize(vel::TCRunRoad::kDesignerDevices + 1);
  values[vel::TCRunRoad::kDesignerSwitch] = 1.0f;
  values[vel::TCRunRoad::kDesignerDevices] = 1.0f;
  TCSchematicObject* r2 = nullptr;
  TCSchematicManager* childPage = child->GetManagers().front().get();
  for (size_t i = 0; i < childPage->GetObjectCount(); ++i) {
    TCSchematicObject& object = childPage->GetObjectAt(i);
    if (object.record.LabelCount() > 3 && object.GetLabelText(3) == "R2") r2 = &object;
  }
  ASSERT_NE(r2, nullptr);
  // The child's R2 is chosen for design, to be worked out from its volts
  // and current (design entry 2), and reads 1k, once its netlist is
  // written: the engine runs no designer lines, and the run keeps 6k.
  RunToTheEnd(1, [&] {
    r2->record.extension.Values.resize(7, 0.0f);
    r2->record.extension.Values[4] = 2.0f;
    r2->record.LabelAt(2).text = "1k";
  });
  if (HasFatalFailure()) return;
  EXPECT_NEAR(OperatingPointOut(), 7.5, 1e-9) << ::testing::PrintToString(LogTexts());
  EXPECT_NEAR(OperatingPointOut(0, child), 7.5, 1e-9) << "the child shows the root's run";
  const std::vector<float>& childValues = child->GetAnalysisSetup()->ReRun.Reserved.Values;
  ASSERT_GT(childValues.size(), vel::TCRunRoad::kDesignerSwitch);
  EXPECT_EQ(childValues[vel::TCRunRoad::kDesignerSwitch], 0.0f);
  // The child's R2 shows the value its instance's run gives: 7.5 V across
  // it at 1.25 mA, 6k.
  std::string designed = r2->GetLabelText(2);
  EXPECT_NEAR(ParseSpiceValue(designed), 6000.0, 1e-6) << r2->GetLabelText(2);
  EXPECT_EQ(r2->record.LabelAt(2).text, r2->GetLabelText(2)) << "the record holds what the label shows";
  int32_t layoutKind = -1;
  for (const TCDocumentWindowsList::Entry& entry : doc_->WindowsList().Entries()) {
    if (entry.path == layout) layoutKind = entry.kind;
  }
  EXPECT_EQ(layoutKind, TCDocumentWindowsList::kGraphLayout);

  // A run the netlister refuses (a value it cannot read) leaves neither
  // the root nor the child anything of the run before to probe, and the
  // value a hover reads off the root's "out" wire is no longer that run's.
  const auto outWireValue = [this] {
    for (size_t i = 0; i < page_->GetObjectCount(); ++i) {
      const TCSchematicObject& wire = page_->GetObjectAt(i);
      if (wire.IsWire() && wire.GetLabelText(vel::kWireNetLabel) == "out") {
        return wire.GetLabelText(vel::kWireValueLabel);
      }
    }
    return std::string("no out wire");
  };
  std::string valueBefore = outWireValue();
  EXPECT_NEAR(ParseSpiceValue(valueBefore), 7.5, 1e-9) << outWireValue();
  parts_.at("R1")->record.LabelAt(2).text = "1Mohm";
  ui_.logLines.clear();
  Road().Run(doc_->GetFirstView(), true);
  WaitUntil([&] { return !Road().IsRunActive(); });
  EXPECT_TRUE(Logged("Error", vel::run_text::kUnableToCompleteNetlist)) << ::testing::PrintToString(LogTexts());
  EXPECT_TRUE(std::isnan(OperatingPointOut()));
  EXPECT_TRUE(std::isnan(OperatingPointOut(0, child))) << "the child's copy of the run before is gone";
  EXPECT_EQ(outWireValue(), "V?");
}

}  // namespace hierarchy_run

namespace hierarchy_run {

// A sweep of the part inside a closed block runs through the engine in
// every instance: R2 of each block ("R2:X1", "R2:X2") takes each value on
// its own, and each run gives what the same circuit drawn flat gives:
// out = 10 Rp / (1k + Rp) with Rp the two R2 in parallel.
TEST_F(HierarchyRunEngineTest, ASweepInsideTheBlocksRunsAsTheFlatDrawing) {
  const ScopedDefaultLibrary library(folder_.File("library") + "/", ShippedDefaultLibraryText());
  const std::string half = WriteHalfSweepingR2(TCSweepData{2000, 4000, 2000, TCSweepData::kLinear, 1});
  ASSERT_FALSE(HasFailure());
  DrawTop("half.qvs", "half.qvs");
  UseForm(true, true);
  TCAnalysisSetup& setup = *doc_->GetAnalysisSetup();
  setup.Parametric.Sweep.Enabled = 1;
  setup.Parametric.Sweep.Kind = TCSweepData::kLinear;
  RunToTheEnd();
  if (HasFatalFailure()) return;
  ASSERT_EQ(doc_->Data().m_runs.GetRunCount(), 5) << ::testing::PrintToString(RunNames()) << " "
                                                  << ::testing::PrintToString(LogTexts());
  EXPECT_NEAR(OperatingPointOut(0), 7.5, 1e-9) << "the base run";
  // Both instances' values, X1's varying slowest.
  const double values[][2] = {{2000, 2000}, {2000, 4000}, {4000, 2000}, {4000, 4000}};
  for (int i = 1; i <= 4; ++i) {
    const double r1 = values[i - 1][0], r2 = values[i - 1][1];
    const double parallel = r1 * r2 / (r1 + r2);
    EXPECT_NEAR(OperatingPointOut(i), 10.0 * parallel / (1000.0 + parallel), 1e-9)
        << ::testing::PrintToString(RunNames());
  }
}

// A sweep of the part inside one instance alone: the root's own entry
// "R2:X1" (a designator and the instance path it lies on) varies R2 of X1
// while X2 keeps its 6k; each run gives the divider of the flat drawing,
// out = 10 Rp / (1k + Rp) with Rp = R2 of X1 parallel to 6k. The entry
// is the user's: collecting the root's parts keeps it, and the sweep runs
// whether the engine runs the list in one process or once per value.
TEST_F(HierarchyRunEngineTest, ASweepOfOneInstanceLeavesTheOtherAtItsValue) {
  const ScopedDefaultLibrary library(folder_.File("library") + "/", ShippedDefaultLibraryText());
  WriteHalf("half.qvs");
  DrawTop("half.qvs", "half.qvs");
  struct Case {
    const char* what;
    double runEngineOnce;
    bool currentSources;
  };
  for (const Case c : {Case{"one engine run, port sources", 1.0, true}, Case{"a run per value", 0.0, false}}) {
    SCOPED_TRACE(c.what);
    ui_.logLines.clear();
    UseForm(true, c.currentSources);
    TCAnalysisSetup& setup = *doc_->GetAnalysisSetup();
    setup.ReRun.RunEngineOnce = c.runEngineOnce;
    setup.Parametric.Sweep.Enabled = 1;
    setup.Parametric.Sweep.Kind = TCSweepData::kLinear;
    // As a schematic file brings it back: bound to no parameter set.
    TCSelectParameter one;
    one.ComponentName = "R2:X1";
    one.Sweep = TCSweepData{2000, 4000, 2000, TCSweepData::kLinear, 1};
    setup.Parametric.Entries = {one};
    RunToTheEnd();
    if (HasFatalFailure()) return;
    ASSERT_EQ(doc_->Data().m_runs.GetRunCount(), 3) << ::testing::PrintToString(RunNames()) << " "
                                                    << ::testing::PrintToString(LogTexts());
    EXPECT_NEAR(OperatingPointOut(0), 7.5, 1e-9) << "the base run";
    for (int i = 1; i <= 2; ++i) {
      const double r = 2000.0 * i;
      const double parallel = r * 6000.0 / (r + 6000.0);
      EXPECT_NEAR(OperatingPointOut(i), 10.0 * parallel / (1000.0 + parallel), 1e-9)
          << ::testing::PrintToString(RunNames()) << " " << ::testing::PrintToString(LogTexts());
    }
    EXPECT_TRUE(doc_->GetAnalysisSetup()->Parametric.IsSweptParameter("R2:X1")) << "the entry stays the root's";
  }
  // The .SUBCKT form has one R2 for both blocks: the list is refused with
  // the reason before any engine starts.
  ui_.logLines.clear();
  UseForm(false, true);
  Road().Run(doc_->GetFirstView(), true);
  EXPECT_FALSE(Road().IsRunActive());
  EXPECT_TRUE(Logged("Status", std::string(vel::run_list_text::kInstanceSweepNeedsFlatNetlist) + " R2:X1"))
      << ::testing::PrintToString(LogTexts());
  EXPECT_TRUE(Logged("Error", vel::run_text::kInvalidSweepSetup)) << ::testing::PrintToString(LogTexts());
}

}  // namespace hierarchy_run

namespace hierarchy_run {

// The names and visits a run gives the instances of one schematic: a
// scoped name keeps its path up to the last ':' and ends in the block's
// designator; in flat form each of the two blocks has a netlist of its
// own, otherwise the schematic has one; a schematic opened for the visits
// is closed after them, its file untouched.
TEST_F(HierarchyRunEngineTest, InstancesAreNamedAndVisitedPerForm) {
  const std::string half = WriteHalf("half.qvs");
  DrawTop("half.qvs", "half.qvs");
  const TCSchematicObject& x1 = *parts_.at("X1");
  EXPECT_EQ(doc_->MakeScopedParameterName("XA:X9", x1), "XA:X1");
  EXPECT_EQ(doc_->MakeScopedParameterName("X9", x1), "X1");
  std::vector<TCSchematicObject*> blocks;
  EXPECT_EQ(doc_->FindInstancesOfSubSchematic(half, blocks), 2u);
  EXPECT_EQ(doc_->FindInstancesOfSubSchematic(File("other.qvs"), blocks), 0u);
  EXPECT_TRUE(blocks.empty());
  struct Case {
    const char* form;
    bool flat;
    std::vector<std::string> written;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"flat", true, {"half%X1.cir", "half%X2.cir"}, {"half.cir"}},
      {"subcircuits", false, {"half.cir"}, {"half%X1.cir", "half%X2.cir"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    for (const char* file : {"half.cir", "half%X1.cir", "half%X2.cir"}) std::filesystem::remove(File(file));
    UseForm(c.flat, true);
    const size_t open = schematicTemplate_.DocumentCount();
    const auto written = std::filesystem::last_write_time(half);
    ASSERT_TRUE(doc_->NetlistSubSchematics(0)) << ::testing::PrintToString(LogTexts());
    EXPECT_EQ(schematicTemplate_.DocumentCount(), open) << "the schematic opened for the visits is closed";
    EXPECT_EQ(std::filesystem::last_write_time(half), written) << "a closed schematic's file is the user's";
    for (const std::string& file : c.written) EXPECT_TRUE(std::filesystem::exists(File(file))) << file;
    for (const std::string& file : c.absent) EXPECT_FALSE(std::filesystem::exists(File(file))) << file;
  }
}

}  // namespace hierarchy_run
