// The marching read on the engine's real output: xspice runs a transient
// with marching on, listened to as the front end listens, while the reader
// takes the growing file in passes; the arrays must equal a read of the
// finished file. The finished file is also fed to the reader in random
// slices, the way a slow disk would hand it over.

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/protocol/engine_channel.h"
#include "engine/protocol/engine_frame.h"
#include "tests/engine/engine_process.h"
#include "tests/results_reader/raw_read_test_base.h"
#include "tests/support/plot_types.h"

namespace vel::testing {
namespace {

// Drives a TCRawOutputReader by hand over a file that is still growing, then compares its record
// with the one the fixture's whole-file Read fills. Both tests open the stream, set
// MarchingPlotType to the transient and call Pass until three passes after the last write have
// found nothing new, then call FinishRecordRead. Pass keeps its place between calls in plotType_
// and lastPosition_. The deck's 20n step ceiling over 1m gives at least 50,000 time steps, enough
// for the file to be caught half written.
const char kDeck[] =
    "march\nV1 in 0 DC 1 PULSE(0 1 0 1n 1n 1 2)\nR1 in out 1k\nC1 out 0 100n\nR2 out 0 10k\n"
    ".op\n.tran 20n 1m 0 20n\n.end\n";

class EngineMarchingReadTest : public RawReadTest {
 protected:
  void SetUp() override {
    const char* saved = getenv("XDG_RUNTIME_DIR");
    hadRuntime_ = saved != nullptr;
    // Copied before setenv, since the pointer getenv returned may not survive the change.
    if (saved) savedRuntime_ = saved;
    setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
  }
  void TearDown() override {
    // A failed ASSERT leaves the test body early, but TearDown still runs and waits for an engine
    // left running.
    if (process_.pid > 0) process_.Wait(60);
    if (hadRuntime_) setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
  }

  // One marching pass as the run control makes it; true when it moved on.
  bool Pass(TCRawOutputReader& reader, TCRawStream& stream, int64_t length) {
    TCRawReadScope scope;
    bool progressed = false;
    // A negative plotType_ means the reader stands between plots and needs a header first.
    if (plotType_ < 0) {
      const int header = reader.ReadRawHeader(stream, length);
      EXPECT_GE(header, 0);
      if (header < 0) return false;
      // Zero means the header is not complete yet; otherwise the result is the plot type plus one,
      // so type 0 stays distinct from "not yet".
      if (header > 0) {
        plotType_ = header - 1;
        lastPosition_ = 0;
        progressed = true;
      }
    }
    // Not an else: a header taken just above goes on to its values in the same pass.
    if (plotType_ >= 0) {
      const int result = reader.ReadRawValues(stream);
      EXPECT_GE(result, 0);
      if (result < 0) return false;
      // For other plots a result of 1 ends the plot and the next header is due. For the transient
      // the result is a position, so results 0, 40, 40, 90 count as two growing passes, and
      // plotType_ stays put.
      if (plotType_ != kTransient && result == 1) {
        plotType_ = -1;
        progressed = true;
      } else if (plotType_ == kTransient && result > lastPosition_) {
        lastPosition_ = result;
        ++growingPasses_;
        progressed = true;
      }
    }
    return progressed;
  }

  // The whole-file Read must come first, as it fills Record and Values. Both sides come from the
  // same bytes, so the values are compared exactly, without a tolerance.
  void ExpectSameArrays(TCOutputWaveformData& run) {
    for (int type : {kOp, kTransient}) {
      ASSERT_EQ(run.Records[size_t(type)].Signals.size(), Record(type).Signals.size()) << type;
      for (size_t s = 0; s < Record(type).Signals.size(); ++s) {
        EXPECT_EQ(run.Records[size_t(type)].Signals[s].Name, Record(type).Signals[s].Name);
        EXPECT_EQ(run.Records[size_t(type)].Signals[s].Values.values, Values(type, int(s))) << type << " " << s;
      }
    }
  }

