/*
 * Fills the archive's shared class registry with the types that hold simulation results, starting
 * with the libraries below. The foundation and the simulation records bring their own registration
 * functions; the result types, from signals and arrays up to runs and measurement data, are then
 * entered one by one.
 */
#include "results/model/results_model_classes.h"

#include "foundation/foundation_classes.h"
#include "platform/serializable.h"
#include "results/model/displayed_signals.h"
#include "results/model/fft_transform.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/output_waveform_data_record.h"
#include "results/model/signal.h"
#include "results/model/waveform_analysis_data.h"
#include "results/model/waveform_data_runs.h"
#include "results/model/x_array.h"
#include "results/model/xy_array_list.h"
#include "simulation/records/simulation_record_classes.h"

void RegisterResultsModelClasses() {
  RegisterFoundationClasses();
  RegisterSimulationRecordClasses();
  // Each type is named by its template argument alone, so a new persistent class of this library
  // needs its own line here and its header above.
  auto& registry = vel::ClassRegistry::Instance();
  registry.Register<TCSignalEnables>();
  registry.Register<TCOutputWaveformDataHeader>();
  registry.Register<TCXArray>();
  registry.Register<TCXYArray>();
  registry.Register<TCXYArrayList>();
  registry.Register<TCSignal>();
  registry.Register<TCOutputWaveformDataRecord>();
  registry.Register<TCOutputWaveformData>();
  registry.Register<TCWaveformDataRuns>();
  registry.Register<TCWaveformAnalyisisData>();
  registry.Register<TCMathFunctionData>();
  registry.Register<TCGainPhaseMargin>();
  registry.Register<TCFFT>();
}
