// The engine log: CR LF lines that the log pane can show whole.

#include <gtest/gtest.h>

#include "engine/engine_log.h"
#include "tests/support/temp_folder.h"

namespace vel::engine {
namespace {

TEST(EngineLogTest, SplitsLongAndMultiLineTextIntoShortCrLfLines) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("x.log");
  {
    EngineLog log;
    ASSERT_TRUE(log.Open(path));
    log.Line(std::string(5000, 'a'));      // 2046 + 2046 + 908
    log.Line("one\ntwo\r\nthree\r");       // ngspice's own line ends
    log.Line(std::string(2046, 'b'));      // exactly the limit: one line
  }
  const std::string expected = std::string(2046, 'a') + "\r\n" + std::string(2046, 'a') + "\r\n" +
                               std::string(908, 'a') + "\r\n" + "one\r\ntwo\r\nthree\r\n" +
                               std::string(2046, 'b') + "\r\n";
  EXPECT_EQ(vel::testing::ReadFileBytes(path), expected);
}

}  // namespace
}  // namespace vel::engine
