#include "simulation/run/run_road.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "document/page_marks.h"
#include "document/probed_signal_target.h"
#include "document/result_graphs_link.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "engine/protocol/engine_channel.h"
#include "foundation/expression_evaluator.h"
#include "foundation/paths.h"
#include "foundation/spice_value.h"
#include "foundation/workspace_file_tree.h"
#include "platform/ui_services.h"
#include "simulation/run/document_read_services.h"
#include "results/model/output_waveform_data.h"
#include "results/reader/read_all_runs.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/realtime_changes.h"
#include "simulation/run/engine_command_line.h"
#include "simulation/run/engine_location.h"
#include "simulation/run/engine_progress_rate.h"
#include "simulation/run/failed_run_results.h"
#include "simulation/run/loop_gain_settings.h"
#include "simulation/run/open_text_documents.h"
#include "simulation/run/run_list_steps.h"
#include "simulation/run/run_seams.h"
#include "simulation/run/run_texts.h"
#include "simulation/run/test_point_collection.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace vel {
namespace {

namespace text = run_text;
using engine::Frame;

// The runs just loaded into every open sub-schematic below `doc`, each
// showing its own parts' values of them (and, after a designer run, the
// values the designer chose); a schematic met twice (a cycle made outside
// the editor) is passed once. An entry whose open document turned out to
// be a graph layout is a graph layout entry from now on.
void PropagateRunsToSubSchematics(TCVelmoranthDoc& doc, bool designerRun,
                                  std::unordered_set<const TCVelmoranthDoc*>& seen) {
  if (!seen.insert(&doc).second) return;
  std::vector<TCVelmoranthDoc*> children;
  bool graphEntries = false;
  for (const TCDocumentWindowsList::Entry& entry : doc.WindowsList().Entries()) {
    if (entry.kind != TCDocumentWindowsList::kSubSchematic) continue;
    TCAssociatedDocument* open = entry.document.Get();
    TCVelmoranthDoc* child = open != nullptr ? open->AsSchematic() : nullptr;
    if (child != nullptr && child != &doc) children.push_back(child);
    graphEntries |= dynamic_cast<TCProbedSignalTarget*>(open) != nullptr;
  }
  if (graphEntries) {
    for (TCDocumentWindowsList::Entry& entry : doc.WindowsList().MutableEntries()) {
      if (entry.kind == TCDocumentWindowsList::kSubSchematic &&
          dynamic_cast<TCProbedSignalTarget*>(entry.document.Get()) != nullptr) {
        entry.kind = TCDocumentWindowsList::kGraphLayout;
      }
    }
  }
  for (TCVelmoranthDoc* child : children) {
    if (seen.contains(child)) continue;
    child->Data().m_runs.Copy(doc.Data().m_runs);
    child->RebuildPageList();
    // The child's pins show its own nodes and parts of the run, as the
    // root's show theirs: a designed part's value is worked out from them
    // below. The results name them with the instance's path.
    for (const auto& manager : child->GetManagers()) {
      if (!manager) continue;
      const std::string runName = manager->GetCurrentRunName();
      if (runName.empty()) manager->SetCurrentRunName(child->GetHierarchicalId());
      manager->ShowOperatingPointLabels();
      manager->SetCurrentRunName(runName);
    }
    child->MeasureDevicePowerAfterRun();
    // A child whose setup never held the designer's slots shows no design.
    const TCAnalysisSetup* setup = child->GetAnalysisSetup();
    if (designerRun && setup != nullptr && setup->ReRun.Reserved.Values.size() > TCRunRoad::kDesignerSwitch) {
      child->ApplyDesignerValue();
    }
    child->RedrawAllViews();
    PropagateRunsToSubSchematics(*child, designerRun, seen);
  }
}

// Entry 8 of the SPICE option table: TEMP.
constexpr size_t kTemperatureOption = 8;
// The log pane's reading of the engine log: filtered, an empty log noted.
constexpr int kLogAfterFailure = 1;
constexpr int kLogAfterSuccess = 2;

bool FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Re-run mode 3 runs every corner in one engine run, which numbers its
// outputs from 1: the runs' files are counted from there.
constexpr int32_t kAllCornersReRunMode = 3;
int FirstOutputNumber(const TCAnalysisSetup* setup) {
  return setup != nullptr && setup->ReRun.Mode == kAllCornersReRunMode ? 1 : 0;
}

std::string IdleEngineText() { return "XSpice:" + std::string(20, '\t'); }

TCSpiceEngineOptions& EngineOptions() { return GetVelmoranthGlobalData().ProgramOptions.Engine; }

void SetEngineStatus(const std::string& status) {
  if (RunWindowHost* host = GetRunWindowHost()) host->SetEngineStatusText(status);
}

std::string ProgressText(const char* what, uint32_t bits) {
  return std::string(what) + FormatSpiceValueWithMeg(double(engine::BitsFloat(bits))) + " ...";
}

}  // namespace

TCRunRoad::TCRunRoad(TCVelmoranthDoc& doc, RunPlatform& platform)
    : doc_(doc), platform_(platform), link_(platform, [this](const Frame& frame) { OnEngineReply(frame); }) {}

