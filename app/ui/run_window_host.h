#pragma once
// The run road's view of the main window: the Reports pane and the engine
// status pane (34001) with its run prefix.

#include <string>

#include "simulation/run/run_seams.h"

class TCGeneralReportsTab;
class TCVelmoranthMainFrame;

class RunWindowHostOnFrame final : public vel::RunWindowHost {
 public:
  RunWindowHostOnFrame(TCVelmoranthMainFrame& frame, TCGeneralReportsTab& reports)
      : frame_(frame), reports_(reports) {}
  void ClearLogPane() override;
  void ShowEngineLog(const std::string& path, int mode) override;
  void SetEngineStatusText(const std::string& text) override;
  void SetEngineRunPrefix(const std::string& prefix) override { prefix_ = prefix; }
  void ShowLastEngineStatusText() override;

 private:
  TCVelmoranthMainFrame& frame_;
  TCGeneralReportsTab& reports_;
  std::string prefix_;
  std::string last_;
};
