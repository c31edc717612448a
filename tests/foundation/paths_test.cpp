/*
 * Pins down the path-text functions with tables of input, expected text and reason, roughly one
 * rule to a row. Macro expansion comes first because GetDirectory, ReplaceExtension and
 * RemoveExtension return expanded folders, whereas GetFolderOfPath leaves a macro as it stands.
 * The fixture fixes the data and program folders while a test runs, so the expected texts do not
 * depend on the machine. Path comparison needs no folders; it stands outside the fixture and is
 * checked in both directions.
 */
#include "foundation/paths.h"

#include <gtest/gtest.h>

#include "tests/foundation/scoped_data_folders.h"

namespace {

using vel::testing::ScopedDataFolders;

// One table row; the reason is printed when the row fails. The literals are escaped, so each
// doubled backslash is a single one in the path.
struct TextCase {
  const char* input;
  const char* expected;
  const char* why;
};

// Folder texts that never touch the disk: the data folder comes from the
// environment, the program folder from the override.
class PathsTest : public ::testing::Test {
 protected:
  // Both folders end in a separator, and the expected texts join them to what follows without
  // adding another.
  ScopedDataFolders folders_{"/data/", {"/prog/", ""}};
};

TEST_F(PathsTest, ExpandFolderMacro) {
  // Only the macro and one separator after it are replaced. "<system>" followed by two backslashes
  // and x.lib becomes "/data/System/", then the second backslash, then x.lib. Separators further
  // on keep their kind, so results may mix '/' and '\'.
  const TextCase cases[] = {
      {"<EXAMPLES>\\", "/data/Examples/", "macros match in any case; the separator is absorbed"},
      {"<examples>\\sub\\", "/data/Examples/sub\\", "what follows the macro is kept"},
      {"<system>\\x.lib", "/data/System/x.lib", "backslash after the macro"},
      {"<system>/x.lib", "/data/System/x.lib", "slash after the macro"},
      {"<System>x.lib", "/data/System/x.lib", "no separator after the macro"},
      {"<system>\\\\x.lib", "/data/System/\\x.lib", "only one separator is absorbed"},
      {"<system>", "/data/System/", "a macro alone gives the folder"},
      {"<default>", "/data/Default/", "Default folder"},
      {"<.>", "/prog/", "<.> is the program folder, not the data folder"},
      {"<.>\\bin\\a.txt", "/prog/bin\\a.txt", "program folder with a sub-path"},
      {"<system", "<system", "'<' without '>' is no macro"},
      {"a<system>b", "a<system>b", "a macro counts only at the start"},
      {"<other>\\x", "<other>\\x", "unknown macro"},
      {"C:\\a\\b.qvs", "C:\\a\\b.qvs", "plain path unchanged"},
      {"", "", "empty text"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(ExpandFolderMacro(c.input), c.expected) << c.input << ": " << c.why;
  }
}

TEST_F(PathsTest, GetFileName) {
  // The name starts after the last '/', '\' or '>', whichever comes latest. Without the '>' rule
  // "<system>model.lib" would come back whole.
  const TextCase cases[] = {
      {"<system>model.lib", "model.lib", "'>' ends a macro like a separator"},
      {"C:\\a\\b.qvs", "b.qvs", "Windows path"},
      {"/home/u/b.qvs", "b.qvs", "Linux path"},
      {"a/b\\c", "c", "mixed separators"},
      {"a\\b/c", "c", "mixed separators, the other way"},
      {"/x", "x", "the first character is a separator too"},
      {"name", "name", "no separator: the whole text"},
      {"C:\\a\\", "", "a folder has no file name"},
      {"", "", "empty text"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(GetFileName(c.input), c.expected) << c.input << ": " << c.why;
  }
}

TEST_F(PathsTest, GetFolderOfPath) {
  // A text without a separator comes back whole, not empty, so a caller cannot take the result for
  // a folder unseen. GetDirectory answers the same bare name with an empty text.
  const TextCase cases[] = {
      {"C:\\a\\b.qvs", "C:\\a\\", "Windows path"},
      {"/home/u/b.qvs", "/home/u/", "Linux path"},
      {"a\\b/c", "a\\b/", "mixed separators"},
      {"a/b\\c", "a/b\\", "mixed separators, the other way"},
      {"/x", "/", "a file in the root folder"},
      {"name", "name", "no separator: the whole text"},
      {"<system>x.lib", "<system>x.lib", "'>' is not a folder separator here"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(GetFolderOfPath(c.input), c.expected) << c.input << ": " << c.why;
  }
}

TEST_F(PathsTest, GetFileExtension) {
  // The last point of the whole text decides, with no regard to separators, so "C:\a.b\c" yields
  // "b\c". ReplaceExtension and RemoveExtension look for the point in the file name only.
  const TextCase cases[] = {
      {"C:\\a\\b.qvs", "qvs", "plain extension"},
      {"x.tar.gz", "gz", "the last point wins"},
      {"C:\\a.b\\c", "b\\c", "a point in a folder name counts"},
      {"noext", "", "no point"},
      {"a.", "", "point at the end"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(GetFileExtension(c.input), c.expected) << c.input << ": " << c.why;
  }
}

TEST_F(PathsTest, GetDirectory) {
  // Expansion comes before the cut: "<system>\sub\m.lib" becomes "/data/System/sub\m.lib" and is
  // then cut after its last separator, the backslash.
  const TextCase cases[] = {
      {"<system>model.lib", "/data/System/", "macro expanded"},
      {"<system>\\sub\\m.lib", "/data/System/sub\\", "macro expanded, sub-folder kept"},
      {"<Examples>/amp.qvs", "/data/Examples/", "macro with a slash"},
      {"C:\\a\\b.qvs", "C:\\a\\", "Windows path"},
      {"/home/u/b.qvs", "/home/u/", "Linux path"},
      {"b.qvs", "", "bare name"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(GetDirectory(c.input), c.expected) << c.input << ": " << c.why;
  }
}

TEST_F(PathsTest, ReplaceExtension) {
  // In "C:\a.x\b" the only point lies before the last separator, so nothing is cut and ".cir" is
  // appended. A point that begins the name counts as part of it, hence ".hidden.cir".
  const TextCase cases[] = {
      {"C:\\a\\b.qvs", "C:\\a\\b.cir", "extension replaced"},
      {"C:\\a\\b", "C:\\a\\b.cir", "extension added"},
      {"C:\\a.x\\b", "C:\\a.x\\b.cir", "a point in the folder is not the name's"},
      {"/home/u/b.qvs", "/home/u/b.cir", "Linux path"},
      {"a.b.c", "a.b.cir", "only the last extension"},
      {"/home/u/.hidden", "/home/u/.hidden.cir", "a leading point is no extension"},
      {"<examples>\\amp.qvs", "/data/Examples/amp.cir", "companion files of macro paths are expanded"},
      {"<system>\\sub\\m.lib", "/data/System/sub\\m.cir", "sub-folder of a macro path kept"},
  };
  for (const TextCase& c : cases) {
    // The new extension is passed without its point; the function supplies it.
    EXPECT_EQ(ReplaceExtension(c.input, "cir"), c.expected) << c.input << ": " << c.why;
  }
}

TEST_F(PathsTest, RemoveExtension) {
  // The same rule for finding the extension as in ReplaceExtension, with the point removed too. A
  // path without an extension is no error and comes back as it was.
  const TextCase cases[] = {
      {"C:\\a\\b.tar.gz", "C:\\a\\b.tar", "only the last extension"},
      {"C:\\a\\b", "C:\\a\\b", "no extension"},
      {"C:\\a.x\\b", "C:\\a.x\\b", "a point in the folder is not the name's"},
      {"/x.y", "/x", "file in the root folder"},
      {"/home/u/.hidden", "/home/u/.hidden", "a leading point is no extension"},
      {"<system>m.lib", "/data/System/m", "macro expanded"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(RemoveExtension(c.input), c.expected) << c.input << ": " << c.why;
  }
}

TEST(ComparePathsTest, UpperCasedWithSeparatorsAlike) {
  struct Case {
    const char* a;
    const char* b;
    // Only the sign of the result is promised, so rows hold -1, 0 or 1.
    int sign;
    const char* why;
  };
  // Folding to upper case fixes the order of the characters between the two letter ranges: '_'
  // (0x5F) follows 'Z' (0x5A) but would precede 'z' (0x7A). Likewise '/' (0x2F) would sort before
  // '0' (0x30), but taken as '\' (0x5C) it sorts after. The division and multiplication signs,
  // 0xF7 and 0xD7 in Windows-1252, lie 0x20 apart like a letter pair, so folding by offset alone
  // would wrongly make them equal.
  const Case cases[] = {
      {"C:\\Lib\\A.LIB", "c:/lib/a.lib", 0, "letter case and separators ignored"},
      {"a\\b", "a/b", 0, "the two separators are one"},
      {"abc", "abd", -1, "ordinary order"},
      {"ab", "abc", -1, "a prefix sorts first"},
      {"a_b", "aZb", 1, "upper-cased: '_' sorts after the letters"},
      {"a/b", "a0", 1, "'/' sorts as '\\', after the digits"},
      {"\xC3\xA9t\xC3\xA9.lib", "\xC3\x89T\xC3\x89.LIB", 0, "accented letters of Windows-1252"},
      {"\xC5\x93", "\xC5\x92", 0, "oe ligature"},
      {"\xC3\xB7", "\xC3\x97", 1, "division and multiplication signs are no letters"},
      {"\xFF", "\xFE", 1, "malformed bytes compare as themselves"},
      {"\xC3", "\xC3", 0, "a cut UTF-8 sequence equals itself"},
      {"", "", 0, "empty texts"},
      {"/same/folder/a.txt", "/same/folder/B.txt", -1, "a long shared start, then letter case"},
      {"/same/\xC3\xA9t\xC3\xA9", "/same/\xC3\x89T\xC3\x89", 0, "a shared start, then accented letters"},
      {"/same/\xC3\xA9x", "/same/\xC3\xA9y", -1, "equal accented letters within the shared start"},
      {"/same/folder", "/same/folder/x", -1, "one path the other's start"},
  };
  for (const Case& c : cases) {
    const int forward = ComparePaths(c.a, c.b);
    const int backward = ComparePaths(c.b, c.a);
    // (x > 0) - (x < 0) reduces any result to -1, 0 or 1. Swapping the arguments must flip the
    // sign, which sorting with this function relies on.
    EXPECT_EQ((forward > 0) - (forward < 0), c.sign) << c.a << " vs " << c.b << ": " << c.why;
    EXPECT_EQ((backward > 0) - (backward < 0), -c.sign) << c.b << " vs " << c.a << ": " << c.why;
  }
  // Equality must follow the same folding as the ordering, here with case and separators both
  // differing.
  EXPECT_TRUE(SamePath("/Home/U/X.qvs", "\\home\\u\\x.QVS"));
}

}  // namespace
