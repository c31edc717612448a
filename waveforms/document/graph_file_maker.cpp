#include "waveforms/document/graph_file_maker.h"

#include "document/velmoranth_doc.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/waveform_template.h"

namespace vel {

bool TCLayoutGraphFileMaker::HasGraphTemplate() const { return GetWaveformTemplate() != nullptr; }

bool TCLayoutGraphFileMaker::MakeGraphFile(TCVelmoranthDoc& doc, const std::string& path) {
  return WriteEmptyLayout(doc, path);
}

bool WriteEmptyLayout(TCVelmoranthDoc& doc, const std::string& path) {
  if (path.empty()) return false;
  // No frame and no owner: the document is never shown, is in no windows
  // list, and leaves the schematic's runs alone.
  TCOutputWaveformDoc layout;
  if (!layout.OnNewDocument()) return false;
  // Its title names the output file whose results it shows.
  layout.ShowResults(doc.Data().m_outputPath);
  layout.SetPathName(path);
  return layout.OnSaveDocument(path);
}

}  // namespace vel
