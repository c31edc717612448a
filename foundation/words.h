#pragma once
// Words and fields of SPICE text. A word ends at a blank; only when the
// text holds no blank at all does a tab end it instead. The caller's text
// is never changed.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

std::string GetFirstWord(std::string_view text);
std::string GetRestAfterFirstWord(std::string_view text);
// n = 1 is the first word; n <= 0 or past the end gives an empty text.
std::string GetNthWord(std::string_view text, int n);
int CountWords(std::string_view text);
// Every word in order, as GetFirstWord and GetRestAfterFirstWord walk them,
// in one pass however long the text; the views point into `text`.
std::vector<std::string_view> SplitIntoWords(std::string_view text);
std::string GetTextBeforeChar(std::string_view text, char c);
std::string GetTextAfterChar(std::string_view text, char c);
std::string GetBracketedText(std::string_view text);
int CountChar(std::string_view text, char c);
void AssignString(std::string& target, std::string_view source);
void AssignText(std::string& target, std::string_view source);

// A field table: slot 0 holds the source text, slots 1..n receive fields.
// Fields are sized by their content, so no input can make the table ask for
// more memory than the text itself.
using TextTable = std::vector<std::string>;
// `count` empty slots; an empty table for a count of 0 or less.
TextTable NewTextTable(int count);
// Splits slot 0 into slots 1..n (the table must hold n + 1 slots); false
// for n <= 0 or a table too small.
bool SplitFields(TextTable& table, int n);

// The same split taken one field at a time, for texts too long to hold a
// table of every field at once: `Next` gives the fields of slots 1..n-1
// in turn and `Rest` the last slot's text. Memory stays that of the text.
class FieldSplitter {
 public:
  explicit FieldSplitter(std::string_view text);
  std::string Next();
  std::string Rest();
  // Whether an "=" stood between the field `Next` gave last and the next
  // one: false for a bare word of a model card.
  bool LastFieldAssigned() const { return assigned_; }
  bool AtEnd() const { return pos_ >= text_.size(); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  char group_ = 0;  // 0, '[', '{' or '"'
  bool assigned_ = false;
};

// The fields of slots 1..n of SplitFields over `text` in order, each
// taken once: slots past n are empty. The pair readers go through it.
class LazyFieldTable {
 public:
  LazyFieldTable(std::string_view text, long long n) : splitter_(text), n_(n) {}
  std::string Take() {
    ++taken_;
    if (taken_ < n_) return splitter_.Next();
    if (taken_ == n_) return splitter_.Rest();
    return {};
  }

 private:
  FieldSplitter splitter_;
  long long n_;
  long long taken_ = 0;
};

// The engine's subcircuit-prefixed form of a hierarchical probe name.
std::string ConvertHierarchicalSignalName(std::string_view name);
