/*
 * Pins down how lines are cut into words and fields, mostly through tables of input, expected
 * result and reason. The word functions share one walk: take the first word, then go on with the
 * rest, so counting, picking the nth word and splitting into a list must agree with each other.
 * SplitFields follows different rules: it fills a table whose slot 0 is the source, and its last
 * slot takes what remains of the line. The other tests cover cutting at a character or at
 * brackets, and rewriting hierarchical signal names.
 */
#include "foundation/words.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// One text with the three answers that must fit together: the first word, what is left after it,
// and the number of words found by repeating that step.
struct WordCase {
  std::string text;
  std::string first;
  std::string rest;
  int count;
  const char* reason;
};

TEST(WordsTest, FirstWordRestAndCount) {
  // The separator is chosen anew for each remaining text: a blank if it holds one, otherwise a
  // tab. For "a b\tc" the blank gives "a", the rest "b\tc" has no blank and splits at its tab, so
  // the count is 3. For "a\tb c" the blank wins, the tab stays inside "a\tb", and the count is 2.
  const std::vector<WordCase> cases = {
      {"a\tb c", "a\tb", "c", 2, "a blank anywhere wins over an earlier tab"},
      {"a\tb", "a", "b", 2, "without a blank a tab ends the word"},
      {"a b\tc", "a", "b\tc", 3,
       "the rest holds no blank, so its tab separates the next words"},
      {"  R1 1 2 10k", "R1", "1 2 10k", 4, "leading blanks are trimmed"},
      {" \r\n\v\f R1 x", "R1", "x", 2, "trimming takes all whitespace"},
      {"a  b", "a", " b", 2, "only one blank is taken off the rest"},
      {"a\t\tb", "a", "\tb", 2, "only one tab is taken off the rest"},
      {"word", "word", "", 1, "a single word has an empty rest"},
      {"a\nb", "a\nb", "", 1, "a line feed is no word separator"},
      {"  a  b  ", "a", " b  ", 2, "trailing blanks add no word"},
      {"", "", "", 0, "empty text"},
      {"   \t ", "", "", 0, "whitespace only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(GetFirstWord(c.text), c.first);
    // The rest loses a single separator and nothing more: "a  b" leaves " b". The walk still works
    // because leading whitespace is trimmed when the next word is taken.
    EXPECT_EQ(GetRestAfterFirstWord(c.text), c.rest);
    EXPECT_EQ(CountWords(c.text), c.count);
  }
}

TEST(WordsTest, NthWord) {
  struct Case {
    std::string text;
    int n;
    std::string word;
    const char* reason;
  };
  // Words count from 1, and any n outside the text gives an empty string, not an error. INT_MAX
  // also requires that the walk stop at the end of the text instead of running through all n
  // steps.
  const std::vector<Case> cases = {
      {"R1 1 2 10k", 1, "R1", "first word"},
      {"R1 1 2 10k", 4, "10k", "last word"},
      {"R1 1 2 10k", 5, "", "one past the end"},
      {"R1 1 2 10k", INT_MAX, "", "a huge n stops when the text runs out"},
      {"R1 1 2 10k", 0, "", "n = 0"},
      {"R1 1 2 10k", -3, "", "negative n"},
      {"a\tb\tc", 3, "c", "tab-separated text"},
      {"a\tb c", 2, "c", "the tab inside the first word does not split it"},
      {"a b\tc", 2, "b", "the blank-free rest splits at its tab"},
      {"  x   y  ", 2, "y", "runs of blanks between words"},
      {"", 1, "", "empty text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(GetNthWord(c.text, c.n), c.word);
  }
}

// The list form has to give the same words as the step-by-step form, so the test compares it with
// a fixed expectation and also with CountWords and GetNthWord.
TEST(WordsTest, SplitIntoWordsGivesTheWordsOfTheFirstWordWalk) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"R1 : 1k 2k", {"R1", ":", "1k", "2k"}, "blank-separated"},
      {"  R1   W  :  1k  ", {"R1", "W", ":", "1k"}, "runs of blanks around and between words"},
      {"R1\t:\t1k\t2k", {"R1", ":", "1k", "2k"}, "a line without a blank splits at tabs"},
      {"a\tb c", {"a\tb", "c"}, "a blank anywhere wins over an earlier tab"},
      {"R1 : 1k\t2k", {"R1", ":", "1k", "2k"}, "the blank-free rest splits at its tab"},
      {"", {}, "empty text"},
      {" \t ", {}, "whitespace only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // The words are views that own no text, so they are copied into strings for the comparison
    // with the expected list.
    const std::vector<std::string_view> words = SplitIntoWords(c.text);
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.end()), c.words);
    // Checked first with an ASSERT, so a wrong count is reported by itself and not as a series of
    // mismatched words. The loop then adds 1 to i because GetNthWord counts from 1.
    ASSERT_EQ(static_cast<int>(words.size()), CountWords(c.text));
    for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i], GetNthWord(c.text, static_cast<int>(i) + 1));
  }
}

