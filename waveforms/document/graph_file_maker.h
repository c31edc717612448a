#pragma once
// The schematic's hidden graph layouts: an empty layout whose results are
// the schematic's output file, written by a document that never shows.

#include <string>

#include "document/graph_file_link.h"

namespace vel {

// An empty layout (one view, an empty page) showing `doc`'s output file,
// written at `path` by a document that never shows a window; false when
// it could not be written.
bool WriteEmptyLayout(TCVelmoranthDoc& doc, const std::string& path);

class TCLayoutGraphFileMaker final : public TCGraphFileMaker {
 public:
  bool HasGraphTemplate() const override;
  bool MakeGraphFile(TCVelmoranthDoc& doc, const std::string& path) override;
};

}  // namespace vel
