// What the run road does around the files the user sees: text windows on
// the files a run rewrites show the new files, several engine outputs load
// as several runs, and a missing engine is asked about before any run.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/document_windows_list.h"
#include "results/model/output_waveform_data.h"
#include "simulation/run/engine_location.h"
#include "simulation/run/run_texts.h"
#include "tests/simulation_run/run_road_fixture.h"

namespace {

using vel::testing::RunRoadFixture;
using vel::testing::WriteFileBytes;
namespace text = vel::run_text;

// An open document that only counts how often its file was read again.
class CountingOpenDocument final : public TCAssociatedDocument {
 public:
  void CloseAssociatedDocument() override {}
  bool ReloadFromFile() override {
    ++reloads;
    return true;
  }
  int reloads = 0;
};

// A text window on a file holding edits not yet saved: saving writes them,
// noting how many engines had been started by then.
class EditedOpenDocument final : public TCAssociatedDocument {
 public:
  EditedOpenDocument(std::string path, std::string edits, const std::vector<std::shared_ptr<
      vel::testing::ScriptedProcessState>>& processes)
      : path_(std::move(path)), edits_(std::move(edits)), processes_(processes) {}
  void CloseAssociatedDocument() override {}
  bool SaveToFile() override {
    enginesStartedAtSave.push_back(processes_.size());
    if (refuse) return false;
    WriteFileBytes(path_, edits_);
    return true;
  }
  std::vector<size_t> enginesStartedAtSave;
  bool refuse = false;

 private:
  std::string path_;
  std::string edits_;
  const std::vector<std::shared_ptr<vel::testing::ScriptedProcessState>>& processes_;
};

class RunRoadDocumentsTest : public RunRoadFixture {
 public:
  // `path` shown in a window of the schematic.
  CountingOpenDocument& OpenInWindow(const std::string& path) {
    CountingOpenDocument& document = openDocuments_[path];
    doc_->WindowsList().AddOrUpdateEntry(path, TCDocumentWindowsList::kPlainText, doc_, {}, {}, &document);
    return document;
  }
  const TCVelmoranthDocData& Files() const { return doc_->Data(); }

 private:
  std::map<std::string, CountingOpenDocument> openDocuments_;
};

// The netlist and the control file are read again once written, the
// engine's output and log once the engine has ended; a file of the
// schematic that no window shows is passed over.
TEST_F(RunRoadDocumentsTest, WindowsOnTheFilesARunRewritesShowTheNewFiles) {
  CountingOpenDocument& netlist = OpenInWindow(Files().m_netlistPath);
  CountingOpenDocument& control = OpenInWindow(Files().m_modelIncludePath);
  CountingOpenDocument& output = OpenInWindow(Files().m_outputPath);
  CountingOpenDocument& log = OpenInWindow(Files().m_logPath);
  CountingOpenDocument& notes = OpenInWindow(Files().m_notesPath);
  Road().Run(view_, true);
  ASSERT_TRUE(Road().IsRunActive());
  EXPECT_EQ(netlist.reloads, 1);
  EXPECT_GE(control.reloads, 2) << "written for the run list and again with the netlist";
  EXPECT_EQ(output.reloads, 0) << "the engine has not written it yet";
  EXPECT_EQ(log.reloads, 0);
  EngineEnds(0);
  platform_.TickAll();
  EXPECT_TRUE(Logged(text::kStatus, text::kDataLoaded));
  EXPECT_EQ(output.reloads, 1);
  EXPECT_EQ(log.reloads, 1);
  EXPECT_EQ(notes.reloads, 0);

  // F8 writes no netlist: its window keeps what it shows.
  Road().Run(view_, false);
  EXPECT_EQ(netlist.reloads, 1);
}

// F8 runs the netlist the user sees: edits in its window are saved before
// the engine starts; edits that cannot be saved start no engine.
TEST_F(RunRoadDocumentsTest, F8SavesTheNetlistWindowsEditsBeforeTheEngineStarts) {
  Road().Run(view_, true);
  EngineEnds(0);
  platform_.TickAll();
  ASSERT_EQ(platform_.processes.size(), 1u);
  const std::string netlistPath = Files().m_netlistPath;
  const std::string edits = "* edited by hand\r\nV1 1 0 DC 3\r\nR1 1 0 1k\r\n.end\r\n";
  EditedOpenDocument window(netlistPath, edits, platform_.processes);
  doc_->WindowsList().AddOrUpdateEntry(netlistPath, TCDocumentWindowsList::kNetlist, doc_, {}, {}, &window);

  Road().Run(view_, false);
  ASSERT_EQ(window.enginesStartedAtSave, std::vector<size_t>{1}) << "saved once, before the second engine";
  ASSERT_EQ(platform_.processes.size(), 2u);
  EXPECT_EQ(vel::testing::ReadFileBytes(netlistPath), edits);
  EngineEnds(0);
  platform_.TickAll();

  window.refuse = true;
  ui_.logLines.clear();
  Road().Run(view_, false);
  EXPECT_EQ(platform_.processes.size(), 2u) << "no engine runs a netlist other than the one shown";
  EXPECT_TRUE(Logged(text::kError, text::kUnableToCompleteNetlist));
  EXPECT_FALSE(Road().IsRunActive());
}

TEST_F(RunRoadDocumentsTest, AFailedNetlistReloadsNothing) {
  CountingOpenDocument& netlist = OpenInWindow(Files().m_netlistPath);
  failNetlist_ = true;
  Road().Run(view_, true);
  EXPECT_EQ(netlist.reloads, 0);
  EXPECT_TRUE(platform_.processes.empty());
}

// Three chosen outputs give three runs in the order chosen, each named by
// its full path, each holding its own file's values.
TEST_F(RunRoadDocumentsTest, SeveralChosenOutputsLoadAsSeveralRuns) {
  const std::string values[] = {"7.5", "5", "2.5"};
  std::vector<std::string> files;
  for (size_t i = 0; i < 3; ++i) {
    std::string raw = vel::testing::kDividerRaw;
    raw.replace(raw.find("\t7.5\n"), 5, "\t" + values[i] + "\n");
    files.push_back(folder_.File("run " + std::to_string(3 - i) + " $x.out"));
    WriteFileBytes(files.back(), raw);
  }
  ui_.QueueFilesChoice(files);
  Road().LoadResults();
  ASSERT_EQ(ui_.fileChoosers.size(), 1u);
  EXPECT_EQ(ui_.fileChoosers[0].filter, "Spice output text files  (*.out)| *.out||");
  EXPECT_TRUE(Logged(text::kStatus, text::kAttemptingLoad));
  EXPECT_FALSE(Logged(text::kError, text::kErrorsInDataFile));
  const TCWaveformDataRuns& runs = doc_->Data().m_runs;
  ASSERT_EQ(runs.GetRunCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const TCOutputWaveformData* run = runs.GetRun(i);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->RunName, files[size_t(i)]);
    EXPECT_TRUE(run->HasRecord(13)) << i;
  }
  EXPECT_FALSE(ui_.waitCursor);