  TempFolder runtime_;
  EngineProcess process_;
  bool hadRuntime_ = false;
  std::string savedRuntime_;
  int plotType_ = -1;
  int lastPosition_ = 0;
  int growingPasses_ = 0;
  // Separate from the base's run set, so the whole read made afterwards cannot overwrite the
  // arrays under test.
  TCWaveformDataRuns marched;
};

TEST_F(EngineMarchingReadTest, PassesWhileTheEngineWritesGiveTheArraysOfAWholeRead) {
  const std::string netlist = folder.File("march.cir");
  const std::string output = folder.File("march.out");
  WriteFileBytes(netlist, kDeck);
  std::string error;
  const std::string channelFolder = engine::ChannelFolder(&error);
  ASSERT_FALSE(channelFolder.empty()) << error;
  engine::ChannelListener listener;
  // The socket listens before the engine starts, and its name comes from the same netlist path the
  // engine is given.
  ASSERT_TRUE(listener.Listen(engine::ChannelSocketPath(channelFolder, engine::ChannelNameForNetlist(netlist)), &error))
      << error;
  process_ = StartProcess(XspicePath(), {"-r", output, "-b", netlist}, folder.Path().string());
  engine::FrameStream front = listener.Accept(20000);
  ASSERT_TRUE(front.IsOpen());
  front.Send({8, 1});  // marching on, then start
  front.Send({1, 0});

  // The front end opens the file once the first plot is announced.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  bool announced = false, exited = false;
  while (!announced && std::chrono::steady_clock::now() < deadline) {
    std::vector<engine::Frame> frames;
    const bool open = front.Receive(&frames, 20);
    for (const engine::Frame& frame : frames) {
      announced = announced || frame.code == engine::kReplyRunCode;
      // The exit can arrive in the same batch as the announcement, so it is noted here for the
      // reading loop.
      exited = exited || frame.code == engine::kReplyExited;
    }
    ASSERT_TRUE(open || announced);
  }
  ASSERT_TRUE(announced);

  ASSERT_GE(marched.Attach(1, &owner), 0);
  TCOutputWaveformData& run = *marched.Runs[0];
  TCRawOutputReader reader(run, &services);
  TCRawStream stream;
  const int64_t length = reader.OpenRawFile(stream, output, &marched, 0);
  ASSERT_GT(length, 0);
  run.MarchingPlotType = kTransient;
  int idleAfterExit = 0;
  // Idle passes count only once the exit is known; before that, an empty pass may just mean the
  // engine has not written more.
  while (idleAfterExit < 3) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    const bool progressed = Pass(reader, stream, length);
    if (!exited) {
      std::vector<engine::Frame> frames;
      // After progress it reads on at once; after an idle pass it waits briefly instead of
      // spinning.
      const bool open = front.Receive(&frames, progressed ? 0 : 5);
      for (const engine::Frame& frame : frames) exited = exited || frame.code == engine::kReplyExited;
      // A closed channel also counts as the exit, or the loop would run into the deadline.
      exited = exited || !open;
    } else if (!progressed) {
      ++idleAfterExit;
    }
  }
  reader.FinishRecordRead(0);
  ASSERT_EQ(process_.Wait(), 0);

  // The engine wrote the plot while the reader read it: several passes
  // each found new points.
  EXPECT_GT(growingPasses_, 2);
  ASSERT_TRUE(Read(ReadFileBytes(output), "whole.out")) << owner.lines.size();
  // Keeps two empty or very short reads from passing as equal.
  ASSERT_GT(Values(kTransient, 0).size(), 1000u);
  ExpectSameArrays(run);
}

TEST_F(EngineMarchingReadTest, RandomSlicesOfTheFinishedFileGiveTheArraysOfAWholeRead) {
  WriteFileBytes(folder.File("slices.cir"), kDeck);
  ASSERT_EQ(RunXspice({"-r", folder.File("slices.out"), "-b", folder.File("slices.cir")}, folder.Path().string()), 0);
  const std::string file = ReadFileBytes(folder.File("slices.out"));
  ASSERT_TRUE(Read(file, "whole.out"));
  for (const auto& [maxSlice, seed] : {std::pair<size_t, unsigned>{61, 1}, {4096, 2}, {65536, 3}}) {
    SCOPED_TRACE(maxSlice);
    const std::string growing = folder.File("growing" + std::to_string(seed) + ".out");
    WriteFileBytes(growing, "");
    TCWaveformDataRuns sliced;
    ASSERT_GE(sliced.Attach(1, &owner), 0);
    TCOutputWaveformData& run = *sliced.Runs[0];
    TCRawOutputReader reader(run, &services);
    TCRawStream stream;
    const int64_t length = reader.OpenRawFile(stream, growing, &sliced, 0);
    run.MarchingPlotType = kTransient;
    // The previous round left this at kTransient; lastPosition_ needs no reset, as Pass clears it
    // at each header.
    plotType_ = -1;
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> slice(1, maxSlice);
    size_t written = 0;
    int idle = 0;
    while (idle < 3) {
      const bool progressed = Pass(reader, stream, length);
      if (written < file.size()) {
        // The last slice is cut to what remains: with 100 bytes left, a draw of 4000 writes 100.
        const size_t n = std::min(slice(random), file.size() - written);
        // The stream closes at the end of this block, which flushes the slice before the next pass
        // reads.
        std::ofstream out(growing, std::ios::binary | std::ios::app);
        out.write(file.data() + written, std::streamsize(n));
        written += n;
      } else if (!progressed) {
        ++idle;
      }
    }
    reader.FinishRecordRead(0);
    ExpectSameArrays(run);
  }
}

}  // namespace
}  // namespace vel::testing
