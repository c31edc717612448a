#pragma once
// The schematic file's open and save steps: a compound file whose
// "Contents" stream is the document's archive (TCVelmoranthDoc::Serialize).
// Installed at start-up with InstallSchematicFileSteps.

#include <string>

#include "document/document_links.h"

class TCSchematicFile final : public TCSchematicFileSteps {
 public:
  // Reads the file into the document; a damaged container or archive
  // throws with one message (the document's open step reports it and
  // removes what was made).
  bool OpenDocumentFile(TCVelmoranthDoc& doc, const std::string& path) override;
  // Writes the archive through the container into a file beside the
  // target, renamed over it only once complete; a failure leaves the old
  // file byte for byte.
  bool SaveDocumentFile(TCVelmoranthDoc& doc, const std::string& path) override;
};
