#pragma once
// Where the transient page's "Calculate" hands its frequency settings: the
// root schematic remembered by the command that opened the sheet.

class TCWaveformAnalyisisData;

class TCTransientFrequencyTarget {
 public:
  virtual ~TCTransientFrequencyTarget() = default;
  virtual void SetTransientFrequencySettings(const TCWaveformAnalyisisData& settings) = 0;
};
