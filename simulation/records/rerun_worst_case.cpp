// The worst-case rows of one corner run and the model library it reads.

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include "foundation/ascii_text.h"
#include "foundation/paths.h"
#include "foundation/spice_value.h"
#include "platform/text_file_write.h"
#include "simulation/records/rerun_data_set.h"

namespace {

// Words end at any white space, as a stream reads them; read in place,
// since every line of every corner passes here.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// Where the `n`th word (1 is the first) of `line` begins; npos past its
// last word.
size_t StartOfWord(std::string_view line, int n) {
  size_t at = line.find_first_not_of(kWhiteSpace);
  for (int word = 1; word < n && at != std::string_view::npos; ++word) {
    at = line.find_first_of(kWhiteSpace, at);
    if (at == std::string_view::npos) return at;
    at = line.find_first_not_of(kWhiteSpace, at);
  }
  return at;
}

// The `n`th word (1 is the first) of `line`; empty past its last word.
std::string_view NthWord(std::string_view line, int n) {
  const size_t at = StartOfWord(line, n);
  if (at == std::string_view::npos) return {};
  const size_t end = std::min(line.find_first_of(kWhiteSpace, at), line.size());
  return line.substr(at, end - at);
}

std::string FirstWordLower(const std::string& line) { return ToLowerAscii(NthWord(line, 1)); }

// The text after the first two words of a line.
std::string AfterTwoWords(const std::string& line) {
  const size_t at = StartOfWord(line, 3);
  return at == std::string::npos ? std::string() : line.substr(at);
}

std::string SecondWord(const std::string& line) { return std::string(NthWord(line, 2)); }

bool Holds(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

}  // namespace

std::string TCReRunDataSet::ModelLibraryPath(const std::string& path, const std::string& runName) {
  std::string name = runName;
  std::replace(name.begin(), name.end(), ':', '%');
  return RemoveExtension(path) + name + ".lib";
}

bool TCReRunDataSet::BuildWorstCaseRun(const std::vector<std::string>& lines, const std::string& runName,
                                       const std::string& path, const TCReRunWCData& settings) {
  Runs.assign(1, TCReRunDataList());
  TCReRunDataList& run = Runs.front();
  run.Name = runName;
  const std::string library = ModelLibraryPath(path, runName);
  TCReRunData libraryRow;
  libraryRow.Device = ".lib";
  libraryRow.Text = library;
  run.Rows.reserve(lines.size() + 1);
  run.Rows.push_back(libraryRow);
  // Strong lowers passive values and raises sources; weak the reverse.
  const int passiveSign = Holds(runName, "SRLC") ? -1 : Holds(runName, "WRLC") ? 1 : 0;
  const int sourceSign = Holds(runName, "SG") ? 1 : Holds(runName, "WG") ? -1 : 0;
  int depth = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string word = FirstWordLower(lines[i]);
    if (word.empty() || word[0] == '*') continue;
    if (word == ".subckt") {
      ++depth;
      continue;
    }
    if (word == ".ends") {
      --depth;
      continue;
    }
    if (word[0] == '.' || depth >= 1) continue;
    TCReRunData row;
    int sign = 0;
    switch (word[0]) {
      case 'r':
      case 'c':
      case 'l':
        row.Parameter = std::string(1, word[0]);
        row.Tolerance = word[0] == 'r'   ? settings.ResistorTolerance
                        : word[0] == 'c' ? settings.CapacitorTolerance
                                         : settings.InductorTolerance;
        sign = passiveSign;
        break;
      case 'v':
      case 'i':
        row.Text = AfterTwoWords(lines[i]);
        row.Tolerance = settings.SourceTolerance;
        sign = sourceSign;
        break;
      default: continue;
    }
    row.Device = word;
    row.Nominal = ParseSpiceValueWithMeg(SecondWord(lines[i]));
    row.SetCornerValue(sign);
    run.Rows.push_back(std::move(row));
  }
  TCReRunData temperature;
  temperature.Device = ".TEMP";
  temperature.Value = temperature.Nominal = Holds(runName, "ST")   ? settings.StrongTemperature
                                            : Holds(runName, "WT") ? settings.WeakTemperature
                                                                   : settings.NominalTemperature;
  run.Rows.push_back(temperature);
  return WriteModelLibrary(library, lines);
}

bool TCReRunDataSet::WriteModelLibrary(const std::string& path, const std::vector<std::string>& lines) {
  if (lines.empty()) return true;
  std::string text;
  int depth = 0;
  for (const std::string& line : lines) {
    const std::string word = FirstWordLower(line);
    if (word.empty() || word == ".lib" || std::string_view("*cilrv").find(word[0]) != std::string_view::npos) {
      continue;
    }
    if (word == ".subckt") {
      ++depth;
      continue;
    }
    if (word == ".ends") {
      --depth;
      continue;
    }
    if (word[0] == '.' && word != ".model") continue;
    if (depth != 0) continue;
    text += line;
    text += "\r\n";
  }
  // A corner's library is made anew by every run that reads it, a moment
  // before the engine starts: it never has to outlive a system crash, so
  // it is renamed into place without waiting for the disk. A program
  // crash still never leaves a half-written library under its name. A
  // list run again mostly makes the same texts: a library already holding
  // its text stays, sparing a new file per corner.
  return vel::WriteReplaceableTextFileUnlessSame(path, text);
}
