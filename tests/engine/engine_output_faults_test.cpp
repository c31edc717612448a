// The engine program's raw output when the file system or the process
// around it misbehaves: writes that fail, paths that are not regular
// files, ends by signal; and the names and values both of its roads write.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "engine/raw_output_file.h"
#include "tests/engine/engine_process.h"
#include "tests/engine/raw_test_reader.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

const char kLongCircuit[] = "long\nV1 in 0 PULSE(0 10 0 1u 1u 1m 2m)\nR1 in out 1k\nR2 out 0 1k\nC1 out 0 1n\n";
// 3 vectors and the time over 200,000 points: 6.4 MB of binary values.
const std::string kLongTransientDeck = std::string(kLongCircuit) + ".tran 10n 2m 0 10n\n";

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The bytes in `files` and in the files of `folder`.
uintmax_t WrittenBytes(const std::vector<std::string>& files, const std::string& folder) {
  std::error_code ignored;
  uintmax_t bytes = 0;
  for (const std::string& file : files) {
    const uintmax_t size = std::filesystem::file_size(file, ignored);
    if (!ignored) bytes += size;
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    const uintmax_t size = std::filesystem::file_size(entry.path(), ignored);
    if (!ignored) bytes += size;
  }
  return bytes;
}

// Every plot holds as many whole points as its count says.
void ExpectConsistent(const RawFile& raw, const std::string& why) {
  EXPECT_EQ(raw.error, "") << why;
  for (const RawPlot& plot : raw.plots) {
    EXPECT_EQ(static_cast<size_t>(plot.declared_points), plot.Points()) << why << " " << plot.plot_name;
    EXPECT_GT(plot.declared_points, 0) << why << " " << plot.plot_name;
  }
}

class EngineOutputFaultsTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  std::string Folder() const { return folder_.Path().string(); }
  // A private temporary folder for the engine's scratch files.
  std::string TempDir() {
    const std::filesystem::path temp = folder_.Path() / "tmp";
    std::filesystem::create_directories(temp);
    return temp.string();
  }
};

