// The engine program's command line, files, exit codes and log.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <thread>

#include "tests/engine/engine_process.h"
#include "tests/engine/raw_test_reader.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

const char kDivider[] = "divider\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.op\n.end\n";

std::vector<std::string> LogLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(at));
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

class EngineProgramTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  std::string Folder() const { return folder_.Path().string(); }
};

TEST_F(EngineProgramTest, EveryCommandLineFormRuns) {
  struct Case {
    const char* why;
    std::vector<std::string> args;
    const char* raw;
  };
  WriteFileBytes(folder_.File("net.cir"), kDivider);
  const std::string net = folder_.File("net.cir");
  const std::vector<Case> cases = {
      {"batch form", {"-r", folder_.File("a.out"), "-b", net}, "a.out"},
      {"status output in front", {"-d", "-r", folder_.File("b.out"), "-b", net}, "b.out"},
      {"debug form without a front end ends at once", {"-r", folder_.File("c.out"), net}, "c.out"},
      {"custom form: own path, netlist, custom words", {XspicePath(), net, "-x", "word"}, "net.out"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(folder_.File(c.raw));
    EXPECT_EQ(RunXspice(c.args, Folder()), 0) << c.why;
    const RawFile raw = ReadRawFile(folder_.File(c.raw));
    EXPECT_EQ(raw.error, "") << c.why;
    ASSERT_EQ(raw.plots.size(), 1u) << c.why;
    EXPECT_NEAR(raw.plots[0].Real("out", 0), 5.0, 1e-12) << c.why;
  }
}

TEST_F(EngineProgramTest, UsageAndFileFaultsExitWithTwo) {
  EXPECT_EQ(RunXspice({}, Folder()), 2);
  EXPECT_EQ(RunXspice({"-r"}, Folder()), 2);
  EXPECT_EQ(RunXspice({"-r", "x.out", "-b", folder_.File("missing.cir")}, Folder()), 2);
  // A raw output that cannot be written: its folder is missing.
  WriteFileBytes(folder_.File("net.cir"), kDivider);
  EXPECT_EQ(RunXspice({"-r", folder_.File("no/such/folder/net.out"), "-b", folder_.File("net.cir")}, Folder()), 2);
  EXPECT_NE(ReadFileBytes(folder_.File("net.log")).find("cannot write the raw output"), std::string::npos);
}

TEST_F(EngineProgramTest, PathsWithBlanksAndShellCharactersAreData) {
  const std::filesystem::path odd = folder_.Path() / "a b;$(touch pwned)&'x'";
  std::filesystem::create_directories(odd);
  WriteFileBytes((odd / "my net.lib").string(), "R2 out 0 1k\n");
  WriteFileBytes((odd / "my net.cir").string(),
                 "odd\nV1 in 0 DC 10\nR1 in out 1k\n.include \"my net.lib\"\n.op\n.end\n");
  EXPECT_EQ(RunXspice({"-r", (odd / "my net.out").string(), "-b", (odd / "my net.cir").string()}, Folder()), 0);
  const RawFile raw = ReadRawFile((odd / "my net.out").string());
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_NEAR(raw.plots[0].Real("out", 0), 5.0, 1e-12);
  EXPECT_TRUE(std::filesystem::exists(odd / "my net.log"));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "pwned"));
}

TEST_F(EngineProgramTest, MissingIncludeReadsAsEmpty) {
  WriteFileBytes(folder_.File("inc.cir"), std::string(kDivider).insert(8, ".INCLUDE inc.lib\n"));
  EXPECT_EQ(RunXspice({"-r", folder_.File("inc.out"), "-b", folder_.File("inc.cir")}, Folder()), 0);
  const std::string log = ReadFileBytes(folder_.File("inc.log"));
  EXPECT_NE(log.find("not found: read as empty"), std::string::npos) << log;
}

