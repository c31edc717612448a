#include "simulation/run/failed_run_results.h"

#include <unordered_set>

#include "document/document_windows_list.h"
#include "document/result_graphs_link.h"
#include "document/velmoranth_doc.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"

namespace vel {
namespace {

void ClearRecordsOf(TCWaveformDataRuns& runs) {
  for (int i = 0; i < runs.GetRunCount(); ++i) {
    if (TCOutputWaveformData* run = runs.GetRun(i)) run->ClearAllRecords();
  }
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
    ClearRecordsOf(child->Data().m_runs);
    ClearSubSchematicCopies(*child, seen);
  }
}

}  // namespace

void ForgetEarlierRunResults(TCVelmoranthDoc& root) {
  ClearRecordsOf(root.Data().m_runs);
  std::unordered_set<const TCVelmoranthDoc*> seen;
  ClearSubSchematicCopies(root, seen);
  if (TCResultGraphsLink* graphs = GetResultGraphsLink()) graphs->ShowFailedRun(root);
}

}  // namespace vel
