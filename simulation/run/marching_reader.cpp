#include "simulation/run/marching_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "document/marching_display_link.h"
#include "document/velmoranth_doc.h"
#include "engine/protocol/engine_frame.h"
#include "platform/ui_services.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "results/reader/raw_output_reader.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/transient_steps.h"
#include "simulation/run/marching_texts.h"
#include "simulation/run/run_texts.h"

namespace vel {
namespace {

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void TCMarchingReader::ReadServices::ContinueEngine() { run_.PostEngineCommand(engine::kCommandContinue, 0); }

int TCMarchingReader::ReadServices::GetAnalysisAxisSpan(int plotType) {
  const TCAnalysisSetup* setup = document_.GetAnalysisSetup();
  if (plotType != kTransientPlot || setup == nullptr) return 0;
  return int(TransientPlannedPoints(setup->Transient, kMostReservedPoints));
}

TCMarchingReader::TCMarchingReader(TCVelmoranthDoc& doc, TCMarchingRun& run)
    : doc_(doc), run_(run), services_(doc, run) {}

TCMarchingReader::~TCMarchingReader() = default;

void TCMarchingReader::Report(const char* title, const char* text) { doc_.ReportMessage(title, text); }

void TCMarchingReader::PostEngine(uint32_t code) { run_.PostEngineCommand(code, 0); }

void TCMarchingReader::PauseEngine() {
  if (pauseAsked_) return;
  PostEngine(engine::kCommandPause);
  pauseAsked_ = true;
}

TCOutputWaveformData* TCMarchingReader::ExecutingRun() const {
  const int i = run_.RunIndex() - 1;
  if (i < 0) return nullptr;
  return doc_.Data().m_runs.GetRun(i);
}

int32_t TCMarchingReader::GetCurrentRunCode() const {
  const std::vector<int32_t>& codes = run_.RunCodes();
  if (runCodeIndex_ < 0) return -1;
  const size_t at = runCodeBase_ + size_t(runCodeIndex_);
  if (at >= codes.size()) return -1;
  return codes[at];
}

bool TCMarchingReader::StartMarchingWaveforms(bool start, const std::string& outputPath) {
  // Whatever the last launch left is closed first: each launch marches
  // its own file from the start, or not at all.
  CloseMarchingFile();
  marching_ = false;
  launchPath_ = outputPath;
  services_.AllowDisplayOpen(run_.TestPoints());
  // Codes the earlier engines sent belong to their files.
  runCodeBase_ = run_.RunCodes().size();
  const TCAnalysisSetup* setup = doc_.GetAnalysisSetup();
  if (setup == nullptr || setup->Transient.Sweep.Enabled == 0 || setup->Transient.MarchingWaveforms == 0) {
    return false;
  }
  if (!start || run_.RunIndex() <= 0) return false;
  TCWaveformDataRuns& runs = doc_.Data().m_runs;
  if (runs.GetRunCount() < 1 || runs.GetRun(0) == nullptr) return false;
  if (ExecutingRun() == nullptr) return false;
  if (runs.Attach(runs.GetRunCount(), &doc_) < 0) return false;
  Report(run_text::kStatus, marching_text::kStarting);
  marching_ = true;
  state_ = kOpening;
  run_.PostEngineCommand(engine::kCommandMarching, 1);
  return true;
}

void TCMarchingReader::CatchUpDisplay() {
  if (!marching_ || state_ != kReadingData || plotType_ != kTransientPlot || readRun_ < 0) return;
  TCOutputWaveformData* run = doc_.Data().m_runs.GetRun(readRun_);
  if (run != nullptr) services_.CatchUpMarchingDisplay(*run, plotType_);
}

void TCMarchingReader::CloseMarchingFile() {
  CatchUpDisplay();
  state_ = kIdle;
  openBusy_ = headerBusy_ = dataBusy_ = false;
  pointCount_ = 0;
  plotType_ = -1;
  runCodeIndex_ = 0;
  fileLength_ = 0;
  if (stream_.IsOpen() && !stream_.Close()) Report(run_text::kStatus, marching_text::kCloseError);
  reader_.reset();
  readRun_ = -1;
}

void TCMarchingReader::KeepWholePoints() {
  // Only the reader that read the run knows which points are whole; the
  // run is cut while that reader still stands.
  TCOutputWaveformData* run = ExecutingRun();
  if (reader_ && run != nullptr && readRun_ == run_.RunIndex() - 1 && plotType_ >= 0) reader_->FinishRecordRead(0);
}

bool TCMarchingReader::StopMarchingWaveforms(bool stopRequested) {
  const int i = run_.RunIndex() - 1;
  const bool named = i >= 0 && i < doc_.Data().m_runs.GetRunCount();
  if (named) KeepWholePoints();
  CloseMarchingFile();
  if (!named) {
    marching_ = false;
    return false;
  }
  if (stopRequested) PostEngine(engine::kCommandStop);
  Ui().SetStatusText(run_text::kLoadError);
  Report(run_text::kError, run_text::kLoadError);
  run_.ShowEngineLogAfterFailure();
  marching_ = false;
  return false;
}

void TCMarchingReader::EndMarching() {
  if (marching_) KeepWholePoints();
  CloseMarchingFile();
  marching_ = false;
}

void TCMarchingReader::FinishMarching() {
  CloseMarchingFile();
  marching_ = false;
}

bool TCMarchingReader::PollMarching(bool poll) {
  if (!poll || !marching_) return false;
  if (run_.IsPaused()) {
    // Nothing is read while paused; what was read is shown whole, once.
    if (!caughtUpInPause_) CatchUpDisplay();
    caughtUpInPause_ = true;
    return false;
  }
  caughtUpInPause_ = false;
  // A step still under way is only possible when a step called back into
  // the poll: the inner call gives up and leaves the step its flags.
  if (openBusy_ || headerBusy_ || dataBusy_) return false;
  pauseAsked_ = false;
  // A step that moves the reader on is followed at once by the next
  // state's: the tick that opens the file reads the header already there,
  // and the values after it. Otherwise the points the engine writes while
  // the file is opened and the header read would all wait for a later
  // tick, which would then read several ticks' worth at once.
  for (int32_t before = -1; marching_ && state_ != before;) {
    before = state_;
    switch (state_) {
      case kOpening: OpenMarchingFile(true); break;
      case kReadingHeader: ReadMarchingHeader(true); break;
      case kReadingData: ReadMarchingData(true); break;
      default: state_ = kIdle; break;
    }
  }
  // A stop inside a step has ended marching: the engine is not told to
  // go on after it was told to stop.
  if (!marching_) return true;
  PostEngine(engine::kCommandContinue);
  pauseAsked_ = false;
  return true;
}

bool TCMarchingReader::OpenMarchingFile(bool open) {
  if (!open || !marching_ || openBusy_ || state_ != kOpening) return false;
  const int i = run_.RunIndex() - 1;
  TCWaveformDataRuns& runs = doc_.Data().m_runs;
  TCOutputWaveformData* run = ExecutingRun();
  if (i < 0 || run == nullptr) return false;
  // The engine makes its file only when it starts writing: until then
  // there is nothing to open, which is no error.
  path_ = launchPath_;
  if (!IsRegularFile(path_)) return false;
  openBusy_ = true;
  TCRawReadScope scope;
  reader_ = std::make_unique<TCRawOutputReader>(*run, &services_);
  readRun_ = i;
  fileLength_ = reader_->OpenRawFile(stream_, path_, &runs, i);
  openBusy_ = false;
  if (fileLength_ == 0) {
    reader_.reset();
    readRun_ = -1;
    return false;
  }
  // The run read is the run that marches, whichever of the list it is.
  run->MarchingPlotType = kTransientPlot;
  Report(run_text::kStatus, marching_text::kFileOpened);
  state_ = kReadingHeader;
  return true;
}

bool TCMarchingReader::ReadMarchingHeader(bool read) {
  if (!read || !marching_ || headerBusy_ || state_ != kReadingHeader) return false;
  // The engine announces each plot once its header is in the file.
  if (GetCurrentRunCode() < 0) return false;
  if (!reader_ || ExecutingRun() == nullptr || readRun_ != run_.RunIndex() - 1) return false;
  headerBusy_ = true;
  PauseEngine();
  int rc = 0;
  {
    TCRawReadScope scope;
    rc = reader_->ReadRawHeader(stream_, fileLength_);
  }
  headerBusy_ = false;
  if (rc < 0) return StopMarchingWaveforms(true);
  if (rc == 0) return false;
  Report(run_text::kStatus, marching_text::kHeaderRead);
  runCodeIndex_ += 1;
  plotType_ = rc - 1;
  pointCount_ = 0;
  state_ = kReadingData;
  if (TCMarchingDisplayLink* link = GetMarchingDisplayLink()) link->MarchingSignalsKnown(doc_, plotType_);
  return true;
}

bool TCMarchingReader::ReadMarchingData(bool read) {
  if (!read || !marching_ || dataBusy_ || state_ != kReadingData) return false;
  if (!reader_ || ExecutingRun() == nullptr || readRun_ != run_.RunIndex() - 1) return false;
  dataBusy_ = true;
  PauseEngine();
  int c = 0;
  {
    TCRawReadScope scope;
    c = reader_->ReadRawValues(stream_);
  }
  dataBusy_ = false;
  if (c < 0) return StopMarchingWaveforms(true);
  if (plotType_ == kTransientPlot && !reader_->MarchedPlotEnded()) {
    // The transient plot is read on at every tick until the engine ends.
    if (c > pointCount_) pointCount_ = c;
    return true;
  }
  if (c == 0) return true;
  CatchUpDisplay();
  pointCount_ = 0;
  Report(run_text::kStatus, marching_text::kDataSetRead);
  state_ = kReadingHeader;
  return true;
}

}  // namespace vel