// Only the schematic's own include library may be missing; another
// missing file, or a library that includes itself, fails the run with the
// files named once.
TEST_F(EngineProgramTest, AnIncludeFaultFailsTheRunAndNamesTheFiles) {
  WriteFileBytes(folder_.File("self.lib"), ".include self.lib\n.include self.lib\n.include self.lib\n");
  struct Case {
    const char* why;
    const char* card;
    const char* named;
  };
  const Case cases[] = {
      {"a missing library", ".lib \"gone models.lib\" fast\n", "gone models.lib was not found"},
      {"a library that includes itself", ".include self.lib\n", "self.lib -> "},
  };
  for (const Case& c : cases) {
    WriteFileBytes(folder_.File("inc.cir"), std::string(kDivider).insert(8, c.card));
    EXPECT_EQ(RunXspice({"-r", folder_.File("inc.out"), "-b", folder_.File("inc.cir")}, Folder()), 1) << c.why;
    const std::string log = ReadFileBytes(folder_.File("inc.log"));
    const size_t at = log.find(c.named);
    EXPECT_NE(at, std::string::npos) << c.why << "\n" << log;
    EXPECT_EQ(log.find(c.named, at + 1), std::string::npos) << c.why << ": named more than once";
    EXPECT_LT(log.size(), 2000u) << c.why;
  }
}

// Two nets whose names differ only outside ASCII stay two nets, in the
// front end's Windows-1252 and in UTF-8, and the raw output names them
// with the netlist's own bytes.
TEST_F(EngineProgramTest, NetNamesOutsideAsciiStayApart) {
  struct Case {
    const char* encoding;
    std::string e_acute, e_grave;
  };
  const Case cases[] = {
      {"Windows-1252", "\xe9", "\xe8"},
      {"UTF-8", "\xc3\xa9", "\xc3\xa8"},
  };
  for (const Case& c : cases) {
    const std::string a = "v" + c.e_acute, b = "v" + c.e_grave;
    WriteFileBytes(folder_.File("names.cir"), "names " + c.e_acute + "\nV1 " + a + " 0 DC 5\nV2 " + b +
                                                  " 0 DC 2\nR1 " + a + " 0 1k\nR" + c.e_grave + " " + b +
                                                  " 0 1k\n.op\n.end\n");
    EXPECT_EQ(RunXspice({"-r", folder_.File("names.out"), "-b", folder_.File("names.cir")}, Folder()), 0)
        << c.encoding << "\n" << ReadFileBytes(folder_.File("names.log"));
    const RawFile raw = ReadRawFile(folder_.File("names.out"));
    ASSERT_EQ(raw.plots.size(), 1u) << c.encoding;
    EXPECT_NEAR(raw.plots[0].Real(a, 0), 5.0, 1e-12) << c.encoding;
    EXPECT_NEAR(raw.plots[0].Real(b, 0), 2.0, 1e-12) << c.encoding;
  }
}

// A value written with the micro sign is micro, in either encoding:
// 1 V across 2 micro-ohm draws 500 kA.
TEST_F(EngineProgramTest, MicroSignValuesAreMicro) {
  for (const char* micro : {"\xb5", "\xc2\xb5"}) {
    WriteFileBytes(folder_.File("micro.cir"),
                   std::string("micro\nV1 1 0 DC 1\nR1 1 0 2") + micro + "\n.op\n.end\n");
    ASSERT_EQ(RunXspice({"-r", folder_.File("micro.out"), "-b", folder_.File("micro.cir")}, Folder()), 0)
        << ReadFileBytes(folder_.File("micro.log"));
    const RawFile raw = ReadRawFile(folder_.File("micro.out"));
    ASSERT_EQ(raw.plots.size(), 1u);
    EXPECT_NEAR(raw.plots[0].Real("v1#branch", 0), -5e5, 1e-6) << (micro[1] ? "UTF-8" : "Windows-1252");
  }
}

