#pragma once
// What a graph's trace colours need of the waveform runs it shows: how
// many runs there are, each run's plot entries with their settings, and
// the colours a displayed signal is drawn in. The waveform records sit
// above this library, so they answer through this interface, which the
// results code installs at start-up (tests install a double). Without one
// a graph has no runs to read and its traces take no colours of their own.

#include <cstdint>
#include <optional>

#include "schematic/records/graphic_settings.h"

class TCWaveformDataRuns;
class TCOutputWaveformDataHeader;
struct TCDisplayedSignals;

namespace vel {

// The two colour triples of a signal's display record: the first for
// values and decibels, the second for phases.
struct TraceColours {
  ColorTriple first;
  ColorTriple second;
};

class GraphTraceSource {
 public:
  virtual ~GraphTraceSource() = default;

  virtual int32_t RunCount(const TCWaveformDataRuns& runs) const = 0;
  // False when the run's entry in the list is missing.
  virtual bool HasRun(const TCWaveformDataRuns& runs, int32_t run) const = 0;
  virtual int32_t PlotEntryCount(const TCWaveformDataRuns& runs, int32_t run) const = 0;
  // The settings of one plot entry of a run; null when there are none.
  virtual const TCOutputWaveformDataHeader* PlotEntrySettings(const TCWaveformDataRuns& runs,
                                                              int32_t run,
                                                              int32_t entry) const = 0;
  // The colours of a displayed signal; nothing when the signal has no
  // display record.
  virtual std::optional<TraceColours> DisplayColours(const TCDisplayedSignals& signal) const = 0;
  // The runs are out of the set being read again; they come back with
  // the read. Until then a graph draws its traces as it last drew them.
  virtual bool RunsAway(const TCWaveformDataRuns& /*runs*/) const { return false; }
};

// The installed source, or null.
const GraphTraceSource* GetGraphTraceSource();
// Installs `source` (not owned; null removes it) and answers the previous one.
const GraphTraceSource* InstallGraphTraceSource(const GraphTraceSource* source);

}  // namespace vel