TEST_F(EngineOutputFaultsTest, AFailedWriteEndsTheRunWithAnErrorAndKeepsTheWholePoints) {
  struct Case {
    const char* why;
    std::string deck;
    const char* raw;
    long limit;
  };
  const std::vector<Case> cases = {
      {"ngspice writes the raw output itself", kLongTransientDeck + ".end\n", "lim.out", 1 << 20},
      {"ngspice writes a scratch file", kLongTransientDeck + ".end\n", "lim run.out", 1 << 20},
      {"the engine writes point by point", kLongTransientDeck + ".four 1k v(out)\n.end\n", "lim4.out",
       1 << 20},
      {"a kept noise plot", "noise\nV1 in 0 DC 0 AC 1\nR1 in out 1k\nR2 out 0 1k\n.noise v(out) V1 dec 3000 1 1G\n.end\n",
       "noise.out", 64 << 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string temp = TempDir();
    WriteFileBytes(folder_.File("lim.cir"), c.deck);
    EngineProcess process = StartLimitedProcess(XspicePath(), {"-r", folder_.File(c.raw), "-b", folder_.File("lim.cir")},
                                                Folder(), c.limit, temp);
    EXPECT_EQ(process.Wait(), 2);
    const std::string log = ReadFileBytes(folder_.File("lim.log"));
    EXPECT_NE(log.find("Error: cannot write the raw output " + folder_.File(c.raw)), std::string::npos) << log;
    EXPECT_NE(log.find("File too large"), std::string::npos) << log;
    EXPECT_EQ(log.find("Simulation complete"), std::string::npos) << log;
    const RawFile raw = ReadRawFile(folder_.File(c.raw));
    ExpectConsistent(raw, c.why);
    for (const RawPlot& plot : raw.plots) {
      // The whole points before the limit: the run's start, not its end.
      if (plot.plot_name != "Transient Analysis") continue;
      EXPECT_GT(plot.Points(), 1000u);
      EXPECT_LT(plot.Real("time", plot.Points() - 1), 2e-3);
    }
    EXPECT_TRUE(FolderEntries(temp).empty());
    std::filesystem::remove(folder_.File(c.raw));
  }
}

// A re-run whose output the disk refuses fails alone: the re-runs after
// it still run and write whole files, and the engine ends with the file
// fault's code. The engine writes these runs point by point (Fourier), in
// its own thread, where ngspice's run cannot be left halfway.
TEST_F(EngineOutputFaultsTest, AFailedWriteInAReRunFailsThatReRunAloneAndTheNextStillRuns) {
  // The main run and the second re-run stay under the limit; the first
  // re-run's 200,000 points do not.
  WriteFileBytes(folder_.File("lim.cir"), std::string("long\n.param tstop=200u\n") + (kLongCircuit + 5) +
                                             ".tran 10n {tstop} 0 10n\n.four 10k v(out)\n.ReRuns runs.rrn\n.end\n");
  WriteFileBytes(folder_.File("runs.rrn"),
                 ".rerun big\r\nSchParams 2m tstop\r\n.rrend\r\n.rerun small\r\nSchParams 120u tstop\r\n.rrend\r\n");
  EngineProcess process = StartLimitedProcess(XspicePath(), {"-r", folder_.File("lim.out"), "-b", folder_.File("lim.cir")},
                                              Folder(), 1 << 20, TempDir());
  EXPECT_EQ(process.Wait(), 2);
  const std::string log = ReadFileBytes(folder_.File("lim.log"));
  const size_t refused = log.find("Error: cannot write the raw output " + folder_.File("lim1.out") + ": File too large");
  ASSERT_NE(refused, std::string::npos) << log;
  EXPECT_NE(log.find("Re-run 1 failed: no output written", refused), std::string::npos) << log;
  EXPECT_NE(log.find("Re-run 2: small", refused), std::string::npos) << log;
  EXPECT_EQ(log.find("Simulation complete"), std::string::npos) << log;
  for (const auto& [file, stop] : {std::pair<const char*, double>{"lim.out", 200e-6}, {"lim2.out", 120e-6}}) {
    SCOPED_TRACE(file);
    const RawFile raw = ReadRawFile(folder_.File(file));
    ExpectConsistent(raw, file);
    ASSERT_FALSE(raw.plots.empty());
    const RawPlot& plot = raw.plots[0];
    ASSERT_EQ(plot.plot_name, "Transient Analysis");
    EXPECT_NEAR(plot.Real("time", plot.Points() - 1), stop, stop * 1e-9);
  }
}

// A device as the output path is refused on sight: the path is only
// looked at, never opened.
TEST(RawOutputFileTest, ADevicePathIsRefused) {
  EXPECT_EQ(vel::engine::RefusedOutputKind("/dev/null", nullptr), "a character device");
}

// The output file's mode is what the user's umask leaves of 0666.
TEST(RawOutputFileTest, TheOutputFileHonoursTheUmask) {
  TempFolder folder;
  for (const mode_t mask : {mode_t{077}, mode_t{022}}) {
    const mode_t old_mask = umask(mask);
    std::string error;
    const int fd = vel::engine::CreateOutputFile(folder.File("u.out"), &error);
    umask(old_mask);
    ASSERT_GE(fd, 0) << error;
    struct stat st {};
    ASSERT_EQ(fstat(fd, &st), 0);
    close(fd);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
  }
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"u.out"});
}