  // One damaged file among them fails the load, with its reason kept.
  WriteFileBytes(files[1], "Title: x\nPlotname: Operating Point\nFlags: real\nNo. Variables: 9\n");
  ui_.QueueFilesChoice(files);
  ui_.logLines.clear();
  Road().LoadResults();
  EXPECT_TRUE(Logged(text::kError, text::kErrorsInDataFile));
  EXPECT_EQ(host_.clears, 0);
  EXPECT_TRUE(Logged(text::kStatus, text::kGraphsUpdated));

  // Cancel changes nothing.
  ui_.logLines.clear();
  Road().LoadResults();
  EXPECT_TRUE(ui_.logLines.empty());
}

// The missing engine is a question. No: no run and no line. Yes: the
// program options open on their engine page; the engine they then name
// runs, and one still missing is an Error line.
TEST_F(RunRoadDocumentsTest, AMissingEngineIsAskedAbout) {
  TCSpiceEngineOptions& engine = GetVelmoranthGlobalData().ProgramOptions.Engine;
  const std::string found = engine.EnginePath;
  engine.EnginePath = folder_.File("moved away");
  std::vector<int> pagesOpened;
  bool fixPath = false;
  const vel::ProgramOptionsOpener previous = vel::InstallProgramOptionsOpener([&](int page) {
    pagesOpened.push_back(page);
    if (fixPath) engine.EnginePath = found;
  });

  ui_.QueueAnswer(vel::MessageAnswer::No);
  Road().Run(view_, true);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, text::kEngineMissing);
  EXPECT_EQ(ui_.messages[0].buttons, vel::MessageButtons::YesNo);
  EXPECT_TRUE(pagesOpened.empty());
  EXPECT_FALSE(LoggedStarting(text::kError, text::kEngineMissing));
  EXPECT_TRUE(platform_.processes.empty());
  EXPECT_FALSE(Road().IsRunActive());

  ui_.QueueAnswer(vel::MessageAnswer::Yes);
  Road().Run(view_, true);
  EXPECT_EQ(pagesOpened, std::vector<int>{vel::kEngineOptionsPage});
  EXPECT_TRUE(LoggedStarting(text::kError, text::kEngineMissing));
  EXPECT_TRUE(platform_.processes.empty());

  fixPath = true;
  ui_.QueueAnswer(vel::MessageAnswer::Yes);
  Road().Run(view_, true);
  ASSERT_EQ(platform_.processes.size(), 1u);
  EXPECT_EQ(Process().program, found);
  EXPECT_TRUE(Road().IsRunActive());
  vel::InstallProgramOptionsOpener(previous);
}

}  // namespace
