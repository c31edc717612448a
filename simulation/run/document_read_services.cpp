/*
 * Answers the results reader's questions from the document, and passes node-set writing on to the
 * runs.
 */
#include "simulation/run/document_read_services.h"

#include "document/velmoranth_doc.h"
#include "foundation/paths.h"
#include "results/model/waveform_data_runs.h"
#include "simulation/records/analysis_setup.h"

int TCDocumentReadServices::GetAnalysisAxisSpan(int plotType) { return doc_.GetAnalysisAxisSpan(plotType); }

bool TCDocumentReadServices::WantsNodesetFiles() const {
  // A document without an analysis setup asks for no files.
  const TCAnalysisSetup* setup = doc_.GetAnalysisSetup();
  return setup != nullptr && setup->SpiceOptions.NodesetFromTransient != 0;
}

void TCDocumentReadServices::WriteNodesetFiles(TCWaveformDataRuns& runs, const std::string& basePath) {
  // The files sit beside the first run's output, one per run.
  if (basePath.empty()) return;
  // The extension goes first, so an output path of run.raw is passed on as run.
  runs.WriteNodesetFiles(RemoveExtension(basePath));
}