TCRunRoad::~TCRunRoad() {
  // The schematic goes: an engine still running on its files goes too.
  if (timer_) timer_->Stop();
  if (endingTimer_) endingTimer_->Stop();
  for (std::unique_ptr<ChildProcess>* process : {&process_, &ending_}) {
    if (*process && (*process)->Running()) (*process)->Kill();
  }
  // A read still going on is told to give up and waited for; its runs go
  // with the schematic (their files stay for the next opening).
  if (stagedLoad_) stagedLoad_->Cancel();
  loadWork_.reset();
}

TCVelmoranthDoc* TCRunRoad::Root() { return doc_.GetRootDocument(); }

void TCRunRoad::Report(const char* title, const std::string& line) { doc_.ReportMessage(title, line); }

// The run stays active while its output is read: no second run may
// write the files being read.
bool TCRunRoad::IsRunActive() const { return timerActive_ || loading_; }

bool TCRunRoad::HasLiveEngine() {
  return (process_ && process_->Running()) || (ending_ && ending_->Running());
}

// ---- Run -------------------------------------------------------------------------

void TCRunRoad::Run(TCVelmoranthViewPort* view, bool regenerate) {
  TCVelmoranthDoc* root = Root();
  if (root != nullptr && root != &doc_) {
    if (TCDocumentRunner* runner = root->GetRunner()) runner->Run(view, regenerate);
    return;
  }
  failed_ = false;
  if (RunWindowHost* host = GetRunWindowHost()) host->ClearLogPane();
  ClearVariables();
  Report(text::kStatus, text::kStartingNetlister);
  // A run still followed, or an engine of this schematic still alive (a
  // debug run's, or one stopped and still ending), keeps its state: a
  // second engine must not write the same files.
  if (IsRunActive() || HasLiveEngine()) {
    // A debug run's engine waits for the user's stop; any other ends soon.
    const char* why = IsRunActive() || !ending_ ? text::kAlreadyStarted
                      : endingTicks_ < 0        ? text::kDebugEngineWaiting
                                                : text::kEngineStillEnding;
    Ui().ShowMessage(why, MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  TCAnalysisSetup* setup = doc_.GetAnalysisSetup();
  if (setup != nullptr) setup->UseRunParameters = 0;
  paused_ = false;
  stopped_ = false;
  terminateTicks_ = -1;
  runCodes_.clear();
  if (root == nullptr || doc_.IsTopLevel() == 0) {
    Ui().SetStatusText(root == nullptr ? text::kInternalProgramError : text::kCannotFindTopLevel);
    Report(text::kInternalProgramError, text::kCannotFindTopLevel);
    return;
  }
  // Every working file is named after the schematic's own: without one the
  // list's control file and the netlist have nowhere to go, and the user
  // is told what to do rather than how the netlister failed.
  if (doc_.GetSchematicPath().empty()) {
    Ui().ShowMessage(text::kSaveFirst, MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  PrepareResultGraphs();
  // Markers are gathered afresh by the netlisting: one taken off the page
  // since the last run is not shown again.
  testPoints_.clear();
  runIndex_ = 0;
  // Restrictions first: a list built for analyses marching then turns off
  // would launch runs it cannot finish.
  doc_.ApplyMarchingRestrictions();
  doc_.ClearRecursiveSymbolReport();
  if (!BuildRunList()) {
    // A hierarchy holding itself was met and said so: the setup is not at
    // fault, and the run ends with that line.
    if (!doc_.RecursiveSymbolReported()) Report(text::kError, text::kInvalidSweepSetup);
    ForgetEarlierRunResults(doc_);
    return;
  }
  TCVelmoranthDocData& data = doc_.Data();
  data.m_runs.SaveRunCaches(data.m_outputPath, FirstOutputNumber(setup));
  // Outputs of an earlier list must not pass for this one's when it ends
  // early (F9, a failed run): neither a list run one launch per run nor one
  // the engine runs whole (all corners in one run, its failed re-runs
  // write nothing).
  ForgetEarlierNumberedOutputs();
  if (doc_.GetViews().empty() || view == nullptr) {
    // Nothing runs: TEMP goes back to what it was before the list.
    if (IsTemperatureRunList(setup)) doc_.RestoreTemperature();
    return;
  }
  runView_ = doc_.GetFirstView();
  regenerate_ = regenerate;
  SaveRunState();
  saved_.temperature = TemperatureBeforeList(doc_, saved_.temperature);
  SetLoopGainSource();
  const int runCount = data.m_runs.GetRunCount();
  if (!LaunchEngine(runView_, data.m_outputPath, regenerate)) {
    runIndex_ = runCount + 1;
    RestoreRunState();
    ClearDesignerSwitch();
    ForgetEarlierRunResults(doc_);
  }
  runIndex_ += 1;
  if (!IsRunActive()) return;
  PostCommand(engine::kCommandStart);
  StartMarchingAfterLaunch(data.m_outputPath);
}

void TCRunRoad::StartMarchingAfterLaunch(const std::string& outputPath) {
  // Posted before the engine connects, the marching command waits in the
  // channel and is the first thing the new engine reads.
  marching_.StartMarchingWaveforms(true, outputPath);
}

void TCRunRoad::RunDebugMode(TCVelmoranthViewPort* view, bool regenerate) {
  TCSpiceEngineOptions& options = EngineOptions();
  const int32_t minimised = options.RunMinimised;
  options.RunMinimised = 0;
  debugRun_ = true;
  // Only an engine this call started is the debug run's: a refused start
  // leaves a run already followed as it is.
  const ChildProcess* before = process_.get();
  Run(view, regenerate);
  const bool started = process_ && process_.get() != before;
  // A debug run is not followed: the user loads its results. Its engine
  // waits for a stop, and is still this schematic's until it has ended.
  if (started) {
    KillRunTimer();
    // The netlist is written: what the run changed for itself goes back
    // now, as no finish will come to do it.
    RestoreRunState();
    ClearDesignerSwitch();
    ending_ = std::move(process_);
    ending_->SetEndNotice([] {});
    endingTicks_ = -1;  // no grace period: it waits by design
    endingTimer_ = platform_.MakeTimer();
    endingTimer_->Start(kTimerPeriodMs, [this] { EndStoppedEngine(); });
  }
  options.RunMinimised = minimised;
  debugRun_ = false;
}

void TCRunRoad::OnRunDeviceDesigner() {
  TCVelmoranthDoc* root = Root();
  if (root == nullptr) return;
  if (root != &doc_) {
    if (TCDocumentRunner* runner = root->GetRunner()) runner->OnRunDeviceDesigner();
    return;
  }
  TCAnalysisSetup* setup = doc_.GetAnalysisSetup();
  if (setup == nullptr) return;
  std::vector<float>& values = setup->ReRun.Reserved.Values;
  // A setup from before the designer has no slots for it: nothing chosen.
  if (values.size() <= kDesignerDevices || values[kDesignerDevices] == 0.0f) {
    Report(text::kError, text::kNoDesignerDevices);
    return;
  }
  values[kDesignerSwitch] = 1.0f;
  Run(doc_.GetFirstView(), true);
  // A run refused or failed before the engine leaves no switch behind.
  if (!IsRunActive()) ClearDesignerSwitch();
}

void TCRunRoad::PrepareResultGraphs() {
  TCResultGraphsLink* graphs = GetResultGraphsLink();
  if (graphs == nullptr) return;
  // Graphs dragged about on the first page are refitted for the new run.
  if (IsPageMarked(doc_)) graphs->PrepareGraphsForRun(doc_);
  if (GetVelmoranthGlobalData().ProgramOptions.General.AlwaysUseGraphDefaults != 0) {
    graphs->DiscardGraphLayout(doc_);
  }
}

bool TCRunRoad::BuildRunList() {
  TCAnalysisSetup* setup = doc_.GetAnalysisSetup();
  if (setup == nullptr) return false;
  // The corner texts the netlist reads come from the setup as it is now.
  doc_.SetCornerModelSuffixes();
  if (!BuildDocumentRunList(doc_, *setup)) return false;
  ReloadOpenTextDocuments(doc_, {doc_.Data().m_modelIncludePath});
  return true;
}

bool TCRunRoad::RunNetlister(int pcbFormat) {
  TCDocumentNetlister* netlister = doc_.GetNetList();
  Report(text::kStatus, std::string(text::kEngagingNetlister) + " " + doc_.GetSchematicPath());
  doc_.UpdateAllNetNames(false);
  // Open sub-schematics are netlisted as they stand in memory either way;
  // the user only chooses whether their files follow.
  if (!doc_.WindowsList().SaveModifiedSchematics()) Report(text::kWarning, text::kNotAllSchematicsSaved);
  // The netlister adds a record per part it writes: the list starts empty
  // so it holds this netlist's parts only.
  doc_.GetBillOfMaterials().clear();
  TCAnalysisSetup* setup = doc_.GetAnalysisSetup();
  if (netlister == nullptr || setup == nullptr ||
      !netlister->CreateNetlist(doc_.GetPages(), *setup, &doc_, pcbFormat, doc_.GetHierarchicalId(), {})) {
    Ui().SetStatusText(text::kNetlistErrors);
    Report(text::kError, text::kUnableToCompleteNetlist);
    return false;
  }
  if (!netlister->SaveNetlist()) {
    Report(text::kError, text::kUnableToSaveNetlist);
    return false;
  }
  ReloadOpenTextDocuments(doc_, {doc_.Data().m_netlistPath, doc_.Data().m_modelIncludePath});
  CollectTestPoints(doc_, testPoints_);
  // The markers of the sub-schematics below join the root's list, named
  // by their nets as they stand now.
  for (TCVelmoranthDoc* sub : SubSchematicsBelow(doc_)) {
    sub->UpdateAllNetNames(false);
    CollectTestPoints(*sub, testPoints_);
  }
  doc_.SyncViewsOfSamePage();
  ApplyLoopGainSettings(doc_);
  // The netlist includes every block's netlist: without them the engine
  // would meet an unknown subcircuit, or a run would use old files.
  if (!doc_.NetlistSubSchematics(pcbFormat)) {
    Report(text::kError, text::kUnableToNetlistSubcircuits);
    return false;
  }
  return true;
}

void TCRunRoad::ForgetEarlierTrialNames(const std::string& outputPath) {
  // Trials are named only after the list's display caches were saved, and
  // the load takes a run's name from its cache: run 0's cache gets its
  // trial name, and the numbered caches, which only other lists write,
  // go.
  TCWaveformDataRuns& runs = doc_.Data().m_runs;
  if (TCOutputWaveformData* first = runs.GetRun(0)) first->SaveCache(outputPath);
  const std::string stem = RemoveExtension(outputPath);
  for (int i = 1; i < runs.GetRunCount(); ++i) {
    std::error_code ignored;
    std::filesystem::remove(stem + std::to_string(i) + ".qvd", ignored);
  }
  // The trials are known only now: an earlier list's outputs beyond the
  // count the list began with would load as trials that wrote nothing.
  ForgetEarlierNumberedOutputs();
}

void TCRunRoad::ForgetEarlierNumberedOutputs() {
  const TCVelmoranthDocData& data = doc_.Data();
  // With every corner in one engine run the first corner's output is
  // numbered too.
  const int first = FirstOutputNumber(doc_.GetAnalysisSetup());
  for (int i = 0; i < data.m_runs.GetRunCount(); ++i) {
    if (i + first == 0) continue;
    std::error_code ignored;
    std::filesystem::remove(NumberedOutputPath(data.m_netlistPath, i + first), ignored);
  }
}

bool TCRunRoad::LaunchEngine(TCVelmoranthViewPort* view, const std::string& outputPath, bool regenerate) {
  if (Root() == nullptr) {
    Report(text::kSystemError, "");
    return false;
  }
  // The blocks' schematics as the pages name them now.
  doc_.UpdateSubSchematicLinks(false);
  if (doc_.GetSchematicPath().empty()) {
    Ui().ShowMessage(text::kSaveFirst, MessageButtons::Ok, MessageIcon::Warning);
    return false;
  }
  const std::string& netlist = doc_.Data().m_netlistPath;
  if (regenerate) {
    if (!RunNetlister()) {
      Ui().SetStatusText(text::kUnableToCompleteNetlist);
      Report(text::kError, text::kNoNetlistFound);
      return false;
    }
  } else if (!SaveOpenTextDocument(doc_, netlist) || !FileExists(netlist)) {
    Ui().SetStatusText(text::kUnableToCompleteNetlist);
    Report(text::kError, text::kUnableToCompleteNetlist);
    return false;
  }
  if (!doc_.PrepareMonteCarloRuns()) {
    Report(text::kError, text::kCannotRunMonteCarlo);
    return false;
  }
  if (const TCAnalysisSetup* setup = doc_.GetAnalysisSetup();
      setup != nullptr && setup->ReRun.Mode == TCReRun::kModeMonteCarlo) {
    ForgetEarlierTrialNames(outputPath);
  }
  const std::optional<std::string> located =
      LocateEngineProgram([this](const char* title, const std::string& line) { Report(title, line); });
  if (!located) return false;
  const std::string& enginePath = *located;
  const TCSpiceEngineOptions& options = EngineOptions();
  Report(text::kStatus, text::kStartingEngine);
  const EngineCommandLine line =
      ComposeEngineCommandLine(options, enginePath, outputPath, netlist, debugRun_);
  if (view != nullptr) StartRunTimer();
  // A failed start must not leave the last run's results to be read as new.
  // Nor its log be shown as this run's.
  std::error_code ignored;
  std::filesystem::remove(outputPath, ignored);
  std::filesystem::remove(doc_.Data().m_logPath, ignored);
  std::string reason;
  // An engine that may be sent part changes while it runs must run where it
  // can be halted, which costs it every step; without them it runs faster.
  const uint32_t openingFlags = RealTimeChangesOn(doc_.GetAnalysisSetup()) ? engine::kOpeningRealTimeChanges : 0;
  if (!link_.Open(doc_.GetEngineMessageName(), &reason, openingFlags)) {
    Report(text::kWarning, "The engine channel cannot be opened (" + reason +
                               "): the run goes on without progress messages");
  }
  if (!LaunchEngineProcess(line.program, line.arguments)) {
    KillRunTimer();
    link_.Close();
    Ui().SetStatusText(text::kErrorsInRun);
    Report(text::kError, text::kErrorsInRun);
    return false;
  }
  return true;
}

bool TCRunRoad::LaunchEngineProcess(const std::string& enginePath, const std::vector<std::string>& arguments) {
  lastProgram_ = enginePath;
  lastArguments_ = arguments;
  process_ = platform_.MakeProcess();
  std::string reason;
  if (!process_->Start(enginePath, arguments, &reason)) {
    process_.reset();
    KillRunTimer();
    Report(text::kSystemError, text::kUnableToStartEngine + reason);
    return false;
  }
  // The next run of a list need not wait for the tick: the end is seen at
  // once. The tick stays for marching and for platforms without notices.
  process_->SetEndNotice([this] {
    if (IsRunActive()) PollEngine();
  });
  Ui().SetStatusText(text::kRunningEngine);
  Report(text::kStatus, text::kRunningEngine);
  const int runCount = doc_.Data().m_runs.GetRunCount();
  if (RunWindowHost* host = GetRunWindowHost()) {
    host->SetEngineRunPrefix(runCount < 2 ? std::string()
                                          : "Engine Run " + std::to_string(runIndex_ + 1) + " of " +
                                                std::to_string(runCount) + ": ");
  }
  return true;
}

void TCRunRoad::StartRunTimer() {
  if (!timer_) timer_ = platform_.MakeTimer();
  tickCount_ = 0;
  timer_->Start(kTimerPeriodMs, [this] { PollEngine(); });
  timerActive_ = true;
}

void TCRunRoad::KillRunTimer() {
  if (timer_) timer_->Stop();
  timerActive_ = false;
}

void TCRunRoad::PostCommand(uint32_t code, uint32_t value) { link_.Post({code, value}); }

void TCRunRoad::ShowEngineLogAfterFailure() {
  if (RunWindowHost* host = GetRunWindowHost()) host->ShowEngineLog(doc_.Data().m_logPath, kLogAfterFailure);
}

void TCRunRoad::ClearLogPane() {
  if (RunWindowHost* host = GetRunWindowHost()) host->ClearLogPane();
}

void TCRunRoad::PostParameterChange(const std::string& device, float value, int32_t extra) {
  // Kept for no later engine: a change is for the one running now.
  if (!HasLiveEngine()) return;
  // An engine opened without real-time changes runs where it cannot be
  // halted for one: the user hears why the edit does not reach the run.
  if ((link_.OpeningFlags() & engine::kOpeningRealTimeChanges) == 0) {
    Ui().SetStatusText(text::kRunWithoutRealTimeChanges);
    return;
  }
  const std::vector<unsigned char> payload = engine::ParameterChangePayload({device, value, extra});
  for (const Frame& frame : engine::EncodeBlock(engine::kCommandBlockStart, engine::kBlockParameterChange, payload)) {
    link_.Post(frame);
  }
}

void TCRunRoad::PostProgressRates(const TCXSpiceProgressData& rates) {
  for (const Frame& frame : ProgressRateFrames(rates)) link_.Post(frame);
}

void TCRunRoad::OnEngineProgressRate() {
  TCVelmoranthDoc* root = Root();
  if (root != nullptr && root != &doc_) {
    if (TCDocumentRunner* runner = root->GetRunner()) runner->OnEngineProgressRate();
    return;
  }
  EditEngineProgressRates(progressDialog_, doc_.GetAnalysisSetup(),
                          [this](const TCXSpiceProgressData& rates) { PostProgressRates(rates); },
                          [this] { doc_.SetModifiedFlag(true); });
}

// ---- following the engine ------------------------------------------------------------

void TCRunRoad::PollEngine() {
  if (doc_.IsTopLevel() == 0) return;
  tickCount_ += 1;
  if (process_ && process_->Running()) {
    if (terminateTicks_ >= 0) {
      // F9: the engine was told to stop; one that does not is ended.
      terminateTicks_ += 1;
      if (terminateTicks_ == kGraceTicks) process_->Terminate();
      if (terminateTicks_ == kGraceTicks + kKillTicks) process_->Kill();
      return;
    }
    marching_.PollMarching(true);
    return;
  }
  KillRunTimer();
  link_.Close();
  ReportEngineEnd();
  process_.reset();
  if (StartNextRun()) return;
  FinishRunList();
}

bool TCRunRoad::StartNextRun() {
  TCWaveformDataRuns& runs = doc_.Data().m_runs;
  if (failed_ || stopped_ || !HasFurtherRuns(doc_.GetAnalysisSetup())) return false;
  if (runIndex_ >= runs.GetRunCount() || runs.GetRun(runIndex_) == nullptr) return false;
  // The list ends here, without loading the runs before it; what the
  // run changed for itself goes back.
  const auto endWithoutLoading = [&] {
    failed_ = true;
    Ui().SetStatusText(text::kErrorsInRun);
    runIndex_ = runs.GetRunCount() + 1;
    SetEngineStatus(IdleEngineText());
    RestoreRunState();
    ClearDesignerSwitch();
    ForgetEarlierRunResults(doc_);
  };
  if (!doc_.PrepareNextRun(runIndex_)) {
    Report(text::kError, text::kNextRunNotPrepared);
    endWithoutLoading();
    return true;
  }
  const std::string output = NumberedOutputPath(doc_.Data().m_netlistPath, runIndex_);
  if (!LaunchEngine(runView_, output, false)) {
    endWithoutLoading();
    return true;
  }
  runIndex_ += 1;
  PostCommand(engine::kCommandStart);
  StartMarchingAfterLaunch(output);
  return true;
}

void TCRunRoad::ReportEngineEnd() {
  if (!process_) return;
  const ProcessEnd end = process_->End();
  if (!end.known) {
    // Nothing says the engine finished its work: its results are not
    // vouched for.
    Report(text::kError, "How the engine ended is not known");
    failed_ = true;
  } else if (end.crashed && terminateTicks_ >= kGraceTicks) {
    // Ended by our own signal after F9: part of the stop, not a fault.
    Report(text::kStatus, text::kEngineEndedAfterStop);
  } else if (end.crashed) {
    Report(text::kError, end.signal != 0 ? "The engine crashed (signal " + std::to_string(end.signal) + ")"
                                         : std::string("The engine crashed (ended by a signal)"));
    failed_ = true;
  } else if (end.exitCode != 0) {
    Report(text::kError, "The engine ended with exit code " + std::to_string(end.exitCode) +
                             "; its log tells why");
    failed_ = true;
  }
}

void TCRunRoad::FinishRunList() {
  SetEngineStatus(IdleEngineText());
  if (TCAnalysisSetup* setup = doc_.GetAnalysisSetup()) setup->UseRunParameters = 0;
  // The state prompt says how the run ended, in place of the running
  // text; a load that fails after it says so in its turn.
  if (stopped_) {
    Ui().SetStatusText(text::kSimulationCanceled);
    Report(text::kStatus, text::kSimulationStopped);
  } else if (failed_) {
    Ui().SetStatusText(text::kErrorsInRun);
  } else {
    Ui().SetStatusText(text::kSimulationComplete);
    Report(text::kStatus, text::kSimulationComplete);
  }
  failed_ = false;
  RestoreRunState();
  beepAtEnd_ = EngineOptions().BeepWhenFinished != 0;
  ReloadOpenTextDocuments(doc_, {doc_.Data().m_outputPath, doc_.Data().m_logPath});
  // The "Files" pane lists the files that are there, and the run has just
  // written its netlist, output and log beside the schematic.
  if (WorkspaceFileTree* files = GetWorkspaceFileTree()) files->RefreshFileTree();
  if (StartRunLoad()) return;
  EndRunList(false);
}

void TCRunRoad::EndRunList(bool loaded) {
  const bool beep = beepAtEnd_;
  // The designer's labels were written from the loaded run: its switch is
  // done either way.
  ClearDesignerSwitch();
  if (loaded) {
    if (TCResultGraphsLink* graphs = GetResultGraphsLink()) graphs->ShowResultGraphs(doc_, testPoints_);
    Report(text::kStatus, text::kDataLoaded);
    if (beep) Ui().Beep();
    doc_.ShowEndOfRunReports();
    return;
  }
  if (beep) {
    Ui().Beep();
    Ui().Beep();
  }
}

bool TCRunRoad::StartRunLoad() {
  TCVelmoranthDocData& data = doc_.Data();
  const int runCount = data.m_runs.GetRunCount();
  if (runCount < 1 || data.m_runs.GetRun(0) == nullptr) return false;
  Report(text::kStatus, text::kLoadingData);
  // Every run is read whole from its file now: the live reading is over.
  marching_.FinishMarching();
  StagedRunLoad::Request request;
  request.basePath = data.m_outputPath;
  request.runCount = runCount;
  request.firstNumber = FirstOutputNumber(doc_.GetAnalysisSetup());
  request.settings = doc_.Measurements();
  request.onStep = readStepHook_;
  TCDocumentReadServices services(doc_);
  // An earlier read's thread has long ended: its handle only waits here.
  loadWork_.reset();
  stagedLoad_ = std::make_unique<StagedRunLoad>(data.m_runs, doc_, services, std::move(request));
  loading_ = true;
  StagedRunLoad* load = stagedLoad_.get();
  try {
    loadWork_ = platform_.RunInBackground([load] { load->Read(); }, [this] { CompleteRunLoad(); });
  } catch (const std::exception&) {
    // No thread to be had: the read is done here, as it was before reads
    // had threads of their own.
    loadWork_.reset();
    load->Read();
    CompleteRunLoad();
  }
  return true;
}

void TCRunRoad::FinishRunLoadNow() {
  if (!loading_) return;
  // Dropping the handle waits for the read and takes its queued
  // completion with it: the completion is made here instead.
  loadWork_.reset();
  CompleteRunLoad();
}

void TCRunRoad::CompleteRunLoad() {
  std::unique_ptr<StagedRunLoad> load = std::move(stagedLoad_);
  loading_ = false;
  if (!load) return;
  TCVelmoranthDocData& data = doc_.Data();
  int grew = 0;
  bool read = load->TakeBack(data.m_runs, doc_, doc_.Measurements(), grew);
  load.reset();
  if (read) {
    TCDocumentReadServices services(doc_);
    read = FinishRunFilesRead(data.m_runs, data.m_outputPath, &services, grew);
  }
  EndRunList(ShowLoadedRuns(read));
}

bool TCRunRoad::ShowLoadedRuns(bool read) {
  TCVelmoranthDocData& data = doc_.Data();
  RunWindowHost* host = GetRunWindowHost();
  if (!read) {
    Ui().SetStatusText(text::kLoadError);
    Report(text::kError, text::kLoadError);
    if (host != nullptr) host->ShowEngineLog(data.m_logPath, kLogAfterFailure);
    // A read that found nothing (an engine that stopped before writing)
    // leaves the earlier run's records where the new ones would have gone.
    ForgetEarlierRunResults(doc_);
    return false;
  }
  if (host != nullptr) host->ShowEngineLog(data.m_logPath, kLogAfterSuccess);
  ShowOperatingPoint();
  // After the operating point, which stores its own power in the same
  // place: the transient's average is what the schematic asked for.
  doc_.MeasureDevicePowerAfterRun();
  std::unordered_set<const TCVelmoranthDoc*> seen;
  const TCAnalysisSetup* setup = doc_.GetAnalysisSetup();
  const std::vector<float>* values = setup == nullptr ? nullptr : &setup->ReRun.Reserved.Values;
  const bool designerRun = values != nullptr && values->size() > kDesignerDevices && (*values)[kDesignerSwitch] != 0.0f;
  PropagateRunsToSubSchematics(doc_, designerRun, seen);
  Report(text::kStatus, text::kGraphsUpdated);
  return true;
}

void TCRunRoad::ShowOperatingPoint() {
  for (const auto& manager : doc_.GetManagers()) {
    if (manager) manager->ShowOperatingPointLabels();
  }
  doc_.RedrawAllViews();
}

// ---- stop, terminate, pause ------------------------------------------------------------

void TCRunRoad::OnStopSimulation() {
  TCVelmoranthDoc* root = Root();
  if (root != nullptr && root != &doc_) {
    if (TCDocumentRunner* runner = root->GetRunner()) runner->OnStopSimulation();
    return;
  }
  // The engine has ended; the short read of its output finishes the run.
  if (runIndex_ < 0 || loading_) return;
  PostCommand(engine::kCommandStop);
  SetEngineStatus(IdleEngineText());
  ReleaseEngineProcess();
  marching_.EndMarching();
  ClearDesignerSwitch();
  RestoreRunState();
  paused_ = false;
  runIndex_ = doc_.Data().m_runs.GetRunCount() + 1;
}

void TCRunRoad::ReleaseEngineProcess() {
  KillRunTimer();
  if (process_) {
    Ui().SetStatusText(text::kSimulationCanceled);
    // The engine may still write the files and hold the channel a new run
    // would use: it is followed until it has ended, and ended after a
    // grace period.
    ending_ = std::move(process_);
    ending_->SetEndNotice([] {});
    endingTicks_ = 0;
    if (!endingTimer_) endingTimer_ = platform_.MakeTimer();
    endingTimer_->Start(kTimerPeriodMs, [this] { EndStoppedEngine(); });
  } else if (ending_ && endingTicks_ < 0) {
    // A debug run's engine told to stop now gets its grace period.
    Ui().SetStatusText(text::kSimulationCanceled);
    endingTicks_ = 0;
  }
}

void TCRunRoad::EndStoppedEngine() {
  if (ending_ && ending_->Running()) {
    if (endingTicks_ < 0) return;
    endingTicks_ += 1;
    if (endingTicks_ == kGraceTicks) ending_->Terminate();
    if (endingTicks_ == kGraceTicks + kKillTicks) ending_->Kill();
    return;
  }
  ending_.reset();
  if (endingTimer_) endingTimer_->Stop();
  if (!IsRunActive()) link_.Close();
}

void TCRunRoad::TerminateEngine() {
  TCVelmoranthDoc* root = Root();
  if (root != nullptr && root != &doc_) {
    if (TCDocumentRunner* runner = root->GetRunner()) runner->TerminateEngine();
    return;
  }
  if (loading_) return;
  PostCommand(engine::kCommandStop);
  SetEngineStatus(IdleEngineText());
  paused_ = false;
  if (process_) {
    marching_.EndMarching();
    stopped_ = true;
    if (terminateTicks_ < 0) terminateTicks_ = 0;
  } else if (ending_ && endingTicks_ < 0) {
    Ui().SetStatusText(text::kSimulationCanceled);
    endingTicks_ = 0;
  }
  runIndex_ = doc_.Data().m_runs.GetRunCount() + 1;
}

void TCRunRoad::OnPauseContinueSimulation() {
  if (!marching_.ReadingData() && !paused_) return;
  if (paused_) {
    PostCommand(engine::kCommandContinue);
    Report(text::kStatus, text::kContinued);
  } else {
    PostCommand(engine::kCommandPause);
    Report(text::kStatus, text::kPaused);
  }
  paused_ = !paused_;
}

void TCRunRoad::OnCreateNetlist() {
  TCVelmoranthDoc* root = Root();
  if (root == nullptr) {
    Report(text::kSystemError, text::kUnableToRunNetlister);
    return;
  }
  if (root != &doc_) {
    if (TCDocumentRunner* runner = root->GetRunner()) runner->OnCreateNetlist();
    return;
  }
  if (doc_.IsTopLevel() == 0) {
    Ui().SetStatusText(text::kToplevelNotNetlisted);
    Report(text::kWarning, text::kToplevelNotNetlisted);
    return;
  }
  if (doc_.GetSchematicPath().empty()) {
    Ui().ShowMessage(text::kSaveFirstToNetlist, MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  // A netlist on its own reads the corner texts the setup chooses, not
  // those the last corner of a run left behind.
  doc_.SetCornerModelSuffixes();
  if (RunNetlister()) Report(text::kStatus, text::kNetlistCreated);
}

void TCRunRoad::LoadResults() {
  // A read of the last run's output ends first: the chosen files replace
  // its runs, not a read still filling them.
  FinishRunLoadNow();
  FileChooserRequest request;
  request.filter = "Spice output text files  (*.out)| *.out||";
  request.initialPath = "*.out";
  request.defaultExtension = "out";
  const std::optional<std::vector<std::string>> chosen = Ui().ChooseFilesToOpen(request);
  if (!chosen || chosen->empty()) return;
  // One run per file, in the order chosen, each named by its full path.
  TCWaveformDataRuns& runs = doc_.Data().m_runs;
  const int runCount = int(chosen->size());
  runs.SetRunCount(runCount, 8);
  for (int i = 0; i < runCount; ++i) {
    if (TCOutputWaveformData* run = runs.GetRun(i)) {
      run->RunName = (*chosen)[size_t(i)];
      run->OutputFile = (*chosen)[size_t(i)];
    }
  }
  Report(text::kStatus, text::kAttemptingLoad);
  Ui().SetWaitCursor(true);
  // What the reader reports about a damaged file stays in the log pane,
  // under the line that says the load failed.
  TCDocumentReadServices services(doc_);
  if (!ReadAllRuns(runs, std::string(), runCount, &doc_, &services, &doc_.Measurements(), 0)) {
    Report(text::kError, text::kErrorsInDataFile);
  } else {
    ShowOperatingPoint();
  }
  doc_.RedrawAllViews();
  Report(text::kStatus, text::kGraphsUpdated);
  Ui().SetWaitCursor(false);
}

// ---- replies -----------------------------------------------------------------------

void TCRunRoad::OnEngineReply(const Frame& frame) {
  switch (frame.code) {
    case engine::kReplyAcknowledge: SetEngineStatus(text::kEngineAck); break;
    case engine::kReplyExited:
      Report(text::kStatus, text::kExited);
      if (RunWindowHost* host = GetRunWindowHost()) host->ShowLastEngineStatusText();
      break;
    case engine::kReplyDCValue: SetEngineStatus(ProgressText("DC Sweep Value: ", frame.value)); break;
    case engine::kReplyACFrequency:
      SetEngineStatus(ProgressText("AC Simulation Frequency: ", frame.value));
      break;
    case engine::kReplyTranTime: SetEngineStatus(ProgressText("Transient simulation time: ", frame.value)); break;
    case engine::kReplyNoiseValue: SetEngineStatus(ProgressText("Noise Analysis Value: ", frame.value)); break;
    case engine::kReplyOperatingPointValue:
      SetEngineStatus(ProgressText("Operating Point Value: ", frame.value));
      break;
    case engine::kReplyRunCode:
      runCodes_.push_back(static_cast<int32_t>(frame.value));
      break;
    case engine::kReplyBlockStart:
    case engine::kReplyBlockWord:
    case engine::kReplyBlockEnd:
      // Run reports are decoded by the block receiver and, as the run
      // road takes no action on them, go nowhere.
      reports_.Feed(frame);
      if (reports_.HasBlock()) reports_.Clear();
      break;
    case engine::kReplyCurrentRun: currentRun_ = static_cast<int32_t>(frame.value); break;
    default: break;
  }
}

// ---- what a run changes for itself -----------------------------------------------------

void TCRunRoad::SaveRunState() {
  saved_ = SavedRunState();
  if (const TCAnalysisSetup* setup = doc_.GetAnalysisSetup()) {
    const auto& options = setup->SpiceOptions.ValueOptions;
    if (options.size() > kTemperatureOption) saved_.temperature = options[kTemperatureOption].Value;
  }
  stateSaved_ = true;
}

void TCRunRoad::RestoreRunState() {
  if (!stateSaved_) return;
  stateSaved_ = false;
  if (TCAnalysisSetup* setup = doc_.GetAnalysisSetup()) {
    auto& options = setup->SpiceOptions.ValueOptions;
    if (saved_.temperature && options.size() > kTemperatureOption) {
      options[kTemperatureOption].Value = *saved_.temperature;
    }
  }
  if (!saved_.loopGainSource.empty()) {
    Report(text::kStatus, text::kLoopGainOff);
    SetLoopGainText(saved_.loopGainSource, "0.0");
  }
  saved_ = SavedRunState();
}

void TCRunRoad::SetLoopGainSource() {
  TCAnalysisSetup* setup = doc_.GetAnalysisSetup();
  if (setup == nullptr) return;
  const TCReserved& spare = setup->ReRun.Reserved;
  if (spare.Texts.empty() || spare.Values.empty()) return;
  const std::string& name = spare.Texts[0];
  if (spare.Values[0] != 1.0f || name.empty() || name == "None") return;
  TCSchematicManager* manager = nullptr;
  TCSchematicObject* part = doc_.FindComponentByName(name, manager);
  if (part == nullptr || !part->record.sourceData) return;
  SetLoopGainText(name, "1.0");
  saved_.loopGainSource = name;
  Report(text::kStatus, text::kLoopGainOn);
}

void TCRunRoad::SetLoopGainText(const std::string& designator, const char* acText) {
  TCSchematicManager* manager = nullptr;
  TCSchematicObject* part = doc_.FindComponentByName(designator, manager);
  if (part == nullptr || !part->record.sourceData) return;
  part->record.sourceData->dc.acText = acText;
  part->RebuildLabels();
}

void TCRunRoad::ClearDesignerSwitch() {
  if (TCAnalysisSetup* setup = doc_.GetAnalysisSetup()) {
    std::vector<float>& values = setup->ReRun.Reserved.Values;
    if (values.size() > kDesignerSwitch) values[kDesignerSwitch] = 0.0f;
  }
}

// ---- the maker ------------------------------------------------------------------------

void InstallRunRoad(RunPlatform* platform) {
  if (platform == nullptr) {
    InstallRunnerMaker({});
    return;
  }
  InstallRunnerMaker([platform](TCVelmoranthDoc& doc) -> std::unique_ptr<TCDocumentRunner> {
    return std::make_unique<TCRunRoad>(doc, *platform);
  });
}

}  // namespace vel
