#include "platform/qt/qt_run_platform.h"

#include <QProcess>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace vel {
namespace {

class QtChildProcess final : public ChildProcess {
 public:
  QtChildProcess() {
    // The engine's output goes to its log file; nothing is read from its
    // pipes, so they must not fill up and stall it.
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.setStandardInputFile(QProcess::nullDevice());
  }
  ~QtChildProcess() override {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(2000);
    }
  }

  bool Start(const std::string& program, const std::vector<std::string>& arguments,
             std::string* error) override {
    QStringList words;
    for (const std::string& word : arguments) words << QString::fromStdString(word);
    process_.setProgram(QString::fromStdString(program));
    process_.setArguments(words);
    process_.start(QIODevice::NotOpen);
    if (!process_.waitForStarted(10000)) {
      if (error != nullptr) *error = process_.errorString().toStdString();
      return false;
    }
    return true;
  }
  bool Running() override { return process_.state() != QProcess::NotRunning; }
  ProcessEnd End() override {
    ProcessEnd end;
    end.crashed = process_.exitStatus() == QProcess::CrashExit;
    end.exitCode = end.crashed ? 0 : process_.exitCode();
    return end;
  }
  void Terminate() override {
    if (Running()) process_.terminate();
  }
  void Kill() override {
    if (Running()) process_.kill();
  }
  void SetEndNotice(std::function<void()> notice) override {
    QObject::disconnect(endConnection_);
    // Queued on the process itself: the call comes after the process's own
    // signal has returned, and not at all once the process is destroyed.
    endConnection_ = QObject::connect(
        &process_, &QProcess::finished, &process_, [notice = std::move(notice)] { notice(); },
        Qt::QueuedConnection);
  }

 private:
  QProcess process_;
  QMetaObject::Connection endConnection_;
};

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

std::unique_ptr<ChildProcess> QtRunPlatform::MakeProcess() { return std::make_unique<QtChildProcess>(); }
std::unique_ptr<RepeatingTimer> QtRunPlatform::MakeTimer() { return std::make_unique<QtRepeatingTimer>(); }
std::unique_ptr<ReadableWatch> QtRunPlatform::WatchReadable(int descriptor, std::function<void()> ready) {
  return std::make_unique<QtReadableWatch>(descriptor, std::move(ready));
}

}  // namespace vel
