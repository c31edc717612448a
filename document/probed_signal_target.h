#pragma once
// The waveform side of a schematic as the schematic sees it: the document
// opened from the schematic's graph-layout file takes probed signals.

#include "document/document_windows_list.h"

class TCTestPointData;

class TCProbedSignalTarget : public TCAssociatedDocument {
 public:
  virtual void ShowProbedSignal(const TCTestPointData& probe) = 0;
};
