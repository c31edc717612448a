/*
 * Converts between re-run text and the run list, and makes runs in two ways: by combining the
 * values of generator rows, or by drawing random trials of template rows. Swept schematic
 * parameters are first turned into generator lines, so they share the parser and GenerateAllRuns
 * with generator files. The steps work on the shared Runs and Counter, and ResetGenerator must
 * come before the first GenerateNextRun of a new set of rows. Failure is reported as false, and
 * Runs may have changed by then.
 */
#include "simulation/records/rerun_data_set.h"


#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <memory>
#include <iterator>
#include <limits>

#include "foundation/ascii_text.h"
#include "foundation/paths.h"
#include "foundation/spice_parameters.h"
#include "foundation/rerun_text.h"
#include "foundation/spice_value.h"
#include "foundation/words.h"
#include "platform/text_file_write.h"
#include "platform/ui_services.h"
#include "simulation/records/parametric_setup_data.h"
#include "simulation/records/run_list_kinds.h"
#include "simulation/records/sweep_data.h"

namespace rt = vel::rerun_text;

namespace {

bool ReadWholeFile(const std::string& path, std::string& text) {
  // Binary mode keeps line ends as they stand in the file, without platform translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool HoldsLineEnd(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Whether the row's line is read back as this row: its device a row's
// and not a keyword, its value (where it has one) a finite number.
bool ReadsBackAsWritten(const TCReRunData& row) {
  if (row.Device.empty()) return true;  // written as an empty line, which is skipped
  // A device that takes no value passes whatever its Value holds, even one that is not finite.
  return rt::IsRowDevice(row.Device) && (rt::TakesNoValue(row.Device) || std::isfinite(row.Value));
}

// The run name's piece of one generated row.
std::string RunNamePiece(const TCReRunData& row) {
  return row.Device + " " + row.Parameter + "=" + FormatSpiceValueWithMeg(row.Value);
}

// A sweep's values as generator words: every value read back exactly.
bool SweepValueText(TCSweepData& sweep, std::string& text) {
  // A list is passed on as typed; its words become numbers, and are checked as such, in
  // ParseGeneratorLines.
  if (sweep.Kind == TCSweepData::kList) {
    text = sweep.ListText;
    return true;
  }
  // The range test relies on the stepped kinds lying between kDecade and kLinear.
  if (sweep.Kind < TCSweepData::kDecade || sweep.Kind > TCSweepData::kLinear) return false;
  const int count = sweep.CountPoints();
  // Checked before any text is built: one row with more values than kMaxRuns would exceed the run
  // limit by itself.
  if (count <= 0 || count > TCReRunDataSet::kMaxRuns) return false;
  double value = 0.0;
  if (!sweep.First(value)) return false;
  text = rt::WriteValue(value);
  // Starts at 1 because First has supplied the first value, and stops early if Next has no more.
  for (int i = 1; i < count && sweep.Next(value); ++i) text += " " + rt::WriteValue(value);
  return true;
}

// The set's name is matched by substring without regard to case, and the first table entry found
// wins. A null set or an unknown name gives an empty kind.
std::string SourceKind(const TCSpiceParameters* set) {
  if (set == nullptr) return {};
  const std::string name = ToLowerAscii(set->identity.name);
  static const std::pair<const char*, const char*> kKinds[] = {
      {"dcsource", "DC"},   {"sinesource", "Sine"}, {"pulsesource", "Pulse"},
      {"expsource", "Exp"}, {"pwlsource", "PWL"},   {"sffmsource", "SFFM"}};
  for (const auto& [word, kind] : kKinds) {
    if (name.find(word) != std::string::npos) return kind;
  }
  return {};
}

}  // namespace

bool TCReRunDataSet::ReadReRunFile(const std::string& path) {
  if (Enabled == 0) return false;
  // Cleared first and set again only after the last line, so a failed read leaves the set
  // disabled. The next call then returns false at once until the caller sets Enabled again.
  Enabled = 0;
  Loaded = 0;
  Counter = 0;
  std::string text;
  if (!ReadWholeFile(path, text)) return false;
  // Reached only once the file has been read, so an unreadable file leaves the earlier runs in
  // place.
  Runs.clear();
  size_t run = 0;
  for (const std::string& line : rt::SplitLines(text)) {
    std::string body;
    switch (rt::Classify(line, &body)) {
      case rt::LineKind::kSkip: break;
      // An end line only advances the index; the entry for it appears with the next begin line. A
      // row between the two finds run equal to Runs.size() and fails the read.
      case rt::LineKind::kEnd: ++run; break;
      case rt::LineKind::kBegin:
        // A second begin line without an end between them keeps the same index, so it renames the
        // run and keeps its rows.
        Runs.resize(run + 1);
        Runs[run].Name = body;
        break;
      case rt::LineKind::kRow: {
        if (run >= Runs.size()) return false;
        rt::Row fields;
        if (!rt::ReadRow(body, &fields)) return false;
        TCReRunData row;
        row.Device = fields.device;
        row.Value = fields.value;
        row.Parameter = fields.parameter;
        row.Text = fields.text;
        row.ResolveSourceParameter();
        Runs[run].Rows.push_back(std::move(row));
        break;
      }
    }
  }
  Enabled = 1;
  Loaded = 1;
  return true;
}

bool TCReRunDataSet::WriteRuns(const std::string& path, vel::FileOutStream::Durability durability) {
  if (Runs.empty()) return false;
  std::string text;
  // One writer serves the whole file, across all runs.
  rt::RowWriter writer;
  for (const TCReRunDataList& run : Runs) {
    if (HoldsLineEnd(run.Name)) return false;
    text += rt::BeginLine(run.Name);
    text += rt::kLineEnd;
    for (const TCReRunData& row : run.Rows) {
      if (!ReadsBackAsWritten(row)) return false;
      // The start of this row's text is kept so that the finished line can be searched as a whole,
      // which catches a line end coming from any of its fields.
      const size_t start = text.size();
      writer.Append(text, row.Device, row.Value, row.Parameter, row.Text);
      if (std::string_view(text).substr(start).find_first_of("\r\n") != std::string_view::npos) return false;
      text += rt::kLineEnd;
    }
    text += rt::kEndLine;
    text += rt::kLineEnd;
  }
  // The whole text is complete before the file is touched, so a refused name or row leaves the
  // file as it was.
  return vel::WriteTextFileSafely(path, text, durability);
}

bool TCReRunDataSet::ParseGeneratorLines(const std::vector<std::string>& lines, std::vector<TCReRunData>& rows) {
  if (lines.empty()) return false;
  for (const std::string& line : lines) {
    const std::vector<std::string_view> words = SplitIntoWords(line);
    // Lines with fewer than two words and lines starting with '*' are skipped, not treated as
    // errors.
    if (words.size() < 2 || words[0].front() == '*') continue;
    TCReRunData row;
    row.Device = std::string(words[0]);
    size_t first = 2;  // the first value word
    // A colon stands in for omitted fields. "R1 : 1k 2k" has neither parameter nor text and its
    // values start at word 2; ". Temp : 27 85" has a parameter but no text, and its values start
    // at word 3.
    if (words[1].front() != ':') {
      row.Parameter = std::string(words[1]);
      if (words.size() < 3) continue;
      if (words[2].front() != ':') row.Text = std::string(words[2]);
      first = 3;
    }
    row.Values.reserve(words.size() - std::min(first, words.size()));
    for (size_t i = first; i < words.size(); ++i) {
      row.Values.push_back(rt::ReadValue(words[i]));
      // A value no number holds would be written as a text read back as 0.
      if (!std::isfinite(row.Values.back())) return false;
    }
    rows.push_back(std::move(row));
  }
  // True even when every line was skipped; ResetGenerator then refuses the empty rows.
  return true;
}

bool TCReRunDataSet::WriteReRunFile(const std::string& generatorPath) {
  std::string text;
  if (!ReadWholeFile(generatorPath, text)) return false;
  std::vector<TCReRunData> rows;
  if (!ParseGeneratorLines(rt::SplitLines(text), rows)) return false;
  return GenerateAllRuns(rows, RemoveExtension(generatorPath) + ".rrn");
}

int64_t TCReRunDataSet::CountCombinations(const std::vector<TCReRunData>& rows) {
  if (rows.empty()) return 0;
  int64_t total = 1;
  for (const TCReRunData& row : rows) {
    const auto count = static_cast<int64_t>(row.Values.size());
    if (count == 0) return 0;
    // Dividing before multiplying keeps the signed product from overflowing. Rows with 2, 3 and 4
    // values give 24.
    total = total > std::numeric_limits<int64_t>::max() / count ? std::numeric_limits<int64_t>::max()
                                                                 : total * count;
  }
  return total;
}

bool TCReRunDataSet::ResetGenerator(const std::vector<TCReRunData>& rows) {
  // The old runs go even when the rows are then refused.
  Runs.clear();
  if (rows.empty()) return false;
  Counter = 0;
  return true;
}

bool TCReRunDataSet::NextCombination(std::vector<TCReRunData>& rows) {
  if (rows.empty() || rows.front().Values.empty()) return false;
  // The count is 0 when a row has no values, so this also protects the modulo below from a zero
  // divisor.
  if (Counter >= CountCombinations(rows)) return false;
  int64_t base = 1;
  for (TCReRunData& row : rows) {
    const auto count = static_cast<int64_t>(row.Values.size());
    // Counter is read as a number with one digit per row, where each row's value count is the base
    // of its digit. With 2 and 3 values, Counter 3 picks index 3 / 1 % 2 = 1 in the first row and
    // 3 / 2 % 3 = 1 in the second.
    row.Value = row.Values[static_cast<size_t>((Counter / base) % count)];
    // Past the total no further place can change.
    base = base > std::numeric_limits<int64_t>::max() / count ? std::numeric_limits<int64_t>::max()
                                                               : base * count;
  }
  ++Counter;
  return true;
}

bool TCReRunDataSet::GenerateNextRun(std::vector<TCReRunData>& rows) {
  if (!NextCombination(rows)) return false;
  TCReRunDataList run;
  for (const TCReRunData& source : rows) {
    TCReRunData row;
    row.Device = source.Device;
    row.Text = source.Text;
    row.Parameter = source.Parameter;
    row.Value = source.Value;
    // A row without text takes its device's first letter as parameter, so "R1" gets "R" and its
    // name piece starts "R1 R=". Devices starting with '.', 'o' or 't' in either case keep their
    // own parameter.
    if (row.Text.empty() && !row.Device.empty() && std::string_view(".OTot").find(row.Device.front()) ==
                                                          std::string_view::npos) {
      row.Parameter = row.Device.substr(0, 1);
    }
    if (!run.Name.empty()) run.Name += "; ";
    run.Name += RunNamePiece(row);
    run.Rows.push_back(std::move(row));
  }
  Runs.push_back(std::move(run));
  return true;
}

bool TCReRunDataSet::GenerateAllRuns(std::vector<TCReRunData>& rows, const std::string& path) {
  if (!ResetGenerator(rows)) return false;
  // Counted before any run is made, so a refusal costs no memory. A saturated count also lies
  // above kMaxRuns and is refused here.
  const int64_t total = CountCombinations(rows);
  // Refused before the user is asked: a Yes would be answered by nothing.
  if (total > kMaxRuns) return false;
  if (total > TCSweepData::kConfirmationThreshold &&
      vel::Ui().ShowMessage(kManyRunsQuestion, vel::MessageButtons::YesNo,
                            vel::MessageIcon::Question) != vel::MessageAnswer::Yes) {
    return false;
  }
  Runs.reserve(static_cast<size_t>(total));
  // The work is in the condition: each call appends one run, and the first false means all
  // combinations are done.
  while (GenerateNextRun(rows)) {
  }
  if (path.empty()) return true;
  return WriteRuns(path);
}

bool TCReRunDataSet::BuildGeneratorLines(std::vector<TCSelectParameter>& entries, std::vector<std::string>& lines) {
  bool taken = false;
  for (TCSelectParameter& entry : entries) {
    if (entry.Sweep.Enabled == 0) continue;
    const std::string& name = entry.ComponentName;
    if (name.empty()) continue;
    const char first = ToLowerAscii(name.front());
    std::string line;
    switch (first) {
      case '.':
        // Written back into the caller's entry, not just into the line.
        entry.ParameterName = "Temp";
        line = name + " Temp : ";
        break;
      case 'c':
      case 'l':
      // Passive parts have a single value, so the colon replaces both parameter and text.
      case 'r': line = name + " : "; break;
      case 'e': line = name + " " + entry.ParameterName + " VCVS "; break;
      case 'f': line = name + " " + entry.ParameterName + " CCCS "; break;
      case 'g': line = name + " " + entry.ParameterName + " VCCS "; break;
      case 'h': line = name + " " + entry.ParameterName + " CCVS "; break;
      case 'i':
      case 'v': {
        // A source's row names its kind, which only its bound set tells.
        if (entry.ParameterSet == nullptr) continue;
        const std::string kind = SourceKind(entry.ParameterSet);
        // An unrecognised kind fails the whole build, while an unbound source is merely left out.
        // Lines added before the failure stay in the caller's list.
        if (kind.empty()) return false;
        // The source's own first letter goes before its kind, so a DC source V1 gets the text
        // "VDC".
        line = name + " " + entry.ParameterName + " " + name.front() + kind + " ";
        break;
      }
      case 't': line = name + " " + entry.ParameterName + " : "; break;
      default:
        if (entry.ParameterSet == nullptr) continue;
        line = name + " " + entry.ParameterName + " " + entry.ParameterSet->identity.name + " ";
        break;
    }
    std::string values;
    // An entry without usable values is left out, and the others still count.
    if (!SweepValueText(entry.Sweep, values) || TrimAscii(values).empty()) continue;
    lines.push_back(line + values);
    taken = true;
  }
  return taken;
}

bool TCReRunDataSet::WriteSweepFile(const std::string& path, std::vector<TCSelectParameter>& entries) {
  std::vector<std::string> lines;
  std::vector<TCReRunData> rows;
  // The order matters: each step uses the output of the one before, and a failure stops the chain
  // before a file is written.
  return BuildGeneratorLines(entries, lines) && ParseGeneratorLines(lines, rows) && GenerateAllRuns(rows, path);
}

bool TCReRunDataSet::WriteMonteCarloRuns(const std::string& path, const std::vector<TCReRunData>& rows, int count,
                                         int distribution) {
  if (count <= 0) return false;
  Runs.assign(static_cast<size_t>(count), TCReRunDataList());
  for (int i = 0; i < count; ++i) {
    TCReRunDataList& run = Runs[static_cast<size_t>(i)];
    run.Name = "Run " + std::to_string(i);
    // Each trial starts from a fresh copy of the template, so no draw builds on an earlier one.
    run.Rows = rows;
    for (TCReRunData& row : run.Rows) {
      row.Distribution = distribution;
      // The result is not checked: with an unknown distribution the row keeps the template's
      // Value.
      row.RandomizeValue();
    }
  }
  // The trials are drawn anew by every Monte Carlo run.
  return WriteRuns(path, vel::FileOutStream::Durability::kReplaceable);
}

void TCReRunDataSet::AppendRuns(const TCReRunDataSet& other) {
  // A copy first: a set appended to itself doubles.
  const std::vector<TCReRunDataList> copies = other.Runs;
  // Inserting a vector's own range into itself is not allowed, since growing it can invalidate the
  // source iterators.
  Runs.insert(Runs.end(), copies.begin(), copies.end());
}

void TCReRunDataSet::AppendRuns(TCReRunDataSet&& other) {
  if (&other == this) {
    // The cast selects the copying overload; without it the call would come back to this one.
    AppendRuns(static_cast<const TCReRunDataSet&>(other));
    return;
  }
  Runs.insert(Runs.end(), std::make_move_iterator(other.Runs.begin()), std::make_move_iterator(other.Runs.end()));
  // The moved-from entries are dropped, so the other set ends up with no runs instead of hollow
  // ones.
  other.Runs.clear();
}