TEST_F(EngineOutputFaultsTest, AnOutputPathThatIsNoRegularFileIsRefusedAndLeftAlone) {
  WriteFileBytes(folder_.File("net.cir"), "net\nV1 in 0 DC 10\nR1 in 0 1k\n.op\n.end\n");
  WriteFileBytes(folder_.File("target.txt"), "precious");
  std::filesystem::create_symlink(folder_.File("target.txt"), folder_.File("link.out"));
  ASSERT_EQ(mkfifo(folder_.File("fifo.out").c_str(), 0600), 0);
  std::filesystem::create_directories(folder_.Path() / "folder.out");
  struct Case {
    std::string raw;
    const char* kind;
  };
  const std::vector<Case> cases = {
      {folder_.File("link.out"), "a symbolic link"},
      {folder_.File("fifo.out"), "a FIFO"},
      {folder_.File("folder.out"), "a folder"},
  };
  const std::vector<std::string> before = FolderEntries(folder_.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(RunXspice({"-r", c.raw, "-b", folder_.File("net.cir")}, Folder()), 2);
    const std::string log = ReadFileBytes(folder_.File("net.log"));
    EXPECT_NE(log.find("Error: the raw output " + c.raw + " is " + c.kind), std::string::npos) << log;
  }
  EXPECT_EQ(ReadFileBytes(folder_.File("target.txt")), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(folder_.File("link.out")));
  EXPECT_TRUE(std::filesystem::is_fifo(folder_.File("fifo.out")));
  // A re-run's output is held to the same rule: its block fails, the FIFO
  // stays.
  WriteFileBytes(folder_.File("rr.cir"), "rr\nV1 in 0 DC 10\nR1 in 0 1k\n.ReRuns runs.rrn\n.op\n.end\n");
  WriteFileBytes(folder_.File("runs.rrn"), ".rerun R1 high\r\nR1 3k R \r\n.rrend\r\n");
  ASSERT_EQ(mkfifo(folder_.File("rr1.out").c_str(), 0600), 0);
  EXPECT_EQ(RunXspice({"-r", folder_.File("rr.out"), "-b", folder_.File("rr.cir")}, Folder()), 1);
  EXPECT_NE(ReadFileBytes(folder_.File("rr.log")).find("Error: the raw output " + folder_.File("rr1.out") + " is a FIFO"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::is_fifo(folder_.File("rr1.out")));
  // The log beside the netlist is held to it too: a link there is not
  // followed.
  std::filesystem::create_symlink(folder_.File("target.txt"), folder_.File("ln.log"));
  WriteFileBytes(folder_.File("ln.cir"), "ln\nV1 in 0 DC 10\nR1 in 0 1k\n.op\n.end\n");
  EXPECT_EQ(RunXspice({"-r", folder_.File("ln.out"), "-b", folder_.File("ln.cir")}, Folder()), 2);
  EXPECT_TRUE(std::filesystem::is_symlink(folder_.File("ln.log")));
  EXPECT_EQ(ReadFileBytes(folder_.File("target.txt")), "precious");
  EXPECT_FALSE(std::filesystem::exists(folder_.File("ln.out")));
  for (const char* added : {"ln.cir", "ln.log"}) std::filesystem::remove(folder_.File(added));
  for (const char* added : {"rr.cir", "runs.rrn", "rr1.out", "rr.out", "rr.log"}) std::filesystem::remove(folder_.File(added));
  // Only the log joined the folder.
  std::vector<std::string> expected = before;
  expected.push_back("net.log");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(folder_.Path()), expected);
}

TEST_F(EngineOutputFaultsTest, AnExistingOutputIsReplacedNotWrittenThrough) {
  // A second name of the old output keeps the old bytes.
  WriteFileBytes(folder_.File("net.cir"), "net\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.op\n.end\n");
  WriteFileBytes(folder_.File("net.out"), "old results");
  std::filesystem::create_hard_link(folder_.File("net.out"), folder_.File("kept.out"));
  EXPECT_EQ(RunXspice({"-r", folder_.File("net.out"), "-b", folder_.File("net.cir")}, Folder()), 0);
  EXPECT_EQ(ReadFileBytes(folder_.File("kept.out")), "old results");
  const RawFile raw = ReadRawFile(folder_.File("net.out"));
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_NEAR(raw.plots[0].Real("out", 0), 5.0, 1e-12);
  EXPECT_EQ(FolderEntries(folder_.Path()), (std::vector<std::string>{"kept.out", "net.cir", "net.log", "net.out"}));
}

