#pragma once
// A schematic template that owns its documents: every template makes,
// starts and lets go of documents alike; only how a frame is made differs.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "document/schematic_template.h"
#include "document/velmoranth_doc.h"

class TCDocumentOwningTemplate : public TCSchematicTemplate {
 public:
  TCVelmoranthDoc* OpenNewDocument() final;
  TCVelmoranthDoc* OpenDocumentFile(const std::string& path) final;
  TCVelmoranthDoc* OpenHiddenDocument(const std::string& path) final;
  TCVelmoranthDoc* FindShownDocument(const std::string& path) const final;
  void ReleaseDocument(TCVelmoranthDoc& doc) final;

  // A document with its first frame and view, not yet made ready (open a
  // file into it with OnOpenDocument, or start it with OnNewDocument);
  // null when no frame could be made.
  TCVelmoranthDoc* MakeDocument();
  // The documents the template holds, oldest first.
  std::vector<TCVelmoranthDoc*> Documents() const override;
  size_t DocumentCount() const { return documents_.size(); }

 protected:
  std::vector<std::unique_ptr<TCVelmoranthDoc>> documents_;
};
