/*
 * A test starts a run through Road(), uses EngineEnds to write the output and mark the scripted
 * process as ended, then ticks the platform so that the road takes up the result. The constructor
 * puts the doubles into program-wide slots and changes the global engine and option settings
 * before it opens the document. The netlister doubles share the fixture's flags by pointer, so a
 * test can change the outcome between two runs. What happened is read back from the host, the
 * logged lines and the list of control runs.
 */
#pragma once
// A saved schematic in a temporary folder with its first view, a netlister
// double, a scripted run platform, and recorders of the engine status pane
// and the result-graphs seam: the run road driven through its interfaces.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "document/document_links.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/run_road.h"
#include "simulation/run/run_seams.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/simulation_run/scripted_run_platform.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

// Writes a netlist of one line, or fails, as told; counts the control
// files asked for and refuses them when told.
class RunTestNetlister final : public TCDocumentNetlister {
 public:
  // Pointers are kept, not values, so a flag changed after construction still counts at the next
  // call; all three targets must outlive the netlister.
  RunTestNetlister(bool* fail, bool* failControl, std::vector<int>* controlRuns)
      : fail_(fail), failControl_(failControl), controlRuns_(controlRuns) {}
  void SetTopLevel(uint8_t) override {}
  bool CreateNetlist(const std::vector<TCSchematicManager*>&, const TCAnalysisSetup& setup, TCVelmoranthDoc*,
                     int, const std::string&, const std::vector<std::string>&) override {
    // SaveNetlist gets no arguments, so the path is kept here for it, even when this call then
    // reports failure.
    path_ = setup.NetlistFilePath;
    return !*fail_;
  }
  bool SaveNetlist() override {
    WriteFileBytes(path_, "* divider\r\nV1 in 0 DC 10\r\n.END\r\n");
    return true;
  }
  bool PrepareControlFile(const std::vector<TCSchematicManager*>&, const TCAnalysisSetup&, TCVelmoranthDoc*,
                          int runNumber) override {
    // The number is recorded before the flag is read, so a refused request is counted too.
    controlRuns_->push_back(runNumber);
    return !*failControl_;
  }

 private:
  bool* fail_;
  bool* failControl_;
  std::vector<int>* controlRuns_;
  std::string path_;
};

class RecordingRunWindowHost final : public RunWindowHost {
 public:
  void ClearLogPane() override { ++clears; }
  void ShowEngineLog(const std::string& path, int mode) override { engineLogs.push_back({path, mode}); }
  void SetEngineStatusText(const std::string& text) override {
    // The prefix is joined at this moment: with prefix "A: " the text "5" is kept as "A: 5", and a
    // later prefix leaves that unchanged.
    last = prefix + text;
    statusTexts.push_back(last);
  }
  void SetEngineRunPrefix(const std::string& text) override {
    prefix = text;
    prefixes.push_back(text);
  }
  void ShowLastEngineStatusText() override { statusTexts.push_back(last); }

  int clears = 0;
  std::vector<std::pair<std::string, int>> engineLogs;
  std::vector<std::string> statusTexts;
  std::string prefix;
  std::vector<std::string> prefixes;  // every prefix set, in order
  std::string last;
};

// One operating point: out at 7.5 V, 2.5 mA out of V1's plus end.
inline constexpr const char* kDividerRaw =
    "Title: divider\n"
    "Date: today\n"
    "Plotname: Operating Point\n"
    "Flags: real\n"
    "No. Variables: 3\n"
    "No. Points: 1\n"
    "Variables:\n"
    "\t0\tin\tvoltage\n"
    "\t1\tout\tvoltage\n"
    "\t2\tv1#branch\tcurrent\n"
    "Values:\n"
    " 0\t10\n"
    "\t7.5\n"
    "\t-0.0025\n";