// Until process `pid` has its own handler for `signal` (the "SigCgt" mask of
// /proc/<pid>/status), at most 60 seconds.
void WaitForHandler(pid_t pid, int signal) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const std::string status = "/proc/" + std::to_string(pid) + "/status";
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = ReadFileBytes(status);
    const size_t at = text.find("SigCgt:");
    if (at != std::string::npos && ((std::stoull(text.substr(at + 7), nullptr, 16) >> (signal - 1)) & 1U)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST_F(EngineOutputFaultsTest, AnEndBySignalFinishesTheFileAndLeavesNoTemporaryFile) {
  WriteFileBytes(folder_.File("long.cir"), std::string(kLongCircuit) + ".tran 10n 40m 0 10n\n.end\n");
  struct Case {
    int signal;
    const char* raw;
  };
  const Case cases[] = {{SIGTERM, "t.out"}, {SIGTERM, "t run.out"}, {SIGHUP, "h.out"}, {SIGHUP, "h run.out"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    const std::string temp = TempDir();
    EngineProcess process = StartLimitedProcess(XspicePath(), {"-r", folder_.File(c.raw), "-b", folder_.File("long.cir")},
                                                Folder(), 1L << 40, temp);
    WaitForHandler(process.pid, c.signal);
    // Into the run: ngspice has written some points (to the output or to
    // a scratch file).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (WrittenBytes({folder_.File(c.raw)}, temp) < (1 << 20) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(process.pid, c.signal);
    EXPECT_EQ(process.Wait(), 1);
    EXPECT_NE(ReadFileBytes(folder_.File("long.log")).find("Engine ended by a signal"), std::string::npos);
    const RawFile raw = ReadRawFile(folder_.File(c.raw));
    ExpectConsistent(raw, c.raw);
    ASSERT_EQ(raw.plots.size(), 1u);
    const RawPlot& plot = raw.plots[0];
    // In the reader's names, cut short before the run's end.
    EXPECT_GE(plot.Index("in"), 0);
    EXPECT_LT(plot.Index("v(in)"), 0);
    EXPECT_GT(plot.Points(), 10u);
    EXPECT_LT(plot.Real("time", plot.Points() - 1), 40e-3);
    EXPECT_TRUE(FolderEntries(temp).empty());
    std::filesystem::remove(folder_.File(c.raw));
    EXPECT_EQ(FolderEntries(folder_.Path()), (std::vector<std::string>{"long.cir", "long.log", "tmp"}));
  }
}

// A sensitivity analysis runs in an engine of its own after the operating
// point: an end by signal while it runs keeps the finished operating point
// in the raw output (a ladder of 3000 sections, so that the analysis takes
// long enough to be stopped).
TEST_F(EngineOutputFaultsTest, AnEndBySignalDuringAnAnalysisOfItsOwnKeepsTheFinishedPlots) {
  std::string deck = "ladder\nV1 n0 0 DC 10\n";
  for (int i = 0; i < 3000; ++i) {
    deck += "R" + std::to_string(i) + " n" + std::to_string(i) + " n" + std::to_string(i + 1) + " 1k\n";
    deck += "RG" + std::to_string(i) + " n" + std::to_string(i + 1) + " 0 100k\n";
  }
  WriteFileBytes(folder_.File("ladder.cir"), deck + ".OP\n.SENS V(n1500)\n.END\n");
  const std::string temp = TempDir();
  EngineProcess process = StartLimitedProcess(XspicePath(), {"-r", folder_.File("ladder.out"), "-b", folder_.File("ladder.cir")},
                                              Folder(), 1L << 40, temp);
  WaitForHandler(process.pid, SIGTERM);
  // Until the analysis of its own has started: the engine has a child.
  const std::string children = "/proc/" + std::to_string(process.pid) + "/task/" + std::to_string(process.pid) + "/children";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (ReadFileBytes(children).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(ReadFileBytes(children).empty()) << "the sensitivity analysis never started";
  kill(process.pid, SIGTERM);
  EXPECT_EQ(process.Wait(), 1);
  const RawFile raw = ReadRawFile(folder_.File("ladder.out"));
  ExpectConsistent(raw, "ladder.out");
  ASSERT_EQ(raw.plots.size(), 1u) << raw.error;
  const RawPlot* op = raw.Find("Operating Point");
  ASSERT_NE(op, nullptr);
  EXPECT_NEAR(op->Real("n0", 0), 10.0, 1e-9);
  EXPECT_TRUE(FolderEntries(temp).empty());
}

// The default road (ngspice streams to a file) and the point-by-point road
// (taken here for the Fourier analysis, as for marching) write the same
// plot.
TEST_F(EngineOutputFaultsTest, BothRoadsNameAndFillPlotsAlike) {
  const std::string bridge =
      "V1 in 0 PULSE(0 5 0 1n 1n 5u 10u)\nA1 [in in] [d1 d2] adc\n.model adc adc_bridge(in_low=1 in_high=2)\n"
      "A3 [d1 d2] [a1 a2] dac\n.model dac dac_bridge(out_high=5)\nR1 a1 0 1k\nR2 a2 0 2k\n.tran 1u 20u\n";
  const std::string ac = "V2 x 0 DC 0 AC 1\nR3 x y 1k\nC3 y 0 1u\n.ac dec 5 10 10k\n";
  WriteFileBytes(folder_.File("plain.cir"), "bridge\n" + bridge + ac + ".end\n");
  WriteFileBytes(folder_.File("points.cir"), "bridge\n" + bridge + ac + ".four 100k v(a1)\n.end\n");
  ASSERT_EQ(RunXspice({"-r", folder_.File("plain.out"), "-b", folder_.File("plain.cir")}, Folder()), 0);
  ASSERT_EQ(RunXspice({"-r", folder_.File("plain ac.out"), "-b", folder_.File("plain.cir")}, Folder()), 0);
  ASSERT_EQ(RunXspice({"-r", folder_.File("points.out"), "-b", folder_.File("points.cir")}, Folder()), 0);
  const RawFile files[] = {ReadRawFile(folder_.File("plain.out")), ReadRawFile(folder_.File("plain ac.out")),
                           ReadRawFile(folder_.File("points.out"))};
  for (const RawFile& raw : files) {
    ASSERT_EQ(raw.error, "");
    const RawPlot* tran = raw.Find("Transient Analysis");
    ASSERT_NE(tran, nullptr);
    // Two currents of one device, each by its own name.
    EXPECT_EQ(tran->names, files[2].Find("Transient Analysis")->names);
    ASSERT_GE(tran->Index("a3_0#branch"), 0);
    ASSERT_GE(tran->Index("a3_1#branch"), 0);
    // At the end the inputs are low: both outputs at 0 V drive no current.
    const size_t last = tran->Points() - 1;
    EXPECT_NEAR(tran->Real("a1", last), 0.0, 1e-6);
    // Mid-pulse both outputs are high: 5 V into 1k and 2k.
    size_t mid = 0;
    while (mid < last && tran->Real("time", mid) < 3e-6) ++mid;
    EXPECT_NEAR(tran->Real("a1", mid), 5.0, 1e-6);
    EXPECT_NEAR(tran->Real("a2", mid), 5.0, 1e-6);
    EXPECT_NE(tran->Real("a3_0#branch", mid), tran->Real("a3_1#branch", mid));
    // The frequency axis of an AC plot is real: its imaginary part is 0.
    const RawPlot* acPlot = raw.Find("AC Analysis");
    ASSERT_NE(acPlot, nullptr);
    ASSERT_GT(acPlot->Points(), 10u);
    for (size_t p = 0; p < acPlot->Points(); ++p) EXPECT_EQ(acPlot->Complex("frequency", p).imag(), 0.0) << p;
    // The RC low pass: 1 / sqrt(1 + (2 pi f RC)^2).
    const double wrc = 2 * M_PI * acPlot->Real("frequency", 0) * 1e-3;
    EXPECT_NEAR(std::abs(acPlot->Complex("y", 0)), 1.0 / std::sqrt(1.0 + wrc * wrc), 1e-9);
  }
}

}  // namespace
}  // namespace vel::testing
