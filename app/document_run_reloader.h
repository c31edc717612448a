#pragma once
// Reads a reopened schematic's last simulation output again: the engine
// output reader behind the document's run reloader seam.

#include <string>

#include "document/document_links.h"

// How many runs of a simulation have their output file, counted from run 0
// ("<base>") through run i ("<base without extension><i>.out") and stopping
// at the first file that is missing: a later run never stands in for an
// earlier one.
int CountRunFilesPresent(const std::string& baseOutputPath, int runCount);

class TCDocumentRunReloader final : public TCRunReloader {
 public:
  bool ReloadRuns(TCVelmoranthDoc& doc, const std::string& baseOutputPath, int runCount) override;
};
