// A part edited while its schematic simulates reaches the running engine.

#include <cctype>

#include "document/document_links.h"
#include "document/velmoranth_doc.h"
#include "simulation/records/analysis_setup.h"

void TCVelmoranthDoc::SendParameterChange(const std::string& designator, float value, int number) {
  const TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr || setup->Transient.RealTimeChanges == 0 || value == 0.0f) return;
  std::string device = designator;
  if (!GetHierarchicalId().empty()) device += ":" + GetHierarchicalId();
  for (char& c : device) c = char(std::tolower(static_cast<unsigned char>(c)));
  // The engine runs for the root schematic: its runner holds the channel.
  TCVelmoranthDoc* root = GetRootDocument();
  if (root == nullptr) return;
  if (TCDocumentRunner* runner = root->GetRunner()) runner->PostParameterChange(device, value, number);
}
