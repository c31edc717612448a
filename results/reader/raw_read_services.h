#pragma once
// What the engine output reader needs from the schematic that ran the
// simulation beyond what the waveform owner offers: its output settings,
// engine control, progress display, the live display of a marching run,
// and the steps that follow a read. The document implements it; every
// step has a neutral default, so a reader without a document (tools,
// tests) reads plain data.

#include <string>

class TCOutputWaveformData;
class TCWaveformDataRuns;

class TCRawReadServices {
 public:
  virtual ~TCRawReadServices() = default;

  // The analysis setup has the engine write text output ("set
  // filetype=ascii").
  virtual bool WritesAsciiOutput() const { return false; }
  // The number of points the analysis of plotType will produce; 0 when
  // unknown.
  virtual int GetAnalysisAxisSpan(int /*plotType*/) { return 0; }
  // Lets the paused engine write on.
  virtual void ContinueEngine() {}
  // Shows "Reading data point %d of %d". Must not run queued input: a
  // command that frees the runs being read would pull them away from
  // under the reader.
  virtual void ReportReadProgress(int /*point*/, int /*total*/, bool /*marching*/) {}

  // The live display of the marched plot.
  virtual void StartMarchingDisplay(TCOutputWaveformData& /*run*/, int /*plotType*/, int /*point*/) {}
  virtual void UpdateMarchingDisplay(TCOutputWaveformData& /*run*/, int /*plotType*/, int /*point*/) {}

  // After-read steps of one plot. The default computes the run's derived
  // AC signal from its own settings.
  virtual void AddDerivedSignals(TCOutputWaveformData& run);
  // The run's frequency measurement with its own settings (nothing when
  // they have it switched off).
  virtual void MeasureTransientFrequency(TCOutputWaveformData& run);

  // After-read steps of all runs. PostProcessRuns answers 0 when the
  // common ranges could not be computed.
  // The default makes run 0's selection every run's when the run count
  // grew, computes the common ranges, then the spectra when the owner's
  // setup asks for the automatic FFT.
  virtual int PostProcessRuns(TCWaveformDataRuns& runs, int grew);
  virtual bool WantsNodesetFiles() const { return false; }
  virtual void WriteNodesetFiles(TCWaveformDataRuns& /*runs*/, const std::string& /*basePath*/) {}
  virtual bool WantsCollatedTestPoints() const { return false; }
  // Asked for also when the owner's parametric settings enable the
  // collated plot; the default collates over the runs.
  virtual void CollateTestPoints(TCWaveformDataRuns& runs);
};
