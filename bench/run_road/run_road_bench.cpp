// F5 to the runs loaded, for a transient of about 10^6 points, against
// `ngspice -b -r` on the same netlist (wall time of one run each; goal:
// ratio <= 1.10), and the longest gap between two ticks of a 10 ms timer
// of the same event loop during the run (goal: under 50 ms): the window
// never waits on the engine. The gaps and the time spent inside the
// road's own callbacks are told apart for the engine's run and the load
// of its output.
//
// The netlist is written by a netlister stand-in (the drawn page's
// netlisting is a few milliseconds of a run of seconds).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/support/engine_bench.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "platform/qt/qt_run_platform.h"
#include "simulation/run/run_road.h"
#include "bench/run_road/timed_run_platform.h"

namespace {

const char kDeck[] =
    "rc ladder\r\nV1 in 0 SIN(0 1 10k)\r\nR1 in n1 1k\r\nC1 n1 0 1n\r\nR2 n1 n2 1k\r\nC2 n2 0 1n\r\n"
    "R3 n2 n3 1k\r\nC3 n3 0 1n\r\n.tran 1n 1m 0 1n\r\n.end\r\n";

using vel::bench::SecondsSince;

// This thread's time on a processor and its time waiting in the run queue
// for one (ns), as the kernel counts them; zeros where it does not.
struct ThreadClock {
  long long onCpu = 0;
  long long waiting = 0;
};
ThreadClock ReadThreadClock() {
  ThreadClock clock;
  if (std::FILE* file = std::fopen("/proc/thread-self/schedstat", "r")) {
    if (std::fscanf(file, "%lld %lld", &clock.onCpu, &clock.waiting) != 2) clock = ThreadClock{};
    std::fclose(file);
  }
  return clock;
}

// Where the window's thread spent the longest gap of a phase.
struct GapAccount {
  long long gapMs = 0;
  double onCpuMs = 0;
  double waitingMs = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  vel::QtRunPlatform qtPlatform;
  // The phase now: the engine's run until its end is handled, then the
  // load of its output (and anything after the run).
  vel::TCRunRoad* phaseRoad = nullptr;
  const auto phaseNow = [&phaseRoad] {
    return phaseRoad != nullptr && (phaseRoad->IsLoading() || !phaseRoad->IsRunActive()) ? 1 : 0;
  };
  vel::bench::TimedRunPlatform platform(qtPlatform, phaseNow);
  vel::bench::EngineBenchSetting setting("road-bench", platform);
  setting.UseDeck([](const std::string&) { return std::string(kDeck); });
  int result = 0;
  {
    HeadlessSchematicTemplate schematicTemplate;
    TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
    doc->SetupWorkingFiles(setting.File("ladder.qvs"));
    auto& road = static_cast<vel::TCRunRoad&>(*doc->GetRunner());

    // The probe: a 10 ms timer of the same loop; its longest gap, over
    // all and in each phase (the phase the gap began in).
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    double longestGapAt = 0;
    qint64 longestPhaseGap[2] = {0, 0};
    // Of each phase's longest gap: how long the thread ran, and how long
    // it was ready to run but waited for a processor (a loaded machine).
    GapAccount phaseGap[2];
    int phaseBefore = 0;
    ThreadClock clockBefore = ReadThreadClock();
    QTimer probe;
    auto start = std::chrono::steady_clock::now();
    QObject::connect(&probe, &QTimer::timeout, [&] {
      const qint64 gap = sinceTick.restart();
      const ThreadClock clock = ReadThreadClock();
      if (gap > longestGap) {
        longestGap = gap;
        longestGapAt = SecondsSince(start);
      }
      if (gap > longestPhaseGap[phaseBefore]) {
        longestPhaseGap[phaseBefore] = gap;
        phaseGap[phaseBefore] = {gap, double(clock.onCpu - clockBefore.onCpu) / 1e6,
                                 double(clock.waiting - clockBefore.waiting) / 1e6};
      }
      clockBefore = clock;
      phaseBefore = phaseNow();
    });
    // The probe runs from before F5: the netlisting and the engine's start
    // are steps of the same loop.
    sinceTick.start();
    probe.start(10);
    start = std::chrono::steady_clock::now();
    phaseRoad = &road;
    road.Run(doc->GetFirstView(), true);
    // F5 itself (netlist, working files, the engine's start) is a step of
    // the loop too, though not one of the road's callbacks.
    const double runCallMs = SecondsSince(start) * 1000.0;
    double engineEnded = 0;
    while (road.IsRunActive()) {
      // Blocks until the next event (the probe ticks every 10 ms): a loop
      // that spins would take the engine's processor time.
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      if (engineEnded == 0 && !road.HasLiveEngine()) engineEnded = SecondsSince(start);
    }
    const double ours = SecondsSince(start);
    // One more tick of the probe: the gap over the run's last step counts.
    int ticks = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] { ++ticks; });
    while (ticks == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    probe.stop();
    const TCOutputWaveformData* run = doc->Data().m_runs.GetRun(0);
    const bool loaded = run != nullptr && run->HasRecord(3);
    const double theirs =
        vel::bench::ProgramSeconds({"/usr/bin/ngspice", "-b", "-r", setting.File("theirs.raw"),
                                    setting.File("ladder.cir")});
    if (!loaded || theirs <= 0) {
      std::printf("run road bench: a run failed (loaded %d, ngspice %.3f s)\n", int(loaded), theirs);
      result = 1;
    } else {
      const double ratio = ours / theirs;
      std::printf("F5 to runs loaded: %.3f s; ngspice -b -r: %.3f s; ratio %.3f, goal <= 1.10: %s\n", ours, theirs,
                  ratio, ratio <= 1.10 ? "met" : "NOT met");
      std::printf("  of which: engine process ended at %.3f s, then %.3f s to the runs loaded\n", engineEnded,
                  ours - engineEnded);
      std::printf("longest gap between timer ticks: %lld ms, goal < 50 ms: %s (it ended at %.3f s)\n",
                  static_cast<long long>(longestGap), longestGap < 50 ? "met" : "NOT met", longestGapAt);
      std::printf("  F5 itself (netlist, working files, engine start): %.1f ms\n", runCallMs);
      const char* names[2] = {"engine running", "output load"};
      for (int phase = 0; phase < 2; ++phase) {
        const vel::bench::TimedRunPlatform::PhaseTimes& times = platform.Times(phase);
        std::printf("  %-15s longest gap %lld ms (goal < 50 ms: %s); inside the road's callbacks %.1f ms in %d calls, "
                    "longest %.1f ms\n",
                    names[phase], static_cast<long long>(longestPhaseGap[phase]),
                    longestPhaseGap[phase] < 50 ? "met" : "NOT met", times.totalMs, times.calls, times.longestMs);
        const GapAccount& gap = phaseGap[phase];
        std::printf("  %-15s over that gap the window's thread ran %.1f ms, waited %.1f ms for a processor, "
                    "slept or blocked %.1f ms\n",
                    "", gap.onCpuMs, gap.waitingMs, double(gap.gapMs) - gap.onCpuMs - gap.waitingMs);
      }
    }
    phaseRoad = nullptr;
  }
  return result;
}
