#pragma once
// The re-run file named by a `.ReRuns` card: blocks of `.rerun <name>`,
// rows, `.rrend`. Rows change a device value (`R1 4k7 R`), a source value
// (`V1 5 DCVALUE DC`), a model parameter (`Q1 120 BF Q1QN2222`), the model
// library (`.lib <path>`), the temperature (`.TEMP 50`) or a schematic
// parameter (`SchParams 2k rload`). Values are the
// program's own engineering values, where "M" is mega.

#include <string>
#include <vector>

#include "engine/breakdown_copy.h"

namespace vel::engine {

struct ReRunRow {
  std::string device;
  double value = 0;
  std::string parameter;
  std::string text;
};

struct ReRun {
  std::string name;
  std::vector<ReRunRow> rows;
};

// False (with the reason) when the file cannot be read or a row comes
// before any `.rerun` line; the runs read up to there are kept.
bool ReadReRunFile(const std::string& path, std::vector<ReRun>* runs, std::string* error);
std::vector<ReRun> ParseReRuns(const std::string& text, std::string* error);

// What one re-run does to the base deck and the loaded circuit.
// One argument of a source's waveform function (SIN, PULSE, EXP, SFFM).
struct WaveformChange {
  std::string device;    // lower case
  std::string function;  // "sin", "pulse", "exp" or "sffm"
  int index = 0;
  double value = 0;
};

// A model parameter row: the model is the row's text when the deck has a
// model of that name (the corner file's `m 0.8 VTO MN1U_XN`), else the text
// without the designator in front (the Monte Carlo `q1 105 bf q1QMOD_XN`).
struct ModelChange {
  std::vector<std::string> models;  // lower case, in the order tried
  std::string parameter;           // lower case
  double value = 0;
};

struct ReRunPlan {
  std::vector<std::string> library_paths;  // model libraries that replace models
  bool has_temperature = false;
  double temperature = 0;
  std::vector<std::string> commands;       // ngspice alter/altermod commands
  std::vector<std::string> parameter_cards;  // `.param` cards for the schematic parameters
  std::vector<WaveformChange> waveforms;      // source waveform arguments
  std::vector<ModelChange> model_changes;     // become altermod commands
  std::vector<std::string> notes;          // rows that cannot be carried out
};
ReRunPlan PlanReRun(const ReRun& run);

// The deck with the waveform arguments changed in the sources' cards (a
// wrapped source's in its wrapper);
// changes whose source or function is not found become notes.
std::vector<std::string> ApplyWaveformChanges(const std::vector<std::string>& lines,
                                              const std::vector<WaveformChange>& changes,
                                              std::vector<std::string>* notes);

// Alter commands of a source that the netlist wraps in a subcircuit (the
// instance `X_<source>` of a worst-case or device-sweep netlist) name the
// wrapper's inner source instead.
void ResolveWrappedSources(const std::vector<std::string>& lines, std::vector<std::string>* commands);

// The altermod commands of the plan's model changes against the models of
// the deck's lines; a change whose model the deck lacks becomes a note and
// the result is false. A model's private copies (`copies`) are altered
// with it.
bool ResolveModelChanges(const std::vector<ModelChange>& changes, const std::vector<std::string>& lines,
                         std::vector<std::string>* commands, std::vector<std::string>* notes,
                         const std::vector<BreakdownCopy>& copies = {});

// `RemoveExtension(raw path) + k + ".out"`.
std::string ReRunRawPath(const std::string& raw_path, int k);

}  // namespace vel::engine
