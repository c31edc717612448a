// The engine driven through its channel by a stand-in for the front end's
// listening end: acknowledge, run codes, pause and continue between whole
// points, stop, parameter changes, and a front end that disappears.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <complex>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <thread>

#include "engine/protocol/engine_channel.h"
#include "engine/protocol/engine_frame.h"
#include "tests/engine/engine_process.h"
#include "tests/engine/raw_test_reader.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

using engine::Frame;

class EngineChannelRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* saved = getenv("XDG_RUNTIME_DIR");
    had_runtime_ = saved != nullptr;
    if (saved) saved_runtime_ = saved;
    setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
  }
  void TearDown() override {
    if (process_.pid > 0) process_.Wait(60);
    if (had_runtime_) setenv("XDG_RUNTIME_DIR", saved_runtime_.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
  }

  // The run's file read back: one plot, whole (its count the points in it).
  void ReadTheRunsOnePlot(RawFile& raw) {
    raw = ReadRawFile(folder_.File("run.out"));
    ASSERT_EQ(raw.error, "");
    ASSERT_EQ(raw.plots.size(), 1u);
    EXPECT_EQ(static_cast<size_t>(raw.plots[0].declared_points), raw.plots[0].Points());
  }

  // Listens as the front end does, then starts the engine on the deck.
  void Start(const std::string& deck, const std::vector<Frame>& buffered = {{1, 0}}, bool batch = true) {
    netlist_ = folder_.File("run.cir");
    WriteFileBytes(netlist_, deck);
    std::string error;
    const std::string channel_folder = engine::ChannelFolder(&error);
    ASSERT_FALSE(channel_folder.empty()) << error;
    ASSERT_TRUE(listener_.Listen(
        engine::ChannelSocketPath(channel_folder, engine::ChannelNameForNetlist(netlist_)), &error))
        << error;
    std::vector<std::string> args = {"-r", folder_.File("run.out"), netlist_};
    if (batch) args.insert(args.begin() + 2, "-b");
    process_ = file_limit_ > 0 ? StartLimitedProcess(XspicePath(), args, folder_.Path().string(), file_limit_, {})
                               : StartProcess(XspicePath(), args, folder_.Path().string());
    front_ = listener_.Accept(20000);
    ASSERT_TRUE(front_.IsOpen());
    for (const Frame& frame : buffered) front_.Send(frame);
  }

  // Reads replies until `code` arrives (true) or the deadline passes.
  bool WaitFor(uint32_t code, int seconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      std::vector<Frame> frames;
      const bool open = front_.Receive(&frames, 20);
      for (const Frame& frame : frames) {
        replies_.push_back(frame);
        if (frame.code == code) return true;
      }
      if (!open) return false;
    }
    return false;
  }
  std::vector<uint32_t> RunCodes() const {
    std::vector<uint32_t> codes;
    for (const Frame& frame : replies_)
      if (frame.code == engine::kReplyRunCode) codes.push_back(frame.value);
    return codes;
  }
  std::string Log() const { return ReadFileBytes(folder_.File("run.log")); }

  TempFolder runtime_;
  TempFolder folder_;
  long file_limit_ = 0;  // bytes a file of the engine may hold (0: no limit)
  std::string netlist_;
  engine::ChannelListener listener_;
  engine::FrameStream front_;
  EngineProcess process_;
  std::vector<Frame> replies_;
  bool had_runtime_ = false;
  std::string saved_runtime_;
};

const char kLongTransient[] =
    "long\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\nC1 out 0 1n\n.tran 10n 2m 0 10n\n.end\n";

// The opening's end of a front end that may change parts while the run goes.
constexpr Frame kAnnounceChanges{engine::kCommandOpeningEnd, engine::kOpeningRealTimeChanges};

// A marching run goes one of two roads, chosen by the opening's end: in
// the engine's own thread, or (real-time changes announced) in ngspice's
// background thread. Pause, stop, faults and a full disk are met on both.
class EngineRoadTest : public EngineChannelRunTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  Frame OpeningEnd() const { return {engine::kCommandOpeningEnd, GetParam()}; }
};

std::string RoadName(const ::testing::TestParamInfo<uint32_t>& info) {
  return info.param == 0 ? "EngineThread" : "RealTimeChanges";
}

TEST_F(EngineChannelRunTest, AcknowledgesAnnouncesEachPlotAndSaysItExited) {
  Start("plots\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.op\n.tran 1u 10u\n.end\n");
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  EXPECT_EQ(replies_.front().code, engine::kReplyAcknowledge);  // on connecting
  EXPECT_EQ(replies_[1].code, engine::kReplyAcknowledge);       // on the start
  EXPECT_EQ(replies_.back().code, engine::kReplyExited);
  // One run code per plot, in file order, never negative.
  EXPECT_EQ(RunCodes(), (std::vector<uint32_t>{13, 3}));
  EXPECT_EQ(process_.Wait(), 0);
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  EXPECT_EQ(raw.error, "");
  EXPECT_EQ(raw.plots.size(), 2u);
}

