#pragma once
// The read of a finished run list's output, done away from the window's
// thread. The runs' objects are taken out of the document's run set (which
// stays empty meanwhile, so nothing draws or edits a run being filled) and
// read by themselves: their owner during the read is a stand-in holding a
// copy of the analysis setup and keeping the reader's messages, and the
// analysis spans are answered from figures taken beforehand. Taking them
// back in binds every owner and run-set link to the document again and
// tells the held messages in their order; the after-read steps over all
// runs then run on the window's thread as before.

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "results/model/waveform_owner.h"
#include "results/reader/raw_read_services.h"
#include "simulation/records/analysis_setup.h"

namespace vel {

// Called on the reading thread at every progress step of a staged read,
// before the step looks whether the read was cancelled: what a test holds
// a read with in the middle of a file.
using StagedReadStepHook = std::function<void(int point, int total)>;

class StagedRunLoad {
 public:
  struct Request {
    std::string basePath;
    int runCount = 0;
    int firstNumber = 0;
    TCWaveformAnalyisisData settings;
    // This read's own: nothing else calls it, and it goes with the read.
    StagedReadStepHook onStep;
  };

  // Takes the runs out of `runs`; `owner` and `services` are asked now for
  // what the read will need.
  StagedRunLoad(TCWaveformDataRuns& runs, TCWaveformOwner& owner, TCRawReadServices& services, Request request);
  StagedRunLoad(const StagedRunLoad&) = delete;
  StagedRunLoad& operator=(const StagedRunLoad&) = delete;

  // The read itself: touches only this object. Never throws.
  void Read();
  // Asks a read under way to give up at its next progress step (or before
  // it starts); its runs are then only fit to be dropped. Any thread.
  void Cancel() { cancelled_.store(true); }

  // Puts the runs back into `runs` bound to `owner`, tells `owner` the
  // read's messages, and answers whether the files were read; `settings`
  // receives the measurement results the read computed (the settings
  // themselves stay as the user may have edited them meanwhile) and `grew`
  // the runs' growth. Call once, after Read, on the window's thread.
  bool TakeBack(TCWaveformDataRuns& runs, TCWaveformOwner& owner, TCWaveformAnalyisisData& settings, int& grew);

 private:
  class StandInOwner final : public TCWaveformOwner {
   public:
    explicit StandInOwner(const TCAnalysisSetup* setup);
    const TCAnalysisSetup* GetAnalysisSetup() const override { return hasSetup_ ? &setup_ : nullptr; }
    void ReportMessage(std::string_view title, std::string_view text) override {
      messages.emplace_back(title, text);
    }
    std::vector<std::pair<std::string, std::string>> messages;

   private:
    bool hasSetup_;
    TCAnalysisSetup setup_;
  };

  class SpanServices final : public TCRawReadServices {
   public:
    SpanServices(const std::atomic<bool>& cancelled, const StagedReadStepHook& onStep)
        : cancelled_(cancelled), onStep_(onStep) {}
    int GetAnalysisAxisSpan(int plotType) override;
    // Where a cancelled read leaves the reader.
    void ReportReadProgress(int point, int total, bool marching) override;
    std::array<int, TCOutputWaveformData::kRecordSlots> spans{};

   private:
    const std::atomic<bool>& cancelled_;
    const StagedReadStepHook& onStep_;
  };

  Request request_;
  std::atomic<bool> cancelled_{false};
  TCWaveformDataRuns staged_;
  StandInOwner standIn_;
  SpanServices spans_{cancelled_, request_.onStep};
  bool read_ = false;
  int grew_ = 0;
};

}  // namespace vel
