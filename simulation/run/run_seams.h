#pragma once
// Where the run road meets the layers above it. Each is installed by the
// library that owns the work (tests install recorders); an empty one does
// nothing, so a run still loads its results without them.
// - the main window's parts: the log pane and the engine status pane.

#include <functional>
#include <string>

class TCVelmoranthDoc;

namespace vel {

class RunWindowHost {
 public:
  virtual ~RunWindowHost() = default;
  virtual void ClearLogPane() = 0;
  // The engine log's lines in the log pane; `mode` as the log pane reads it
  // (1: filtered, noting an empty log; 2: filtered).
  virtual void ShowEngineLog(const std::string& path, int mode) = 0;
  // Pane 34001; the prefix ("Engine Run k of n: ", or empty) leads every
  // engine status text shown after it is set.
  virtual void SetEngineStatusText(const std::string& text) = 0;
  virtual void SetEngineRunPrefix(const std::string& prefix) = 0;
  // The text shown last in pane 34001 shown again.
  virtual void ShowLastEngineStatusText() = 0;
};

// Not owned; null removes it. Answers the previous one.
RunWindowHost* InstallRunWindowHost(RunWindowHost* host);
RunWindowHost* GetRunWindowHost();


}  // namespace vel