class RunRoadFixture : public ::testing::Test {
 public:
  RunRoadFixture() {
    // Each netlister made gets the addresses of this fixture's members, so the maker must not stay
    // installed once the fixture is gone.
    previousNetlister_ = InstallNetlisterMaker([this](TCVelmoranthDoc&) {
      return std::make_unique<RunTestNetlister>(&failNetlist_, &failControlFile_, &controlRuns_);
    });
    previousHost_ = InstallRunWindowHost(&host_);
    InstallRunRoad(&platform_);
    savedEngine_ = GetVelmoranthGlobalData().ProgramOptions.Engine;
    TCSpiceEngineOptions& engine = GetVelmoranthGlobalData().ProgramOptions.Engine;
    // Starting from default options keeps a test independent of the engine settings it found,
    // which were saved just above.
    engine = TCSpiceEngineOptions();
    engine.EnginePath = folder_.File("xspice");
    // The run looks for a file at the engine path and asks the user when there is none, so an
    // empty one is put there.
    WriteFileBytes(engine.EnginePath, "");
    std::filesystem::permissions(engine.EnginePath, std::filesystem::perms::owner_all);
    engine.BeepWhenFinished = 1;
    // New schematics copy the program's default option table.
    savedOptions_ = GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions;
    GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions.BuildDefaultOptions();
    doc_ = schematicTemplate_.OpenNewDocument();
    doc_->SetupWorkingFiles(folder_.File("circuit.qvs"));
    view_ = doc_->GetFirstView();
  }
  ~RunRoadFixture() override {
    GetVelmoranthGlobalData().ProgramOptions.Engine = savedEngine_;
    GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions = savedOptions_;
    // The slots point at members of this fixture, so they are cleared here, before those members
    // are destroyed.
    InstallRunRoad(nullptr);
    InstallRunWindowHost(previousHost_);
    InstallNetlisterMaker(previousNetlister_);
  }

  // The cast is unchecked and relies on the document's runner being a TCRunRoad.
  TCRunRoad& Road() { return static_cast<TCRunRoad&>(*doc_->GetRunner()); }
  ScriptedProcessState& Process(size_t index = 0) { return *platform_.processes.at(index); }
  std::string Output() const { return folder_.File("circuit.out"); }
  // The latest engine ends with `code`, having written `raw` (none: nothing).
  void EngineEnds(int code, const char* raw = kDividerRaw) {
    // With a null `raw` an output file from an earlier run is left as it is.
    if (raw != nullptr) WriteFileBytes(Output(), raw);
    // At least one process must have been started, as back() needs an element.
    ScriptedProcessState& process = *platform_.processes.back();
    process.end = ProcessEnd{false, code, 0};
    process.running = false;
  }
  bool Logged(const std::string& title, const std::string& text) const {
    for (const auto& line : ui_.logLines) {
      if (line.title == title && line.text == text) return true;
    }
    return false;
  }
  bool LoggedStarting(const std::string& title, const std::string& start) const {
    for (const auto& line : ui_.logLines) {
      // Searching backwards from position 0 can match only at the start: "Run 2" begins with
      // "Run", while "A Run" gives no match.
      if (line.title == title && line.text.rfind(start, 0) == 0) return true;
    }
    return false;
  }
  // A DC source V1 on the first page, its AC text `acText`.
  TCSchematicObject& PlaceSource(const std::string& acText) {
    TCSchematicObjectData record = PlacedRecord(kSourceEntry, "V1");
    record.sourceData = std::make_unique<TCGeneratorData>();
    record.sourceData->dc.acText = acText;
    auto object = std::make_unique<TCSchematicObject>();
    EXPECT_TRUE(object->CreateFromRecord(nullptr, record, 1.0f));
    object->DrawWithParts(nullptr, 64, 160, false);
    // The page takes ownership, so the returned reference lasts only while the object stays there.
    return doc_->GetManagers().front()->AppendObject(std::move(object));
  }

  ScopedBuiltinFixture builtins_;
  ScriptedUiServices ui_;
  HeadlessSchematicTemplate schematicTemplate_;
  TempFolder folder_;
  ScriptedRunPlatform platform_;
  RecordingRunWindowHost host_;
  bool failNetlist_ = false;
  bool failControlFile_ = false;
  // Run numbers in the order asked for, gathered over all runs of one test.
  std::vector<int> controlRuns_;
  TCVelmoranthDoc* doc_ = nullptr;
  TCVelmoranthViewPort* view_ = nullptr;

 private:
  TCNetlisterMaker previousNetlister_;
  RunWindowHost* previousHost_ = nullptr;
  TCSpiceEngineOptions savedEngine_;
  TCBerklySpiceOptionsSetupData savedOptions_;
};

}  // namespace vel::testing
