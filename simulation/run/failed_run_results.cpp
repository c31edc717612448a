#include "simulation/run/failed_run_results.h"

#include <string>
#include <unordered_set>

#include "document/document_windows_list.h"
#include "document/result_graphs_link.h"
#include "document/velmoranth_doc.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/schematic_manager.h"

namespace vel {
namespace {

// The runs emptied, and the pages' operating-point labels (the values a
// hover over a wire or pin reads out) marked as values the run lacks.
void ForgetResultsOf(TCVelmoranthDoc& doc) {
  TCWaveformDataRuns& runs = doc.Data().m_runs;
  for (int i = 0; i < runs.GetRunCount(); ++i) {
    if (TCOutputWaveformData* run = runs.GetRun(i)) run->ClearAllRecords();
  }
  const auto none = [](const std::string&, double&) { return TCSchematicManager::SignalLookup::kNotFound; };
  for (const auto& manager : doc.GetManagers()) {
    if (manager) manager->ShowOperatingPointLabels(none);
  }
  doc.RedrawAllViews();
}

// The open sub-schematics a good run gave a copy of its runs to (those of
// `doc`'s windows list, and theirs in turn) probe that copy: it goes too.
void ClearSubSchematicCopies(TCVelmoranthDoc& doc, std::unordered_set<const TCVelmoranthDoc*>& seen) {
  if (!seen.insert(&doc).second) return;
  for (const TCDocumentWindowsList::Entry& entry : doc.WindowsList().Entries()) {
    if (entry.kind != TCDocumentWindowsList::kSubSchematic) continue;
    TCAssociatedDocument* open = entry.document.Get();
    TCVelmoranthDoc* child = open != nullptr ? open->AsSchematic() : nullptr;
    if (child == nullptr || seen.contains(child)) continue;
    ForgetResultsOf(*child);
    ClearSubSchematicCopies(*child, seen);
  }
}

}  // namespace

void ForgetEarlierRunResults(TCVelmoranthDoc& root) {
  ForgetResultsOf(root);
  std::unordered_set<const TCVelmoranthDoc*> seen;
  ClearSubSchematicCopies(root, seen);
  if (TCResultGraphsLink* graphs = GetResultGraphsLink()) graphs->ShowFailedRun(root);
}

}  // namespace vel