// Start-up scripts beside the schematic and in the home folder never run,
// and the engine's private start folder does not outlive it.
TEST_F(EngineProgramTest, StartUpScriptsOfTheFolderAndTheHomeDoNotRun) {
  TempFolder home, temp;
  WriteFileBytes(folder_.File(".spiceinit"), "shell touch " + folder_.File("folder-script-ran") + "\n");
  WriteFileBytes(home.File(".spiceinit"), "shell touch " + home.File("home-script-ran") + "\n");
  WriteFileBytes(folder_.File("net.cir"), kDivider);
  struct Saved {
    const char* name;
    bool had;
    std::string value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"HOME", "TMPDIR"}) {
    const char* value = getenv(name);
    saved.push_back({name, value != nullptr, value ? value : ""});
  }
  setenv("HOME", home.Path().c_str(), 1);
  setenv("TMPDIR", temp.Path().c_str(), 1);
  const int code = RunXspice({"-r", "net.out", "-b", "net.cir"}, Folder());
  for (const Saved& s : saved) {
    if (s.had) setenv(s.name, s.value.c_str(), 1);
    else unsetenv(s.name);
  }
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("folder-script-ran")));
  EXPECT_FALSE(std::filesystem::exists(home.File("home-script-ran")));
  // Relative paths are still the working folder's.
  const RawFile raw = ReadRawFile(folder_.File("net.out"));
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_NEAR(raw.plots[0].Real("out", 0), 5.0, 1e-12);
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

// A deck's relative data file is the netlist folder's, where the front end
// starts the engine, once ngspice has started in its private folder.
TEST_F(EngineProgramTest, RelativeDataFileBesideTheNetlistIsRead) {
  WriteFileBytes(folder_.File("in.txt"), "0 1\n1 3\n");
  WriteFileBytes(folder_.File("src.cir"),
                 "file source\nA1 %v([out]) src\nR1 out 0 1k\n"
                 ".model src filesource (file=\"in.txt\" amploffset=[0] amplscale=[1])\n"
                 ".tran 0.1 1\n.end\n");
  ASSERT_EQ(RunXspice({"-r", "src.out", "-b", "src.cir"}, Folder()), 0) << ReadFileBytes(folder_.File("src.log"));
  const RawFile raw = ReadRawFile(folder_.File("src.out"));
  ASSERT_EQ(raw.error, "");
  const RawPlot* tran = raw.Find("Transient Analysis");
  ASSERT_NE(tran, nullptr);
  ASSERT_GE(tran->Points(), 2u);
  // The file's ramp from 1 at t = 0 to 3 at t = 1.
  EXPECT_NEAR(tran->Real("out", tran->Points() - 1), 3.0, 1e-6);
}

TEST_F(EngineProgramTest, ParseErrorIsAFailureWithALogLine) {
  WriteFileBytes(folder_.File("bad.cir"), "bad\nV1 in 0 DC 10\nR1 in out\nQ7 a b\n.op\n.end\n");
  EXPECT_EQ(RunXspice({"-r", folder_.File("bad.out"), "-b", folder_.File("bad.cir")}, Folder()), 1);
  const std::string log = ReadFileBytes(folder_.File("bad.log"));
  EXPECT_NE(log.find("The netlist was refused"), std::string::npos) << log;
  // No run happened: the raw file holds no plot.
  EXPECT_TRUE(ReadRawFile(folder_.File("bad.out")).plots.empty());
}

TEST_F(EngineProgramTest, SimulationErrorIsExitOneWithAConsistentFile) {
  // Two sources holding one node at different voltages: the transient's
  // operating point fails.
  WriteFileBytes(folder_.File("fail.cir"), "fail\nV1 a 0 DC 1\nV2 a 0 DC 2\nR1 a 0 1k\n.op\n.tran 10n 3u\n.end\n");
  EXPECT_EQ(RunXspice({"-r", folder_.File("fail.out"), "-b", folder_.File("fail.cir")}, Folder()), 1);
  EXPECT_NE(ReadFileBytes(folder_.File("fail.log")).find("Simulation failed"), std::string::npos);
  const RawFile raw = ReadRawFile(folder_.File("fail.out"));
  EXPECT_EQ(raw.error, "");
  // No plot claims a point it does not hold; a transient without points is
  // not in the file at all.
  for (const RawPlot& plot : raw.plots) {
    EXPECT_EQ(static_cast<size_t>(plot.declared_points), plot.Points());
    EXPECT_GT(plot.declared_points, 0);
  }
}

