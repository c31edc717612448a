#include "platform/qt/qt_run_platform.h"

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

}  // namespace

// The engine is followed by waitpid, which tells the signal that ended it.
std::unique_ptr<ChildProcess> QtRunPlatform::MakeProcess() { return std::make_unique<PosixChildProcess>(); }
std::unique_ptr<RepeatingTimer> QtRunPlatform::MakeTimer() { return std::make_unique<QtRepeatingTimer>(); }
std::unique_ptr<ReadableWatch> QtRunPlatform::WatchReadable(int descriptor, std::function<void()> ready) {
  return std::make_unique<QtReadableWatch>(descriptor, std::move(ready));
}

}  // namespace vel
