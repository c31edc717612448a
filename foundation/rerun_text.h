#pragma once
// The text of a re-run file, read and written alike by the front end and
// the engine: blocks of ".rerun <name>", rows, ".rrend". Lines end in CR,
// LF or CR LF (a last line without an end counts) and are read whole,
// whatever their length. Lines starting with '*' and blank lines are
// skipped; blanks around a line are ignored; the two keywords are read in
// any case. A row is a device, a value, a parameter and the rest as text,
// except a device starting with '.' other than ".temp" (".lib <path>"),
// whose rest is its text as written. Words end at blanks; a tab ends a
// word only in a text that holds no blank.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vel::rerun_text {

// Every line of `text`, without its end.
std::vector<std::string> SplitLines(std::string_view text);

enum class LineKind { kSkip, kBegin, kEnd, kRow };
// What a line is; `body` receives it trimmed (for kBegin: the run's name).
LineKind Classify(std::string_view line, std::string* body);

struct Row {
  std::string device;
  double value = 0.0;
  std::string parameter;
  std::string text;
};

// Whether a row of this device carries no value: its rest is its text.
bool TakesNoValue(std::string_view device);
// A trimmed row line (Classify's body) into its fields; false when its
// value is no finite number: an overflowing "2E2222" would be written back
// as a text read as 0.
bool ReadRow(std::string_view body, Row* row);
// Whether a row of this device reads back as a row of the same device: a
// device that reads as a keyword (".rrend...", ".rerun"), a comment or
// more than one word would end, open or skip a run instead.
bool IsRowDevice(std::string_view device);
// One row line, without its end: a value with enough digits to read back
// the very same double, mega written "Meg". An empty device writes an
// empty line.
std::string WriteRow(const Row& row);
// Rows appended one after another to one text, each exactly as WriteRow
// writes it. A corner file repeats a handful of values over hundreds of
// thousands of rows, and the round-trip formatting is the costly part of
// a row: each distinct value is formatted once (up to a bound, past which
// values are formatted as they come, so a file of all different values
// keeps no table of them).
class RowWriter {
 public:
  void Append(std::string& out, std::string_view device, double value, std::string_view parameter,
              std::string_view text);

 private:
  static constexpr size_t kMostKeptValues = 4096;
  std::unordered_map<uint64_t, std::string> values_;
  std::string unkept_;
};
// The first line of a run, without its end.
std::string BeginLine(std::string_view name);
inline constexpr std::string_view kEndLine = ".rrend";
inline constexpr std::string_view kLineEnd = "\r\n";
// A value as a row holds it, and the same reading for values of a
// generator line.
double ReadValue(std::string_view word);
// The shortest scaled text that ReadValue reads back as exactly `value`.
std::string WriteValue(double value);

}  // namespace vel::rerun_text