// Until process `pid` has its own handler for `signal` (the "SigCgt" mask of
// /proc/<pid>/status), at most 60 seconds.
void WaitUntilCatching(pid_t pid, int signal) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const std::string status = "/proc/" + std::to_string(pid) + "/status";
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = ReadFileBytes(status);
    const size_t at = text.find("SigCgt:");
    if (at != std::string::npos) {
      const unsigned long long mask = std::stoull(text.substr(at + 7), nullptr, 16);
      if ((mask >> (signal - 1)) & 1U) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST_F(EngineProgramTest, FatalSignalDuringAStreamedRunKeepsTheWholePointsWithTheirCount) {
  WriteFileBytes(folder_.File("crash.cir"),
                 "crash\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\nC1 out 0 1n\n.tran 10n 40m 0 10n\n.end\n");
  // ngspice writes a plain path itself; a path its command line cannot
  // take goes through a scratch file.
  for (const char* name : {"crash.out", "crash run.out"}) {
    SCOPED_TRACE(name);
    // The wait below reads the log: the last run's must not answer for this one.
    std::filesystem::remove(folder_.File("crash.log"));
    EngineProcess process =
        StartProcess(XspicePath(), {"-r", folder_.File(name), "-b", folder_.File("crash.cir")}, Folder());
    // A fixed wait alone could strike a loaded machine's engine before it
    // catches faults or before its first point: wait for its handler
    // first, then until the raw file ngspice names in the log (the output,
    // or the scratch file that stands in for it) holds points.
    WaitUntilCatching(process.pid, SIGSEGV);
    const auto streamedBytes = [this] {
      const std::string log = ReadFileBytes(folder_.File("crash.log"));
      const std::string mark = "binary raw file \"";
      const size_t at = log.find(mark);
      const size_t end = at == std::string::npos ? at : log.find('"', at + mark.size());
      if (end == std::string::npos) return std::uintmax_t(0);
      std::error_code missing;
      const std::uintmax_t size =
          std::filesystem::file_size(log.substr(at + mark.size(), end - at - mark.size()), missing);
      return missing ? std::uintmax_t(0) : size;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (streamedBytes() < (64u << 10)) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the run wrote no points";
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // What a fault inside ngspice raises.
    kill(process.pid, SIGSEGV);
    EXPECT_EQ(process.Wait(), 1);
    EXPECT_NE(ReadFileBytes(folder_.File("crash.log")).find("Engine fault"), std::string::npos);
    const RawFile raw = ReadRawFile(folder_.File(name));
    EXPECT_EQ(raw.error, "");
    // The points ngspice wrote before the fault are kept, counted truly, in
    // the names and order the reader takes.
    ASSERT_EQ(raw.plots.size(), 1u);
    const RawPlot& plot = raw.plots[0];
    EXPECT_GT(plot.Points(), 10u);
    EXPECT_EQ(static_cast<size_t>(plot.declared_points), plot.Points());
    EXPECT_NEAR(plot.Real("in", plot.Points() - 1), 10.0, 1e-9);
    // The run was cut short: its time axis stops before the end.
    EXPECT_LT(plot.Real("time", plot.Points() - 1), 40e-3);
    // No scratch file is left behind beside the output.
    EXPECT_FALSE(std::filesystem::exists(folder_.File(std::string(name) + ".xspice-part")));
  }
}

TEST_F(EngineProgramTest, LogLinesEndInCrLfAndStayShort) {
  // A long title line comes back in ngspice's messages.
  const std::string title(5000, 't');
  WriteFileBytes(folder_.File("long.cir"), title + "\nV1 in 0 DC 10\nR1 in 0 1k\n.op\n.end\n");
  EXPECT_EQ(RunXspice({"-r", folder_.File("long.out"), "-b", folder_.File("long.cir")}, Folder()), 0);
  const std::string log = ReadFileBytes(folder_.File("long.log"));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
  for (const std::string& line : LogLines(log)) {
    EXPECT_LE(line.size(), 2045u);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\r'), std::string::npos);
  }
  // The raw file's title line stays within the reader's line length.
  const RawFile raw = ReadRawFile(folder_.File("long.out"));
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_EQ(raw.plots[0].title, std::string(1000, 't'));
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

TEST_F(EngineProgramTest, FourierGoesToTheLogAndDistortionPlotsCarryTheReadersNames) {
  WriteFileBytes(folder_.File("four.cir"),
                 "four\nV1 in 0 SIN(0 1 1k) AC 1 DISTOF1 0.1\nR1 in out 1k\nD1 out 0 dmod\n.model dmod d\n"
                 ".tran 10u 2m\n.four 1k v(out)\n.disto dec 2 1k 10k\n.end\n");
  EXPECT_EQ(RunXspice({"-r", folder_.File("four.out"), "-b", folder_.File("four.cir")}, Folder()), 0);
  EXPECT_NE(ReadFileBytes(folder_.File("four.log")).find("Fourier analysis for v(out)"), std::string::npos);
  const RawFile raw = ReadRawFile(folder_.File("four.out"));
  ASSERT_EQ(raw.error, "");
  const RawPlot* second = raw.Find("DISTORTION - 2nd");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->flags, "complex");
  EXPECT_EQ(second->names[0], "frequency");
  EXPECT_NE(raw.Find("DISTORTION - 3rd"), nullptr);
}

TEST_F(EngineProgramTest, PoleZeroAndSensitivityPlotsHoldWhatTheReaderTakes) {
  WriteFileBytes(folder_.File("pz.cir"),
                 "pz\nV1 in 0 DC 1 AC 1\nR1 in out 1k\nC1 out 0 1u\n.pz in 0 out 0 vol pz\n.sens v(out)\n"
                 ".sens v(out) ac lin 3 1k 3k\n.end\n");
  EXPECT_EQ(RunXspice({"-r", folder_.File("pz.out"), "-b", folder_.File("pz.cir")}, Folder()), 0);
  const RawFile raw = ReadRawFile(folder_.File("pz.out"));
  ASSERT_EQ(raw.error, "");
  const RawPlot* pz = raw.Find("Pole-Zero");
  ASSERT_NE(pz, nullptr);
  for (const std::string& name : pz->names)
    EXPECT_TRUE(name.rfind("pole(", 0) == 0 || name.rfind("zero(", 0) == 0) << name;
  EXPECT_NEAR(pz->Complex("pole(1)", 0).real(), -1000.0, 1e-6);  // -1/RC
  size_t sensitivity = 0;
  for (const RawPlot& plot : raw.plots) {
    if (plot.plot_name != "Sensitivity Analysis") continue;
    ++sensitivity;
    // A one-point (DC) sensitivity plot is real; the AC one is complex.
    EXPECT_EQ(plot.flags, plot.Points() < 2 ? "real" : "complex");
  }
  EXPECT_EQ(sensitivity, 2u);
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

TEST_F(EngineProgramTest, ReRunsGoEachIntoTheirOwnFile) {
  WriteFileBytes(folder_.File("rr.cir"),
                 "rr\n.param rv=1k\nV1 in 0 DC 10\nR1 in out {rv}\nR2 out 0 1k\nD1 out 0 dm\n.model dm d is=1e-30 n=100\n"
                 ".ReRuns runs.rrn\n.op\n.end\n");
  WriteFileBytes(folder_.File("strong.lib"), ".model DM d is=1e-3\n");
  // As the front end writes it: CR LF lines, "M" for mega in its values.
  WriteFileBytes(folder_.File("runs.rrn"),
                 ".rerun R2 high\r\nR2 3k R \r\n.rrend\r\n"
                 ".RERUN source and temperature\r\nV1 5 DCVALUE DC\r\n.TEMP 50 \r\n.RREND\r\n"
                 "* a comment\r\n.rerun library\r\n.lib strong.lib\r\n.rrend\r\n"
                 ".rerun mega\r\nR1 1M R \r\n.rrend\r\n"
                 ".rerun parameter\r\nSchParams 3k rv\r\n.rrend\r\n");
  EXPECT_EQ(RunXspice({"-r", folder_.File("rr.out"), "-b", folder_.File("rr.cir")}, Folder()), 0);
  struct Case {
    const char* file;
    double out;
    double tolerance;
  };
  const Case cases[] = {{"rr.out", 5.0, 1e-6},    {"rr1.out", 7.5, 1e-6}, {"rr2.out", 2.5, 1e-6},
                        {"rr3.out", 0.0, 0.0},    {"rr4.out", 10.0 * 1e3 / (1e6 + 1e3), 1e-6},
                        {"rr5.out", 2.5, 1e-6}};
  for (const Case& c : cases) {
    const RawFile raw = ReadRawFile(folder_.File(c.file));
    ASSERT_EQ(raw.plots.size(), 1u) << c.file;
    if (c.tolerance > 0) EXPECT_NEAR(raw.plots[0].Real("out", 0), c.out, c.tolerance) << c.file;
    else EXPECT_LT(raw.plots[0].Real("out", 0), 1.0) << c.file;  // the strong diode clamps the node
  }
  const std::string log = ReadFileBytes(folder_.File("rr.log"));
  EXPECT_NE(log.find("TEMP = 50"), std::string::npos);
  EXPECT_NE(log.find("Re-run 4: mega"), std::string::npos);
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// ngspice runs commands from a comment beginning "*#", from a file whose
// title begins "*ng_script" and from control blocks: none of the netlist's
// or its libraries' text may run one.
TEST_F(EngineProgramTest, CommandsInNetlistTextNeverRun) {
  const std::string marker = folder_.File("marker");
  WriteFileBytes(folder_.File("lib.lib"), "*# shell touch " + marker + "1\n.control\nshell touch " + marker +
                                              "2\n.endc\n.model dm d\n");
  WriteFileBytes(folder_.File("a.cir"), "a\n*# shell touch " + marker + "3\n.include lib.lib\nV1 in 0 DC 1\n"
                                        "R1 in out 1k\nD1 out 0 dm\n.op\n.end\n");
  EXPECT_EQ(RunXspice({"-r", folder_.File("a.out"), "-b", folder_.File("a.cir")}, Folder()), 0);
  EXPECT_NE(ReadFileBytes(folder_.File("a.log")).find("Command line in a comment left out"), std::string::npos);
  WriteFileBytes(folder_.File("b.cir"), "*ng_script\nshell touch " + marker + "4\n.end\n");
  RunXspice({"-r", folder_.File("b.out"), "-b", folder_.File("b.cir")}, Folder());
  for (const char* k : {"1", "2", "3", "4"}) EXPECT_FALSE(std::filesystem::exists(marker + k)) << k;
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// A 1 kHz sine with a quarter-amplitude third harmonic: the Fourier table
// in the log gives 1 and 0.25 and a THD of 25 %, in lines the log pane
// shows (none longer than 2,046 characters, none that its filter drops).
TEST_F(EngineProgramTest, FourierTableInTheLogHoldsTheHarmonics) {
  WriteFileBytes(folder_.File("h3.cir"), "h3\nV1 a 0 SIN(0 1 1k)\nV3 b a SIN(0 0.25 3k)\nR1 b 0 1k\n"
                                          ".tran 2u 2m\n.options reltol=1e-6\n.FOUR 1k v(b)\n.end\n");
  ASSERT_EQ(RunXspice({"-r", folder_.File("h3.out"), "-b", folder_.File("h3.cir")}, Folder()), 0);
  std::map<int, double> magnitude;
  double thd = -1;
  for (const std::string& line : LogLines(ReadFileBytes(folder_.File("h3.log")))) {
    EXPECT_LE(line.size(), 2045u);
    EXPECT_EQ(line.find("data wrote"), std::string::npos);
    const size_t at = line.find("THD: ");
    if (at != std::string::npos) thd = std::stod(line.substr(at + 5));
    int harmonic = 0;
    double frequency = 0, value = 0;
    if (std::sscanf(line.c_str(), "%d %lf %lf", &harmonic, &frequency, &value) == 3 && frequency == harmonic * 1000.0)
      magnitude[harmonic] = value;
  }
  EXPECT_NEAR(magnitude[1], 1.0, 2e-3);
  EXPECT_NEAR(magnitude[3], 0.25, 2e-3);
  EXPECT_NEAR(magnitude[2], 0.0, 2e-3);
  EXPECT_NEAR(thd, 25.0, 0.3);
}

}  // namespace
}  // namespace vel::testing