TEST_P(EngineRoadTest, PauseHoldsWholePointsAndContinueFinishes) {
  Start(kLongTransient, {{1, 0}, {8, 1}, OpeningEnd()});
  ASSERT_TRUE(WaitFor(engine::kReplyRunCode));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  front_.Send({engine::kCommandPause, 0});
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  const std::string first = ReadFileBytes(folder_.File("run.out"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string second = ReadFileBytes(folder_.File("run.out"));
  EXPECT_EQ(first.size(), second.size()) << "the file grew while paused";
  const size_t data = first.find("Binary:\n") + 8;
  ASSERT_NE(data, std::string::npos + 8);
  EXPECT_EQ((first.size() - data) % (4 * 8), 0u) << "a paused file ends inside a point";
  EXPECT_TRUE(process_.Running());
  front_.Send({engine::kCommandContinue, 0});
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  EXPECT_EQ(process_.Wait(), 0);
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.error, "");
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_EQ(static_cast<size_t>(raw.plots[0].declared_points), raw.plots[0].Points());
  EXPECT_NEAR(raw.plots[0].Real("time", raw.plots[0].Points() - 1), 2e-3, 1e-12);
  // Transient progress: the time as a float32, inside the run's span.
  size_t progress = 0;
  for (const Frame& frame : replies_) {
    if (frame.code != engine::kReplyTranTime) continue;
    ++progress;
    const float time = engine::BitsFloat(frame.value);
    EXPECT_GE(time, 0.f);
    EXPECT_LE(time, 2.0001e-3f);
  }
  EXPECT_GT(progress, 0u);
}

TEST_F(EngineChannelRunTest, EachReRunIsAnnouncedBeforeItsPlots) {
  WriteFileBytes(folder_.File("runs.rrn"), ".rerun a\r\nR2 3k R\r\n.rrend\r\n.rerun b\r\nR2 2k R\r\n.rrend\r\n");
  Start("rr\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.ReRuns runs.rrn\n.op\n.end\n");
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  std::vector<std::pair<uint32_t, uint32_t>> sequence;
  for (const Frame& frame : replies_)
    if (frame.code == engine::kReplyRunCode || frame.code == engine::kReplyCurrentRun)
      sequence.emplace_back(frame.code, frame.value);
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {263, 13}, {267, 1}, {263, 13}, {267, 2}, {263, 13}};
  EXPECT_EQ(sequence, expected);
  EXPECT_EQ(process_.Wait(), 0);
}

TEST_F(EngineChannelRunTest, StreamedAndMarchedRunsWriteTheSameFile) {
  // Without marching ngspice streams the run to a file that the engine
  // rewrites; with marching the engine writes each point as it comes. The
  // two roads must give the same raw output.
  const std::string deck =
      "both\nV1 in 0 DC 1 AC 1 SIN(0 1 10k)\nR1 in out 1k\nC1 out 0 10n\nD1 out 0 dm\nR2 out 0 10k\n.model dm d\n"
      ".op\n.dc V1 0 1 0.25\n.ac dec 3 1k 100k\n.tran 1u 200u\n.noise v(out) V1 dec 2 1k 10k\n"
      ".pz in 0 out 0 vol pz\n.sens v(out)\n.end\n";
  WriteFileBytes(folder_.File("plain.cir"), deck);
  ASSERT_EQ(RunXspice({"-r", folder_.File("plain.out"), "-b", folder_.File("plain.cir")}, folder_.Path().string()), 0);
  Start(deck, {{1, 0}, {8, 1}});
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  ASSERT_EQ(process_.Wait(), 0);
  const RawFile streamed = ReadRawFile(folder_.File("plain.out"));
  const RawFile marched = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(streamed.error, "");
  ASSERT_EQ(marched.error, "");
  ASSERT_EQ(streamed.plots.size(), marched.plots.size());
  ASSERT_EQ(streamed.plots.size(), 8u);
  for (size_t p = 0; p < streamed.plots.size(); ++p) {
    const RawPlot& a = streamed.plots[p];
    const RawPlot& b = marched.plots[p];
    ASSERT_EQ(a.plot_name, b.plot_name);
    EXPECT_EQ(a.flags, b.flags) << a.plot_name;
    std::vector<std::string> sorted_a = a.names, sorted_b = b.names;
    std::sort(sorted_a.begin(), sorted_a.end());
    std::sort(sorted_b.begin(), sorted_b.end());
    ASSERT_EQ(sorted_a, sorted_b) << a.plot_name;
    EXPECT_EQ(a.names[0], b.names[0]) << a.plot_name;  // the same axis first
    ASSERT_EQ(a.Points(), b.Points()) << a.plot_name;
    for (const std::string& name : a.names)
      for (size_t i = 0; i < a.Points(); ++i) {
        const std::complex<double> x = a.Complex(name, i), y = b.Complex(name, i);
        EXPECT_NEAR(std::abs(x - y), 0.0, 1e-12 * std::max(1.0, std::abs(x))) << a.plot_name << " " << name << " " << i;
      }
  }
}

