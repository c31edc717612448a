// The Simulation Setup command: the sheet on a copy of the analysis setup,
// written back into this schematic and its root only on OK.
#include <exception>

#include "document/document_links.h"
#include "document/document_strings.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "libraries/active_schematic_link.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "results/model/waveform_analysis_data.h"
#include "schematic/schematic_manager.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "simulation/setup/simulation_setup.h"
#include "simulation/setup/transient_frequency_target.h"

namespace {

// "Calculate" measures the root schematic the command started from.
class RootFrequencyTarget final : public TCTransientFrequencyTarget {
 public:
  explicit RootFrequencyTarget(TCVelmoranthDoc& root) : root_(root) {}
  void SetTransientFrequencySettings(const TCWaveformAnalyisisData& settings) override {
    root_.SetTransientFrequencySettings(settings);
  }

 private:
  TCVelmoranthDoc& root_;
};

}  // namespace

void TCVelmoranthDoc::InitAnalysis() {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return;
  // The lists name nets as the pages name them now.
  UpdateAllNetNames(false);
  if (m_pNetList) {
    if (!m_pNetList->CollectParts(*setup)) {
      vel::Ui().SetStatusText("Analysis Initalization  failed");
      return;
    }
    m_pNetList->RestoreRefDesLabels();
  }
  SyncViewsOfSamePage();
}

void TCVelmoranthDoc::SetTransientFrequencySettings(const TCWaveformAnalyisisData& settings) {
  m_measurements.FrequencyEnabled = settings.FrequencyEnabled;
  m_measurements.FrequencyLevel = settings.FrequencyLevel;
  m_measurements.FirstCrossing = settings.FirstCrossing;
  m_measurements.LastCrossing = settings.LastCrossing;
  m_measurements.FrequencyEdge = settings.FrequencyEdge;
  // The user sees the new settings measured on the runs already loaded
  // without running the circuit again.
  OnTransientFrequency();
}

void TCVelmoranthDoc::OnSimulationSetup() {
  TCVelmoranthDoc* root = GetRootDocument();
  if (root == nullptr || GetAnalysisSetup() == nullptr || root->GetAnalysisSetup() == nullptr) {
    return;
  }
  RootFrequencyTarget target(*root);
  TCRememberedSettings& remembered = GetVelmoranthGlobalData().Remembered;
  try {
    TCSimulationSetup sheet(remembered.LastPages[TCRememberedSettings::LastSimulationSetupPage]);
    sheet.FrequencyTarget = &target;
    // Re-run files open as the library opens circuit files: as documents
    // of the application, never through a shell.
    sheet.Parameter.OpenDocument = [](const std::string& path) {
      ActiveSchematicLink* link = GetActiveSchematicLink();
      return link != nullptr && link->OpenDocumentFile(path);
    };
    sheet.ParamDefs.FindLibraryParameters = [](const TCSpiceParameters& set) {
      return static_cast<const TCSpiceParameters*>(GetVelmoranthDataBase().FindModelParameters(set));
    };
    InitAnalysis();
    sheet.Setup.Copy(*GetAnalysisSetup());
    sheet.Setup.CopyAnalysisSettings(*root->GetAnalysisSetup());
    if (sheet.DoModal() == TCSimulationSetup::kIdOk) {
      GetAnalysisSetup()->Copy(sheet.Setup);
      root->GetAnalysisSetup()->CopyAnalysisSettings(sheet.Setup);
      // Both files store what the sheet changed.
      SetModifiedFlag();
      if (root != this) root->SetModifiedFlag();
    }
  } catch (const std::exception& fault) {
    ReportMessage("System error", fault.what());
  }
  RedrawAllViews();
}
