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
  // The NUL row gives its length, since a plain literal would end at the NUL and test the harmless
  // name "a". The row with an umlaut has bytes above 0x7F, which a comparison on signed chars
  // would take for control characters.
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

TEST(FileNameCheckTest, NamesMadeSafeKeepTheirExtensionWithinTheLimit) {
  const std::string umlaut = "\xC3\x9C";  // two bytes
  struct Case {
    std::string name;
    std::string extension;
    std::string made;
    const char* why;
  };
  // The rows count bytes against a limit of 255. ".qvs" takes 4 and leaves 251 for the name. 250
  // letters and the two-byte umlaut make 252, so the cut at 251 falls inside the umlaut, which
  // goes whole and leaves 250. With 249 letters the umlaut ends exactly at 251 and stays.
  const Case cases[] = {
      {"Amp", ".qvs", "Amp.qvs", "short: as it was"},
      {std::string(255, 'x'), ".qvs", std::string(251, 'x') + ".qvs", "cut to leave room"},
      {std::string(251, 'x'), ".qvs", std::string(251, 'x') + ".qvs", "just fits"},
      {std::string(300, 'x'), "", std::string(255, 'x'), "no extension"},
      {std::string(250, 'x') + umlaut, ".qvs", std::string(250, 'x') + ".qvs",
       "a character the cut would split goes whole"},
      {std::string(249, 'x') + umlaut, ".qvs", std::string(249, 'x') + umlaut + ".qvs",
       "a character that fits stays"},
      {std::string(300, '\x9C'), ".qvs", std::string(251, '\x9C') + ".qvs",
       "bytes that are no UTF-8 are cut by bytes"},
      {"..", ".qvs", "_.qvs", "dots only"},
      {"a/b", ".qvs", "a_b.qvs", "a separator"},
      {"Amp", "/x", "Amp", "an extension that is no file name is dropped"},
      {"Amp", std::string(255, 'e'), "Amp", "an extension that leaves no room is dropped"},
  };
  for (const Case& c : cases) {
    const std::string made = MakeSafeFileName(c.name, c.extension);
    EXPECT_EQ(made, c.made) << c.why;
    // Each result goes back through the check, so the two functions have to agree on what a file
    // name may be.
    EXPECT_TRUE(IsSafeFileName(made)) << c.why;
  }
}

// Just the part behind the last dot counts, and the wanted extension is passed without its dot. So
// "x.lib.txt" is no "lib", and neither is the bare word "lib", which has no dot.
TEST(FileNameCheckTest, ExtensionsCompareIgnoringCase) {
  EXPECT_TRUE(HasFileExtension("/d/Velmoranth.JDB", "jdb"));
  EXPECT_TRUE(HasFileExtension("x.lib", "lib"));
  EXPECT_FALSE(HasFileExtension("x.lib.txt", "lib"));
  EXPECT_FALSE(HasFileExtension("xlib", "lib"));
  EXPECT_FALSE(HasFileExtension("lib", "lib"));
  EXPECT_FALSE(HasFileExtension("", "lib"));
}

}  // namespace