// The front end reads a marching run between a pause and a continue at
// every tick, whatever plot the engine is writing: each analysis of the
// run still reaches the file whole, with the values of the same run
// unmarched. The netlists save device quantities as the netlister writes
// them, a source's and a resistor's before a nonlinear device's: ngspice
// hands an AC analysis beside such a save list to no callback, and reads
// the nonlinear device's quantity past its end.
TEST_P(EngineRoadTest, EveryPlotReachesTheFileWhileTheFrontEndPausesAndContinues) {
  struct Case {
    const char* why;
    const char* devices;  // between R1 (in to out) and the save list
    const char* saves;  // the save cards
  };
  const Case cases[] = {
      {"an RC", "C1 out 0 1u\n", ".SAVE all\n.SAVE @V1[i] @R1[i] @C1[i]"},
      {"a diode", "D1 out 0 DX\nC1 out 0 1n\n.model DX D(IS=2.52n N=1.75 CJO=4p)\n",
       ".SAVE all\n.SAVE @V1[i] @R1[i] @D1[id] @D1[p]"},
      {"a bipolar transistor", "Q1 out out 0 QX\n.model QX NPN(BF=100)\n",
       ".SAVE all\n.SAVE @V1[i] @R1[p] @Q1[ic] @Q1[ib]"},
      {"a MOSFET", "M1 out out 0 0 MX\n.model MX NMOS(VTO=0.7 KP=1m)\n", ".SAVE all\n.SAVE @R1[i] @M1[id]"},
      // A chosen list keeps the nodes left out of it out of every plot.
      {"an RC saving a chosen list", "R2 out mid 1k\nC1 mid 0 1u\n", ".SAVE out @V1[i]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string deck = std::string("beside\nV1 in 0 DC 0 AC 1 PULSE(0 1 0 1n 1n 1 2)\nR1 in out 1k\n") +
                             c.devices + c.saves +
                             "\n.op\n.ac dec 20 10 10Meg\n.dc V1 0 1 0.1\n.tran 10u 5m\n.end\n";
    WriteFileBytes(folder_.File("plain.cir"), deck);
    ASSERT_EQ(RunXspice({"-r", folder_.File("plain.out"), "-b", folder_.File("plain.cir")}, folder_.Path().string()),
              0);
    replies_.clear();
    listener_.Close();
    Start(deck,
          {{engine::kCommandStart, 0}, {engine::kCommandMarching, 1}, {engine::kCommandWaitTime, 1}, OpeningEnd()});
    bool exited = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!exited && std::chrono::steady_clock::now() < deadline) {
      front_.Send({engine::kCommandPause, 0});
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      front_.Send({engine::kCommandContinue, 0});
      std::vector<Frame> frames;
      const bool open = front_.Receive(&frames, 100);
      for (const Frame& frame : frames) exited = exited || frame.code == engine::kReplyExited;
      if (!open) break;
    }
    ASSERT_TRUE(exited) << Log();
    EXPECT_EQ(process_.Wait(), 0) << Log();
    const RawFile raw = ReadRawFile(folder_.File("run.out"));
    ASSERT_EQ(raw.error, "");
    const RawFile plain = ReadRawFile(folder_.File("plain.out"));
    ASSERT_EQ(plain.error, "");
    std::vector<std::string> names, plainNames;
    for (const RawPlot& plot : raw.plots) names.push_back(plot.plot_name);
    for (const RawPlot& plot : plain.plots) plainNames.push_back(plot.plot_name);
    // In the unmarched run's order.
    EXPECT_EQ(names, (std::vector<std::string>{"AC Analysis", "DC transfer characteristic", "Operating Point",
                                                "Transient Analysis"}))
        << Log();
    EXPECT_EQ(names, plainNames);
    for (const RawPlot& plot : raw.plots) {
      EXPECT_EQ(static_cast<size_t>(plot.declared_points), plot.Points()) << plot.plot_name;
    }
    // The AC analysis, the operating point and the DC sweep as the
    // unmarched run has them (the transient's steps follow the pauses).
    for (const char* name : {"AC Analysis", "Operating Point", "DC transfer"}) {
      SCOPED_TRACE(name);
      const RawPlot* a = plain.Find(name);
      const RawPlot* b = raw.Find(name);
      ASSERT_NE(a, nullptr);
      ASSERT_NE(b, nullptr);
      ASSERT_EQ(a->names, b->names);
      ASSERT_GT(a->Points(), 0u);
      ASSERT_EQ(a->Points(), b->Points());
      for (const std::string& vector : a->names)
        for (size_t i = 0; i < a->Points(); ++i) {
          const std::complex<double> x = a->Complex(vector, i), y = b->Complex(vector, i);
          if (x == y) continue;  // infinities too
          EXPECT_NEAR(std::abs(x - y), 0.0, 1e-12 * std::max(1.0, std::abs(x))) << vector << " " << i;
        }
    }
    const RawPlot* transient = raw.Find("Transient Analysis");
    ASSERT_NE(transient, nullptr);
    EXPECT_GT(transient->Points(), 100u);
    ASSERT_NE(plain.Find("Transient Analysis"), nullptr);
    EXPECT_EQ(transient->names, plain.Find("Transient Analysis")->names);
  }
}

// A marching run beside device quantities runs its AC analysis in an
// engine of its own ahead of the rest: a stop while that engine works ends
// the run there, as a stop, not as a failed simulation.
TEST_P(EngineRoadTest, AStopWhileTheAcAnalysisRunsApartEndsTheRunAsAStop) {
  Start("apart\nV1 in 0 DC 2 AC 1\nR1 in out 2k\nD1 out 0 DX\nC1 out 0 1n\n.model DX D(IS=2.52n N=1.75)\n"
        ".SAVE all\n.SAVE @V1[i] @D1[id]\n.ac dec 50000 10 10Meg\n.tran 10n 2m 0 10n\n.end\n",
        {{engine::kCommandStart, 0}, {engine::kCommandMarching, 1}, OpeningEnd()});
  ASSERT_TRUE(WaitFor(engine::kReplyAcknowledge));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  front_.Send({engine::kCommandStop, 0});
  ASSERT_TRUE(WaitFor(engine::kReplyExited, 60)) << Log();
  EXPECT_EQ(process_.Wait(20), 0) << Log();
  const std::string log = Log();
  EXPECT_NE(log.find("Simulation stopped"), std::string::npos) << log;
  EXPECT_EQ(log.find("Simulation failed"), std::string::npos) << log;
  EXPECT_EQ(log.find("Simulation complete"), std::string::npos) << log;
  // The transient after it never started.
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.error, "");
  EXPECT_EQ(raw.Find("Transient Analysis"), nullptr) << log;
  EXPECT_TRUE(RunCodes().empty()) << log;
}

TEST_P(EngineRoadTest, FatalSignalWhileMarchingLeavesWholePointsWithTheTrueCount) {
  Start("crash\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\nC1 out 0 1n\n.tran 10n 40m 0 10n\n.end\n",
        {{1, 0}, {8, 1}, OpeningEnd()});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(folder_.File("run.out")) ||
         std::filesystem::file_size(folder_.File("run.out")) < (3u << 20)) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(process_.pid, SIGSEGV);  // what a fault inside ngspice raises
  EXPECT_EQ(process_.Wait(), 1);
  EXPECT_NE(Log().find("Engine fault"), std::string::npos);
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  EXPECT_EQ(raw.error, "");  // no part of a point after the last whole one
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_GT(raw.plots[0].Points(), 0u);
  EXPECT_EQ(static_cast<size_t>(raw.plots[0].declared_points), raw.plots[0].Points());
}

TEST_F(EngineChannelRunTest, DebugRunWaitsForTheStop) {
  Start("debug\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.op\n.end\n", {{1, 0}}, false);
  ASSERT_TRUE(WaitFor(engine::kReplyRunCode));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(process_.Running());
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  EXPECT_EQ(raw.plots.size(), 1u);  // the results are complete while it waits
  front_.Send({engine::kCommandStop, 0});
  ASSERT_TRUE(WaitFor(engine::kReplyExited, 20));
  EXPECT_EQ(process_.Wait(20), 0);
}

