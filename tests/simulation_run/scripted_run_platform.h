#pragma once
// The run road's platform as a script: processes that run until the test
// ends them, timers that tick when the test says, and watches whose
// callbacks the test calls.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <system_error>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/child_process.h"

namespace vel::testing {

struct ScriptedProcessState {
  std::string program;
  std::vector<std::string> arguments;
  bool started = false;
  bool running = false;
  bool refuseStart = false;
  ProcessEnd end;
  int terminates = 0;
  int kills = 0;
  // A hung engine ignores SIGTERM; every engine dies of SIGKILL.
  bool ignoresTerminate = false;
};

class ScriptedProcess final : public ChildProcess {
 public:
  explicit ScriptedProcess(std::shared_ptr<ScriptedProcessState> state) : state_(std::move(state)) {}
  bool Start(const std::string& program, const std::vector<std::string>& arguments,
             std::string* error) override {
    state_->program = program;
    state_->arguments = arguments;
    if (state_->refuseStart) {
      if (error != nullptr) *error = "no such program";
      return false;
    }
    state_->started = true;
    state_->running = true;
    return true;
  }
  bool Running() override { return state_->running; }
  ProcessEnd End() override { return state_->end; }
  void Terminate() override {
    ++state_->terminates;
    if (!state_->ignoresTerminate) state_->running = false;
  }
  void Kill() override {
    ++state_->kills;
    state_->running = false;
    state_->end = ProcessEnd{true, 0, 9};
  }

 private:
  std::shared_ptr<ScriptedProcessState> state_;
};

struct ScriptedTimerState {
  bool active = false;
  int period = 0;
  std::function<void()> tick;
};

class ScriptedTimer final : public RepeatingTimer {
 public:
  explicit ScriptedTimer(std::shared_ptr<ScriptedTimerState> state) : state_(std::move(state)) {}
  ~ScriptedTimer() override { state_->active = false; }
  void Start(int periodMs, std::function<void()> tick) override {
    state_->active = true;
    state_->period = periodMs;
    state_->tick = std::move(tick);
  }
  void Stop() override { state_->active = false; }
  bool Active() const override { return state_->active; }

 private:
  std::shared_ptr<ScriptedTimerState> state_;
};

struct ScriptedWatchState {
  int descriptor = -1;
  bool stopped = false;
  bool alive = true;
  std::function<void()> ready;
};

class ScriptedWatch final : public ReadableWatch {
 public:
  explicit ScriptedWatch(std::shared_ptr<ScriptedWatchState> state) : state_(std::move(state)) {}
  ~ScriptedWatch() override { state_->alive = false; }
  void Stop() override { state_->stopped = true; }

 private:
  std::shared_ptr<ScriptedWatchState> state_;
};

class ScriptedRunPlatform final : public RunPlatform {
 public:
  std::unique_ptr<ChildProcess> MakeProcess() override {
    processes.push_back(std::make_shared<ScriptedProcessState>(nextProcess));
    return std::make_unique<ScriptedProcess>(processes.back());
  }
  std::unique_ptr<RepeatingTimer> MakeTimer() override {
    timers.push_back(std::make_shared<ScriptedTimerState>());
    return std::make_unique<ScriptedTimer>(timers.back());
  }
  std::unique_ptr<ReadableWatch> WatchReadable(int descriptor, std::function<void()> ready) override {
    auto state = std::make_shared<ScriptedWatchState>();
    state->descriptor = descriptor;
    state->ready = std::move(ready);
    watches.push_back(state);
    return std::make_unique<ScriptedWatch>(state);
  }

  // Ticks every active timer once (in the order they were made).
  void TickAll() {
    for (size_t i = 0; i < timers.size(); ++i) {
      std::shared_ptr<ScriptedTimerState> timer = timers[i];
      if (timer->active && timer->tick) timer->tick();
    }
  }
  void Tick(int times) {
    for (int i = 0; i < times; ++i) TickAll();
  }
  // Calls every live, unstopped watch once.
  void WakeWatches() {
    for (size_t i = 0; i < watches.size(); ++i) {
      std::shared_ptr<ScriptedWatchState> watch = watches[i];
      if (watch->alive && !watch->stopped && watch->ready) watch->ready();
    }
  }
  bool AnyTimerActive() const {
    for (const auto& timer : timers) {
      if (timer->active) return true;
    }
    return false;
  }

