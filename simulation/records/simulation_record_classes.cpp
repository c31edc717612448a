/*
 * Enters the simulation record classes into the vel::ClassRegistry instance, after the foundation
 * classes have been entered by their own function. It is one straight run of registrations without
 * conditions or a result. Each class is passed as a template argument, so a class added to the run
 * also needs its header among the includes.
 */
#include "simulation/records/simulation_record_classes.h"

#include "foundation/foundation_classes.h"
#include "platform/serializable.h"
#include "simulation/records/analysis_records.h"
#include "simulation/records/bill_of_materials.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/output_select_data.h"
#include "simulation/records/parametric_setup_data.h"
#include "simulation/records/printer_data.h"
#include "simulation/records/program_options.h"
#include "simulation/records/reserved.h"
#include "simulation/records/rerun.h"
#include "simulation/records/spice_node_list.h"
#include "simulation/records/spice_options.h"
#include "simulation/records/sweep_data.h"
#include "simulation/records/sweep_setup_data.h"
#include "simulation/records/transient_setup_data.h"
#include "simulation/records/velmoranth_color_data.h"
#include "simulation/records/velmoranth_draw_data.h"
#include "simulation/records/velmoranth_font_data.h"
#include "simulation/records/velmoranth_generic.h"
#include "simulation/records/version_info.h"
#include "simulation/records/waveform_data.h"

// No flag records that this has run, so a second call goes through the whole list again,
// foundation classes included. A caller that wants both groups needs only this call.
void RegisterSimulationRecordClasses() {
  RegisterFoundationClasses();
  // Bound by reference, so the lines below fill the registry's own instance and not a local copy.
  [[maybe_unused]] auto& registry = vel::ClassRegistry::Instance();
  registry.Register<TCReserved>();
  registry.Register<TCBillOfMaterials>();
  registry.Register<TCVersionInfo>();
  registry.Register<TCVelmoranthGeneric>();
  registry.Register<TCVelmoranthDrawData>();
  registry.Register<TCVelmoranthColorData>();
  registry.Register<TCVelmoranthFontData>();
  registry.Register<TCSweepData>();
  registry.Register<TCACSetupData>();
  registry.Register<TCDCSetupData>();
  registry.Register<TCSelectParameter>();
  registry.Register<TCParametricSetupData>();
  registry.Register<TCOutput>();
  // The node list reads its TCOutput entries by calling their Serialize directly, with the type
  // fixed in the code, and does not look them up in the registry.
  registry.Register<TCSpiceNodeList>();
  registry.Register<TCTransientSetupData>();
  registry.Register<TCNoiseSetupData>();
  registry.Register<TCSensitivitySetupData>();
  registry.Register<TCTemperatureSetupData>();
  registry.Register<TCPoleZeroData>();
  registry.Register<TCDistortionData>();
  registry.Register<TCSpiceOptionsData>();
  registry.Register<TCBerklySpiceOptionsSetupData>();
  registry.Register<TCStatisticsSetupData>();
  registry.Register<TCOutputSelectData>();
  registry.Register<TCWorstCaseData>();
  registry.Register<TCReRun>();
  registry.Register<TCAnalysisSetup>();
  registry.Register<TCProgramOptionsGeneral>();
  registry.Register<TCProgramOptionsErrors>();
  registry.Register<TCSpiceEngineOptions>();
  registry.Register<TCProgramOptions>();
  registry.Register<TCPrinterData>();
  registry.Register<TCWaveformData>();
}