TEST_F(EngineChannelRunTest, StopEndsTheRunWithAConsistentFile) {
  // Without marching the run code comes when the plot is complete: the stop
  // goes in while the run is under way.
  Start(kLongTransient);
  ASSERT_TRUE(WaitFor(engine::kReplyAcknowledge));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  front_.Send({engine::kCommandStop, 0});
  ASSERT_TRUE(WaitFor(engine::kReplyExited, 20));
  EXPECT_EQ(process_.Wait(20), 0);
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.error, "");
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_EQ(static_cast<size_t>(raw.plots[0].declared_points), raw.plots[0].Points());
  EXPECT_NE(Log().find("Run stopped by the front end"), std::string::npos);
  // A stop is told as a stop, never as a complete simulation.
  EXPECT_EQ(Log().find("Simulation complete"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Simulation stopped"), std::string::npos) << Log();
}

TEST_F(EngineChannelRunTest, ParameterChangeAltersTheDeviceOfThePausedRun) {
  Start(kLongTransient, {{1, 0}, {8, 1}, kAnnounceChanges});
  ASSERT_TRUE(WaitFor(engine::kReplyRunCode));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  front_.Send({engine::kCommandPause, 0});
  for (const Frame& frame : engine::EncodeBlock(engine::kCommandBlockStart, engine::kBlockParameterChange,
                                                engine::ParameterChangePayload({"r2", 3000.f, 0})))
    front_.Send(frame);
  for (const Frame& frame : engine::EncodeBlock(engine::kCommandBlockStart, engine::kBlockParameterChange,
                                                engine::ParameterChangePayload({"rnone", 1.f, 0})))
    front_.Send(frame);
  // A malformed block: a word with no start.
  front_.Send({engine::kCommandBlockWord, 42});
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  EXPECT_EQ(process_.Wait(), 0);
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.plots.size(), 1u);
  // With R2 = 3k the divider settles at 7.5 V instead of 5 V.
  EXPECT_NEAR(raw.plots[0].Real("out", raw.plots[0].Points() - 1), 7.5, 1e-3);
  const std::string log = Log();
  EXPECT_NE(log.find("Parameter change: r2 = 3000"), std::string::npos) << log;
  EXPECT_NE(log.find("unknown device rnone"), std::string::npos) << log;
  EXPECT_NE(log.find("word without a start"), std::string::npos) << log;
}

TEST_F(EngineChannelRunTest, ParameterChangeSetsAPulseArgumentAndASubSchematicPart) {
  // A pulse that rises at once to 5 V and stays there, over a divider whose
  // lower half sits in a subcircuit instance.
  Start("pulse divider\nV1 in 0 PULSE(0 5 0 1n 1n 1 2)\nR1 in out 1k\nX1 out sub\n"
        ".subckt sub a\nR3 a 0 1k\n.ends\n.tran 10n 2m 0 10n\n.end\n",
        {{1, 0}, {8, 1}, kAnnounceChanges});
  ASSERT_TRUE(WaitFor(engine::kReplyRunCode));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  front_.Send({engine::kCommandPause, 0});
  // Index 1 of a pulse is its second level; R3 of the sub-schematic X1 as
  // the front end names it.
  for (const engine::ParameterChange& change :
       {engine::ParameterChange{"v1", 8.f, 1}, engine::ParameterChange{"r3:x1", 3000.f, 0}})
    for (const Frame& frame :
         engine::EncodeBlock(engine::kCommandBlockStart, engine::kBlockParameterChange,
                             engine::ParameterChangePayload(change)))
      front_.Send(frame);
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  EXPECT_EQ(process_.Wait(), 0);
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.plots.size(), 1u);
  const RawPlot& plot = raw.plots[0];
  const size_t last = plot.Points() - 1;
  // Before: 5 V halved. After: 8 V over 1k and 3k.
  size_t early = 0;
  while (early < last && plot.Real("time", early) < 1e-6) ++early;
  EXPECT_NEAR(plot.Real("out", early), 2.5, 1e-3);
  EXPECT_NEAR(plot.Real("in", last), 8.0, 1e-6);
  EXPECT_NEAR(plot.Real("out", last), 6.0, 1e-3);
  const std::string log = Log();
  EXPECT_NE(log.find("Parameter change: v1 pulse argument 1 = 8"), std::string::npos) << log;
  EXPECT_NE(log.find("Parameter change: r3:x1 = 3000"), std::string::npos) << log;
}

TEST_F(EngineChannelRunTest, FrontEndThatDisappearsStopsTheRun) {
  Start(kLongTransient);
  ASSERT_TRUE(WaitFor(engine::kReplyRunCode));
  front_.Close();
  listener_.Close();
  EXPECT_EQ(process_.Wait(30), 0);
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.error, "");
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_EQ(static_cast<size_t>(raw.plots[0].declared_points), raw.plots[0].Points());
}

TEST_F(EngineChannelRunTest, MarchingKeepsTheOutputBinary) {
  Start("ascii\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.op\n.control\nset filetype=ascii\n.endc\n.end\n",
        {{1, 0}, {8, 1}});
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_TRUE(raw.plots[0].binary);
}

// A front end busy elsewhere accepts and sends its buffered start and
// marching late: the engine still learns it marches before it chooses its
// road.
TEST_F(EngineChannelRunTest, AFrontEndThatSendsLateStillMarches) {
  Start("ascii\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.op\n.control\nset filetype=ascii\n.endc\n.end\n",
        {});
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  front_.Send({engine::kCommandStart, 0});
  front_.Send({engine::kCommandMarching, 1});
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_TRUE(raw.plots[0].binary);
  EXPECT_NE(Log().find("Marching waveforms"), std::string::npos) << Log();
}

