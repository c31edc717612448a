// The engine's argument lists: every path one word, whatever it holds.

#include <gtest/gtest.h>

#include "simulation/records/program_options.h"
#include "simulation/run/engine_command_line.h"

namespace {

using Words = std::vector<std::string>;

// Each row sets the three option fields, composes one argument list and compares it element by
// element, so both the splitting into words and their order are checked.
TEST(EngineCommandLineTest, EveryFormIsAnArgumentList) {
  const std::string engine = "/opt/my engine/xspice";
  // The space, `$`, `;`, quotes and accented letter make the comparison fail if a path is split,
  // escaped or quoted on its way into the list.
  const std::string out = "/home/u/a $b;c/\"q\" é/amp.out";
  const std::string net = "/home/u/a $b;c/\"q\" é/amp.cir";
  struct Case {
    const char* why;
    int32_t useDefault;
    int32_t statusWindow;
    bool debug;
    std::string custom;
    // With custom words the engine path is expected inside the arguments too, ahead of the
    // netlist; the default forms carry it in `program` alone. Quotes in custom text group and
    // vanish: `-b "x y"` gives `-b` and `x y`.
    Words expected;
  };
  const Case cases[] = {
      {"default batch run", 1, 0, false, "", {"-r", out, "-b", net}},
      {"the debug run waits: no -b", 1, 0, true, "", {"-r", out, net}},
      {"the status window leads every form", 1, 1, false, "", {"-d", "-r", out, "-b", net}},
      {"custom words without an output get the run's own", 0, 0, false, "-b \"x y\"",
       {engine, net, "-b", "x y", "-r", out}},
      {"custom words naming an output keep it", 0, 1, false, "-r mine.out",
       {"-d", engine, net, "-r", "mine.out"}},
      {"nothing a shell would read is special", 0, 0, false, "$(rm -rf ~); `x`",
       {engine, net, "$(rm", "-rf", "~);", "`x`", "-r", out}},
  };
  for (const Case& c : cases) {
    TCSpiceEngineOptions options;
    options.UseDefaultCommandLine = c.useDefault;
    options.ShowStatusWindow = c.statusWindow;
    options.CommandLine = c.custom;
    const vel::EngineCommandLine line = vel::ComposeEngineCommandLine(options, engine, out, net, c.debug);
    EXPECT_EQ(line.program, engine) << c.why;
    EXPECT_EQ(line.arguments, c.expected) << c.why;
  }
}

TEST(EngineCommandLineTest, TheOptionsEngineOrTheOneBesideTheProgram) {
  TCSpiceEngineOptions options;
  options.EnginePath = "/x/y/xspice";
  EXPECT_EQ(vel::EngineProgramPath(options), "/x/y/xspice");
  // An empty path selects the fallback; only its ending is compared, leaving the folder unchecked.
  options.EnginePath.clear();
  const std::string beside = vel::EngineProgramPath(options);
  EXPECT_TRUE(beside.ends_with("/xspice")) << beside;
}

}  // namespace
