#pragma once
// The data of one re-run file: read, written, generated from a generator
// file (one line per swept item and its values) or from the swept
// parameters of a schematic, and the Monte Carlo trials. Every combination
// of the generator rows' values is one run, the first row changing
// fastest. A data set lives for one operation.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_stream.h"
#include "simulation/records/rerun_data.h"

class TCSelectParameter;

class TCReRunDataSet {
 public:
  // The most runs a run list holds; more are refused.
  static constexpr int64_t kMaxRuns = 1'000'000;

  // False for a set not enabled, a file that cannot be read or a row
  // before any ".rerun" line (the runs read up to there are kept).
  bool ReadReRunFile(const std::string& path);
  // False for no runs, a name or row that would not stay one line, a row
  // that would read back as another (its device a keyword, its value no
  // finite number), or a
  // file that cannot be written (an old file then stays as it was). A
  // file every run makes anew before the engine reads it (the worst-case
  // and Monte Carlo files) is written kReplaceable.
  bool WriteRuns(const std::string& path,
                 vel::FileOutStream::Durability durability = vel::FileOutStream::Durability::kDurable);
  // Generates every combination of the generator file at `generatorPath`
  // into its path without extension plus ".rrn".
  bool WriteReRunFile(const std::string& generatorPath);
  // The same from the swept entries of a schematic, into `path`.
  bool WriteSweepFile(const std::string& path, std::vector<TCSelectParameter>& entries);
  // `count` trials of the template rows drawn by `distribution`.
  bool WriteMonteCarloRuns(const std::string& path, const std::vector<TCReRunData>& rows, int count,
                           int distribution);
  void AppendRuns(const TCReRunDataSet& other);
  // The runs of a set given up are moved in, never copied.
  void AppendRuns(TCReRunDataSet&& other);

  // One worst-case corner from a control file's lines (the title line
  // first): run `runName` with its model library beside `path`, a value
  // row per top-level passive part and source at the corner the name
  // selects, and the corner's temperature. False when the library cannot
  // be written.
  bool BuildWorstCaseRun(const std::vector<std::string>& lines, const std::string& runName,
                         const std::string& path, const TCReRunWCData& settings);
  // The model statements and other top-level lines of `lines` that are
  // neither elements nor control cards, one a line; no lines write no file.
  static bool WriteModelLibrary(const std::string& path, const std::vector<std::string>& lines);
  // The model library of run `runName` of the re-run file at `path`: the
  // file's stem, the name with ':' made '%', ".lib".
  static std::string ModelLibraryPath(const std::string& path, const std::string& runName);

  // The generator steps.
  static bool BuildGeneratorLines(std::vector<TCSelectParameter>& entries, std::vector<std::string>& lines);
  // False for no lines or a value no finite number holds.
  static bool ParseGeneratorLines(const std::vector<std::string>& lines, std::vector<TCReRunData>& rows);
  bool ResetGenerator(const std::vector<TCReRunData>& rows);
  bool NextCombination(std::vector<TCReRunData>& rows);
  bool GenerateNextRun(std::vector<TCReRunData>& rows);
  // Asks before more than TCSweepData::kConfirmationThreshold runs and refuses more
  // than kMaxRuns; an empty path writes no file.
  bool GenerateAllRuns(std::vector<TCReRunData>& rows, const std::string& path);
  // Combinations of the rows' values, saturating at INT64_MAX; 0 when a
  // row has none.
  static int64_t CountCombinations(const std::vector<TCReRunData>& rows);

  std::vector<TCReRunDataList> Runs;
  std::string SpareText1;
  std::string SpareText2;
  uint8_t Enabled = 0;
  uint8_t Loaded = 0;
  // The generator's next combination.
  int64_t Counter = 0;
};
