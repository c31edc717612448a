// The one test every name that becomes a file name passes.
#include <gtest/gtest.h>

#include <string>

#include "foundation/file_name_check.h"

namespace {

TEST(FileNameCheckTest, NamesThatCannotStandAsAFileNameAreRefused) {
  struct Case {
    std::string name;
    bool safe;
    const char* why;
  };
  const Case cases[] = {
      {"Q2N3904.rrn", true, "an ordinary name"},
      {"My Symbols (old).qvm", true, "blanks and brackets"},
      {"Dioden-Übersicht.lib", true, "letters beyond ASCII"},
      {"", false, "empty"},
      {".", false, "this folder"},
      {"..", false, "the parent folder"},
      {"...", true, "only . and .. are special"},
      {"a/b.lib", false, "a separator"},
      {"a\\b.lib", false, "the other separator"},
      {std::string("a\0b", 3), false, "NUL"},
      {"line\nbreak", false, "a line feed"},
      {"tab\tname", false, "a tab"},
      {"bell\x07", false, "a control character"},
      {"del\x7F", false, "DEL"},
      {std::string(kLongestFileName, 'x'), true, "as long as the file system takes"},
      {std::string(kLongestFileName + 1, 'x'), false, "longer than the file system takes"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeFileName(c.name), c.safe) << c.why;
}

TEST(FileNameCheckTest, ExtensionsCompareIgnoringCase) {
  EXPECT_TRUE(HasFileExtension("/d/Velmoranth.JDB", "jdb"));
  EXPECT_TRUE(HasFileExtension("x.lib", "lib"));
  EXPECT_FALSE(HasFileExtension("x.lib.txt", "lib"));
  EXPECT_FALSE(HasFileExtension("xlib", "lib"));
  EXPECT_FALSE(HasFileExtension("lib", "lib"));
  EXPECT_FALSE(HasFileExtension("", "lib"));
}

}  // namespace
