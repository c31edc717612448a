/*
 * Each factory call goes to the wrapped platform, and the callbacks that come back through it are
 * replaced by wrappers that measure them. A wrapper asks which phase it is in, runs the real
 * callback, then adds the elapsed time to that phase's totals. Timers and processes get their
 * callbacks after they are made, so they come back inside small forwarding objects that wrap the
 * callback when it is set. The totals start at zero and grow for the life of the object.
 */
#pragma once
// A run platform that hands everything to another and clocks the road's
// own callbacks on the event loop (its timer ticks, descriptor wakes,
// process end notices and background completions): the time the window's
// loop spends inside the road, per phase of the run.

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/child_process.h"

namespace vel::bench {

class TimedRunPlatform final : public RunPlatform {
 public:
  static constexpr int kPhases = 2;  // 0 engine running, 1 output load
  struct PhaseTimes {
    double totalMs = 0;
    double longestMs = 0;
    int calls = 0;
  };

  // The inner platform is held by reference and must outlive this object.
  TimedRunPlatform(RunPlatform& inner, std::function<int()> phase) : inner_(inner), phase_(std::move(phase)) {}

  // The index is not checked here, so phase must be 0 or 1.
  const PhaseTimes& Times(int phase) const { return times_[size_t(phase)]; }

  std::unique_ptr<ChildProcess> MakeProcess() override {
    return std::make_unique<TimedProcess>(*this, inner_.MakeProcess());
  }
  std::unique_ptr<RepeatingTimer> MakeTimer() override {
    return std::make_unique<TimedTimer>(*this, inner_.MakeTimer());
  }
  std::unique_ptr<ReadableWatch> WatchReadable(int descriptor, std::function<void()> ready) override {
    return inner_.WatchReadable(descriptor, Timed(std::move(ready)));
  }
  // Only done is clocked; the time spent in work is not counted.
  std::unique_ptr<BackgroundWork> RunInBackground(std::function<void()> work, std::function<void()> done) override {
    return inner_.RunInBackground(std::move(work), Timed(std::move(done)));
  }

 private:
  // The wrapper keeps a plain pointer to this platform, which must therefore outlive every
  // callback it hands out. The totals have no lock, so callbacks must not run concurrently.
  std::function<void()> Timed(std::function<void()> call) {
    return [this, call = std::move(call)] {
      // Read before the call, since the callback itself may move the run to the next phase; its
      // time belongs to the phase it began in. A phase of 5 counts as 1, and -1 as 0.
      const int phase = std::clamp(phase_(), 0, kPhases - 1);
      const auto start = std::chrono::steady_clock::now();
      call();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      PhaseTimes& times = times_[size_t(phase)];
      // Calls of 3 ms and 5 ms give a total of 8, a longest of 5 and a count of 2. A callback that
      // throws is not counted.
      times.totalMs += ms;
      times.longestMs = std::max(times.longestMs, ms);
      ++times.calls;
    };
  }

  class TimedTimer final : public RepeatingTimer {
   public:
    TimedTimer(TimedRunPlatform& owner, std::unique_ptr<RepeatingTimer> inner)
        : owner_(owner), inner_(std::move(inner)) {}
    void Start(int periodMs, std::function<void()> tick) override {
      inner_->Start(periodMs, owner_.Timed(std::move(tick)));
    }
    void Stop() override { inner_->Stop(); }
    bool Active() const override { return inner_->Active(); }

   private:
    TimedRunPlatform& owner_;
    std::unique_ptr<RepeatingTimer> inner_;
  };

  class TimedProcess final : public ChildProcess {
   public:
    TimedProcess(TimedRunPlatform& owner, std::unique_ptr<ChildProcess> inner)
        : owner_(owner), inner_(std::move(inner)) {}
    bool Start(const std::string& program, const std::vector<std::string>& arguments, std::string* error) override {
      return inner_->Start(program, arguments, error);
    }
    bool Running() override { return inner_->Running(); }
    ProcessEnd End() override { return inner_->End(); }
    void Terminate() override { inner_->Terminate(); }
    void Kill() override { inner_->Kill(); }
    void SetEndNotice(std::function<void()> notice) override {
      // An empty notice is passed on empty: wrapped, it would look set and throw
      // std::bad_function_call when run.
      inner_->SetEndNotice(notice ? owner_.Timed(std::move(notice)) : std::function<void()>());
    }

   private:
    TimedRunPlatform& owner_;
    std::unique_ptr<ChildProcess> inner_;
  };

  RunPlatform& inner_;
  std::function<int()> phase_;
  std::array<PhaseTimes, kPhases> times_{};
};

}  // namespace vel::bench
