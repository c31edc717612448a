#pragma once
// Every analysis setting of one schematic: the sweep and analysis records,
// the name lists the setup pages offer, the re-run record with its spare
// slots, and the schematic parameter list. Each schematic document owns
// one; the program settings hold one more as the default for new
// schematics. Stored in the schematic file and in the settings file
// between two int 12345678 markers, every member written in line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/spice_parameters.h"
#include "foundation/text_lines.h"
#include "platform/archive.h"
#include "simulation/records/analysis_records.h"
#include "simulation/records/output_select_data.h"
#include "simulation/records/parametric_setup_data.h"
#include "simulation/records/rerun.h"
#include "simulation/records/reserved.h"
#include "simulation/records/spice_node_list.h"
#include "simulation/records/spice_options.h"
#include "simulation/records/sweep_setup_data.h"
#include "simulation/records/transient_setup_data.h"

class TCVelmoranthDoc;

class TCAnalysisSetup : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCAnalysisSetup)
 public:
  static constexpr int32_t kMarker = 12345678;
  // Slots of ExtraTexts.
  static constexpr size_t kExtraTextSlots = 3;

  TCAnalysisSetup();

  // Start marker, the records and lists, the re-run record (after the
  // collated plot is put into its spare slots), SchematicPath, ExtraTexts
  // as one string, the library and include files, end marker.
  //
  // A wrong start marker says "Invalid file" and raises the archive's
  // exception: the block has no length, so nothing after it could be found.
  // A damaged block raises the archive's exception and leaves the setup as
  // it was. A wrong end marker says "Invalid file" and keeps what was read.
  void Serialize(vel::Archive& ar) override;

  // Every member, Document and UseRunParameters included.
  void Copy(const TCAnalysisSetup& source);
  // The analysis settings without what belongs to one schematic: no
  // parametric record, name lists, paths, text lists or parameters.
  void CopyAnalysisSettings(const TCAnalysisSetup& source);

  // Drops every selected output that is neither a SPICE node nor a device
  // output (names compared without regard to case).
  void PruneOutputSelection();
  int FindSpiceNode(std::string_view name) const { return SpiceNodes.Find(name); }
  int FindDeviceOutput(std::string_view name) const { return DeviceOutputs.Find(name); }

  // A parameter text's value: "" is 0, "4k7" an engineering value, and a
  // text with braces an expression over the schematic parameters (the run
  // parameters while UseRunParameters is set).
  double EvaluateValue(std::string_view text) const;
  // RunParameters becomes Parameters with entry `index` set to `value`. A
  // negative index raises std::invalid_argument; one past the end does
  // nothing.
  void SetRunParameterValue(int index, double value);

  std::string SchematicPath;
  // Travels in slot 0 of ExtraTexts.
  std::string NetlistFilePath;
  // Slots: 0 NetlistFilePath, 1 ParameterText, 2 always empty.
  TCTextLines ExtraTexts;
  std::vector<std::string> LibraryFiles;
  std::vector<std::string> IncludeFiles;
  TCSpiceNodeList SpiceNodes;
  TCSpiceNodeList OutputNodes;
  TCSpiceNodeList Sources;
  TCSpiceNodeList PoleZeroNodes;
  TCSpiceNodeList DeviceOutputs;
  TCACSetupData AC;
  TCDCSetupData DC;
  TCNoiseSetupData Noise;
  TCTransientSetupData Transient;
  TCStatisticsSetupData Statistics;
  TCSensitivitySetupData Sensitivity;
  TCParametricSetupData Parametric;
  TCTemperatureSetupData Temperature;
  TCBerklySpiceOptionsSetupData SpiceOptions;
  TCPoleZeroData PoleZero;
  TCDistortionData Distortion;
  TCOutputSelectData OutputSelect;
  TCReRun ReRun;
  // Copied with the setup, never stored.
  TCReserved Reserved1;
  TCReserved Reserved2;
  // The owning document, not owned; null for the program-wide default.
  TCVelmoranthDoc* Document = nullptr;
  // The schematic parameter list; its only stored form is ParameterText.
  TCSpiceParameters Parameters;
  // Working copy whose values change during parameter runs.
  TCSpiceParameters RunParameters;
  std::string ParameterText;
  std::string RunParameterText;
  // Stands for the whole parameter list; points at this setup's Parameters.
  TCSelectParameter ParameterSelect;
  // Set by run control while expressions use RunParameters.
  int32_t UseRunParameters = 0;

 private:
  void StoreFields(vel::Archive& ar);
  void LoadFields(vel::Archive& ar);
  // The records and lists between the start marker and the re-run record,
  // in file order.
  void TransferRecords(vel::Archive& ar);
  void SaveCollatedValues();
  void RestoreCollatedValues();

  // Setups are duplicated with Copy, which keeps the parameter selection
  // pointing at the copy's own parameters; the plain member-wise forms
  // serve it and loading only.
  TCAnalysisSetup(const TCAnalysisSetup&) = default;
  TCAnalysisSetup(TCAnalysisSetup&&) = default;
  TCAnalysisSetup& operator=(const TCAnalysisSetup&) = default;
  TCAnalysisSetup& operator=(TCAnalysisSetup&&) = default;
};

// The "name=value " assignments of a parameter set with every expression
// evaluated: numbers are defined with the evaluator first, then each
// expression (braces removed) is evaluated against them. Works on a copy.
std::string BuildParameterAssignments(const TCSpiceParameters& parameterSet);