TEST(WordsTest, LongTabSeparatedLineCountsEveryWord) {
  // Word walks over blank-free lines must not rescan the whole line per word.
  std::string line;
  // The line is 399,999 characters long. Scanning the remainder for a blank at every word would
  // take about 200,000 times 200,000 steps on average, 40 billion in all, so a quadratic walk
  // shows up as a test that hardly ends.
  const int words = 200000;
  for (int i = 0; i < words; ++i) {
    // The tab goes before every word but the first, so the line has no separator at either end and
    // the word count is exact.
    if (i) line += '\t';
    line += "w";
  }
  EXPECT_EQ(CountWords(line), words);
  EXPECT_EQ(GetNthWord(line, words), "w");
  EXPECT_EQ(GetNthWord(line, words + 1), "");
  EXPECT_EQ(SplitIntoWords(line).size(), static_cast<size_t>(words));
}

TEST(WordsTest, TextBeforeAndAfterChar) {
  struct Case {
    std::string text;
    char c;
    std::string before;
    std::string after;
    const char* reason;
  };
  // Leading blanks are trimmed on both sides, trailing ones stay: "a = b " gives "a " and "b ".
  // When the character is absent the whole text counts as before it and nothing as after it.
  const std::vector<Case> cases = {
      {" a= b", '=', "a", "b", "both sides trimmed on the left"},
      {"a = b ", '=', "a ", "b ", "right-hand blanks are kept"},
      {"a=b=c", '=', "a", "b=c", "only the first occurrence counts"},
      {"  abc", '=', "abc", "", "character absent"},
      {"=b", '=', "", "b", "character first"},
      {"a=", '=', "a", "", "character last"},
      {"", '=', "", "", "empty text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(GetTextBeforeChar(c.text, c.c), c.before);
    EXPECT_EQ(GetTextAfterChar(c.text, c.c), c.after);
  }
}

TEST(WordsTest, BracketedText) {
  struct Case {
    std::string text;
    std::string inside;
    const char* reason;
  };
  // An empty result can mean empty brackets or no proper pair, and the caller cannot tell which.
  // The lone "[" checks that one character is not taken as both the opening and the closing
  // bracket.
  const std::vector<Case> cases = {
      {"[abc]", "abc", "plain"},
      {" [a b]\t", "a b", "surrounding whitespace is trimmed"},
      {"[]", "", "empty brackets"},
      {"[abc", "", "no closing bracket"},
      {"abc]", "", "no opening bracket"},
      {"x[abc]", "", "must begin with the bracket"},
      {"[", "", "a single opening bracket"},
      {"]", "", "a single closing bracket"},
      {"", "", "empty text"},
      {"[[x]]", "[x]", "only the outer pair is removed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(GetBracketedText(c.text), c.inside);
  }
}

TEST(WordsTest, CountCharAndAssign) {
  EXPECT_EQ(CountChar("a=1 b=2", '='), 2);
  EXPECT_EQ(CountChar("===", '='), 3);
  EXPECT_EQ(CountChar("abc", '='), 0);
  EXPECT_EQ(CountChar("", '='), 0);

  // The old text is longer than the new one, so any part of it left behind would show.
  std::string target = "a much longer previous text";
  AssignString(target, "new");
  EXPECT_EQ(target, "new");
  AssignText(target, "");
  EXPECT_EQ(target, "");
}

TEST(WordsTest, NewTextTable) {
  // Zero and negative sizes give an empty table, so a size computed too small must not turn into a
  // huge unsigned one.
  EXPECT_TRUE(NewTextTable(0).empty());
  EXPECT_TRUE(NewTextTable(-5).empty());
  const TextTable table = NewTextTable(3);
  ASSERT_EQ(table.size(), 3u);
  for (const auto& slot : table) EXPECT_TRUE(slot.empty());
}

// Runs SplitFields the way its table needs it: n + 1 slots with the text in slot 0, and the fields
// read back from slots 1 to n.
std::vector<std::string> Split(const std::string& text, int n) {
  TextTable table = NewTextTable(n + 1);
  table[0] = text;
  EXPECT_TRUE(SplitFields(table, n));
  EXPECT_EQ(table[0], text);  // the source slot is left alone
  return {table.begin() + 1, table.end()};
}

TEST(WordsTest, SplitFields) {
  struct Case {
    std::string text;
    int n;
    std::vector<std::string> fields;
    const char* reason;
  };
  // In every slot but the last, a blank, tab, "=" or parenthesis ends a plain field. The last slot
  // keeps blanks and "=" but stops at a parenthesis outside a group, or at a UTF-8 byte. So "m1 [a
  // b] c" gives "[a b]" and "c" with n = 3, but "[a b] c" with n = 2. A group in a middle slot
  // gets its closing character added, which is why "[abc" becomes "[abc]" there and stays "[abc"
  // in the last slot.
  const std::vector<Case> cases = {
      {"R1 1 2 10k", 4, {"R1", "1", "2", "10k"}, "plain words"},
      {"a=1 b=2", 4, {"a", "1", "b", "2"}, "= separates fields"},
      {".param x={2*y}", 3, {".param", "x", "{2*y}"}, "braced last field"},
      {"m1 [a b] c", 3, {"m1", "[a b]", "c"}, "bracketed group kept whole"},
      {"m1 [a b] c", 2, {"m1", "[a b] c"}, "the last slot takes the rest"},
      {"R1 1 2 10k", 2, {"R1", "1 2 10k"}, "blanks kept in the last slot"},
      {"R1 1 2", 5, {"R1", "1", "2", "", ""}, "slots past the text are empty"},
      {"\t  R1\t1", 2, {"R1", "1"}, "leading blanks and tabs skipped"},
      {".param x={max(a,b)}", 3, {".param", "x", "{max(a,b)}"},
       "parentheses inside a group in the last slot are kept"},
      {".param x={max(a,b)} y=1", 4, {".param", "x", "{max(a,b)}", "y=1"},
       "a group in a middle slot, then = kept in the last"},
      {"V(out) x", 1, {"V"}, "the last slot stops at a parenthesis"},
      {"a b(c)", 2, {"a", "b"}, "the last slot stops at a parenthesis"},
      {"X1 a b sub params: w=1,l=2", 4, {"X1", "a", "b", "sub params: w=1,l=2"},
       "a comma is no separator"},
      {"a,b c", 2, {"a,b", "c"}, "a comma stays inside a field"},
      {"f \"[a b\" c", 3, {"f", "\"[a b\"", "c"}, "a quoted text is one field, both quotes kept"},
      {"p \"{a}\" d", 3, {"p", "\"{a}\"", "d"}, "braces inside quotes are text"},
      {"p=\"abc\" d", 3, {"p", "\"abc\"", "d"}, "a quote after = opens the value"},
      {"p \"a b", 3, {"p", "\"a b", ""}, "an unclosed quote runs to the end, no quote added"},
      {"p ab\"c d", 3, {"p", "ab\"c", "d"}, "a quote inside a plain word does not end it"},
      {"p {a] b", 3, {"p", "{a}", "b"},
       "the mode's closing character is appended whatever stopped the copy"},
      {"p [abc", 3, {"p", "[abc]", ""}, "unbalanced group in a middle slot"},
      {"p [abc", 2, {"p", "[abc"}, "unbalanced group in the last slot"},
      {"x {a'b}", 2, {"x", "{a'b}"},
       "an apostrophe only ends the first stage of a last group"},
      {"a bc\xC3\xA9x", 2, {"a", "bc"}, "a UTF-8 byte stops the last slot"},
      {"a {b\xC3\xA9}", 2, {"a", "{b"}, "also in a group in the last slot"},
      {"\xC3\xA9" "a b", 2, {"\xC3\xA9" "a", "b"},
       "UTF-8 bytes are ordinary characters in the other slots"},
      {"", 3, {"", "", ""}, "empty text"},
      {"   ", 2, {"", ""}, "blanks only"},
      {"= = (", 2, {"", ""}, "separators only"},
      {"(a)", 2, {"", "a"}, "a field may be empty when a separator comes first"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(Split(c.text, c.n), c.fields);
  }
}

TEST(WordsTest, SplitFieldsRefusesBadArguments) {
  TextTable table = NewTextTable(4);
  table[0] = "a b c";
  EXPECT_FALSE(SplitFields(table, 0));
  EXPECT_FALSE(SplitFields(table, -1));
  // Four slots hold the source and three fields, so n = 4 is refused and n = 3 below is the
  // largest that fits.
  EXPECT_FALSE(SplitFields(table, 4)) << "needs n + 1 slots";
  TextTable empty;
  EXPECT_FALSE(SplitFields(empty, 1));
  EXPECT_TRUE(SplitFields(table, 3));
}

TEST(WordsTest, SplitFieldsOverwritesStaleSlots) {
  TextTable table = NewTextTable(4);
  table[0] = "a b c";
  ASSERT_TRUE(SplitFields(table, 3));
  // Slots 2 and 3 still hold "b" and "c" from the first split. The second text has one field, so
  // both must be emptied, or a caller would read old fields as new ones.
  table[0] = "x";
  ASSERT_TRUE(SplitFields(table, 3));
  EXPECT_EQ(table, (TextTable{"x", "x", "", ""}));
}

TEST(WordsTest, SplitFieldsLongLineWithManyEquals) {
  // The evaluator sizes its table from the count of "=": a long line must
  // split into a large n with memory proportional to the text.
  const int pairs = 100000;
  std::string text = "p";
  for (int i = 0; i < pairs; ++i) text += "=1";
  // Every "=" can begin one more field, so one more than their count is enough: "p=1=1" has two
  // and splits into three fields.
  const int n = CountChar(text, '=') + 1;
  ASSERT_EQ(n, pairs + 1);
  TextTable table = NewTextTable(n + 1);
  ASSERT_EQ(table.size(), static_cast<std::size_t>(n) + 1);
  table[0] = text;
  ASSERT_TRUE(SplitFields(table, n));
  EXPECT_EQ(table[1], "p");
  // Adds up the text in all the fields: 1 for "p" and 100,000 for the ones, within the 200,001
  // characters of the source. Fields that each kept the rest of the line would go far beyond that.
  std::size_t total = 0;
  for (int i = 2; i <= n; ++i) {
    ASSERT_EQ(table[static_cast<std::size_t>(i)], "1") << "slot " << i;
  }
  for (int i = 1; i <= n; ++i) total += table[static_cast<std::size_t>(i)].size();
  EXPECT_LE(total, text.size());

  // Far more slots than fields: the extra slots are empty.
  TextTable wide = NewTextTable(2 * n + 1);
  // Only separators: 100,000 of them for 200,002 fields. Fields between two "=" are empty, and so
  // are those past the end of the text.
  wide[0] = std::string(static_cast<std::size_t>(pairs), '=');
  ASSERT_TRUE(SplitFields(wide, 2 * n));
  for (std::size_t i = 1; i < wide.size(); ++i) ASSERT_TRUE(wide[i].empty());
}

TEST(WordsTest, ConvertHierarchicalSignalName) {
  struct Case {
    std::string name;
    std::string converted;
    const char* reason;
  };
  // Without a colon the name is returned as it is. In "V(a:b:out)" the V( and ) go and the levels
  // before the last get an X, giving Xa:Xb:out. An x already there is not doubled but comes out as
  // a capital, and "!3" is written as Pin3.
  const std::vector<Case> cases = {
      {"V(out)", "V(out)", "no colon: unchanged"},
      {"out", "out", "plain node"},
      {"", "", "empty name"},
      {"V(a:out)", "Xa:out", "one level"},
      {"V(a:b:out)", "Xa:Xb:out", "two levels"},
      {"v:a:out", "Xa:out", "lower-case v: prefix"},
      {"V(a:xb:out)", "Xa:Xb:out", "an existing x prefix is not doubled"},
      {"a:b", "a:b", "neither V nor v: the added X is removed again"},
      {":", ":", "a lone colon"},
      {"V(a:!3)", "Xa:Pin3", "a pin of an instance"},
      {"V(a:b:!2)", "Xa:Xb:Pin2", "a pin two levels down"},
      // v!3:a:out[2] -> (colons) v!3:Xa:Xout[2]; head Pin3, rest Xa:Xout[2],
      // last Xout, tail [2], path Xa -> Xout:Xa:Pin3[2].
      {"v!3:a:out[2]", "Xout:Xa:Pin3[2]", "rebuild with a path"},
      // v!3:out[1] -> v!3:Xout[1]; rest Xout[1] has no colon, so last is
      // Xout, tail [1], no path -> Xout:Pin3[1].
      {"v!3:out[1]", "Xout:Pin3[1]", "rebuild without a path"},
      // v!: -> v!:X; head Pin, rest X without [ -> last empty, tail X.
      {"v!:", ":PinX", "degenerate rebuild"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(ConvertHierarchicalSignalName(c.name), c.converted);
  }
}

// These names have brackets, colons and "!" missing or in the wrong order, where a search can come
// back empty. Exact results are not fixed, only that the call returns and the output stays short.
TEST(WordsTest, ConvertHierarchicalSignalNameSurvivesOddNames) {
  // Fragments of raw-output names that the rebuild steps cut and index.
  const char* names[] = {"V(", "v:", "!", ":!", "V(:)", "v!", "!:v!", "v:!",
                         "V(:!)", "v![:", "v!:[", "x:v!]", "V)(:", "X!:"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string out = ConvertHierarchicalSignalName(name);
    // The bound grows with the input, for example 16 characters for the two of "V(", which leaves
    // room for added X and Pin texts but not for runaway growth.
    EXPECT_LE(out.size(), 4 * std::string(name).size() + 8);
  }
}

}  // namespace
