#include "results/model/results_model_classes.h"

#include "foundation/foundation_classes.h"
#include "platform/serializable.h"
#include "results/model/displayed_signals.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/x_array.h"
#include "results/model/xy_array_list.h"

void RegisterResultsModelClasses() {
  RegisterFoundationClasses();
  auto& registry = vel::ClassRegistry::Instance();
  registry.Register<TCSignalEnables>();
  registry.Register<TCOutputWaveformDataHeader>();
  registry.Register<TCXArray>();
  registry.Register<TCXYArray>();
  registry.Register<TCXYArrayList>();
}
