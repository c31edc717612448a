#include "platform/qt/qt_run_platform.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include "platform/posix_child_process.h"

namespace vel {
namespace {

class QtRepeatingTimer final : public RepeatingTimer {
 public:
  void Start(int periodMs, std::function<void()> tick) override {
    timer_.stop();
    QObject::disconnect(connection_);
    connection_ = QObject::connect(&timer_, &QTimer::timeout, [tick = std::move(tick)] { tick(); });
    timer_.start(periodMs);
  }
  void Stop() override {
    timer_.stop();
    QObject::disconnect(connection_);
  }
  bool Active() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  QMetaObject::Connection connection_;
};

class QtReadableWatch final : public ReadableWatch {
 public:
  QtReadableWatch(int descriptor, std::function<void()> ready)
      : notifier_(descriptor, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [ready = std::move(ready)] { ready(); });
  }
  void Stop() override { notifier_.setEnabled(false); }

 private:
  QSocketNotifier notifier_;
};

// The engine followed by waitpid, which tells the signal that ended it,
// and watched through a process descriptor so that its end is noticed at
// once rather than at the next tick. Where the kernel offers no process
// descriptors, no notice comes and the owner's poll finds the end.
class QtFollowedProcess final : public ChildProcess {
 public:
  ~QtFollowedProcess() override {
    notifier_.reset();
    if (descriptor_ >= 0) ::close(descriptor_);
  }

  bool Start(const std::string& program, const std::vector<std::string>& arguments,
             std::string* error) override {
    if (!process_.Start(program, arguments, error)) return false;
    descriptor_ = static_cast<int>(::syscall(SYS_pidfd_open, process_.ProcessId(), 0));
    Watch();
    return true;
  }
  bool Running() override { return process_.Running(); }
  ProcessEnd End() override { return process_.End(); }
  void Terminate() override { process_.Terminate(); }
  void Kill() override { process_.Kill(); }
  void SetEndNotice(std::function<void()> notice) override {
    notice_ = std::make_shared<std::function<void()>>(std::move(notice));
    Watch();
  }

 private:
  void Watch() {
    if (descriptor_ < 0 || !notice_ || notifier_) return;
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
      notifier_->setEnabled(false);
      // Queued, outside the notifier's own signal: the notice may destroy
      // this process. A notice replaced or a process destroyed before the
      // call leaves nothing to call.
      std::weak_ptr<std::function<void()>> notice = notice_;
      QTimer::singleShot(0, [notice] {
        if (const auto alive = notice.lock()) {
          const std::function<void()> call = *alive;
          if (call) call();
        }
      });
    });
  }

  PosixChildProcess process_;
  int descriptor_ = -1;
  std::shared_ptr<std::function<void()>> notice_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

class QtBackgroundWork final : public BackgroundWork {
 public:
  QtBackgroundWork(std::function<void()> work, std::function<void()> done)
      : done_(std::move(done)), thread_([this, work = std::move(work)] {
          work();
          // What the work wrote reaches `done` through this flag by the
          // language's own ordering, not only through the toolkit's event
          // queue, whose locks a race checker cannot see.
          finished_.store(true, std::memory_order_release);
          // Queued to the receiver, which lives on the starting thread: a
          // handle destroyed first takes the call with it.
          QMetaObject::invokeMethod(
              &receiver_,
              [this] {
                if (finished_.load(std::memory_order_acquire)) done_();
              },
              Qt::QueuedConnection);
        }) {}
  ~QtBackgroundWork() override {
    if (thread_.joinable()) thread_.join();
  }

 private:
  QObject receiver_;
  std::function<void()> done_;
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace

std::unique_ptr<BackgroundWork> QtRunPlatform::RunInBackground(std::function<void()> work,
                                                               std::function<void()> done) {
  return std::make_unique<QtBackgroundWork>(std::move(work), std::move(done));
}

std::unique_ptr<ChildProcess> QtRunPlatform::MakeProcess() { return std::make_unique<QtFollowedProcess>(); }
std::unique_ptr<RepeatingTimer> QtRunPlatform::MakeTimer() { return std::make_unique<QtRepeatingTimer>(); }
std::unique_ptr<ReadableWatch> QtRunPlatform::WatchReadable(int descriptor, std::function<void()> ready) {
  return std::make_unique<QtReadableWatch>(descriptor, std::move(ready));
}

}  // namespace vel
