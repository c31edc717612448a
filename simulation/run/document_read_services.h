#pragma once
// The engine output reader's services as a schematic document answers
// them: the derived AC signal and the transient measurements after each
// plot, the common ranges after all runs, and the node-set files when the
// document's options ask for them. Every load of a document's results
// (after a run, on reopening a schematic) reads through one of these, so
// that results read the same way whichever road brought them.

#include <string>

#include "results/reader/raw_read_services.h"

class TCVelmoranthDoc;

class TCDocumentReadServices : public TCRawReadServices {
 public:
  explicit TCDocumentReadServices(TCVelmoranthDoc& doc) : doc_(doc) {}

  bool WantsNodesetFiles() const override;
  void WriteNodesetFiles(TCWaveformDataRuns& runs, const std::string& basePath) override;

 private:
  TCVelmoranthDoc& doc_;
};