// The opening ends at its end frame, not after a quiet spell: a marching
// command sent right behind it comes too late to choose the road, however
// the frames are batched, and the run streams its ascii file.
TEST_F(EngineChannelRunTest, TheOpeningEndsAtItsEndFrame) {
  Start("ascii\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.op\n.control\nset filetype=ascii\n.endc\n.end\n",
        {{engine::kCommandStart, 0}, {engine::kCommandOpeningEnd, 0}, {engine::kCommandMarching, 1}});
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  EXPECT_EQ(process_.Wait(), 0);
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_FALSE(raw.plots[0].binary);
  EXPECT_NEAR(raw.plots[0].Real("out", 0), 5.0, 1e-9);
  EXPECT_EQ(Log().find("Marching waveforms"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Unknown command"), std::string::npos) << Log();
}

// Everything before the end frame is the opening, whichever batch it
// arrives in: the marching command ahead of it still chooses the road.
TEST_F(EngineChannelRunTest, CommandsAheadOfTheOpeningEndChooseTheRoad) {
  Start("ascii\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.op\n.control\nset filetype=ascii\n.endc\n.end\n",
        {{engine::kCommandStart, 0}, {engine::kCommandMarching, 1}, {engine::kCommandOpeningEnd, 0}});
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_TRUE(raw.plots[0].binary);
  EXPECT_NE(Log().find("Marching waveforms"), std::string::npos) << Log();
}

std::vector<Frame> ChangeFrames(const std::vector<engine::ParameterChange>& changes) {
  std::vector<Frame> frames;
  for (const engine::ParameterChange& change : changes) {
    const std::vector<Frame> block = engine::EncodeBlock(engine::kCommandBlockStart, engine::kBlockParameterChange,
                                                         engine::ParameterChangePayload(change));
    frames.insert(frames.end(), block.begin(), block.end());
  }
  return frames;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// Changes the front end buffered before the engine connected reach it
// before ngspice holds a circuit: they wait for it, then act on the run
// from its start, on every analysis of it, the AC analysis too that a
// save list of device quantities sends to an engine of its own ahead of
// the transient; an argument index past the function's own is refused.
TEST_F(EngineChannelRunTest, ParameterChangesSentBeforeTheStartWaitForTheCircuit) {
  // What the changed circuit gives, the divider of 1k and 3k with 100p
  // across 3k: 3/4 and one pole at -1 / (750 ohm 100p).
  enum class Apart { kNone, kAcAhead, kPoleZeroAfter };
  struct Case {
    const char* why;
    const char* analyses;
    Apart apart;
  };
  const Case cases[] = {
      {"a transient", ".tran 1u 20u\n", Apart::kNone},
      {"an AC analysis run apart ahead of the transient",
       ".SAVE all\n.SAVE @V1[i] @R2[i]\n.ac dec 10 1k 10Meg\n.tran 1u 20u\n", Apart::kAcAhead},
      {"a pole-zero analysis run apart after the transient", ".pz in 0 out 0 vol pz\n.tran 1u 20u\n",
       Apart::kPoleZeroAfter},
  };
  constexpr double kPole = -1.0 / (750.0 * 100e-12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    if (process_.pid > 0) process_.Wait(60);
    replies_.clear();
    listener_.Close();
    std::vector<Frame> buffered = ChangeFrames({{"r2", 3000.f, 0},
                                                {"v1", 8.f, 2147483647},
                                                {"v1", 8.f, 12},
                                                {"v1", 8.f, 1}});
    buffered.insert(buffered.begin(), {{1, 0}, {8, 1}});
    Start(std::string("early\nV1 in 0 PULSE(0 5 0 1n 1n 1 2) AC 1\nR1 in out 1k\nR2 out 0 1k\nC1 out 0 100p\n") +
              c.analyses + ".end\n",
          buffered);
    ASSERT_TRUE(WaitFor(engine::kReplyExited)) << Log();
    EXPECT_EQ(process_.Wait(), 0) << Log();
    const RawFile raw = ReadRawFile(folder_.File("run.out"));
    ASSERT_EQ(raw.error, "");
    ASSERT_EQ(raw.plots.size(), c.apart == Apart::kNone ? 1u : 2u) << Log();
    const RawPlot* transient = raw.Find("Transient Analysis");
    ASSERT_NE(transient, nullptr);
    EXPECT_NEAR(transient->Real("time", transient->Points() - 1), 20e-6, 1e-12);
    // 8 V over 1k and 3k from the start.
    EXPECT_NEAR(transient->Real("out", transient->Points() - 1), 6.0, 1e-3);
    if (c.apart == Apart::kAcAhead) {
      const RawPlot* ac = raw.Find("AC Analysis");
      ASSERT_NE(ac, nullptr);
      ASSERT_EQ(ac->Points(), 41u);
      double worst = 0.0;
      for (size_t i = 0; i < ac->Points(); ++i) {
        const double f = ac->Complex("frequency", i).real();
        const std::complex<double> expected = 0.75 / std::complex<double>(1.0, -2.0 * std::numbers::pi * f / kPole);
        worst = std::max(worst, std::abs(ac->Complex("out", i) - expected));
      }
      EXPECT_LT(worst, 1e-9);
    } else if (c.apart == Apart::kPoleZeroAfter) {
      const RawPlot* poles = raw.Find("Pole-Zero Analysis");
      ASSERT_NE(poles, nullptr);
      ASSERT_EQ(poles->Points(), 1u);
      EXPECT_NEAR(poles->Complex("pole(1)", 0).real(), kPole, 1e-6 * -kPole);
      EXPECT_NEAR(poles->Complex("pole(1)", 0).imag(), 0.0, 1e-6 * -kPole);
    }
    const std::string log = Log();
    EXPECT_EQ(Count(log, "Parameter change: r2 = 3000"), 1u) << log;
    EXPECT_EQ(Count(log, "Parameter change: v1 pulse argument 1 = 8"), 1u) << log;
    EXPECT_EQ(Count(log, "the source has no such function argument"), 2u) << log;
    EXPECT_EQ(log.find("argument 12 ="), std::string::npos) << log;
  }
}

// Without marching ngspice runs in the engine's own thread: a buffered
// change is refused with a line, and the run goes on unchanged.
TEST_F(EngineChannelRunTest, AChangeBufferedForAStreamedRunIsRefusedWithALine) {
  std::vector<Frame> buffered = ChangeFrames({{"r2", 3000.f, 0}});
  buffered.insert(buffered.begin(), Frame{1, 0});
  Start("early\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.op\n.end\n", buffered);
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  EXPECT_EQ(process_.Wait(), 0);
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_NEAR(raw.plots[0].Real("out", 0), 5.0, 1e-9);
  EXPECT_NE(Log().find("Parameter change for r2 not applied"), std::string::npos) << Log();
}

// Frames the engine cannot use cost one log line per burst, with their
// count, not one line each.
TEST_F(EngineChannelRunTest, GarbageOnTheChannelIsLoggedOncePerBurst) {
  std::vector<Frame> buffered(20000, Frame{99, 7});
  buffered.push_back({1, 0});
  Start("garbage\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.op\n.end\n", buffered);
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  EXPECT_EQ(process_.Wait(), 0);
  const std::string log = Log();
  // However the bytes were cut into reads, every frame is counted and the
  // lines are few.
  size_t lines = 0, counted = 0;
  for (size_t at = log.find("Unknown command 99"); at != std::string::npos;
       at = log.find("Unknown command 99", at + 1)) {
    ++lines;
    const size_t end = log.find("\r\n", at);
    const std::string line = log.substr(at, end - at);
    const size_t number = line.find("; ");
    counted += number == std::string::npos ? 1 : std::stoul(line.substr(number + 2));
  }
  EXPECT_EQ(counted, 20000u) << log.substr(0, 2000);
  EXPECT_LE(lines, 5u);
}

// A listener whose backlog is full never takes the engine's connection:
// the engine gives up after its time limit and runs without a front end.
TEST_F(EngineChannelRunTest, AFullBacklogLeavesTheEngineToRunAlone) {
  netlist_ = folder_.File("run.cir");
  WriteFileBytes(netlist_, "alone\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.op\n.end\n");
  std::string error;
  const std::string socket_path =
      engine::ChannelSocketPath(engine::ChannelFolder(&error), engine::ChannelNameForNetlist(netlist_));
  ASSERT_TRUE(listener_.Listen(socket_path, &error)) << error;
  std::vector<engine::FrameStream> fillers;
  for (int i = 0; i < 16; ++i) fillers.push_back(engine::ConnectChannel(socket_path, 0));
  ASSERT_FALSE(fillers.back().IsOpen()) << "the backlog did not fill";
  process_ = StartProcess(XspicePath(), {"-r", folder_.File("run.out"), "-b", netlist_}, folder_.Path().string());
  EXPECT_EQ(process_.Wait(60), 0);
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_NEAR(raw.plots[0].Real("out", 0), 5.0, 1e-9);
}

// Only the front end that started the engine has commands buffered for
// it: a listener in another process that says nothing is not waited for.
TEST_F(EngineChannelRunTest, AListenerThatDidNotStartTheEngineIsNotWaitedFor) {
  netlist_ = folder_.File("run.cir");
  WriteFileBytes(netlist_, "other\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.op\n.end\n");
  std::string error;
  const std::string socket_path =
      engine::ChannelSocketPath(engine::ChannelFolder(&error), engine::ChannelNameForNetlist(netlist_));
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    // The other process: listens, takes the engine's connection, says
    // nothing and reads until the engine has gone.
    close(ready[0]);
    engine::ChannelListener listener;
    std::string ignored;
    const char ok = listener.Listen(socket_path, &ignored) ? 1 : 0;
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    engine::FrameStream stream = listener.Accept(60000);
    std::vector<Frame> frames;
    while (stream.Receive(&frames, 1000)) {
    }
    _exit(0);
  }
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  ASSERT_EQ(ok, 1);
  process_ = StartProcess(XspicePath(), {"-r", folder_.File("run.out"), "-b", netlist_}, folder_.Path().string());
  EXPECT_EQ(process_.Wait(60), 0);
  int status = 0;
  EXPECT_EQ(waitpid(other, &status, 0), other);
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_NE(Log().find("did not start this engine"), std::string::npos) << Log();
}

// A streamed DC sweep (no marching) still tells the front end how far the
// sweep has gone, from ngspice's status reports.
TEST_F(EngineChannelRunTest, AStreamedDcSweepReportsItsProgress) {
  Start("sweep\nV1 in 0 DC 0\nR1 in out 1k\nR2 out 0 1k\n.dc V1 0 10 0.00002\n.end\n");
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  std::vector<double> values;
  for (const Frame& frame : replies_)
    if (frame.code == engine::kReplyDCValue) {
      float value = 0;
      std::memcpy(&value, &frame.value, sizeof(value));
      values.push_back(value);
    }
  ASSERT_FALSE(values.empty());
  for (double value : values) {
    EXPECT_GE(value, 0.0);
    EXPECT_LE(value, 10.0);
  }
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// A part of sub-schematic X1 comes as "r3:x1" whichever form the deck
// has: a flat deck holds the element "R3:X1" itself, a hierarchical one
// an instance X1 of a definition holding R3. A name the deck has neither
// way gets a line and changes nothing.
class SubSchematicPartChangeTest : public EngineChannelRunTest {
 protected:
  void RunWithChanges(const char* deck) {
    std::vector<Frame> buffered = ChangeFrames({{"r3:x1", 3000.f, 0}, {"r3:x9", 5.f, 0}});
    buffered.insert(buffered.begin(), {{1, 0}, {8, 1}});
    Start(deck, buffered);
    ASSERT_TRUE(WaitFor(engine::kReplyExited));
    EXPECT_EQ(process_.Wait(), 0);
    const RawFile raw = ReadRawFile(folder_.File("run.out"));
    ASSERT_EQ(raw.plots.size(), 1u);
    const RawPlot& plot = raw.plots[0];
    // 10 V over 1k and 3k.
    EXPECT_NEAR(plot.Real("out", plot.Points() - 1), 7.5, 1e-6);
    const std::string log = Log();
    EXPECT_NE(log.find("Parameter change: r3:x1 = 3000"), std::string::npos) << log;
    EXPECT_NE(log.find("unknown device r3:x9"), std::string::npos) << log;
  }
};

TEST_F(SubSchematicPartChangeTest, AFlatDeckTakesTheElementOfThatName) {
  RunWithChanges("flat\nV1 in 0 DC 10\nR1 in out 1k\nR3:X1 out 0 1k\n.tran 1u 20u\n.end\n");
}

TEST_F(SubSchematicPartChangeTest, AHierarchicalDeckTakesThePartOfTheInstance) {
  RunWithChanges("hier\nV1 in 0 DC 10\nR1 in out 1k\nX1 out sub\n.subckt sub a\nR3 a 0 1k\n.ends\n"
                 ".tran 1u 20u\n.end\n");
}

// A source of a flat sub-schematic keeps the other arguments of its
// function when one of them changes.
TEST_F(SubSchematicPartChangeTest, AFlatSourceChangesOneArgumentOfItsFunction) {
  std::vector<Frame> buffered = ChangeFrames({{"v1:x1", 8.f, 1}});
  buffered.insert(buffered.begin(), {{1, 0}, {8, 1}});
  Start("flat source\nV1:X1 in 0 PULSE(0 5 0 1n 1n 1 2)\nR1 in out 1k\nR2 out 0 1k\n.tran 1u 20u\n.end\n", buffered);
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  EXPECT_EQ(process_.Wait(), 0);
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.plots.size(), 1u);
  const RawPlot& plot = raw.plots[0];
  // The pulse rises within 1 ns to 8 V and stays: 4 V across the divider.
  EXPECT_NEAR(plot.Real("out", plot.Points() - 1), 4.0, 1e-6);
  EXPECT_NE(Log().find("Parameter change: v1:x1 pulse argument 1 = 8"), std::string::npos) << Log();
}

// The front end's pause, change and continue on a marching transient: the
// divider's output is 7.5 V until R2 becomes 1k, then 5 V. The engine waits
// 2 ms after each of its some 400 points, so the pause, sent once the
// engine reports simulated time past the settling of the output, finds the
// run going; the step to 5 V comes after the last time reported before it.
TEST_F(EngineChannelRunTest, AValueChangedWhilePausedActsFromThatPointOn) {
  Start("divider\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 3k\nC1 out 0 1n\n.tran 1u 400u 0 1u\n.end\n",
        {{engine::kCommandStart, 0}, {engine::kCommandMarching, 1}, {engine::kCommandWaitTime, 2}, kAnnounceChanges});
  constexpr double kSettled = 20e-6;
  double reportedBeforePause = 0.0;
  for (int tries = 0; tries < 2000 && reportedBeforePause <= kSettled; ++tries) {
    std::vector<Frame> frames;
    const bool open = front_.Receive(&frames, 50);
    for (const Frame& frame : frames) {
      replies_.push_back(frame);
      if (frame.code == engine::kReplyTranTime) {
        reportedBeforePause = std::max(reportedBeforePause, double(engine::BitsFloat(frame.value)));
      }
    }
    if (!open) break;
  }
  ASSERT_GT(reportedBeforePause, kSettled) << "no progress past the settling time";
  front_.Send({engine::kCommandPause, 0});
  for (const Frame& frame : ChangeFrames({{"r2", 1000.f, 0}})) front_.Send(frame);
  front_.Send({engine::kCommandContinue, 0});
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  EXPECT_EQ(process_.Wait(), 0);
  EXPECT_EQ(Log().find("Pause ignored"), std::string::npos) << Log();
  const RawFile raw = ReadRawFile(folder_.File("run.out"));
  ASSERT_EQ(raw.plots.size(), 1u);
  const RawPlot& plot = raw.plots[0];
  const size_t last = plot.Points() - 1;
  size_t settled = 0;
  while (settled < last && plot.Real("time", settled) < kSettled) ++settled;
  EXPECT_NEAR(plot.Real("out", settled), 7.5, 1e-3);
  EXPECT_NEAR(plot.Real("out", last), 5.0, 1e-3);
  size_t step = settled;
  while (step < last && plot.Real("out", step) > 6.25) ++step;
  ASSERT_LT(step, last) << "no step to 5 V";
  EXPECT_GE(plot.Real("time", step), reportedBeforePause) << "the change acted before the pause";
  for (size_t i = settled; i < step; ++i) EXPECT_NEAR(plot.Real("out", i), 7.5, 1e-3) << i;
  EXPECT_NE(Log().find("Parameter change: r2 = 1000"), std::string::npos) << Log();
}

// Without the announcement ngspice runs in the engine's own thread, which
// cannot be halted for a change: one that comes while the run goes is
// refused with a line, and the run goes on to its end as it was.
TEST_F(EngineChannelRunTest, AChangeThatWasNotAnnouncedIsRefusedAndTheRunGoesOnUnchanged) {
  // Long enough that the change comes while the run goes.
  Start("long\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\nC1 out 0 1n\n.tran 10n 10m 0 10n\n.end\n",
        {{1, 0}, {8, 1}, {engine::kCommandOpeningEnd, 0}});
  ASSERT_TRUE(WaitFor(engine::kReplyRunCode));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  front_.Send({engine::kCommandPause, 0});
  for (const Frame& frame : ChangeFrames({{"r2", 3000.f, 0}})) front_.Send(frame);
  front_.Send({engine::kCommandContinue, 0});
  // The whole long run under the sanitizers takes half a minute on a quiet
  // machine; the limit only keeps a hung engine from hanging the suite.
  ASSERT_TRUE(WaitFor(engine::kReplyExited, 240));
  EXPECT_EQ(process_.Wait(), 0);
  RawFile raw;
  ASSERT_NO_FATAL_FAILURE(ReadTheRunsOnePlot(raw));
  const RawPlot& plot = raw.plots[0];
  EXPECT_NEAR(plot.Real("time", plot.Points() - 1), 10e-3, 1e-12);
  EXPECT_NEAR(plot.Real("out", plot.Points() - 1), 5.0, 1e-3);
  EXPECT_NE(Log().find("Parameter change for r2 not applied"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Parameter change: r2"), std::string::npos) << Log();
}

// Marching: a pause that lasts holds the simulation itself (no progress
// while it lasts, the file unchanged), a continue takes it on from there,
// and a stop ends it with whole points and their true count.
TEST_P(EngineRoadTest, APauseHoldsTheSimulationAndAStopEndsItWhole) {
  Start("slow\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\nC1 out 0 1n\n.tran 10n 40m 0 10n\n.end\n",
        {{1, 0}, {8, 1}, OpeningEnd()});
  const auto drain = [&] {
    std::vector<Frame> frames;
    front_.Receive(&frames, 50);
    replies_.insert(replies_.end(), frames.begin(), frames.end());
  };
  ASSERT_TRUE(WaitFor(engine::kReplyRunCode));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  front_.Send({engine::kCommandPause, 0});
  // The hold before the simulation waits, and replies already on their way.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  drain();
  const std::string before = ReadFileBytes(folder_.File("run.out"));
  const size_t repliesBefore = replies_.size();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  drain();
  const std::string after = ReadFileBytes(folder_.File("run.out"));
  EXPECT_EQ(before.size(), after.size()) << "the file grew while paused";
  for (size_t i = repliesBefore; i < replies_.size(); ++i)
    EXPECT_NE(replies_[i].code, engine::kReplyTranTime) << "progress while paused";
  ASSERT_TRUE(process_.Running());
  front_.Send({engine::kCommandContinue, 0});
  // Progress again, then the stop.
  ASSERT_TRUE(WaitFor(engine::kReplyTranTime, 20));
  front_.Send({engine::kCommandStop, 0});
  ASSERT_TRUE(WaitFor(engine::kReplyExited, 20));
  EXPECT_EQ(process_.Wait(20), 0);
  RawFile raw;
  ASSERT_NO_FATAL_FAILURE(ReadTheRunsOnePlot(raw));
  const RawPlot& plot = raw.plots[0];
  EXPECT_GT(plot.Points(), 1u);
  EXPECT_LT(plot.Real("time", plot.Points() - 1), 40e-3) << "the stop came before the run's end";
  const std::string log = Log();
  EXPECT_NE(log.find("Run stopped by the front end"), std::string::npos) << log;
  EXPECT_NE(log.find("Simulation stopped"), std::string::npos) << log;
  EXPECT_EQ(log.find("Simulation complete"), std::string::npos) << log;
}

// A marching front end asks for a pause before every read and a continue
// after it, from the plot's first point to the run's last: the run still
// writes one plot, once, its times rising from 0 to the stop time.
class PausedThroughoutRunTest : public EngineRoadTest {
 protected:
  // Each pause lasts `pauseMs`: a short one is a marching read's, a long
  // one halts the engine.
  void RunPausedThroughout(const std::string& deck, std::vector<Frame> opening, double stop, int pauseMs) {
    opening.push_back(OpeningEnd());
    Start(deck, opening);
    ASSERT_TRUE(WaitFor(engine::kReplyRunCode));
    // At once: the plot holds its first point at most.
    front_.Send({engine::kCommandPause, 0});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    front_.Send({engine::kCommandContinue, 0});
    bool exited = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!exited && std::chrono::steady_clock::now() < deadline) {
      front_.Send({engine::kCommandPause, 0});
      std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
      front_.Send({engine::kCommandContinue, 0});
      std::vector<Frame> frames;
      const bool open = front_.Receive(&frames, 20);
      for (const Frame& frame : frames) exited = exited || frame.code == engine::kReplyExited;
      if (!open) break;
    }
    // A short run may end before the loop looks: its exit is what counts.
    if (!exited) WaitFor(engine::kReplyExited, 5);
    ASSERT_EQ(process_.Wait(), 0) << Log();
    const std::string bytes = ReadFileBytes(folder_.File("run.out"));
    size_t headers = 0;
    for (size_t at = bytes.find("Plotname:"); at != std::string::npos; at = bytes.find("Plotname:", at + 1))
      ++headers;
    EXPECT_EQ(headers, 1u);
    const RawFile raw = ParseRawBytes(bytes);
    ASSERT_EQ(raw.error, "");
    ASSERT_EQ(raw.plots.size(), 1u);
    const RawPlot& plot = raw.plots[0];
    ASSERT_GT(plot.Points(), 2u);
    EXPECT_EQ(static_cast<size_t>(plot.declared_points), plot.Points());
    EXPECT_EQ(plot.Real("time", 0), 0.0);
    for (size_t i = 1; i < plot.Points(); ++i) {
      ASSERT_GE(plot.Real("time", i), plot.Real("time", i - 1)) << "point " << i;
      ASSERT_LE(plot.Real("time", i), stop * (1 + 1e-9)) << "point " << i;
    }
    EXPECT_NEAR(plot.Real("time", plot.Points() - 1), stop, stop * 1e-9);
    const std::string log = Log();
    EXPECT_EQ(log.find("run starting"), std::string::npos) << log;
    EXPECT_EQ(log.find("Pause ignored"), std::string::npos) << log;
  }
};

TEST_P(PausedThroughoutRunTest, ASlowRunPausedAtItsFirstAndLastPoints) {
  // One millisecond a point: pauses fall on the first and last points.
  RunPausedThroughout("slow\nV1 in 0 PULSE(0 1 0 1n 1n 1 2)\nR1 in out 1k\nC1 out 0 10n\n.tran 1u 300u 0 1u\n.end\n",
                      {{1, 0}, {8, 1}, {12, 1}}, 300e-6, 80);
}

TEST_P(PausedThroughoutRunTest, AFastRunPausedThroughout) {
  RunPausedThroughout("fast\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\nC1 out 0 1n\n.tran 10n 200u 0 10n\n.end\n",
                      {{1, 0}, {8, 1}}, 200e-6, 2);
}

// The disk takes no more while the engine writes a marching run point by
// point: the run ends with the system's reason, exit code 2 and the whole
// points written before, under their true count.
TEST_P(EngineRoadTest, AFailedWriteWhileMarchingEndsTheRunAndKeepsTheWholePoints) {
  file_limit_ = 1 << 20;
  Start(kLongTransient, {{1, 0}, {8, 1}, OpeningEnd()});
  ASSERT_TRUE(WaitFor(engine::kReplyExited));
  EXPECT_EQ(process_.Wait(), 2);
  const std::string log = Log();
  EXPECT_NE(log.find("Error: cannot write the raw output " + folder_.File("run.out")), std::string::npos) << log;
  EXPECT_NE(log.find("File too large"), std::string::npos) << log;
  EXPECT_EQ(log.find("Simulation complete"), std::string::npos) << log;
  RawFile raw;
  ASSERT_NO_FATAL_FAILURE(ReadTheRunsOnePlot(raw));
  const RawPlot& plot = raw.plots[0];
  EXPECT_GT(plot.Points(), 1000u);
  EXPECT_LT(plot.Real("time", plot.Points() - 1), 2e-3);
}

INSTANTIATE_TEST_SUITE_P(BothRoads, EngineRoadTest, ::testing::Values(0u, engine::kOpeningRealTimeChanges), RoadName);
INSTANTIATE_TEST_SUITE_P(BothRoads, PausedThroughoutRunTest, ::testing::Values(0u, engine::kOpeningRealTimeChanges),
                         RoadName);

}  // namespace
}  // namespace vel::testing
