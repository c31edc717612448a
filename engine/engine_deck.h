#pragma once
// Reads the netlist the front end wrote and turns it into the lines handed
// to ngspice: include files read relative to the file that names them, the
// schematic's own missing `<stem>.lib` read as empty (any other missing
// include, and a loop of includes, refuse the deck), `.LIB <file>` without a section read as an
// include, control blocks taken out (their only setting honoured is the
// raw file type; no command of theirs runs), and the options ngspice does
// not know (`floatdata`, `simwaittime`, `noopalter`) taken from the option
// lines, and a bare `.PROBE` dropped.
// Node tokens beginning with `$` (ngspice reads " $" as a comment) are
// renamed with kDollarNodePrefix, words with bytes outside ASCII made safe
// (safe_node_names.h); a diode's positional area is written `area=`, a
// diode instance `BV=` a copy of its model with that BV (one copy per model
// and BV); each
// node `null` (an open digital input) a node of its own held low by a
// digital pull-down;
// designer lines are refused; parts whose form ngspice spells differently
// are rewritten (element_forms.h); MOS model levels keep the device the
// netlist names through ngspice's PSpice compatibility (mos_model_levels.h).
// Netlist and library text is data: comments beginning "*#" and a title
// beginning "*ng_script", which ngspice would run as commands, are left out
// or defused with a log line; options ngspice would keep silently without
// effect are dropped with a log line (ORDER becomes MAXORD), and so is,
// as a warning, any option whose effect in ngspice is not known.
// An included file's `.end` is skipped (ngspice reads on past it); only the
// netlist's own ends the deck.
// A decade `.DC` card and an AC device sweep are taken out and swept by
// the engine.
// The `.ReRuns` card is taken out (the engine runs the re-runs itself).
// `.FOUR` cards are taken out: the engine runs ngspice's fourier command
// after the transient, its results going into the log.
// Include files are read by the engine and their lines put in place, so no
// path ever reaches ngspice's own parser.

#include <string>
#include <vector>

#include "engine/breakdown_copy.h"

namespace vel::engine {

// What a leading `$` of a node token becomes for ngspice; the raw output
// turns it back.
inline constexpr const char* kDollarNodePrefix = "vel_dollar_";

// A decade DC sweep, which ngspice's .dc does not take: the engine sweeps
// it point by point (operating points, gathered into one DC plot).
struct DecadeSweep {
  std::string source;  // a source, a resistor or "temp"
  double start = 0, stop = 0, per_decade = 0;
  bool nested = false;  // a second, linear sweep around the first
  std::string source2;
  double start2 = 0, stop2 = 0, step2 = 0;
};

// An AC analysis that sweeps a device's value at one frequency (the
// netlister's `.AC <kind> <points> <start> <stop> <RefDes> x <freq>`).
struct AcDeviceSweep {
  std::string kind;  // dec, oct or lin
  double points = 0, start = 0, stop = 0, frequency = 0;
  std::string device;
};
// The most values one engine-run sweep takes.
inline constexpr int kMaxSweepPoints = 100000;

std::vector<double> SweepValues(const std::string& kind, double points, double start, double stop);

// The values of a decade sweep, start to stop; of a linear sweep with its
// written stop (which may lie a little beyond the last point).
std::vector<double> DecadeValues(double start, double stop, double per_decade);
std::vector<double> LinearValues(double start, double stop, double step);

struct EngineDeck {
  std::vector<std::string> lines;     // for ngspice, ending with ".end"
  std::vector<std::string> notes;     // log lines about what was changed
  bool ascii = false;                 // the control block says set filetype=ascii
  int wait_time_ms = 0;               // simwaittime
  double planned_transient_points = 0;  // from the .tran card, 0 when none
  double transient_stop = 0;            // the .tran card's stop time
  // The sweeps' ranges, for progress from ngspice's percentages while it
  // streams: the .dc card's first sweep, the .ac card's frequencies.
  bool has_dc_range = false;
  double dc_start = 0, dc_stop = 0;
  bool has_ac_range = false;
  double ac_start = 0, ac_stop = 0;
  bool ac_logarithmic = false;  // dec or oct
  std::vector<std::string> fourier;   // the arguments of each .FOUR card
  std::string refused;                // why ngspice cannot be given this deck; empty when it can
  std::string rerun_file;
  int null_nodes = 0;  // open digital inputs tied through a pull-down
  int analyses = 0;  // analysis cards ngspice runs itself
  bool has_decade_sweep = false;
  DecadeSweep decade_sweep;
  bool has_ac_device_sweep = false;
  AcDeviceSweep ac_device_sweep;             // the .ReRuns card's file, absolute; empty when none
  std::string own_library;  // the one include that may be missing (re-run libraries name it too)
  std::vector<BreakdownCopy> breakdown_copies;  // the diodes' private models with their BV
};

// False (with the reason) when the netlist cannot be read.
bool ReadEngineDeck(const std::string& netlist_path, EngineDeck* deck, std::string* error);
// The same from text, includes resolved against `folder`. Only
// `own_library` (the schematic's `<stem>.lib`) may be missing: any other
// missing include, and includes that include each other, refuse the deck.
EngineDeck TranslateDeck(const std::string& text, const std::string& folder,
                         const std::string& own_library = {});

// A re-run's deck: the model libraries' cards replace the base deck's models
// of the same names, their element lines the base deck's elements of the
// same names (a missing library is a fault; its `null` nodes are numbered
// on from the base deck's, each with a pull-down), a temperature (when given) replaces its `.TEMP`, and
// the `.param` cards come last, where they win over earlier ones.
std::vector<std::string> ReRunDeckLines(const EngineDeck& base, const std::vector<std::string>& libraries,
                                        const std::string& folder, const double* temperature,
                                        const std::vector<std::string>& parameter_cards,
                                        std::vector<std::string>* notes, std::vector<std::string>* faults);

}  // namespace vel::engine