  // One piece of held background work. Its handle dropped while the work
  // is held does the work then, as a thread joined would, and never calls
  // the completion.
  struct HeldWork {
    std::function<void()> work;
    std::function<void()> done;
    bool worked = false;
    bool completed = false;
    bool abandoned = false;
  };
  class HeldWorkHandle final : public BackgroundWork {
   public:
    explicit HeldWorkHandle(std::shared_ptr<HeldWork> held) : held_(std::move(held)) {}
    ~HeldWorkHandle() override {
      if (held_->worked) return;
      held_->work();
      held_->worked = true;
      held_->abandoned = true;
    }

   private:
    std::shared_ptr<HeldWork> held_;
  };

  // Background work runs at once, unless held: then it waits, with its
  // completion, until RunHeldWork. A platform told it has no threads left
  // throws as a thread that cannot start does.
  std::unique_ptr<BackgroundWork> RunInBackground(std::function<void()> work, std::function<void()> done) override {
    if (noThreadsLeft) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    if (threadBackgroundWork) {
      auto state = std::make_shared<ThreadedWork>();
      state->done = std::move(done);
      threadedWork.push_back(state);
      return std::make_unique<ThreadedWorkHandle>(state, std::move(work), beforeJoin);
    }
    if (!holdBackgroundWork) return RunPlatform::RunInBackground(std::move(work), std::move(done));
    auto held = std::make_shared<HeldWork>();
    held->work = std::move(work);
    held->done = std::move(done);
    heldWork.push_back(held);
    return std::make_unique<HeldWorkHandle>(held);
  }
  // The held work not yet done is done, then its completions called, in
  // order.
  void RunHeldWork() {
    auto held = std::move(heldWork);
    heldWork.clear();
    for (const auto& piece : held) {
      if (piece->worked) continue;
      piece->work();
      piece->worked = true;
      piece->done();
      piece->completed = true;
    }
  }
  bool holdBackgroundWork = false;
  bool noThreadsLeft = false;
  std::vector<std::shared_ptr<HeldWork>> heldWork;

  // Background work on a thread of its own, as the program runs it: its
  // completion waits for the test's turn of the loop (CompleteThreadedWork)
  // and goes with a handle dropped before then. A dropped handle calls
  // `beforeJoin` as it starts to wait for its thread.
  struct ThreadedWork {
    std::atomic<bool> finished{false};
    std::function<void()> done;
    bool dropped = false;
    bool completed = false;
  };
  class ThreadedWorkHandle final : public BackgroundWork {
   public:
    ThreadedWorkHandle(std::shared_ptr<ThreadedWork> state, std::function<void()> work,
                       std::shared_ptr<std::function<void()>> beforeJoin)
        : state_(state), beforeJoin_(std::move(beforeJoin)), thread_([state, work = std::move(work)] {
            work();
            state->finished.store(true);
          }) {}
    ~ThreadedWorkHandle() override {
      if (*beforeJoin_) (*beforeJoin_)();
      thread_.join();
      state_->dropped = true;
    }

   private:
    std::shared_ptr<ThreadedWork> state_;
    std::shared_ptr<std::function<void()>> beforeJoin_;
    std::thread thread_;
  };
  // Waits for every threaded work whose handle is still held, then calls
  // its completion; answers how many completions were made. Work that has
  // not ended after a minute (a read that never ends) fails the test and
  // gets no completion.
  int CompleteThreadedWork() {
    int made = 0;
    auto pieces = threadedWork;
    for (const auto& piece : pieces) {
      if (piece->dropped || piece->completed) continue;
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!piece->finished.load() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (!piece->finished.load()) {
        ADD_FAILURE() << "background work still running after a minute";
        continue;
      }
      piece->completed = true;
      piece->done();
      ++made;
    }
    return made;
  }
  bool threadBackgroundWork = false;
  std::shared_ptr<std::function<void()>> beforeJoin = std::make_shared<std::function<void()>>();
  std::vector<std::shared_ptr<ThreadedWork>> threadedWork;

  ScriptedProcessState nextProcess;
  std::vector<std::shared_ptr<ScriptedProcessState>> processes;
  std::vector<std::shared_ptr<ScriptedTimerState>> timers;
  std::vector<std::shared_ptr<ScriptedWatchState>> watches;
};

}  // namespace vel::testing
