#pragma once
// The run road's platform in the Qt program: the engine process on
// posix_spawn and waitpid (started with an argument list), QTimer,
// QSocketNotifier.

#include "platform/child_process.h"

namespace vel {

class QtRunPlatform final : public RunPlatform {
 public:
  std::unique_ptr<ChildProcess> MakeProcess() override;
  std::unique_ptr<RepeatingTimer> MakeTimer() override;
  std::unique_ptr<ReadableWatch> WatchReadable(int descriptor, std::function<void()> ready) override;
  // A std::thread; `done` is queued to a receiver of the calling thread,
  // which goes with the handle.
  std::unique_ptr<BackgroundWork> RunInBackground(std::function<void()> work, std::function<void()> done) override;
};

}  // namespace vel
